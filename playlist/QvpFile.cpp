#include "playlist/QvpFile.h"

#include <QFileInfo>
#include <QHash>

#include "playlist/PlayList.h"
#include "playlist/PlayListFormats.h"

using PlayListText::StripLineBreaks;

TQvpRead ReadQvpFile(const QString& fileName, const std::atomic_bool* stop) {
    TQvpRead read;
    const QFileInfo info(fileName);
    read.Size = info.size();
    read.Modified = info.lastModified();
    QStringList lines;
    read.Result = PlayListText::ReadTextLines(fileName, lines);
    if (read.Result != PlayListText::ReadResult::Ok)
        return read;
    QString base = QFileInfo(fileName).absolutePath();
    if (!base.endsWith(u'/'))
        base += u'/';
    read.Items.reserve(lines.size() / 4 + 1);
    bool open = false;  // the last path's properties go on until a blank line
    qsizetype counted = 0;
    for (const QString& line : std::as_const(lines)) {
        if (stop && ++counted % 4096 == 0 && stop->load(std::memory_order_relaxed))
            break;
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

QStringList QvpLinesOf(const QList<TQvpSaved>& entries, int marked, const QString& base) {
    QStringList out;
    out.reserve(entries.size() * 4);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TQvpSaved& e = entries[i];
        out.append(PlayListFormats::RelativeListPath(e.PathFileName, base));
        if (!e.Title.isEmpty()) {
            out.append(">N " + StripLineBreaks(e.Title));
        } else if (!e.FileName.isEmpty()) {
            out.append(">N " + StripLineBreaks(e.FileName));
        }
        if (!e.Artist.isEmpty())
            out.append(">A " + StripLineBreaks(e.HasRadioInfo ? e.icyName : e.Artist));
        if (e.BlockedTitle)
            out.append(QStringLiteral(">1"));
        if (!e.Hash64k.isEmpty())
            out.append(">H " + StripLineBreaks(e.Hash64k));
        out.append(">D " + QString::number(e.Duration));
        if (e.IsChunkedNetPL)
            out.append(QStringLiteral(">C"));
        for (const TBookMark& b : e.Bookmarks)
            out.append(">B " + TPlayList::PosToStr(b.Pos) + " " + StripLineBreaks(b.Title));
        if (i == marked)
            out.append(QStringLiteral(">L"));
        if (e.IsSkipped)
            out.append(QStringLiteral(">S"));
        out.append(QString());
    }
    return out;
}

size_t QvpFingerprintStart(qsizetype count, int marked) {
    return qHash(marked, qHash(qint64(count), size_t(0x9e3779b97f4a7c15ull)));
}

quint64 QvpFingerprint(const QList<TQvpSaved>& entries, int marked) {
    size_t h = QvpFingerprintStart(entries.size(), marked);
    for (const TQvpSaved& e : entries)
        h = QvpFingerprintStep(h, e);
    return quint64(h);
}
