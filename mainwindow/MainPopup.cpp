// The main window's context menu: where a right click opens it and which widget it asks about.
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>

#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/VideoPanel.h"
#include "menus/FullPopupMenu.h"
#include "playlist/PlayGrid.h"
#include "skin/OptiSeeker.h"

namespace qv {

void TfrMain::OnFullPopup(const QPoint& globalPos, QWidget* underCursor) {
    if (!pmFull)
        return;
    if (pmFull->IsOpen())
        pmFull->CloseMenu();
    pmFull->Popup(globalPos, underCursor);
}

bool TfrMain::CommandButtonDown(int code) const {
    switch (code) {
        case QVC_WINDOW_FULLSCREEN:
            return FullScreen();
        case QVC_WINDOW_STAY_ON_TOP:
            return StayOnTop();
        case QVC_WINDOW_PLAYLIST:
            return PlayListVisible();
        case QVC_SOUND_MUTE:
            return MuteDown();
        case QVC_PLAYLIST_REPEAT:
            return RepeatDown();
        case QVC_PLAYLIST_SHUFFLE:
            return isShuffleActivated;
        case QVC_PLAYLIST_BOOKMARKS:
            return PlayGrid && PlayGrid->FShowBookmarks;
        case QVC_FILE_RADIO_REC_START_STOP:
            return RadioRecordDown();
        case QVC_PLAYBACK_SPEED_PLAY:
            return GetPlayerState() == psSpeedPlay;
        default:
            return false;
    }
}

// The menu opens at the right button's release, after the control under the cursor had its click (a
// slider's right click may ask that no menu follows). The context-menu event of the press is taken
// away, so the search box shows the playlist menu instead of its own; the keyboard's menu key opens the
// menu at once.
bool TfrMain::RightClick(QObject* watched, QEvent* e) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    const bool menuKey = e->type() == QEvent::ContextMenu &&
                         static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard;
    QPoint at;
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() != Qt::RightButton)
            return false;
        // A release the parents see again after the widget ignored it.
        if (mouse->timestamp() == FLastRightRelease)
            return false;
        FLastRightRelease = mouse->timestamp();
        // Right with left held belongs to the control (the playlist's hint switch).
        if (mouse->buttons() & Qt::LeftButton)
            return false;
        at = mouse->globalPosition().toPoint();
    } else if (menuKey) {
        at = static_cast<QContextMenuEvent*>(e)->globalPos();
    }
    // The seek bar opens its own time-line menu.
    if (qobject_cast<TOptiSeeker*>(widget))
        return e->type() == QEvent::ContextMenu;
    // The right button on the video does what "Mouse.Right" says; 1 is the menu.
    const bool onVideo = pnVideo && (widget == pnVideo || pnVideo->isAncestorOf(widget));
    if (onVideo && !menuKey && (!Core || !Core->Prefs() || Core->Prefs()->ReadInteger("Mouse.Right") != 1))
        return e->type() == QEvent::ContextMenu;
    if (e->type() == QEvent::ContextMenu && !menuKey)
        return true;
    QPointer<QWidget> under(widget);
    QMetaObject::invokeMethod(
        this, [this, at, under] { OnFullPopup(at, under.data()); }, Qt::QueuedConnection);
    return menuKey;
}

}  // namespace qv
