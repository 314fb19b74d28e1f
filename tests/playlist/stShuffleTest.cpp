// The shuffled play order and the playlist's shuffle commands.
#include "playlist/stShuffle.h"

#include <gtest/gtest.h>

#include <QSet>

#include "foundation/OtherGlobalVars.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"

namespace {

TEST(ShuffleTest, EachIndexOncePerRunThenANewRun) {
    sfShuffle s(5, 42);
    QSet<int> seen;
    for (int i = 0; i < 5; ++i)
        seen.insert(s.Next(5));
    EXPECT_EQ(seen, (QSet<int>{0, 1, 2, 3, 4}));
    // The five indexes are used up, so this call draws a new order and returns its first element,
    // at position 0.
    const int sixth = s.Next(5);
    EXPECT_GE(sixth, 0);
    EXPECT_LT(sixth, 5);
    EXPECT_EQ(s.ECurrent(), 0);
}

TEST(ShuffleTest, BackwardsPastTheStartAndSizeChangesDrawAgain) {
    sfShuffle s(5, 7);
    s.Next(5);
    // The position is already 0, so stepping back draws a new order and starts at its beginning.
    const int first = s.Prev(5);
    EXPECT_EQ(s.ECurrent(), 0);
    EXPECT_EQ(first, s.VirtList()[0]);
    // A range other than the last one, 6 after 5, also discards the order and starts again at
    // position 0.
    const int grown = s.Next(6);
    EXPECT_EQ(s.LastRange(), 6);
    EXPECT_EQ(grown, s.VirtList()[0]);
    QList<int> perm = s.VirtList().mid(0, 6);
    std::sort(perm.begin(), perm.end());
    EXPECT_EQ(perm, (QList<int>{0, 1, 2, 3, 4, 5}));
    // The list is longer than the range; the slot after the last drawn index holds -1.
    EXPECT_EQ(s.VirtList()[6], -1);
    EXPECT_EQ(sfShuffle(0, 1).Next(0), -1);
}

TEST(ShuffleTest, OrdersAreUniform) {
    // Every one of the 6 orders of three entries should come up about equally often.
    sfShuffle s(3, 1234);
    QHash<QString, int> counts;
    for (int run = 0; run < 6000; ++run) {
        // Change draws a whole new order without taking an index from it.
        s.Change(3);
        counts[QString("%1%2%3").arg(s.VirtList()[0]).arg(s.VirtList()[1]).arg(s.VirtList()[2])]++;
    }
    EXPECT_EQ(counts.size(), 6);
    // 6000 runs over 6 orders give about 1000 each; the standard deviation is about 29, so 150
    // either way is wide, and the fixed seed makes the counts repeatable.
    for (int n : counts) {
        EXPECT_GT(n, 850);
        EXPECT_LT(n, 1150);
    }
}

TEST(ShuffleTest, PlaylistSwitchAndVisualShuffle) {
    FakePlayListHost host;
    TPlayList pl(&host);
    pl.SetRandomSeed(99);
    for (int i = 0; i < 20; ++i)
        pl.AddEntry(QString("/m/%1.avi").arg(i), true, "", true, false, false, false, false, "");
    // This flag is global, so a value left by another test would carry over.
    isShuffleActivated = false;
    EXPECT_EQ(pl.GetRandomPlayPos(20, true, false), 0);
    pl.Shuffle();
    EXPECT_TRUE(isShuffleActivated);
    EXPECT_TRUE(host.shuffleOn);
    ASSERT_TRUE(pl.qvShuffle);
    EXPECT_EQ(pl.GetRandomPlayPos(1, true, false), 0);
    QSet<int> seen;
    for (int i = 0; i < 20; ++i)
        seen.insert(pl.GetRandomPlayPos(20, true, false));
    EXPECT_EQ(seen.size(), 20);
    // Shuffle toggles: after the first call above, these three switch it off, on and off again,
    // with one message per call.
    pl.Shuffle();
    pl.Shuffle();
    pl.Shuffle();
    EXPECT_FALSE(isShuffleActivated);
    EXPECT_FALSE(host.shuffleOn);
    EXPECT_FALSE(pl.qvShuffle);
    EXPECT_EQ(host.infos,
              (QStringList{"OSD.Shuffle.On", "OSD.Shuffle.Off", "OSD.Shuffle.On", "OSD.Shuffle.Off"}));

    // VisualShuffle moves the entries themselves, and the play position must follow the playing
    // one, 7.avi, to its new index. Twenty distinct names show that none was lost or doubled.
    pl.SetPlayPos(7);
    pl.VisualShuffle();
    QSet<QString> names;
    for (const auto& e : pl.Entries)
        names.insert(e->FileName);
    EXPECT_EQ(names.size(), 20);
    EXPECT_EQ(pl.GetPlayingFileName(), "7.avi");
    EXPECT_EQ(pl.EntryExists("/m/7.avi"), pl.GetPlayPos());
}

}  // namespace
