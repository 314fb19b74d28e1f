/*
 * Moves the window by a press and drag anywhere the caller allows it. Press arms the drag, and
 * Move waits for the pointer to travel the system's drag distance, then offers the move to the
 * window system. Only if that is refused does the window follow the pointer itself, kept partly on
 * the desktop by Target.
 */
#include "mainwindow/WindowDrag.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace qv {

namespace {

// How much of the window stays on the desktop however far it is dragged.
constexpr int kKeepVisible = 48;

QRect VirtualDesktop() {
    QRect all;
    for (const QScreen* screen : QGuiApplication::screens())
        all |= screen->geometry();
    return all;
}

}  // namespace

TWindowDrag::TWindowDrag(QWidget& window, TSystemMove systemMove)
    : FWindow(window), FSystemMove(std::move(systemMove)) {
    if (!FSystemMove) {
        FSystemMove = [](QWidget& w) {
            QWindow* handle = w.windowHandle();
            return handle && handle->startSystemMove();
        };
    }
}

bool TWindowDrag::Press(const QPoint& globalPos, bool leftButton) {
    // Reset first, so a refused press also ends an earlier drag.
    FArmed = FFollowing = false;
    if (!leftButton || FWindow.isFullScreen() || FWindow.isMaximized())
        return false;
    FPressedAt = globalPos;
    // Measured from the frame, because QWidget::move places the frame's corner too.
    FGrabOffset = globalPos - FWindow.frameGeometry().topLeft();
    FArmed = true;
    return true;
}

void TWindowDrag::Move(const QPoint& globalPos) {
    if (FArmed) {
        if ((globalPos - FPressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        // Disarmed before the attempt: after a successful system move both flags are false and
        // further moves are ignored.
        FArmed = false;
        if (FSystemMove(FWindow))
            return;
        FFollowing = true;
    }
    if (FFollowing)
        FWindow.move(Target(FGrabOffset, globalPos, FWindow.frameGeometry().size(), VirtualDesktop()));
}

QPoint TWindowDrag::Target(const QPoint& grabOffset, const QPoint& globalPos, const QSize& windowSize,
                           const QRect& desktop) {
    QPoint topLeft = globalPos - grabOffset;
    if (desktop.isEmpty())
        return topLeft;
    const int keepX = std::min(kKeepVisible, windowSize.width());
    const int keepY = std::min(kKeepVisible, windowSize.height());
    // For an 800x600 window on a 1920x1080 desktop at the origin, x stays within -752 to 1872 and
    // y within 0 to 1032, so the top edge never rises above the desktop.
    topLeft.setX(
        std::clamp(topLeft.x(), desktop.left() - windowSize.width() + keepX, desktop.right() - keepX + 1));
    topLeft.setY(std::clamp(topLeft.y(), desktop.top(), desktop.bottom() - keepY + 1));
    return topLeft;
}

}  // namespace qv
