// One record of the per-file settings file found in the file's bytes, without reading the others: the
// film opened at start gets its own record while the whole file is still to be read.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "foundation/XML.h"

class TMediaRecordScan {
public:
    enum class TFound {
        Record,  // the record the whole read gives first for the id
        Absent,  // the whole read has no record of the id
        Unsure,  // the file is not laid out as the program writes it: only the whole read can tell
    };

    // The file read whole into memory; a file past maxBytes, or one that cannot be read, leaves every
    // answer unsure.
    static TMediaRecordScan OfFile(const QString& fileName, qint64 maxBytes);
    explicit TMediaRecordScan(QByteArray bytes);

    // The first record whose id is key (ASCII letter case ignored), parsed alone into record. Sure only
    // where the layout leaves no doubt: a file the program wrote (the root first, records on lines of their
    // own at the first depth, before any end tag or comment); anywhere else it is unsure.
    TFound Find(const QString& key, std::unique_ptr<TXMLNode>& record) const;

private:
    TMediaRecordScan() = default;
    // What the line at [start, end) holds when it is a record's own line; Unsure when it is no line the
    // program writes for an element of the root.
    TFound RecordOfLine(qsizetype start, qsizetype end, const QString& key,
                        std::unique_ptr<TXMLNode>& record) const;
    void CheckLayout();

    // The first record's line holding the key as written; at: where the key was met.
    TFound FindWritten(const QByteArray& written, const QString& key, qsizetype& at,
                       std::unique_ptr<TXMLNode>& record) const;

    QByteArray FBytes;
    bool FPlain = false;
    bool FUtf8Mark = false;
    qsizetype FRecordsFrom = -1;  // past the root's start tag
    // The first end tag, comment or other markup of '!' past the root's start: a record's line is sure
    // only before it, and only when it is an end tag (an element closed before a line may have held it).
    qsizetype FFirstOddTag = -1;
    bool FOddTagEnds = false;
};
