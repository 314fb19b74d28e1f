/*
 * Implements a vertical scroll bar painted from a picture of five columns by two rows of cells.
 * Mouse events and the timer change the TSkinScrollState S, whose Layout turns Position and Length
 * into the slider's pixels; the widget then repaints and reports through OnChenge. A press only
 * records what is held, apart from a right press that jumps, and the timer does the repeated steps
 * until the release. Geometry must be current before a hit test, so presses and drags call Layout
 * first.
 */
#include "skin/SkinScroll.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

#include "skin/StretchedImage.h"

namespace qv {

namespace {

constexpr int kCellW = 15;
constexpr int kCellH = 17;

// Doubles from the slider's arithmetic brought into int range before they are truncated.
int TruncToInt(double v) {
    // Clamping leaves NaN as it is, and converting NaN or an out-of-range double to int is
    // undefined, so both are dealt with before the cast.
    if (std::isnan(v))
        return 0;
    v = std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return int(std::trunc(v));
}

int AddClamped(int a, int b) {
    // The sum is made in 64 bits, so a large step near the int limits saturates instead of
    // overflowing.
    return int(std::clamp(qint64(a) + b, qint64(std::numeric_limits<int>::min()),
                          qint64(std::numeric_limits<int>::max())));
}

void DrawArrow(QPainter& p, const QRect& cell, bool up, const QColor& back, const QColor& fore) {
    p.fillRect(cell, back);
    p.setPen(QColor(0x10, 0x12, 0x16));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, so the
    // outline is shrunk to stay inside the cell.
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    const QPointF c = QRectF(cell).center();
    QPainterPath tri;
    const double w = 4, h = 2.5;
    tri.moveTo(c + QPointF(0, up ? -h : h));
    tri.lineTo(c + QPointF(-w, up ? h : -h));
    tri.lineTo(c + QPointF(w, up ? h : -h));
    tri.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(tri, fore);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void DrawBody(QPainter& p, const QRect& cell, const QColor& fill, const QColor& edge) {
    p.fillRect(cell, fill);
    p.fillRect(QRect(cell.left(), cell.top(), cell.width(), 3), edge);
    // bottom() is the last row inside the cell, so starting two rows above it fills exactly the
    // last three. These edge bands match the three-pixel caps that Draw cuts from the body cell.
    p.fillRect(QRect(cell.left(), cell.bottom() - 2, cell.width(), 3), edge);
    p.fillRect(QRect(cell.left() + 2, cell.top() + 1, cell.width() - 4, 1), fill.lighter(130));
}

void DrawGrip(QPainter& p, const QRect& cell, const QColor& fill, const QColor& line) {
    p.fillRect(cell, fill);
    for (int dy = -3; dy <= 3; dy += 3)
        p.fillRect(QRect(cell.left() + 4, cell.center().y() + dy, cell.width() - 8, 1), line);
}

// Paints the default picture, 75 by 34 pixels. Columns are the idle arrow, pressed arrow, grip,
// slider body and track. For arrows the row picks up or down; for grip and body it picks idle or
// pressed. The track uses only the top row.
QImage DrawBuiltInSkin() {
    QImage img(5 * kCellW, 2 * kCellH, QImage::Format_RGB32);
    img.fill(QColor(0x1b, 0x1f, 0x25));
    QPainter p(&img);
    const auto cell = [](int column, int row) {
        return QRect(column * kCellW, row * kCellH, kCellW, kCellH);
    };
    const QColor idle(0x2a, 0x30, 0x39), pressed(0x2d, 0x6c, 0xdf);
    const QColor arrow(0xc9, 0xd1, 0xdb), body(0x4a, 0x54, 0x64), edge(0x33, 0x3a, 0x46);
    for (int row = 0; row < 2; ++row) {
        DrawArrow(p, cell(0, row), row == 0, idle, arrow);
        DrawArrow(p, cell(1, row), row == 0, pressed, Qt::white);
    }
    DrawGrip(p, cell(2, 0), body, arrow);
    DrawGrip(p, cell(2, 1), pressed, Qt::white);
    DrawBody(p, cell(3, 0), body, edge);
    DrawBody(p, cell(3, 1), pressed, pressed.darker(140));
    const QRect track = cell(4, 0);
    p.fillRect(track, QColor(0x20, 0x25, 0x2c));
    p.fillRect(QRect(track.center().x(), track.top(), 1, track.height()), QColor(0x2c, 0x33, 0x3d));
    return img;
}

}  // namespace

// ---- TCustomTimerControl ----

TCustomTimerControl::TCustomTimerControl(QWidget* parent) : QWidget(parent) {
    FTimer.setInterval(100);
    connect(&FTimer, &QTimer::timeout, this, [this] { TimerTimer(); });
}

void TCustomTimerControl::SetTimerInterval(int ms) {
    FTimer.setInterval(std::max(ms, 0));
}

void TCustomTimerControl::SetTimerEnabled(bool on) {
    if (on)
        FTimer.start();
    else
        FTimer.stop();
}

void TCustomTimerControl::TimerTimer() {
    // Exceptions must not travel through Qt's event loop, so one thrown by OnTimer ends here.
    try {
        if (OnTimer)
            OnTimer();
    } catch (...) {
    }
}

// ---- TSkinScrollState ----

void TSkinScrollState::Layout() {
    Position = std::clamp(Position, 0, std::max(Length, 0));
    const int track = H - 2 * SH;
    if (ArrowsShown()) {
        if (Length < 1)
            SlideHeight = track;
        else
            SlideHeight = TruncToInt(track / (double(H + Length - SH + 1) / double(H - SH + 1)));
        SlideHeight = std::max(SlideHeight, 7);
    }
    const int span = track - SlideHeight;
    // Continuing that example, span is 59, so Position 50 puts the top at 17 + 29 = 46.
    SlideTop = span < 1 || Length < 1 ? SH : SH + TruncToInt(double(span) / Length * Position);
    // The lower limit is applied last and wins when the track is shorter than the slider: H 40 and
    // SH 17 leave a track of 6 for a slider of 7, and its top becomes 16.
    SlideTop = std::min(std::max(SlideTop, SH), H - SH - SlideHeight);
}

// Inverse of the placement in Layout, for pixels counted from the track's top. Truncation can lose
// a step: with span 59 and Length 100, 29 pixels give 49. The result may lie outside the range, so
// callers run Layout to clamp it. With no travel or no length the position stays.
int TSkinScrollState::PosFromPixels(int pixels) const {
    const int span = H - 2 * SH - SlideHeight;
    if (span == 0 || Length == 0)
        return Position;
    return TruncToInt(pixels / (double(span) / Length));
}

bool TSkinScrollState::MouseDown(Qt::MouseButton button, int y) {
    MBDownY = y;
    CursorY = y;
    if (!ArrowsShown())
        return false;
    bool changed = false;
    const bool inTrack = SH < y && y < H - SH;
    const bool offSlider = y < SlideTop || y > SlideTop + SlideHeight;
    if (button == Qt::RightButton && inTrack && offSlider) {
        // Centres the slider on the pointer. With H 200, SH 17 and slider height 107, y 100 leaves
        // 30 pixels, which is position 50.
        Position = PosFromPixels(y - SH - SlideHeight / 2);
        Layout();
        changed = true;
    }
    if (button == Qt::LeftButton && inTrack && offSlider) {
        // Only marks paging as held; Tick moves the position.
        LeftMBDown = true;
        changed = true;
    }
    if (0 <= y && y < SH) {
        UpBtnMDown = true;
    } else if (H - SH < y && y < H) {
        // SlideTop is read after a possible right-button jump, so the same press can also grab the
        // slider at its new place.
        DownBtnMDown = true;
    } else if (SlideTop < y && y < SlideTop + SlideHeight) {
        // The grab offset keeps the slider from jumping under the pointer when DragTo later
        // subtracts it.
        MBSlideDownY = y - SlideTop;
        SlideMDown = true;
    }
    return changed;
}

bool TSkinScrollState::DragTo(int y) {
    Layout();
    const int old = Position;
    // The second Layout clamps the new position, so dragging past an end reports no change once
    // that end is reached.
    Position = PosFromPixels(y - SH - MBSlideDownY);
    Layout();
    return Position != old;
}

// Repeats the held action while the pointer remains over its area. Paging compares the pointer
// with the slider, so it stops once the slider reaches it. True means a step was tried, even when
// Layout clamped it back.
bool TSkinScrollState::Tick() {
    const int y = CursorY;
    bool stepped = false;
    if (UpBtnMDown && 0 <= y && y < SH) {
        Position = AddClamped(Position, -SmallChange);
        stepped = true;
    }
    if (DownBtnMDown && H - SH < y && y <= H) {
        Position = AddClamped(Position, SmallChange);
        stepped = true;
    }
    if (LeftMBDown && SH < y && y < H - SH) {
        if (y > SlideTop + SlideHeight) {
            Position = AddClamped(Position, LargeChange);
            stepped = true;
        } else if (y < SlideTop) {
            Position = AddClamped(Position, -LargeChange);
            stepped = true;
        }
    }
    if (stepped)
        Layout();
    return stepped;
}

void TSkinScrollState::MouseUp(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        LeftMBDown = false;
    UpBtnMDown = DownBtnMDown = SlideMDown = false;
}

// ---- TSkinScroll ----

const QImage& TSkinScroll::BuiltInSkin() {
    static const QImage skin = DrawBuiltInSkin();
    return skin;
}

TSkinScroll::TSkinScroll(QWidget* parent) : TCustomTimerControl(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    S.SH = 0;
    S.Length = 100;
    resize(kCellW, 200);
    // A hidden widget gets no resize event yet, so the height is set by hand to match resize.
    S.H = 200;
    SetScrollSpeed(TimerInterval());
    SetSkinBitmapEx(BuiltInSkin(), -1, -1);
}

// Negative sizes are derived from the picture: 75 by 34 gives cells of 15 by 17. A null picture or
// an empty cell returns false before anything changes, so the old skin stays.
bool TSkinScroll::SetSkinBitmapEx(const QImage& bitmap, int skinWidth, int skinHeight) {
    if (bitmap.isNull())
        return false;
    const int sh = skinHeight < 0 ? bitmap.height() / 2 : skinHeight;
    const int w = skinWidth < 0 ? bitmap.width() / 5 : skinWidth;
    if (sh <= 0 || w <= 0)
        return false;
    // Passing SkinBMP itself changes only the cell sizes and skips the conversion.
    if (&bitmap != &SkinBMP)
        SkinBMP = bitmap.convertToFormat(QImage::Format_RGB32);
    S.SH = sh;
    if (w != FSkinWidth) {
        FSkinWidth = w;
        setFixedWidth(w);
    }
    update();
    if (parentWidget())
        parentWidget()->update();
    Change();
    return true;
}

void TSkinScroll::SetSkinBitmap(const QImage& bitmap) {
    if (!bitmap.isNull())
        SetSkinBitmapEx(bitmap, -1, -1);
}

// Takes height before width, the reverse of SetSkinBitmapEx, so the arguments are swapped in the
// call.
bool TSkinScroll::SetSkinFromResourceEx(const QString& resName, int skinHeight, int skinWidth) {
    QImage img;
    if (!img.load(resName))
        return false;
    return SetSkinBitmapEx(img, skinWidth, skinHeight);
}

void TSkinScroll::SetLength(int v) {
    if (v == S.Length)
        return;
    S.Length = v;
    // Shortening below the position notifies twice, once from SetPosition and once below: going
    // from 100 to 40 at position 60 does so. The new length is already stored for the first call.
    if (v < S.Position)
        SetPosition(v);
    update();
    Change();
}

int TSkinScroll::Position() {
    S.Position = std::clamp(S.Position, 0, std::max(S.Length, 0));
    return S.Position;
}

void TSkinScroll::SetPosition(int v) {
    if (v == S.Position)
        return;
    S.Position = std::clamp(v, 0, std::max(S.Length, 0));
    update();
    Change();
}

void TSkinScroll::SetScrollSpeed(int ms) {
    FScrollSpeed = ms;
    SetTimerInterval(ms);
}

void TSkinScroll::Change() {
    try {
        if (OnChenge)
            OnChenge();
    } catch (...) {
    }
}

QRect TSkinScroll::Cell(int column, int row) const {
    return QRect(column * FSkinWidth, row * S.SH, FSkinWidth, S.SH);
}

void TSkinScroll::Draw(QImage& target) {
    S.H = height();  // a hidden bar has its size before its resize event
    const int w = FSkinWidth, sh = S.SH, h = S.H;
    target.fill(Qt::black);
    S.Layout();
    QPainter p(&target);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    DrawStretched(p, QRect(0, 0, w, h), SkinBMP, Cell(4, 0));
    if (!S.ArrowsShown())
        return;
    DrawStretched(p, QRect(0, 0, w, sh), SkinBMP, Cell(S.UpBtnMDown ? 1 : 0, 0));
    DrawStretched(p, QRect(0, h - sh, w, sh), SkinBMP, Cell(S.DownBtnMDown ? 1 : 0, 1));
    const int r = S.SlideMDown ? 1 : 0;
    const int top = S.SlideTop, height = S.SlideHeight;
    // For cells taller than six pixels the body is stretched without its three-pixel caps, which
    // are painted last at their own height so they stay sharp. A 17-pixel cell leaves 11 rows to
    // stretch.
    const QRect body = sh > 6 ? QRect(3 * w, r * sh + 3, w, sh - 6) : Cell(3, r);
    DrawStretched(p, QRect(0, top, w, height), SkinBMP, body);
    // The grip is left out when it would touch the caps; 17-pixel cells need a slider of at least
    // 23.
    if (height >= sh + 6)
        DrawStretched(p, QRect(0, top + height / 2 - sh / 2, w, 2 * (sh / 2)), SkinBMP, Cell(2, r));
    if (sh > 6) {
        DrawStretched(p, QRect(0, top, w, 3), SkinBMP, QRect(3 * w, r * sh, w, 3));
        DrawStretched(p, QRect(0, top + height - 3, w, 3), SkinBMP, QRect(3 * w, (r + 1) * sh - 3, w, 3));
    }
}

QImage TSkinScroll::Picture() {
    // At least one pixel each way, since a painter cannot begin on a null image.
    QImage img(std::max(FSkinWidth, 1), std::max(height(), 1), QImage::Format_RGB32);
    Draw(img);
    return img;
}

void TSkinScroll::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Picture());
}

void TSkinScroll::resizeEvent(QResizeEvent* e) {
    TCustomTimerControl::resizeEvent(e);
    S.H = height();
    update();
}

void TSkinScroll::mousePressEvent(QMouseEvent* e) {
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    // Length or height may have changed since the last paint, and the hit test needs the slider's
    // present place.
    S.Layout();
    if (S.MouseDown(e->button(), int(e->position().y())))
        Change();
    SetTimerEnabled(true);
    update();
}

void TSkinScroll::mouseMoveEvent(QMouseEvent* e) {
    // Stored even without a drag, because Tick checks whether the pointer is still over the held
    // arrow or track.
    S.CursorY = int(e->position().y());
    if (S.SlideMDown && S.DragTo(S.CursorY)) {
        update();
        Change();
    }
}

void TSkinScroll::mouseReleaseEvent(QMouseEvent* e) {
    S.MouseUp(e->button());
    SetTimerEnabled(false);
    update();
}

void TSkinScroll::TimerTimer() {
    // The step comes before the base call, so OnTimer sees the new position.
    if (S.Tick()) {
        update();
        Change();
    }
    TCustomTimerControl::TimerTimer();
}

}  // namespace qv
