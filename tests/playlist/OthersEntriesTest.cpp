// Two copies of the program that keep one list file: before a save over it, a list takes the entries
// another copy saved there, and only those: its own removals stay removed.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"

namespace {

QStringList EntryPaths(const TPlayList& list) {
    QStringList paths;
    for (int i = 0; i < list.Count(); ++i)
        paths << list.Entries[i]->PathFileName;
    return paths;
}

}  // namespace

TEST(OthersEntries, OnlyWhatAnotherCopySavedIsTaken) {
    QTemporaryDir dir;
    const QString a = WriteFile(dir.path(), "media/a.mkv", "x"),
                  b = WriteFile(dir.path(), "media/b.mkv", "x"),
                  c = WriteFile(dir.path(), "media/c.mkv", "x");
    const QString file = dir.path() + "/QV.qvp";
    const auto add = [](TPlayList& list, const QString& path) {
        list.AddEntry(path, false, QString(), true, false, false, false, false, QString());
    };
    FakePlayListHost hostOne, hostTwo;
    TPlayList one(&hostOne), two(&hostTwo);
    add(one, a);
    add(one, b);
    ASSERT_TRUE(one.SaveToQVP(file, true));
    one.DeleteEntry(1);
    EXPECT_EQ(one.AddEntriesSavedByOthers(file), 0) << "the file is as this list wrote it";
    EXPECT_EQ(EntryPaths(one), QStringList{a});

    add(two, c);
    ASSERT_TRUE(two.SaveToQVP(file, true));  // the other copy saves over it
    EXPECT_EQ(one.AddEntriesSavedByOthers(file), 1);
    EXPECT_EQ(EntryPaths(one), QStringList({a, c}));
    ASSERT_TRUE(one.SaveToQVP(file, true));
    EXPECT_EQ(two.AddEntriesSavedByOthers(file), 1);
    EXPECT_EQ(EntryPaths(two), QStringList({c, a}));
}
