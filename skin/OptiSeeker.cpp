/*
 * Implements the seek bar: the mapping between pixels and time, the painting of track, ticks,
 * intervals and thumb, and the mouse handling for seeking, marking intervals and previews. The
 * functions in `seeker` hold the arithmetic and take width and duration as arguments; the widget
 * supplies them from the player roles. Painting and ticks count time in milliseconds times 10000,
 * while intervals, bookmarks and seeks use plain milliseconds. A timer repaints only when the
 * visible state has changed. Press, move and release share flags, partly in SkinState, which tell
 * a click from a drag, so a release has to reset what the press set.
 */
#include "skin/OptiSeeker.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

#include "skin/SkinLog.h"
#include "skin/SkinState.h"

namespace seeker {

// Right end of the filled part, also the centre of the thumb. It runs from 12 to w - 11: at width
// 223 and half of `max` it is 12 + 100 = 112. `pos` and `max` only have to share a unit.
int FillX(qint64 pos, qint64 max, int w) {
    if (max == 0)
        return 12;
    return int(12 + pos * (w - 23) / max);
}

int ScaleX(qint64 t, qint64 max, int w) {
    if (max == 0)
        return 14;
    return int(14 + t * (w - 28) / max);
}

// Works in milliseconds and rounds to the nearest pixel over a track from 14 to w - 14. At width
// 228, 30 s of 60 s falls on 114. Painting and IntervalHit both use it, so a click is tested
// against the bounds that were drawn.
int IntervalX(qint64 tMs, qint64 durMs, int w) {
    if (durMs == 0)
        return 14;
    return 14 + int(std::nearbyint(double(tMs) * (w - 28) / double(durMs)));
}

// Turns a mouse x into milliseconds. At width 224 and 60000 ms, x 112 gives 100 * 60000 / 200 =
// 30000. Positions outside the track are clamped to the start or the end, so dragging past the
// edge is harmless to the result.
qint64 PosAt(int x, int w, qint64 durMs) {
    const int track = w - 24;
    // A width of 24 leaves no track and would divide by zero.
    if (track == 0)
        return 0;
    return qBound<qint64>(0, qint64(x - 12) * durMs / track, durMs);
}

// Rounds up to the next step in the ascending table: 12 seconds becomes 15. Rounding up makes the
// ticks fewer, never denser than asked for. Beyond the last step the value is kept as it is.
qint64 TickStep(qint64 t) {
    static constexpr qint64 steps[] = {sec,      5 * sec,  10 * sec, 15 * sec, 30 * sec, 60 * sec, 5 * min,
                                       10 * min, 15 * min, 30 * min, hour,     2 * hour, 5 * hour};
    for (const qint64 s : steps)
        if (t <= s)
            return s;
    return t;
}

int LabelLeft(int x, int correction, int textWidth, int w) {
    // Clamps to the right edge first and to 0 last, so a text wider than the bar starts at 0. With
    // x 195, correction 11, text 30 and width 200, the left is min(184, 170) = 170.
    return std::max(0, std::min(x - correction, w - textWidth));
}

QString TickLabel(qint64 t) {
    // A second is 10,000,000 units: 900,000,000 / 1000 / 10000 gives 90, shown as "01:30".
    const qint64 totalSec = qint64(std::nearbyint(double(t) / 1000.0)) / 10000;
    const qint64 h = totalSec / 3600, m = (totalSec / 60) % 60, s = totalSec % 60;
    const bool longForm = qint64(std::nearbyint(double(t) / 1000.0 / 10000.0)) / 3600 > 0;
    // The long form always comes out seven characters long, the short one normally five. PaintTick
    // relies on the seven to choose the label's correction.
    if (longForm)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'))
            .left(7);
    return QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

// Chooses a step that leaves at least about 42 pixels for each label. At width 448 and 75 s, the
// 420 pixel track asks for 9 ticks; 8.3 s each is rounded up to 10 s, so main ticks fall on 14,
// 70, 126 and so on up to 406 for 70 s.
Scale Layout(int w, qint64 max) {
    Scale out;
    // The right end gets a tick without a label, even when there is no duration.
    out.Main.append({w - 14, QString()});
    if (max <= 0)
        return out;
    const int b = w - 28;
    const int ticks = b / (32 + 10) - 1;
    // On a track under 84 pixels `ticks` is 0 or less; the whole duration is then one step, which
    // also avoids a division by zero.
    const qint64 tickTime = ticks > 0 ? TickStep(max / ticks) : max;
    const qint64 n = max / tickTime;
    for (qint64 i = 0; i <= n; ++i) {
        for (int j = 1; j <= 4; ++j) {
            // Four small ticks split each step into fifths. Those at or past the end are dropped,
            // since the last step is usually incomplete.
            const qint64 sub = i * tickTime + (tickTime * j) / 5;
            if (sub < max)
                out.Sub.append(int(14 + (b * sub) / max));
        }
        out.Main.append({int(14 + (i * b * tickTime) / max), TickLabel(i * tickTime)});
    }
    return out;
}

// Grows the first interval that contains either end, or appends a new one when none does. Adding
// 15..30 to 10..20 gives 10..30. Expects t1 <= t2.
void AddInterval(QVector<TSeek>& list, qint64 t1, qint64 t2) {
    for (TSeek& s : list) {
        const bool hasT1 = s.X1 <= t1 && t1 <= s.X2;
        const bool hasT2 = s.X1 <= t2 && t2 <= s.X2;
        if (!hasT1 && !hasT2)
            continue;
        if (hasT1) {
            // A range already inside the interval changes nothing, not even a disabled state; only
            // growth enables it again.
            if (s.X2 < t2) {
                s.X2 = t2;
                s.Enabled = true;
            }
        } else if (s.X1 > t1) {
            s.X1 = t1;
            s.Enabled = true;
        }
        return;
    }
    list.append({t1, t2, true});
}

bool IntervalHit(const TSeek& s, int x, int w, qint64 durMs) {
    return s.Enabled && x >= IntervalX(s.X1, durMs, w) && x <= IntervalX(s.X2, durMs, w);
}

// Tells whether an enabled interval lay under x, even if `confirm` refused its removal. The
// release handler needs this to keep the menu closed after a refusal.
bool DeleteIntervalsAt(QVector<TSeek>& list, int x, int w, qint64 durMs,
                       const std::function<bool()>& confirm) {
    if (durMs == 0)
        durMs = 1;
    bool hit = false;
    for (int i = 0; i < list.size(); ++i) {
        if (!IntervalHit(list[i], x, w, durMs))
            continue;
        hit = true;
        if (confirm())
            list.removeAt(i);
    }
    return hit;
}

}  // namespace seeker

TOptiSeeker::TOptiSeeker(QWidget* parent) : TOptiControl(parent), tickFont(QStringLiteral("Tahoma")) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    tickFont.setPointSize(7);
    tickFont.setStyleStrategy(QFont::NoAntialias);
    // With `this` as the receiver, Qt drops the connection when the widget is destroyed.
    QObject::connect(&SkinContext::Instance(), &SkinContext::Tick, this, &TOptiSeeker::OnTimer);
}

