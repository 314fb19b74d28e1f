// The playlist page of the settings dialog, changed as a user changes it while a film plays: the list's
// look and the steps through it follow it once OK is pressed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QUrl>

#include "SettingsPageRoad.h"
#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"
#include "settings/CfgPgPlayList.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

using PlayListRow = PageRow<TCPPlayList>;

// Fetches the grid anew at each call, so a row's check reads the window as OK left it, not a
// reference kept from before the dialog. Being const, it lets the rows read the grid but not
// change it.
const TPlayGrid& PlayListGrid(WholeWindow& w) {
    return *w.Form().ListView().PlayListPanel()->PlayGrid;
}

TEST(SettingsPlayListPage, ChangesActInTheRunningWindow) {
    // Each row gives its check ahead of its `Before`, though `Before` runs first: RunPageRows
    // opens film.mkv, calls `Before`, goes through the dialog and only then checks. Where a row
    // writes a preference for its own setting, that is the opposite of what the page sets, so the
    // check cannot pass on the starting state.
    RunPageRows<TCPPlayList>(
        cpPlayList,
        {PlayListRow{"PlayList.ShowNumbers on: the rows are numbered",
                     [](TCPPlayList& p) { p.cbNumbers->setChecked(true); },
                     [](WholeWindow& w) { EXPECT_TRUE(PlayListGrid(w).ShowNumbers); },
                     [](WholeWindow& w) { ASSERT_FALSE(PlayListGrid(w).ShowNumbers); },
                     true,
                     {{"PlayList.ShowNumbers", "0"}}},
         PlayListRow{"PlayList.ShowDuration on: the rows give their length",
                     [](TCPPlayList& p) { p.cbDuration->setChecked(true); },
                     [](WholeWindow& w) { EXPECT_TRUE(PlayListGrid(w).ShowDuration); },
                     [](WholeWindow& w) { ASSERT_FALSE(PlayListGrid(w).ShowDuration); },
                     true,
                     {{"PlayList.ShowDuration", "0"}}},
         PlayListRow{"OnOpen.SearchForNewFiles off: a single file does not step into its folder",
                     [](TCPPlayList& p) { p.rbNever->setChecked(true); },
                     [](WholeWindow& w) {
                         // film2.mkv was made only after film.mkv had been opened, so the opening
                         // cannot have listed it; only a folder search at this step could bring it
                         // in.
                         w.Cmd(QVC_PLAYLIST_NEXT);
                         // Nothing is expected to happen, so there is no state to wait for; the
                         // fixed time gives a wrong step the chance to show.
                         w.Pump(150);
                         EXPECT_EQ(w.PlayListNames(), QStringList({"film.mkv"}));
                         // The ending tells the two files apart: "film2.mkv" does not end with
                         // "film.mkv".
                         EXPECT_TRUE(w.Form().Playback().LoadedFileName().endsWith("film.mkv"));
                     },
                     [](WholeWindow& w) { w.MakeFile("film2.mkv"); }},
         PlayListRow{"OnOpen.SearchForNewFiles on: a single file steps into its folder",
                     [](TCPPlayList& p) { p.rbSearchForNewFiles->setChecked(true); },
                     [](WholeWindow& w) {
                         w.Cmd(QVC_PLAYLIST_NEXT);
                         // The next file may load some time after the command, so the loaded name
                         // is polled; the list is compared only once the step has come through.
                         EXPECT_TRUE(WholeWindow::WaitFor([&] {
                             return w.Form().Playback().LoadedFileName().endsWith("film2.mkv");
                         })) << w.Form().Playback().LoadedFileName().toStdString();
                         EXPECT_EQ(w.PlayListNames(), QStringList({"film.mkv", "film2.mkv"}));
                     },
                     [](WholeWindow& w) { w.MakeFile("film2.mkv"); },
                     true,
                     {{"OnOpen.SearchForNewFiles", "0"}}},
         PlayListRow{"PlayList.DragToPL 2: files dropped on the playlist go to its start",
                     [](TCPPlayList& p) { p.cbOnDragFiles->setCurrentIndex(2); },
                     [](WholeWindow& w) {
                         // The drop is handed straight to the panel's handler, with no drag
                         // simulated. The list is read right after the call, so the handler must
                         // have inserted the file by the time it returns. A file added at the end
                         // would give film.mkv, new.mkv and fail.
                         w.Form().ListView().PlayListPanel()->OnDropFiles(
                             {QUrl::fromLocalFile(w.MakeFile("new.mkv"))}, TDropZone::PlayList, QPoint());
                         EXPECT_EQ(w.PlayListNames(), QStringList({"new.mkv", "film.mkv"}));
                     },
                     [](WholeWindow& w) { ASSERT_EQ(w.PlayListNames(), QStringList({"film.mkv"})); },
                     true,
                     {{"PlayList.DragToPL", "1"}, {"Playlist.AskOnDropFiles", "0"}}},
         PlayListRow{"Playlist.OnlyOneFile on: a step plays the next file and drops the one played",
                     [](TCPPlayList& p) {
                         // The list holds film.mkv alone and the folder search starts switched
                         // off, so without this button the step would have no next file to play.
                         p.rbSearchForNewFiles->setChecked(true);
                         p.cbDeletePreviousFile->setChecked(true);
                     },
                     [](WholeWindow& w) {
                         w.Cmd(QVC_PLAYLIST_NEXT);
                         EXPECT_TRUE(WholeWindow::WaitFor([&] {
                             return w.Form().Playback().LoadedFileName().endsWith("film2.mkv");
                         })) << w.Form().Playback().LoadedFileName().toStdString();
                         EXPECT_EQ(w.PlayListNames(), QStringList({"film2.mkv"}));
                         // Behind film.mkv the new file would have index 1; with film.mkv removed
                         // it has index 0, and the play position must have moved along with it.
                         EXPECT_EQ(w.Form().List().PlPlayPos(), 0);
                     },
                     [](WholeWindow& w) { w.MakeFile("film2.mkv"); },
                     true,
                     {{"OnOpen.SearchForNewFiles", "0"}, {"Playlist.OnlyOneFile", "0"}}},
         PlayListRow{"PlayList.CheckDFOpenPL on: a list opened has its missing file marked",
                     [](TCPPlayList& p) { p.cbCheckDFOpenPL->setChecked(true); },
                     [](WholeWindow& w) {
                         // The inner MakeFile creates here.mkv and gives its path for the list's
                         // first line. gone.mkv is only written as a line and never created, which
                         // makes it the missing file.
                         const QString list = w.MakeFile(
                             "list.m3u",
                             (w.MakeFile("here.mkv") + "\n" + w.Folder() + "/gone.mkv\n").toUtf8());
                         w.Form().List().PlAddList({list});
                         // film.mkv is already in the list when this one is added, so the entry is
                         // looked up by its path rather than taken at a fixed index. The assertion
                         // below keeps a negative result from being used as an index into Entries.
                         const int gone = w.Form().List().PlIndexOf(w.Folder() + "/gone.mkv");
                         ASSERT_GE(gone, 0) << w.PlayListNames().join(", ").toStdString();
                         // The mark may come after PlAddList has returned, so it is polled. The
                         // start and timer checks are switched off in this row's preferences,
                         // which leaves the opening of the list as the trigger under test.
                         EXPECT_TRUE(WholeWindow::WaitFor(
                             [&] { return w.Form().PlayList().Entries[gone]->IsBroken; }));
                     },
                     {},
                     true,
                     {{"PlayList.CheckDFStart", "0"},
                      {"PlayList.CheckDFTimer", "0"},
                      {"PlayList.CheckDFOpenPL", "0"}}}});
}

