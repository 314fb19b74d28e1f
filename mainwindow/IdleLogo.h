// The built-in skin's idle logo drawn as shapes, so it stays sharp at whatever size the video area
// gives it: the round play mark and the program's name, laid out on a 120 x 30 grid.
#pragma once

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace qv {

// The logo's own proportions (width to height).
QSizeF IdleLogoSize();
// Paints the logo scaled into `target` (which should have the logo's proportions).
void PaintIdleLogo(QPainter& painter, const QRectF& target);

}  // namespace qv