TOptiSeeker::~TOptiSeeker() = default;

// While a player exists, only the tick at which the counter reaches SeekerSkipPaints goes on to
// the comparison; without one, every tick does.
void TOptiSeeker::OnTimer() {
    TSkinBarsRole& bars = SkinContext::Bars();
    ++timesPaint;
    if (bars.PlayerExists() && timesPaint != bars.SeekerSkipPaints())
        return;
    timesPaint = 0;
    if (ShownState() != PaintedState)
        update();
}

// A key of the values whose change should make the timer repaint. Position enters as a pixel, not
// as a time: at width 223 and 100 s a pixel lasts half a second, so ticks within it cause no
// repaint. A new painted value must be added here, or call update() itself when it changes.
QString TOptiSeeker::ShownState() const {
    TSkinBarsRole& bars = SkinContext::Bars();
    const SkinState& st = SkinState::Get();
    if (!bars.FileLoaded() || !bars.ControlPanelVisible())
        return QStringLiteral("- %1 %2 %3 %4").arg(width()).arg(tmpLine).arg(x1).arg(x2) +
               QStringLiteral(" %1").arg(bars.BufferPercent());
    const qint64 pos = bars.PositionMs();
    const qint64 dur = bars.DurationMs();
    const qint64 max = dur > 999 ? dur * 10000 : 100;
    // Follows paintEvent: a position past the duration counts as 0, and the rest is capped at the
    // maximum.
    const qint64 shownPos = pos <= dur ? std::min(pos * 10000, max) : 0;
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
        .arg(width())
        .arg(seeker::FillX(shownPos, max, width()))
        .arg(max)
        .arg(bars.BufferPercent())
        .arg(st.mSeek.size())
        .arg(bars.PlayingBookmarks().size())
        .arg(tmpLine ? QStringLiteral("%1-%2").arg(x1).arg(x2) : QString())
        .arg(bars.PlayerExists());
}

