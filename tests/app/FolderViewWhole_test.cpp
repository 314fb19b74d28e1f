// The folder view in the running window beyond its commands: its keys, moving the window by a list,
// the path hints, the middle button, the periodic re-reading and the list of recently played folders; list
// and station files played by a double click, the command line, the view's own menu and the folder
// favourites opened from it.
#include <gtest/gtest.h>

#include <atomic>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include "mainwindow/MainTrackBars.h"
#include "mediainfo/formZakladki.h"
#include "menus/FullPopupMenu.h"
#include "radio/StationDialog.h"

#include "app/CommandTable.h"
#include "browse/AdvDirPanel.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/ModelMgr.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/VideoPanel.h"
#include "mediainfo/IniFile.h"
#include "mediainfo/RecentMedia.h"
#include "platform/LocalHttpServer.h"
#include "playlist/PlayGrid.h"
#include "skin/HoverButtons.h"
#include "skin/OptiSlider.h"

using namespace qv;

namespace {

TMainAdvDirHost& Host(WholeWindow& w) {
    return w.Form().Radio().AdvDirHost();
}

TAdvDirPanel& FolderPanel(WholeWindow& w) {
    return *Host(w).Panel();
}

// A film folder shown in the folder view of the visible window, "b.mkv" playing.
void FolderView(WholeWindow& w) {
    QStringList films;
    for (const char* name : {"alpha.mkv", "b.mkv", "beta.mkv", "bravo.mkv", "song.mp3", "list.m3u"})
        films << w.MakeFile(name);
    ASSERT_TRUE(w.Open({films[1]}));
    w.Form().resize(1000, 600);
    w.Form().show();
    w.Pump();
    w.Cmd(QVC_WINDOW_ADVDIR);
    w.Pump();
    ASSERT_TRUE(Host(w).Built());
    ASSERT_TRUE(FolderPanel(w).isVisible());
}

void SendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {}) {
    static quint64 time = 1000;  // each event its own moment, as the platform gives them
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, modifiers);
    event.setTimestamp(time += 10);
    QApplication::sendEvent(target, &event);
}

void ShowFolder(WholeWindow& w, const QString& folder) {
    Host(w).Dir().SetDir(folder);
    Host(w).Refresh();
    w.Pump();
}

// A double click on the file list's row of that name.
void DoubleClickFile(WholeWindow& w, const QString& name) {
    const int row = int(Host(w).Dir().Files().indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    QListView* list = FolderPanel(w).FileList();
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        SendMouse(list->viewport(), type, at, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton);
    }
    w.Pump(50);
}

// The file list draws the row of that name as the playlist draws a broken entry: its colour, struck out.
bool MarkedBroken(WholeWindow& w, const QString& name) {
    QAbstractItemModel* rows = FolderPanel(w).FileList()->model();
    const QModelIndex row = rows->index(int(Host(w).Dir().Files().indexOf(name)), 0);
    const QColor broken = w.Form().ListView().PlayListPanel()->PlayGrid->BrokenFileColor;
    return rows->data(row, Qt::ForegroundRole).value<QColor>() == broken &&
           rows->data(row, Qt::FontRole).value<QFont>().strikeOut();
}

// Runs act on the first visible top-level window of that object name once it shows (from inside the loop of
// a modal window that opened it).
void WhenShown(const QString& name, std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, name, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->objectName() == name) {
                poll->stop();
                poll->deleteLater();
                act(w);
                return;
            }
        }
    });
    poll->start();
}

