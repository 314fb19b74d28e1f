// The window's panels and layout: sizes, full screen, on top, the control panel and the playlist panel's
// width.
#pragma once

#include <QString>
#include "foundation/NotBuilt.h"

class QRect;

namespace qv {

class TLayoutRole {
public:
    virtual ~TLayoutRole() = default;

    virtual void ShowPlayList(bool /*show*/, bool /*align*/) {
        NotBuilt(QStringLiteral("TLayoutRole::ShowPlayList"));
    }
    // The playlist panel shows once full screen ends (asked for while the window fills the screen).
    virtual void ShowPlayListAfterFullScreen() {
        NotBuilt(QStringLiteral("TLayoutRole::ShowPlayListAfterFullScreen"));
    }
    virtual bool PlayListVisible() const {
        NotBuilt(QStringLiteral("TLayoutRole::PlayListVisible"));
        return false;
    }
    virtual int PlayListWidth() const {
        NotBuilt(QStringLiteral("TLayoutRole::PlayListWidth"));
        return 0;
    }
    virtual void SetPlayListWidth(int /*width*/) {
        NotBuilt(QStringLiteral("TLayoutRole::SetPlayListWidth"));
    }
    // The playlist's width in the video look, in the mode the window is in: the one stored.
    virtual int KeptPlayListWidth() const = 0;
    virtual int MainWindowWidth() const {
        NotBuilt(QStringLiteral("TLayoutRole::MainWindowWidth"));
        return 0;
    }
    // The main window's width margin beside the video panel.
    virtual int VideoWidthMargin() const {
        NotBuilt(QStringLiteral("TLayoutRole::VideoWidthMargin"));
        return 13;
    }
    virtual bool FullScreen() const {
        NotBuilt(QStringLiteral("TLayoutRole::FullScreen"));
        return false;
    }
    virtual bool FullScreenEnabled() const {
        NotBuilt(QStringLiteral("TLayoutRole::FullScreenEnabled"));
        return true;
    }
    virtual void ResizeFullScreen() { NotBuilt(QStringLiteral("TLayoutRole::ResizeFullScreen")); }
    virtual void ResizeUser() { NotBuilt(QStringLiteral("TLayoutRole::ResizeUser")); }
    virtual void ResizeOriginal() {
        NotBuilt(QStringLiteral("TLayoutRole::ResizeOriginal"));
    }  // video at its own size, window centred
    // The window's place and size, the playlist's and the folder pane's widths: stored as the user's
    // size, and applied again.
    virtual void GetUserSize() = 0;
    virtual void SetUserSize() = 0;
    // After a full-screen switch: the video's size on screen, when the preferences ask for it.
    virtual void ShowVideoSize() = 0;
    virtual void ToggleCPanel() { NotBuilt(QStringLiteral("TLayoutRole::ToggleCPanel")); }
    virtual bool ControlPanelVisible() const {
        NotBuilt(QStringLiteral("TLayoutRole::ControlPanelVisible"));
        return false;
    }
    virtual void SetStayOnTop(bool /*on*/) { NotBuilt(QStringLiteral("TLayoutRole::SetStayOnTop")); }
    virtual bool StayOnTop() const {
        NotBuilt(QStringLiteral("TLayoutRole::StayOnTop"));
        return false;
    }
    virtual void ToggleMinimize() { NotBuilt(QStringLiteral("TLayoutRole::ToggleMinimize")); }
    virtual void ToggleMaximize() { NotBuilt(QStringLiteral("TLayoutRole::ToggleMaximize")); }
    // The playlist panel at its widest, or back to the width it had.
    virtual void TogglePlaylistSize() = 0;
    // Sizes the window so the picture shows at percent of its own size; the size on screen.
    virtual void ResizeScaled(int percent, bool showInfo) = 0;
    virtual QRect WindowBounds() const = 0;
    virtual void SetWindowBounds(const QRect& bounds) = 0;
    // Places the on-screen display again after the panels moved.
    virtual void MapOSD() = 0;
};

}  // namespace qv
