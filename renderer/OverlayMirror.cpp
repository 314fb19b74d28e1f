/*
 * Paints the widgets stacked over the video into one image and passes it to a callback. An event
 * filter on the parent panel and its child widgets turns changes into a zero-length timer, so a
 * burst of events ends in one compose(). That renders the visible siblings and calls the callback
 * only when the image or its place differs from the last one.
 */
#include "renderer/OverlayMirror.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>
#include <QWidget>

OverlayMirror::OverlayMirror(QWidget* video, Sink sink, std::function<qreal()> pixelRatio)
    : QObject(video), video_(video), sink_(std::move(sink)), pixelRatio_(std::move(pixelRatio)) {
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &OverlayMirror::compose);
    if (QWidget* panel = video->parentWidget()) {
        panel->installEventFilter(this);
        for (QObject* child : panel->children())
            watch(child);
    }
}

void OverlayMirror::watch(QObject* child) {
    // The video is left out, or its own repaints would start a compose.
    if (child != video_ && child->isWidgetType())
        child->installEventFilter(this);
}

void OverlayMirror::setActive(bool active) {
    active_ = active;
    if (active)
        compose();
    else
        pending_.stop();
}

bool OverlayMirror::eventFilter(QObject* watched, QEvent* event) {
    const bool panel = video_ && watched == video_->parentWidget();
    switch (event->type()) {
        case QEvent::ChildAdded:
            if (panel)
                watch(static_cast<QChildEvent*>(event)->child());
            changed();
            break;
        case QEvent::ChildRemoved:
        case QEvent::ZOrderChange:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
            changed();
            break;
        case QEvent::Resize:
        case QEvent::Paint:
            if (!panel)
                changed();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void OverlayMirror::changed() {
    // render() sends paint events through this same filter; without the composing_ test each
    // compose would schedule the next one.
    if (active_ && !composing_)
        pending_.start();
}

void OverlayMirror::compose() {
    if (!video_ || !video_->parentWidget() || composing_)
        return;
    QWidget* panel = video_->parentWidget();
    // The siblings stacked above the video widget that are shown, clipped to it.
    QList<QWidget*> above;
    QRect bounds;
    // Qt keeps sibling widgets in children() from bottom to top, so those met before the video lie
    // beneath it.
    bool seenVideo = false;
    for (QObject* child : panel->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == video_) {
            seenVideo = true;
            continue;
        }
        if (!seenVideo || !widget || widget->isWindow() || !widget->isVisible())
            continue;
        const QRect area = widget->geometry().intersected(video_->geometry());
        if (area.isEmpty())
            continue;
        above << widget;
        bounds |= area;
    }
    const qreal ratio = pixelRatio_ ? pixelRatio_() : video_->devicePixelRatioF();
    QImage picture;
    if (!above.isEmpty() && active_) {
        composing_ = true;
        picture = QImage((QSizeF(bounds.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        for (QWidget* widget : above) {
            // render() paints into the picture through a painter whose origin is the target offset, in
            // widget units that the picture's ratio scales.
            widget->render(&picture, widget->pos() - bounds.topLeft(), QRegion(), QWidget::DrawChildren);
        }
        composing_ = false;
    }
    // Both points are in panel units: bounds at (110, 70) and a video at (10, 20) with ratio 1.5
    // give (150, 75).
    const QPoint at = (bounds.topLeft() - video_->pos()) * ratio;
    // Nothing shown before or now needs no call, but going from a picture to none passes through,
    // so that the sink can clear it. An inactive mirror also ends up with a null picture here.
    if (picture.isNull() && picture_.isNull())
        return;
    if (!picture.isNull() && at == at_ && picture == picture_)
        return;
    picture_ = picture;
    at_ = at;
    sink_(picture_, at_);
}
