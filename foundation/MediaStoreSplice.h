// The per-file settings file saved from its own bytes: the records that changed are written anew, every
// other line is copied as it stands. Where each record lies is found once, before the save is due (on a
// worker), so that the save itself only writes, whatever the number of records, and needs none of them in
// memory.
#pragma once

#include <QByteArray>

#include <memory>
#include <utility>
#include <vector>

class TMediaStoreSplice {
public:
    // A record as it is to be saved: its id in upper case and its line as the program writes it (indented,
    // ending with CR LF, UTF-8).
    struct TRecordLine {
        QByteArray Key;
        QByteArray Line;
    };

    // The bytes of a file laid out as the program writes it (see Layout in the source), and where its
    // records lie.
    class TLayout {
    public:
        const QByteArray& Bytes() const { return FBytes; }
        qsizetype RecordCount() const { return qsizetype(FRecords.size()); }
        // The first record of the id (given in upper case) as a reader takes it; -1 when there is none.
        qsizetype Find(QByteArrayView key) const;

    private:
        friend class TMediaStoreSplice;
        struct TRecord {
            qsizetype Start = 0;  // the line's first byte
            qsizetype Next = 0;   // the next line's
        };
        QByteArray FBytes;
        qsizetype FEndTag = 0;  // where the root's end tag's line starts
        std::vector<TRecord> FRecords;
        // (the hash of a record's id in upper case, the record), sorted.
        std::vector<std::pair<size_t, qsizetype>> FByKeyHash;
    };

    // The new file lies in pieces: runs of the old file's bytes and the records' lines, both held here.
    struct TResult {
        std::shared_ptr<const TLayout> Source;
        std::vector<QByteArray> Lines;
        std::vector<QByteArrayView> Pieces;
        qsizetype Replaced = 0;  // records whose line was written anew where it stood
        qsizetype Appended = 0;  // records the file had not: added after the last one
        qsizetype Dropped = 0;   // the oldest, past the cap
        QByteArray Joined() const;
    };

    // Nothing when the bytes are not laid out as the program writes the file: a reader could then take a
    // line in another way, and only a save of all the records is sure.
    static std::shared_ptr<const TLayout> Scan(QByteArray file);
    // The file with each of `records` in place of the first record of its id, or after the last record when
    // it has none (in the given order, each id once), and then the oldest records dropped until at most
    // maxCount remain (none remain at 0 or less).
    static TResult Apply(std::shared_ptr<const TLayout> layout, const std::vector<TRecordLine>& records,
                         int maxCount);
};