// A right click as the mouse gives it: the menu comes as a posted step after the release.
void RightClick(QWidget* target) {
    const QPoint at(20, 10);
    SendMouse(target, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    SendMouse(target, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
}

TMenuItem* MenuItemOf(TFullPopupMenu& menu, int helpContext) {
    for (QAction* a : menu.Items()->actions())
        if (auto* item = static_cast<TMenuItem*>(a); !a->isSeparator() && item->HelpContext == helpContext)
            return item;
    return nullptr;
}

// The folder's last file plays out with nothing after it (repeat and the next folder off, no end action):
// the player ends as at the playlist's end, stopped with the play button up, and Space plays the file
// again; so too when that last file cannot be opened. A film and a sound file alike.
TEST(FolderViewWhole, TheFolderEndsAsThePlaylistEnds) {
    const struct {
        const char* last;
        bool failsToOpen;
    } cases[] = {{"z.mkv", false}, {"z.mp3", false}, {"z.mkv", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.last) + (c.failsToOpen ? ", failing to open" : ""));
        WholeWindow w;
        FolderView(w);
        w.MakeFile("end/a.mkv");
        const QString last = w.MakeFile(QString("end/") + c.last);
        ShowFolder(w, w.Folder() + "/end");
        DoubleClickFile(w, c.failsToOpen ? "a.mkv" : c.last);
        ASSERT_TRUE(w.WaitFor([&] { return !w.Form().Playback().LoadedFileName().isEmpty(); }));
        if (c.failsToOpen)
            w.Renderer().openResult = int(WZR_E_FAIL);
        w.Renderer().state = psStopped;  // the renderer lets go of a file that played out
        w.RendererEvent(WZR_EC_COMPLETE);
        w.Pump(100);
        EXPECT_TRUE(w.Form().Playback().LoadedFileName().isEmpty())
            << w.Form().Playback().LoadedFileName().toStdString();
        EXPECT_FALSE(HoverButtons[hiPlay]->Down());
        EXPECT_EQ(w.Core().MdlMgr()->GetSInt32("App.SuperPlay"), 0) << "the Pause picture stays";
        EXPECT_EQ(w.Form().List().PlCount(), 1);

        w.Renderer().openResult = 0;
        w.Key(Qt::Key_Space);
        EXPECT_TRUE(w.WaitFor([&] { return w.Form().Playback().LoadedFileName() == last; }))
            << w.Form().Playback().LoadedFileName().toStdString();
        EXPECT_EQ(w.Core().MdlMgr()->GetSInt32("App.SuperPlay"), 1);
    }
}

// The end action chosen for once ("original size" here) runs at the folder's end and is spent: the window's
// settings drop it as the stored preference does, so that the next end does not run it again.
TEST(FolderViewWhole, TheFolderEndSpendsTheOneShotEndAction) {
    WholeWindow w(WholeWindow::WithPrefs({{"Playlist.OnPlayListEnd", "5"}}));
    FolderView(w);
    w.MakeFile("end/a.mkv");
    ShowFolder(w, w.Folder() + "/end");
    DoubleClickFile(w, "a.mkv");
    ASSERT_TRUE(w.WaitFor([&] { return !w.Form().Playback().LoadedFileName().isEmpty(); }));
    ASSERT_EQ(w.Form().st.stPlaylistOnPlayListEnd, 5);
    w.Renderer().state = psStopped;
    w.RendererEvent(WZR_EC_COMPLETE);
    w.Pump(100);
    EXPECT_EQ(w.Prefs().ReadInteger("Playlist.OnPlayListEnd"), -1);
    EXPECT_EQ(w.Form().st.stPlaylistOnPlayListEnd, -1);
}

// With repeat-one-file the file that played out opens again (the renderer let it go) and plays.
TEST(FolderViewWhole, RepeatOneFilePlaysTheFileAgainAtItsEnd) {
    WholeWindow w(WholeWindow::WithPrefs({{"Playlist.RepeatOneFile", "1"}}));
    FolderView(w);
    const QString file = w.MakeFile("end/a.mkv");
    w.MakeFile("end/b.mkv");
    ShowFolder(w, w.Folder() + "/end");
    DoubleClickFile(w, "a.mkv");
    ASSERT_TRUE(w.WaitFor([&] { return w.Form().Playback().LoadedFileName() == file; }));
    const int opens = w.Renderer().Count("OpenFile");
    w.Renderer().state = psStopped;
    w.RendererEvent(WZR_EC_COMPLETE);
    EXPECT_TRUE(w.WaitFor([&] { return w.Renderer().Count("OpenFile") == opens + 1; }));
    EXPECT_EQ(w.Form().Playback().LoadedFileName(), file);
    EXPECT_EQ(w.Core().MdlMgr()->GetSInt32("App.SuperPlay"), 1);
}

// A recently played file chosen from its menu plays in the folder view: its folder shown, the file selected.
TEST(FolderViewWhole, ARecentFilePlaysInTheFolderView) {
    WholeWindow w;
    FolderView(w);
    const QString other = w.MakeFile("other/charlie.mkv");
    const QString gone = w.Folder() + "/other/gone.mkv";
    w.MakeFile("other/gone.mkv");
    w.Form().MH().AddToMH(other, {true, 10});
    w.Form().MH().AddToMH(gone, {true, 10});
    QFile::remove(gone);
    const QStringList recent = w.Form().MH().Items();
    w.Form().List().MHPlaySel(int(recent.indexOf(gone)));
    w.Pump();
    EXPECT_TRUE(w.Form().Playback().LoadedFileName().endsWith("/b.mkv"))
        << "a file that is gone is left alone";
    w.Form().List().MHPlaySel(int(recent.indexOf(other)));
    ASSERT_TRUE(w.WaitFor([&] { return w.Form().Playback().LoadedFileName() == other; }));
    EXPECT_EQ(Host(w).Dir().FileName(), other);
    EXPECT_TRUE(FolderPanel(w).isVisible());
}

// The expert keypad in its "entry by number" mode plays the folder view's files, and with Alt in its
// "playlist width" mode sizes the view's folder part.
TEST(FolderViewWhole, ExpertKeypadPlaysAndSizesTheFolderView) {
    WholeWindow w({{}, {{"ExtHotKey.ExpertHotKey", "1"}, {"ExtHotKey.RejimNumKey", "14"}}});
    FolderView(w);
    ASSERT_TRUE(w.Form().st.stExpertHotKey);
    QTest::keyClick(&w.Form(), Qt::Key_3, Qt::KeypadModifier);
    ASSERT_TRUE(w.WaitFor([&] { return w.Form().Playback().LoadedFileName() == Host(w).Dir().PathOf(2); }))
        << w.Form().Playback().LoadedFileName().toStdString();
    w.Form().st.RejimNumKey = 19;
    const int list = w.Form().PlayListWidth();
    QTest::keyClick(&w.Form(), Qt::Key_5, Qt::KeypadModifier | Qt::AltModifier);
    w.Pump();
    EXPECT_NEAR(FolderPanel(w).FolderPaneWidth(), list / 2, 8);
}

// The folder view's lists are drawn in the playlist's own font (with the skin's look, the skin's font).
TEST(FolderViewWhole, ListsUseTheFontThePlaylistIsDrawnIn) {
    WholeWindow w;
    FolderView(w);
    EXPECT_EQ(FolderPanel(w).FileList()->font().family(),
              w.Form().ListView().PlayListPanel()->PlayGrid->CellFont().family());
}

TEST(FolderViewWhole, CtrlShiftDigitsChooseTheFileTypes) {
    WholeWindow w;
    FolderView(w);
    struct Case {
        int key;
        QStringList files;
    };
    const Case cases[] = {
        {Qt::Key_2, {"alpha.mkv", "b.mkv", "beta.mkv", "bravo.mkv"}},
        {Qt::Key_3, {"song.mp3"}},
        {Qt::Key_4, {"list.m3u"}},
        {Qt::Key_1, {"alpha.mkv", "b.mkv", "beta.mkv", "bravo.mkv", "list.m3u", "song.mp3"}},
    };
    for (const Case& c : cases) {
        w.Key(c.key, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Host(w).Dir().FilterRow(), c.key - Qt::Key_1);
        EXPECT_EQ(FolderPanel(w).Filter()->currentIndex(), c.key - Qt::Key_1);
        EXPECT_EQ(Host(w).Dir().Files(), c.files) << c.key - Qt::Key_0;
    }
}

TEST(FolderViewWhole, DownAndUpInTheGoToBoxFindTheNextNameWithItsBeginning) {
    WholeWindow w;
    FolderView(w);
    FolderPanel(w).GoBox()->setFocus();
    QTest::keyClicks(FolderPanel(w).GoBox(), "b");
    EXPECT_EQ(Host(w).Dir().FileName(), w.Folder() + "/b.mkv");
    const int volume = w.Form().Bars().Volume();
    const QStringList walk = {"beta.mkv", "bravo.mkv", "bravo.mkv"};  // past the last match it stays
    for (const QString& name : walk) {
        w.Key(Qt::Key_Down);
        EXPECT_EQ(Host(w).Dir().FileName(), w.Folder() + "/" + name);
    }
    w.Key(Qt::Key_Up);
    EXPECT_EQ(Host(w).Dir().FileName(), w.Folder() + "/beta.mkv");
    EXPECT_EQ(w.Form().Bars().Volume(), volume);  // the arrows' own bindings wait while the box is used
    EXPECT_EQ(FolderPanel(w).GoBox()->text(), "b");
}

TEST(FolderViewWhole, BracketKeysSizeTheFolderPaneAndTheFilePane) {
    WholeWindow w;
    FolderView(w);
    const int before = FolderPanel(w).FolderPaneWidth();
    ASSERT_LT(before, FolderPanel(w).width() / 2);
    w.Key(Qt::Key_BracketRight, Qt::ShiftModifier);
    w.Pump();
    EXPECT_NEAR(FolderPanel(w).FolderPaneWidth(), FolderPanel(w).width() / 2, 6);
    w.Key(Qt::Key_BracketRight, Qt::ShiftModifier);
    w.Pump();
    EXPECT_NEAR(FolderPanel(w).FolderPaneWidth(), before, 6);
    const int list = w.Form().PlayListWidth();
    w.Key(Qt::Key_BracketRight, Qt::ControlModifier);
    w.Pump();
    EXPECT_LE(FolderPanel(w).FolderPaneWidth(), 1);  // folded
    EXPECT_GT(w.Form().PlayListWidth(), list);       // and the list as wide as it gets
}

TEST(FolderViewWhole, AltDragOnTheFileListMovesTheWindow) {
    WholeWindow w({{}, {{"FrontEnd.Sticky", "0"}, {"FrontEnd.DoNotAcrossWorkArea", "0"}}});
    FolderView(w);
    w.Form().move(100, 80);
    w.Pump();
    const QPoint start = w.Form().pos();
    QWidget* files = FolderPanel(w).FileList()->viewport();
    const QPoint at(20, 10);
    SendMouse(files, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(files, QEvent::MouseMove, at + QPoint(40, 25), Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(w.Form().pos(), start + QPoint(40, 25));
    // Without Alt the list keeps the drag: the window stays.
    SendMouse(files, QEvent::MouseMove, at + QPoint(90, 60), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w.Form().pos(), start + QPoint(40, 25));
    SendMouse(files, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // Maximised, it does not move.
    w.Form().showMaximized();
    w.Pump();
    const QPoint maximised = w.Form().pos();
    SendMouse(files, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(files, QEvent::MouseMove, at + QPoint(40, 25), Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(w.Form().pos(), maximised);
}

TEST(FolderViewWhole, AltDragSnapsToTheWorkAreaEdge) {
    WholeWindow w({{}, {{"FrontEnd.Sticky", "1"}}});
    FolderView(w);
    const QRect area = w.Form().screen()->availableGeometry();
    w.Form().move(area.left() + 100, area.top() + 100);
    w.Pump();
    QWidget* files = FolderPanel(w).FileList()->viewport();
    const QPoint at(20, 10);
    const int near = w.Form().screen()->geometry().width() / 85 - 2;  // closer than the snap distance
    SendMouse(files, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(files, QEvent::MouseMove, at - QPoint(100 - near, 0), Qt::NoButton, Qt::LeftButton,
              Qt::AltModifier);
    EXPECT_EQ(w.Form().pos().x(), area.left());
    SendMouse(files, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

TEST(FolderViewWhole, PathHintsFollowThePreference) {
    for (const bool on : {false, true}) {
        WholeWindow w({{}, {{"Nastr.ShowHintPL", on ? "1" : "0"}}});
        FolderView(w);
        const QModelIndex row = FolderPanel(w).FileList()->model()->index(0, 0);
        const QString hint = row.data(Qt::ToolTipRole).toString();
        EXPECT_EQ(hint, on ? w.Folder() + "/alpha.mkv" : QString()) << on;
        QListWidget* tree = FolderPanel(w).FolderTree();
        const QString treeHint = tree->item(tree->count() - 1)->toolTip();
        EXPECT_EQ(treeHint, on ? tree->item(tree->count() - 1)->data(Qt::UserRole).toString() : QString());
    }
}

TEST(FolderViewWhole, MiddleButtonFoldsThePaneFromTheBoxesAndTheStripFromASlider) {
    WholeWindow w;
    FolderView(w);
    QLineEdit* go = FolderPanel(w).GoBox();
    go->setText("x");
    go->selectAll();
    SendMouse(go, QEvent::MouseButtonPress, {5, 5}, Qt::MiddleButton, Qt::MiddleButton);
    SendMouse(go, QEvent::MouseButtonRelease, {5, 5}, Qt::MiddleButton, Qt::NoButton);
    w.Pump();
    EXPECT_LE(FolderPanel(w).FolderPaneWidth(), 1);
    EXPECT_EQ(go->text(), "x");  // nothing pasted
    TOptiSlider* slider = nullptr;
    for (TOptiSlider* s : w.Form().findChildren<TOptiSlider*>())
        slider = s->isVisible() ? s : slider;
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(FolderPanel(w).BottomStripShown());
    QTest::mouseClick(slider, Qt::MiddleButton, {}, slider->rect().center());
    w.Pump();
    EXPECT_FALSE(FolderPanel(w).BottomStripShown());
    QTest::mouseClick(slider, Qt::MiddleButton, {}, slider->rect().center());
    w.Pump();
    EXPECT_TRUE(FolderPanel(w).BottomStripShown());
}

TEST(FolderViewWhole, TheShownFolderIsReadAgainEveryTenMinutes) {
    WholeWindow w;
    EXPECT_FALSE(Host(w).RefreshTimer().isActive());  // off until the folder view is first shown
    FolderView(w);
    EXPECT_TRUE(Host(w).RefreshTimer().isActive());
    EXPECT_EQ(Host(w).RefreshTimer().interval(), 10 * 60 * 1000);
    w.MakeFile("charlie.mkv");
    ASSERT_FALSE(Host(w).Dir().Files().contains("charlie.mkv"));
    Host(w).PeriodicRefresh();
    EXPECT_TRUE(Host(w).Dir().Files().contains("charlie.mkv"));
    EXPECT_EQ(FolderPanel(w).FileList()->model()->rowCount(), Host(w).Dir().Files().size());
}

TEST(FolderViewWhole, PlayedFoldersGoToTheRecentFolderList) {
    WholeWindow w({{}, {{"OpenWin.Favorites.HistoryPathName", "../Recent.FAV"}}});
    QDir().mkpath(w.Folder() + "/one");
    QDir().mkpath(w.Folder() + "/two");
    const QString first = w.MakeFile("one/a.mkv");
    const QString second = w.MakeFile("two/b.mkv");
    ASSERT_TRUE(w.Open({first, second}));
    w.Cmd(QVC_PLAYLIST_NEXT);
    w.Pump(100);
    // The name is confined to the preference folder.
    const QString list = w.Core().GetPrefsDir() + "Recent.FAV";
    ASSERT_TRUE(QFile::exists(list));
    TMemIniFile ini;
    ini.LoadFromFile(list);
    EXPECT_EQ(ini.ReadString("Favorites", "Path0", ""), w.Folder() + "/two/");
    EXPECT_EQ(ini.ReadString("Favorites", "Path1", ""), w.Folder() + "/one/");
}

TEST(FolderViewWhole, ADoubleClickedListOrStationFilePlaysWhatItLists) {
    LocalHttpServer stations;
    stations.RouteBody("/jazz", "sound", false);
    stations.RouteBody("/rock", "sound", false);
    WholeWindow w;
    FolderView(w);
    const QString film = w.Folder() + "/alpha.mkv";
    w.MakeFile("lists/films.m3u", ("#EXTM3U\n" + film + "\n" + w.Folder() + "/beta.mkv\n").toUtf8());
    w.MakeFile("lists/jazz.qvu", (stations.Url("/jazz") + "\ngenre: jazz\n").toUtf8());
    w.MakeFile("lists/rock.pls",
               ("[playlist]\nNumberOfEntries=1\nFile1=" + stations.Url("/rock") + "\n").toUtf8());
    ShowFolder(w, w.Folder() + "/lists");
    const struct {
        const char* name;
        QString plays;
    } cases[] = {
        {"films.m3u", film},
        {"jazz.qvu", stations.Url("/jazz")},
        {"rock.pls", stations.Url("/rock")},
    };
    for (const auto& c : cases) {
        DoubleClickFile(w, c.name);
        EXPECT_TRUE(w.WaitFor([&] { return w.Form().Playback().LoadedFileName() == c.plays; }))
            << c.name << ": " << w.Form().Playback().LoadedFileName().toStdString();
        EXPECT_EQ(w.Form().List().PlPlayPos(), 0) << c.name;
        EXPECT_EQ(Host(w).Dir().FileName(), w.Folder() + "/lists/" + c.name);  // the list stays selected
    }
}

// A list that lists nothing or itself, or a station file without an address, gives nothing to play: the film
// plays on and stays the playlist's entry. A list of files that are gone opens none of them.
TEST(FolderViewWhole, AListThatGivesNothingToPlayLeavesTheFilmPlaying) {
    WholeWindow w;
    FolderView(w);
    const QString playing = w.Form().Playback().LoadedFileName();
    const QString lists = w.Folder() + "/lists/";
    w.MakeFile("lists/empty.m3u", "#EXTM3U\n# nothing here\n");
    w.MakeFile("lists/self.m3u", (lists + "self.m3u\n").toUtf8());
    w.MakeFile("lists/nothing.qvu", "Jazz without an address\ngenre: jazz\n");
    w.MakeFile("lists/gone.m3u", (lists + "gone1.mkv\n" + lists + "gone2.mkv\n").toUtf8());
    ShowFolder(w, lists);
    for (const char* name : {"empty.m3u", "self.m3u", "nothing.qvu"}) {
        DoubleClickFile(w, name);
        w.Pump(100);
        EXPECT_EQ(w.Form().Playback().LoadedFileName(), playing) << name;
        EXPECT_EQ(w.Form().List().PlCount(), 1) << name;
        EXPECT_EQ(w.Form().List().PlPath(0), playing) << name;
    }
    DoubleClickFile(w, "gone.m3u");
    w.Pump(100);
    EXPECT_FALSE(w.Form().Playback().LoadedFileName().contains("gone"))
        << w.Form().Playback().LoadedFileName().toStdString();
}

// A station that answers with an HTTP error, a redirect to itself or a web page, or that nobody answers, is
// dead: it is said, nothing is added, and the film plays on as the playlist's one entry.
TEST(FolderViewWhole, ADeadStationIsSaidAndTheFilmPlaysOn) {
    LocalHttpServer server;
    server.Route("/gone",
                 [&server](int fd) { server.SendAll(fd, LocalHttpServer::Answer(503, "Busy", "")); });
    server.Route("/page", [&server](int fd) {
        server.SendAll(fd,
                       LocalHttpServer::Answer(200, "OK", "<html></html>", "Content-Type: text/html\r\n"));
    });
    const QString refused = QString("http://127.0.0.1:%1/live").arg(LocalHttpServer::ClosedPort());
    WholeWindow w;
    FolderView(w);
    const QString playing = w.Form().Playback().LoadedFileName();
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"missing.qvu", (server.Url("/404") + "\n").toUtf8()},
        {"busy.m3u", ("#EXTM3U\n" + server.Url("/gone") + "\n").toUtf8()},
        {"loop.pls", ("[playlist]\nFile1=" + server.Url("/loop") + "\n").toUtf8()},
        {"page.qvu", (server.Url("/page") + "\n").toUtf8()},
        {"refused.qvu", (refused + "\n").toUtf8()},
    };
    for (const auto& c : cases)
        w.MakeFile(QString("stations/") + c.name, c.text);
    ShowFolder(w, w.Folder() + "/stations");
    for (const auto& c : cases) {
        w.Form().Messages().ForgetLastInfo();
        DoubleClickFile(w, c.name);
        EXPECT_TRUE(w.WaitFor([&] {
            return w.Form().Messages().LastInfo() == w.Form().PlayerEnv().lang("Core.Alert.OpenError");
        })) << c.name
            << ": " << w.Form().Messages().LastInfo().toStdString();
        EXPECT_EQ(w.Form().Playback().LoadedFileName(), playing) << c.name;
        EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPlaying) << c.name;
        EXPECT_EQ(w.Form().List().PlCount(), 1) << c.name;
        EXPECT_EQ(w.Form().List().PlPath(0), playing) << c.name;
        EXPECT_TRUE(MarkedBroken(w, c.name)) << c.name;
    }
}

// The mark stays while the station is dead and goes once it answers (and plays) again.
TEST(FolderViewWhole, ADeadStationIsMarkedUntilItAnswers) {
    LocalHttpServer server;
    std::atomic<bool> up = false;
    server.Route("/back", [&server, &up](int fd) {
        server.SendAll(fd, up ? std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nsound")
                              : LocalHttpServer::Answer(503, "Busy", ""));
    });
    WholeWindow w;
    FolderView(w);
    w.MakeFile("stations/back.qvu", (server.Url("/back") + "\n").toUtf8());
    w.MakeFile("stations/other.mkv");
    ShowFolder(w, w.Folder() + "/stations");
    EXPECT_FALSE(MarkedBroken(w, "back.qvu"));
    DoubleClickFile(w, "back.qvu");
    ASSERT_TRUE(w.WaitFor([&] { return MarkedBroken(w, "back.qvu"); }));
    EXPECT_FALSE(MarkedBroken(w, "other.mkv"));
    up = true;
    DoubleClickFile(w, "back.qvu");
    EXPECT_TRUE(w.WaitFor([&] { return w.Form().Playback().LoadedFileName() == server.Url("/back"); }))
        << w.Form().Playback().LoadedFileName().toStdString();
    EXPECT_FALSE(MarkedBroken(w, "back.qvu"));
}

// In the audio look the playlist covers the video panel, so the message is read in the caption; it stays
// there over the caption's own updates for a while, then the playing file's caption comes back.
TEST(FolderViewWhole, ADeadStationIsSaidInTheAudioLooksCaption) {
    LocalHttpServer server;
    server.Route("/gone",
                 [&server](int fd) { server.SendAll(fd, LocalHttpServer::Answer(404, "Not Found", "")); });
    WholeWindow w;
    w.Renderer().videoConnected = false;
    FolderView(w);
    ASSERT_TRUE(w.WaitFor([&] { return w.Form().VideoPanel()->isHidden(); })) << "the audio look";
    w.MakeFile("stations/gone.qvu", (server.Url("/gone") + "\n").toUtf8());
    ShowFolder(w, w.Folder() + "/stations");
    DoubleClickFile(w, "gone.qvu");
    const QString message = w.Form().PlayerEnv().lang("Core.Alert.OpenError");
    ASSERT_TRUE(w.WaitFor([&] { return w.Form().Messages().GetCaption().contains(message); }))
        << w.Form().Messages().GetCaption().toStdString();
    w.Form().SetCaption(QString());  // what a tick or the playlist does
    EXPECT_TRUE(w.Form().Messages().GetCaption().contains(message));
    EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPlaying);
    EXPECT_TRUE(w.WaitFor([&] { return !w.Form().Messages().GetCaption().contains(message); },
                          int(TMainMessages::kCaptionNoticeMs) + 1500));
    EXPECT_TRUE(w.Form().Messages().GetCaption().contains("b.mkv"))
        << w.Form().Messages().GetCaption().toStdString();
}

TEST(FolderViewWhole, AFolderDeletedWhileShownGivesWayToItsParent) {
    WholeWindow w;
    FolderView(w);
    const QString playing = w.Form().Playback().LoadedFileName();
    w.MakeFile("doomed/clip.mkv");
    ShowFolder(w, w.Folder() + "/doomed");
    ASSERT_TRUE(QDir(w.Folder() + "/doomed").removeRecursively());
    DoubleClickFile(w, "clip.mkv");  // the row still shown
    w.Pump(100);
    EXPECT_EQ(w.Form().Playback().LoadedFileName(), playing);
    EXPECT_EQ(Host(w).Dir().Folder(), w.Folder() + "/");
    EXPECT_TRUE(Host(w).Dir().Files().contains("alpha.mkv"));
}

// A station address on the command line is kept as a station file of the folder shown; a film leaves the
// folder view and plays in the playlist.
TEST(FolderViewWhole, TheCommandLineInTheFolderView) {
    WholeWindow w;
    FolderView(w);
    int state = 0;
    QString url;
    w.CatchWindows(
        [&] {
            w.Core().ProcessCmdLine({{"http://127.0.0.1:9/new"}, w.Folder()});
        },
        nullptr,
        [&](QWidget* opened) {
            if (auto* dialog = qobject_cast<TfrmRS_NewItem*>(opened)) {
                state = dialog->State;
                url = dialog->Url();
            }
        });
    EXPECT_EQ(state, 2);
    EXPECT_EQ(url, "http://127.0.0.1:9/new");
    EXPECT_TRUE(Host(w).Dir().AdvDir());

    const QString film = w.MakeFile("other/film.mkv");
    w.Core().ProcessCmdLine({{film}, w.Folder()});
    w.Pump();
    EXPECT_FALSE(Host(w).Dir().AdvDir());
    EXPECT_TRUE(w.WaitFor([&] { return w.Form().Playback().LoadedFileName() == film; }));
    EXPECT_TRUE(w.PlayListNames().contains("b.mkv"));  // the parked playlist came back
}

TEST(FolderViewWhole, ARightClickInTheFolderViewOpensItsOwnMenu) {
    WholeWindow w;
    FolderView(w);
    TFullPopupMenu& menu = *w.Form().Popup().FullMenu();
    RightClick(FolderPanel(w).FileList()->viewport());
    ASSERT_TRUE(w.WaitFor([&] { return menu.IsOpen(); }));
    EXPECT_EQ(menu.TypPopap, "AdvDir");
    EXPECT_NE(MenuItemOf(menu, 9), nullptr);  // "Add *.qvu"
    menu.CloseMenu();
}

// A left click on a shown menu's item, as the mouse gives it.
void ClickMenuItem(QMenu* menu, QAction* item) {
    ASSERT_TRUE(menu->isVisible());
    const QPoint at = menu->actionGeometry(item).center();
    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
}

QAction* MenuItemNamed(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text().contains(text))
            return a;
    return nullptr;
}

// The whole road of the folder favourites from the folder view's own menu: its Favourites item opens the
// window (from inside that item's click), a right click on Go rebuilds the same menu as the list of
// favourites files, a file is chosen and read into the slots, and Close goes back through the first
// item's click. The chosen file becomes the one in use, whatever it holds; a file that cannot be read
// gives empty slots and is not written on Close.
TEST(FolderViewWhole, FavouritesFromTheFolderMenuTakeTheChosenFileAndClose) {
    enum class Fault { None, Empty, Garbled, DeletedWhileListed };
    const struct {
        const char* name;
        Fault fault;
    } cases[] = {
        {"Films.FAV", Fault::None},
        {"Empty.FAV", Fault::Empty},
        {"Garbled.FAV", Fault::Garbled},
        {"Gone.FAV", Fault::DeletedWhileListed},
    };
    static const char kGarbled[] = "\0\xff\xfe[Favor\0ites]\nPath0=\xc3";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WholeWindow w;
        FolderView(w);
        const QString favourites = w.Folder() + "/fav/";
        const QString file = favourites + c.name;
        QByteArray content = ("[Favorites]\nPath0=" + w.Folder() + "/\n").toUtf8();
        if (c.fault == Fault::Empty)
            content.clear();
        if (c.fault == Fault::Garbled)
            content = QByteArray(kGarbled, sizeof kGarbled - 1);
        w.MakeFile(QString("fav/") + c.name, content);
        if (c.fault == Fault::Garbled)
            QFile::setPermissions(file, {});  // and unreadable, where the user is not the superuser
        w.Prefs().WriteString("OpenWin.Favorites.PathUserFavorites", favourites);
        w.Form().UpdateSettings();
        TFullPopupMenu& menu = *w.Form().Popup().FullMenu();
        RightClick(FolderPanel(w).FileList()->viewport());
        ASSERT_TRUE(w.WaitFor([&] { return menu.IsOpen(); }));
        ASSERT_EQ(menu.TypPopap, "AdvDir");
        TMenuItem* favouritesItem = MenuItemOf(menu, 0);
        ASSERT_NE(favouritesItem, nullptr);
        // The menu and the item whose click opened the window, which is still running while it shows.
        const QPointer<QMenu> clickedMenu = menu.Items();
        const QPointer<TMenuItem> clicked = favouritesItem;
        QStringList shownSlots;
        bool listed = false, closed = false, keptWhileRunning = false;
        WhenShown("frmZakladki", [&](QWidget* shown) {
            auto* window = static_cast<TfrmZakladki*>(shown);
            QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(3, 3),
                                    window->pnlOk->mapToGlobal(QPoint(3, 3)));
            QApplication::sendEvent(window->pnlOk, &right);
            if (w.WaitFor([&] { return menu.IsOpen() && menu.TypPopap == "Favorite"; })) {
                QAction* entry = MenuItemNamed(menu.Items(), file);
                listed = entry != nullptr;
                if (c.fault == Fault::DeletedWhileListed)
                    QFile::remove(file);
                if (entry)
                    ClickMenuItem(menu.Items(), entry);
                w.Pump();
            }
            keptWhileRunning = clickedMenu && clicked;
            shownSlots = window->Slots();
            for (QPushButton* button : window->findChildren<QPushButton*>())
                if (button->text() == "Close" && !closed) {
                    closed = true;
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            if (window->isVisible())
                window->reject();
        });
        ClickMenuItem(menu.Items(), favouritesItem);
        w.Pump();
        EXPECT_TRUE(keptWhileRunning) << "the menu was rebuilt under the click that opened the window";
        EXPECT_FALSE(clickedMenu) << "and goes once that click has returned";
        EXPECT_TRUE(listed);
        EXPECT_TRUE(closed);
        EXPECT_EQ(w.Form().st.stFavoriteName, file);
        EXPECT_EQ(w.Prefs().ReadString("OpenWin.Favorites.FavoriteName"), file);
        ASSERT_EQ(shownSlots.size(), kFavoriteSlots);
        EXPECT_EQ(shownSlots[0], c.fault == Fault::None ? w.Folder() + "/" : QString());
        EXPECT_EQ(QFile::exists(file), c.fault != Fault::DeletedWhileListed) << "nothing written back";
        EXPECT_FALSE(menu.IsOpen());
        EXPECT_TRUE(FolderPanel(w).isVisible());
    }
}

// From the folder view the favourites window has the menu of favourites files on Go, and refuses a new
// favourites file whose name is taken (a name with slashes stays in the favourites folder).
TEST(FolderViewWhole, TheFavouritesOfTheFolderViewOfferTheirFilesAndRefuseATakenName) {
    WholeWindow w;
    FolderView(w);
    const QString favourites = w.Folder() + "/fav/";
    w.MakeFile("fav/Films.FAV", "[Favorites]\nPath0=/\n");
    w.Prefs().WriteString("OpenWin.Favorites.PathUserFavorites", favourites);
    w.Form().UpdateSettings();
    TFullPopupMenu& menu = *w.Form().Popup().FullMenu();
    QString menuKind;
    bool listsFilms = false, alerted = false, refused = false;
    w.CatchWindows([&] { w.Cmd(QVC_PLAYLIST_ADVDIR_FAVORITE); }, nullptr,
                   [&](QWidget* opened) {
                       auto* window = qobject_cast<TfrmZakladki*>(opened);
                       if (!window)
                           return;
                       QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(3, 3),
                                               window->pnlOk->mapToGlobal(QPoint(3, 3)));
                       QApplication::sendEvent(window->pnlOk, &right);
                       w.Pump();
                       if (menu.IsOpen()) {
                           menuKind = menu.TypPopap;
                           for (QAction* a : menu.Items()->actions())
                               listsFilms = listsFilms || a->text().contains(favourites + "Films.FAV");
                           menu.CloseMenu();
                       }
                       WhenShown("frmNewFavorite", [](QWidget* d) {
                           auto* dialog = static_cast<TfrmNewFavorite*>(d);
                           dialog->edtName->setText("Jazz/Blues");
                           dialog->btnOkClick();
                       });
                       window->NewFavoriteFile();
                       WhenShown("frmNewFavorite", [&](QWidget* d) {
                           auto* dialog = static_cast<TfrmNewFavorite*>(d);
                           dialog->edtName->setText("Jazz/Blues");
                           WhenShown("frAlert", [&](QWidget* alert) {
                               alerted = true;
                               alert->close();
                           });
                           dialog->btnOkClick();
                           refused = dialog->isVisible();
                           dialog->reject();
                       });
                       window->NewFavoriteFile();
                       window->reject();
                   });
    EXPECT_EQ(menuKind, "Favorite");
    EXPECT_TRUE(listsFilms);
    EXPECT_TRUE(QFile::exists(favourites + "Jazz_Blues.FAV"));
    EXPECT_FALSE(QFileInfo::exists(favourites + "Jazz"));
    EXPECT_TRUE(alerted);
    EXPECT_TRUE(refused);
}

}  // namespace