void TOptiSeeker::paintEvent(QPaintEvent*) {
    TSkinBarsRole& bars = SkinContext::Bars();
    SkinState& st = SkinState::Get();
    PaintedState = ShownState();
    // Defaults for no file. A file of 999 ms or less keeps this maximum as well, so Max is never 0
    // when the ticks divide by it.
    Max = 100;
    Pos = 0;
    const bool fileShown = bars.FileLoaded() && bars.ControlPanelVisible();
    qint64 fileDur = 0;
    if (fileShown) {
        const qint64 filePos = bars.PositionMs();
        fileDur = bars.DurationMs();
        if (filePos <= fileDur)
            Pos = filePos * 10000;
        if (fileDur > 999)
            Max = fileDur * 10000;
        if (Pos > Max)
            Pos = Max;
        if (Max == 0)
            Max = 100;
    }
    // Keeps the origin of the shared rectangle and gives it the widget's size. Right and bottom
    // are inclusive, hence the - 1.
    st.MSeeker.setRight(st.MSeeker.left() + width() - 1);
    st.MSeeker.setBottom(st.MSeeker.top() + height() - 1);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(tickFont);
    p.setPen(st.TextSelColorGlobal);
    PaintBG(p);
    // TimeLineOpenY2 is used as a height, not as a second y. The width stays 0 because fillBand
    // sets its own horizontal range.
    const QRect band(0, st.TimeLineOpenY1, 0, st.TimeLineOpenY2);
    auto fillBand = [&](int from, int to, const QColor& c) {
        // `to` is exclusive: from 10 to 20 fills pixels 10 to 19.
        p.fillRect(QRect(QPoint(from, band.top()), QPoint(to - 1, band.top() + band.height() - 1)), c);
    };
    // The order is the stacking: ticks, intervals over them, then the thumb, with the marking and
    // buffer bands on top.
    if (fileShown) {
        PaintTicks(p, false);
        if (!st.mSeek.isEmpty() && bars.PlayerExists() && fileDur != 0)
            for (const TSeek& s : st.mSeek)
                if (s.Enabled)
                    fillBand(seeker::IntervalX(s.X1, fileDur, width()),
                             seeker::IntervalX(s.X2, fileDur, width()), st.TimeLineOpenColor);
        PaintSlider(p, fileShown);
    }
    if (tmpLine)
        fillBand(x1, x2, st.TimeLineOpenEdtColor);
    const int buf = bars.BufferPercent();
    if (buf > 0)
        fillBand((width() / 100) * buf, int(width() + SeekerWidth - 26), st.TimeLineOpenEdtColor);
}

void TOptiSeeker::PaintBG(QPainter& p) {
    p.fillRect(rect(), palette().window());
    OptiImgSplit(arBG, p, rect(), BGSplit);
    // The fill ends under the centre of the thumb, as both use FillX. At position 0 it is left
    // out, since FillX would still give 12 pixels.
    if (Pos != 0)
        OptiImgSplit(arBGF, p, QRect(0, 0, seeker::FillX(Pos, Max, width()), height()), BGSplit);
}

void TOptiSeeker::PaintSlider(QPainter& p, bool) {
    const int x = seeker::FillX(Pos, Max, width()) - int(SeekerWidth / 2);
    OptiImgDrawTrans(arThumb, p, QPoint(x, height() - arThumb.Height()));
    // The thumb has just covered the labels, so they are drawn again over it unless the skin wants
    // the thumb on top.
    if (!IsSliderOverText)
        PaintTicks(p, true);
}

