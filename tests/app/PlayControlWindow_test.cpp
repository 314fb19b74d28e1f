// Starting a playlist entry in the running window: missing entries, the similar files of the folder,
// chapters as bookmarks, and moving the window by a drag below the playlist's rows.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QMouseEvent>
#include <QTest>
#include <functional>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "kit/FileByBytes.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "platform/LocalHttpServer.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

// Both files exist when they join the list and the first is removed only afterwards, so its
// absence is met on playing. The failed entry gets its broken mark and the play moves on to entry
// 1 without another call.
TEST(PlayControlWindow, AMissingEntryIsMarkedAndTheNextOnePlaysWhenBrokenOnesAreSkipped) {
    WholeWindow w({{}, {{"Playlist.PlaylistSkipBrokens", "1"}}});
    ASSERT_TRUE(w.Started());
    const QString gone = w.MakeFile("gone.mkv"), b = w.MakeFile("b.mkv");
    w.Form().List().PlAddList({gone, b});
    QFile::remove(gone);
    w.Form().List().PlPlayEntry(0);
    // The checks below describe the state after the skip, so the test stops here if b.mkv never
    // loads.
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == b; }));
    EXPECT_TRUE(w.Form().PlayList().GetEntryByIndex(0)->IsBroken);
    EXPECT_EQ(w.Form().List().PlPlayPos(), 1);
    EXPECT_EQ(w.Form().List().PlSelIndex(), 1);  // the grid follows the entry that plays
}

TEST(PlayControlWindow, AMissingEntryStopsThereWithoutSkipping) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const QString gone = w.MakeFile("gone.mkv"), b = w.MakeFile("b.mkv");
    w.Form().List().PlAddList({gone, b});
    QFile::remove(gone);
    // The renderer's opens are counted before the attempt and compared after it: an equal count
    // shows that the missing file never reached the renderer.
    const int opens = w.Renderer().Count("OpenFile");
    w.Form().List().PlPlayEntry(0);
    // Nothing is expected to load, so there is no condition to wait for; the fixed time lets an
    // unwanted skip to b.mkv show itself.
    w.Pump(100);
    EXPECT_TRUE(w.Form().Playback().LoadedFileName().isEmpty());
    EXPECT_TRUE(w.Form().PlayList().GetEntryByIndex(0)->IsBroken);
    EXPECT_EQ(w.Renderer().Count("OpenFile"), opens);
    EXPECT_EQ(w.Form().Messages().LastInfo(), w.Form().PlayerEnv().lang("Error.CantOpen"));
}

// Enter on the list, Ctrl+Enter and command 253 try a selected address first, as a double click does: a
// dead station is marked broken and the film plays on; a live one plays.
TEST(PlayControlWindow, PlayingTheSelectedAddressTriesItFirst) {
    LocalHttpServer server;
    server.RouteBody("/live", "sound", false);
    WholeWindow w({{}, {{"PlayList.FocusPL", "1"}}});
    ASSERT_TRUE(w.Started());
    const QString film = w.MakeFile("film.mkv");
    const QStringList dead = {server.Url("/404"), server.Url("/loop")};
    const QString live = server.Url("/live");
    // The indexes below rest on this order: the film is row 0, the dead addresses are rows 1 and
    // 2, the live one is row 3.
    ASSERT_TRUE(w.Open(QStringList{film} + dead + QStringList{live}));
    TPlayGrid* grid = w.Form().ListView().PlayListPanel()->PlayGrid;
    // Each way acts on the row selected in the grid, so the loop can select first and then use any
    // of them.
    const struct {
        const char* how;
        std::function<void()> press;
    } ways[] = {
        {"Ctrl+Enter", [&] { w.Key(Qt::Key_Return, Qt::ControlModifier); }},
        {"command 253", [&] { w.Cmd(QVC_PLAYLIST_PLAY); }},
        {"Enter on the list", [&] { QTest::keyClick(grid, Qt::Key_Return); }},
    };
    // The three ways share one window and one list, so each round has to end with the film playing
    // again for the next.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Row 0 is the film, so row i holds dead[i - 1]: i = 2 is the second dead address.
        for (int i = 1; i <= int(dead.size()); ++i) {
            // The mark left by the previous way is cleared; otherwise the wait below would end at
            // once in the second and third rounds, with nothing tried.
            w.Form().PlayList().GetEntryByIndex(i)->IsBroken = false;
            grid->SelectItem(i);
            way.press();
            EXPECT_TRUE(w.WaitFor([&] { return w.Form().PlayList().GetEntryByIndex(i)->IsBroken; }))
                << dead[i - 1].toStdString();
            // The wait ends with the mark; this extra time lets a late switch away from the film
            // show before the two checks.
            w.Pump(50);
            EXPECT_EQ(w.Form().Playback().LoadedFileName(), film);
            EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPlaying);
        }
        grid->SelectItem(3);
        way.press();
        EXPECT_TRUE(w.WaitFor([&] { return w.Form().Playback().LoadedFileName() == live; }))
            << w.Form().Playback().LoadedFileName().toStdString();
        EXPECT_FALSE(w.Form().PlayList().GetEntryByIndex(3)->IsBroken);
        // The next way's checks on the dead addresses expect the film to be loaded, so a failure
        // to return to it ends the test.
        w.Form().List().PlPlayEntry(0);
        ASSERT_TRUE(w.WaitFor([&] { return w.Form().Playback().LoadedFileName() == film; }));
    }
}

