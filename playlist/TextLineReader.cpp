#include "playlist/TextLineReader.h"

#include <QStringDecoder>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/FileNameBytes.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"

namespace PlayListText {

namespace {

// Where the part from `from` ends: at the start of the first line past `from + size` that `begins` takes.
qsizetype PartEndAt(const QByteArray& bytes, qsizetype from, qsizetype size, bool (*begins)(char first)) {
    for (qsizetype at = from + size; at < bytes.size();) {
        const qsizetype line = bytes.indexOf('\n', at);
        if (line < 0 || line + 1 >= bytes.size())
            return bytes.size();
        if (begins(bytes[line + 1]))
            return line + 1;
        at = line + 1;
    }
    return bytes.size();
}

// The lines of text in UTF-8 that begins and ends at a line's start, after `lines` (taken over); nothing
// when it is not UTF-8 or not text. As the whole file's reader: a refused property line costs itself
// alone, another leaves a blank.
std::optional<QStringList> Utf8Lines(QByteArrayView bytes, QStringList lines = {}) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError() || !IsPlainText(text))
        return std::nullopt;
    TLineSplitter<QString> split(kMaxLineChars, [&lines](QString&& line, TLineRefusal refusal) {
        if (refusal != TLineRefusal::None) {
            if (line.startsWith(u'>'))
                return;
            line.clear();
        }
        lines.append(std::move(line));
    });
    split.Take(text.constData(), text.size());
    split.End();
    return lines;
}

std::optional<QList<QStringList>> JoinedParts(const QList<std::optional<QStringList>>& read) {
    QList<QStringList> lines;
    for (const std::optional<QStringList>& part : read) {
        if (!part)
            return std::nullopt;
        lines.append(*part);
    }
    return lines;
}

qsizetype PartsToRead() {
    return 4 * std::max(1, QThreadPool::globalInstance()->maxThreadCount());
}

// The lines of bytes in UTF-8 from `start` on, split on several workers; nothing when they are not so.
std::optional<QList<QStringList>> Utf8LinesInParts(const QByteArray& bytes, qsizetype start,
                                                   bool (*begins)(char first)) {
    const qsizetype size = std::max<qsizetype>((bytes.size() - start) / PartsToRead(), 1 << 16);
    QList<QPair<qsizetype, qsizetype>> ranges;
    for (qsizetype from = start; from < bytes.size();) {
        const qsizetype to = PartEndAt(bytes, from, size, begins);
        ranges.append({from, to});
        from = to;
    }
    // A part begins at a line's start: no character of UTF-8 spans two parts.
    return JoinedParts(QtConcurrent::blockingMapped<QList<std::optional<QStringList>>>(
        ranges, [&bytes](const QPair<qsizetype, qsizetype>& range) {
            return Utf8Lines(QByteArrayView(bytes).sliced(range.first, range.second - range.first));
        }));
}

// Appends the file's bytes [at, at + size) to out; false when they cannot be read.
bool ReadAt(int fd, qint64 at, qint64 size, QByteArray& out) {
    const qsizetype had = out.size();
    out.resize(had + size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + had + done, size_t(size - done), at + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    out.resize(had + done);
    return done == size;
}

// Whether a line begins at bytes[at] (bytes[at - 1] is the byte before it).
bool BeginsLine(const QByteArray& bytes, qsizetype at) {
    const char before = bytes[at - 1];
    return before == '\n' || (before == '\r' && (at >= bytes.size() || bytes[at] != '\n'));
}

// The lines that begin in the file's bytes [from, to) of `size` (from: a line's start, or the byte after
// one), read from the file itself: each worker reads its own bytes.
std::optional<QStringList> LinesBeginningIn(int fd, qint64 from, qint64 to, qint64 size, bool fromLineStart) {
    constexpr qint64 kStep = 64 * 1024;
    QByteArray bytes;
    const qint64 first = fromLineStart ? from : from - 1;  // the byte before tells whether a line begins
    if (!ReadAt(fd, first, std::min(size, to + 1) - first, bytes))
        return std::nullopt;
    qsizetype begin = 0;
    if (!fromLineStart) {
        begin = 1;
        while (begin < to - first && !BeginsLine(bytes, begin))
            ++begin;
    }
    // The lines go on to the first line that begins at or past `to`: read on until it is found.
    qsizetype end = to - first;
    for (;;) {
        while (end < bytes.size() && !BeginsLine(bytes, end))
            ++end;
        if (end < bytes.size() || first + bytes.size() >= size)
            break;
        if (!ReadAt(fd, first + bytes.size(), std::min(kStep, size - first - bytes.size()), bytes))
            return std::nullopt;
    }
    end = std::min(end, bytes.size());
    if (begin >= end)
        return QStringList{QString()};
    QStringList lines{QString()};  // the slot of the line before the part
    lines.reserve((end - begin) / 32 + 2);
    return Utf8Lines(QByteArrayView(bytes).sliced(begin, end - begin), std::move(lines));
}

}  // namespace

