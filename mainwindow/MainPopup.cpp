// The main window's context menu: where a right click opens it and which widget it asks about.
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>

#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/VideoPanel.h"
#include "menus/FullPopupMenu.h"
#include "playlist/PlayGrid.h"
#include "skin/OptiSeeker.h"

namespace qv {

namespace {

bool Within(const QWidget* area, const QWidget* w) {
    return area && (w == area || area->isAncestorOf(w));
}

}  // namespace

void TfrMain::OnFullPopup(const QPoint& globalPos, QWidget* underCursor) {
    if (!pmFull)
        return;
    if (pmFull->IsOpen())
        pmFull->CloseMenu();
    // The folder view over the playlist area has its own menu.
    TMainAdvDirHost* dir = FRadio->AdvDirIfMade();
    if (dir && dir->Dir().AdvDir() && Within(dir->Panel(), underCursor)) {
        dir->Popup(globalPos);
        return;
    }
    // Over the video with the position and speed control shown, the menu is its speed range.
    if (Within(pnVideo, underCursor) && st.stAudioSw_Enabled && st.stPosSpeed)
        pmFull->PosDurPop = true;
    pmFull->Popup(globalPos, underCursor);
}

bool TfrMain::CommandButtonDown(int code) const {
    switch (code) {
        case QVC_WINDOW_FULLSCREEN:
            return Layout().FullScreen();
        case QVC_WINDOW_STAY_ON_TOP:
            return Layout().StayOnTop();
        case QVC_WINDOW_PLAYLIST:
            return PlayListVisible();
        case QVC_SOUND_MUTE:
            return FPlayback->MuteDown();
        case QVC_PLAYLIST_REPEAT:
            return List().RepeatDown();
        case QVC_PLAYLIST_SHUFFLE:
            return isShuffleActivated;
        case QVC_PLAYLIST_BOOKMARKS:
            return FListView->Grid() && FListView->Grid()->FShowBookmarks;
        case QVC_FILE_RADIO_REC_START_STOP:
            return FRadio->RadioRecordDown();
        case QVC_PLAYBACK_SPEED_PLAY:
            return FPlayback->GetPlayerState() == psSpeedPlay;
        default:
            return false;
    }
}

// Whether a right click on the widget opens the menu: the seek bar opens its own time-line menu, the
// video does what "Mouse.Right" says (1 is the menu), and the playlist hides itself instead when
// "Playlist.ShowOnMouseRClick" is set (its bottom bar keeps the menu).
bool TfrMain::RightClickOpensMenu(const QWidget* widget) const {
    if (qobject_cast<const TOptiSeeker*>(widget))
        return false;
    if (Within(pnVideo, widget))
        return st.stMouseRight == 1;
    if (Within(pnPlayList, widget) && !Within(pnPlayListBottom, widget))
        return !st.stPlayListShowOnMouseRClick;
    return true;
}

// The menu opens at the right button's release, after the control under the cursor had its click (a
// slider's right click may ask that no menu follows). The context-menu event of the press is taken
// away, so the search box shows the playlist menu instead of its own; the keyboard's menu key opens the
// menu at once wherever the focus is.
bool TfrMain::RightClick(QObject* watched, QEvent* e) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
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
        this, [this, at, under] { OnFullPopup(at, under.data()); }, Qt::QueuedConnection);
    return menuKey;
}

}  // namespace qv
