/*
 * Turns texts, sizes and rectangles into the small whole-number values the picture dialogs show,
 * with no state kept between calls. A picture size goes through NearestSmallRatio into a
 * TSmallRatio, which RatioText writes out; a rectangle goes through TransposeRect into map pixels.
 * Unreadable text falls back to a default, and a divisor is either raised to 1 or refused, so a
 * size of zero does not divide by zero.
 */
#include "playback/PictureMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

QPoint Str2Point(const QString& text) {
    QPoint result(1, 1);
    const int colon = text.indexOf(':');
    bool ok = false;
    const int x = (colon < 0 ? QString() : text.left(colon)).trimmed().toInt(&ok);
    if (ok)
        result.setX(x);
    // Without a colon, colon + 1 is 0, so the whole text is read as the second number.
    const int y = text.mid(colon + 1, 255).trimmed().toInt(&ok);
    if (ok)
        result.setY(y);
    return result;
}

bool NearestSmallRatio(int width, int height, TSmallRatio& ratio) {
    if (width <= 0 || height <= 0)
        return false;
    const double x = double(width) / double(height);
    ratio = TSmallRatio();
    // Every candidate competes, also for a picture narrower than 1:100; later ones win ties, so an
    // exact ratio ends on its smallest form.
    double bestDistance = std::numeric_limits<double>::infinity();
    // Counting down with <= lets the smaller form replace the larger: for 1920x1080, 96:54 is met
    // first at distance 0, and 16:9, the last pair at that distance, stays.
    for (int w = 100; w >= 1; --w) {
        for (int h = 100; h >= 1; --h) {
            const double c = double(w) / double(h);
            if (std::abs(x - c) <= bestDistance) {
                bestDistance = std::abs(x - c);
                ratio.W = w;
                ratio.H = h;
            }
        }
    }
    return true;
}

QString RatioText(const TSmallRatio& ratio) {
    return QString::number(ratio.W) + ':' + QString::number(ratio.H);
}

QRect TransposeRect(const QRect& rect, const QRect& all, const QSize& mapSize) {
    const double aw = std::max(1, all.width());
    const double ah = std::max(1, all.height());
    const double sx = mapSize.width() / aw, sy = mapSize.height() / ah;
    const double scale = std::min(sx, sy), scaleBottom = std::max(sx, sy);
    // Edges as the exclusive right and bottom of the rectangle.
    const int left = int(std::nearbyint((rect.left() - all.left()) * scale));
    const int top = int(std::nearbyint((rect.top() - all.top()) * scale));
    const int right = int(std::nearbyint((rect.left() + rect.width() - all.left()) * scale));
    const int bottom = int(std::nearbyint((rect.top() + rect.height() - all.top()) * scaleBottom));
    // QRect's corner points are inclusive, so exclusive edges 0 and 100 become columns 0 to 99.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int ClampSheetCells(int cells) {
    return std::clamp(cells, 2, 10);
}

int ClampSheetWidth(const QString& text) {
    bool ok = false;
    const qint64 width = text.trimmed().toLongLong(&ok);
    if (!ok || text.trimmed().isEmpty())
        return 1024;
    return int(std::clamp<qint64>(width, 160, 8000));
}

QRect SheetPreviewCell(const QSize& size, int rows, int cols, int row, int col) {
    const int w = size.width() / std::max(1, cols);
    const int h = size.height() / std::max(1, rows);
    return QRect(QPoint(w * col + 2, h * row + 2), QPoint(w * col + w - 4, h * row + h - 4));
}

}  // namespace qv
