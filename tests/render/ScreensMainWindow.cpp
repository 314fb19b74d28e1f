// The main window in the tour: idle, playing, in the audio look, full screen, without its playlist.
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "render/ScreensTour.h"

namespace qv {
namespace {

void PlayAFile(WholeWindow& w) {
    w.Open({w.MakeFile("Film of the week.mkv"), w.MakeFile("Second film.mkv")});
}

void PlaySound(WholeWindow& w) {
    w.Renderer().videoConnected = false;
    w.Open({w.MakeFile("Song of the week.mp3"), w.MakeFile("Film of the week.mkv")});
}

ScreenRows mainWindow{
    {"main-idle", [](WholeWindow&) {}},
    // The idle logo is drawn at the size shown: small and large windows both show it sharp.
    {"main-idle-small",
     [](WholeWindow& w) {
         w.Form().resize(420, 300);
         w.Pump(200);
     }},
    {"main-idle-large",
     [](WholeWindow& w) {
         w.Form().resize(1400, 900);
         w.Pump(200);
     }},
    {"main-playing", [](WholeWindow& w) { w.Pump(300); }, "main", {}, false, PlayAFile},
    // Sound wears the audio skin; the skin change comes from the event loop.
    {"main-audio-look", [](WholeWindow& w) { w.Pump(300); }, "main", {}, false, PlaySound},
    {"main-no-playlist", [](WholeWindow& w) { w.Cmd(QVC_WINDOW_PLAYLIST); }, "main", {}, false, PlayAFile},
};

}  // namespace
}  // namespace qv
