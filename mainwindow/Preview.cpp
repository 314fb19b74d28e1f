/*
 * Sizes, places and drives a small focusless window whose black panel carries a video frame.
 * ShowAt has to come before SeekTo, which does nothing while the window is hidden. Showing starts
 * a leave timer and a program-wide event filter, and hiding ends both, whichever path hid the
 * window. The renderer and the main window are reached only through the hooks, and each hook is
 * tested before it is called.
 */
#include "mainwindow/Preview.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {
constexpr int Border = 4;  // grey frame around the picture
constexpr int LeaveCheckMs = 100;
constexpr int MinWheelWidth = 50;
}  // namespace

// The checks run in order and a later one overrides an earlier one, so the main window's edges win
// over the monitor's. With a form from 100, 800 wide, and a preview 200 wide, cursor 850 first
// gives 750, then 700, which lines up the right edges at 900.
int PreviewLeft(int cursorX, int pw, const QRect& monitor, const QRect& form) {
    const int half = pw / 2;
    const int ml = monitor.left(), mw = monitor.width();
    const int fl = form.left(), fw = form.width();
    int left = ml < cursorX - half ? cursorX - half : ml;
    // On a monitor 1920 wide starting at 0, cursor 1900 and width 200 would end at 2000, so left
    // becomes 1720.
    if (cursorX - ml - half + pw > mw)
        left = ml + mw - pw;
    if (mw <= pw)
        left = ml;
    if (fl + fw - half < cursorX)
        left = fl + fw - pw;
    if (cursorX < fl + half)
        left = fl;
    return left;
}

int PreviewBottom(int controlPanelTop, bool fullScreen) {
    return fullScreen ? controlPanelTop : controlPanelTop + 4;
}

// The border is taken off before the aspect is applied and added back after: width 328 with a
// 1920x1080 video gives 320 / 1.778 = 180, plus 8, so 188.
int PreviewClientHeight(int clientWidth, const QSize& video, int fallback) {
    if (video.width() <= 0 || video.height() <= 0)
        return fallback;
    const double aspect = double(video.width()) / video.height();
    return int(std::lround((clientWidth - 2 * Border) / aspect)) + 2 * Border;
}

int PreviewWheelWidth(int width, int wheelDelta, int monitorWidth) {
    const int step = wheelDelta > 0 ? 10 : wheelDelta < 0 ? -10 : 0;
    // The upper bound is raised to the minimum if need be, because std::clamp requires ordered
    // bounds.
    return std::clamp(width + step, MinWheelWidth, std::max(monitorWidth, MinWheelWidth));
}

TVideoPanelPreview::TVideoPanelPreview(QWidget* parent, std::function<void()> resized)
    : QWidget(parent), FResized(std::move(resized)) {
    setCursor(Qt::PointingHandCursor);
    // paintEvent fills the whole panel, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TVideoPanelPreview::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

void TVideoPanelPreview::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (FResized)
        FResized();
}

TfrPreview::TfrPreview(TPreviewHooks hooks, QSize clientSize)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      FHooks(std::move(hooks)),
      FClientSize(clientSize) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::gray);
    setPalette(pal);
    pnPreview = new TVideoPanelPreview(this, [this] {
        if (FHooks.UpdateVideo)
            FHooks.UpdateVideo();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Border, Border, Border, Border);
    layout->addWidget(pnPreview);
    resize(FClientSize);
    FLeaveCheck.setInterval(LeaveCheckMs);
    QObject::connect(&FLeaveCheck, &QTimer::timeout, this, [this] { CheckCursor(); });
}

void TfrPreview::SeekTo(bool update, qint64 posMs) {
    if (!isVisible() || !FHooks.SetPosition)
        return;
    // Hiding here runs hideEvent, so FormHide is called on this path too.
    if (!FHooks.SetPosition(posMs)) {
        hide();
        return;
    }
    if (update && FHooks.UpdateVideo)
        FHooks.UpdateVideo();
    pnPreview->update();
}

void TfrPreview::ShowAt(int cursorX, int bottom, const QRect& monitor, const QRect& form) {
    // The size is taken afresh only while hidden; a visible preview just moves and keeps the size
    // the wheel gave it.
    if (!isVisible()) {
        if (FHooks.ClientSize)
            FClientSize = FHooks.ClientSize();
        const QSize video = FHooks.VideoSize ? FHooks.VideoSize() : QSize();
        resize(FClientSize.width(), PreviewClientHeight(FClientSize.width(), video, FClientSize.height()));
    }
    move(PreviewLeft(cursorX, width(), monitor, form), bottom - height());
    if (!isVisible())
        show();
    raise();
}

void TfrPreview::WheelResize(int wheelDelta, int cursorX) {
    const QRect monitor = FHooks.Monitor ? FHooks.Monitor() : QRect(0, 0, width(), height());
    const int w = PreviewWheelWidth(width(), wheelDelta, monitor.width());
    const QSize video = FHooks.VideoSize ? FHooks.VideoSize() : QSize();
    // Taken before the resize, since height() changes with it. From y 500 and height 188 the
    // bottom is 688; a new height of 194 then puts the top at 494.
    const int bottom = y() + height();
    FClientSize = QSize(w, PreviewClientHeight(w, video, height()));
    resize(FClientSize);
    if (FHooks.SizeChanged)
        FHooks.SizeChanged(FClientSize);
    move(PreviewLeft(cursorX, width(), monitor, FHooks.Form ? FHooks.Form() : monitor), bottom - height());
    if (FHooks.UpdateVideo)
        FHooks.UpdateVideo();
    pnPreview->update();
}

// While shown, the preview watches wheel turns anywhere in the program: with the right button held on
// the seek bar they resize it instead of reaching the main window.
bool TfrPreview::eventFilter(QObject* watched, QEvent* e) {
    // An application filter also sees events for objects that are not widgets; those, and wheel
    // turns while the hook says no, go on unchanged.
    if (e->type() != QEvent::Wheel || !watched->isWidgetType() || !FHooks.WheelResizes ||
        !FHooks.WheelResizes())
        return QWidget::eventFilter(watched, e);
    auto* wheel = static_cast<QWheelEvent*>(e);
    WheelResize(wheel->angleDelta().y(), int(wheel->globalPosition().x()));
    return true;
}

void TfrPreview::showEvent(QShowEvent* e) {
    FLeaveCheck.start();
    // Paired with the removal in hideEvent, so wheel turns are watched only while the preview is
    // shown.
    qApp->installEventFilter(this);
    QWidget::showEvent(e);
}

void TfrPreview::hideEvent(QHideEvent* e) {
    FLeaveCheck.stop();
    qApp->removeEventFilter(this);
    if (FHooks.FormHide)
        FHooks.FormHide();
    QWidget::hideEvent(e);
}

void TfrPreview::CheckCursor() {
    if (FHooks.CursorOnSeekBar && !FHooks.CursorOnSeekBar())
        hide();
}

}  // namespace qv