TEST(PlayControlWindow, AnOpenAnnouncesNoneOfTheSettingsItAppliesOnItsOwn) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    w.Pump(100);
    const QString asIs = w.Form().PlayerEnv().lang("OSD.AspectRatioAsIs");
    // A message shown during the open would still be the last one here. The command below then
    // proves that this text does get announced.
    EXPECT_NE(w.Form().Messages().LastInfo(), asIs);
    w.Cmd(QVC_VIDEO_RATIO_ASIS);  // the same ratio chosen by the user is announced
    EXPECT_EQ(w.Form().Messages().LastInfo(), asIs);
}

TEST(PlayControlWindow, TheRestOfASeriesJoinsAfterTheOpenedEpisode) {
    WholeWindow w({{}, {{"OnOpen.SearchForSimilarFiles", "1"}}});
    ASSERT_TRUE(w.Started());
    const QString ep1 = w.MakeFile("show/Show.S01E01.mkv");
    // Episode 3 is made before episode 2, so the expected order can't come from the order of
    // creation. The text file must stay out of the list.
    w.MakeFile("show/Show.S01E03.mkv");
    w.MakeFile("show/Show.S01E02.mkv");
    w.MakeFile("show/notes.txt");
    const QString other = w.MakeFile("other.mkv");
    ASSERT_TRUE(w.Open({ep1, other}));
    // Only the first episode and other.mkv were opened; the two found in the folder go between
    // them, not at the end.
    EXPECT_EQ(w.PlayListNames(),
              QStringList({"Show.S01E01.mkv", "Show.S01E02.mkv", "Show.S01E03.mkv", "other.mkv"}));
    EXPECT_EQ(w.Form().List().PlPlayPos(), 0);
}