std::optional<QList<QStringList>> ReadUtf8LinesInParts(const QString& path, bool (*begins)(char first)) {
    QFile file;
    if (!qv::LocalIsFile(path) || !qv::OpenLocalFileToRead(file, path) || file.size() > kMaxListFileBytes)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return std::nullopt;
    return Utf8LinesInParts(bytes, bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0, begins);
}

std::optional<QList<QStringList>> ReadRestInParts(const TStoppedRead& stopped) {
    struct stat info {};
    if (stopped.Fd < 0 || stopped.Text == TStoppedRead::TText::Ansi || ::fstat(stopped.Fd, &info) != 0 ||
        info.st_size > kMaxListFileBytes)
        return std::nullopt;
    const qint64 size = info.st_size, start = stopped.RestStart();
    const qint64 step = std::max<qint64>((size - start) / PartsToRead(), 1 << 16);
    QList<qint64> starts;
    for (qint64 at = start; at < size; at += step)
        starts << at;
    const int fd = stopped.Fd;
    return JoinedParts(QtConcurrent::blockingMapped<QList<std::optional<QStringList>>>(
        starts, [fd, size, start, step](qint64 from) {
            return LinesBeginningIn(fd, from, std::min(size, from + step), size, from == start);
        }));
}

TStoppedRead::~TStoppedRead() {
    if (Fd >= 0)
        ::close(Fd);
}

qint64 TStoppedRead::RestStart() const {
    char next = 0;
    if (RestAfterCR && Fd >= 0 && ::pread(Fd, &next, 1, RestAt) == 1 && next == '\n')
        return RestAt + 1;
    return RestAt;
}

QString TStoppedRead::OpenFileName() const {
    return QStringLiteral("/proc/self/fd/") + QString::number(Fd);
}

template <typename Text>
void TLineSplitter<Text>::Take(const TChar* text, qsizetype size) {
    qsizetype pos = 0;
    if (FAfterCR && size > 0 && text[0] == TChar('\n'))
        pos = 1;
    FAfterCR = false;
    while (pos < size) {
        const TChar* end = text + size;
        const TChar* brk =
            std::find_if(text + pos, end, [](TChar c) { return c == TChar('\r') || c == TChar('\n'); });
        Append(text + pos, brk - (text + pos));
        if (brk == end)
            return;
        EndLine();
        pos = brk - text + 1;
        if (*brk == TChar('\r')) {
            if (pos == size)
                FAfterCR = true;
            else if (text[pos] == TChar('\n'))
                ++pos;
        }
    }
}

namespace {

// A character no line of text holds (line breaks never reach a line).
inline bool NoTextChar(char16_t u) {
    return u < 0x20 && u != u'\t' && u != u'\f';
}
inline bool NoTextChar(QChar c) {
    return NoTextChar(c.unicode());
}
inline bool NoTextChar(char c) {
    return NoTextChar(char16_t(uchar(c)));
}

}  // namespace

template <typename Text>
void TLineSplitter<Text>::Append(const TChar* text, qsizetype size) {
    if (size == 0)
        return;
    if (!FBegun) {
        FBegun = true;
        FHead = text[0];
    }
    if (!FControl)
        FControl = std::any_of(text, text + size, [](TChar c) { return NoTextChar(c); });
    if (FSkipping)
        return;
    if (FLine.size() + size <= FLimit) {
        FLine.append(text, size);
        return;
    }
    FSkipping = true;
    FLine = Text();
    if (FRefusing)
        FRefusing();
}

