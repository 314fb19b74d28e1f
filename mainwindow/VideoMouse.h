// The mouse over the video panel: it watches the panel (and the picture drawn in it) for presses,
// releases, double clicks, moves and the wheel and turns them into the window's actions. The decisions
// are the button logic's and the wheel tables'; this unit carries them out on the main window.
#pragma once

#include <QObject>
#include <QPoint>
#include <memory>

#include "mainwindow/MouseButtons.h"
#include "mainwindow/MouseWheel.h"
#include "mainwindow/Regulator.h"

class QWheelEvent;

namespace qv {

class TfrMain;
class TZoneFrame;

class TVideoMouse : public QObject, private TMouseButtonsHost, private TRegulatorHost {
public:
    explicit TVideoMouse(TfrMain& form);
    ~TVideoMouse() override;

    // Reads the button preferences again (the settings were applied).
    void UpdateSettings();
    // Turns of the wheel over `panel` (the control panel, the caption) reach the window's wheel too.
    void WatchWheel(QWidget* panel);
    // One wheel turn over the window (angle delta in eighths of a degree).
    void Wheel(int angleDelta, const QPoint& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    TMouseButtons& Buttons() { return FButtons; }
    TZoneFrame& ZoneFrame() const { return *FFrame; }
    TRegulator& Regulator() const { return *FRegulator; }
    // Hides the zone frame at once.
    void HideZoneFrame();
    // The frame of the area under the point, when that area shows one.
    void ShowZoneFrame(const QPoint& global, bool shift);
    // One 200 ms tick of the interface timer with the pointer at `global`: what works over the video
    // ends when the pointer has left it.
    void Tick(const QPoint& global);
    // Whether a tick still has something to end: a zone frame, the regulator, a held speed play.
    bool Pending() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void WheelNotch(bool up, const QPoint& global, Qt::KeyboardModifiers mods);
    bool PreviewWheel(bool up, const QPoint& global, Qt::KeyboardModifiers mods);
    bool SkinWheel(bool up, const QPoint& global, Qt::KeyboardModifiers mods);
    TSkinWheelTargets SkinTargets() const;
    void RunWheelStep(const TWheelStep& step, const QPoint& global);
    void Hover(const QPoint& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    QRect PanelOnScreen() const;
    TAreaChoices Choices() const;
    TAreaGrid Grid() const;

    // The button logic's host.
    void Command(int code) override;
    bool FullScreen() const override;
    bool AreasLive() const override;
    TAreaHit AreaAt(const QPoint& global, bool shift) const override;
    void AreaClick(const TAreaHit& hit, bool shift) override;
    void AreaDrag(int area, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers mods,
                  bool rebase) override;
    void ShowAreaFrame(const QPoint& global) override;
    bool JustActivated() const override;
    void SpeedHoldStart(const QPoint& global, Qt::KeyboardModifiers mods) override;
    void SpeedHoldFollow(const QPoint& global, Qt::KeyboardModifiers mods) override;
    void SpeedHoldEnd() override;
    // Back to normal speed, with the jump back of rates above `minRate` (1/`divisor` s per tenth).
    void SpeedHoldStop(int minRate, int divisor);
    void SeekBy(qint64 ms) override;
    void StartWindowDrag(const QPoint& grabbedAt) override;
    void WindowDragTo(const QPoint& global) override;
    void EndWindowDrag() override;
    void PanPicture(const QPoint& delta) override;
    void ZoomPicture(int dx, int dy) override;
    bool PanZoomed(const QPoint& delta) override;
    void RightClickDefault(const QPoint& global) override;
    void NextWheelMode() override;

    // The regulator's host.
    TRegValues RegValues() const override;
    void RegApply(int mode, qint64 value) override;
    void RegReset(int mode, qint64 jumpedFrom) override;
    void RegWheel(int mode, bool up) override;
    void RegInfo(int mode) override;
    void RegMenu(const QPoint& global) override;
    void RegEndMessage() override;
    bool RegFullSize() const override;
    void SetZoom(int zoom);

    TfrMain& F;
    TMouseButtonPrefs FPrefs;
    TMouseButtons FButtons;
    TWheelNotches FNotches;
    TZoneFrame* FFrame = nullptr;
    TRegulator* FRegulator = nullptr;
    int FFrameArea = 0;
    QPoint FFramePos;
    // The values an area drag started from.
    struct TDownValues {
        int Volume = 0, Brightness = 0, Contrast = 100, Saturation = 150, Speed = 10;
        qint64 Position = 0;
        int AudioShift = 0;
    } FDown;
    int FLastDragX = -1;
    int FSavedZoom = 100;      // the zoom a corner's zoom toggle goes back to
    qint64 FHoldStart = 0;     // the play position where a held speed play began
    int FClickGeneration = 0;  // the file (by its open) the last press came over
};

}  // namespace qv
