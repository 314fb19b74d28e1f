#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

#include <QSize>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class FrameGate;
class QOffscreenSurface;
class QOpenGLContext;
class QSurfaceFormat;
class QWindow;
class SeekRedraws;

// Draws mpv's video into a native window on a thread of its own, paced by mpv (advanced control,
// swap reports): a new frame redraws the window and nothing else, and the interface thread never
// waits for a frame nor mpv for the interface thread.
class VideoRenderLoop {
public:
    // `frameShown` is called on the render thread after each new frame reached the window, `settled` once
    // the render context is made or could not be. While `gate` is closed, new frames are taken from mpv but
    // not drawn; when it opens, the current one is. The redraws mpv asks for that `redraws` finds would show
    // nothing new are taken but not drawn.
    VideoRenderLoop(QWindow* window, FrameGate& gate, SeekRedraws& redraws, std::function<void()> frameShown,
                    std::function<void()> settled);
    ~VideoRenderLoop();
    VideoRenderLoop(const VideoRenderLoop&) = delete;
    VideoRenderLoop& operator=(const VideoRenderLoop&) = delete;

    // The OpenGL driver can be loaded ahead, on another thread, by making a context: it stays loaded, and
    // the first video window is made without that wait. reserveDriverLoad() says that a load is coming
    // (before anyone may make a video window), loadDriver() does it, and waitForDriver() holds the first
    // video window back until it is done. Given the player core (`core` may wait for it, and gives null
    // when there is none), the load makes the core's render context too, against an off-screen surface:
    // mpv can then make its video output before the video window exists. The first render thread takes
    // both over.
    static void reserveDriverLoad();
    static void loadDriver(const std::function<mpv_handle*()>& core = {});
    static void waitForDriver();
    // Frees what the load ahead made if no render thread took it; before the core it was made for ends.
    static void dropDriverContext();
    // Whether the load ahead made a render context for `handle` that no render thread took yet.
    static bool renderContextAhead(mpv_handle* handle);
    // Whether a load ahead is still under way (the first video window would wait for it).
    static bool driverLoading();
    // Runs `then` once no load ahead is under way: at once, or on the loading thread when it is done.
    static void afterDriverLoad(std::function<void()> then);

    // Starts the thread, which makes its render context on `handle` while the caller goes on.
    void start(mpv_handle* handle);
    // Frees the render context on its thread and ends the thread. Must come before the core ends.
    void stop();
    bool started() const { return thread_.joinable(); }
    // Whether the render context exists; waits for a start still making it.
    bool ready();
    // Whether a start is still making the render context (ready() would wait).
    bool settling();

    // The window's size in device pixels; a change redraws.
    void setSize(const QSize& pixels);
    // Draws again without a new frame (the window was exposed).
    void redraw();
    // While hidden, frames are taken from mpv but not drawn.
    void setVisible(bool visible);
    // After an open, until its first frame is drawn (at most `longest`), the window is not drawn again
    // without a frame: a resize or an expose meanwhile waits for that frame, which draws the window
    // whole. The first draw at a new size is the dearest (its buffers and shaders); drawn empty just
    // before the first frame, it held that frame back by 0.1-0.3 s under load.
    void holdRedrawsForFirstFrame(std::chrono::milliseconds longest);
    // Draws of frames mpv handed over that were not reported shown (one may be on its way): mpv waits for
    // each report.
    quint64 unreportedDraws() const {
        const quint64 drawn = drawn_;
        const quint64 reported = reported_;
        return drawn > reported ? drawn - reported : 0;
    }
    // Redraws mpv asked for that were left out: they would have shown the picture on the screen.
    quint64 redrawsLeftOut() const { return leftOut_; }

    // What a load ahead makes: the context, the off-screen surface it was made current on, and the core's
    // render context made there (freed there when no render thread takes it).
    struct Ahead {
        std::unique_ptr<QOpenGLContext> gl;
        std::unique_ptr<QOffscreenSurface> surface;
        mpv_render_context* render = nullptr;
        mpv_handle* core = nullptr;
    };

private:
    // What the load ahead made, once, when its context was made for `format`; else a new context to make.
    // Called on the thread that will use it.
    static Ahead takeAhead(const QSurfaceFormat& format);
    // Frees `ahead`'s render context, and the rest with it. On the thread it belongs to.
    static void freeAhead(Ahead& ahead);
    static void updateCallback(void* self);
    void run(mpv_handle* handle);
    bool createContext(mpv_handle* handle, Ahead& ahead);
    void drawLoop(class QOpenGLContext& gl);
    void draw(class QOpenGLContext& gl, const QSize& size, bool skip);
    // Whether the frame mpv hands over next is its picture drawn again rather than a new one.
    bool nextFrameIsRedraw();
    // Whether a redraw without a frame waits (the caller holds mutex_).
    bool redrawHeld();

    QWindow* window_;
    FrameGate& gate_;
    SeekRedraws& redraws_;
    std::function<void()> frameShown_;
    std::function<void()> settled_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    mpv_render_context* context_ = nullptr;
    QSize size_;
    bool update_ = false, redraw_ = false, stopping_ = false, visible_ = true;
    bool started_ = false;
    bool holding_ = false;
    bool swapped_ = false;  // the window was swapped since the thread started (render thread only)
    std::chrono::steady_clock::time_point holdUntil_;
    std::atomic<bool> running_{false};
    std::atomic<quint64> drawn_{0}, reported_{0}, leftOut_{0};
};
