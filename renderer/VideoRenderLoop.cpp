#include "renderer/VideoRenderLoop.h"

#include <mpv/render_gl.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QThread>
#include <QWindow>
#include <vector>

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
                                 std::function<void()> frameShown, std::function<void()> settled)
    : window_(window),
      gate_(gate),
      redraws_(redraws),
      frameShown_(std::move(frameShown)),
      settled_(std::move(settled)) {}

VideoRenderLoop::~VideoRenderLoop() {
    stop();
}

namespace {

std::mutex driverMutex;
std::condition_variable driverLoaded;
bool driverPending = false;
// What the load ahead made, kept for the first render thread: making another context is a few ms of the
// first frame's way (up to tens on a loaded machine). None of it belongs to a thread until taken.
VideoRenderLoop::Ahead kept;
QSurfaceFormat keptFormat;                     // the format its context was asked for
std::vector<std::function<void()>> afterLoad;  // what waits for the load's end (see afterDriverLoad)

// A context and its share group go from thread to thread together: the group is freed with its last
// context only on its own thread, and a group left on the loading thread (which has ended) never is.
void moveContextToThread(QOpenGLContext& gl, QThread* thread) {
    gl.shareGroup()->moveToThread(thread);
    gl.moveToThread(thread);
}

mpv_render_context* makeRenderContext(mpv_handle* handle) {
    mpv_opengl_init_params glInit{procAddress, nullptr};
    int advanced = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advanced},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context* context = nullptr;
    if (mpv_render_context_create(&context, handle, params) < 0) {
        RendererLog::write(QStringLiteral("The player core's render context could not be made"));
        return nullptr;
    }
    return context;
}

// The core's render context made ahead on the off-screen surface, made current there.
void makeRenderContextAhead(VideoRenderLoop::Ahead& ahead, mpv_handle* handle, const QSurfaceFormat& format) {
    ahead.surface = std::make_unique<QOffscreenSurface>();
    ahead.surface->setFormat(format);
    ahead.surface->create();
    if (!ahead.surface->isValid() || !ahead.gl->makeCurrent(ahead.surface.get())) {
        ahead.surface.reset();
        return;
    }
    ahead.render = makeRenderContext(handle);
    ahead.core = ahead.render ? handle : nullptr;
    ahead.gl->doneCurrent();
}

void moveAheadToThread(VideoRenderLoop::Ahead& ahead, QThread* thread) {
    if (ahead.gl)
        moveContextToThread(*ahead.gl, thread);
    if (ahead.surface)
        ahead.surface->moveToThread(thread);
}

}  // namespace

void VideoRenderLoop::freeAhead(Ahead& ahead) {
    if (ahead.render && ahead.gl->makeCurrent(ahead.surface.get())) {
        mpv_render_context_free(ahead.render);
        ahead.gl->doneCurrent();
    }
    ahead = Ahead();
}

void VideoRenderLoop::reserveDriverLoad() {
    std::lock_guard lock(driverMutex);
    driverPending = true;
}

void VideoRenderLoop::loadDriver(const std::function<mpv_handle*()>& core) {
    const QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    Ahead ahead;
    ahead.gl = std::make_unique<QOpenGLContext>();
    ahead.gl->setFormat(format);
    if (ahead.gl->create()) {
        if (mpv_handle* handle = core ? core() : nullptr)
            makeRenderContextAhead(ahead, handle, format);
        moveAheadToThread(ahead, nullptr);
    } else {
        RendererLog::write(QStringLiteral("No OpenGL context could be made ahead"));
        ahead = Ahead();
    }
    std::vector<std::function<void()>> waiting;
    Ahead replaced;
    {
        std::lock_guard lock(driverMutex);
        driverPending = false;
        replaced = std::exchange(kept, std::move(ahead));
        keptFormat = format;
        waiting.swap(afterLoad);
    }
    moveAheadToThread(replaced, QThread::currentThread());
    freeAhead(replaced);
    driverLoaded.notify_all();
    for (const std::function<void()>& then : waiting)
        then();
}

void VideoRenderLoop::afterDriverLoad(std::function<void()> then) {
    {
        std::lock_guard lock(driverMutex);
        if (driverPending) {
            afterLoad.push_back(std::move(then));
            return;
        }
    }
    then();
}

VideoRenderLoop::Ahead VideoRenderLoop::takeAhead(const QSurfaceFormat& format) {
    Ahead ahead;
    {
        std::lock_guard lock(driverMutex);
        if (kept.gl && format == keptFormat)
            ahead = std::exchange(kept, Ahead());
    }
    if (!ahead.gl) {
        ahead.gl = std::make_unique<QOpenGLContext>();
        return ahead;
    }
    moveAheadToThread(ahead, QThread::currentThread());
    return ahead;
}

void VideoRenderLoop::dropDriverContext() {
    Ahead dropped;
    {
        std::lock_guard lock(driverMutex);
        dropped = std::exchange(kept, Ahead());
    }
    moveAheadToThread(dropped, QThread::currentThread());
    freeAhead(dropped);
}

bool VideoRenderLoop::renderContextAhead(mpv_handle* handle) {
    std::lock_guard lock(driverMutex);
    return handle && kept.render && kept.core == handle;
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

bool VideoRenderLoop::settling() {
    if (!thread_.joinable())
        return false;
    std::lock_guard lock(mutex_);
    return !started_;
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

// The window's first swap is never held: a film's first frame drawn as the window's first swap did not reach
// the screen (it showed only with the next draw, a fifth of a second later). Made when the window is first
// shown, while the file is still loading, it delays nothing.
bool VideoRenderLoop::redrawHeld() {
    holding_ = holding_ && std::chrono::steady_clock::now() < holdUntil_;
    return holding_ && swapped_;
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

bool VideoRenderLoop::createContext(mpv_handle* handle, Ahead& ahead) {
    QOpenGLContext& gl = *ahead.gl;
    if (!gl.isValid())
        gl.setFormat(window_->requestedFormat());
    if (!(gl.isValid() || gl.create()) || !gl.makeCurrent(window_)) {
        RendererLog::write(QStringLiteral("The video window has no OpenGL context"));
        freeAhead(ahead);
        return false;
    }
    if (ahead.render && ahead.core == handle) {
        // What mpv asked of it before this thread took it (its video output's first steps) is done now.
        context_ = std::exchange(ahead.render, nullptr);
        std::lock_guard lock(mutex_);
        update_ = true;
    } else {
        context_ = makeRenderContext(handle);
    }
    if (!context_) {
        gl.doneCurrent();
        return false;
    }
    mpv_render_context_set_update_callback(context_, &VideoRenderLoop::updateCallback, this);
    return true;
}

void VideoRenderLoop::run(mpv_handle* handle) {
    Ahead ahead = takeAhead(window_->requestedFormat());
    QOpenGLContext& gl = *ahead.gl;
    running_ = createContext(handle, ahead);
    {
        std::lock_guard lock(mutex_);
        started_ = true;
    }
    wake_.notify_all();
    if (settled_)
        settled_();
    if (!running_)
        return;
    gate_.listen([this] { redraw(); });
    swapped_ = false;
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
    if (!skip) {
        gl.swapBuffers(window_);
        swapped_ = true;
    }
    // A frame left off the screen is reported as shown all the same: mpv waits up to 200 ms for the
    // swap of every frame it hands over before it goes on (a jump's landing, a hidden window's playback).
    mpv_render_context_report_swap(context_);
    ++reported_;
}
