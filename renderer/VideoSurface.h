#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

#include <QImage>
#include <QOpenGLWidget>

// The video picture: mpv's render API drawing into an OpenGL widget that the player places in its
// video panel. Qt may paint over it. The number of frames drawn is exposed as the dynamic property
// "framesRendered" (useful to measure the time to the first frame). It always fills its parent.
class VideoSurface : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit VideoSurface(QWidget* parent);
    ~VideoSurface() override;

    // Whether this display can give the surface an OpenGL context; probed once. Without it the surface
    // must not be created (drawing it would crash) and playback goes on without a picture.
    static bool openGLAvailable();

    // Binds the surface to a core; done at once when the GL context exists, else when it appears.
    void createRenderContext(mpv_handle* handle);
    void releaseRenderContext();
    bool hasRenderContext() const { return context_ != nullptr; }
    void setCoverVisible(bool visible);

protected:
    // Keeps the surface filling its parent panel.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void initializeGL() override;
    void paintGL() override;

private slots:
    void onMpvUpdate();

private:
    static void updateCallback(void* self);
    void createNow();

    mpv_handle* pendingHandle_ = nullptr;
    mpv_render_context* context_ = nullptr;
    bool newFrame_ = false;
    bool coverVisible_ = false;
    qulonglong frames_ = 0;
};
