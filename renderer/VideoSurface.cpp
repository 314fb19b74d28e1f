#include "renderer/VideoSurface.h"

#include <QEvent>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "renderer/OverlayMirror.h"
#include "renderer/PlayerEngine.h"
#include "renderer/RendererLog.h"
#include "renderer/VideoRenderLoop.h"

// The native window the render thread draws into; it tells the loop its size and when it shows.
class VideoWindow : public QWindow {
public:
    VideoWindow() {
        setSurfaceType(QSurface::OpenGLSurface);
        // Clicks and the wheel go to the widgets under the video, as they would without this window.
        setFlag(Qt::WindowTransparentForInput);
        settled_.setSingleShot(true);
        settled_.setInterval(150);
        QObject::connect(&settled_, &QTimer::timeout, this, [this] {
            if (loop)
                loop->redraw();
        });
    }
    VideoRenderLoop* loop = nullptr;

    // Tells the loop the window's size and whether to draw. A window just mapped is drawn at once: its
    // first expose comes through the event loop, which may be busy opening the file whose first frame
    // this is. From its first expose on, the expose events say. A window shown while the main window
    // is minimized waits for its expose: it is not on the screen.
    void tell() {
        if (!loop)
            return;
        tellSize();
        loop->setVisible(exposedSinceShown_ ? isExposed() : isVisible() && !minimized());
    }
    // The size the window was given, at once: the native window is resized on the display server when
    // its geometry is set, but its resize event comes back through the event loop, which is busy at a
    // film's start (a first frame was drawn at the old size and then again).
    void tellSize() {
        if (loop)
            loop->setSize(size() * devicePixelRatio());
    }

protected:
    void exposeEvent(QExposeEvent*) override {
        exposedSinceShown_ = exposedSinceShown_ || isExposed();
        tell();
    }
    void hideEvent(QHideEvent*) override {
        exposedSinceShown_ = false;
        tell();
    }
    void resizeEvent(QResizeEvent*) override {
        tell();
        // The first picture after a resize may be drawn before the display server has resized the window,
        // at the old size; a still picture (a cover, a paused film) would stay so. It is drawn once more.
        settled_.start();
    }

private:
    bool minimized() const {
        const QWindow* top = this;
        while (top->parent())
            top = top->parent();
        return top->windowStates() & Qt::WindowMinimized;
    }
    QTimer settled_;
    bool exposedSinceShown_ = false;
};

namespace {

// The module's own cover for audio without pictures: a dark field with a drawn disc.
void paintCover(QPainter& painter, const QRect& area) {
    painter.fillRect(area, QColor(24, 26, 32));
    const int side = std::min(area.width(), area.height()) / 3;
    const QRect disc(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 150, 220), std::max(2, side / 20)));
    painter.setBrush(QColor(40, 44, 56));
    painter.drawEllipse(disc);
    painter.setBrush(QColor(90, 150, 220));
    painter.drawEllipse(disc.center(), side / 8, side / 8);
}

// Platforms without native child windows that OpenGL can draw into.
bool platformHasNativeWindows() {
    static const QStringList without = {"offscreen", "minimal", "minimalegl", "vnc", "linuxfb"};
    return !without.contains(QGuiApplication::platformName(), Qt::CaseInsensitive);
}

constexpr int kOverlayId = 7;

// How long a file's first frame is waited for before the windows are drawn without it. The main window
// waits as long as the video window: its whole repaint at the film's size, let through while the first
// frame was being drawn, took the display server and a core from that frame and put it a tenth of a
// second later on the screen.
constexpr std::chrono::seconds kFirstFrameWait{1};

}  // namespace

bool VideoSurface::nativeWindowsAvailable() {
    return QGuiApplication::instance() && platformHasNativeWindows();
}

VideoSurface::VideoSurface(QWidget* parent) : QWidget(parent) {
    setProperty("framesRendered", qulonglong(0));
    setAttribute(Qt::WA_OpaquePaintEvent);
    window_ = new VideoWindow;
    container_ = QWidget::createWindowContainer(window_, this);
    container_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Shown once a core was bound: a native OpenGL window makes the platform load the OpenGL driver,
    // tens of megabytes that an idle player does not need.
    container_->setVisible(false);
    PlayerEngine& engine = PlayerEngine::instance();
    loop_ = std::make_unique<VideoRenderLoop>(
        window_, engine.frameGate(), engine.seekRedraws(), [this] { frameShown(); },
        [] { PlayerEngine::instance().renderContextSettled(); });
    window_->loop = loop_.get();
    overlays_ = new OverlayMirror(
        this, [this](const QImage& picture, const QPoint& at) { showOverlay(picture, at); });
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    container_->setGeometry(rect());
}

VideoSurface::~VideoSurface() {
    PlayerEngine::instance().detachSurface(this);
    releaseRenderContext();
    window_->loop = nullptr;
}

bool VideoSurface::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void VideoSurface::showEvent(QShowEvent*) {
    container_->setGeometry(rect());
    overlays_->setActive(true);
    window_->tell();
}

