#include "TextMeasureCache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace qv {

namespace {

// Texts the toolkit measures and cuts by rules of their own: a line separator ends the measured part,
// and U+009C separates length variants for eliding.
bool MeasuredWhole(const QString& text) {
    return !text.contains(QChar::LineSeparator) && !text.contains(QChar(0x9c));
}

// Texts a laid-out line draws as the painter does: no control characters or line breaks, which the two
// treat each in its own way.
bool OneLine(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

template <typename Hash>
void KeepWithin(Hash& hash) {
    if (hash.size() >= TTextMeasureCache::kMaxTexts)
        hash.clear();
}

}  // namespace

TTextMeasureCache::TFontTable& TTextMeasureCache::TableFor(const QFont& font) {
    for (const auto& table : FTables) {
        if (table->font == font)
            return *table;
    }
    if (int(FTables.size()) >= kMaxFonts)
        FTables.clear();
    FTables.push_back(std::make_unique<TFontTable>(font));
    return *FTables.back();
}

qreal TTextMeasureCache::Width(TFontTable& table, const QString& text) {
    const auto found = table.widths.constFind(text);
    if (found != table.widths.constEnd())
        return *found;
    KeepWithin(table.widths);
    const qreal width = table.exact.horizontalAdvance(text);
    table.widths.insert(text, width);
    return width;
}

int TTextMeasureCache::Advance(const QFont& font, const QString& text) {
    return qRound(Width(TableFor(font), text));
}

QString TTextMeasureCache::ElidedRight(const QFont& font, const QString& text, int width) {
    TFontTable& table = TableFor(font);
    // A text that fits is its own elided form, and its width is likely kept already.
    if (MeasuredWhole(text) && Width(table, text) <= width)
        return text;
    const std::pair<QString, int> key(text, width);
    const auto found = table.elided.constFind(key);
    if (found != table.elided.constEnd())
        return *found;
    KeepWithin(table.elided);
    const QString elided = table.metrics.elidedText(text, Qt::ElideRight, width);
    table.elided.insert(key, elided);
    return elided;
}

const QFontMetrics& TTextMeasureCache::Metrics(const QFont& font) {
    return TableFor(font).metrics;
}

TTextMeasureCache::TShaped TTextMeasureCache::Shape(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    return {layout.glyphRuns(), QPointF(-line.x(), -line.ascent())};
}

const TTextMeasureCache::TShaped* TTextMeasureCache::ShapedOneRun(QPainter& painter, const QString& text) {
    if (text.isEmpty() || painter.layoutDirection() != Qt::LeftToRight || !OneLine(text))
        return nullptr;
    // A glyph run's strike-out, underline and overline are placed by the toolkit from the glyphs' device
    // position and then moved by the painter's origin once more: under a child widget's painter they land
    // that far below the text. A decorated text is drawn by the painter.
    const QFont& font = painter.font();
    if (font.strikeOut() || font.underline() || font.overline())
        return nullptr;
    TFontTable& table = TableFor(font);
    const std::pair<QString, int> key(text, painter.device() ? painter.device()->logicalDpiY() : 0);
    auto found = table.shaped.constFind(key);
    if (found == table.shaped.constEnd()) {
        KeepWithin(table.shaped);
        found = table.shaped.insert(key, Shape(font, text));
    }
    // A text in more than one font (letters the font lacks, taken from another) is placed by the
    // painter a little differently: it draws those itself.
    return found->runs.size() == 1 ? &*found : nullptr;
}

void TTextMeasureCache::Draw(QPainter& painter, const QPoint& baseline, const QString& text) {
    const TShaped* shaped = ShapedOneRun(painter, text);
    if (!shaped) {
        painter.drawText(baseline, text);
        return;
    }
    painter.drawGlyphRun(QPointF(baseline) + shaped->origin, shaped->runs.front());
}

void TTextMeasureCache::DrawInBox(QPainter& painter, const QRect& box, const QString& text) {
    const QFont& font = painter.font();
    TFontTable& table = TableFor(font);
    // The painter cuts a text at a box it does not fit in; other texts are laid out from the box's corner.
    const QRectF bounds(box.topLeft(), QSizeF(Width(table, text), table.exact.height()));
    const TShaped* shaped = QRectF(box).contains(bounds) ? ShapedOneRun(painter, text) : nullptr;
    if (!shaped) {
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        return;
    }
    painter.drawGlyphRun(QPointF(box.topLeft()) + QPointF(shaped->origin.x(), 0), shaped->runs.front());
}

void TTextMeasureCache::Clear() {
    FTables.clear();
}

int TTextMeasureCache::Size() const {
    int size = 0;
    for (const auto& table : FTables)
        size += int(table->widths.size() + table->elided.size() + table->shaped.size());
    return size;
}

}  // namespace qv
