#pragma once

#include <mpv/client.h>

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <memory>

#include "renderer/RepaintHold.h"

class OverlayMirror;
class VideoRenderLoop;
class VideoWindow;

// The video picture: a native child window that mpv's render API draws into on a render thread of its
// own, so that a video frame redraws the video only. The widgets the player places over the video
// (siblings stacked above this one) are drawn over each frame from a picture rebuilt when they change.
// Mouse input passes through the native window to the widgets. The number of frames shown is exposed
// as the dynamic property "framesRendered", a hold of the main window's repaints as the property
// "holdsWindowRepaints", the draws mpv waited to hear of as "unreportedDraws", and mpv's redraws left out
// as "redrawsLeftOut". It always fills its parent.
class VideoSurface : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool holdsWindowRepaints READ holdsWindowRepaints)
    Q_PROPERTY(qulonglong unreportedDraws READ unreportedDraws)
    Q_PROPERTY(qulonglong redrawsLeftOut READ redrawsLeftOut)
public:
    explicit VideoSurface(QWidget* parent);
    ~VideoSurface() override;

    // Whether this platform has native windows to draw into. Without them the surface is not created and
    // playback goes on without a picture. Whether OpenGL works is found by the render thread, off the
    // start-up path (loading the OpenGL driver takes tens of milliseconds): without it the video
    // output stays null.
    static bool nativeWindowsAvailable();

    // Binds the surface to a core: starts the render thread and its context.
    void createRenderContext(mpv_handle* handle);
    // The same from any thread without waiting: on the surface's own thread it is done at once (after the
    // OpenGL driver's load ahead); from another thread it is done on the surface's thread once the driver
    // is in, and renderContextPending() says so meanwhile.
    void createRenderContextSoon(mpv_handle* handle);
    // Whether a render context is on its way: asked for, or being made by the render thread. From any thread.
    bool renderContextPending() const;
    void releaseRenderContext();
    bool hasRenderContext() const;
    // A file is being opened: the video window is next drawn with its first frame (for at most a
    // second), not before it. With `mainWindowToo`, the main window's own repaints (its fit to the film) wait
    // for that frame too, as long: drawn meanwhile, they would delay it.
    void holdRedrawsForFirstFrame(bool mainWindowToo);
    // The file has no picture or failed to open: the main window's repaints go on now. From any thread.
    void noFirstFrameComing();
    bool holdsWindowRepaints() const { return windowRepaints_.holding(); }
    qulonglong unreportedDraws() const;
    // Redraws mpv asked for during seeks that were left out, the picture on the screen being the same.
    qulonglong redrawsLeftOut() const;

    // What the surface shows: mpv's picture (a film, or a sound file's embedded cover), the module's
    // own drawn cover, or an empty black field.
    enum class Look { Picture, DrawnCover, Blank };
    void setLook(Look look);
    Look look() const { return look_; }

protected:
    // Keeps the surface filling its parent panel.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void frameShown();
    void showOverlay(const QImage& picture, const QPoint& at);
    void sendOverlay();

    VideoWindow* window_ = nullptr;
    QWidget* container_ = nullptr;
    std::unique_ptr<VideoRenderLoop> loop_;
    OverlayMirror* overlays_ = nullptr;
    RepaintHold windowRepaints_;
    mpv_handle* handle_ = nullptr;
    QImage overlay_;
    QPoint overlayAt_;
    bool overlaySent_ = false;
    bool bound_ = false;  // a core was bound once: the native window is in use
    Look look_ = Look::Picture;
    std::atomic<qulonglong> frames_{0};
    std::atomic<bool> framesPosted_{false};
    std::atomic<bool> contextAsked_{false};  // see createRenderContextSoon
};
