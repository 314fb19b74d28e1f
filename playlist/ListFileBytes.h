#pragma once
// A qvp file's own text copied into another qvp a part at a time, without reading its entries: at the
// exit, the lines of a list that was not read (or not wholly added) go to the saved file as they stand.
#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/FileStamp.h"

class TListFileBytes {
public:
    // The names a list holds, in ASCII: their keys (AsciiNameKey) and which lengths they have.
    struct THeldNames {
        QSet<size_t> Keys;
        std::vector<bool> Lengths;  // by the name's length in bytes
        void Add(size_t key, qsizetype size) {
            Keys.insert(key);
            if (Lengths.size() <= size_t(size))
                Lengths.resize(size_t(size) + 1);
            Lengths[size_t(size)] = true;
        }
    };
    struct TOptions {
        // Names relative to the copied file's folder are written for the saved file's (both end in '/').
        QString FromBase, ToBase;
        // The copied list's own play mark is kept; else left out (the list it goes into has its own).
        bool KeepMark = true;
        // The copy begins at the entry after this many (their path lines counted from the file's start).
        qsizetype SkipEntries = 0;
        // Set: an entry whose name this holds is left out with its lines (the list it goes into has it).
        // A name is read as text for it only where `HeldNames` holds its key (AsciiNameKey) or it is not a
        // whole path in ASCII.
        std::function<bool(const QString& path)> Held = {};
        std::shared_ptr<const THeldNames> HeldNames = {};
        // Set: the names of the entries copied are noted here, as they are written.
        std::shared_ptr<THeldNames> CopiedNames = {};
        // Set: the file is copied only while it is the one of this stamp, unchanged (the one read).
        std::optional<qv::TFileStamp> Stamp = {};
    };
    // Leaves out of qvp lines the entries whose names (as written) `names` holds, with their lines.
    static void LeaveOutNamed(QByteArray& lines, const THeldNames& names, const QString& base);
    // The key of a whole path in ASCII, the same for names that differ only in case.
    static size_t AsciiNameKey(const char* name, qsizetype size);
    // The same key of a name in ASCII; nothing for another (its line is always read as text).
    static std::optional<size_t> AsciiNameKey(QStringView name);
    // Opens a plain file in UTF-8 with its byte order mark (as this program writes a qvp); false when it
    // is not such a file (missing, not a plain file, UTF-16 or without the mark), is not the file of the
    // stamp asked for, or holds fewer entries than those to skip.
    bool Open(const QString& fileName, const TOptions& options);
    // Appends the next part of about a megabyte, whole lines only, to `out`; false once the file is
    // copied. A last line the file ends inside is left out, so is a line with a control character (a
    // file holding one is not read as text), and the copy ends with a blank line, so that the lines
    // written after it begin an entry of their own.
    bool Next(QByteArray& out);
    // What was copied so far: bytes (the blank line at the end not counted), entries, and lines that
    // had to be read as text (a relative name written for another folder).
    qint64 Copied() const { return FCopied; }
    qsizetype Entries() const { return FEntries; }
    qsizetype LinesRead() const { return FLinesRead; }

private:
    bool SkipTo(qsizetype entries);
    void TakeLines(const char* from, const char* to, QByteArray& out);
    void NoteCopied(const char* name, qsizetype size);
    static size_t NameKeyIn(const char* name, qsizetype size, const QByteArray& base, qsizetype& length);
    QByteArray FToBase;
    // Whether the name needs its text (relative to another folder, or to be looked for among the held).
    bool NeedsText(const char* line, const char* end, bool pastAscii) const;
    QFile FFile;
    TOptions FOptions;
    QByteArray FCarry;  // the start of a line the last part ended inside
    QByteArray FBlock;  // the part being copied, its memory kept from one part to the next
    qint64 FCopied = 0;
    qsizetype FEntries = 0, FLinesRead = 0;
    bool FDone = false;
    bool FLeavingOut = false;  // the lines of an entry left out go on
};
