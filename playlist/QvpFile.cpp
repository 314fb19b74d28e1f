#include "playlist/QvpFile.h"

#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <charconv>
#include <span>

#include "foundation/FileNameBytes.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/XML.h"
#include "playlist/PlayList.h"
#include "playlist/PlayListFormats.h"
#include "playlist/TextLineReader.h"

namespace {

// Adds the items of the lines to `items`: a path line begins one, the ">" lines after it are its
// properties until a blank line. open: the last item's properties go on (lines that continue others).
void ParseQvpLines(std::span<const QString> lines, const QString& base, QList<TQvpItem>& items, bool& open) {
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

std::span<const QString> LinesOf(const QStringList& lines, qsizetype from = 0) {
    return {lines.constData() + from, size_t(lines.size() - from)};
}

bool BeginsQvpEntry(char first) {
    return first != '>' && first != '\r' && first != '\n';
}

}  // namespace

std::optional<QList<QList<TQvpItem>>> ReadQvpFileInParts(const QString& fileName) {
    const std::optional<QList<QStringList>> lines =
        PlayListText::ReadUtf8LinesInParts(fileName, BeginsQvpEntry);
    if (!lines)
        return std::nullopt;
    const QString base = PlayListFormats::ListFolderOf(fileName);
    return QtConcurrent::blockingMapped<QList<QList<TQvpItem>>>(*lines, [&base](const QStringList& part) {
        QList<TQvpItem> items;
        items.reserve(part.size() / 3 + 1);
        bool open = false;
        ParseQvpLines(LinesOf(part), base, items, open);
        return items;
    });
}

std::optional<QList<TQvpItem>> ReadQvpRest(const PlayListText::TStoppedRead& stopped,
                                           const QString& fileName) {
    std::optional<QList<QStringList>> rest;
    if (stopped.Fd >= 0 && !(rest = PlayListText::ReadRestInParts(stopped)))
        return std::nullopt;
    const QString base = PlayListFormats::ListFolderOf(fileName);
    QList<TQvpItem> items;
    bool open = false;  // an entry's properties may go on in the rest
    ParseQvpLines(LinesOf(stopped.Lines), base, items, open);
    for (const QStringList& part : rest ? *rest : QList<QStringList>())
        ParseQvpLines(LinesOf(part, 1), base, items, open);  // after the slot of the line before
    return items;
}

TQvpRead ReadQvpFile(const QString& fileName, const PlayListText::TReadControl& control) {
    TQvpRead read;
    // A line refused (binary junk in a title) costs that line alone: a property line left out does not
    // end its entry's properties as a blank line would. The program's writer ends every line, so a last
    // line without its end is the fragment of a file cut short (a crash in the middle of a write, a copy
    // stopped).
    PlayListText::TTextLineReader reader(fileName, control);
    reader.PropertyMark = u'>';
    reader.EndedLinesOnly = true;
    read.Result = reader.Read(PlayListText::kMaxListFileBytes, false);
    read.Stamp = reader.Stamp;
    read.Stopped = std::move(reader.StoppedRead);
    if (read.Result != PlayListText::ReadResult::Ok)
        return read;
    read.Clean = reader.Refused == 0 && !reader.LastLineUnended;
    const QStringList lines = std::move(reader.Lines);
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
            if (control.KeepWhenStopped) {  // every line is read: nothing is left in the file
                read.Stopped = std::make_shared<PlayListText::TStoppedRead>();
                read.Stopped->Lines = lines;
                read.Stopped->Opened = reader.Stamp;
            }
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
            // The tree keeps an element's text as the file writes it: "&amp;" is the title's "&".
            if (child->Tag == u"title")
                title = TXMLTree::DecodeEntities(child->Content);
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

namespace {

void AppendQvpDuration(QByteArray& out, qint64 ms) {
    // Written in place: the temporaries of a joined text cost as much as the rest of an entry's lines.
    char duration[24];
    const auto end = std::to_chars(duration, duration + sizeof duration, ms).ptr;
    out += ">D ";
    out.append(duration, end - duration);
    out += "\r\n";
}

}  // namespace

void AppendQvpNamedEntry(QByteArray& out, QStringView storedName, QStringView title, qint64 duration) {
    PlayListText::AppendUtf8Line(out, storedName);
    if (!title.isEmpty()) {
        out += ">N ";
        PlayListText::AppendUtf8Line(out, title);
    }
    AppendQvpDuration(out, duration);
    out += "\r\n";
}

template <typename Entry>
void AppendQvpEntry(QByteArray& out, const Entry& e, bool marked, const QString& base) {
    using PlayListText::AppendUtf8Line;
    using PlayListText::KeepableTitle;
    // Only what the reader takes back: a text (from a tag, a stream, an older list) that would break its
    // line or make the reader refuse it is written clean, a title past the limit not at all.
    const auto property = [&out](const char* tag, const QString& text) {
        out += tag;
        AppendUtf8Line(out, text);
    };
    AppendUtf8Line(out, PlayListFormats::RelativeListPath(e.PathFileName, base));
    if (const QString title = KeepableTitle(e.Title); !title.isEmpty()) {
        property(">N ", title);
    } else if (!e.FileName.isEmpty()) {
        property(">N ", KeepableTitle(e.FileName));
    }
    if (!e.Artist.isEmpty())
        property(">A ", KeepableTitle(e.HasRadioInfo ? e.icyName : e.Artist));
    if (e.BlockedTitle)
        out += ">1\r\n";
    if (!e.Hash64k.isEmpty())
        property(">H ", PlayListText::LineSafeText(e.Hash64k));
    AppendQvpDuration(out, e.Duration);
    if (e.IsChunkedNetPL)
        out += ">C\r\n";
    for (const TBookMark& b : e.Bookmarks)
        property(">B ", TPlayList::PosToStr(b.Pos) + " " + KeepableTitle(b.Title));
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
