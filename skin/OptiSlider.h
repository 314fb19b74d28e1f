#pragma once

#include "skin/OptiBuilder.h"

// Volume slider arithmetic (W = slider width, T = thumb width, M = maximum volume).
namespace slider {
// Right edge of the filled part before the 5-pixel overlap: (W − T) × pos div M.
int FillX(int w, int thumbW, qint64 pos, int maxVolume);
// Volume under pixel x: (x − 4) × M div (W − 10), within 0 … M; 0 when the slider has no track.
int VolumeAt(int x, int w, int maxVolume);
// Whether the boost fills above 100 % and the upper boost range are drawn.
bool DrawFill2(bool volumeExt, qint64 pos);
bool DrawFill3(bool volumeExt, qint64 pos, int maxVolume, int maxBoost);
}  // namespace slider

// The skin's volume slider: fill and thumb follow the volume; left sets it, right toggles the boost.
class TOptiSlider : public TOptiControl {
    Q_OBJECT
public:
    explicit TOptiSlider(QWidget* parent);
    // Repaints when what the slider shows (volume, its scale) changed since the last paint.
    void OnTimer();
    void TrackSeeker(int x);
    QString ShownState() const;
    void ToggleBoost();

    bool IsDrag = false;
    qint64 Pos = 0;
    QString PaintedState;
    TOptiArea arBG, arBGF, arThumb;
    QPoint BGSplit;

    // Unit state shared by every slider: extra fills, the last drag x, a change being due.
    static inline TOptiArea arBGFill2, arBGFill3;
    static inline int predX2 = 0;
    static inline int FlagUpdatePos2 = 1;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int MaxVolume() const;
};

class TOptiSliderWrapper : public TOptiWrapper {
public:
    void Load() override;
    TOptiSlider* OS = nullptr;
};
