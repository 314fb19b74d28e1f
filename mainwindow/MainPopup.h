// The main window's context menu. It owns the full menu and the window's side of it, and the state of the
// right clicks: the release that last opened the menu, so that a release its parents see again opens
// nothing more. It decides where a right click opens the menu and which menu it is, and answers which
// latched toggles the menus tick. Nothing else holds the menu: the window and its parts reach it here.
#pragma once

#include <QtGlobal>
#include <memory>

#include "core/CoreHost.h"
#include "menus/MenuHost.h"

class QEvent;
class QObject;
class QPoint;
class QWidget;

namespace qv {

class TFullPopupMenu;

// What the context menu needs of the main window.
class TPopupWindow {
public:
    virtual ~TPopupWindow() = default;
    // The window whose right clicks open the menu; the menu belongs to it.
    virtual QWidget& Widget() = 0;
    // The roles the menu reads and changes: what it shows and runs.
    virtual TMenuRoles MenuRoles() = 0;
    // The parts a right click tells apart; null while they are not made.
    virtual QWidget* VideoArea() const = 0;
    virtual QWidget* PlayListArea() const = 0;
    virtual QWidget* PlayListBottom() const = 0;
    // The folder view while it takes the playlist's place; null otherwise. It has a menu of its own.
    virtual QWidget* FolderViewArea() const = 0;
    // The playlist shows its bookmarks.
    virtual bool BookmarksShown() const = 0;
};

class TMainPopup {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TLayoutRole& Layout;
        TPlaybackRole& Playback;
        TListRole& List;
        TRadioRole& Radio;
    };
    TMainPopup(std::unique_ptr<TPopupWindow> window, TRoles roles);
    ~TMainPopup();

    TFullPopupMenu* FullMenu() const { return FMenu.get(); }
    // Opens the menu a right click at globalPos over the widget asks for (none for the tray icon).
    void OnFullPopup(const QPoint& globalPos, QWidget* underCursor);
    // The folder view's own menu.
    void FolderViewPopup(const QPoint& globalPos);
    // A right click or the keyboard's menu key in the window, as the window's event filter sees it; true
    // when the event is taken.
    bool RightClick(QObject* watched, QEvent* e);
    // Whether a right click on the widget opens the menu.
    bool RightClickOpensMenu(const QWidget* widget) const;
    // The latched toggles the menus tick.
    bool CommandButtonDown(int code) const;

private:
    std::unique_ptr<TPopupWindow> FWindow;
    TRoles FRoles;
    std::unique_ptr<TFullPopupMenu> FMenu;  // after the window's side, which it uses to its end
    quint64 FLastRightRelease = 0;
};

}  // namespace qv
