#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

// The widgets a player places over its video (messages, frames, sliders) are painted by Qt into the
// top-level window, which a native video window covers. This watches the video widget's siblings and,
// when one is shown, hidden, moved or repainted, paints the visible ones into one see-through picture
// (premultiplied BGRA) that the video window draws over each frame. The picture is rebuilt only when
// an overlay changed, never per video frame. The video window draws in its own pixels, which a scaled
// screen makes more than the widgets' units: the picture and its place are in those pixels.
class OverlayMirror : public QObject {
public:
    // `picture` gets the composed overlays and their top-left corner in the video window's pixels, or a
    // null image when none is visible.
    using Sink = std::function<void(const QImage& picture, const QPoint& at)>;
    // pixelRatio: the video window's pixels per widget unit; the video widget's screen's when not given.
    OverlayMirror(QWidget* video, Sink sink, std::function<qreal()> pixelRatio = {});

    // Watching on or off (off while the video widget is hidden); on composes at once.
    void setActive(bool active);
    // Composes now (otherwise done on the next pass of the event loop after a change).
    void compose();
    // The last picture handed over (null when none).
    const QImage& picture() const { return picture_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* child);
    void changed();

    QPointer<QWidget> video_;
    Sink sink_;
    std::function<qreal()> pixelRatio_;
    QTimer pending_;
    QImage picture_;
    QPoint at_;
    bool active_ = false;
    bool composing_ = false;
};