// The preview numbers its seven rows as the list numbers a list of seven: no leading zeros.
TEST(SettingsPlayListPage, ThePreviewNumbersItsRowsAsTheListDoes) {
    WholeWindow w(WholeWindow::WithPrefs({{"PlayList.ShowNumbers", "1"}}));
    ASSERT_TRUE(w.Started());
    QStringList files;
    for (int i = 1; i <= 7; ++i)
        files << w.MakeFile(QString("Media file %1.mkv").arg(i));
    ASSERT_TRUE(w.Open(files));
    TPlayGrid& grid = *w.Form().ListView().PlayListPanel()->PlayGrid;
    ASSERT_TRUE(grid.ShowNumbers);
    // The number is the second field between spaces in the grid's text but the first in a preview
    // row, hence section 1 here and section 0 in the comparison. Empty fields count, so a leading
    // space is enough to shift it.
    QStringList numbers;
    for (int i = 0; i < 7; ++i)
        numbers << grid.TitleText(i).section(' ', 1, 1);
    QStringList shown;
    w.OnSettingsPage(cpPlayList, [&](TfrConfig&, QWidget* page) {
        auto* playList = dynamic_cast<TCPPlayList*>(page);
        ASSERT_TRUE(playList);
        // Clearing the box first makes the click end with it checked, whatever it showed before.
        // The click also sends the signals of a user's click, which setChecked on a box already
        // checked would not.
        playList->cbNumbers->setChecked(false);
        playList->cbNumbers->click();
        shown = playList->lbPList->Rows;
    });
    // A failed assertion in the callback leaves only the callback, with `shown` still empty; this
    // stops the test before the rows are indexed.
    ASSERT_EQ(shown.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(shown[i].section(' ', 0, 0).toStdString(), numbers[i].toStdString());
    // Comparing the two lists alone would also pass if both were empty or both wrote "01.", so the
    // form itself is pinned here.
    EXPECT_EQ(numbers.first().toStdString(), "1.");
}

}  // namespace
