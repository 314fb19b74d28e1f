// Natural order, sorting, reversing and the selection commands.
#include "playlist/PlayListSort.h"

#include <gtest/gtest.h>

#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"

namespace {

// Checks the number-aware name comparison on its own, then drives a playlist through its sorts,
// reversal and selection commands. The playlist tests share a fixture that joins a real list to a
// fake host. Entries go in through a helper, a command runs, and the result is read back from the
// order of file names, the entries' flags or what the host recorded.
TEST(PlayListSortTest, NaturalCompare) {
    const struct {
        const char *a, *b;
        int result;
    } cases[] = {{"Track 9", "track 10", -1},
                 {"a10", "a9b", 1},
                 {"abc", "abcd", -1},
                 {"x01", "x1", -1},
                 {"ep 02", "EP 2", -1},
                 {"same", "same", 0},
                 {"Ep 2", "Ep 10", -1},
                 {"a99999999999999999999", "a2147483646", 1},
                 {"a99999999999999999999b", "a2147483646c", -1},
                 {"1a", "a", -1},
                 {"x100", "x1000", -1},
                 {"ab12c", "AB12d", -1},
                 {"file 0010", "file 9", 1},
                 {"Disc 1 Track 2", "Disc 1 Track 10", -1},
                 {"", "a", -1},
                 {"b", "", 1}};
    for (const auto& c : cases) {
        // Both directions are checked, so the order must be antisymmetric and give exactly -1, 0
        // or 1. Digit runs too long for an int still compare: the twenty nines beat 2147483646
        // when they end the name, but with "b" and "c" behind them the runs tie and the letters
        // decide.
        EXPECT_EQ(CompareDel0(QString(c.a), QString(c.b)), c.result) << c.a << " / " << c.b;
        EXPECT_EQ(CompareDel0(QString(c.b), QString(c.a)), -c.result) << c.b << " / " << c.a;
    }
    EXPECT_EQ(CompareTitle(nullptr, nullptr), 0);
}

class PlayListOrderTest : public ::testing::Test {
protected:
    // Declared before the list, which takes its address, so the host is built first and destroyed
    // last.
    FakePlayListHost host;
    TPlayList pl{&host};
    // Pass only paths that AddEntry accepts, since a refusal returns -1 and the result is used as
    // an index directly. The list keeps ownership of the returned entry.
    TPlayEntry* Add(const QString& path, const QString& title = QString()) {
        const int i = pl.AddEntry(path, true, "", true, false, false, false, false, "");
        pl.Entries[i]->Title = title;
        return pl.Entries[i];
    }
    QStringList Names() const {
        QStringList n;
        for (const auto& e : pl.Entries)
            n.append(e->FileName);
        return n;
    }
};

TEST_F(PlayListOrderTest, SortsKeepThePlayPosition) {
    Add("/b/Ep 10.avi", "c");
    Add("/a/ep 2.avi", "a");
    Add("/c/Ep 1.avi", "b");
    pl.SetPlayPos(0);
    pl.SortByTitle();
    EXPECT_EQ(Names(), (QStringList{"ep 2.avi", "Ep 1.avi", "Ep 10.avi"}));
    EXPECT_EQ(pl.GetPlayingFileName(), "Ep 10.avi");
    pl.Entries[0]->Title.clear();
    pl.SortByTitle();  // one entry without title: by file name
    EXPECT_EQ(Names(), (QStringList{"Ep 1.avi", "ep 2.avi", "Ep 10.avi"}));
    pl.SortByFullPath();  // by folder first
    EXPECT_EQ(Names(), (QStringList{"ep 2.avi", "Ep 10.avi", "Ep 1.avi"}));
    pl.SortByFileName();
    EXPECT_EQ(Names(), (QStringList{"Ep 1.avi", "ep 2.avi", "Ep 10.avi"}));
    pl.Reverse();
    EXPECT_EQ(Names(), (QStringList{"Ep 10.avi", "ep 2.avi", "Ep 1.avi"}));
    // The playing entry went from index 0 to 2 in the sorts, and the reversal brought it back to
    // 0.
    EXPECT_EQ(pl.GetPlayPos(), 0);
}

TEST_F(PlayListOrderTest, SkippedMarksToggleOnSelectedEntries) {
    Add("/m/a.avi")->Selected = true;
    Add("/m/b.avi");
    Add("/m/c.avi")->Selected = true;
    // Starting the two selected entries in opposite states shows that each is flipped by itself,
    // not set to one common value.
    pl.Entries[2]->IsSkipped = true;
    pl.SetSkippedSelected();
    EXPECT_TRUE(pl.Entries[0]->IsSkipped);
    EXPECT_FALSE(pl.Entries[1]->IsSkipped);
    EXPECT_FALSE(pl.Entries[2]->IsSkipped);
    pl.SetSkippedSelected();
    EXPECT_FALSE(pl.Entries[0]->IsSkipped);
    EXPECT_TRUE(pl.Entries[2]->IsSkipped);
}

TEST_F(PlayListOrderTest, ShowInFileManager) {
    QTemporaryDir dir;
    const QString file = WriteFile(dir.path(), "x/real.avi", "x");
    Add(file)->Selected = true;
    Add(dir.path() + "/x/gone/missing.avi")->Selected = true;
    Add("http://h/stream")->Selected = true;
    Add("rtsp://h/cam")->Selected = true;
    Add("/m/playing.avi");
    pl.SetPlayPos(4);
    pl.SearchFilesSelected();  // panel hidden: only the playing entry, which does not exist
    EXPECT_TRUE(host.shownInFileManager.isEmpty());
    host.panelVisible = true;
    pl.SearchFilesSelected();
    // The folder "gone" does not exist either, so the nearest existing parent, "x", is shown
    // instead.
    EXPECT_EQ(host.shownInFileManager, (QStringList{file, dir.path() + "/x/"}));
    // The rtsp entry is selected too, but is neither opened nor shown.
    EXPECT_EQ(host.openedUrls, QStringList{"http://h/stream"});
}

}  // namespace
