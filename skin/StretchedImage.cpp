/*
 * Draws a stretched picture once for each rectangle of the region the painter may touch.
 */
#include "skin/StretchedImage.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

namespace qv {

namespace {

// What of the target the painter may touch, in its own coordinates.
QRegion VisiblePart(const QPainter& painter, const QRect& target) {
    QRegion visible(target);
    const QTransform toDevice = painter.deviceTransform();
    const QRegion system = painter.paintEngine() ? painter.paintEngine()->systemClip() : QRegion();
    // The system clip is in device pixels, so it moves back by the painter's offset: with dx 30,
    // device x 100 becomes 70.
    if (!system.isEmpty())
        visible &= system.translated(-qRound(toDevice.dx()), -qRound(toDevice.dy()));
    if (painter.hasClipping())
        visible &= painter.clipRegion();
    return visible;
}

}  // namespace

void DrawStretched(QPainter& painter, const QRect& target, const QImage& image, const QRect& source) {
    if (target.isEmpty() || source.isEmpty())
        return;
    // VisiblePart undoes offsets only, so a scaling or rotating painter takes the plain call.
    if (painter.deviceTransform().type() > QTransform::TxTranslate) {
        painter.drawImage(target, image, source);
        return;
    }
    const QImage part = image.copy(source).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRegion visible = VisiblePart(painter, target);
    painter.save();
    for (const QRect& rect : visible) {
        // This replaces the clip, so the rectangles must already lie within the caller's own.
        painter.setClipRect(rect);
        painter.drawImage(target, part);
    }
    painter.restore();
}

}  // namespace qv
