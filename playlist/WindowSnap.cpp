/*
 * Moves a wanted window position to the edges of a rectangle when they are near, or clamps it
 * inside, treating the horizontal and vertical coordinates separately.
 */
#include "playlist/WindowSnap.h"

#include <algorithm>
#include <cstdlib>

QPoint SnapWindow(const QPoint& wanted, const QSize& size, const QRect& r, const TWindowSnap& snap) {
    int l = wanted.x(), t = wanted.y();
    if ((!snap.Sticky && !snap.Inside) || !r.isValid())
        return wanted;
    // QRect::right() is left + width - 1, so the outer edges are computed here instead.
    const int right = r.left() + r.width(), bottom = r.top() + r.height();
    if (snap.Sticky) {
        // A width of 1920 gives 22, so gaps of up to 21 pixels snap.
        const int s = snap.ScreenWidth / 85;
        const bool inside = snap.Inside;
        if (std::abs(l - r.left()) < s || (inside && l < r.left()))
            l = r.left();
        if (std::abs(t - r.top()) < s || (inside && t < r.top()))
            t = r.top();
        if (std::abs(l + size.width() - right) < s || (inside && l > right - size.width()))
            l = right - size.width();
        if (std::abs(t + size.height() - bottom) < s || (inside && t > bottom - size.height()))
            t = bottom - size.height();
        return {l, t};
    }
    // The left and top limits are applied last, so a window larger than the area keeps its
    // top-left corner inside.
    l = std::max(std::min(l, right - size.width()), r.left());
    t = std::max(std::min(t, bottom - size.height()), r.top());
    return {l, t};
}
