// The arithmetic of the picture dialogs: ratio texts, the nearest small ratio of a picture size, the
// map of screen, window and picture, and the cells of a thumbnail sheet.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace qv {

// "47:20" as (47, 20); a part that is not a whole number stays 1 ("5:x" is (5, 1), "7" is (1, 7)).
QPoint Str2Point(const QString& text);

// The nearest ratio of two whole numbers up to 100 to width:height, in its smallest form
// (1920x1080 is 16:9). Nothing for a size without a height or width.
struct TSmallRatio {
    int W = 1;
    int H = 1;
};
bool NearestSmallRatio(int width, int height, TSmallRatio& ratio);
QString RatioText(const TSmallRatio& ratio);

// A screen rectangle mapped into a map of `mapSize` that shows the whole of `all`; the bottom edge
// uses the larger of the two scales so the picture reaches the map's bottom.
QRect TransposeRect(const QRect& rect, const QRect& all, const QSize& mapSize);

// Thumbnail sheets: rows and columns are kept within 2..10; the sheet's width within 160..8000 (what the
// renderer makes) (an empty or unreadable width is 1024).
int ClampSheetCells(int cells);
int ClampSheetWidth(const QString& text);
// The preview cell of row `row` and column `col` in a preview of `size` (inclusive corners).
QRect SheetPreviewCell(const QSize& size, int rows, int cols, int row, int col);

}  // namespace qv
