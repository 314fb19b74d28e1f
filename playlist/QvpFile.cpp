#include "playlist/QvpFile.h"

#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <charconv>

#include "foundation/FileNameBytes.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/XML.h"
#include "playlist/PlayList.h"
#include "playlist/PlayListFormats.h"
#include "playlist/TextLineReader.h"

using PlayListText::StripLineBreaks;

namespace {

// Adds the items of the lines to `items`: a path line begins one, the ">" lines after it are its
// properties until a blank line.
void ParseQvpLines(const QStringList& lines, const QString& base, QList<TQvpItem>& items) {
    bool open = false;  // the last path's properties go on until a blank line
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            open = false;
        } else if (line.startsWith(QLatin1String(">L"))) {
            if (!items.isEmpty())
                items.last().MarkedAfter = true;
        } else if (line.startsWith(u'>')) {
            if (open)
                items.last().Properties.append(line);
        } else {
            items.append({PlayListFormats::ResolveListPath(line, base), {}, false});
            open = true;
        }
    }
}

QString QvpBaseOf(const QString& fileName) {
    QString base = QFileInfo(fileName).absolutePath();
    return base.endsWith(u'/') ? base : base + u'/';
}

// Where the part from `from` ends: at the start of the first path line past `from + size`.
qsizetype QvpPartEnd(const QByteArray& bytes, qsizetype from, qsizetype size) {
    qsizetype at = from + size;
    while (at < bytes.size()) {
        const qsizetype line = bytes.indexOf('\n', at);
        if (line < 0 || line + 1 >= bytes.size())
            return bytes.size();
        const char first = bytes[line + 1];
        if (first != '>' && first != '\r' && first != '\n')
            return line + 1;
        at = line + 1;
    }
    return bytes.size();
}

}  // namespace

std::optional<QList<QList<TQvpItem>>> ReadQvpFileInParts(const QString& fileName) {
    QFile file;
    if (!qv::LocalIsFile(fileName) || !qv::OpenLocalFileToRead(file, fileName) ||
        file.size() > PlayListText::kMaxListFileBytes)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return std::nullopt;
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype parts = 4 * std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    const qsizetype size = std::max<qsizetype>((bytes.size() - start) / parts, 1 << 16);
    QList<QPair<qsizetype, qsizetype>> ranges;
    for (qsizetype from = start; from < bytes.size();) {
        const qsizetype to = QvpPartEnd(bytes, from, size);
        ranges.append({from, to});
        from = to;
    }
    const QString base = QvpBaseOf(fileName);
    using TPart = std::optional<QList<TQvpItem>>;
    const QList<TPart> read = QtConcurrent::blockingMapped<QList<TPart>>(
        ranges, [&bytes, &base](const QPair<qsizetype, qsizetype>& range) -> TPart {
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString text = utf8(QByteArrayView(bytes).sliced(range.first, range.second - range.first));
            if (utf8.hasError() || !PlayListText::IsPlainText(text))
                return std::nullopt;
            QStringList lines;
            PlayListText::TLineSplitter<QString> split(
                PlayListText::kMaxLineChars,
                [&lines](QString&& line, bool) { lines.append(std::move(line)); });
            split.Take(text.constData(), text.size());
            split.End();
            QList<TQvpItem> items;
            items.reserve(lines.size() / 3 + 1);
            ParseQvpLines(lines, base, items);
            return items;
        });
    QList<QList<TQvpItem>> items;
    for (const TPart& part : read) {
        if (!part)
            return std::nullopt;
        items.append(*part);
    }
    return items;
}

TQvpRead ReadQvpFile(const QString& fileName, const PlayListText::TReadControl& control) {
    TQvpRead read;
    const QFileInfo info(fileName);
    read.Size = info.size();
    read.Modified = info.lastModified();
    QStringList lines;
    read.Result = PlayListText::ReadTextLines(fileName, lines, PlayListText::kMaxListFileBytes, nullptr,
                                              nullptr, control);
    if (read.Result != PlayListText::ReadResult::Ok)
        return read;
    QString base = QFileInfo(fileName).absolutePath();
    if (!base.endsWith(u'/'))
        base += u'/';
    read.Items.reserve(lines.size() / 4 + 1);
    bool open = false;  // the last path's properties go on until a blank line
    qsizetype counted = 0;
    for (const QString& line : std::as_const(lines)) {
        if (control.Stop && ++counted % 4096 == 0 && control.Stop->load(std::memory_order_relaxed)) {
            read.Result = PlayListText::ReadResult::Stopped;
            read.Items.clear();
            return read;
        }
        if (line.isEmpty()) {
            open = false;
        } else if (line.startsWith(QLatin1String(">L"))) {
            if (!read.Items.isEmpty())
                read.Items.last().MarkedAfter = true;
        } else if (line.startsWith(u'>')) {
            if (open)
                read.Items.last().Properties.append(line);
        } else {
            read.Items.append({PlayListFormats::ResolveListPath(line, base), {}, false});
            open = true;
        }
    }
    return read;
}

