/*
 * Draws a temporary outline and divider lines over part of the video panel. ShowFrame stores the
 * kind, percentages and pens, then starts the timer and shows the widget; painting derives the
 * lines from those values and the current size, and Tick hides it when the time is up.
 */
#include "mainwindow/ZoneFrame.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "foundation/DialogRows.h"
#include "core/AreaSettings.h"

namespace qv {

QVector<QLine> ZoneDividerLines(int w, int h, int kind, int p1, int p2, int p3, int penWidth) {
    // Half the pen width, to keep line ends inside the area. Halves round to even, so width 1
    // gives 0 and width 3 gives 2.
    const int a = int(std::nearbyint(penWidth / 2.0));
    QVector<QLine> lines;
    auto vertical = [&](int x) { lines << QLine(x, a, x, h - a); };
    if (kind == 4) {
        if (p1 == 50) {
            vertical(int(std::nearbyint(w * 50 / 100.0)));
        } else {
            // The tenth is an integer: at width 805 the lines stand at 80, 240, 402, 560 and 720.
            for (int x : {(w / 10) * 1, (w / 10) * 3, w / 2, (w / 10) * 7, (w / 10) * 9})
                vertical(x);
        }
        return lines;
    }
    for (int p : {p1, p2, p3}) {
        // Zero means no divider at this place; a kind other than 1 to 4 gets no lines at all.
        if (p == 0)
            continue;
        if (kind == 2)
            vertical(int(std::nearbyint(w * p / 100.0)));
        else if (kind == 1 || kind == 3) {
            const int y = int(std::nearbyint(h * p / 100.0));
            lines << QLine(a, y, w - a, y);
        }
    }
    return lines;
}

TZoneFrame::TZoneFrame(QWidget* videoPanel) : QWidget(videoPanel) {
    setObjectName("ZoneFrame");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    hide();
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, &TZoneFrame::Tick);
}

void TZoneFrame::ShowFrame(const QRect& area, int kind, int p1, int p2, int p3, const TAreaSettings& st) {
    // An empty area is ignored, and a frame already up stays with its old timer.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    FKind = kind;
    FP1 = p1;
    FP2 = p2;
    FP3 = p3;
    FOutline = st.stRamkaArea;
    FDividers = st.stZonaArea;
    FOutlinePen = QPen(ColorFromRef(quint32(st.stColorArea)), std::max(st.stWidthArea, 1), st.stStyleArea);
    FDividerPen =
        QPen(ColorFromRef(quint32(st.stColorZonaArea)), std::max(st.stWidthZonaArea, 1), st.stStyleZonaArea);
    setGeometry(area);
    // The setting is in seconds, at least one. Starting a running timer restarts it, so a repeated
    // call extends the display.
    FTimer.start(std::max(st.stDeltaShow, 1) * 1000);
    show();
    // Puts the frame above the panel's other children, which could cover it otherwise.
    raise();
    update();
}

void TZoneFrame::Tick() {
    // Tick can also be called directly, before the timer has run out.
    FTimer.stop();
    hide();
}

QVector<QLine> TZoneFrame::Dividers() const {
    return FDividers ? ZoneDividerLines(width(), height(), FKind, FP1, FP2, FP3, FDividerPen.width())
                     : QVector<QLine>();
}

void TZoneFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(FDividerPen);
    p.drawLines(Dividers());
    if (FOutline) {
        p.setPen(FOutlinePen);
        const int a = int(std::nearbyint(FOutlinePen.width() / 2.0));
        // drawRect reaches one pixel beyond the given width and height, hence the - 1; the inset
        // keeps a thick pen from being cut off. Width 100 with pen 4 draws from 2 to 97.
        p.drawRect(a, a, width() - 2 * a - 1, height() - 2 * a - 1);
    }
}

}  // namespace qv
