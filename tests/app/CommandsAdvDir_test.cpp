// The folder view in the playlist area, driven through the whole window: switching to it and back, the
// compact view, the folder favourites, the user's own folder, radio mode, the open commands that give the
// playlist back first and the station dialog on station files.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "app/CommandTable.h"
#include "browse/AdvDirPanel.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "foundation/SysHlp.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/PlayListPanel.h"
#include "menus/FullPopupMenu.h"
#include "platform/LocalHttpServer.h"
#include "radio/StationDialog.h"
#include "skin/HoverButtons.h"

using namespace qv;

namespace {

// Stations on 127.0.0.1 that answer with a stream: "/jazz" and "/rock".
LocalHttpServer& LiveStations() {
    // Made at the first use and never deleted, so the tests share one server and its addresses
    // hold for the whole run.
    static LocalHttpServer* server = [] {
        auto* s = new LocalHttpServer;
        s->RouteBody("/jazz", "sound", false);
        s->RouteBody("/rock", "sound", false);
        return s;
    }();
    return *server;
}

TMainAdvDirHost& Panel(WholeWindow& w) {
    return w.Form().Radio().AdvDirHost();
}

// The mode, the panel's existence and its visibility are tested in that order, so a panel that is
// not made yet counts as not shown.
bool PanelShown(WholeWindow& w) {
    return Panel(w).Dir().AdvDir() && Panel(w).Panel() && Panel(w).Panel()->isVisible();
}

void PlayingInFolderView(WholeWindow& w) {
    PlayTwoFiles(w);
    w.Cmd(QVC_WINDOW_ADVDIR);
    ASSERT_TRUE(PanelShown(w));
}

// A folder of the test with three films in it.
QString FilmFolder(WholeWindow& w, const QString& name) {
    // The path comes back without a closing slash, while the folder view reports its folder with
    // one: a comparison has to add it.
    const QString folder = w.Folder() + "/" + name;
    QDir().mkpath(folder);
    for (const char* film : {"a.mkv", "b.mkv", "c.mkv"})
        w.MakeFile(name + "/" + film);
    return folder;
}

// The windows the action opens, by name; what each one shows is handed to `each` before it is closed.
QStringList Opened(WholeWindow& w, const std::function<void()>& action,
                   const std::function<void(QWidget*)>& each = {}) {
    QStringList seen;
    w.CatchWindows(action, &seen, each);
    return seen;
}

// A left click as the mouse gives it, also on a button the skin keeps hidden.
void SendClick(QWidget* target) {
    // The event is sent straight to the widget, so neither its visibility nor what lies over it
    // matters. The last argument but one is the buttons still down after the event: the left one
    // at the press, none at the release.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const QPoint at = target->rect().center();
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        QApplication::sendEvent(target, &event);
    }
}

// The picker or browser opened after the folder view gave the playlist back.
void OpensAfterLeaving(WholeWindow& w, const std::function<void()>& send, const QString& window) {
    // The state is read while the window is open. Read afterwards, it could not tell whether the
    // playlist came back before the window or only later.
    bool left = false;
    const QStringList seen = Opened(w, send, [&](QWidget*) { left = !PanelShown(w); });
    EXPECT_TRUE(seen.contains(window)) << seen.join(", ").toStdString();
    EXPECT_TRUE(left);
    EXPECT_FALSE(w.Prefs().ReadBool("PLDir.AdvDir"));
    // In the folder view the playlist holds the playing file alone, so a count of 2 can only come
    // from the parked list.
    EXPECT_EQ(w.Form().List().PlCount(), 2);  // the parked playlist is back
}

// The folder view on a folder of station files, "jazz.qvu" selected.
void InRadioFolder(WholeWindow& w) {
    PlayingInFolderView(w);
    // The genre tag is written with a space after its colon; the rename row looks for it again
    // once the dialog has written the file anew.
    const QString jazz = w.MakeFile("radio/jazz.qvu", "http://127.0.0.1:9/jazz\ngenre: jazz\n");
    Panel(w).Dir().SelectFN(jazz);
    Panel(w).Refresh();
    // The closing slash is part of the note, so the checks can add a file name directly.
    w.Notes["radio"] = w.Folder() + "/radio/";
}

