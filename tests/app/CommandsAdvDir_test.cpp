// The folder view in the playlist area, driven through the whole window: switching to it and back, the
// compact view, the folder favourites, the user's own folder and radio mode.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/CommandTable.h"
#include "browse/AdvDirPanel.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "foundation/SysHlp.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/PlayListPanel.h"

using namespace qv;

namespace {

TMainAdvDirHost& Panel(WholeWindow& w) {
    return w.Form().AdvDirHost();
}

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
    const QString folder = w.Folder() + "/" + name;
    QDir().mkpath(folder);
    for (const char* film : {"a.mkv", "b.mkv", "c.mkv"})
        w.MakeFile(name + "/" + film);
    return folder;
}

CommandRows advDir{
    {QVC_WINDOW_ADVDIR,
     "the playlist area becomes the folder view of the playing file's folder; the playlist is parked and "
     "holds the playing file alone",
     PlayTwoFiles,
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(PanelShown(w));
         EXPECT_EQ(Panel(w).Panel()->geometry(), w.Form().PlayListPanel()->rect());  // over the grid
         EXPECT_EQ(w.Form().PlCount(), 1);
         EXPECT_EQ(w.Form().PlPath(0), w.Form().LoadedFileName());
         EXPECT_EQ(Panel(w).Dir().Folder(), w.Folder() + "/");
         EXPECT_TRUE(QFile::exists(Panel(w).Dir().ParkFile()));
         EXPECT_TRUE(w.Prefs().ReadBool("PLDir.AdvDir"));
     },
     {{"Playlist.External", "0"}}},
    {QVC_WINDOW_ADVDIR,
     "a second switch brings the playlist back with both entries and the grid",
     PlayingInFolderView,
     {},
     [](WholeWindow& w) {
         EXPECT_FALSE(Panel(w).Dir().AdvDir());
         EXPECT_FALSE(Panel(w).Panel()->isVisible());
         EXPECT_EQ(w.Form().PlCount(), 2);
         EXPECT_TRUE(w.Form().PlPath(1).endsWith("two.mkv"));
     },
     {}},
    {QVC_WINDOW_ADVDIR_DIR_SIZE,
     "the compact view folds the folder pane to a line; again, it comes back",
     PlayingInFolderView,
     [](WholeWindow& w) {
         w.Notes["before"] = Panel(w).Panel()->FolderPaneWidth();
         w.Cmd(QVC_WINDOW_ADVDIR_DIR_SIZE);
         w.Pump();
         w.Notes["folded"] = Panel(w).Panel()->FolderPaneWidth();
         w.Cmd(QVC_WINDOW_ADVDIR_DIR_SIZE);
         w.Pump();
     },
     [](WholeWindow& w) {
         EXPECT_GT(w.Notes["before"].toInt(), 20);
         EXPECT_LE(w.Notes["folded"].toInt(), 1);
         EXPECT_GT(Panel(w).Panel()->FolderPaneWidth(), 20);
     },
     {}},
    {QVC_PLAYLIST_ADVDIR_FAVORITE,
     "the folder view opens with the folder favourites over it",
     PlayTwoFiles,
     [](WholeWindow& w) {
         QStringList seen;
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
         PlayTwoFiles(w);
         const QString mine = FilmFolder(w, "mine");
         w.Notes["mine"] = mine;
         w.Prefs().WriteString("PLDir.MyPath", TSystemHelper::StrToHexStr(mine));
     },
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(PanelShown(w));
         EXPECT_EQ(Panel(w).Dir().Folder(), w.Notes["mine"].toString() + "/");
         EXPECT_EQ(Panel(w).Dir().Files(), (QStringList{"a.mkv", "b.mkv", "c.mkv"}));
     },
     {}},
    {QVC_FILE_RADIO_ON_OFF,
     "radio mode shows the radio folder and plays the station played last; again, the playlist comes back",
     [](WholeWindow& w) {
         PlayTwoFiles(w);
         const QString radio = w.Folder() + "/radio";
         QDir().mkpath(radio);
         const QString station = w.MakeFile("radio/jazz.m3u", "#EXTM3U\nhttp://127.0.0.1:9/jazz\n");
         w.MakeFile("radio/rock.m3u", "http://127.0.0.1:9/rock\n");
         w.Prefs().WriteString("Radio.Play.PlayPath", TSystemHelper::StrToHexStr(radio));
         w.Prefs().WriteString("Radio.Play.LastPlayRadio", station);
         w.Notes["radio"] = radio + "/";
         w.Notes["station"] = station;
     },
     [](WholeWindow& w) {
         w.Cmd(QVC_FILE_RADIO_ON_OFF);
         w.Pump(100);
         w.Notes["shown"] = PanelShown(w);
         w.Notes["folder"] = Panel(w).Dir().Folder();
         w.Notes["selected"] = Panel(w).Dir().FileName();
         w.Notes["played"] = Panel(w).Dir().PredFN();
         w.Cmd(QVC_FILE_RADIO_ON_OFF);
         w.Pump(100);
     },
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Notes["shown"].toBool());
         EXPECT_EQ(w.Notes["folder"].toString(), w.Notes["radio"].toString());
         EXPECT_EQ(w.Notes["selected"].toString(), w.Notes["station"].toString());
         EXPECT_EQ(w.Notes["played"].toString(), w.Notes["station"].toString());
         EXPECT_FALSE(Panel(w).Dir().AdvDir());
         EXPECT_EQ(w.Form().PlCount(), 2);
     },
     {}},
};

}  // namespace

// The start-up switch turns radio mode on before anything is played: the folder view shows the radio
// folder with the last station selected.
TEST(RadioStartSwitch, ShowsTheRadioFolderWithTheLastStation) {
    QTemporaryDir radio;
    ASSERT_TRUE(radio.isValid());
    const QString station = radio.path() + "/jazz.m3u";
    QFile file(station);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#EXTM3U\nhttp://127.0.0.1:9/jazz\n");
    file.close();
    WholeWindow w({{"/ONRADIO"},
                   {{"Radio.Play.PlayPath", TSystemHelper::StrToHexStr(radio.path())},
                    {"Radio.Play.LastPlayRadio", station},
                    {"Playlist.External", "0"}}});
    ASSERT_TRUE(w.Started());
    w.Pump(200);
    EXPECT_TRUE(PanelShown(w));
    EXPECT_EQ(Panel(w).Dir().Folder(), radio.path() + "/");
    EXPECT_EQ(Panel(w).Dir().FileName(), station);
}
