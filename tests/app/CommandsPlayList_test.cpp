// Playlist commands: deleting, moving, sorting and selecting entries, the search box, repeat and shuffle.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QUrl>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/CorePrefs.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

// Dereferences the panel's own grid, so the panel must already exist. The reference is for
// immediate use and gives the caller no ownership.
TPlayGrid& Grid(WholeWindow& w) {
    return *w.Form().ListView().PlayListPanel()->PlayGrid;
}

// Three entries, "b.mkv" playing, "c.mkv" selected.
void ThreeEntriesLastSelected(WholeWindow& w) {
    // The order b, c, a is deliberately unsorted, so sorting has a visible effect. Index 1 is
    // c.mkv, the middle row, which leaves it room to move both up and down. Pump lets pending
    // events run before the command arrives.
    ASSERT_TRUE(w.Open({w.MakeFile("b.mkv"), w.MakeFile("c.mkv"), w.MakeFile("a.mkv")}));
    Grid(w).SelectItem(1);
    w.Pump();
}

// The list is kept by value for the later check. Order counts as well as content, so this serves
// moves and sorting; an empty list expects an empty playlist.
auto NamesAre(QStringList expected) {
    return [expected](WholeWindow& w) { EXPECT_EQ(w.PlayListNames(), expected); };
}

