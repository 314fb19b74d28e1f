#pragma once
// Moving the frameless main window by a drag on its caption bar or control panel: the window manager
// moves it where it supports that, the window follows the cursor itself otherwise.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace qv {

class TWindowDrag {
public:
    explicit TWindowDrag(QWidget& window) : FWindow(window) {}

    // A left press begins a move; false when none begins (another button, a full-screen window).
    bool Press(const QPoint& globalPos, bool leftButton);
    void Move(const QPoint& globalPos);
    void Release() { FFollowing = false; }
    bool Following() const { return FFollowing; }

    // Where the window goes for the cursor at globalPos: a part of it stays on a screen.
    static QPoint Target(const QPoint& grabOffset, const QPoint& globalPos, const QSize& windowSize,
                         const QRect& desktop);

private:
    QWidget& FWindow;
    QPoint FGrabOffset;
    bool FFollowing = false;
};

}  // namespace qv
