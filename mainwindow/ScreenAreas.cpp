/*
 * Works out which mouse area of the panel a point falls in, what it does there and what value a
 * drag sets. Edge texts are parsed, resolved to screen coordinates and joined into boxes; TestArea
 * and ClickArea try the six boxes on the point and fill a TAreaHit. Points are tested in screen
 * coordinates, while the frames returned are relative to the panel. Nothing is kept between calls,
 * so the caller holds the value at the press for AreaDragValue.
 */
#include "mainwindow/ScreenAreas.h"

#include <algorithm>
#include <cmath>

#include "core/AreaSettings.h"

namespace qv {

// "-15%" loses its sign and all from the per cent mark on, which leaves 15 with FromFar and
// Percent set. A text that is no edge gets the value 0.
TAreaEdge ParseAreaEdge(const QString& written) {
    TAreaEdge edge;
    QString text = written.trimmed();
    if (text.startsWith('-')) {
        edge.FromFar = true;
        text.remove(0, 1);
    }
    const int percent = text.indexOf('%');
    if (percent >= 0) {
        edge.Percent = true;
        text.truncate(percent);
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    // A second sign ("--5%") or a negative size is no edge.
    edge.Valid = ok && value >= 0 && !text.startsWith('+') && !text.startsWith('-');
    edge.Value = edge.Valid ? value : 0;
    return edge;
}

int ResolveAreaEdge(const TAreaEdge& edge, int min, int size) {
    if (size <= 0)
        return min;
    const int offset =
        edge.Percent ? int(std::nearbyint(std::min(edge.Value, 100) * size / 100.0)) : edge.Value;
    // For a span from 100 of 1920 pixels, "10%" gives 292, "-10%" 1828 and "-1" 2019. "-0" would
    // be 2020, one past the end, and is clamped to 2019. The sum is in 64 bits so that a huge
    // pixel value cannot overflow before the clamp.
    const qint64 at = edge.FromFar ? qint64(min) + size - offset : qint64(min) + offset;
    return int(std::clamp<qint64>(at, min, qint64(min) + size - 1));
}

namespace {

struct TBox {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool Valid = false;
};

// One bad edge or an empty panel makes the whole box invalid. The order of the edges is not
// checked: PointToRegion refuses a crossed box, and MyRegion gives it no size.
TBox ResolveBox(const QRect& panel, const QString& xs1, const QString& ys1, const QString& xs2,
                const QString& ys2) {
    const TAreaEdge e[4] = {ParseAreaEdge(xs1), ParseAreaEdge(ys1), ParseAreaEdge(xs2), ParseAreaEdge(ys2)};
    TBox box;
    box.Valid =
        e[0].Valid && e[1].Valid && e[2].Valid && e[3].Valid && panel.width() > 0 && panel.height() > 0;
    if (!box.Valid)
        return box;
    box.x1 = ResolveAreaEdge(e[0], panel.left(), panel.width());
    box.y1 = ResolveAreaEdge(e[1], panel.top(), panel.height());
    box.x2 = ResolveAreaEdge(e[2], panel.left(), panel.width());
    box.y2 = ResolveAreaEdge(e[3], panel.top(), panel.height());
    return box;
}

// The span must not be zero; PointToRegion turns flat boxes away before it calls this.
int Percent(int offset, int span) {
    return int(std::nearbyint(100.0 * offset / span));
}

}  // namespace

bool PointToRegion(const QPoint& p, const QRect& panel, const QString& xs1, const QString& ys1,
                   const QString& xs2, const QString& ys2, int* procentX, int* procentY) {
    const TBox b = ResolveBox(panel, xs1, ys1, xs2, ys2);
    if (!b.Valid || b.x2 <= b.x1 || b.y2 <= b.y1)
        return false;
    // All four edges belong to the box, so neighbouring areas share the line where they meet and
    // the order of the search decides between them.
    if (p.x() < b.x1 || p.x() > b.x2 || p.y() < b.y1 || p.y() > b.y2)
        return false;
    if (procentX)
        *procentX = Percent(p.x() - b.x1, b.x2 - b.x1);
    // Screen y grows downwards, hence the reversal: in a box from 100 to 300 a point at 150 lies
    // 25 per cent down and gives 75.
    if (procentY)
        *procentY = 100 - Percent(p.y() - b.y1, b.y2 - b.y1);
    return true;
}

QRect MyRegion(const QRect& panel, const QString& xs1, const QString& ys1, const QString& xs2,
               const QString& ys2) {
    TBox b = ResolveBox(panel, xs1, ys1, xs2, ys2);
    if (!b.Valid)
        return QRect();
    // "-1" resolves to the last pixel, which would leave the width one short. In a panel 1920 wide
    // starting at 0, an area from 1728 becomes 192 wide instead of 191.
    if (xs2.trimmed() == "-1")
        b.x2 = panel.left() + panel.width();
    if (ys2.trimmed() == "-1")
        b.y2 = panel.top() + panel.height();
    return QRect(b.x1 - panel.left(), b.y1 - panel.top(), std::max(b.x2 - b.x1, 0), std::max(b.y2 - b.y1, 0));
}

bool AreasLive(bool global, const TAreaSettings& st, bool fullScreen) {
    return global && (fullScreen || st.stGlobalAllRejim);
}

// Choice 1 gives aaZoomToggle (12) and choice 8 gives aaNextAudio (19).
int CornerAction(int choice) {
    return choice >= 1 && choice <= 8 ? aaZoomToggle + choice - 1 : aaNone;
}

namespace {

struct TAreaSpec {
    int xs1, ys1, xs2, ys2;  // indexes into the grid
};
// Areas 1..6: left, top, right, bottom, top-left, top-right.
constexpr TAreaSpec kAreas[6] = {{0, 1, 1, 2}, {1, 0, 2, 1}, {2, 1, 3, 2},
                                 {0, 2, 3, 3}, {0, 0, 1, 1}, {2, 0, 3, 1}};

// The area must be 1 to 6: here and in the helpers below it indexes an array unchecked.
bool AreaOn(const TAreaSettings& st, int area) {
    const bool on[6] = {st.stArea1, st.stArea2, st.stArea3, st.stArea4, st.stArea5, st.stArea6};
    return on[area - 1];
}

bool AreaHint(const TAreaSettings& st, int area) {
    const bool hint[6] = {st.stHintLeft,   st.stHintTop,     st.stHintRight,
                          st.stHintBottom, st.stHintLeftTop, st.stHintRightTop};
    return hint[area - 1];
}

// Numbers above aaSeek, the time line and corner actions among them, count as none on a side
// strip.
int SideAction(int choice) {
    return choice > 0 && choice <= aaSeek ? choice : aaNone;
}

bool Hits(const QPoint& p, const QRect& panel, const TAreaGrid& g, int area, int* px, int* py) {
    const TAreaSpec& a = kAreas[area - 1];
    return PointToRegion(p, panel, g.mx[a.xs1], g.my[a.ys1], g.mx[a.xs2], g.my[a.ys2], px, py);
}

QRect Frame(const QRect& panel, const TAreaGrid& g, int area) {
    const TAreaSpec& a = kAreas[area - 1];
    return MyRegion(panel, g.mx[a.xs1], g.my[a.ys1], g.mx[a.xs2], g.my[a.ys2]);
}

}  // namespace

TAreaHit TestArea(const QPoint& p, const QRect& panel, const TAreaGrid& grid, const TAreaSettings& st,
                  const TAreaChoices& choices) {
    TAreaHit hit;
    for (int area = 1; area <= 6; ++area) {
        // A miss does not write the percentages, so they stay -1 when no area is hit.
        if (!AreaOn(st, area) || !Hits(p, panel, grid, area, &hit.ProcentX, &hit.ProcentY))
            continue;
        hit.Area = area;
        hit.Frame = Frame(panel, grid, area);
        const int side[3] = {choices.Left, choices.Top, choices.Right};
        hit.Action = area <= 3   ? SideAction(side[area - 1])
                     : area == 4 ? aaTimeLine
                     : area == 5 ? aaZoomToggle
                                 : aaMouseSettings;
        // A side strip shows dividers only for volume or speed, the bottom strip whatever its
        // mode, and the corners keep 0.
        if (area <= 3)
            hit.Divider = hit.Action == aaVolume || hit.Action == aaSpeed ? area : 0;
        else if (area == 4)
            hit.Divider = 4;
        hit.ShowFrame = AreaHint(st, area);
        return hit;
    }
    return hit;
}

TAreaHit ClickArea(const QPoint& p, const QRect& panel, const TAreaGrid& grid, const TAreaSettings& st,
                   const TAreaChoices& choices, bool shift) {
    TAreaHit hit;
    // There is no early exit, so a higher area overrides a lower one. On the point where areas 1,
    // 2 and 5 meet, with all three on, this finds the corner 5 while TestArea finds 1.
    for (int area = 1; area <= 6; ++area) {
        int px = -1, py = -1;
        if (!AreaOn(st, area) || !Hits(p, panel, grid, area, &px, &py))
            continue;
        hit.Area = area;
        hit.ProcentX = px;
        hit.ProcentY = py;
        hit.Frame = Frame(panel, grid, area);
    }
    switch (hit.Area) {
        case 1:
            hit.Action = SideAction(choices.Left);
            break;
        case 2:
            hit.Action = SideAction(choices.Top);
            break;
        case 3:
            hit.Action = SideAction(choices.Right);
            break;
        case 4:
            hit.Action = aaTimeLine;
            break;
        case 5:
            hit.Action = shift ? aaZoomToggle : CornerAction(choices.LeftTop);
            break;
        case 6:
            hit.Action = shift ? aaMouseSettings : CornerAction(choices.RightTop);
            break;
        default:
            break;
    }
    hit.ProcentD = hit.Area == 1 || hit.Area == 3 ? hit.ProcentY : hit.ProcentX;
    return hit;
}

int AreaDragValue(int action, int down, int delta, int fullScale, Qt::KeyboardModifiers mods, int volumeMax) {
    if (fullScale <= 0)
        return down;
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
    // The drag as a share of the full scale, times k: 50 of 500 pixels with k 200 moves the volume
    // by 20, with Ctrl's 400 by 40.
    auto scaled = [&](int k) { return int(std::nearbyint(double(delta) / fullScale * k)); };
    switch (action) {
        case aaVolume:
            return std::clamp(down + scaled(ctrl ? 400 : 200), 0, volumeMax);
        case aaBrightness:
        case aaContrast:
        case aaSaturation: {
            // Shift makes the drag half as strong and Ctrl twice; with both held Shift wins.
            const int v = down + scaled(shift ? 200 : ctrl ? 800 : 400);
            if (action == aaBrightness)
                return std::clamp(v, -100, 100);
            return action == aaContrast ? std::clamp(v, 2, 200) : std::clamp(v, 0, 300);
        }
        case aaAudioDelay:
            // Counts by the pixel, whatever the full scale: 12 pixels change the delay by 120,
            // with Shift by 60.
            return std::clamp(down + delta * (shift ? 5 : ctrl ? 20 : 10), -30000, 30000);
        case aaSpeed: {
            const int d = scaled(shift ? 10 : ctrl ? 100 : 20);
            // Leaves before the rounding below, which would otherwise turn a speed of 93 into 90
            // on a Ctrl drag that has not moved a step.
            if (d == 0)
                return down;
            int rate = down + d;
            // Ctrl keeps to multiples of ten, from 10 up: 93 plus a step of 14 is 107 and becomes
            // 110.
            if (ctrl)
                rate = std::max(int(std::nearbyint(rate / 10.0)) * 10, 10);
            return std::clamp(rate, 1, 1000);
        }
        default:
            return down;
    }
}

// The time line in minutes mode and actions not named here get no divider; P3 stays 0 throughout.
TZoneDividers ZoneDividers(int action, bool minutesMode) {
    TZoneDividers d;
    if (action == aaSpeed) {
        d.P1 = 33;
        d.P2 = 66;
    } else if (action == aaVolume || (action == aaTimeLine && !minutesMode)) {
        d.P1 = 50;
    }
    return d;
}

}  // namespace qv