// The optional last slot lists preferences with their values for the row. The two rows for
// clearing differ only there: "0" lets the playing b.mkv go, "1" keeps it. For the switches, "0"
// gives a known start, so the first command turns them on.
CommandRows playlist{
    {QVC_PLAYLIST_DELETE,
     "the selected entry leaves the playlist",
     ThreeEntriesLastSelected,
     {},
     [](WholeWindow& w) {
         // Removing index 1 moves a.mkv from 2 to 1 and leaves b.mkv at 0. The caption counts from
         // one, so play position 0 of two entries reads [1/2].
         EXPECT_EQ(w.PlayListNames(), QStringList({"b.mkv", "a.mkv"}));
         EXPECT_EQ(w.Form().List().PlPlayPos(), 0);  // the playing entry kept its place
         EXPECT_TRUE(w.Form().Messages().GetCaption().contains("[1/2]"))
             << w.Form().Messages().GetCaption().toStdString();
     }},
    {QVC_PLAYLIST_MOVE_UP,
     "the selected entry moves up",
     ThreeEntriesLastSelected,
     {},
     [](WholeWindow& w) {
         // c.mkv goes from 1 to 0 and pushes the playing b.mkv from 0 to 1, which the caption
         // shows as [2/3].
         EXPECT_EQ(w.PlayListNames(), QStringList({"c.mkv", "b.mkv", "a.mkv"}));
         EXPECT_EQ(w.Form().List().PlPlayPos(), 1);  // the play position follows its entry
         EXPECT_TRUE(w.Form().Messages().GetCaption().contains("[2/3]"))
             << w.Form().Messages().GetCaption().toStdString();
     }},
    {QVC_PLAYLIST_MOVE_DOWN,
     "the selected entry moves down",
     ThreeEntriesLastSelected,
     {},
     NamesAre({"b.mkv", "a.mkv", "c.mkv"})},
    {QVC_PLAYLIST_CLEAR,
     "the playlist empties",
     ThreeEntriesLastSelected,
     {},
     NamesAre({}),
     {{"Playlist.NotDeletePlayFile", "0"}}},
    {QVC_PLAYLIST_CLEAR,
     "the playlist empties but for the playing entry",
     ThreeEntriesLastSelected,
     {},
     NamesAre({"b.mkv"}),
     {{"Playlist.NotDeletePlayFile", "1"}}},
    {QVC_PLAYLIST_SORT,
     "entries sorted by title",
     ThreeEntriesLastSelected,
     {},
     NamesAre({"a.mkv", "b.mkv", "c.mkv"})},
    {QVC_PLAYLIST_SELECT_ALL,
     "every entry selected",
     ThreeEntriesLastSelected,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Form().ListView().PlSelectedPaths().size(), 3); }},
    {QVC_PLAYLIST_SKIP_FILE,
     "the selected entry is skipped",
     ThreeEntriesLastSelected,
     {},
     [](WholeWindow& w) { EXPECT_TRUE(w.Form().PlayList().GetEntryByIndex(1)->IsSkipped); }},
    {QVC_PLAYLIST_VISUALSHUFFLE,
     "the entries change places, none lost",
     [](WholeWindow& w) {
         // The number is padded to two digits, giving f00.mkv to f11.mkv, so alphabetical order
         // equals the opening order. Without the padding, f10 would sort before f2 and the check
         // could not compare a sorted list with the original. With twelve entries, an even shuffle
         // returns the same order only once in 479001600 times.
         QStringList files;
         for (int i = 0; i < 12; ++i)
             files << w.MakeFile(QStringLiteral("f%1.mkv").arg(i, 2, 10, QChar('0')));
         ASSERT_TRUE(w.Open(files));
         w.Notes["before"] = w.PlayListNames();
     },
     {},
     [](WholeWindow& w) {
         // The changed order has to be checked before sort(), which rearranges the list in place.
         // After sorting, equality shows that no name was lost, added or doubled.
         const QStringList before = w.Notes["before"].toStringList();
         QStringList after = w.PlayListNames();
         EXPECT_NE(after, before);
         after.sort();
         EXPECT_EQ(after, before);
     }},
    {QVC_PLAYLIST_SHOW_HIDE_SEARCH,
     "the search box shows and the preference keeps it",
     ThreeEntriesLastSelected,
     {},
     [](WholeWindow& w) {
         // The first half checks the command already given, the second sends it again and expects
         // the reverse. isVisible() is true only if the parents are showing too, so this also
         // needs a visible playlist panel.
         EXPECT_TRUE(w.Prefs().ReadBool("Playlist.SearchBoxVisible"));
         EXPECT_TRUE(w.Form().ListView().PlayListPanel()->pnPlayListBottom2->isVisible());
         w.Cmd(QVC_PLAYLIST_SHOW_HIDE_SEARCH);
         EXPECT_FALSE(w.Prefs().ReadBool("Playlist.SearchBoxVisible"));
         EXPECT_FALSE(w.Form().ListView().PlayListPanel()->pnPlayListBottom2->isVisible());
     }},
    {QVC_PLAYLIST_PREV,
     "the previous entry plays",
     [](WholeWindow& w) {
         // b.mkv is loaded first, so the wait for c.mkv matters: without it, the check for b.mkv
         // could pass on the old file before the command had done anything.
         ASSERT_TRUE(w.Open({w.MakeFile("b.mkv"), w.MakeFile("c.mkv")}));
         w.Form().List().PlPlayEntry(1);
         ASSERT_TRUE(
             WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().endsWith("c.mkv"); }));
     },
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(
             WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().endsWith("b.mkv"); }));
     }},
    {QVC_PLAYLIST_PLAY,
     "the selected entry plays",
     ThreeEntriesLastSelected,
     {},
     [](WholeWindow& w) {
         // b.mkv was playing and c.mkv only selected, so the change of file shows that the
         // selection decides what plays.
         EXPECT_TRUE(
             WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().endsWith("c.mkv"); }));
     }},
    {QVC_PLAYLIST_PLAY, "Return in the search box plays the entry found there, and the window stays as it is",
     [](WholeWindow& w) {
         // Typing needs a showing panel, a showing search box, an active window and the focus, in
         // that order. Each switch is sent only if its part is hidden.
         ThreeEntriesLastSelected(w);
         if (!w.Form().PlayListVisible())
             w.Cmd(QVC_WINDOW_PLAYLIST);
         // isHidden() asks about the box's own state, whereas isVisible() would also be false
         // because of a hidden parent, and the command would then switch the box off.
         if (w.Form().ListView().PlayListPanel()->pnPlayListBottom2->isHidden())
             w.Cmd(QVC_PLAYLIST_SHOW_HIDE_SEARCH);
         w.Form().activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Form(), kHangMs));
         QLineEdit* box = w.Form().ListView().PlayListPanel()->edtSearch;
         box->setFocus();
         ASSERT_TRUE(WholeWindow::WaitFor([&] { return box->hasFocus(); }));
         // Of the three names only a.mkv contains "a.", so the selection must move from index 1 to
         // 2. Asserting this first separates a failed search from a failed Return.
         QTest::keyClicks(box, "a.");
         w.Pump();
         ASSERT_EQ(Grid(w).SelIndex, 2);
     },
     [](WholeWindow& w) {
         // The key press takes the place of the command here, going to the search box itself.
         QTest::keyClick(w.Form().ListView().PlayListPanel()->edtSearch, Qt::Key_Return);
         w.Pump();
     },
     [](WholeWindow& w) {
         EXPECT_TRUE(
             WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().endsWith("a.mkv"); }));
         // Catches a Return that plays the entry but also switches the window to full screen.
         EXPECT_FALSE(w.Form().Layout().FullScreen());
     }},
    {QVC_PLAYLIST_SEARCH_FILE,
     "the folder of the selected entry opens",
     [](WholeWindow& w) {
         ThreeEntriesLastSelected(w);
         if (!w.Form().PlayListVisible())
             w.Cmd(QVC_WINDOW_PLAYLIST);
         // Catching starts last, just before the command, so that the folder's address is kept for
         // the check.
         TheOpenedUrls().Catch("file");
     },
     {},
     [](WholeWindow& w) {
         // The catch is released before comparing, so a failed comparison does not leave it in
         // place. Exactly one address is expected: the folder holding entry 1, the selected one.
         const QList<QUrl> opened = TheOpenedUrls().Release();
         EXPECT_EQ(opened,
                   QList<QUrl>({QUrl::fromLocalFile(QFileInfo(w.Form().List().PlPath(1)).absolutePath())}));
     }},
    {QVC_PLAYLIST_REPEAT_FILE,
     "the playing file repeats and the preference keeps it",
     ThreeEntriesLastSelected,
     {},
     [](WholeWindow& w) {
         // The preference, the form's state and the menu mark must agree after switching on and
         // again after switching off.
         EXPECT_TRUE(w.Prefs().ReadBool("Playlist.RepeatOneFile"));
         EXPECT_TRUE(w.Form().st.stRepeatOneFile);
         EXPECT_TRUE(IsCMDActive(QVC_PLAYLIST_REPEAT_FILE));  // the menu's check mark
         w.Cmd(QVC_PLAYLIST_REPEAT_FILE);
         EXPECT_FALSE(w.Prefs().ReadBool("Playlist.RepeatOneFile"));
         EXPECT_FALSE(w.Form().st.stRepeatOneFile);
         EXPECT_FALSE(IsCMDActive(QVC_PLAYLIST_REPEAT_FILE));
     },
     {{"Playlist.RepeatOneFile", "0"}}},
    {QVC_PLAYLIST_BOOKMARKS,
     "bookmarks shown in the playlist and the preference keeps it",
     ThreeEntriesLastSelected,
     {},
     [](WholeWindow& w) {
         // As with repeating, the preference and the form's state are compared in both directions,
         // starting from the "0" given in the last slot.
         EXPECT_TRUE(w.Prefs().ReadBool("Playlist.ShowBookmarks"));
         EXPECT_TRUE(w.Form().st.stShowBookmarks);
         w.Cmd(QVC_PLAYLIST_BOOKMARKS);
         EXPECT_FALSE(w.Prefs().ReadBool("Playlist.ShowBookmarks"));
         EXPECT_FALSE(w.Form().st.stShowBookmarks);
     },
     {{"Playlist.ShowBookmarks", "0"}}},
    {QVC_PLAYLIST_REPEAT,
     "the playlist repeats",
     ThreeEntriesLastSelected,
     {},
     [](WholeWindow& w) { EXPECT_TRUE(w.Form().List().RepeatDown()); }},
};

}  // namespace