void VideoSurface::resizeEvent(QResizeEvent*) {
    container_->setGeometry(rect());
    if (container_->isVisible())
        window_->tellSize();
}

void VideoSurface::hideEvent(QHideEvent*) {
    overlays_->setActive(false);
}

void VideoSurface::createRenderContext(mpv_handle* handle) {
    if (loop_->started() || !handle)
        return;
    // The platform window must exist before another thread draws into it. Making it loads the OpenGL
    // driver, unless a load ahead of it is under way.
    VideoRenderLoop::waitForDriver();
    window_->create();
    window_->loop = loop_.get();
    // The render context is made on the render thread while start-up goes on; the first open waits
    // for it (hasRenderContext).
    loop_->start(handle);
    handle_ = handle;
    overlaySent_ = false;
    sendOverlay();
    bound_ = true;
    container_->setVisible(look_ == Look::Picture);
    window_->tell();
}

void VideoSurface::createRenderContextSoon(mpv_handle* handle) {
    if (loop_->started() || !handle)
        return;
    if (QThread::currentThread() == thread()) {
        createRenderContext(handle);
        return;
    }
    if (contextAsked_.exchange(true))
        return;
    QPointer<VideoSurface> self(this);
    VideoRenderLoop::afterDriverLoad([self, handle] {
        // The load may have made the core's render context: the open need not wait for this window.
        PlayerEngine::instance().renderContextSettled();
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self,
            [self, handle] {
                self->createRenderContext(handle);
                self->contextAsked_ = false;
                // Told after the flag is down: the render thread's own word may have come before it.
                PlayerEngine::instance().renderContextSettled();
            },
            Qt::QueuedConnection);
    });
}

bool VideoSurface::renderContextPending() const {
    return contextAsked_ || loop_->settling();
}

void VideoSurface::releaseRenderContext() {
    loop_->stop();
    handle_ = nullptr;
}

void VideoSurface::holdRedrawsForFirstFrame(bool mainWindowToo) {
    loop_->holdRedrawsForFirstFrame(kFirstFrameWait);
    if (mainWindowToo)
        QMetaObject::invokeMethod(
            this, [this] { windowRepaints_.hold(window(), kFirstFrameWait); }, Qt::AutoConnection);
}

void VideoSurface::noFirstFrameComing() {
    QMetaObject::invokeMethod(
        this, [this] { windowRepaints_.release(); }, Qt::AutoConnection);
}

qulonglong VideoSurface::unreportedDraws() const {
    return loop_->unreportedDraws();
}

qulonglong VideoSurface::redrawsLeftOut() const {
    return loop_->redrawsLeftOut();
}

bool VideoSurface::hasRenderContext() const {
    return loop_->ready();
}

void VideoSurface::setLook(Look look) {
    if (QThread::currentThread() != thread()) {
        // An open on a worker (a network address, a local file) asks for the picture look: the
        // widgets change on their own thread, in the order asked.
        QMetaObject::invokeMethod(
            this, [this, look] { setLook(look); }, Qt::QueuedConnection);
        return;
    }
    if (look == look_)
        return;
    look_ = look;
    container_->setVisible(look == Look::Picture && bound_);
    window_->tell();
    update();
}

void VideoSurface::paintEvent(QPaintEvent*) {
    // Under the shown video window nothing is seen: that part of the window's backing store is left
    // untouched, so its pages (a screen's worth at full size) are never allocated.
    if (container_->isVisible() && container_->geometry().contains(rect()))
        return;
    QPainter painter(this);
    if (look_ == Look::DrawnCover)
        paintCover(painter, rect());
    else
        painter.fillRect(rect(), Qt::black);
}

void VideoSurface::frameShown() {
    // On the render thread: count, and tell the interface thread once per pass of its event loop.
    ++frames_;
    if (framesPosted_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            framesPosted_ = false;
            setProperty("framesRendered", frames_.load());
            windowRepaints_.release();
        },
        Qt::QueuedConnection);
}

void VideoSurface::showOverlay(const QImage& picture, const QPoint& at) {
    overlay_ = picture;
    overlayAt_ = at;
    sendOverlay();
}

// mpv copies the picture when the command runs and draws it over every frame in its own pass. The
// command is queued: a message shown while the core is busy (a seek) never waits for it.
void VideoSurface::sendOverlay() {
    if (!handle_ || (overlay_.isNull() && !overlaySent_))
        return;
    PlayerEngine& engine = PlayerEngine::instance();
    const QString id = QString::number(kOverlayId);
    if (overlay_.isNull()) {
        engine.commandSoon({QStringLiteral("overlay-remove"), id});
        overlaySent_ = false;
        return;
    }
    const QStringList add{QStringLiteral("overlay-add"),
                          id,
                          QString::number(overlayAt_.x()),
                          QString::number(overlayAt_.y()),
                          QStringLiteral("&") + QString::number(quintptr(overlay_.constBits())),
                          QStringLiteral("0"),
                          QStringLiteral("bgra"),
                          QString::number(overlay_.width()),
                          QString::number(overlay_.height()),
                          QString::number(overlay_.bytesPerLine())};
    overlaySent_ = engine.commandReading(add, overlay_) >= 0;
}
