/*
 * Drives a value strip on an edge of the video. Hover finds the slot under the pointer and starts
 * FArm, whose second tick calls ShowSlot; from then on FIdle counts FDeltaShow up to RegMaxTick,
 * and use of the strip sets it back to 0. Mouse input becomes a length along the strip, which Set
 * turns into a value with RegValueAt or RegJumpTarget and hands to the host; Refresh goes the
 * other way with RegLength. The current slot is kept in the shared settings as NumReg.
 */
#include "mainwindow/Regulator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "foundation/DialogRows.h"

namespace qv {

namespace {

int Depth(const TRegSlot& slot, bool windowed) {
    // At least one pixel, so a size of 0 still leaves a zone the pointer can reach.
    return std::max(windowed ? slot.Size_Win : slot.Size_Full, 1);
}

}  // namespace

int RegSlotAt(const QPoint& p, const QSize& panel, const TRegSettings& st, bool windowed, bool enabled) {
    if (!enabled || panel.isEmpty())
        return 0;
    const int w = panel.width(), h = panel.height(), x = p.x(), y = p.y();
    if (x < 0 || y < 0 || x > w || y > h)
        return 0;
    // Zones overlap in the corners and the lowest enabled slot wins. On an 800 by 600 panel with
    // depths of 20, the point (5, 595) lies in slots 1 and 4 and gives 1, or 4 when slot 1 is
    // disabled.
    for (int slot = 1; slot <= 4; ++slot) {
        const TRegSlot& s = st.RegSlots[slot];
        const int d = Depth(s, windowed);
        const bool in = slot == 1 ? x <= d : slot == 2 ? y <= d : slot == 3 ? x >= w - d : y >= h - d;
        if (s.Enabled && in)
            return slot;
    }
    return 0;
}

int RegLength(int mode, const TRegValues& v, const TRegSettings& st, int m) {
    if (m <= 0)
        return 0;
    double f = 0;
    switch (mode) {
        case rmVolume:
            f = v.VolumeMax > 0 ? double(v.Volume) * m / v.VolumeMax : 0;
            break;
        case rmBrightness:
            f = v.Loaded ? (v.Brightness + 100.0) * m / 200 : 0;
            break;
        case rmContrast:
            f = v.Loaded ? v.Contrast * double(m) / 200 : 0;
            break;
        case rmSaturation:
            f = v.Loaded ? v.Saturation * double(m) / 300 : 0;
            break;
        case rmSpeed:
            // The strip starts at normal speed, 10. With scale 1 (30 tenths) and m = 300, a rate
            // of 25 gives 15 / 0.1 = 150, half the strip.
            f = (v.Rate - 10) / (double(kRegMaxSpeed[std::clamp(st.RegSpeedScale, 0, 2)]) / m);
            break;
        case rmZoom:
            f = v.Loaded && st.MaxZoom != st.MinZoom
                    ? double(v.Zoom - st.MinZoom) * m / (st.MaxZoom - st.MinZoom)
                    : 0;
            break;
        case rmPosition:
            f = v.Loaded && v.Duration > 0 ? double(m) * v.Position / v.Duration : 0;
            break;
        case rmJump:
            f = v.Loaded ? m * 50 / 100.0 : 0;
            break;
        default:
            break;
    }
    // Values outside the strip's range, such as a rate of 5, give an empty or full strip instead
    // of a length outside 0..m.
    return std::clamp(int(std::nearbyint(f)), 0, m);
}

qint64 RegValueAt(int mode, int delta, int m, const TRegValues& v, const TRegSettings& st) {
    if (m <= 0)
        return mode == rmPosition ? v.Position : 0;
    // A drag can run past the ends of the strip; it then gives the end value.
    delta = std::clamp(delta, 0, m);
    auto scaled = [&](double top) { return qint64(std::nearbyint(top * delta / m)); };
    switch (mode) {
        case rmVolume:
            return scaled(v.VolumeMax);
        case rmBrightness:
            return qint64(std::nearbyint(200.0 * delta / m - 100));
        case rmContrast:
            return scaled(200);
        case rmSaturation:
            return scaled(300);
        case rmSpeed:
            // The inverse of RegLength's speed case: 30 * 150 / 300 + 10 gives 25 again.
            return qint64(
                std::nearbyint(kRegMaxSpeed[std::clamp(st.RegSpeedScale, 0, 2)] * double(delta) / m + 10));
        case rmZoom:
            // An empty zoom range leaves nothing to choose, so the zoom stays. With limits of 50
            // and 250, the middle of the strip gives 100 + 50 = 150.
            return st.MaxZoom == st.MinZoom ? v.Zoom : scaled(st.MaxZoom - st.MinZoom) + st.MinZoom;
        case rmPosition:
            return v.Duration > 0 ? scaled(double(v.Duration)) : v.Position;
        default:
            return 0;
    }
}

// Scales 0 to 2 only jump forward, from nothing at the start to the full distance at the end.
// Scales 3 to 5 have their zero in the middle. With m = 200 and delta = 50, scale 1 goes 60 * 50 /
// 200 = 15 s forward, while scale 3 goes 50 * 30 * 2 / 200 = 15 s back.
qint64 RegJumpTarget(int delta, int m, qint64 from, int jumpScale) {
    if (m <= 0)
        return from;
    const int scale = std::clamp(jumpScale, 0, 5);
    const double r = kRegMaxJump[scale];
    delta = std::clamp(delta, 0, m);
    if (scale <= 2)
        return from + qint64(std::nearbyint(r * delta / m * 1000));
    const double half = m / 2.0;
    if (delta < half)
        return from - qint64(std::nearbyint((half - delta) * r * 2 / m * 1000));
    return from + qint64(std::nearbyint((delta - half) * r / half * 1000));
}

TRegulator::TRegulator(QWidget* videoPanel, TRegSettings& settings, TRegulatorHost& host)
    : QWidget(videoPanel), FSettings(settings), Host(host) {
    setObjectName("pnReg");
    // An explicit hide keeps Qt from showing the strip together with its parent panel.
    hide();
    FArm.setInterval(100);
    connect(&FArm, &QTimer::timeout, this, [this] {
        // The strip shows on the second tick after the pointer came, if it is still in that zone.
        if (++FArmTicks > 1) {
            FArm.stop();
            ShowSlot(FSettings.NumReg);
        }
    });
    FIdle.setInterval(200);
    connect(&FIdle, &QTimer::timeout, this, &TRegulator::Tick);
    connect(&FRepeat, &QTimer::timeout, this, [this] {
        if (Shown())
            Set(FDelta);
    });
}

bool TRegulator::Vertical() const {
    return FSettings.NumReg == 1 || FSettings.NumReg == 3;
}

// Slot and mode come from settings, so both are forced into range before they serve as an index
// and a TRegMode.
int TRegulator::Mode() const {
    return std::clamp(FSettings.RegSlots[std::clamp(FSettings.NumReg, 1, 4)].Mode, 0, 7);
}

int TRegulator::Length() const {
    return Vertical() ? height() : width();
}

void TRegulator::Hover(const QPoint& inPanel) {
    const bool windowed = !Host.RegFullSize();
    const bool enabled = windowed ? FSettings.RegEnable1 : FSettings.RegEnable2;
    const int slot = RegSlotAt(inPanel, parentWidget()->size(), FSettings, windowed, enabled);
    if (slot == 0) {
        Off();
        return;
    }
    if (slot == FSettings.NumReg && Shown()) {
        FDeltaShow = 0;
        return;
    }
    // Another slot's strip is up: it ends first, with its message, and the new slot goes through
    // arming.
    if (Shown())
        Off();
    FSettings.NumReg = slot;
    // Further moves do not restart a running timer, or steady movement inside a zone would keep
    // the strip from showing.
    if (!FArm.isActive()) {
        FArmTicks = 0;
        FArm.start();
    }
}

void TRegulator::Off() {
    // Asked before FDeltaShow changes below, because Shown reads it.
    if (Shown())
        Host.RegEndMessage();
    FArm.stop();
    FRepeat.stop();
    FDragging = false;
    FDeltaShow = FSettings.RegMaxTick;
    hide();
}

// With RegMaxTick at 10 the strip hides on the tenth idle tick, after about 2 seconds. Only the
// position is read again meanwhile, since it moves by itself during play.
void TRegulator::Tick() {
    if (++FDeltaShow >= FSettings.RegMaxTick) {
        FIdle.stop();
        hide();
    } else if (Mode() == rmPosition) {
        Refresh();
    }
}

// The same size as the zone depth in RegSlotAt, so the strip covers the zone that called it up.
int TRegulator::Thickness(int slot) const {
    const TRegSlot& s = FSettings.RegSlots[std::clamp(slot, 1, 4)];
    return std::max(Host.RegFullSize() ? s.Size_Full : s.Size_Win, 1);
}

int TRegulator::TopStripHeight() const {
    if (FSettings.NumReg != 2 || !(isVisible() || FArm.isActive() || Shown()))
        return 0;
    return Thickness(2);
}

void TRegulator::ShowSlot(int slot) {
    FSettings.NumReg = std::clamp(slot, 1, 4);
    const QSize panel = parentWidget()->size();
    const int thick = Thickness(FSettings.NumReg);
    switch (FSettings.NumReg) {
        case 1:
            setGeometry(0, 0, thick, panel.height());
            break;
        case 2:
            setGeometry(0, 0, panel.width(), thick);
            break;
        case 3:
            setGeometry(panel.width() - thick, 0, thick, panel.height());
            break;
        default:
            setGeometry(0, panel.height() - thick, panel.width(), thick);
            break;
    }
    FDeltaShow = 0;
    Refresh();
    Host.RegInfo(Mode());
    show();
    raise();
    FIdle.start();
}

void TRegulator::Refresh() {
    FFilled = RegLength(Mode(), Host.RegValues(), FSettings, Length());
    update();
}

void TRegulator::Set(int delta) {
    const int m = Length();
    delta = std::clamp(delta, 0, m);
    const TRegValues v = Host.RegValues();
    const int mode = Mode();
    // A jump is relative, so it starts from the position read now, and a repeat while the button
    // is held adds to the one before. FJumpFrom thus holds the position before the latest jump,
    // which the middle button hands to RegReset. The strip stays half filled, as a jump has no
    // value to show.
    if (mode == rmJump) {
        if (v.Loaded) {
            FJumpFrom = v.Position;
            Host.RegApply(mode, RegJumpTarget(delta, m, v.Position, FSettings.RegJumpScale));
        }
        FFilled = m / 2;
    } else {
        Host.RegApply(mode, RegValueAt(mode, delta, m, v, FSettings));
        FFilled = delta;
    }
    FDeltaShow = 0;
    update();
}

void TRegulator::Wheel(bool up) {
    Host.RegWheel(Mode(), up);
    FDeltaShow = 0;
    Refresh();
}

// Vertical strips count from the bottom, as paintEvent fills them: in a height of 600, y = 580
// gives 20.
int TRegulator::Along(const QPoint& p) const {
    return Vertical() ? height() - p.y() : p.x();
}

void TRegulator::mousePressEvent(QMouseEvent* e) {
    FDelta = Along(e->position().toPoint());
    FDeltaShow = 0;
    if (e->button() == Qt::LeftButton) {
        Set(FDelta);
        FDragging = true;
        if (Mode() == rmJump) {
            // While the button is held, FRepeat jumps again with the latest FDelta. Moving the
            // mouse therefore changes the size of the next jump without causing one.
            FRepeat.setInterval(FSettings.RegJumpTmrInterval);
            FRepeat.start();
        }
    } else if (e->button() == Qt::MiddleButton) {
        Host.RegReset(Mode(), FJumpFrom);
        Refresh();
    } else if (e->button() == Qt::RightButton) {
        // Start values for a relative drag: with 120 filled, a press at 40 and a move to 55 sets
        // 135. Working from the press and not from the last move keeps rounding from adding up.
        FDownDelta = FDelta;
        FDownFilled = FFilled;
        FRightNoDrag = true;
    }
}

void TRegulator::mouseMoveEvent(QMouseEvent* e) {
    FDelta = Along(e->position().toPoint());
    FDeltaShow = 0;
    if (FDragging && (e->buttons() & Qt::LeftButton) && Mode() != rmJump) {
        Set(FDelta);
    } else if ((e->buttons() & Qt::RightButton) && Mode() != rmJump &&
               (std::abs(FDelta - FDownDelta) > 1 || !FRightNoDrag)) {
        // The first move of more than one pixel makes this a drag. From then on small moves count
        // too, and the release opens no menu.
        FRightNoDrag = false;
        Set(FDownFilled + FDelta - FDownDelta);
    }
}

void TRegulator::mouseReleaseEvent(QMouseEvent* e) {
    FRepeat.stop();
    FDeltaShow = 0;
    if (e->button() == Qt::LeftButton) {
        FDragging = false;
    } else if (e->button() == Qt::RightButton && FRightNoDrag && FSettings.RegPopUp) {
        FRightNoDrag = false;
        Host.RegMenu(e->globalPosition().toPoint());
    }
}

// Each whole notch is one Wheel call: a result of -2 steps down twice, and 0 does nothing.
void TRegulator::wheelEvent(QWheelEvent* e) {
    // A touchpad's small steps count once they make up a notch.
    for (int n = FNotches.Add(e->angleDelta().y()); n != 0; n += n > 0 ? -1 : 1)
        Wheel(n > 0);
}

void TRegulator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TRegSlot& s = FSettings.RegSlots[std::clamp(FSettings.NumReg, 1, 4)];
    p.fillRect(rect(), ColorFromRef(quint32(s.color2)));
    // FFilled may date from before a resize, so it is limited to the present length.
    const int filled = std::clamp(FFilled, 0, Length());
    const QRect part =
        Vertical() ? QRect(0, height() - filled, width(), filled) : QRect(0, 0, filled, height());
    p.fillRect(part, ColorFromRef(quint32(s.color1)));
}

}  // namespace qv
