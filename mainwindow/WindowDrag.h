#pragma once
// Moving the frameless main window by a drag on its caption bar or control panel: the window manager
// moves it where it supports that, the window follows the cursor itself otherwise.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace qv {

class TWindowDrag {
public:
    // Hands the move to the window manager; false where it cannot take it.
    using TSystemMove = std::function<bool(QWidget& window)>;

    explicit TWindowDrag(QWidget& window, TSystemMove systemMove = {});

    // A left press arms a move; false when none can begin (another button, a full-screen window).
    // The move begins once the cursor has gone the drag distance with the button held: a window
    // manager given the move at the press would keep it after a quick click's release.
    bool Press(const QPoint& globalPos, bool leftButton);
    void Move(const QPoint& globalPos);
    void Release() { FArmed = FFollowing = false; }
    // A press is armed or the window follows the cursor.
    bool Following() const { return FArmed || FFollowing; }

    // Where the window goes for the cursor at globalPos: a part of it stays on a screen.
    static QPoint Target(const QPoint& grabOffset, const QPoint& globalPos, const QSize& windowSize,
                         const QRect& desktop);

private:
    QWidget& FWindow;
    TSystemMove FSystemMove;
    QPoint FPressedAt;
    QPoint FGrabOffset;
    bool FArmed = false;
    bool FFollowing = false;
};

}  // namespace qv
