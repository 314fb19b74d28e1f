/*
 * Answers what the tools and the open dialogs ask of the main window by building objects on the
 * form F or forwarding to it. Each Make call returns a new object owned by the caller and nothing
 * is cached here, so reusing one is the caller's task. The open dialogs' host receives this
 * adapter and four of the form's roles, while the other objects receive the form itself.
 */
#include "mainwindow/MainToolsWindow.h"

#include "mainwindow/AdvDirHost.h"
#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/ConfigHost.h"
#include "mainwindow/InfoCommands.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/PlaybackDialogs.h"
#include "menus/FullPopupMenu.h"

namespace qv {

QWidget& TMainToolsWindow::Widget() {
    return F;
}

std::unique_ptr<TBrowseWindowsHost> TMainToolsWindow::MakeBrowse() {
    const THostRoles roles = F.Roles();
    return std::make_unique<TBrowseWindowsHost>(
        *this, TBrowseWindowsHost::TRoles{roles.Settings, roles.Playback, roles.List, roles.ListView});
}

std::unique_ptr<TPlaybackDialogs> TMainToolsWindow::MakeDialogs() {
    return std::make_unique<TPlaybackDialogs>(F);
}

std::unique_ptr<TPlayListWindows> TMainToolsWindow::MakePlayListWindows() {
    return std::make_unique<TPlayListWindows>(F);
}

std::unique_ptr<TMediaInfoCommands> TMainToolsWindow::MakeInfoCommands() {
    return std::make_unique<TMediaInfoCommands>(F);
}

std::unique_ptr<TConfigHost> TMainToolsWindow::MakeConfigHost() {
    return std::make_unique<TMainConfigHost>(F);
}

// Only a folder view that exists can have a station file selected; asking builds none.
bool TMainToolsWindow::EditSelectedStation() {
    TMainAdvDirHost* dir = F.Radio().AdvDirIfMade();
    // False lets the caller go on with its own action, as the rename command does with the
    // playlist.
    return dir && dir->EditSelectedStation();
}

void TMainToolsWindow::PopupFavoriteFiles(const QPoint& globalPos) {
    if (TFullPopupMenu* menu = F.Popup().FullMenu()) {
        // Set before the popup handler runs, so that it is already in place when the handler works
        // with the menu.
        menu->flFavoritePopup = true;
        F.Popup().OnFullPopup(globalPos, nullptr);
    }
}

QImage TMainToolsWindow::SkinImage(const QString& id) const {
    return F.SkinImage(id);
}

}  // namespace qv