void TOptiSeeker::PaintTicks(QPainter& p, bool labelsOnly) {
    const seeker::Scale scale = seeker::Layout(width(), Max);
    for (const seeker::Tick& t : scale.Main)
        PaintTick(p, t.X, t.Label, labelsOnly);
    if (!labelsOnly)
        for (const int x : scale.Sub)
            OptiImgDrawTrans(arLo, p, QPoint(x, ticksVerticalPos));
    if (labelsOnly)
        return;
    const int b = width() - 28;
    for (const qint64 ms : SkinContext::Bars().PlayingBookmarks()) {
        // Bookmarks are in milliseconds and Max is not, hence the factor 10000.
        const int x = int(14 + (b * ms * 10000) / Max);
        // Without a chapter picture, a pair of main tick pictures flanks the spot. With one, both
        // branches below draw at x + bmkticksHorizPos: -3 puts it 3 pixels to the left.
        if (!arBmkTick.IsValid()) {
            OptiImgDrawTrans(arHi, p, QPoint(x - bmkticksHorizPos, bmkticksVerticalPos));
            OptiImgDrawTrans(arHi, p, QPoint(x + bmkticksHorizPos, bmkticksVerticalPos));
        } else if (bmkticksHorizPos < 0) {
            OptiImgDrawTrans(arBmkTick, p, QPoint(x - std::abs(bmkticksHorizPos), bmkticksVerticalPos));
        } else {
            OptiImgDrawTrans(arBmkTick, p, QPoint(x + bmkticksHorizPos, bmkticksVerticalPos));
        }
    }
}

void TOptiSeeker::PaintTick(QPainter& p, int x, const QString& s, bool labelsOnly) {
    if (!labelsOnly)
        OptiImgDrawTrans(arHi, p, QPoint(x, ticksVerticalPos));
    if (s.isEmpty())
        return;
    const int correction = s.size() == 7 ? digitslong_xcorrection : digitsshort_xcorrection;
    const int left = seeker::LabelLeft(x, correction, FLabels.Advance(p.font(), s), width());
    FLabels.DrawInBox(p, QRect(QPoint(left, timeVerticalPos), QPoint(width() - 1, 19)), s);
}

void TOptiSeeker::TrackSeeker(int x) {
    TSkinBarsRole& bars = SkinContext::Bars();
    if (!bars.FileLoaded())
        return;
    if (bars.PlayerExists()) {
        const qint64 pos = seeker::PosAt(x, width(), bars.DurationMs());
        // FlagUpdatePos lets one seek through and is then cleared. Press sets it, and a move sets
        // it only when x has changed, so repeated move events on the same pixel do not seek again.
        if (FlagUpdatePos == 1) {
            bars.SeekTo(pos);
            FlagUpdatePos = 0;
        }
    }
    update();
}

void TOptiSeeker::mousePressEvent(QMouseEvent* e) {
    SkinState& st = SkinState::Get();
    tmpLine = false;
    const int x = int(e->position().x());
    if (e->button() == Qt::MiddleButton) {
        MiddlePress(e);
    } else if (e->button() == Qt::RightButton) {
        // Arms marking: mouseMoveEvent shows a band only while this flag is set and the right
        // button is held. The release clears it.
        st.ExitTimelinePop = true;
        st.NotTimelineWheel = true;
        skin::log(QStringLiteral("NotTimelineWheel := true OPTI"));
        // The start of a possible interval. Whether this is a click or a drag is decided by the
        // distance from here.
        SeekX1 = x;
        DownRight = true;
    } else if (e->button() == Qt::LeftButton) {
        predX = x;
        FlagUpdatePos = 1;
        TrackSeeker(x);
        st.OS_IsDrag = true;
    }
}