// Opens the station dialog with the action, notes its state and address, fills in a name and presses OK.
void WorkStationDialog(WholeWindow& w, const std::function<void()>& action, const QString& name) {
    // The dialog is gone when Check runs, so its state and address are noted while it is open.
    // Windows of another type are passed by.
    Opened(w, action, [&](QWidget* opened) {
        if (auto* dialog = qobject_cast<TfrmRS_NewItem*>(opened)) {
            w.Notes["state"] = dialog->State;
            w.Notes["url"] = dialog->Url();
            // A new station file starts from what the clipboard holds: another address is typed over it.
            const QString url =
                dialog->State == 3 ? dialog->Url() : QStringLiteral("http://127.0.0.1:9/blues");
            // The fields are set in one call, so the genre is read back from the dialog and handed
            // in again; an empty one here would drop the tag that the edit row expects to be kept.
            dialog->SetFields(url, name, dialog->Genre(), 0, "", "", "", "", 0);
            dialog->btnOKClick();
        }
    });
}

// A row gives the code, the effect, then Prepare, Run, Check and the settings; an empty Run sends
// the code as a command. Where Run uses a key or a click instead, the code still names the test
// and is the one looked for among the not-built reports. The three opening rows check inside Run,
// and their empty Check is there because a row without one fails.
CommandRows advDir{
    {QVC_FILE_OPEN,
     "F2 in the folder view gives the playlist back, then the picker opens",
     PlayingInFolderView,
     [](WholeWindow& w) {
         OpensAfterLeaving(
             w, [&] { w.Key(Qt::Key_F2); }, "frmOpenDialog");
     },
     [](WholeWindow&) {},
     {{"Nastr.GlobalOpenWinNew", "0"}}},
    {QVC_FILE_OPEN,
     "the eject button in the folder view gives the playlist back, then the picker opens",
     PlayingInFolderView,
     [](WholeWindow& w) {
         // Checked first, because SendClick reads the button's rectangle at once.
         ASSERT_NE(HoverButtons[hiEject], nullptr);
         OpensAfterLeaving(
             w, [] { SendClick(HoverButtons[hiEject]); }, "frmOpenDialog");
     },
     [](WholeWindow&) {},
     {{"Nastr.GlobalOpenWinNew", "0"}}},
    {QVC_FILE_OPEN_RADIOVIEWER,
     "in the folder view the playlist comes back before the radio browser opens",
     PlayingInFolderView,
     [](WholeWindow& w) {
         OpensAfterLeaving(
             w, [&] { w.Key(Qt::Key_F2, Qt::ControlModifier); }, "frmAddRadio");
     },
     [](WholeWindow&) {},
     {{"Playlist.External", "0"}}},
    {QVC_FILE_OPEN_URL,
     "in the folder view \"Add *.qvu\" writes a new station file into the folder shown",
     InRadioFolder,
     [](WholeWindow& w) {
         TFullPopupMenu& menu = *w.Form().Popup().FullMenu();
         // The mouse events go to the list's viewport, the widget that receives them in a Qt
         // scroll area, and the position is in its coordinates.
         QWidget* files = Panel(w).Panel()->FileList()->viewport();
         for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
             QMouseEvent right(type, {20, 10}, files->mapToGlobal(QPoint(20, 10)), Qt::RightButton,
                               type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, {});
             // An event built by hand carries the time zero, so the present time is put in before
             // it is sent.
             right.setTimestamp(quint64(QDateTime::currentMSecsSinceEpoch()));
             QApplication::sendEvent(files, &right);
         }
         ASSERT_TRUE(w.WaitFor([&] { return menu.IsOpen(); }));
         // Items are told apart by their help number, not by their text, which depends on the
         // language. Separators are skipped before the cast, and if several items matched the last
         // would be taken.
         QAction* add = nullptr;
         for (QAction* a : menu.Items()->actions())
             add =
                 !a->isSeparator() && static_cast<TMenuItem*>(a)->HelpContext == 9 ? a : add;  // "Add *.qvu"
         ASSERT_NE(add, nullptr);
         // The colon and the slash are in the name on purpose: Check looks at what becomes of them
         // in the file name.
         WorkStationDialog(
             w, [&] { add->trigger(); }, "Blues: Late/Live");
     },
     [](WholeWindow& w) {
         // State 2 is the dialog for a new station; the row that edits one expects 3.
         EXPECT_EQ(w.Notes["state"].toInt(), 2);
         // The colon and the slash each become an underscore and the blank stays: "Blues:
         // Late/Live" is saved as "Blues_ Late_Live.qvu".
         const QString blues = w.Notes["radio"].toString() + "Blues_ Late_Live.qvu";
         EXPECT_TRUE(QFile::exists(blues))
             << QDir(w.Notes["radio"].toString()).entryList().join(", ").toStdString();
         // The new file is also the one selected in the folder view, in place of jazz.qvu.
         EXPECT_EQ(Panel(w).Dir().FileName(), blues);
     },
     {}},
    {QVC_PLAYLIST_RENAME_FILE,
     "F6 on a station file of the folder view edits it in the station dialog; a new name renames it",
     InRadioFolder,
     [](WholeWindow& w) {
         // State 3 makes the helper keep the address the dialog opened with, so only the name
         // changes in this row.
         WorkStationDialog(
             w, [&] { w.Key(Qt::Key_F6); }, "Smooth Jazz");
     },
     [](WholeWindow& w) {
         EXPECT_EQ(w.Notes["state"].toInt(), 3);
         EXPECT_EQ(w.Notes["url"].toString(), "http://127.0.0.1:9/jazz");
         const QString radio = w.Notes["radio"].toString();
         // The old name must be gone, or the edit would have made a second station instead of
         // renaming the first.
         EXPECT_FALSE(QFile::exists(radio + "jazz.qvu"));
         QFile renamed(radio + "Smooth Jazz.qvu");
         ASSERT_TRUE(renamed.open(QIODevice::ReadOnly));
         const QByteArray text = renamed.readAll();
         // The file was made with bare line feeds; the line end expected here is a carriage return
         // and a line feed, so the text was written anew and not just moved.
         EXPECT_TRUE(text.startsWith("http://127.0.0.1:9/jazz\r\n")) << text.toStdString();
         // Made as "genre: jazz", the tag comes back without its space. The line feed before it
         // shows that it starts a line of its own.
         EXPECT_TRUE(text.contains("\ngenre:jazz")) << text.toStdString();  // the tags it had are kept
         EXPECT_EQ(w.Form().List().PlPath(0),
                   w.Form().Playback().LoadedFileName());  // the playlist was left alone
     },
     {}},
    {QVC_WINDOW_ADVDIR,
     "the playlist area becomes the folder view of the playing file's folder; the playlist is parked and "
     "holds the playing file alone",
     PlayTwoFiles,
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(PanelShown(w));
         EXPECT_EQ(Panel(w).Panel()->geometry(),
                   w.Form().ListView().PlayListPanel()->rect());  // over the grid
         // Two files were opened, so one entry means that the other now lives only in the park
         // file checked below.
         EXPECT_EQ(w.Form().List().PlCount(), 1);
         EXPECT_EQ(w.Form().List().PlPath(0), w.Form().Playback().LoadedFileName());
         EXPECT_EQ(Panel(w).Dir().Folder(), w.Folder() + "/");
         EXPECT_TRUE(QFile::exists(Panel(w).Dir().ParkFile()));
         // The switch is also kept in the settings, the same key that OpensAfterLeaving expects to
         // be off after leaving.
         EXPECT_TRUE(w.Prefs().ReadBool("PLDir.AdvDir"));
     },
     {{"Playlist.External", "0"}}},
    {QVC_WINDOW_ADVDIR,
     "a second switch brings the playlist back with both entries and the grid",
     PlayingInFolderView,
     {},
     [](WholeWindow& w) {
         // Prepare made the first switch and the default Run sends the second, so this is the
         // state after leaving. Leaving hides the panel but does not destroy it, which is why it
         // can still be asked.
         EXPECT_FALSE(Panel(w).Dir().AdvDir());
         EXPECT_FALSE(Panel(w).Panel()->isVisible());
         EXPECT_EQ(w.Form().List().PlCount(), 2);
         // The order counts too: the second file is again the second entry.
         EXPECT_TRUE(w.Form().List().PlPath(1).endsWith("two.mkv"));
     },
     {}},
    {QVC_WINDOW_ADVDIR_DIR_SIZE,
     "the compact view folds the folder pane to a line; again, it comes back",
     PlayingInFolderView,
     [](WholeWindow& w) {
         // Three widths are needed and Check sees only the last, so the first two are noted on the
         // way.
         w.Notes["before"] = Panel(w).Panel()->FolderPaneWidth();
         w.Cmd(QVC_WINDOW_ADVDIR_DIR_SIZE);
         // The width is read only after the event loop has run, so that the new layout is in
         // place.
         w.Pump();
         w.Notes["folded"] = Panel(w).Panel()->FolderPaneWidth();
         w.Cmd(QVC_WINDOW_ADVDIR_DIR_SIZE);
         w.Pump();
     },
     [](WholeWindow& w) {
         EXPECT_GT(w.Notes["before"].toInt(), 20);
         // A folded pane may keep a line of one pixel, so the limit is 1 and not 0.
         EXPECT_LE(w.Notes["folded"].toInt(), 1);
         EXPECT_GT(Panel(w).Panel()->FolderPaneWidth(), 20);
     },
     {}},
    {QVC_PLAYLIST_ADVDIR_FAVORITE,
     "the folder view opens with the folder favourites over it",
     PlayTwoFiles,
     [](WholeWindow& w) {
         QStringList seen;
         // The default Run would not note the windows that open, and the favourites window is what
         // Check looks for.
         w.CatchWindows([&] { w.Cmd(QVC_PLAYLIST_ADVDIR_FAVORITE); }, &seen);
         w.Notes["seen"] = seen;
     },
     [](WholeWindow& w) {
         EXPECT_TRUE(PanelShown(w));
         EXPECT_TRUE(w.Notes["seen"].toStringList().contains("frmZakladki"))
             << w.Notes["seen"].toStringList().join(", ").toStdString();
     },
     {}},
    {QVC_PLAYLIST_ADVDIR_GO_MYPATH,
     "the user's own folder opens in the folder view",
     [](WholeWindow& w) {
         // The folder lies in the test's own folder, whose path is known only once the window is
         // made. So the setting cannot stand in the row's list; it is written here, and
         // UpdateSettings follows to bring it into the running window.
         PlayTwoFiles(w);
         const QString mine = FilmFolder(w, "mine");
         w.Notes["mine"] = mine;
         // This path is stored as a hex string, as the radio folder is in the rows below; the last
         // station's path is stored as plain text.
         w.Prefs().WriteString("PLDir.MyPath", TSystemHelper::StrToHexStr(mine));
         w.Form().UpdateSettings();
     },
     {},
     [](WholeWindow& w) {
         // The command is sent with the playlist showing, so it has to open the folder view as
         // well as choose the folder.
         EXPECT_TRUE(PanelShown(w));
         EXPECT_EQ(Panel(w).Dir().Folder(), w.Notes["mine"].toString() + "/");
         EXPECT_EQ(Panel(w).Dir().Files(), (QStringList{"a.mkv", "b.mkv", "c.mkv"}));
     },
     {}},
    {QVC_FILE_RADIO_ON_OFF,
     "radio mode shows the radio folder and plays the station played last; again, the playlist comes back",
     [](WholeWindow& w) {
         // Two stations are in the folder but only jazz is named as the last one, so selecting or
         // playing rock would show as a failure.
         PlayTwoFiles(w);
         const QString radio = w.Folder() + "/radio";
         QDir().mkpath(radio);
         const QString station =
             w.MakeFile("radio/jazz.m3u", ("#EXTM3U\n" + LiveStations().Url("/jazz") + "\n").toUtf8());
         w.MakeFile("radio/rock.m3u", (LiveStations().Url("/rock") + "\n").toUtf8());
         w.Prefs().WriteString("Radio.Play.PlayPath", TSystemHelper::StrToHexStr(radio));
         w.Prefs().WriteString("Radio.Play.LastPlayRadio", station);
         w.Form().UpdateSettings();
         w.Notes["radio"] = radio + "/";
         w.Notes["station"] = station;
     },
     [](WholeWindow& w) {
         w.Key(Qt::Key_R, Qt::AltModifier);
         // The result of the wait is not used: if the stream never loads, the address noted below
         // differs and Check fails on it.
         w.WaitFor([&] { return w.Form().Playback().LoadedFileName() == LiveStations().Url("/jazz"); });
         // Radio mode is switched off again at the end of this step, so what it showed has to be
         // noted before that.
         w.Notes["shown"] = PanelShown(w);
         w.Notes["folder"] = Panel(w).Dir().Folder();
         w.Notes["selected"] = Panel(w).Dir().FileName();
         w.Notes["played"] = Panel(w).Dir().PredFN();
         w.Notes["stream"] = w.Form().Playback().LoadedFileName();
         w.Cmd(QVC_FILE_RADIO_ON_OFF);
         w.Pump(100);
     },
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Notes["shown"].toBool());
         EXPECT_EQ(w.Notes["folder"].toString(), w.Notes["radio"].toString());
         // Selected and played are compared with the station's file, the stream with the address
         // inside it: the folder view deals in files, the player in addresses.
         EXPECT_EQ(w.Notes["selected"].toString(), w.Notes["station"].toString());
         EXPECT_EQ(w.Notes["played"].toString(), w.Notes["station"].toString());
         EXPECT_EQ(w.Notes["stream"].toString(), LiveStations().Url("/jazz"));  // the station's own address
         EXPECT_FALSE(Panel(w).Dir().AdvDir());
         // Both films are back, so the station has not taken a place in the playlist that was
         // parked.
         EXPECT_EQ(w.Form().List().PlCount(), 2);
     },
     {}},
};

}  // namespace