TQvpRead ReadAsxFile(const QString& fileName) {
    TQvpRead read;
    TXMLTree tree;
    tree.LoadFromFile(fileName, true);
    if (!tree.Root) {
        read.Result = PlayListText::ReadResult::Unreadable;
        return read;
    }
    read.Result = PlayListText::ReadResult::Ok;
    QString base = QFileInfo(fileName).absolutePath();
    if (!base.endsWith(u'/'))
        base += u'/';
    for (const auto& entry : tree.Root->Nodes) {
        if (!QVSameText(entry->Tag, u"Entry"))
            continue;
        QString title;
        for (const auto& child : entry->Nodes) {
            if (child->Tag == u"title")
                title = child->Content;
            if (child->Tag != u"ref" || child->Attr("href").isEmpty())
                continue;
            const QString href = child->Attr("href").trimmed();
            const QString path =
                PlayListText::IsUrl(href) ? href : PlayListFormats::ResolveListPath(href, base);
            read.Items.append({path, {">N " + title}, false});
        }
    }
    return read;
}

TQvpSaved QvpSavedOf(const TPlayEntry& e) {
    TQvpSaved s;
    s.PathFileName = e.PathFileName;
    s.Title = e.Title;
    s.FileName = e.FileName;
    s.Artist = e.Artist;
    s.icyName = e.icyName;
    s.Hash64k = e.Hash64k;
    s.Duration = e.Duration;
    s.Bookmarks = e.Bookmarks;
    s.HasRadioInfo = e.HasRadioInfo;
    s.BlockedTitle = e.BlockedTitle;
    s.IsChunkedNetPL = e.IsChunkedNetPL;
    s.IsSkipped = e.IsSkipped;
    return s;
}

QByteArray QvpFileStart() {
    return QByteArray(PlayListText::kUtf8Bom);
}

template <typename Entry>
void AppendQvpEntry(QByteArray& out, const Entry& e, bool marked, const QString& base) {
    using PlayListText::AppendUtf8Line;
    const auto property = [&out](const char* tag, const QString& text) {
        out += tag;
        AppendUtf8Line(out, StripLineBreaks(text));
    };
    AppendUtf8Line(out, PlayListFormats::RelativeListPath(e.PathFileName, base));
    if (!e.Title.isEmpty()) {
        property(">N ", e.Title);
    } else if (!e.FileName.isEmpty()) {
        property(">N ", e.FileName);
    }
    if (!e.Artist.isEmpty())
        property(">A ", e.HasRadioInfo ? e.icyName : e.Artist);
    if (e.BlockedTitle)
        out += ">1\r\n";
    if (!e.Hash64k.isEmpty())
        property(">H ", e.Hash64k);
    // Written in place: the temporaries of a joined text cost as much as the rest of an entry's lines.
    char duration[24];
    const auto end = std::to_chars(duration, duration + sizeof duration, e.Duration).ptr;
    out += ">D ";
    out.append(duration, end - duration);
    out += "\r\n";
    if (e.IsChunkedNetPL)
        out += ">C\r\n";
    for (const TBookMark& b : e.Bookmarks)
        property(">B ", TPlayList::PosToStr(b.Pos) + " " + b.Title);
    if (marked)
        out += ">L\r\n";
    if (e.IsSkipped)
        out += ">S\r\n";
    out += "\r\n";
}

template void AppendQvpEntry<TQvpSaved>(QByteArray&, const TQvpSaved&, bool, const QString&);
template void AppendQvpEntry<TPlayEntry>(QByteArray&, const TPlayEntry&, bool, const QString&);

QByteArray QvpFileBytes(const QList<TQvpSaved>& entries, int marked, const QString& base) {
    QByteArray out = QvpFileStart();
    for (qsizetype i = 0; i < entries.size(); ++i)
        AppendQvpEntry(out, entries[i], i == marked, base);
    return out;
}

quint64 QvpFingerprintEnd(size_t h, qsizetype count, int marked) {
    return quint64(qHash(marked, qHash(qint64(count), h)));
}

quint64 QvpFingerprint(const QList<TQvpSaved>& entries, int marked) {
    size_t h = kQvpFingerprintStart;
    for (const TQvpSaved& e : entries)
        h = QvpFingerprintStep(h, e);
    return QvpFingerprintEnd(h, entries.size(), marked);
}
