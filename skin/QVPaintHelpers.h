// Colour arithmetic and gradient fills for owner-drawn lists. Colours are 24-bit values: blue in bits
// 0-7, green in bits 8-15, red in bits 16-23.
#pragma once

#include <QColor>
#include <QtGlobal>

class QPainter;

namespace qv {

inline int ColorB(quint32 c) {
    return int(c & 0xFF);
}
inline int ColorG(quint32 c) {
    return int((c >> 8) & 0xFF);
}
inline int ColorR(quint32 c) {
    return int((c >> 16) & 0xFF);
}
inline quint32 ColorMake(int r, int g, int b) {
    return quint32(r) * 65536 + quint32(g) * 256 + quint32(b);
}
inline QColor ToQColor(quint32 c) {
    return QColor(ColorR(c), ColorG(c), ColorB(c));
}
inline quint32 FromQColor(const QColor& c) {
    return ColorMake(c.red(), c.green(), c.blue());
}

// Each channel + v, held within 0..255.
quint32 HilitColor(quint32 color, int v);
// Each channel from * (255 - alpha) / 256 + alpha * to / 256 (alpha 0..255).
quint32 BlendColor(quint32 from, quint32 to, int alpha);

void FillRect(QPainter& p, int x, int y, int w, int h, quint32 color);
// Left to right (or top to bottom when vertical) from c0 to c1; flip exchanges them first.
void GradientRect(QPainter& p, int x, int y, int w, int h, quint32 c0, quint32 c1, bool vertical, bool flip);
// Corners top-left c0, top-right c1, bottom-right c2, bottom-left c3, shaded as two triangles; the flip
// mirrors it left to right.
void GradientRect4(QPainter& p, int x, int y, int w, int h, quint32 c0, quint32 c1, quint32 c2, quint32 c3,
                   bool flip);
// A bar light at the top and darker at the bottom, tinted towards target at its middle by strength,
// symmetric about its vertical centre line.
void GradientBar(QPainter& p, int x, int y, int w, int h, quint32 base, quint32 target, int strength);

}  // namespace qv
