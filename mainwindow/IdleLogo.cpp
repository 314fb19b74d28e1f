/*
 * Draws the idle logo, a round play mark followed by the name, as vector outlines. Everything is
 * laid out on a grid of 120 by 30 units and then scaled to the target rectangle, so it stays sharp
 * at any size. IdleLogoSize gives the grid's proportions; a target with others stretches the logo.
 */
#include "mainwindow/IdleLogo.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace qv {

namespace {

constexpr qreal kWidth = 120, kHeight = 30;
const QColor kMark(0x3D, 0x9B, 0xFF);
const QColor kName(0xE8, 0xEA, 0xED);

// The name as outlines in grid units, its left edge at 0 and its middle on y = 15.
QPainterPath NamePath() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(17);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, QStringLiteral("Qorvane"));
    // Text is placed by its baseline, so the outline's real box is measured and used for the
    // shift.
    const QRectF box = path.boundingRect();
    return path.translated(-box.left(), 15 - box.center().y());
}

}  // namespace

QSizeF IdleLogoSize() {
    return QSizeF(kWidth, kHeight);
}

void PaintIdleLogo(QPainter& painter, const QRectF& target) {
    if (target.isEmpty())
        return;
    // Built on the first paint and kept, as the outline does not depend on the target.
    static const QPainterPath name = NamePath();
    QPainterPath mark;
    mark.addEllipse(QRectF(0, 5, 20, 20));
    QPainterPath play;
    play.moveTo(7, 10);
    play.lineTo(15, 15);
    play.lineTo(7, 20);
    play.closeSubpath();
    const QPainterPath text = name.translated(26, 0);
    // The mark and the name centred together, narrowed when the system's font runs wide.
    const QRectF group = mark.boundingRect().united(text.boundingRect());
    // Leaves 2 units free at either side and never enlarges: a group 145 units wide gets 116 / 145
    // = 0.8.
    const qreal fit = std::min<qreal>(1.0, (kWidth - 4) / group.width());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The transforms reach a point in reverse order: the group's centre moves to the origin, is
    // shrunk by fit, goes to the grid's middle and is scaled last. In a target of 240 by 60 the
    // centre lands 120 right of and 30 below the corner.
    painter.translate(target.topLeft());
    painter.scale(target.width() / kWidth, target.height() / kHeight);
    painter.translate(kWidth / 2, kHeight / 2);
    painter.scale(fit, fit);
    painter.translate(-group.center());
    painter.setPen(Qt::NoPen);
    // The triangle is cut out of the disc, so the two fills meet at its edge instead of
    // overlapping.
    painter.fillPath(mark.subtracted(play), kMark);
    painter.fillPath(play, Qt::white);
    painter.fillPath(text, kName);
    painter.restore();
}

}  // namespace qv
