// Widths and elided forms of texts in given fonts, measured once and kept.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace qv {

// A list paints the same rows' names again at every step of a window resize, and shaping each name to
// measure and cut it was much of each paint. Each answer is kept under its font, text and width, so a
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

    void Clear();
    // The texts kept, over all fonts (widths and elided forms).
    int Size() const;

private:
    struct TFontTable {
        explicit TFontTable(const QFont& f) : font(f), metrics(f), exact(f) {}
        QFont font;
        QFontMetrics metrics;
        QFontMetricsF exact;  // widths unrounded, as the toolkit compares them when it elides
        QHash<QString, qreal> widths;
        QHash<std::pair<QString, int>, QString> elided;
    };

    TFontTable& TableFor(const QFont& font);
    qreal Width(TFontTable& table, const QString& text);

    std::vector<std::unique_ptr<TFontTable>> FTables;
};

}  // namespace qv
