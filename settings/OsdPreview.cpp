/*
 * Paints a sample caption in up to three layers, shadow, outline and text, and softens the image
 * after each one. Because softening works on the whole bitmap, a later pass also touches the
 * layers already there, so the order of the calls shapes the result.
 */
#include "settings/OsdPreview.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace qv {

namespace {

// Moves a neighbour towards the centre colour, further as p grows: with centre 100 and neighbour
// 200, p = 50 gives 150.
int Pull(int centre, int neighbour, int p) {
    return int(std::lround(centre + (neighbour - centre) * 50.0 / (p + 50)));
}

}  // namespace

void Antialiasing(QImage& bitmap, int p) {
    if (p <= 0 || bitmap.isNull())
        return;
    if (bitmap.format() != QImage::Format_RGB32)
        bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    const int w = bitmap.width(), h = bitmap.height();
    // Works in place, so pixels changed earlier feed into later steps. Neighbours beyond an edge
    // wrap round to the opposite side.
    for (int r = 0; r < h; ++r)
        for (int i = 1; i < w; ++i) {
            const QRgb c = bitmap.pixel(i, r);
            const QPoint neighbours[] = {{i - 1, r},
                                         {i + 1 < w ? i + 1 : 0, r},
                                         {i, r > 0 ? r - 1 : h - 1},
                                         {i, r + 1 < h ? r + 1 : 0}};
            for (const QPoint& at : neighbours) {
                const QRgb n = bitmap.pixel(at);
                if (n == c)
                    continue;
                bitmap.setPixel(at, qRgb(Pull(qRed(c), qRed(n), p), Pull(qGreen(c), qGreen(n), p),
                                         Pull(qBlue(c), qBlue(n), p)));
            }
        }
}

void DrawTextBorderAndShadow(QPainter& painter, int x, const QColor& color, const QString& text, int n,
                             int y) {
    painter.save();
    painter.setPen(color);
    painter.setBackgroundMode(Qt::TransparentMode);
    // drawText expects the baseline, while y is the top of the text.
    const int ascent = painter.fontMetrics().ascent();
    if (n <= 0) {
        painter.drawText(x, y + ascent, text);
    } else {
        // Eight copies shifted by n pixels form the border.
        const QPoint offsets[] = {{-n, -n}, {n, n}, {-n, n}, {n, -n}, {n, 0}, {-n, 0}, {0, n}, {0, -n}};
        for (const QPoint& d : offsets)
            painter.drawText(x + d.x(), y + d.y() + ascent, text);
    }
    painter.restore();
}

QImage PaintOsdPreview(const QSize& size, const TOsdPreviewLook& look) {
    // At least one pixel each way, so that the painter gets a valid image.
    QImage bitmap(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    bitmap.fill(look.ColorBackground ? look.Background : QColor(Qt::black));
    const QString text = QStringLiteral("OSD Text");
    // pointSize is -1 for a font sized in pixels; that becomes 0 and means no softening.
    const int points = std::max(look.Font.pointSize(), 0);
    // The inner block ends the painter before Antialiasing changes the bitmap. At 20 points the
    // softness is 50 for the shadow, 10 for the outline and 20 for the text.
    auto draw = [&](const QColor& color, int n, int dx, int softness) {
        {
            QPainter painter(&bitmap);
            painter.setFont(look.Font);
            const QFontMetrics metrics(look.Font);
            const int cx = (bitmap.width() - metrics.horizontalAdvance(text)) / 2;
            const int cy = (bitmap.height() - metrics.height()) / 2;
            DrawTextBorderAndShadow(painter, cx + dx, color, text, n, cy);
        }
        Antialiasing(bitmap, softness);
    };
    if (look.UseShadow)
        draw(look.Shadow, 2, -1, int(std::lround(points * 2.5)));
    if (look.UseOutline)
        draw(look.Outline, 1, 0, int(std::lround(points * 0.5)));
    draw(look.Text, 0, 0, look.Antialias ? points : 0);
    return bitmap;
}

}  // namespace qv
