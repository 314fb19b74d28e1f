// A list file read a part at a time gives the lines that reading it whole gives, wherever the parts
// split it; a line past the limit is refused while it is read; a read that is told to stop ends at its
// next part, a pipe whose writer goes quiet too.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include "foundation/FileNameBytes.h"
#include "foundation/QVSysStringsHelper.h"
#include "playlist/TextLineReader.h"

using namespace PlayListText;

namespace {

constexpr qsizetype kPart = TTextLineReader::kPartBytes;

QString WriteBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.path() + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// What reading the whole file at once gives: its text split into lines, lines past the limit or holding
// control characters emptied.
QStringList LinesReadWhole(const QByteArray& bytes) {
    QStringList lines = QVSplitLines(QVDecodeText(bytes));
    for (QString& line : lines) {
        if (line.size() > kMaxLineChars || !IsPlainText(line))
            line.clear();
    }
    return lines;
}

// ASCII lines up to `at` bytes, then `tail`.
QByteArray FilledTo(qsizetype at, const QByteArray& tail, const QByteArray& head = {}) {
    QByteArray bytes = head;
    for (int i = 0; bytes.size() < at; ++i)
        bytes += "/media/clip " + QByteArray::number(i) + ".mkv\r\n";
    bytes.truncate(at);
    return bytes + tail;
}

QByteArray Utf16LE(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

struct SplitCase {
    const char* Name;
    QByteArray Bytes;
    ReadResult Result = ReadResult::Ok;
};

}  // namespace

TEST(TextLineReader, PartsSplitNothingThatAWholeReadKeepsTogether) {
    const QString pair = QString::fromUcs4(U"\U0001F3B5");  // a surrogate pair in UTF-16
    const QByteArray overlong(kMaxLineChars + 10, 'x');
    const SplitCase cases[] = {
        {"CrLfAcrossParts", FilledTo(kPart - 1, "\r\nnext\r\n")},
        {"CrAloneAtThePartsEnd", FilledTo(kPart - 1, "\rnext")},
        {"TwoByteCharacterAcrossParts", FilledTo(kPart - 1, "\xC3\xA9t\xC3\xA9\r\n")},
        {"ThreeByteCharacterAcrossParts", FilledTo(kPart - 2, "\xE2\x82\xAC euro\r\n")},
        {"FourByteCharacterAcrossParts", FilledTo(kPart - 3, "\xF0\x9F\x8E\xB5 note\r\n")},
        {"WindowsBytesOnlyInALaterPart", FilledTo(kPart + 100, "caf\xE9\r\n")},
        {"CutShortAfterOnlyAscii", FilledTo(2 * kPart + 5, "\xC3")},
        {"CutShortAfterUtf8", FilledTo(2 * kPart + 5, "\xC3", "d\xC3\xA9j\xC3\xA0\n")},
        {"MarkedUtf8WithACharacterAcrossParts", FilledTo(kPart - 1, "\xC3\xA9\r\n", "\xEF\xBB\xBF")},
        {"MarkedUtf8WithAMarkCharacterInside", FilledTo(kPart - 1, "\xEF\xBB\xBFx\r\n", "\xEF\xBB\xBF")},
        {"Utf16WithAPairAcrossParts", "\xFF\xFE" + Utf16LE(QString(kPart / 2 - 1, 'a') + pair + "\r\nz")},
        {"Utf16WithALoneSurrogate",
         "\xFF\xFE" + Utf16LE(QString(kPart / 2 - 1, 'a') + QChar(0xD800) + "\r\nz")},
        {"OverlongLineAcrossParts", FilledTo(kPart - 100, overlong + "\r\nafter\r\n")},
        {"LineOfTheLimitAcrossParts", FilledTo(kPart - 100, "\n" + QByteArray(kMaxLineChars, 'y') + "\nz")},
        {"OverlongLastLine", FilledTo(kPart - 100, "\n" + overlong)},
        {"ControlCharacterInALaterPart", FilledTo(kPart + 10, "a\x01 b\r\n")},
        {"ControlCharacterInALineAcrossParts", FilledTo(kPart - 2, "a\x01 b\r\nnext\r\n")},
    };
    QTemporaryDir dir;
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = WriteBytes(dir, c.Name, c.Bytes);
        TTextLineReader reader(path);
        ASSERT_EQ(reader.Read(kMaxListFileBytes, false), c.Result);
        if (c.Result != ReadResult::Ok) {
            EXPECT_TRUE(reader.Lines.isEmpty());
            continue;
        }
        const QStringList whole = LinesReadWhole(c.Bytes);
        ASSERT_EQ(reader.Lines.size(), whole.size());
        for (qsizetype i = 0; i < whole.size(); ++i)
            ASSERT_EQ(reader.Lines[i], whole[i]) << "line " << i;
        const QStringList unlimited = QVSplitLines(QVDecodeText(c.Bytes));
        EXPECT_EQ(reader.Refused,
                  std::count_if(unlimited.cbegin(), unlimited.cend(), [](const QString& line) {
                      return line.size() > kMaxLineChars || !IsPlainText(line);
                  }));
    }
}

