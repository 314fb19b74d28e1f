// Station list files: the own list format ".qvpl" (read and written), the imported formats ".qvtab",
// ".rsd", ".aimppl" and ".plc", and the single-station file ".qvu" (read, and its text made for writing).
// Files are written as UTF-8 with CR LF; they are read by byte-order mark, else UTF-8, else Windows-1252.
#pragma once

#include <QStringList>
#include <functional>

#include "radio/RadioFormats.h"

namespace qv {

enum class TStationFileKind { Unknown, Qvpl, Qvtab, Rsd, Aimp, Qvu };

// The format by the file's extension (any letter case); ".u" is a station file too.
TStationFileKind StationFileKind(const QString& fileName);

// Answers true for a station the read must leave out (the black-list purge).
using TStationReject = std::function<bool(const s_StationsList&)>;

struct TStationReadResult {
    bool found = false;  // the file exists and could be read
    bool whole = true;   // false: the file exists but not all of it could be taken (too large, not text,
                         // unreadable, lines or fields past their limits)
    int accepted = 0;    // stations taken from it
};

// Station files past this size are not read.
inline constexpr qint64 kMaxStationFileBytes = 32ll * 1024 * 1024;

// Reads a station file into list. Replacing, the stations read take the list's place, unless none was
// accepted (then the list stays as it was, except that an empty file empties it); appending, a station
// whose URL the list already holds (also one added by this read) is skipped. Lines without "://" in
// their URL are dropped. Every record's ind is its index in the list afterwards.
TStationReadResult ReadStationFile(const QString& fileName, TStationArray& list, bool replace,
                                   const TStationReject& reject = {});
// The same on lines already read; fileName names the station of a ".qvu" file. A station with a text
// field past the title limit is refused with a log line and counted in *refused; so is, in the own list
// format, a line that holds text but no address (a layout the program does not write).
int ReadStationLines(const QStringList& lines, TStationFileKind kind, const QString& fileName,
                     TStationArray& list, bool replace, const TStationReject& reject = {},
                     int* refused = nullptr);

// One ".qvpl" line per station with a URL: twelve fields joined by "|". Outside text never breaks the
// line layout: "|" is removed and line breaks become blanks.
QStringList QvplLines(const TStationArray& list);
// Writes the list as a ".qvpl" file (atomically). An empty list writes nothing and counts as done.
bool WriteStationList(const QString& fileName, const TStationArray& list);

// Appends one tag line ("name:", "genre:", ...) to a note whose lines are joined by " # "; the first tag
// is preceded by the separator line "----- ". A blank value adds nothing.
QString CheckReplace(const QString& st, const QString& stype, const QString& svar);

// What a ".qvu" file holds: the URL line, then the note's lines (the tags appended to the note). Values
// that are empty or "?"/"0" where the writer leaves them out are skipped.
struct TQvuFields {
    QString url, name, genre, format, br, status, razdel, co, lang, note;
};
QString QvuFileText(const TQvuFields& fields, bool addTags);
// Writes text as a ".qvu" file (CR LF line ends, atomically); false when it cannot be written.
bool WriteQvuFile(const QString& fileName, const QString& text);

// The station file of a name in a folder (ending with '/'): characters that cannot stand in a file name
// become "_", so the file stays in the folder.
QString StationFilePath(const QString& folder, const QString& name);
// The address of a station file: its first line, trimmed, when it holds "://"; else empty.
QString GetFromQVU(const QString& fileName);
// A single-station file of the folder view: its extension is "qvu" or "u", letter case ignored.
bool IsStationFile(const QString& fileName);
// The address of an M3U file: its first line, trimmed, that is no comment and holds "://"; else empty.
QString GetFromM3U(const QString& fileName);
// The http(s) address a station file starts to play: a ".qvu" file's address, or the first entry of an M3U
// or PLS file when that entry is such an address; empty for any other file.
QString StationStreamOf(const QString& fileName);
// The address of a PLS file's first entry ("File1=") when it holds "://"; else empty.
QString GetFromPLS(const QString& fileName);

// Writes lines with CR LF as UTF-8 without a byte-order mark (atomically).
bool WriteTextLines(const QString& fileName, const QStringList& lines);

}  // namespace qv
