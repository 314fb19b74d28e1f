/*
 * Clears colour-keyed pixels in a 32-bit copy, leaving the caller's picture untouched.
 */
#include "foundation/KeyColor.h"

QImage WithLimeTransparent(const QImage& source) {
    if (source.isNull())
        return source;
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Masking drops alpha: 0x8000FF00 matches too, but 0xFF01FF00 stays.
            if ((line[x] & 0x00FFFFFF) == 0x0000FF00)
                line[x] = 0;
        }
    }
    return image;
}