template <typename Text>
void TLineSplitter<Text>::EndLine() {
    const TLineRefusal refusal = FControl    ? TLineRefusal::NotText
                                 : FSkipping ? TLineRefusal::TooLong
                                             : TLineRefusal::None;
    FSkipping = FControl = false;
    FBegun = false;
    Text line = std::exchange(FLine, Text());
    FDone(refusal == TLineRefusal::None ? std::move(line) : Text(&FHead, 1), refusal);
}

template <typename Text>
void TLineSplitter<Text>::End() {
    if (Unended())
        EndLine();
}

template class TLineSplitter<QString>;
template class TLineSplitter<QByteArray>;

namespace {

bool HoldsNonAscii(QByteArrayView bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
}

}  // namespace

TTextLineReader::TTextLineReader(const QString& path, TReadControl control)
    : FPath(path), FControl(std::move(control)) {}

TTextLineReader::~TTextLineReader() {
    if (FPipe >= 0)
        ::close(FPipe);
}

// Up to kPartBytes into part: Ok, an empty part at the file's end.
ReadResult TTextLineReader::ReadPart(QByteArray& part) {
    if (FPipe >= 0)
        return ReadPipePart(part);
    part.resize(kPartBytes);
    qint64 done = 0;
    while (done < part.size()) {
        const qint64 n = FFile.read(part.data() + done, part.size() - done);
        if (n < 0)
            return ReadResult::Unreadable;
        if (n == 0)
            break;
        done += n;
    }
    part.resize(done);
    return ReadResult::Ok;
}

// A pipe gives what its writer has written so far, waited for a moment at a time so that a stop is seen
// while the writer writes nothing. Its bytes are held (within the limit) to be read again from the start.
ReadResult TTextLineReader::ReadPipePart(QByteArray& part) {
    if (FNext < FHeld.size() || FPipeEnded) {
        part = FHeld.mid(FNext, kPartBytes);
        FNext += part.size();
        return ReadResult::Ok;
    }
    part.resize(kPartBytes);
    for (;;) {
        if (Stopped())
            return ReadResult::Stopped;
        pollfd waiting{FPipe, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, 100);
        if (ready < 0 && errno != EINTR)
            return ReadResult::Unreadable;
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(FPipe, part.data(), size_t(part.size()));
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n < 0)
            return ReadResult::Unreadable;
        part.resize(n);
        FPipeEnded = n == 0;
        FHeld += part;
        FNext = FHeld.size();
        return ReadResult::Ok;
    }
}

bool TTextLineReader::Rewind(qint64 to) {
    if (FPipe < 0)
        return FFile.seek(to);
    FNext = std::min<qint64>(to, FHeld.size());
    return true;
}

// The first bytes of the file, where a byte-order mark would be; Stopped or Unreadable when they cannot
// be had.
std::optional<ReadResult> TTextLineReader::Mark(QByteArray& mark) {
    if (FPipe < 0) {
        mark = FFile.peek(3);
        return std::nullopt;
    }
    QByteArray part;
    while (FHeld.size() < 3 && !FPipeEnded) {
        if (const ReadResult r = ReadPipePart(part); r != ReadResult::Ok)
            return r;
    }
    mark = FHeld.left(3);
    FNext = 0;
    return std::nullopt;
}

