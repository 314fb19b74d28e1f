#include "renderer/VideoSurface.h"

#include <mpv/render_gl.h>

#include <QEvent>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>

#include "renderer/PlayerEngine.h"
#include "renderer/RendererLog.h"

namespace {

void* procAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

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

// Platforms that may hand out OpenGL contexts (the off-screen one through the X display when there is one)
// but cannot compose an OpenGL widget into a window: drawing one there crashes.
bool platformComposesOpenGLWidgets() {
    static const QStringList withoutComposition = {"offscreen", "minimal", "minimalegl", "vnc", "linuxfb"};
    return !withoutComposition.contains(QGuiApplication::platformName(), Qt::CaseInsensitive);
}

// A context that can be made current on an off-screen surface: the least a QOpenGLWidget needs.
bool probeOpenGL() {
    if (!QGuiApplication::instance() || !platformComposesOpenGLWidgets())
        return false;
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    context.doneCurrent();
    return true;
}

}  // namespace

bool VideoSurface::openGLAvailable() {
    static const bool available = probeOpenGL();
    return available;
}

VideoSurface::VideoSurface(QWidget* parent) : QOpenGLWidget(parent) {
    setProperty("framesRendered", qulonglong(0));
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
}

bool VideoSurface::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QOpenGLWidget::eventFilter(watched, event);
}

VideoSurface::~VideoSurface() {
    PlayerEngine::instance().detachSurface(this);
    releaseRenderContext();
}

void VideoSurface::createRenderContext(mpv_handle* handle) {
    pendingHandle_ = handle;
    if (context() && context()->isValid())
        createNow();
}

void VideoSurface::createNow() {
    if (context_ || !pendingHandle_)
        return;
    makeCurrent();
    mpv_opengl_init_params glInit{procAddress, nullptr};
    int advanced = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advanced},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&context_, pendingHandle_, params) < 0) {
        RendererLog::write(QStringLiteral("The video surface could not start the render context"));
        context_ = nullptr;
    } else {
        mpv_render_context_set_update_callback(context_, &VideoSurface::updateCallback, this);
    }
    doneCurrent();
}

void VideoSurface::releaseRenderContext() {
    if (!context_)
        return;
    mpv_render_context_set_update_callback(context_, nullptr, nullptr);
    makeCurrent();
    mpv_render_context_free(context_);
    doneCurrent();
    context_ = nullptr;
    pendingHandle_ = nullptr;
}

void VideoSurface::setCoverVisible(bool visible) {
    coverVisible_ = visible;
    update();
}

void VideoSurface::initializeGL() {
    createNow();
}

void VideoSurface::paintGL() {
    const qreal ratio = devicePixelRatioF();
    const int width = int(this->width() * ratio);
    const int height = int(this->height() * ratio);
    if (coverVisible_ || !context_) {
        QPainter painter(this);
        if (coverVisible_)
            paintCover(painter, rect());
        else
            painter.fillRect(rect(), Qt::black);
        return;
    }
    mpv_opengl_fbo fbo{int(defaultFramebufferObject()), width, height, 0};
    int flip = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flip},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(context_, params);
    if (newFrame_) {
        newFrame_ = false;
        setProperty("framesRendered", ++frames_);
    }
}

void VideoSurface::updateCallback(void* self) {
    // Called from mpv's threads: hand over to the widget's thread.
    QMetaObject::invokeMethod(static_cast<VideoSurface*>(self), "onMpvUpdate", Qt::QueuedConnection);
}

void VideoSurface::onMpvUpdate() {
    if (!context_)
        return;
    if (mpv_render_context_update(context_) & MPV_RENDER_UPDATE_FRAME) {
        newFrame_ = true;
        update();
    }
}