// A list that is no UTF-8 names its files by their bytes too, line for line, a refused line naming none.
TEST(TextLineReader, AWindowsListKeepsItsLinesAsBytes) {
    QTemporaryDir dir;
    const QByteArray bytes =
        FilledTo(kPart - 2, "\ncaf\xE9.mkv\r\n" + QByteArray(kMaxLineChars + 1, 'q') + "\nend");
    TTextLineReader reader(WriteBytes(dir, "ansi.m3u", bytes));
    ASSERT_EQ(reader.Read(kMaxListFileBytes, true), ReadResult::Ok);
    ASSERT_EQ(reader.KeptByteLines.size(), reader.Lines.size());
    const qsizetype cafe = reader.Lines.indexOf(QString::fromLatin1("caf\xE9.mkv"));
    ASSERT_GE(cafe, 0);
    EXPECT_EQ(qv::FileNameBytes(reader.KeptByteLines[cafe]), QByteArray("caf\xE9.mkv"));
    EXPECT_TRUE(reader.Lines[cafe + 1].isEmpty());
    EXPECT_TRUE(reader.KeptByteLines[cafe + 1].isEmpty());
    EXPECT_EQ(reader.KeptByteLines.last(), "end");
    EXPECT_EQ(reader.Refused, 1);
}

// The refusal comes as the limit is passed, before the line ends; nothing of the line is kept but its
// first character.
TEST(TextLineReader, ALineIsRefusedAsSoonAsItPassesTheLimit) {
    QStringList lines;
    QList<TLineRefusal> refusedLines;
    int refusals = 0;
    TLineSplitter<QString> split(
        8,
        [&](QString&& line, TLineRefusal refused) {
            lines << line;
            refusedLines << refused;
        },
        [&] { ++refusals; });
    const auto take = [&](const QString& text) { split.Take(text.constData(), text.size()); };
    take("first\nabcdef");
    EXPECT_EQ(refusals, 0);
    take("ghi");  // nine characters: past the limit, the line not yet ended
    EXPECT_EQ(refusals, 1);
    take(QString(100000, 'z'));
    take("zz\r");
    EXPECT_EQ(refusals, 1);
    take("\nlast");
    split.End();
    EXPECT_EQ(lines, (QStringList{"first", "a", "last"}));
    EXPECT_EQ(refusedLines,
              (QList<TLineRefusal>{TLineRefusal::None, TLineRefusal::TooLong, TLineRefusal::None}));
}

// A line holding a control character is refused and the rest is read; a file most of whose lines hold
// them is binary data, told as soon as its first part shows it, not after reading all of it.
TEST(TextLineReader, ABadLineCostsItselfAndBinaryDataIsNoText) {
    QByteArray noise;
    quint32 seed = 12345;
    while (noise.size() < 4 * kPart) {
        seed = seed * 1664525u + 1013904223u;
        noise += char(seed >> 24);
    }
    const QByteArray entries = "\xEF\xBB\xBF/m/a.mkv\r\n>N A\r\n\r\n/m/b.mkv\r\n>N B\r\n\r\n";
    const struct {
        const char* Name;
        QByteArray Bytes;
        ReadResult Result;
        int Refused;
    } cases[] = {
        {"NulInATitle", QByteArray(entries).replace(">N A", QByteArray(">N \0A", 5)), ReadResult::Ok, 1},
        {"ControlBytesInATitle", QByteArray(entries).replace(">N B", ">N \x01\x1b[B"), ReadResult::Ok, 1},
        {"EveryTitleBad", QByteArray(entries).replace(">N ", ">N \x07"), ReadResult::Ok, 2},
        {"HalfTheLinesBad", "ok\n\x01\n", ReadResult::Ok, 1},
        {"OneBadLineAlone", "\x01\n", ReadResult::NotText, 0},
        {"AllNulBytes", QByteArray(64 * 1024, '\0'), ReadResult::NotText, 0},
        {"AllNulBytesAfterTheEntries", entries + QByteArray(64 * 1024, '\0'), ReadResult::Ok, 1},
        {"Utf16WithoutItsMark", Utf16LE("/m/a.mkv\r\n/m/b.mkv\r\n"), ReadResult::NotText, 0},
        {"PictureData", "\x89PNG\r\n\x1a\n" + noise, ReadResult::NotText, 0},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::atomic_bool stop = false;
        int parts = 0;
        TReadControl control;
        control.Stop = &stop;
        control.Progress = [&](qint64, qint64) { ++parts; };
        TTextLineReader reader(WriteBytes(dir, c.Name, c.Bytes), control);
        ASSERT_EQ(reader.Read(kMaxListFileBytes, false), c.Result);
        if (c.Result != ReadResult::Ok) {
            EXPECT_TRUE(reader.Lines.isEmpty());
            EXPECT_LE(parts, 1) << "binary data was read past its first part";
            continue;
        }
        EXPECT_EQ(reader.Refused, c.Refused);
        EXPECT_EQ(reader.Lines, LinesReadWhole(c.Bytes));
        EXPECT_TRUE(std::all_of(reader.Lines.cbegin(), reader.Lines.cend(),
                                [](const QString& line) { return IsPlainText(line); }));
    }
}

