// The mouse areas along the video's edges: where they lie for a panel of a given size, which one a point
// falls in, the action it carries and where its zone frame's dividers go. Plain functions over the
// panel's rectangle in screen coordinates; the mouse handlers feed them the cursor.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

namespace qv {

struct TAreaSettings;

// One edge of an area: pixels or per cent of the panel's size, from the near edge or, with a leading
// "-", from the far one ("-1" is the last pixel). `Valid` is false for a text that is no number.
struct TAreaEdge {
    int Value = 0;
    bool Percent = false;
    bool FromFar = false;
    bool Valid = false;
};
TAreaEdge ParseAreaEdge(const QString& written);
// The coordinate of an edge in a span starting at `min` of `size` pixels. Per cent is clamped to 0..100
// and the result to the span, so areas set too large or negative stay inside the panel.
int ResolveAreaEdge(const TAreaEdge& edge, int min, int size);

// The bottom strip, the time line.
constexpr int kTimeLineArea = 4;

// The action numbers an area carries.
enum TAreaAction {
    aaNone = 0,
    aaVolume = 1,
    aaBrightness = 2,
    aaContrast = 3,
    aaSaturation = 4,
    aaAudioDelay = 5,
    aaSpeed = 6,
    aaSeek = 7,
    aaTimeLine = 11,
    aaZoomToggle = 12,
    aaMouseSettings = 13,
    aaSubtitlesShow = 14,
    aaNextFile = 15,
    aaPrevFile = 16,
    aaMute = 17,
    aaNextSubtitle = 18,
    aaNextAudio = 19,
};

// The choices of the side areas ("Mouse.Area.AreaLeft", "...AreaTop", "...AreaRight") and of the
// corners ("...AreaLeftTopN", "...AreaRightTopN", 0 none, 1 to 8 for actions 12 to 19).
struct TAreaChoices {
    int Left = 1, Top = 0, Right = 0, LeftTop = 1, RightTop = 2;
};

// The areas' edges as the snapshot keeps them (mx0..mx3, my0..my3).
struct TAreaGrid {
    QString mx[4] = {"0", "10%", "-10%", "-1"};
    QString my[4] = {"0", "15%", "-15%", "-1"};
};

struct TAreaHit {
    int Area = 0;     // 1 left, 2 top, 3 right, 4 bottom (time line), 5 top-left, 6 top-right; 0 none
    int Action = 0;   // TAreaAction
    int Divider = 0;  // the kind of zone dividers its frame shows (0 none, 1 to 4 the area)
    bool ShowFrame = false;
    QRect Frame;                       // the area in the panel's own coordinates
    int ProcentX = -1, ProcentY = -1;  // where the point lies in it: 0 left / bottom, 100 right / top
    int ProcentD = -1;  // a click's place along the area: up the side strips, across the others
};

// Hit test of one box spanned by four edges; on a hit the per cent position is filled in.
bool PointToRegion(const QPoint& p, const QRect& panel, const QString& xs1, const QString& ys1,
                   const QString& xs2, const QString& ys2, int* procentX = nullptr, int* procentY = nullptr);
// The same box relative to the panel's top-left.
QRect MyRegion(const QRect& panel, const QString& xs1, const QString& ys1, const QString& xs2,
               const QString& ys2);

// The areas answer the mouse while they are on and the window is in full screen, or everywhere when
// "Mouse.Area.AllRejim" allows.
bool AreasLive(bool global, const TAreaSettings& st, bool fullScreen);

// The area under a point for hover and wheel: the live areas tried in order 1 to 6, the first hit wins.
TAreaHit TestArea(const QPoint& p, const QRect& panel, const TAreaGrid& grid, const TAreaSettings& st,
                  const TAreaChoices& choices);
// The area under a press or a click: all six tried, the last hit wins. A click's action maps the
// corners' choices, and with Shift the top-left corner is always the zoom toggle and the top-right the
// mouse settings.
TAreaHit ClickArea(const QPoint& p, const QRect& panel, const TAreaGrid& grid, const TAreaSettings& st,
                   const TAreaChoices& choices, bool shift);
// The action of a corner's choice (0..8); 0 for none or a value out of range.
int CornerAction(int choice);

// Where the zone frame draws its dividers, in per cent of the area: the speed strip in thirds, the volume
// strip in halves, the time line halved in its fine mode.
struct TZoneDividers {
    int P1 = 0, P2 = 0, P3 = 0;
};
TZoneDividers ZoneDividers(int action, bool minutesMode);
// The value a drag in a side area sets: `down` is the value at the press, `delta` the drag's pixels
// (up or right positive) out of `fullScale`. Volume tops out at `volumeMax`; a speed drag too short for a
// step keeps `down`.
int AreaDragValue(int action, int down, int delta, int fullScale, Qt::KeyboardModifiers mods, int volumeMax);

// The time line jumps by minutes when exactly one of "Mouse.AreaTL.MoveMin" and Shift is on.
inline bool TimeLineMinutesMode(bool moveMin, bool shift) {
    return moveMin != shift;
}

}  // namespace qv
