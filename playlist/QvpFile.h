#pragma once
// The playlist's own file apart from the playlist: read into items and written from copies of the
// entries, so that a long list can be read and written on a worker while the window goes on.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/FileStamp.h"
#include "foundation/KeptFiles.h"

#include "playlist/PlayEntry.h"
#include "playlist/PlayListText.h"

// One entry of a qvp file: its path (resolved against the file's folder) and its property lines.
struct TQvpItem {
    QString Path;
    QStringList Properties;    // ">N", ">A", ">D", ... lines that follow the path before a blank line
    bool MarkedAfter = false;  // a ">L" line came after this path and before the next
};

struct TQvpRead {
    PlayListText::ReadResult Result = PlayListText::ReadResult::Missing;
    QList<TQvpItem> Items;
    // The file as it was when it was read: a file replaced or changed since does not hold the list read.
    // Nothing when it is not known (a pipe, a file that changed while it was read).
    std::optional<qv::TFileStamp> Stamp;
    // Every line was taken as it stands (none refused, no fragment at the end): the file holds the list
    // read, as the program would write it again.
    bool Clean = true;
    // A Stopped read that kept what it read (TReadControl::KeepWhenStopped): its lines, not parsed.
    std::shared_ptr<PlayListText::TStoppedRead> Stopped;
};

// Reads and parses a qvp file; safe on any thread. Once the control's Stop turns true the read ends early
// (Stopped, no entries): a read no one waits for any more.
TQvpRead ReadQvpFile(const QString& fileName, const PlayListText::TReadControl& control = {});
// The same items read on several workers at once, a list per part of the file in its order: for the exit,
// which waits for them. Only a file in UTF-8 is read so; nothing for any other (ReadQvpFile reads it).
std::optional<QList<QList<TQvpItem>>> ReadQvpFileInParts(const QString& fileName);
// The items of a read of the qvp file `fileName` that was stopped: those of the lines it read, then those of
// the rest of the file it read, from where it stopped, as the file is now. Nothing when the rest cannot be
// read so (not in UTF-8).
std::optional<QList<TQvpItem>> ReadQvpRest(const PlayListText::TStoppedRead& stopped,
                                           const QString& fileName);
// An ASX list read into the same items: each reference's path, with its entry's title as a ">N" property.
// A document broken further down still gives the entries read before the fault.
TQvpRead ReadAsxFile(const QString& fileName);

// What a qvp file keeps of one entry: a copy taken on the interface thread, written anywhere.
struct TQvpSaved {
    QString PathFileName, Title, FileName, Artist, icyName, Hash64k;
    qint64 Duration = 0;
    QList<TBookMark> Bookmarks;
    bool HasRadioInfo = false, BlockedTitle = false, IsChunkedNetPL = false, IsSkipped = false;
};

TQvpSaved QvpSavedOf(const TPlayEntry& e);
// The file's bytes: each entry with its properties, ">L" after the entry at `marked`, in UTF-8 with its
// mark. The same bytes entry by entry, from copies or from the entries themselves (no copy needed at the
// exit): the start, then each entry's lines.
QByteArray QvpFileBytes(const QList<TQvpSaved>& entries, int marked, const QString& base);
QByteArray QvpFileStart();
template <typename Entry>  // TQvpSaved or TPlayEntry
void AppendQvpEntry(QByteArray& out, const Entry& e, bool marked, const QString& base);
// The lines AppendQvpEntry writes for an entry that has only a name (as the file keeps it), a title
// (none: no title line) and a duration in ms.
void AppendQvpNamedEntry(QByteArray& out, QStringView storedName, QStringView title, qint64 duration);
// The same bytes a part of about a megabyte at a time, for SaveFileWholeInParts: `entry(i)` gives the
// entry i of `count`. Once `stop` turns true the next part is a cancel.
template <typename Entry>
std::function<TSavePart(QByteArray& part)> QvpFileParts(qsizetype count,
                                                        std::function<const Entry&(qsizetype)> entry,
                                                        int marked, const QString& base,
                                                        const std::atomic_bool* stop = nullptr) {
    constexpr qsizetype kPartBytes = 1 << 20;
    return [count, entry = std::move(entry), marked, base, stop,
            next = qsizetype(-1)](QByteArray& part) mutable {
        if (stop && stop->load())
            return TSavePart::Cancel;
        if (next < 0) {
            part += QvpFileStart();
            next = 0;
        }
        for (; next < count && part.size() < kPartBytes; ++next)
            AppendQvpEntry(part, entry(next), next == marked, base);
        return next < count ? TSavePart::More : TSavePart::Last;
    };
}
// A number that changes with everything a save of these entries would write (the order, every saved
// field, the mark): equal numbers mean the file written from them is the same.
quint64 QvpFingerprint(const QList<TQvpSaved>& entries, int marked);
// The same number built entry by entry, from copies or from the entries themselves (no copy needed to
// learn that a list is saved already, and a list being added is taken as it comes): a step per entry in
// order from the start, then the end with the count and the mark.
constexpr size_t kQvpFingerprintStart = size_t(0x9e3779b97f4a7c15ull);
quint64 QvpFingerprintEnd(size_t h, qsizetype count, int marked);
// One entry's own number: entries far apart in a long list are hashed on several threads.
template <typename Entry>  // TQvpSaved or TPlayEntry
size_t QvpEntryHash(const Entry& e) {
    size_t h = kQvpFingerprintStart;
    for (const QString* text : {&e.PathFileName, &e.Title, &e.FileName, &e.Artist, &e.icyName, &e.Hash64k})
        h = qHash(text->size(), qHash(*text, h));
    h = qHash(e.Duration, h);
    h = qHash(
        int(e.HasRadioInfo) | int(e.BlockedTitle) << 1 | int(e.IsChunkedNetPL) << 2 | int(e.IsSkipped) << 3,
        h);
    h = qHash(e.Bookmarks.size(), h);
    for (const TBookMark& b : e.Bookmarks)
        h = qHash(b.Title, qHash(b.Pos, h));
    return h;
}
// Each entry's number chained into the next, so the order counts as well as the values.
inline size_t QvpFingerprintChain(size_t h, size_t entryHash) {
    return qHash(entryHash, h);
}
template <typename Entry>
size_t QvpFingerprintStep(size_t h, const Entry& e) {
    return QvpFingerprintChain(h, QvpEntryHash(e));
}
