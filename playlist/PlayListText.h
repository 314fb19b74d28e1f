#pragma once
// Small text and path helpers the playlist readers and writers share.
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/FileStamp.h"

namespace PlayListText {

// The text with A..Z turned into a..z (shares the original data when nothing changes).
QString FoldCase(const QString& s);
// Upper-cases a..z only.
QString UpperAZ(const QString& s);

// Sound limits of list files. A file past kMaxListFileBytes is not read; a line longer than
// kMaxLineChars is refused whole (a path, address or title never comes near it); a local path longer
// than the file system allows (kMaxPathBytes in UTF-8) names no file; a title, name or note past
// kMaxTitleChars is junk, not text to show.
inline constexpr qint64 kMaxListFileBytes = 256ll * 1024 * 1024;
inline constexpr int kMaxLineChars = 16384;
inline constexpr int kMaxPathBytes = 4096;
inline constexpr int kMaxTitleChars = 4096;

// Whether a local path (not an address) is longer than the file system allows.
bool PathTooLong(const QString& path);
// Whether the name of an entry can be kept in the program's list file and read back as itself: not one
// that begins with ">" (the mark of an entry's property lines), holds NUL (no file is named so, and a list
// holding it is no text), is an address holding other control characters or half of a character pair
// standing alone (which UTF-8 cannot hold), or is a name of another system ("C:\...") that would need the
// address form a local name takes for such characters.
bool ListCanKeep(QStringView name);
// Text as one line of a list file holds it and the file's reader takes it back: line breaks and other
// control characters but the tab and the page break are left out, and half of a character pair standing
// alone (which UTF-8 cannot hold) becomes the replacement character. Clean text is given back as it is
// (shared, not copied).
QString LineSafeText(const QString& text);
// Whether LineSafeText gives the text back as it is.
bool LineSafe(QStringView text);
// A title, name or note read from a list, as the program's list file keeps it: its line-safe text, or empty
// (with a log line) when past kMaxTitleChars.
QString ListTitle(const QString& title);
// Whether ListTitle gives the title back as it is.
bool ListTitleAsItIs(QStringView title);
// The same for a text about to be written: empty when past kMaxTitleChars (its reader would refuse it),
// without a log line.
QString KeepableTitle(const QString& title);

// Stopped: the read was given up before its end (nothing read is kept, unless asked: TReadControl).
enum class ReadResult { Ok, Missing, TooLarge, Unreadable, NotText, Stopped };
// Reads a text file of at most maxBytes (encoding by byte-order mark, else UTF-8 when valid, else
// Windows-1252) and splits it into lines. Lines past kMaxLineChars or holding control characters other
// than the tab and the page break are emptied with a log line and counted in *refused; the rest of the
// file is read. A file most of whose lines hold such characters is binary data (NotText, no lines). When the
// file is read as Windows-1252, *keptByteLines (when given) receives the same lines read as file names byte
// for byte (a list written on this system may name files that are no UTF-8); else it is emptied. A read on a
// worker that no one may wait for: once Stop turns true the read ends at its next part (Stopped, no lines);
// Progress gets the bytes read so far and the file's size after each part.
// KeepWhenStopped: a plain file's read that is stopped keeps what it read (TStoppedRead) instead.
struct TReadControl {
    const std::atomic_bool* Stop = nullptr;
    std::function<void(qint64 read, qint64 size)> Progress;
    bool KeepWhenStopped = false;
};
// What a read stopped before its end had read: its whole lines so far, and the file it read, still open,
// with the byte where the first line not read begins. Whoever takes it goes on from there in that same
// file, rather than read the file anew by its name: the lines read stay as they were read, whatever became
// of the file since.
struct TStoppedRead {
    enum class TText { Utf8Marked, Utf8, Ansi };  // Utf8: no mark, read as UTF-8 so far
    QStringList Lines, KeptByteLines;
    TText Text = TText::Utf8;
    qint64 RestAt = 0;
    bool RestAfterCR = false;  // the byte before RestAt is a CR (an LF at RestAt belongs to its line)
    int Fd = -1;               // the file read, closed with this; -1: nothing is left to read
    std::optional<qv::TFileStamp> Opened;  // the file as the read opened it
    TStoppedRead() = default;
    TStoppedRead(const TStoppedRead&) = delete;
    TStoppedRead& operator=(const TStoppedRead&) = delete;
    ~TStoppedRead();
    // Where the rest's first line begins.
    qint64 RestStart() const;
    // A name that opens the file read, as it is now, for readers that take a name.
    QString OpenFileName() const;
};
ReadResult ReadTextLines(const QString& path, QStringList& lines, qint64 maxBytes = kMaxListFileBytes,
                         int* refused = nullptr, QStringList* keptByteLines = nullptr,
                         const TReadControl& control = {});
// A list file's lines as its reader takes them (up to kMaxListFileBytes, byte-named lines kept): read apart
// from the list, on any thread.
struct TListLines {
    ReadResult Result = ReadResult::Missing;
    QStringList Lines, KeptByteLines;
    std::shared_ptr<TStoppedRead> Stopped;  // a Stopped read that kept what it read
};
TListLines ReadListLines(const QString& path, const TReadControl& control = {});
// Writes the lines as UTF-8 with a byte-order mark, each followed by CR LF, through a temporary file;
// a file that already holds exactly those bytes is left untouched.
bool WriteLinesUtf8Bom(const QString& path, const QStringList& lines);
// The same, from bytes made by AppendUtf8Line after the mark.
inline constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
bool WriteUtf8Bytes(const QString& path, const QByteArray& data);
// Appends the text as UTF-8, or the line and CR LF (a long list's file is made without a string per line).
void AppendUtf8(QByteArray& out, QStringView text);
void AppendUtf8Line(QByteArray& out, QStringView line);

// The part after the last "/" or "\".
QString FileNamePart(const QString& path);
// The part up to and including the last "/" or "\" (empty when there is none).
QString FolderPart(const QString& path);
// Whether a name is an address ("scheme://...") rather than a file.
bool IsUrl(QStringView name);
// The lower-case extension of the file-name part with its dot; empty when there is none.
QString FileExtLower(const QString& path);

// False when the text holds a control character other than tab, CR, LF and form feed: binary data.
bool IsPlainText(QStringView text);

// Removes CR and LF so that outside text cannot start a new line in a line-based file.
QString StripLineBreaks(const QString& s);

// The fields of a line split at the separator outside double quotes (separators at both ends dropped).
QStringList ParseFields(const QString& line, QChar separator);

// A language text with its one placeholder ("%1" or "%s") filled in; the text as it is without one.
QString FormatText(const QString& templ, const QString& arg);
// The loaded file as an open dialog's title names it after its own text: templ
// ("Forms.OpenDialog.CurrentLoaded") with the name put in at "%1" or "%s", or after a blank when it has
// neither. The name is the one the file's entry goes by: a station's (an address's) whole address, else
// the file name.
QString CurrentLoadedText(const QString& templ, const QString& loadedPath);

// Integer of a text, clamped to [min, max]; 0 (clamped) when the text is not an integer.
int MyStrToInt(const QString& text, int min, int max);

}  // namespace PlayListText
