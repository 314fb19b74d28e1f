// A vertical scroll bar painted entirely from a skin picture, for the full-screen lists that are worked
// from the sofa. The skin holds five columns of cells in two rows:
//   column 0 arrows (up in row 0, down in row 1), 1 the arrows pressed, 2 the slider's grip (row 1
//   pressed), 3 the slider's body with 3-pixel caps (row 1 pressed), 4 the track (row 0).
// The arrows and the track repeat while held; the slider is dragged.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qv {

// A control with a private timer that it runs while something is held.
class TCustomTimerControl : public QWidget {
    Q_OBJECT
public:
    explicit TCustomTimerControl(QWidget* parent = nullptr);

    int TimerInterval() const { return FTimer.interval(); }
    void SetTimerInterval(int ms);
    bool TimerEnabled() const { return FTimer.isActive(); }
    void SetTimerEnabled(bool on);
    std::function<void()> OnTimer;

protected:
    // One tick; the base fires OnTimer and keeps its failures to itself.
    virtual void TimerTimer();

private:
    QTimer FTimer;
};

// The scroll bar's numbers, without a widget: where the slider is, what a press hits and what a
// repeat tick does. H is the control's height, SH the height of one skin cell.
class TSkinScrollState {
public:
    int H = 200;
    int SH = 17;
    int Length = 100;
    int Position = 0;  // may lie outside 0..Length until the next Layout
    int LargeChange = 5;
    int SmallChange = 1;
    int SlideTop = 0;
    int SlideHeight = 0;
    bool LeftMBDown = false;
    bool UpBtnMDown = false;
    bool SlideMDown = false;
    bool DownBtnMDown = false;
    int MBDownY = 0;
    int MBSlideDownY = 0;
    int CursorY = 0;

    // Arrows and slider are drawn only when both arrow cells fit.
    bool ArrowsShown() const { return 2 * SH < H; }
    // Clamps the position and places the slider.
    void Layout();
    // The position a slider top of `pixels` below the up arrow stands for; the position as it is when
    // the track has no room or the length is 0.
    int PosFromPixels(int pixels) const;
    // A press at y: what it holds, and whether the position changed (a right press in the track
    // centres the slider on the cursor at once).
    bool MouseDown(Qt::MouseButton button, int y);
    // A drag of the slider to y; true when the position changed.
    bool DragTo(int y);
    // One repeat step towards what is held under the cursor; true when a step was applied.
    bool Tick();
    void MouseUp(Qt::MouseButton button);
    bool Held() const { return UpBtnMDown || DownBtnMDown || SlideMDown || LeftMBDown; }
};

class TSkinScroll : public TCustomTimerControl {
    Q_OBJECT
public:
    explicit TSkinScroll(QWidget* parent = nullptr);

    // The skin; a negative size takes the picture's width / 5 or height / 2. False when the picture
    // cannot serve (null, or cells of no size).
    bool SetSkinBitmapEx(const QImage& bitmap, int skinWidth, int skinHeight);
    void SetSkinBitmap(const QImage& bitmap);
    bool SetSkinFromResourceEx(const QString& resName, int skinHeight, int skinWidth);
    bool SetSkinFromResource(const QString& resName) { return SetSkinFromResourceEx(resName, -1, -1); }
    const QImage& SkinBitmap() const { return SkinBMP; }
    // The skin every new bar starts with: 75 x 34 pixels, cells of 15 x 17.
    static const QImage& BuiltInSkin();

    int Length() const { return S.Length; }
    int Max() const { return S.Length; }
    void SetLength(int v);
    int Position();
    void SetPosition(int v);
    int LargeChange() const { return S.LargeChange; }
    void SetLargeChange(int v) { S.LargeChange = v > 0 ? v : 1; }
    int SmallChange() const { return S.SmallChange; }
    void SetSmallChange(int v) { S.SmallChange = v > 0 ? v : 1; }
    int ScrollSpeedDelay() const { return FScrollSpeed; }
    void SetScrollSpeed(int ms);
    int SkinHeight() const { return S.SH; }
    void SetSkinHeight(int v) { SetSkinBitmapEx(SkinBMP, FSkinWidth, v); }
    int SkinWidth() const { return FSkinWidth; }
    void SetSkinWidth(int v) { SetSkinBitmapEx(SkinBMP, v, S.SH); }
    const TSkinScrollState& State() const { return S; }

    // The whole bar as it is drawn now.
    QImage Picture();
    // Fired on every change of position, length or skin.
    std::function<void()> OnChenge;

protected:
    void Change();
    void TimerTimer() override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void Draw(QImage& target);
    QRect Cell(int column, int row) const;

    TSkinScrollState S;
    QImage SkinBMP;
    int FSkinWidth = 0;
    int FScrollSpeed = 100;
};

}  // namespace qv
