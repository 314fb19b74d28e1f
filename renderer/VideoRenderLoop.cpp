#include "renderer/VideoRenderLoop.h"

#include <mpv/render_gl.h>

#include <QOpenGLContext>
#include <QThread>
#include <QWindow>

#include "renderer/FrameGate.h"
#include "renderer/RendererLog.h"
#include "renderer/SeekRedraws.h"

namespace {

void* procAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

}  // namespace

VideoRenderLoop::VideoRenderLoop(QWindow* window, FrameGate& gate, SeekRedraws& redraws,
                                 std::function<void()> frameShown)
    : window_(window), gate_(gate), redraws_(redraws), frameShown_(std::move(frameShown)) {}

VideoRenderLoop::~VideoRenderLoop() {
    stop();
}

namespace {

std::mutex driverMutex;
std::condition_variable driverLoaded;
bool driverPending = false;
// The context made by the load ahead, kept for the first render thread: making another one is a few ms
// of the first frame's way (up to tens on a loaded machine). It belongs to no thread until taken.
QOpenGLContext* keptContext = nullptr;
QSurfaceFormat keptFormat;  // the format it was asked for

// A context and its share group go from thread to thread together: the group is freed with its last
// context only on its own thread, and a group left on the loading thread (which has ended) never is.
void moveContextToThread(QOpenGLContext& gl, QThread* thread) {
    gl.shareGroup()->moveToThread(thread);
    gl.moveToThread(thread);
}

// Freed on the calling thread: the kept context belongs to none.
void deleteKeptContext(QOpenGLContext* gl) {
    if (!gl)
        return;
    moveContextToThread(*gl, QThread::currentThread());
    delete gl;
}

}  // namespace

void VideoRenderLoop::reserveDriverLoad() {
    std::lock_guard lock(driverMutex);
    driverPending = true;
}

void VideoRenderLoop::loadDriver() {
    const QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    auto gl = std::make_unique<QOpenGLContext>();
    gl->setFormat(format);
    if (gl->create()) {
        moveContextToThread(*gl, nullptr);
    } else {
        RendererLog::write(QStringLiteral("No OpenGL context could be made ahead"));
        gl.reset();
    }
    {
        std::lock_guard lock(driverMutex);
        driverPending = false;
        deleteKeptContext(std::exchange(keptContext, gl.release()));
        keptFormat = format;
    }
    driverLoaded.notify_all();
}

std::unique_ptr<QOpenGLContext> VideoRenderLoop::takeDriverContext(const QSurfaceFormat& format) {
    std::unique_ptr<QOpenGLContext> gl;
    {
        std::lock_guard lock(driverMutex);
        if (!keptContext || format != keptFormat)
            return std::make_unique<QOpenGLContext>();
        gl.reset(std::exchange(keptContext, nullptr));
    }
    moveContextToThread(*gl, QThread::currentThread());
    return gl;
}

void VideoRenderLoop::dropDriverContext() {
    std::lock_guard lock(driverMutex);
    deleteKeptContext(std::exchange(keptContext, nullptr));
}

bool VideoRenderLoop::driverLoading() {
    std::lock_guard lock(driverMutex);
    return driverPending;
}

void VideoRenderLoop::waitForDriver() {
    std::unique_lock lock(driverMutex);
    driverLoaded.wait(lock, [] { return !driverPending; });
}

void VideoRenderLoop::start(mpv_handle* handle) {
    if (thread_.joinable() || !handle)
        return;
    {
        std::lock_guard lock(mutex_);
        started_ = stopping_ = false;
    }
    thread_ = std::thread([this, handle] { run(handle); });
}

bool VideoRenderLoop::ready() {
    if (!thread_.joinable())
        return false;
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return started_; });
    return running_;
}

void VideoRenderLoop::stop() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    running_ = false;
}

void VideoRenderLoop::setSize(const QSize& pixels) {
    {
        std::lock_guard lock(mutex_);
        if (size_ == pixels)
            return;
        size_ = pixels;
        redraw_ = true;
    }
    wake_.notify_all();
}

void VideoRenderLoop::redraw() {
    {
        std::lock_guard lock(mutex_);
        redraw_ = true;
    }
    wake_.notify_all();
}

void VideoRenderLoop::setVisible(bool visible) {
    {
        std::lock_guard lock(mutex_);
        visible_ = visible;
        redraw_ = visible;
    }
    wake_.notify_all();
}

void VideoRenderLoop::holdRedrawsForFirstFrame(std::chrono::milliseconds longest) {
    std::lock_guard lock(mutex_);
    holding_ = true;
    holdUntil_ = std::chrono::steady_clock::now() + longest;
}

