#include "mainwindow/MainPopup.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>

#include "core/CmdCodes.h"
#include "core/SettingsSnapshot.h"
#include "foundation/OtherGlobalVars.h"
#include "menus/FullPopupMenu.h"
#include "skin/OptiSeeker.h"

namespace qv {

namespace {

bool Within(const QWidget* area, const QWidget* w) {
    return area && (w == area || area->isAncestorOf(w));
}

}  // namespace

TMainPopup::TMainPopup(std::unique_ptr<TPopupWindow> window, TRoles roles)
    : FWindow(std::move(window)),
      FRoles(roles),
      FMenu(std::make_unique<TFullPopupMenu>(FWindow->MenuRoles(), &FWindow->Widget())) {}

TMainPopup::~TMainPopup() = default;

void TMainPopup::OnFullPopup(const QPoint& globalPos, QWidget* underCursor) {
    if (FMenu->IsOpen())
        FMenu->CloseMenu();
    // The folder view over the playlist area has its own menu.
    if (Within(FWindow->FolderViewArea(), underCursor)) {
        FolderViewPopup(globalPos);
        return;
    }
    // Over the video with the position and speed control shown, the menu is its speed range.
    const TSettingsSnapshot& st = FRoles.Settings.Snapshot();
    if (Within(FWindow->VideoArea(), underCursor) && st.stAudioSw_Enabled && st.stPosSpeed)
        FMenu->PosDurPop = true;
    FMenu->Popup(globalPos, underCursor);
}

void TMainPopup::FolderViewPopup(const QPoint& globalPos) {
    FMenu->AdvDirPop = true;
    FMenu->Popup(globalPos, nullptr);
    FMenu->AdvDirPop = false;
}

bool TMainPopup::CommandButtonDown(int code) const {
    switch (code) {
        case QVC_WINDOW_FULLSCREEN:
            return FRoles.Layout.FullScreen();
        case QVC_WINDOW_STAY_ON_TOP:
            return FRoles.Layout.StayOnTop();
        case QVC_WINDOW_PLAYLIST:
            return FWindow->MenuRoles().Window.PlayListVisible();
        case QVC_SOUND_MUTE:
            return FRoles.Playback.MuteDown();
        case QVC_PLAYLIST_REPEAT:
            return FRoles.List.RepeatDown();
        case QVC_PLAYLIST_SHUFFLE:
            return isShuffleActivated;
        case QVC_PLAYLIST_BOOKMARKS:
            return FWindow->BookmarksShown();
        case QVC_FILE_RADIO_REC_START_STOP:
            return FRoles.Radio.RadioRecordDown();
        case QVC_PLAYBACK_SPEED_PLAY:
            return FRoles.Playback.GetPlayerState() == psSpeedPlay;
        default:
            return false;
    }
}

// The seek bar opens its own time-line menu, the video does what "Mouse.Right" says (1 is the menu), and
// the playlist hides itself instead when "Playlist.ShowOnMouseRClick" is set (its bottom bar keeps the
// menu).
bool TMainPopup::RightClickOpensMenu(const QWidget* widget) const {
    if (qobject_cast<const TOptiSeeker*>(widget))
        return false;
    const TSettingsSnapshot& st = FRoles.Settings.Snapshot();
    if (Within(FWindow->VideoArea(), widget))
        return st.stMouseRight == 1;
    if (Within(FWindow->PlayListArea(), widget) && !Within(FWindow->PlayListBottom(), widget))
        return !st.stPlayListShowOnMouseRClick;
    return true;
}

// The menu opens at the right button's release, after the control under the cursor had its click (a
// slider's right click may ask that no menu follows). The context-menu event of the press is taken
// away, so the search box shows the playlist menu instead of its own; the keyboard's menu key opens the
// menu at once wherever the focus is.
bool TMainPopup::RightClick(QObject* watched, QEvent* e) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &FWindow->Widget())
        return false;
    QPoint at;
    bool menuKey = false;
    if (e->type() == QEvent::ContextMenu) {
        auto* context = static_cast<QContextMenuEvent*>(e);
        menuKey = context->reason() == QContextMenuEvent::Keyboard;
        if (!menuKey)
            return true;
        at = context->globalPos();
    } else {
        auto* mouse = static_cast<QMouseEvent*>(e);
        // A release the parents see again after the widget ignored it, and right with left held (the
        // playlist's hint switch) are the controls' own.
        if (mouse->button() != Qt::RightButton || mouse->timestamp() == FLastRightRelease)
            return false;
        FLastRightRelease = mouse->timestamp();
        if ((mouse->buttons() & Qt::LeftButton) || !RightClickOpensMenu(widget))
            return false;
        at = mouse->globalPosition().toPoint();
    }
    QPointer<QWidget> under(widget);
    QMetaObject::invokeMethod(
        &FWindow->Widget(), [this, at, under] { OnFullPopup(at, under.data()); }, Qt::QueuedConnection);
    return menuKey;
}

}  // namespace qv
