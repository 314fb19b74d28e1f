// The INI text the history files are kept in, and the recent-media list "MH.txt".
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "kit/FileByBytes.h"
#include "kit/TestFiles.h"
#include "mediainfo/IniFile.h"
#include "mediainfo/RecentMedia.h"

using namespace qv;

// Lookups ignore the case of section and key names, while Sections() gives the names as they are
// spelled in the file. The bytes are read as Windows-1252 the first time and as UTF-8 with a
// byte-order mark after the save, and the text must come out the same both times.
TEST(MemIniFile, NamesIgnoreCaseAndTheTextRoundTrips) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/a.ini";
    // Windows-1252 without a byte-order mark, CR LF, a comment and a line outside any section.
    WriteAll(path,
             "stray=1\r\n; note\r\n[Abc]\r\nprosm=12\r\nfpatch=C:\\K\xE4se.avi\r\n\r\n[Other]\r\nX=\r\n");
    TMemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(path));
    // The line "stray=1" stands before the first header, so it makes no section of its own.
    EXPECT_EQ(ini.Sections(), QStringList({"Abc", "Other"}));
    EXPECT_EQ(ini.ReadString("ABC", "PROSM", "0"), "12");
    EXPECT_EQ(ini.ReadString("abc", "fpatch", ""), QString::fromUtf8("C:\\Käse.avi"));
    // An empty value still counts as a value: "X=" reads as "", and the default "d" is returned
    // for Y, which is missing.
    EXPECT_EQ(ini.ReadString("Other", "X", "d"), "");
    EXPECT_EQ(ini.ReadString("Other", "Y", "d"), "d");
    EXPECT_EQ(ini.ReadNumber("abc", "prosm"), 12);
    // Text that is no number gives an empty optional, so a caller can tell it from a stored 0.
    EXPECT_FALSE(ini.ReadNumber("abc", "fpatch").has_value());

    // Another spelling has to reach the existing key. Line one of the saved section is still [Abc]
    // with prosm=13, not a second section.
    ini.WriteString("aBc", "Prosm", "13");
    ini.WriteString("New", "prim", "two\r\nlines");  // a line break would start a new key
    ASSERT_TRUE(ini.SaveToFile(path, true));
    const QByteArray bytes = ReadAll(path);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[Abc]\r\nprosm=13\r\n"));
    TMemIniFile back;
    ASSERT_TRUE(back.LoadFromFile(path));
    // CR and LF are each replaced by a space, which is why two spaces stand between the words.
    EXPECT_EQ(back.ReadString("new", "prim", ""), "two  lines");
    EXPECT_EQ(back.ReadString("abc", "fpatch", ""), QString::fromUtf8("C:\\Käse.avi"));
    back.EraseSection("ABC");
    EXPECT_FALSE(back.SectionExists("Abc"));

    TMemIniFile missing;
    // A missing file loads successfully as an empty one, but saving into a folder that does not
    // exist fails.
    EXPECT_TRUE(missing.LoadFromFile(dir.path() + "/none.ini"));
    EXPECT_TRUE(missing.Sections().isEmpty());
    EXPECT_FALSE(back.SaveToFile(dir.path() + "/no/such/folder.ini", false));
}

class RecentMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        // Six real files are made, one more than the limit in On, because AddToMH leaves out paths
        // that are not files.
        for (const char* name : {"A", "B", "C", "D", "E", "F"})
            WriteAll(Media(name), "x");
    }
    QString Media(const QString& name) const { return Dir.path() + "/" + name + ".mkv"; }
    QStringList Names(TMHList& list) const {
        QStringList names;
        for (const QString& item : list.Items())
            names << item.section('/', -1).section('.', 0, 0);
        return names;
    }
    QTemporaryDir Dir;
    // Switched on, with room for five entries. A limit of 0, used further down, means no limit.
    TMHSettings On{true, 5};
};