// The files that join at an open are those the folder search's mode takes: mode 1 (the default) leaves
// out a name that begins otherwise ("Shaw 02"), mode 0 takes it, mode 2 takes every film of the folder;
// a sound file only while sound files are processed.
TEST(PlayControlWindow, TheFilesJoiningAtAnOpenFollowTheSearchMode) {
    // Each case gives the search mode, the sound setting and the whole list expected, in order.
    const struct {
        const char* mode;
        const char* sound;
        QStringList list;
    } cases[] = {
        {"0", "0", {"01 Show.mp4", "Shaw 02.mp4", "Show 01.mp4", "Show 02.mp4", "other.mkv"}},
        {"1", "0", {"Show 01.mp4", "Show 02.mp4", "other.mkv"}},
        // A name like no entry's goes at the end.
        {"2", "0", {"01 Show.mp4", "Shaw 02.mp4", "Show 01.mp4", "Show 02.mp4", "other.mkv", "Notes.mp4"}},
        {"2",
         "1",
         {"01 Show.mp4", "Shaw 02.mp4", "Show 01.mp4", "Show 02.mp4", "other.mkv", "Notes.mp4", "song.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("mode ") + c.mode + ", sound files " + c.sound);
        // The settings are given when the window is made, so each case needs a window of its own.
        WholeWindow w({{},
                       {{"OnOpen.SearchForSimilarFiles", "1"},
                        {"OnOpen.TypSearch", c.mode},
                        {"OnOpen.ProcessAudioFiles", c.sound}}});
        ASSERT_TRUE(w.Started());
        const QString opened = w.MakeFile("show/Show 01.mp4");
        // All the files exist in every case, the sound file too, so only the settings decide which
        // of them join.
        for (const char* name : {"Show 02.mp4", "Shaw 02.mp4", "01 Show.mp4", "Notes.mp4", "song.mp3"})
            w.MakeFile(QString("show/") + name);
        ASSERT_TRUE(w.Open({opened, w.MakeFile("other.mkv")}));
        EXPECT_EQ(w.PlayListNames().join(" | ").toStdString(), c.list.join(" | ").toStdString());
        // The opened film is checked by name because its row varies: in modes 0 and 2 two joined
        // files stand before it, which puts it at row 2.
        EXPECT_EQ(w.Form().Playback().LoadedFileName(), opened);
    }
}

// In a folder whose name is no UTF-8 text (Qt's listing of it finds nothing).
TEST(PlayControlWindow, TheSeriesOfAFolderNamedInBytesJoins) {
    WholeWindow w({{}, {{"OnOpen.SearchForSimilarFiles", "1"}}});
    ASSERT_TRUE(w.Started());
    // The byte E9 begins a three-byte UTF-8 sequence, but no continuation byte follows, so the
    // name is invalid as UTF-8. The path is therefore put together as bytes; other.mkv serves to
    // find the parent folder.
    const QByteArray folder = FileNameBytes(QFileInfo(w.MakeFile("other.mkv")).absolutePath()) + "/show\xE9";
    // mkdir takes the bytes unchanged and returns 0 on success; a file system that refuses such a
    // name ends the test here.
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QString ep1 = MakeFileByBytes(FileNameFromBytes(folder), "Show.S01E01.mkv");
    MakeFileByBytes(FileNameFromBytes(folder), "Show.S01E02.mkv");
    ASSERT_TRUE(w.Open({ep1}));
    EXPECT_EQ(w.PlayListNames(), QStringList({"Show.S01E01.mkv", "Show.S01E02.mkv"}));
}

TEST(PlayControlWindow, TimedChapterNamesBecomeBookmarksOfThePlayingEntry) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    // The chapters are set before the open, which is when they are turned into bookmarks.
    w.Renderer().chaptersOfTitle = {3};
    // The number in brackets gives the bookmark's position. The second name has none, so three
    // chapters make two bookmarks.
    w.Renderer().chapterNames = {"[60000] Intro", "no time here",
                                 "[150000] Middle"};  // ms, as the renderer names them
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    const TPlayEntry* e = w.Form().List().PlayingEntry();
    ASSERT_NE(e, nullptr);
    QList<qint64> positions;
    for (const TBookMark& b : e->Bookmarks)
        positions << b.Pos;
    EXPECT_EQ(positions, QList<qint64>({60000, 150000}));
    // Played again, the chapters are there already: nothing is doubled.
    w.Form().List().PlPlayEntry(0);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Playback().LoadedFileName().isEmpty(); }));
    // Adding the chapters again without looking for those already there would give four.
    EXPECT_EQ(w.Form().List().PlayingEntry()->Bookmarks.size(), 2);
}

TEST(PlayControlWindow, ADragBelowThePlaylistRowsMovesTheWindow) {
    WholeWindow w;
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    w.Form().Layout().ShowPlayList(true, true);
    // The layout has to settle first, since the point of the press is worked out from the grid's
    // height.
    w.Pump();
    TPlayGrid* grid = w.Form().ListView().PlayListPanel()->PlayGrid;
    ASSERT_TRUE(grid->isVisible());
    const QPoint start = w.Form().pos();
    // With a single entry in the list, a point 5 pixels above the grid's bottom edge lies below
    // the rows.
    const QPoint below(10, grid->height() - 5);
    const QPoint global = grid->mapToGlobal(below);
    QMouseEvent press(QEvent::MouseButtonPress, below, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(grid, &press);
    // A move has no button of its own but reports the left one as held, which is what makes it a
    // drag. Its local and global points are shifted by the same 40 and 25 pixels.
    QMouseEvent move(QEvent::MouseMove, below + QPoint(40, 25), global + QPoint(40, 25), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(grid, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, below + QPoint(40, 25), global + QPoint(40, 25),
                        Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(grid, &release);
    w.Pump();
    // The window has to follow the pointer exactly, by the whole distance of the drag.
    EXPECT_EQ(w.Form().pos(), start + QPoint(40, 25));
}

TEST(PlayControlWindow, TheSearchBoxTakesTheGridsColours) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    TPlayListPanel* panel = w.Form().ListView().PlayListPanel();
    // Both colours are compared with the grid's own field, not with a fixed value, so the test
    // doesn't depend on which colour the skin gives.
    EXPECT_EQ(panel->edtSearch->palette().color(QPalette::Base), panel->PlayGrid->BackgroundColor);
    EXPECT_EQ(panel->plColor, panel->PlayGrid->BackgroundColor);
}

}  // namespace
