// Widths, elided forms and shaped glyphs of texts in given fonts, made once and kept.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QPoint;
class QRect;

namespace qv {

// A list paints the same rows' names again at every step of a window resize, and shaping each name to
// measure, cut and draw it was much of each paint. Each answer is kept under its font, text and width, so a
// changed one of them is measured afresh; the tables are emptied when they grow past their limits.
class TTextMeasureCache {
public:
    static constexpr int kMaxFonts = 8;
    static constexpr int kMaxTexts = 1024;

    // What QFontMetrics(font).horizontalAdvance(text) answers.
    int Advance(const QFont& font, const QString& text);
    // What QFontMetrics(font).elidedText(text, Qt::ElideRight, width) answers.
    QString ElidedRight(const QFont& font, const QString& text, int width);
    // The metrics of the font (its ascent and height, say).
    const QFontMetrics& Metrics(const QFont& font);
    // Draws as painter.drawText(baseline, text) does, in the painter's font and pen.
    void Draw(QPainter& painter, const QPoint& baseline, const QString& text);
    // Draws as painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text) does.
    void DrawInBox(QPainter& painter, const QRect& box, const QString& text);

    void Clear();
    // The texts kept, over all fonts (widths, elided forms and shaped texts).
    int Size() const;

private:
    struct TShaped {
        QList<QGlyphRun> runs;
        QPointF origin;  // of the runs, from the baseline's left end
    };
    struct TFontTable {
        explicit TFontTable(const QFont& f) : font(f), metrics(f), exact(f) {}
        QFont font;
        QFontMetrics metrics;
        QFontMetricsF exact;  // widths unrounded, as the toolkit compares them when it elides
        QHash<QString, qreal> widths;
        QHash<std::pair<QString, int>, QString> elided;
        QHash<std::pair<QString, int>, TShaped> shaped;  // under the text and the device's resolution
    };

    TFontTable& TableFor(const QFont& font);
    // The text shaped in the painter's font as one run, or null where the painter draws it otherwise.
    const TShaped* ShapedOneRun(QPainter& painter, const QString& text);
    qreal Width(TFontTable& table, const QString& text);
    static TShaped Shape(const QFont& font, const QString& text);

    std::vector<std::unique_ptr<TFontTable>> FTables;
};

}  // namespace qv