// The start-up switch turns radio mode on before anything is played: the folder view shows the radio
// folder with the last station selected.
TEST(RadioStartSwitch, ShowsTheRadioFolderWithTheLastStation) {
    // The settings have to name the folder before the window exists, so the test's own folder is
    // of no use here and a temporary one is made first.
    QTemporaryDir radio;
    ASSERT_TRUE(radio.isValid());
    const QString station = radio.path() + "/jazz.m3u";
    QFile file(station);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("#EXTM3U\n" + LiveStations().Url("/jazz") + "\n").toUtf8());
    // Closing writes out what is still buffered; the window made next reads the station from disk.
    file.close();
    // The first list is the command line, the second the settings written before the window is
    // made.
    WholeWindow w({{"/ONRADIO"},
                   {{"Radio.Play.PlayPath", TSystemHelper::StrToHexStr(radio.path())},
                    {"Radio.Play.LastPlayRadio", station},
                    {"Playlist.External", "0"}}});
    ASSERT_TRUE(w.Started());
    w.Pump(200);
    EXPECT_TRUE(PanelShown(w));
    EXPECT_EQ(Panel(w).Dir().Folder(), radio.path() + "/");
    EXPECT_EQ(Panel(w).Dir().FileName(), station);
    // The stream comes over a connection and may load later than the folder shows, so it is waited
    // for and not compared at once.
    EXPECT_TRUE(w.WaitFor([&] {
        return w.Form().Playback().LoadedFileName() == LiveStations().Url("/jazz");
    })) << w.Form().Playback().LoadedFileName().toStdString();
}

