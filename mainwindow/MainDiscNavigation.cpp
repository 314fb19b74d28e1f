// The main window's part in disc navigation: the disc's title text and the window after another Blu-ray
// playlist started.
#include "mainwindow/MainForm.h"
#include "mainwindow/RendererEvents.h"
#include "playback/Player.h"
#include "playlist/PlayList.h"

namespace qv {

QString TfrMain::dvdCurrentTitle() const {
    return FEvents ? FEvents->dvdCurrentTitle : QString();
}

void TfrMain::discPlaylistOpened() {
    FPlayback->DiscPlaylistOpened();
    ApplyOpenWindowRules();
}

}  // namespace qv
