#pragma once
// Where a window dragged by one of its lists lands: it snaps to the edges of the work area when they are
// close, or stays inside it, as the preferences ask.
#include <QPoint>
#include <QRect>
#include <QSize>

struct TWindowSnap {
    bool Sticky = false;  // "FrontEnd.Sticky": edges closer than a 85th of the screen's width snap
    bool Inside = false;  // "FrontEnd.DoNotAcrossWorkArea": the window stays inside the work area
    int ScreenWidth = 1920;
};

// The window's top-left corner for the wanted one; an invalid work area leaves it as it is.
QPoint SnapWindow(const QPoint& wanted, const QSize& size, const QRect& workArea, const TWindowSnap& snap);