TEST_F(RecentMediaTest, NewestLastOldestDroppedRepeatsMoved) {
    TMHList list(Dir.path() + "/MH.txt");
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        list.AddToMH(Media(name), On);
    EXPECT_EQ(Names(list), QStringList({"B", "C", "D", "E", "F"}));
    list.AddToMH(Media("C"), On);
    // C was in the list already, so it moves to the end and nothing is pushed out.
    EXPECT_EQ(Names(list), QStringList({"B", "D", "E", "F", "C"}));

    list.AddToMH(Dir.path() + "/gone.mkv", On);       // no such file
    list.AddToMH("http://host/stream.mp3", On);       // an address
    list.AddToMH(Dir.path(), On);                     // a folder
    list.AddToMH(Media("A"), TMHSettings{false, 5});  // switched off
    EXPECT_EQ(Names(list), QStringList({"B", "D", "E", "F", "C"}));

    TMHList unlimited(Dir.path() + "/MH2.txt");
    // Eighteen additions of six files leave six entries: repeats are moved even when there is no
    // limit.
    for (int i = 0; i < 3; ++i)
        for (const char* name : {"A", "B", "C", "D", "E", "F"})
            unlimited.AddToMH(Media(name), TMHSettings{true, 0});
    EXPECT_EQ(Names(unlimited), QStringList({"A", "B", "C", "D", "E", "F"}));
}

TEST_F(RecentMediaTest, SavedLoadedInTheBackgroundAndCleared) {
    const QString file = Dir.path() + "/MH.txt";
    {
        TMHList list(file);
        list.AddToMH(Media("A"), On);
        list.AddToMH(Media("B"), On);
        ASSERT_TRUE(list.SaveMH());
    }
    // One path to a line, oldest first, with no byte-order mark.
    EXPECT_EQ(ReadAll(file), (Media("A") + "\r\n" + Media("B") + "\r\n").toUtf8());

    TMHList next(file);
    next.StartLoadMH();
    // Adding right after the start waits for the file, so nothing read is lost.
    next.AddToMH(Media("C"), On);
    EXPECT_EQ(Names(next), QStringList({"A", "B", "C"}));
    next.Clear();
    ASSERT_TRUE(next.SaveMH());
    // Were A and B still in the file after the save, they would come back here.
    next.LoadMH();
    EXPECT_TRUE(next.Items().isEmpty());

    TMHList missing(Dir.path() + "/none/MH.txt");
    missing.AddToMH(Media("A"), On);
    missing.LoadMH();  // no file: the list keeps what it has
    EXPECT_EQ(Names(missing), QStringList({"A"}));
    EXPECT_FALSE(missing.SaveMH());
}

// Names that are no UTF-8 or hold a line break are kept as file addresses, one line each, and read back
// as the names they were.
TEST_F(RecentMediaTest, OddNamesSurviveASaveAndARead) {
    const QString file = Dir.path() + "/MH.txt";
    const QStringList names{Media("A"), MakeFileByBytes(Dir.path(), "caf\xE9.mkv"),
                            MakeFileByBytes(Dir.path(), "two\r\nlines.mkv"), Media("B")};
    TMHList list(file);
    for (const QString& name : names)
        list.AddToMH(name, On);
    ASSERT_EQ(list.Items(), names);
    ASSERT_TRUE(list.SaveMH());
    const QList<QByteArray> lines = ReadAll(file).split('\n');
    // Four lines ending in CR LF split at LF into five pieces, the last one empty. A raw line
    // break kept from a name would give more.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], Media("A").toUtf8() + "\r");
    EXPECT_TRUE(lines[1].startsWith("file:///") && lines[1].endsWith("/caf%E9.mkv\r"))
        << lines[1].constData();
    EXPECT_TRUE(lines[2].endsWith("/two%0D%0Alines.mkv\r")) << lines[2].constData();
    EXPECT_EQ(lines[3], Media("B").toUtf8() + "\r");

    TMHList next(file);
    next.LoadMH();
    EXPECT_EQ(next.Items(), names);
}