void TOptiSeeker::mouseMoveEvent(QMouseEvent* e) {
    TSkinBarsRole& bars = SkinContext::Bars();
    TSkinPreviewRole& preview = SkinContext::Preview();
    SkinState& st = SkinState::Get();
    SkinContext::Pointer().ResetMouseTimeOut();
    const qint64 maxPos = bars.DurationMs();
    TOptiControl::mouseMoveEvent(e);
    const int x = int(e->position().x());
    if (st.OS_IsDrag) {
        if (x != predX)
            FlagUpdatePos = 1;
        TrackSeeker(x);
        predX = x;
    }
    HoverPreview(e);
    // Up to 10 pixels from the press still count as a click, so a shaky hand marks nothing:
    // pressed at 100, a band first appears at 111. The release uses the same limit.
    if (std::abs(SeekX1 - x) <= 10)
        return;
    st.NotTimelineWheel = false;
    const bool marking = (e->buttons() & Qt::RightButton) && st.ExitTimelinePop;
    if (marking && bars.FileLoaded() && maxPos != 0) {
        // Ordered here because fillBand needs its left end first, and the drag may go either way.
        x1 = qMin(SeekX1, x);
        x2 = qMax(SeekX1, x);
        tmpLine = true;
        const qint64 ms = seeker::PosAt(x, width(), maxPos);
        const QString hms = QStringLiteral("%1:%2:%3")
                                .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
                                .arg((ms / 60000) % 60, 2, 10, QLatin1Char('0'))
                                .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'));
        preview.ShowTimeHint(e->globalPosition().toPoint() + QPoint(0, 20), QStringLiteral(" ") + hms);
        update();
    } else if (!marking) {
        preview.HideTimeHint();
    }
}

void TOptiSeeker::FinishIntervalDrag(int x) {
    TSkinIntervalsRole& intervals = SkinContext::Intervals();
    const qint64 d = SkinContext::Bars().DurationMs();
    qint64 t1 = seeker::PosAt(SeekX1, width(), d);
    qint64 t2 = seeker::PosAt(x, width(), d);
    // A drag to the left yields the times in reverse, but AddInterval expects them ascending.
    if (t1 > t2)
        std::swap(t1, t2);
    if (SkinState::Get().SeekBar().stInversionOE)
        intervals.AddInvertedInterval(t1, t2);
    else
        seeker::AddInterval(SkinState::Get().mSeek, t1, t2);
    intervals.IntervalsChanged();
    SkinContext::Preview().HideTimeHint();
}

// Handles a right click that was not a drag. True means an interval was hit, and the release then
// shows no menu. With Ctrl held nothing is deleted, so the menu stays reachable above an interval.
bool TOptiSeeker::DeleteIntervalAt(int x, Qt::KeyboardModifiers mods) {
    TSkinIntervalsRole& intervals = SkinContext::Intervals();
    SkinState& st = SkinState::Get();
    if (st.mSeek.isEmpty() || (mods & Qt::ControlModifier))
        return false;
    const bool noAsk = st.SeekBar().stDeleteAutoSeek;
    const bool hit = seeker::DeleteIntervalsAt(st.mSeek, x, width(), SkinContext::Bars().DurationMs(), [&] {
        const bool yes = noAsk || intervals.ConfirmDeleteInterval();
        update();
        return yes;
    });
    intervals.IntervalsChanged();
    return hit;
}

void TOptiSeeker::mouseReleaseEvent(QMouseEvent* e) {
    TSkinBarsRole& bars = SkinContext::Bars();
    SkinState& st = SkinState::Get();
    tmpLine = false;
    bool deleted = false;
    const int x = int(e->position().x());
    const bool right = e->button() == Qt::RightButton;
    if (right)
        SkinContext::Preview().HideTimeHint();
    // DownRight is set only by a right press on this bar, so releases without one skip the
    // interval work.
    if (DownRight) {
        if (bars.FileLoaded() && std::abs(SeekX1 - x) > 10)
            FinishIntervalDrag(x);
        else
            deleted = DeleteIntervalAt(x, e->modifiers());
    }
    DownRight = false;
    if (e->button() == Qt::MiddleButton)
        st.StatusPreview = 0;
    st.OS_IsDrag = false;
    // Ready for the next drag, whatever state this one left.
    FlagUpdatePos = 1;
    st.ExitTimelinePop = false;
    // The menu opens after a plain right click and after a finished marking, but not after a click
    // that hit an interval. TimelinePop is set just for the length of the call, so other code can
    // tell that the menu is being shown.
    if (right && !deleted) {
        st.TimelinePop = true;
        bars.ShowTimelineMenu(e->globalPosition().toPoint());
        st.TimelinePop = false;
    }
    update();
}