// Radio mode on a last station that answers 404: the station is said, the radio folder shows, and the film
// plays on; switching radio off again gives the playlist back with the film.
TEST(RadioMode, ADeadLastStationLeavesTheFilmPlaying) {
    WholeWindow w;
    PlayTwoFiles(w);
    // Noted before radio mode starts, to compare with after the failure and again after switching
    // back.
    const QString film = w.Form().Playback().LoadedFileName();
    const QString radio = w.Folder() + "/radio";
    // The server has no route for this path, so the connection succeeds and it is the answer that
    // fails.
    const QString station = w.MakeFile("radio/gone.qvu", (LiveStations().Url("/404") + "\n").toUtf8());
    w.Prefs().WriteString("Radio.Play.PlayPath", TSystemHelper::StrToHexStr(radio));
    w.Prefs().WriteString("Radio.Play.LastPlayRadio", station);
    w.Form().UpdateSettings();
    // A message left from opening the films could otherwise satisfy the wait below before the
    // station was even tried.
    w.Form().Messages().ForgetLastInfo();
    w.Key(Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(w.WaitFor([&] {
        return w.Form().Messages().LastInfo() == w.Form().PlayerEnv().lang("Core.Alert.OpenError");
    })) << w.Form().Messages().LastInfo().toStdString();
    // The failure does not undo the switch: the folder view stays on the radio folder with the
    // dead station selected, ready for another choice.
    EXPECT_TRUE(PanelShown(w));
    EXPECT_EQ(Panel(w).Dir().Folder(), radio + "/");
    EXPECT_EQ(Panel(w).Dir().FileName(), station);
    EXPECT_EQ(w.Form().Playback().LoadedFileName(), film);
    // The name alone would also fit a film that was stopped or paused, so the player's state is
    // checked as well.
    EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPlaying);

    w.Cmd(QVC_FILE_RADIO_ON_OFF);
    // Both have to hold at the same moment: the panel is gone and the film is the loaded file.
    EXPECT_TRUE(w.WaitFor([&] { return !PanelShown(w) && w.Form().Playback().LoadedFileName() == film; }));
    EXPECT_EQ(w.Form().List().PlCount(), 2);
}
