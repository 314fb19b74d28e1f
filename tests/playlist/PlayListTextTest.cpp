// Reading and writing the text of playlist files.
#include "playlist/PlayListText.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

#include "playlist/FakePlayListHost.h"

namespace {

using namespace PlayListText;

TEST(PlayListTextTest, ReadLimitsAndMissingFiles) {
    QTemporaryDir dir;
    QStringList lines;
    // A missing file and one over the limit give different results, so a caller can tell them
    // apart.
    EXPECT_EQ(ReadTextLines(dir.path() + "/none", lines), ReadResult::Missing);
    const QString big = WriteFile(dir.path(), "big.m3u", QByteArray(4096, 'a'));
    // The 4096 bytes exceed the limit of 1024, and the file is refused whole: no cut-off first
    // part ends up in lines.
    EXPECT_EQ(ReadTextLines(big, lines, 1024), ReadResult::TooLarge);
    EXPECT_TRUE(lines.isEmpty());
    // CR LF counts as one break, a lone CR or LF also ends a line, two LFs in a row keep the empty
    // line between them, and the last line needs no break: five lines in all.
    const QString mixed = WriteFile(dir.path(), "mixed.m3u", "a\r\nb\rc\n\nd");
    ASSERT_EQ(ReadTextLines(mixed, lines), ReadResult::Ok);
    EXPECT_EQ(lines, (QStringList{"a", "b", "c", "", "d"}));
}

TEST(PlayListTextTest, WritesUtf8WithMarkAndCrLf) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/out.txt";
    ASSERT_TRUE(WriteLinesUtf8Bom(file, {"é", ""}));
    // The three mark bytes come first, é takes two bytes, and every line gets its CR LF, the empty
    // last one too.
    EXPECT_EQ(ReadBytes(file), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n\r\n"));
    // A missing folder is not created; the write reports failure.
    EXPECT_FALSE(WriteLinesUtf8Bom(dir.path() + "/no/such/folder/x.txt", {"a"}));
}

TEST(PlayListTextTest, AnUnchangedFileIsNotRewritten) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/list.qvp";
    ASSERT_TRUE(WriteLinesUtf8Bom(file, {"/a.mkv", "", "/b.mkv"}));
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    // Opening with ReadWrite keeps the content, so only the modification time moves. A failed
    // ASSERT here leaves the lambda, not the test.
    auto age = [&] {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    };
    // A new QFileInfo for each call reads the time afresh instead of returning a cached one.
    auto rewritten = [&] { return QFileInfo(file).lastModified() != old; };
    age();
    // A skipped write still returns true: the file holds the lines.
    ASSERT_TRUE(WriteLinesUtf8Bom(file, {"/a.mkv", "", "/b.mkv"}));
    EXPECT_FALSE(rewritten());
    // Same size, other bytes: written.
    ASSERT_TRUE(WriteLinesUtf8Bom(file, {"/a.mkv", "", "/c.mkv"}));
    EXPECT_TRUE(rewritten());
    EXPECT_EQ(ReadBytes(file), QByteArray("\xEF\xBB\xBF/a.mkv\r\n\r\n/c.mkv\r\n"));
    // The last write moved the time, so it is set back again, or the next check would pass without
    // a write.
    age();
    // The new text is exactly the start of the old one, so comparing only the bytes to be written
    // would miss the change.
    ASSERT_TRUE(WriteLinesUtf8Bom(file, {"/a.mkv"}));
    EXPECT_TRUE(rewritten());
}

// An open dialog's title names a file by its name and a station by its whole address (its last part names
// no file), put in the language text's placeholder or after it.
TEST(PlayListTextTest, TheLoadedFileInADialogsTitle) {
    const struct {
        const char *templ, *path, *text;
    } cases[] = {
        {"Current file", "/m/Film.mkv", "Current file Film.mkv"},
        {"Current file", "http://radio.example:8000/live", "Current file http://radio.example:8000/live"},
        {"(now: %1)", "/m/Film.mkv", "(now: Film.mkv)"},
        {"(now: %s)", "http://h/live", "(now: http://h/live)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrentLoadedText(c.templ, c.path), c.text) << c.templ << " " << c.path;
}

TEST(PlayListTextTest, PathParts) {
    // The folder keeps its closing separator, slash or backslash; the extension keeps its dot, and
    // a dot in a folder's name starts none.
    const struct {
        const char *path, *name, *folder, *ext;
    } cases[] = {{"/a/b/Film.MKV", "Film.MKV", "/a/b/", ".mkv"},
                 {"C:\\x\\y.avi", "y.avi", "C:\\x\\", ".avi"},
                 {"noext", "noext", "", ""},
                 {"/a.b/c", "c", "/a.b/", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(FileNamePart(c.path), c.name);
        EXPECT_EQ(FolderPart(c.path), c.folder);
        EXPECT_EQ(FileExtLower(c.path), c.ext);
    }
    // The addresses are the names containing "://", even with nothing before it; "a::///" has it
    // from its second colon.
    const struct {
        const char* name;
        bool url;
    } names[] = {{"http://h/a", true}, {"a:b://c", true}, {"://", true},       {"/m/a:b.mkv", false},
                 {"C:\\x\\y", false},  {"x:/", false},    {"/m/ab:/c", false}, {"a::///", true},
                 {"", false},          {"a:", false}};
    for (const auto& c : names)
        EXPECT_EQ(IsUrl(QString(c.name)), c.url) << c.name;
    EXPECT_EQ(StripLineBreaks("a\r\nb\nc\r"), "abc");
    // Only ASCII letters are folded: Ä stays as it is.
    EXPECT_EQ(FoldCase("AbC/Ä"), "abc/Ä");
    // A number too large for an int gives the upper bound instead of wrapping round.
    EXPECT_EQ(MyStrToInt("99999999999", 0, 2147483646), 2147483646);
    EXPECT_EQ(MyStrToInt("x", 0, 2), 0);
}

}  // namespace
