// The folder view in the tour: the playlist area showing a folder while a film plays, its menu and its
// settings dialog.
#include <QPushButton>

#include "browse/AdvDirPanel.h"
#include "core/CmdCodes.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"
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

ScreenRows advDir{
    {"folder-view", [](WholeWindow& w) { w.Cmd(QVC_WINDOW_ADVDIR); }, "main", {}, false, FolderWithFilms},
    {"folder-view-compact",
     [](WholeWindow& w) { w.Cmd(QVC_WINDOW_ADVDIR_DIR_SIZE); },
     "main",
     {},
     false,
     InFolderView},
    {"menu-folder-view",
     [](WholeWindow& w) { w.Form().AdvDirHost().Panel()->findChild<QPushButton*>("pnButton")->click(); },
     "pmFull",
     {},
     false,
     InFolderView},
    {"folder-view-settings",
     [](WholeWindow& w) { w.Form().AdvDirHost().ShowSettings(); },
     "frmAdvDirSetings",
     {},
     false,
     InFolderView},
};

}  // namespace
}  // namespace qv