// Middle button: toggles the preview (mode 3, reloading the media in place) or holds it (mode 2).
void TOptiSeeker::MiddlePress(QMouseEvent* e) {
    TSkinEnvRole& env = SkinContext::Env();
    TSkinBarsRole& bars = SkinContext::Bars();
    TSkinPreviewRole& preview = SkinContext::Preview();
    SkinState& st = SkinState::Get();
    qv::TSeekBarSettings& settings = st.SeekBar();
    const int mode = settings.stMouseAllowPreview;
    if (!preview.HasVideo())
        return;
    // StatusPreview 1 is what HoverPreview looks for in mode 2.
    if (mode == 2) {
        st.StatusPreview = 1;
        return;
    }
    if (mode != 3)
        return;
    // With Shift, the click only switches the time display of the preview and leaves the preview
    // itself alone.
    if (e->modifiers() & Qt::ShiftModifier) {
        settings.stPreview_timeEnabled = !settings.stPreview_timeEnabled;
        env.SetPrefBool(QStringLiteral("Mouse.Preview.Time.Enabled"), settings.stPreview_timeEnabled);
        return;
    }
    if (!bars.PlayerExists() || !bars.FileLoaded() || SkinContext::OSD().PlayfileBusy())
        return;
    // Toggled and stored before the reload, because ShowPreviewAfterReload reads the new value and
    // shows nothing when it is off.
    const bool on = settings.stMousePreviewOnOff = !settings.stMousePreviewOnOff;
    env.SetPrefBool(QStringLiteral("Mouse.Preview.OnOff"), on);
    st.StatusPreview = 0;
    const int x = int(e->position().x());
    const QPoint cursor = e->globalPosition().toPoint();
    // The preview shows once the file is back, near the cursor where the click was.
    preview.ReloadMediaInPlace([bar = QPointer<TOptiSeeker>(this), x, cursor] {
        if (bar)
            bar->ShowPreviewAfterReload(x, cursor);
    });
}

void TOptiSeeker::ShowPreviewAfterReload(int x, const QPoint& cursor) {
    TSkinBarsRole& bars = SkinContext::Bars();
    TSkinPreviewRole& preview = SkinContext::Preview();
    SkinState& st = SkinState::Get();
    // Checked again, since the setting, the player or the file may have changed during the reload.
    if (!st.SeekBar().stMousePreviewOnOff || !bars.PlayerExists() || !bars.FileLoaded() ||
        !preview.HasVideo())
        return;
    st.PreviewGlobalPos = seeker::PosAt(x, width(), bars.DurationMs());
    preview.ShowPreview(st.PreviewGlobalPos, cursor, true);
    st.StatusPreview = 1;
}

// Hovering drives the preview by "Mouse.Preview.Enabled": 1 on hover, 2 with the middle button held,
// 3 while switched on by a middle click.
void TOptiSeeker::HoverPreview(QMouseEvent* e) {
    TSkinBarsRole& bars = SkinContext::Bars();
    TSkinPreviewRole& preview = SkinContext::Preview();
    SkinState& st = SkinState::Get();
    if (e->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier) ||
        !preview.ApplicationActive())
        return;
    const qv::TSeekBarSettings& settings = st.SeekBar();
    const int mode = settings.stMouseAllowPreview;
    const bool middle = e->buttons() & Qt::MiddleButton;
    const bool onOff = settings.stMousePreviewOnOff;
    const bool media = bars.PlayerExists() && bars.FileLoaded() && preview.HasVideo();
    const int x = int(e->position().x());
    if (settings.Algoritm_Preview == 0) {
        // In modes 1 and 3 StatusPreview works as a latch: the first hover sets it to 1, and
        // further moves do nothing until it is back at 0. In mode 2 a 1 has the opposite effect
        // and keeps the preview following the mouse.
        const bool wanted = (mode == 1 && st.StatusPreview == 0) ||
                            (mode == 2 && (st.StatusPreview == 1 || middle)) ||
                            (mode == 3 && st.StatusPreview == 0 && onOff);
        if (!wanted || !media)
            return;
        if (mode == 1 || (mode == 2 && middle) || mode == 3)
            st.StatusPreview = 1;
        st.PreviewGlobalPos = seeker::PosAt(x, width(), bars.DurationMs());
        preview.UpdatePreview(st.PreviewGlobalPos);
        return;
    }
    // Skips small moves when the filter is on. With a step of 5 and the last x at 100, 105 is
    // ignored and 106 passes. PredXPrew moves on even if no preview follows.
    if (settings.stPreview_DFPM && std::abs(x - st.PredXPrew) <= settings.stPreview_DFPM_Step)
        return;
    st.PredXPrew = x;
    if ((mode == 1 || (mode == 2 && middle) || (mode == 3 && onOff)) && media) {
        st.StatusPreview = 1;
        st.PreviewGlobalPos = seeker::PosAt(x, width(), bars.DurationMs());
        preview.ShowPreview(st.PreviewGlobalPos, e->globalPosition().toPoint(), false);
    }
}

