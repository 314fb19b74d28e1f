/*
 * Connects the renderer's side to the main form: player creation, video panel and wake target come
 * from the form, the end-of-file settings from its navigation.
 */
#include "mainwindow/MainSurfaceWindow.h"

#include "mainwindow/MainForm.h"
#include "mainwindow/MainNavigation.h"

namespace qv {

TPlayer& TMainSurfaceWindow::CreatePlayer(TSymbolResolver resolver) {
    return F.Playback().CreatePlayer(std::move(resolver));
}

TVideoPanel* TMainSurfaceWindow::VideoPanel() const {
    return F.VideoPanel();
}

QObject& TMainSurfaceWindow::WakeTarget() {
    return F;
}

TEndOfMediaSettings TMainSurfaceWindow::EndOfMediaSettings() const {
    return F.Parts().Navigation->Settings();
}

void TMainSurfaceWindow::EndOfMedia(TEndOfMediaSettings& settings) {
    // The temporary works on the caller's settings, where OnPlayerDone's changes remain.
    TEndOfMedia(*F.Parts().Navigation, settings).OnPlayerDone();
}

}  // namespace qv