// A list of properties under each entry line: a refused property line goes alone, so the entry keeps its
// other properties; a refused entry line stays an empty line, which ends the properties that were its. A
// reader of ended lines only leaves out a last line that no line break ends.
TEST(TextLineReader, RefusedPropertiesAndUnendedLastLines) {
    const struct {
        const char* Name;
        QByteArray Bytes;
        bool EndedOnly;
        QStringList Lines;
        bool Unended;
    } cases[] = {
        {"PropertyLeftOut", "/m/a\n>N \x01\n>D 5\n", false, {"/m/a", ">D 5"}, false},
        {"EntryLineEmptied", "/m/\x01\n>N x\n/m/b\n", false, {"", ">N x", "/m/b"}, false},
        {"LongPropertyLeftOut",
         "/m/a\n>N " + QByteArray(kMaxLineChars, 't') + "\n>D 5\n",
         false,
         {"/m/a", ">D 5"},
         false},
        {"UnendedKept", "/m/a\n>D 5", false, {"/m/a", ">D 5"}, true},
        {"UnendedLeftOut", "/m/a\n>D 5", true, {"/m/a"}, true},
        {"UnendedRefusedLeftOut", "/m/a\n>N \x01", true, {"/m/a"}, true},
        {"EndedByACarriageReturn", "/m/a\n>D 5\r", true, {"/m/a", ">D 5"}, false},
        {"EndedByALineFeed", "/m/a\n>D 5\r\n", true, {"/m/a", ">D 5"}, false},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextLineReader reader(WriteBytes(dir, c.Name, c.Bytes));
        reader.PropertyMark = u'>';
        reader.EndedLinesOnly = c.EndedOnly;
        ASSERT_EQ(reader.Read(kMaxListFileBytes, false), ReadResult::Ok);
        EXPECT_EQ(reader.Lines, c.Lines);
        EXPECT_EQ(reader.LastLineUnended, c.Unended);
    }
}

// Told to stop after its first part, the read ends at the next one, not at the file's end.
TEST(TextLineReader, AStoppedReadEndsAtItsNextPart) {
    QTemporaryDir dir;
    const QString path = WriteBytes(dir, "long.qvp", FilledTo(5 * kPart, "\n"));
    std::atomic_bool stop = false;
    QList<qint64> progress;
    TReadControl control;
    control.Stop = &stop;
    control.Progress = [&](qint64 read, qint64 size) {
        progress << read;
        EXPECT_EQ(size, 5 * kPart + 1);
        stop = true;
    };
    TTextLineReader reader(path, control);
    EXPECT_EQ(reader.Read(kMaxListFileBytes, false), ReadResult::Stopped);
    EXPECT_TRUE(reader.Lines.isEmpty());
    EXPECT_EQ(progress, QList<qint64>{kPart});
}

// A list that is a pipe whose writer stays open without writing more holds no read that was told to stop.
TEST(TextLineReader, APipeThatGoesQuietDoesNotHoldAStop) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/list.qvp";
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Opened for both: the reader's open finds a writer, and the pipe never ends.
    const int writer = ::open(QFile::encodeName(path).constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    std::atomic_bool stop = false, begun = false;
    TReadControl control;
    control.Stop = &stop;
    control.Progress = [&](qint64, qint64) { begun = true; };
    ReadResult result = ReadResult::Ok;
    std::unique_ptr<QThread> reading(
        QThread::create([&] { result = TTextLineReader(path, control).Read(kMaxListFileBytes, false); }));
    reading->start();
    ASSERT_EQ(::write(writer, "/media/a.mkv\r\n", 14), 14);
    for (int i = 0; i < 3000 && !begun; ++i)
        QThread::msleep(10);
    ASSERT_TRUE(begun) << "the pipe was not read";
    stop = true;
    const bool ended = reading->wait(60000);
    ::close(writer);
    if (!ended)
        reading->wait();  // the writer's end ends the read
    EXPECT_TRUE(ended);
    EXPECT_EQ(result, ReadResult::Stopped);
}