ReadResult TTextLineReader::Read(qint64 maxBytes, bool keepBytes) {
    Lines.clear();
    KeptByteLines.clear();
    Refused = 0;
    Stamp.reset();
    StoppedRead.reset();
    if (!qv::LocalExists(FPath))
        return ReadResult::Missing;
    std::optional<qv::TFileStamp> opened;
    if (qv::LocalIsFile(FPath)) {
        if (!qv::OpenLocalFileToRead(FFile, FPath))
            return ReadResult::Unreadable;
        opened = qv::FileStampOf(FFile.handle());
        if (FFile.size() > maxBytes)
            return ReadResult::TooLarge;
    } else {
        // Not blocked until a writer comes: the wait is the read's, which a stop ends.
        FPipe = ::open(qv::FileNameBytes(FPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (FPipe < 0)
            return ReadResult::Unreadable;
    }
    QByteArray mark;
    const std::optional<ReadResult> failed = Mark(mark);
    const ReadResult result = failed ? *failed : ReadByMark(mark, maxBytes, keepBytes);
    FRefusals.End(Log);
    if (opened && opened == qv::FileStampOf(FFile.handle()))
        Stamp = opened;
    if (result == ReadResult::Stopped && FControl.KeepWhenStopped && FFile.isOpen() && FText)
        KeepStopped(opened);
    FFile.close();
    if (FPipe >= 0)
        ::close(std::exchange(FPipe, -1));
    FHeld.clear();
    if (result != ReadResult::Ok) {
        Lines.clear();
        KeptByteLines.clear();
    }
    return result;
}

void TTextLineReader::KeepStopped(const std::optional<qv::TFileStamp>& opened) {
    const int fd = ::fcntl(FFile.handle(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return;
    StoppedRead = std::make_shared<TStoppedRead>();
    StoppedRead->Fd = fd;
    StoppedRead->Opened = opened;
    StoppedRead->Text = *FText;
    StoppedRead->RestAt = FRestAt;
    StoppedRead->RestAfterCR = FRestAfterCR;
    if (!KeptByteLines.isEmpty())
        ClearRefusedByteLines();
    StoppedRead->Lines = std::move(Lines);
    StoppedRead->KeptByteLines = std::move(KeptByteLines);
}

void TTextLineReader::ClearRefusedByteLines() {
    for (qsizetype i = 0; i < Lines.size() && i < KeptByteLines.size(); ++i) {
        if (Lines[i].isEmpty())
            KeptByteLines[i].clear();
    }
}

ReadResult TTextLineReader::ReadByMark(const QByteArray& mark, qint64 maxBytes, bool keepBytes) {
    if (mark.startsWith("\xEF\xBB\xBF"))
        return *ReadAs(TEncoding::Utf8Bom, 3, maxBytes, false);
    if (mark.startsWith("\xFF\xFE"))
        return *ReadAs(TEncoding::Utf16LE, 2, maxBytes, false);
    if (mark.startsWith("\xFE\xFF"))
        return *ReadAs(TEncoding::Utf16BE, 2, maxBytes, false);
    if (const std::optional<ReadResult> utf8 = ReadAs(TEncoding::Utf8, 0, maxBytes, false))
        return *utf8;
    return *ReadAs(TEncoding::Ansi, 0, maxBytes, keepBytes);
}

std::optional<ReadResult> TTextLineReader::ReadAs(TEncoding encoding, qint64 start, qint64 maxBytes,
                                                  bool keepBytes) {
    Lines.clear();
    KeptByteLines.clear();
    Refused = 0;
    LastLineUnended = false;
    FFilledLines = FNotTextLines = 0;
    qsizetype lineCount = 0;
    if (!Rewind(start))
        return ReadResult::Unreadable;
    const bool utf16 = encoding == TEncoding::Utf16LE || encoding == TEncoding::Utf16BE;
    FText = utf16                            ? std::nullopt
            : encoding == TEncoding::Utf8Bom ? std::optional(TStoppedRead::TText::Utf8Marked)
            : encoding == TEncoding::Utf8    ? std::optional(TStoppedRead::TText::Utf8)
                                             : std::optional(TStoppedRead::TText::Ansi);
    FRestAt = start;
    FRestAfterCR = false;
    TLineSplitter<QString> lines(
        kMaxLineChars,
        [this, utf16, &lineCount](QString&& line, TLineRefusal refusal) {
            ++lineCount;
            if (refusal == TLineRefusal::NotText) {
                ++FNotTextLines;
                FRefusals.Log(
                    Log, "lines refused: not text",
                    QString("Line %1 of %2 refused: it holds control characters").arg(lineCount).arg(FPath));
            }
            if (refusal != TLineRefusal::None || !line.isEmpty())
                ++FFilledLines;
            if (refusal != TLineRefusal::None) {
                ++Refused;
                if (!PropertyMark.isNull() && line.startsWith(PropertyMark))
                    return;
                line.clear();
            }
            Lines.append(utf16 ? QVWithoutLoneSurrogates(std::move(line)) : std::move(line));
        },
        [this, &lineCount] {
            FRefusals.Log(Log, "lines refused: longer than the limit",
                          QString("Line %1 of %2 refused: longer than the limit of %3 characters")
                              .arg(lineCount + 1)
                              .arg(FPath)
                              .arg(kMaxLineChars));
        });
    // In Windows-1252 a character is a byte: a line refused for its characters is refused for its bytes.
    TLineSplitter<QByteArray> byteLines(kMaxLineChars, [this](QByteArray&& line, TLineRefusal refusal) {
        KeptByteLines.append(refusal == TLineRefusal::None ? qv::FileNameFromBytes(line) : QString());
    });
    // Binary data: most of its lines hold control characters (a text with a bad line here and there is
    // read without them).
    const auto binary = [this] { return FNotTextLines > 0 && FNotTextLines * 2 > FFilledLines; };
    // Each part stands alone, but for the start of a character cut at its end (kept for the next part).
    constexpr auto stateless = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    QStringDecoder decoder;
    switch (encoding) {
        case TEncoding::Utf8Bom:
            decoder = QStringDecoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
            break;
        case TEncoding::Utf16LE:
            decoder = QStringDecoder(QStringDecoder::Utf16LE, QStringConverter::Flag::ConvertInitialBom);
            break;
        case TEncoding::Utf16BE:
            decoder = QStringDecoder(QStringDecoder::Utf16BE, QStringConverter::Flag::ConvertInitialBom);
            break;
        case TEncoding::Utf8:
            decoder = QStringDecoder(QStringDecoder::Utf8, stateless);
            break;
        case TEncoding::Ansi:
            decoder = QStringDecoder("windows-1252", stateless);
            break;
    }
    QByteArray part, carried;
    bool nonAscii = false;
    qint64 total = start;
    qint64 decodedTo = start;  // the file's bytes before this were handed to the lines
    // The bytes just decoded, from the file's byte `at`: the rest begins after their last line break.
    const auto decoded = [this, &decodedTo](const QByteArray& bytes) {
        const auto brk =
            std::find_if(bytes.crbegin(), bytes.crend(), [](char c) { return c == '\n' || c == '\r'; });
        if (brk != bytes.crend()) {
            FRestAt = decodedTo + (bytes.crend() - brk);
            FRestAfterCR = *brk == '\r';
        }
        decodedTo += bytes.size();
    };
    for (;;) {
        if (Stopped())
            return ReadResult::Stopped;
        if (const ReadResult r = ReadPart(part); r != ReadResult::Ok)
            return r;
        total += part.size();
        if (total > maxBytes)
            return ReadResult::TooLarge;  // a file that grew, or a pipe
        const bool last = part.isEmpty();
        QString text;
        if (encoding == TEncoding::Utf8) {
            if (!carried.isEmpty())
                part.prepend(carried);
            carried = part.right(last ? part.size() : QVCutUtf8Tail(part));
            part.chop(carried.size());
            // Text cut short inside its last character is UTF-8 when what came before only reads so.
            if (last && !carried.isEmpty() && !nonAscii)
                return std::nullopt;
            text = decoder(part);
            if (decoder.hasError())
                return std::nullopt;
            nonAscii = nonAscii || HoldsNonAscii(part);
        } else if (encoding == TEncoding::Ansi && !decoder.isValid()) {
            text = QString::fromLatin1(part);
        } else {
            text = decoder(part);
        }
        lines.Take(text.constData(), text.size());
        decoded(part);
        if (binary())
            return ReadResult::NotText;
        if (keepBytes)
            byteLines.Take(part.constData(), part.size());
        if (last)
            break;
        if (FControl.Progress)
            FControl.Progress(total, FPipe < 0 ? FFile.size() : 0);
    }
    LastLineUnended = lines.Unended();
    if (LastLineUnended && EndedLinesOnly) {
        Log(QString("Line %1 of %2 left out: the file ends inside it").arg(lineCount + 1).arg(FPath));
    } else {
        lines.End();
    }
    if (binary())
        return ReadResult::NotText;
    if (keepBytes) {
        byteLines.End();
        ClearRefusedByteLines();
    }
    return ReadResult::Ok;
}

}  // namespace PlayListText
