// The main window as its tools see it: the window the dialogs stand over, the window's sides of the open
// dialogs, the playback dialogs, the playlist windows, the media information and the settings dialog, and
// what the open dialogs need of the window.
#pragma once

#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/MainTools.h"

namespace qv {

class TfrMain;

class TMainToolsWindow : public TToolsWindow, public TBrowseWindow {
public:
    explicit TMainToolsWindow(TfrMain& form) : F(form) {}

    QWidget& Widget() override;
    std::unique_ptr<TBrowseWindowsHost> MakeBrowse() override;
    std::unique_ptr<TPlaybackDialogs> MakeDialogs() override;
    std::unique_ptr<TPlayListWindows> MakePlayListWindows() override;
    std::unique_ptr<TMediaInfoCommands> MakeInfoCommands() override;
    std::unique_ptr<TConfigHost> MakeConfigHost() override;
    bool EditSelectedStation() override;
    void PopupFavoriteFiles(const QPoint& globalPos) override;
    QImage SkinImage(const QString& id) const override;

private:
    TfrMain& F;
};

}  // namespace qv
