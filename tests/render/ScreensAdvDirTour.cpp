// The folder view in the tour: the playlist area showing a folder while a film plays, its menu and its
// settings dialog, and the station dialog on a folder of station files.
#include <QPushButton>

#include "browse/AdvDirPanel.h"
#include "core/CmdCodes.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainRadio.h"
#include "render/ScreensTour.h"

namespace qv {
namespace {

void FolderWithFilms(WholeWindow& w) {
    QStringList films;
    for (const char* name : {"Harbour Lights.mkv", "Morning Walk.mkv", "Night Train.mp4", "Song of Rain.mp3"})
        films << w.MakeFile(name);
    w.MakeFile("Extras/clip.mkv");
    w.Open({films[1]});
}

void InFolderView(WholeWindow& w) {
    FolderWithFilms(w);
    w.Cmd(QVC_WINDOW_ADVDIR);
}

// The folder view on a folder of station files, one of them selected.
void InRadioFolder(WholeWindow& w) {
    InFolderView(w);
    const QString harbour = w.MakeFile("Radio/Harbour FM.qvu",
                                       "http://127.0.0.1:9/harbour\nNight jazz from the docks\ngenre: jazz\n"
                                       "mt: MP3\nbr: 128\nco: Norway\nlang: Norwegian\n");
    w.MakeFile("Radio/Night Talk.qvu", "http://127.0.0.1:9/talk\ngenre: talk\n");
    TMainAdvDirHost& dir = w.Form().Radio().AdvDirHost();
    dir.Dir().SelectFN(harbour);
    dir.Refresh();
}

ScreenRows advDir{
    {"folder-view", [](WholeWindow& w) { w.Cmd(QVC_WINDOW_ADVDIR); }, "main", {}, false, FolderWithFilms},
    {"folder-view-compact",
     [](WholeWindow& w) { w.Cmd(QVC_WINDOW_ADVDIR_DIR_SIZE); },
     "main",
     {},
     false,
     InFolderView},
    {"menu-folder-view",
     [](WholeWindow& w) {
         w.Form().Radio().AdvDirHost().Panel()->findChild<QPushButton*>("pnButton")->click();
     },
     "pmFull",
     {},
     false,
     InFolderView},
    {"radio-station-new-file",
     [](WholeWindow& w) { w.Cmd(QVC_FILE_OPEN_URL); },
     "frmRS_NewItem",
     {},
     false,
     InRadioFolder},
    {"radio-station-edit-file",
     [](WholeWindow& w) { w.Cmd(QVC_PLAYLIST_RENAME_FILE); },
     "frmRS_NewItem",
     {},
     false,
     InRadioFolder},
    // A station that did not answer is marked as the playlist marks a broken entry.
    {"folder-view-dead-station",
     [](WholeWindow& w) {
         TMainAdvDirHost& dir = w.Form().Radio().AdvDirHost();
         const QString talk = w.Folder() + "/Radio/Night Talk.qvu";
         dir.PlayFile(talk);
         w.WaitFor([&] { return dir.Dir().IsBroken(talk); });
         dir.Dir().SelectFN(w.Folder() + "/Radio/Harbour FM.qvu");  // the mark's own colour shows unselected
         dir.Refresh();
         w.Pump(100);
     },
     "main",
     {},
     false,
     InRadioFolder},
    {"folder-view-settings",
     [](WholeWindow& w) { w.Form().Radio().AdvDirHost().ShowSettings(); },
     "frmAdvDirSetings",
     {},
     false,
     InFolderView},
};

}  // namespace
}  // namespace qv
