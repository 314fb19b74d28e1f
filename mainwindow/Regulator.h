// The on-screen regulator: a thin bar along one edge of the video (slots 1 left, 2 top, 3 right,
// 4 bottom) that shows when the pointer rests near that edge. Its filled part is the value of the slot's
// quantity; a click or a drag along it sets the value, a right drag moves it relative to where it was, the
// middle button resets it, the wheel steps it, and a right click opens its menu. It hides by itself a
// while after the last use. The mappings between values and lengths are plain functions.
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

#include "mainwindow/MouseWheel.h"
#include "core/RegulatorSettings.h"

namespace qv {

// The quantities a regulator can show.
enum TRegMode { rmVolume, rmBrightness, rmContrast, rmSaturation, rmSpeed, rmZoom, rmPosition, rmJump };

constexpr int kRegMaxSpeed[3] = {10, 30, 990};              // tenths across the strip
constexpr int kRegMaxJump[6] = {30, 60, 300, 30, 60, 300};  // seconds; the last three both ways

// What the regulator reads of the player.
struct TRegValues {
    int Volume = 0, VolumeMax = 100;
    int Brightness = 0, Contrast = 100, Saturation = 150;
    int Rate = 10;  // tenths of normal speed
    int Zoom = 100;
    qint64 Position = 0, Duration = 0;
    bool Loaded = false;  // a file is loaded with the picture's model
};

// The slot whose zone holds a point of the video panel (0 none), the zones `depth` pixels deep.
int RegSlotAt(const QPoint& inPanel, const QSize& panel, const TRegSettings& st, bool windowed, bool enabled);
// The filled length of a strip `length` pixels long for the slot's value; 0 when the value cannot be
// read (nothing loaded) or the strip has no length.
int RegLength(int mode, const TRegValues& v, const TRegSettings& st, int length);
// The value a strip position sets (volume, brightness, contrast, saturation, rate, zoom or position in
// ms); the current value when the mode cannot act.
qint64 RegValueAt(int mode, int delta, int length, const TRegValues& v, const TRegSettings& st);
// Where a jump strip sends the play position from `from` for a press at `delta`.
qint64 RegJumpTarget(int delta, int length, qint64 from, int jumpScale);

class TRegulatorHost {
public:
    virtual ~TRegulatorHost() = default;
    virtual TRegValues RegValues() const = 0;
    // Sets the slot's quantity (the value as RegValueAt gives it).
    virtual void RegApply(int mode, qint64 value) = 0;
    // The middle button: the quantity back to its normal value.
    virtual void RegReset(int mode, qint64 jumpedFrom) = 0;
    virtual void RegWheel(int mode, bool up) = 0;
    virtual void RegInfo(int mode) = 0;
    virtual void RegMenu(const QPoint& global) = 0;
    // Ends the on-screen message now (the regulator's own, shown while it was up).
    virtual void RegEndMessage() = 0;
    virtual bool RegFullSize() const = 0;  // full screen with no panel around the video
};

class TRegulator : public QWidget {
public:
    TRegulator(QWidget* videoPanel, TRegSettings& settings, TRegulatorHost& host);

    // The pointer moved to a point of the video panel: arms the slot under it, keeps a shown one, or
    // ends the display when it left the zones.
    void Hover(const QPoint& inPanel);
    // Ends the display, and with a shown strip the message it put up.
    void Off();
    bool Shown() const { return FDeltaShow < FSettings.RegMaxTick; }
    // The pointer came to a zone: the strip shows after a moment.
    bool Arming() const { return FArm.isActive(); }
    int Slot() const { return FSettings.NumReg; }
    // One wheel notch over a shown regulator.
    void Wheel(bool up);
    // Refreshes the filled part (the value changed elsewhere).
    void Refresh();
    // Places and shows the strip of a slot now.
    void ShowSlot(int slot);
    int FilledLength() const { return FFilled; }
    int Length() const;
    // The height of the top strip while it is shown or about to show, else 0: messages keep below it.
    int TopStripHeight() const;
    // One 200 ms tick of idleness.
    void Tick();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    int Along(const QPoint& p) const;
    bool Vertical() const;
    int Mode() const;
    int Thickness(int slot) const;
    void Set(int delta);

    TRegSettings& FSettings;
    TRegulatorHost& Host;
    QTimer FArm, FIdle, FRepeat;
    int FArmTicks = 0;
    int FDeltaShow = 1 << 20;
    int FFilled = 0;
    int FDelta = 0, FDownDelta = 0, FDownFilled = 0;
    bool FDragging = false, FRightNoDrag = false;
    qint64 FJumpFrom = 0;
    TWheelNotches FNotches;
};

}  // namespace qv