// Builds the bar from its node. Tick offsets, label corrections and SeekerWidth are static, and
// the interval band lives in SkinState, so these values are shared and a later load overwrites
// them. Attributes tested with `has` leave the current value in place when absent.
void TOptiSeekerWrapper::Load() {
    OS = new TOptiSeeker(ParCtl);
    Ctl = OS;
    SkinState& st = SkinState::Get();
    // A reference that can't be resolved gives an empty area, which the drawing helpers skip; the
    // skin may therefore leave pictures out.
    auto area = [this](const char* attr) { return ORes->GetArea(Node->Attr(QLatin1String(attr))); };
    auto has = [this](const char* attr) { return Node->IsAttrExists(QLatin1String(attr)); };
    // Falls back both for a missing attribute and for text that is not a number.
    auto intOr = [this](const char* attr, int fallback) {
        bool ok = false;
        const int v = Node->Attr(QLatin1String(attr)).trimmed().toInt(&ok);
        return ok ? v : fallback;
    };
    OS->arBG = area("bg");
    OS->arBGF = area("bgfill");
    OS->arThumb = area("thumb");
    OS->arLo = area("lotick");
    OS->arHi = area("hitick");
    OS->arBmkTick = area("chapter");
    OS->BGSplit = Str2Point(Node->Attr(QStringLiteral("bgsplit")));
    if (has("chapter_pos")) {
        const QPoint p = Str2Point(Node->Attr(QStringLiteral("chapter_pos")));
        TOptiSeeker::bmkticksHorizPos = p.x();
        TOptiSeeker::bmkticksVerticalPos = p.y();
    }
    if (has("digits_ypos"))
        TOptiSeeker::timeVerticalPos = intOr("digits_ypos", 0) - 2;
    if (has("ticks_ypos"))
        TOptiSeeker::ticksVerticalPos = intOr("ticks_ypos", TOptiSeeker::ticksVerticalPos);
    st.TimeLineOpenY1 = intOr("OpeningPos", 15);
    st.TimeLineOpenY2 = intOr("OpeningHeight", 1);
    OS->IsSliderOverText = Node->Attr(QStringLiteral("sliderovertext")) == QLatin1String("1");
    TOptiSeeker::digitsshort_xcorrection = intOr("digitsshort_xcorrection", 11);
    TOptiSeeker::digitslong_xcorrection = intOr("digitslong_xcorrection", 14);
    ApplyPos();
    // Must follow ApplyPos, which places the control; before it, x() would not be the skin's
    // position.
    st.SeekerLeft = OS->x();
    // Taken from the thumb loaded above; without a thumb the width is 0 and PaintSlider shifts
    // nothing.
    TOptiSeeker::SeekerWidth = OS->arThumb.Width();
    OS->tickFont = QFont(QStringLiteral("Tahoma"));
    OS->tickFont.setPointSize(7);
    // Only a font the system has replaces the default.
    if (has("tickfont") && QFontDatabase::hasFamily(Node->Attr(QStringLiteral("tickfont"))))
        OS->tickFont.setFamily(Node->Attr(QStringLiteral("tickfont")));
    // Qt accepts only point sizes above 0, so a skin's 0 or negative size becomes 1.
    OS->tickFont.setPointSize(qMax(1, intOr("tickfontsz", 7)));
    // Set again because the font from the constructor was replaced above.
    OS->tickFont.setStyleStrategy(QFont::NoAntialias);
}
