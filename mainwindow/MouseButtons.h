// The mouse buttons on the video: a click plays or pauses, a double click goes full screen, the middle
// and right buttons do what the preferences say, a button held on the time line plays fast, and a drag
// moves the window (Shift, or a plain drag past a few pixels), pans the picture (Ctrl) or zooms it (Alt).
// Clicks inside the mouse areas run the area's action. The window feeds presses, releases, double
// clicks and moves in screen coordinates; everything it does goes through the host.
#pragma once

#include <QPoint>
#include <Qt>

#include "mainwindow/ScreenAreas.h"

namespace qv {

// The rate in tenths of normal speed of a speed play held `dx` pixels into a panel `width` wide, the
// whole width spanning `range` tenths.
int HoldSpeedRate(int dx, int width, int range);
// Where playback goes back to when a held speed play of `rate` ends at `pos`: back by the distance the
// rate covers in 1/`divisor` of a second per tenth, but only 50 ms when that would land within ten
// seconds of `downPos` where it began; -1 when the rate is `minRate` or less and nothing jumps.
qint64 SpeedHoldResume(int rate, qint64 pos, qint64 downPos, int minRate, int divisor);

enum TMouseAction { maNone, maMoveWindow, maMoveMovie, maZoomMovie };

// "Mouse.Left", "Mouse.LeftDbl", "Mouse.Middle", "Mouse.Right" and their companions.
struct TMouseButtonPrefs {
    int Left = 3;     // 0 pause at the press, 1 drag the window, 2 mute, 3 pause at the release, 4 either
    int LeftDbl = 1;  // 0 pause, 1 full screen, 2 control panel
    int Middle = 0;   // 0 full screen, 1 minimize, 2 pause, 3 control panel, 4 next wheel mode, 5 maximize,
                      // 6 mute, 7 nothing, 8 next file
    int Right = 0;    // 0 control panel (or the playlist near the right edge), 1 the menu, 2 pause
    bool PauseNotActive = true;     // a click that activates the window pauses too
    bool PauseMoveWindow = false;   // "Mouse.Left" 4 pauses in full screen
    bool NotMoveVideo = false;      // Ctrl and Alt drags leave the picture alone
    bool ShowAreaRC = false;        // a right click in an area shows its zone frame
    bool AreasGlobal = false;       // "Mouse.Area.Global"
    bool OffMoveOnlyWheel = false;  // the areas answer the wheel only, not drags
};

class TMouseButtonsHost {
public:
    virtual ~TMouseButtonsHost() = default;
    virtual void Command(int code) = 0;
    virtual bool FullScreen() const = 0;
    virtual bool AreasLive() const = 0;
    // The area under a screen point, the last of the six that holds it winning; none while not live.
    virtual TAreaHit AreaAt(const QPoint& global, bool shift) const = 0;
    virtual void AreaClick(const TAreaHit& hit, bool shift) = 0;
    // A drag that began in area `area` at `from` is now at `to`: the area adjusts its value; `rebase`
    // when the held keys changed and the values at the press are to be taken again.
    virtual void AreaDrag(int area, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers mods,
                          bool rebase) = 0;
    virtual void ShowAreaFrame(const QPoint& global) = 0;
    // The window became active a moment ago (the click that activated it).
    virtual bool JustActivated() const = 0;
    // A held button on the time line plays fast at a rate set by the press's place; its release ends it.
    virtual void SpeedHoldStart(const QPoint& global, Qt::KeyboardModifiers mods) = 0;
    virtual void SpeedHoldFollow(const QPoint& global, Qt::KeyboardModifiers mods) = 0;
    virtual void SpeedHoldEnd() = 0;
    virtual void SeekBy(qint64 ms) = 0;
    virtual void StartWindowDrag(const QPoint& grabbedAt) = 0;
    virtual void WindowDragTo(const QPoint& global) = 0;
    virtual void EndWindowDrag() = 0;
    virtual void PanPicture(const QPoint& delta) = 0;
    virtual void ZoomPicture(int dx, int dy) = 0;
    // Pans a zoomed picture with the right button held; false when it is not zoomed.
    virtual bool PanZoomed(const QPoint& delta) = 0;
    // The right button's default: the playlist when released near the right edge, else the panels.
    virtual void RightClickDefault(const QPoint& global) = 0;
    virtual void NextWheelMode() = 0;
};

class TMouseButtons {
public:
    TMouseButtons(TMouseButtonsHost& host, const TMouseButtonPrefs& prefs) : Host(host), Prefs(prefs) {}

    void Press(Qt::MouseButton button, const QPoint& global, Qt::KeyboardModifiers mods);
    // The second press of a double click (it comes instead of a press). `fileChanged`: another file
    // came (or the file went) since the first click, which played or paused the file before: the double
    // click still acts, but its second click does not play or pause the new one.
    void DoubleClick(Qt::MouseButton button, const QPoint& global, Qt::KeyboardModifiers mods,
                     bool fileChanged = false);
    void Release(Qt::MouseButton button, const QPoint& global, Qt::KeyboardModifiers mods);
    void Move(const QPoint& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    // Forgets every button and drag (the window lost the focus, a dialog opens).
    void Reset();

    TMouseAction Action() const { return MouseAction; }
    bool LeftDown() const { return LMouseDown; }
    bool RightDown() const { return RMouseDown; }
    bool SpeedHeld() const { return FSpeedHold; }
    // The right press zoomed or panned the picture: its release opens no menu.
    bool RightUsed() const { return kolobor; }
    void NoteRightUsed() { kolobor = true; }

    // Clicks within this many pixels of the press are clicks; farther ones are drags.
    static constexpr int kClickSlop = 5;
    static constexpr int kAreaClickSlop = 1;
    static constexpr int kRewindSlop = 40;

private:
    void PlayPause();
    void LeftPress(const QPoint& global, Qt::KeyboardModifiers mods);
    void MiddleAction();
    void LeftRelease(const QPoint& global, Qt::KeyboardModifiers mods);
    static int ShiftState(Qt::KeyboardModifiers mods);

    TMouseButtonsHost& Host;
    const TMouseButtonPrefs& Prefs;
    TMouseAction MouseAction = maNone;
    QPoint MouseDownPos, MousePrevPos, SharedCurPos;
    bool LMouseDown = false, RMouseDown = false, flagDown = false;
    bool kolobor = false;
    bool flRewindStart = false;
    bool MovieDblClick = false;
    bool FDblAcrossFiles = false;  // the double click spans a change of file
    bool FSpeedHold = false;
    bool FDragged = false;  // the window was dragged during this press
    int statusDown = 0;
    int tekShiftStatus = 3;
};

}  // namespace qv
