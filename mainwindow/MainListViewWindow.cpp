/*
 * Answers the playlist view's questions by passing them on to the main window and its parts. It
 * keeps no state besides the reference to the window, so each answer reflects the moment of the
 * call, and the window must outlive it.
 */
#include "mainwindow/MainListViewWindow.h"

#include "core/QVCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainPanelHooks.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/PlayListWindows.h"

namespace qv {

TMainPlayList& TMainListViewWindow::List() const {
    return F.List();
}

TPlaybackRole& TMainListViewWindow::Playback() const {
    return F.Playback();
}

std::unique_ptr<TPlayListPanelHooks> TMainListViewWindow::MakePanelHooks() {
    // Ownership goes to the caller, who still has to fill in the callbacks.
    return std::make_unique<TMainPanelHooks>(F);
}

TModelManager* TMainListViewWindow::RunningModels() const {
    return Core ? Core->MdlMgr() : nullptr;
}

bool TMainListViewWindow::FullScreen() const {
    return F.Layout().FullScreen();
}

bool TMainListViewWindow::LoadedHasVideo() const {
    return F.Playback().HasVideo();
}

void TMainListViewWindow::SoundLoadExternal(const QString& path) {
    F.SoundLoadExternal(path);
}

void TMainListViewWindow::SubsLoadExternal(const QString& path) {
    F.SubsLoadExternal(path);
}

void TMainListViewWindow::FileOSDInfo() {
    F.Tools().FileOSDInfo(QString());
}

TPlayListWindows* TMainListViewWindow::PlayListWindowsIfMade() const {
    // Asks without making the windows, unlike AdvancedPlayList below, which goes through
    // PlWindows.
    return F.Tools().PlWindowsIfMade();
}

TfrAdvPList* TMainListViewWindow::AdvancedPlayList() {
    return F.Tools().PlWindows().AdvWindow();
}

}  // namespace qv
