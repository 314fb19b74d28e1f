#pragma once
// A list file's text read a part at a time and split into lines as it comes: a file of hundreds of
// megabytes is never held whole (neither its bytes nor its text), a line past the length limit is
// refused as soon as the reader passes the limit and is not kept, and a read that no one waits for any
// more ends at the next part.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "foundation/FileStamp.h"
#include "foundation/LogBurst.h"
#include "playlist/PlayListText.h"

namespace PlayListText {

// The lines of a list file in UTF-8 read in parts on several workers at once (for the exit, which waits
// for them): a list of lines per part, in the file's order, each part after the first beginning with a
// line whose first byte `begins` accepts. The lines are those TTextLineReader gives. Nothing when the file
// is not read so: not a plain file, past kMaxListFileBytes, UTF-16, not UTF-8, or not text.
std::optional<QList<QStringList>> ReadUtf8LinesInParts(const QString& path, bool (*begins)(char first));
// The same for the rest of a stopped read, from where it stopped to the file's end as the file is now,
// each worker reading its own part of the file: each part begins with an empty line in the place of the
// line before it, for the caller to fill. Nothing when the rest is not read so (the lines were read as
// Windows-1252, or the rest is not UTF-8).
std::optional<QList<QStringList>> ReadRestInParts(const TStoppedRead& stopped);

// Why a line was not kept: longer than the limit, or holding a control character other than the tab and
// the page break (no text: a byte of binary data, or a NUL).
enum class TLineRefusal { None, TooLong, NotText };

// Splits text (QString) or bytes (QByteArray) that come in pieces at CR LF, LF or CR. A line longer
// than the limit or holding a control character is not kept: once its end comes it is handed on as its
// first character alone (what kind of line it was), with the reason.
template <typename Text>
class TLineSplitter {
public:
    using TChar = std::remove_cv_t<std::remove_reference_t<decltype(*std::declval<Text>().constData())>>;
    using TLineDone = std::function<void(Text&& line, TLineRefusal refusal)>;
    TLineSplitter(qsizetype limit, TLineDone done, std::function<void()> refusing = {})
        : FLimit(limit), FDone(std::move(done)), FRefusing(std::move(refusing)) {}
    void Take(const TChar* text, qsizetype size);
    // Whether a line has begun that no line break has ended yet.
    bool Unended() const { return FBegun; }
    // The end of the text: a last line without a line break.
    void End();

private:
    void Append(const TChar* text, qsizetype size);
    void EndLine();

    qsizetype FLimit;
    TLineDone FDone;
    std::function<void()> FRefusing;  // the line being read has just passed the limit
    Text FLine;
    TChar FHead{};        // the first character of the line being read
    bool FBegun = false;  // a line is being read
    bool FSkipping = false;
    bool FControl = false;  // the line being read holds a control character
    bool FAfterCR = false;  // a CR ended the last piece: an LF that begins the next belongs to it
};

class TTextLineReader {
public:
    // Bytes read and decoded per part.
    static constexpr qint64 kPartBytes = 1 << 20;

    // Once control.Stop turns true the read ends at the next part with ReadResult::Stopped.
    explicit TTextLineReader(const QString& path, TReadControl control = {});
    ~TTextLineReader();
    TTextLineReader(const TTextLineReader&) = delete;
    TTextLineReader& operator=(const TTextLineReader&) = delete;
    // Reads the file of at most maxBytes (encoding by byte-order mark, else UTF-8 when valid, else
    // Windows-1252). Lines past kMaxLineChars and lines holding control characters other than the tab and
    // the page break become empty lines with a log line (see PropertyMark). A file where more than half
    // the lines that are not blank hold such characters is binary data, not text: NotText, no lines (told
    // as soon as a part shows it). keepBytes: a file read as Windows-1252 gives its lines read as file
    // names byte for byte too.
    ReadResult Read(qint64 maxBytes, bool keepBytes);

    // Set before Read, for a list whose entry lines are followed by property lines that begin with this
    // mark: a refused property line is left out, so that the entry keeps its other properties (an empty
    // line in its place would end them); any other refused line stays an empty line, which ends the
    // properties that follow (they belonged to it). Not with keepBytes, whose lines go in step with these.
    QChar PropertyMark;
    // Set before Read: a last line without its line break is left out with a log line (for a format whose
    // writer ends every line, such a line is the fragment of a file cut short).
    bool EndedLinesOnly = false;

    QStringList Lines;
    // When the file was read as Windows-1252 (and keepBytes): the same lines as file names byte for byte.
    QStringList KeptByteLines;
    int Refused = 0;  // lines refused, for their length or for control characters
    // The file ended inside its last line: no line break came after it.
    bool LastLineUnended = false;
    // The plain file read, as it stood from its opening to the read's end; nothing for a pipe, or for a
    // file that changed while it was read.
    std::optional<qv::TFileStamp> Stamp;
    // A plain file's read stopped with TReadControl::KeepWhenStopped (not in UTF-16): what it read, and
    // where it stopped. Lines are then empty.
    std::shared_ptr<TStoppedRead> StoppedRead;

private:
    enum class TEncoding { Utf8Bom, Utf16LE, Utf16BE, Utf8, Ansi };
    // Reads the text from `start` in that encoding; nothing when the file turns out not to be UTF-8.
    std::optional<ReadResult> ReadAs(TEncoding encoding, qint64 start, qint64 maxBytes, bool keepBytes);
    bool Stopped() const { return FControl.Stop && FControl.Stop->load(std::memory_order_relaxed); }
    ReadResult ReadPart(QByteArray& part);
    ReadResult ReadPipePart(QByteArray& part);
    bool Rewind(qint64 to);
    std::optional<ReadResult> Mark(QByteArray& mark);
    ReadResult ReadByMark(const QByteArray& mark, qint64 maxBytes, bool keepBytes);
    // Keeps what a stopped read read, with its file (opened as `opened`) left open for the rest.
    void KeepStopped(const std::optional<qv::TFileStamp>& opened);
    // A byte-named line refused as text names nothing either.
    void ClearRefusedByteLines();

    QString FPath;
    TReadControl FControl;
    QFile FFile;
    // A file that is no plain file (a pipe): read as it comes, its bytes held to be read again.
    int FPipe = -1;
    QByteArray FHeld;
    qint64 FNext = 0;
    bool FPipeEnded = false;
    TLogBurst FRefusals;
    // Lines that are not blank, and those among them refused as no text, in the read so far.
    qsizetype FFilledLines = 0;
    qsizetype FNotTextLines = 0;
    // Where the read stands: how it decodes, and the byte after the last line break it split at.
    std::optional<TStoppedRead::TText> FText;  // nothing in UTF-16: such a read is not kept when stopped
    qint64 FRestAt = 0;
    bool FRestAfterCR = false;
};

}  // namespace PlayListText
