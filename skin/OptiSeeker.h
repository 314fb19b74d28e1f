#pragma once

#include <QVector>
#include <functional>

#include "foundation/TextMeasureCache.h"
#include "skin/OptiBuilder.h"
#include "skin/SkinHost.h"

// Seek bar arithmetic. Positions are in 100 ns units unless a name says Ms.
namespace seeker {
constexpr qint64 sec = 10'000'000;
constexpr qint64 min = 600'000'000;
constexpr qint64 hour = 36'000'000'000;

// Right edge of the filled part: 12 + pos × (W − 23) div max.
int FillX(qint64 pos, qint64 max, int w);
// Time scale and bookmarks: 14 + t × (W − 28) div max.
int ScaleX(qint64 t, qint64 max, int w);
// Stored intervals: 14 + round(t × (W − 28) / duration), milliseconds.
int IntervalX(qint64 tMs, qint64 durMs, int w);
// Position (ms) under pixel x: (x − 12) × D div (W − 24), within 0 … D; 0 on a failed division.
qint64 PosAt(int x, int w, qint64 durMs);
// The tick spacing raised to the next step of the time scale.
qint64 TickStep(qint64 tickTime);

struct Tick {
    int X = 0;
    QString Label;  // empty for the closing tick
};
struct Scale {
    QVector<Tick> Main;
    QVector<int> Sub;
};
// Main ticks with labels, sub-ticks and the closing tick at W − 14.
Scale Layout(int w, qint64 max);
// "M:SS"-style labels: "{M}:{S}" below an hour, "{H}:{M}:{S}" from an hour on.
QString TickLabel(qint64 t);
// Left edge of a tick's label: `correction` left of the tick, kept whole inside the bar's width.
int LabelLeft(int x, int correction, int textWidth, int w);

// Adds a dragged-out interval (t1 ≤ t2): the first interval holding t1 grows to t2,
// else the first holding t2 grows down to t1, else a new one is appended.
void AddInterval(QVector<TSeek>& list, qint64 t1, qint64 t2);
// Whether pixel x lies on the drawn band of an enabled interval (ends included).
bool IntervalHit(const TSeek& s, int x, int w, qint64 durMs);
// A click at x: each enabled interval under it is offered to `confirm` and removed on
// yes; the scan moves on to the next index. True when any interval was under x.
bool DeleteIntervalsAt(QVector<TSeek>& list, int x, int w, qint64 durMs,
                       const std::function<bool()>& confirm);
}  // namespace seeker

// The skin's time line: position, scale, bookmarks, intervals and buffer level.
class TOptiSeeker : public TOptiControl {
    Q_OBJECT
public:
    explicit TOptiSeeker(QWidget* parent);
    ~TOptiSeeker() override;
    void OnTimer();
    // What a paint would show: the fill's edge, the scale, the marks; a repaint is due when it changed.
    QString ShownState() const;
    QString PaintedState;
    void TrackSeeker(int x);

    qint64 Pos = 0;
    qint64 Max = 100;
    QFont tickFont;
    int timesPaint = 0;
    TOptiArea arBG, arBGF, arThumb, arLo, arHi, arBmkTick;
    QPoint BGSplit;
    bool IsSliderOverText = false;

    // Layout shared with the mouse handling (one seek bar is in use at a time).
    static inline int timeVerticalPos = -2;
    static inline int ticksVerticalPos = 7;
    static inline int bmkticksHorizPos = 1;
    static inline int bmkticksVerticalPos = 18;
    static inline int digitsshort_xcorrection = 11;
    static inline int digitslong_xcorrection = 14;
    static inline qint64 SeekerWidth = 0;
    // Mouse state.
    static inline int FlagUpdatePos = 1;
    static inline bool DownRight = false;
    static inline int predX = 0;
    static inline int SeekX1 = 0;
    static inline bool tmpLine = false;
    static inline int x1 = 0, x2 = 0;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void PaintBG(QPainter& p);
    void PaintSlider(QPainter& p, bool fileShown);
    void PaintTicks(QPainter& p, bool labelsOnly);
    void PaintTick(QPainter& p, int x, const QString& s, bool labelsOnly);
    void FinishIntervalDrag(int x);
    void MiddlePress(QMouseEvent* e);
    // The preview switched on by a middle click shows once the file reloaded for it is back.
    void ShowPreviewAfterReload(int x, const QPoint& cursor);
    void HoverPreview(QMouseEvent* e);
    bool DeleteIntervalAt(int x, Qt::KeyboardModifiers mods);

    // The scale's labels are the same texts at every paint (twice a paint with the labels over the slider).
    qv::TTextMeasureCache FLabels;
};

class TOptiSeekerWrapper : public TOptiWrapper {
public:
    void Load() override;
    TOptiSeeker* OS = nullptr;
};