bool VideoRenderLoop::redrawHeld() {
    holding_ = holding_ && std::chrono::steady_clock::now() < holdUntil_;
    return holding_;
}

void VideoRenderLoop::updateCallback(void* self) {
    // Called on mpv's threads: only wake the render thread.
    auto* loop = static_cast<VideoRenderLoop*>(self);
    {
        std::lock_guard lock(loop->mutex_);
        loop->update_ = true;
    }
    loop->wake_.notify_all();
}

bool VideoRenderLoop::createContext(mpv_handle* handle, QOpenGLContext& gl) {
    if (!gl.isValid())
        gl.setFormat(window_->requestedFormat());
    if (!(gl.isValid() || gl.create()) || !gl.makeCurrent(window_)) {
        RendererLog::write(QStringLiteral("The video window has no OpenGL context"));
        return false;
    }
    mpv_opengl_init_params glInit{procAddress, nullptr};
    int advanced = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advanced},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&context_, handle, params) < 0) {
        RendererLog::write(QStringLiteral("The video surface could not start the render context"));
        context_ = nullptr;
        gl.doneCurrent();
        return false;
    }
    mpv_render_context_set_update_callback(context_, &VideoRenderLoop::updateCallback, this);
    return true;
}

void VideoRenderLoop::run(mpv_handle* handle) {
    const std::unique_ptr<QOpenGLContext> context = takeDriverContext(window_->requestedFormat());
    QOpenGLContext& gl = *context;
    running_ = createContext(handle, gl);
    {
        std::lock_guard lock(mutex_);
        started_ = true;
    }
    wake_.notify_all();
    if (!running_)
        return;
    gate_.listen([this] { redraw(); });
    drawLoop(gl);
    gate_.listen({});
    mpv_render_context_set_update_callback(context_, nullptr, nullptr);
    mpv_render_context_free(context_);
    context_ = nullptr;
    gl.doneCurrent();
}

void VideoRenderLoop::drawLoop(QOpenGLContext& gl) {
    for (;;) {
        bool update = false, redraw = false, visible = true;
        QSize size;
        {
            std::unique_lock lock(mutex_);
            while (!stopping_ && !update_ && !(redraw_ && !redrawHeld())) {
                if (redraw_)
                    wake_.wait_until(lock, holdUntil_);
                else
                    wake_.wait(lock);
            }
            if (stopping_)
                return;
            update = std::exchange(update_, false);
            redraw = std::exchange(redraw_, false);
            visible = visible_;
            size = size_;
        }
        const uint64_t flags = update ? mpv_render_context_update(context_) : 0;
        const bool frame = flags & MPV_RENDER_UPDATE_FRAME;
        if (!frame && redraw) {
            std::lock_guard lock(mutex_);
            if (redrawHeld()) {
                redraw_ = true;  // drawn with the first frame, or when the hold ends
                continue;
            }
        }
        if (!frame && !redraw)
            continue;
        // A hidden window still takes its frames, so that playback never waits for it.
        const bool shown = visible && gate_.isOpen();
        const bool skip = !shown || size.isEmpty();
        // mpv's picture again, with nothing new in it: taken, the screen left as it is.
        if (frame && !redraw && !skip && nextFrameIsRedraw() && redraws_.redrawShowsNothingNew()) {
            draw(gl, size, true);
            ++leftOut_;
            continue;
        }
        if (!skip)
            redraws_.drawing();
        draw(gl, size, skip);
        if (frame && shown) {
            {
                std::lock_guard lock(mutex_);
                holding_ = false;
            }
            if (frameShown_)
                frameShown_();
        }
    }
}

bool VideoRenderLoop::nextFrameIsRedraw() {
    mpv_render_frame_info info{};
    const mpv_render_param param{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info};
    return mpv_render_context_get_info(context_, param) >= 0 &&
           (info.flags & MPV_RENDER_FRAME_INFO_PRESENT) && (info.flags & MPV_RENDER_FRAME_INFO_REDRAW);
}

void VideoRenderLoop::draw(QOpenGLContext& gl, const QSize& size, bool skip) {
    mpv_opengl_fbo fbo{int(gl.defaultFramebufferObject()), size.width(), size.height(), 0};
    int flip = 1;
    int skipRendering = skip ? 1 : 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flip},
        {MPV_RENDER_PARAM_SKIP_RENDERING, &skipRendering},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(context_, params);
    ++drawn_;
    if (!skip)
        gl.swapBuffers(window_);
    // A frame left off the screen is reported as shown all the same: mpv waits up to 200 ms for the
    // swap of every frame it hands over before it goes on (a jump's landing, a hidden window's playback).
    mpv_render_context_report_swap(context_);
    ++reported_;
}
