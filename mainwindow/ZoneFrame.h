// The zone frame: lines drawn over the video that outline a mouse area and divide it into the zones a
// click there tells apart. It is a see-through child of the video panel that the mouse passes through,
// and it hides itself after the time the preferences give.
#pragma once

#include <QColor>
#include <QLine>
#include <QPen>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace qv {

struct TAreaSettings;

// The divider lines of an area w x h pixels: kind 2 (the top strip) and 4 (the time line) vertical,
// 1 and 3 (the side strips) horizontal, at the given per cents; the time line without a middle
// divider shows five, at a tenth, three tenths, the half, seven and nine tenths.
QVector<QLine> ZoneDividerLines(int w, int h, int kind, int p1, int p2, int p3, int penWidth);

class TZoneFrame : public QWidget {
public:
    explicit TZoneFrame(QWidget* videoPanel);

    // Shows the frame over `area` (in the panel's coordinates) with the dividers of `kind` at p1..p3
    // per cent; a frame already up is redrawn and its time starts again.
    void ShowFrame(const QRect& area, int kind, int p1, int p2, int p3, const TAreaSettings& st);
    // Hides it now.
    void Tick();
    bool Visible() const { return isVisible(); }
    int Kind() const { return FKind; }
    QVector<QLine> Dividers() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer FTimer;
    int FKind = 0, FP1 = 0, FP2 = 0, FP3 = 0;
    bool FOutline = true, FDividers = true;
    QPen FOutlinePen, FDividerPen;
};

}  // namespace qv
