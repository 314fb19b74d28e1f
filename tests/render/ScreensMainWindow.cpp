// The main window in the tour: idle, playing, full screen, without its playlist.
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "render/ScreensTour.h"

namespace qv {
namespace {

void PlayAFile(WholeWindow& w) {
    w.Open({w.MakeFile("Film of the week.mkv"), w.MakeFile("Second film.mkv")});
}

ScreenRows mainWindow{
    {"main-idle", [](WholeWindow&) {}},
    {"main-playing", [](WholeWindow& w) { w.Pump(300); }, "main", {}, false, PlayAFile},
    {"main-no-playlist", [](WholeWindow& w) { w.Cmd(QVC_WINDOW_PLAYLIST); }, "main", {}, false, PlayAFile},
};

}  // namespace
}  // namespace qv
