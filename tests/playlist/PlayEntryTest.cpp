// Entry bookmarks and the playlist's bookmark commands.
#include "playlist/PlayEntry.h"

#include <gtest/gtest.h>

#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"

namespace {

QList<qint64> Positions(const TPlayEntry& e) {
    QList<qint64> p;
    for (const TBookMark& b : e.Bookmarks)
        p.append(b.Pos);
    return p;
}

// Bookmarks are kept in order of position whatever the order of adding, and BookmarksCount follows
// each add and delete. An empty third argument makes the title itself the title without time.
TEST(PlayEntryTest, BookmarksStaySortedAndCounted) {
    TPlayEntry e;
    e.AddBookMark(30000);
    e.AddTitledBookMark(10000, "ten", "", false);
    e.AddTitledBookMark(20000, "[ 0:00:20 ] twenty", "twenty", false);
    EXPECT_EQ(Positions(e), (QList<qint64>{10000, 20000, 30000}));
    EXPECT_EQ(e.BookmarksCount, 3);
    EXPECT_EQ(e.Bookmarks[0].TitleWithoutTime, "ten");
    EXPECT_EQ(e.Bookmarks[1].TitleWithoutTime, "twenty");
    // With the last argument true a position already there is not added again, so the count stays
    // 3. With false a second bookmark at 10000 goes in, which moves 30000 to index 3.
    e.AddTitledBookMark(10000, "X", "", true);
    EXPECT_EQ(e.BookmarksCount, 3);
    e.AddTitledBookMark(10000, "X", "", false);
    EXPECT_EQ(e.BookmarksCount, 4);
    EXPECT_EQ(e.GetBookmark(3), 30000);
    EXPECT_EQ(e.GetBookmark(4), -1);
    EXPECT_EQ(e.GetBookmark(-1), -1);
    e.DeleteBookMark(0);
    e.DeleteBookMark(7);
    EXPECT_EQ(Positions(e), (QList<qint64>{10000, 20000, 30000}));
    EXPECT_EQ(e.BookmarksCount, 3);
}

TEST(PlayEntryTest, BookmarkLookups) {
    TPlayEntry e;
    EXPECT_FALSE(e.BookmarkExists(0, ""));
    EXPECT_EQ(e.GetBookmarkPlayingIndex(true, 5000), -1);
    e.AddTitledBookMark(10000, "T", "", false);
    e.AddTitledBookMark(20000, "other", "", false);
    // Position -1 with an empty title matches nothing; otherwise the position or the title, letter
    // case ignored, is enough.
    EXPECT_FALSE(e.BookmarkExists(-1, ""));
    EXPECT_TRUE(e.BookmarkExists(-1, "t"));
    EXPECT_TRUE(e.BookmarkExists(20000, "nope"));
    EXPECT_FALSE(e.BookmarkExists(15000, "nope"));
    const struct {
        qint64 pos;
        int index;
    } cases[] = {{5000, -1}, {10000, 0}, {19999, 0}, {25000, 1}};
    // The answer is the last bookmark at or before the position: 19999 still belongs to the one at
    // 10000, and 5000 lies before the first.
    for (const auto& c : cases)
        EXPECT_EQ(e.GetBookmarkPlayingIndex(true, c.pos), c.index) << c.pos;
    EXPECT_EQ(e.GetBookmarkPlayingIndex(false, 25000), -1);
}

TEST(PlayEntryTest, CopiesCarryTheirOwnInformation) {
    TPlayEntry a;
    a.PathFileName = "/m/a.avi";
    a.Info().vWidth = 1920;
    a.AddBookMark(5);
    TPlayEntry b(a);
    // The copy needs a record of its own: a shared one would turn the width of a into 640 as well.
    b.Info().vWidth = 640;
    EXPECT_EQ(a.InfoIfAny()->vWidth, 1920);
    EXPECT_EQ(b.BookmarksCount, 1);
    TPlayEntry empty;
    EXPECT_EQ(empty.InfoIfAny(), nullptr);
}

TEST(PlayListBookmarksTest, CommandsOnThePlayingEntry) {
    FakePlayListHost host;
    TPlayList pl(&host);
    pl.AddEntry("/m/a.avi", true, "", true, false, false, false, false, "");
    pl.SetCurrentBookmark();  // nothing loaded: nothing happens
    EXPECT_EQ(pl.Entries[0]->BookmarksCount, 0);
    pl.SetPlayPos(0);
    host.loadedFileName = "/m/a.avi";
    host.playerPos = 3723600;
    pl.SetCurrentBookmark();
    ASSERT_EQ(pl.Entries[0]->BookmarksCount, 1);
    // 3723600 ms is 1 h 2 min 3.6 s, rounded to 01:02:04 in the title, while the seek mark keeps
    // the exact position.
    EXPECT_EQ(pl.Entries[0]->Bookmarks[0].Title, "[ 01:02:04 ]");
    EXPECT_EQ(host.infos.last(), "BookmarkMade 01:02:04.000");
    EXPECT_EQ(host.seekMarks, QList<qint64>{3723600});

    for (int i = 0; i < 120; ++i)
        pl.Entries[0]->AddBookMark(i * 1000);
    pl.RefreshBookmarksData();
    EXPECT_EQ(host.seekMarks.size(), 100);

    pl.Entries[0]->Bookmarks.clear();
    pl.Entries[0]->AddBookMark(10449);
    pl.Entries[0]->AddBookMark(20450);
    // A bookmark 449 ms from the position counts as being there, one 450 ms away does not.
    EXPECT_EQ(pl.GetBookmarkIndexByPos(10000), 0);
    EXPECT_EQ(pl.GetBookmarkIndexByPos(20000), -1);
    EXPECT_EQ(pl.GetBookmarkIndexByPos(0), -1);

    const int before = pl.Entries[0]->BookmarksCount;
    pl.DeleteBookMark(0, 0);
    // The first argument is the entry: there is no entry 5, so this call deletes nothing.
    pl.DeleteBookMark(5, 0);
    EXPECT_EQ(pl.Entries[0]->BookmarksCount, before - 1);
}

// The seek bar shows the playing entry's bookmarks: a deleted one leaves it, another entry's leaves it alone.
TEST(PlayListBookmarksTest, DeletingABookmarkOfThePlayingEntryTakesItsMarkOffTheSeekBar) {
    FakePlayListHost host;
    TPlayList pl(&host);
    pl.AddEntry("/m/a.avi", true, "", true, false, false, false, false, "");
    pl.AddEntry("/m/b.avi", true, "", true, false, false, false, false, "");
    for (TPlayEntry* e : {pl.Entries[0], pl.Entries[1]}) {
        e->AddBookMark(10000);
        e->AddBookMark(21000);
        e->AddBookMark(25000);
    }
    pl.SetPlayPos(0);
    pl.RefreshBookmarksData();
    // Bookmark 1 of entry 0 goes, the one at 21000. The next call takes bookmark 0 of entry 1, so
    // the marks of entry 0 stay.
    pl.DeleteBookMark(0, 1);
    EXPECT_EQ(host.seekMarks, QList<qint64>({10000, 25000}));
    pl.DeleteBookMark(1, 0);
    EXPECT_EQ(host.seekMarks, QList<qint64>({10000, 25000}));
}

}  // namespace
