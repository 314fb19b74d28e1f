#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "foundation/TextMeasureCache.h"
#include "kit/PixelCompare.h"

namespace {

QList<QFont> Fonts() {
    QFont plain;
    plain.setPointSize(9);
    QFont bold = plain;
    bold.setBold(true);
    QFont italic = plain;
    italic.setItalic(true);
    QFont struck = plain;
    struck.setStrikeOut(true);
    QFont underlined = plain;
    underlined.setUnderline(true);
    QFont large = plain;
    large.setPointSize(15);
    return {plain, bold, italic, struck, underlined, large};
}

const QStringList kTexts = {
    QString(),
    QStringLiteral(" 0042. Some film (2001) - part one.mkv"),
    QStringLiteral(" 1:02:03"),
    QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
    QStringLiteral("iiiiiiiiii.........llll"),
    QStringLiteral("Ünïcødé ≠ ascii, 日本語のタイトル"),
    QStringLiteral("first line") + QChar(QChar::LineSeparator) + QStringLiteral("second line"),
    QStringLiteral("a long variant of the name") + QChar(0x9c) + QStringLiteral("short"),
    QStringLiteral("Track 3 שלום עולם (live).flac"),
    QStringLiteral("tab\there"),
};

// Widths around the text's own: where the toolkit's choice between the whole text and a cut one flips.
QList<int> WidthsAround(const QFont& font, const QString& text) {
    const qreal exact = QFontMetricsF(font).horizontalAdvance(text);
    const int below = int(std::floor(exact));
    return {0, 1, below / 2, below - 1, below, int(std::ceil(exact)), below + 7};
}

}  // namespace

// Every answer, asked for the first time and again from the table, is the toolkit's own, down to the
// pixel where a text just fits.
TEST(TextMeasureCache, AnswersAreTheToolkitsFirstAndAgain) {
    qv::TTextMeasureCache cache;
    for (int pass = 0; pass < 2; ++pass) {
        for (const QFont& font : Fonts()) {
            const QFontMetrics metrics(font);
            EXPECT_EQ(cache.Metrics(font).height(), metrics.height());
            EXPECT_EQ(cache.Metrics(font).ascent(), metrics.ascent());
            for (const QString& text : kTexts) {
                SCOPED_TRACE(text.toStdString() + " in " + font.toString().toStdString());
                EXPECT_EQ(cache.Advance(font, text), metrics.horizontalAdvance(text));
                for (int width : WidthsAround(font, text))
                    EXPECT_EQ(cache.ElidedRight(font, text, width),
                              metrics.elidedText(text, Qt::ElideRight, width))
                        << "width " << width << ", pass " << pass;
            }
        }
    }
}

// A row whose name, room or font changed is measured again: each change below gives another answer,
// so an answer kept under the old key would show.
TEST(TextMeasureCache, AChangedTextWidthOrFontIsMeasuredAgain) {
    QFont plain;
    plain.setPointSize(9);
    QFont bold = plain;
    bold.setBold(true);
    QFont larger = plain;
    larger.setPointSize(14);
    const QString name = QStringLiteral(" 0001. The first film of the evening.mkv");
    const QString renamed = QStringLiteral(" 0001. Another name, longer than the first one.mkv");
    const int room = QFontMetrics(plain).horizontalAdvance(name) * 2 / 3;

    qv::TTextMeasureCache cache;
    const QString first = cache.ElidedRight(plain, name, room);
    const int firstWidth = cache.Advance(plain, name);

    struct Change {
        const char* what;
        QFont font;
        QString text;
        int width;
    };
    for (const Change& c :
         {Change{"title", plain, renamed, room}, Change{"width", plain, name, room / 2},
          Change{"bold font", bold, name, room}, Change{"larger font", larger, name, room}}) {
        SCOPED_TRACE(c.what);
        const QFontMetrics metrics(c.font);
        const QString expected = metrics.elidedText(c.text, Qt::ElideRight, c.width);
        ASSERT_NE(expected, first) << "the change must give another answer to show a stale one";
        EXPECT_EQ(cache.ElidedRight(c.font, c.text, c.width), expected);
        if (c.text != name || c.font != plain) {
            ASSERT_NE(metrics.horizontalAdvance(c.text), firstWidth);
            EXPECT_EQ(cache.Advance(c.font, c.text), metrics.horizontalAdvance(c.text));
        }
    }
    // The first answers are still the first ones.
    EXPECT_EQ(cache.ElidedRight(plain, name, room), first);
    EXPECT_EQ(cache.Advance(plain, name), firstWidth);
}

// Scrolling through a long list measures many names: the tables stay within their limits and keep
// answering right.
TEST(TextMeasureCache, TablesStayWithinTheirLimits) {
    qv::TTextMeasureCache cache;
    QFont font;
    font.setPointSize(9);
    const QFontMetrics metrics(font);
    const int texts = qv::TTextMeasureCache::kMaxTexts * 3 + 17;
    for (int i = 0; i < texts; ++i) {
        const QString text = QStringLiteral(" %1. A name long enough to be cut at forty pixels").arg(i);
        cache.Advance(font, text);
        cache.ElidedRight(font, text, 40);
        EXPECT_LE(cache.Size(), 2 * qv::TTextMeasureCache::kMaxTexts);
    }
    const QString last = QStringLiteral(" %1. A name long enough to be cut at forty pixels").arg(texts - 1);
    EXPECT_EQ(cache.ElidedRight(font, last, 40), metrics.elidedText(last, Qt::ElideRight, 40));
    for (int size = 1; size <= qv::TTextMeasureCache::kMaxFonts + 3; ++size) {
        QFont sized = font;
        sized.setPointSize(size + 4);
        EXPECT_EQ(cache.Advance(sized, last), QFontMetrics(sized).horizontalAdvance(last));
    }
}

namespace {

// The text drawn at the baseline (4, 20) in the font and pen, by the painter itself or by the cache; with
// a shift, the painter's origin is moved down by it, as a child widget's painter is in its window.
QImage Drawn(const QFont& font, const QString& text, Qt::LayoutDirection direction,
             qv::TTextMeasureCache* cache, int dpi = 96, int shift = 0) {
    QImage image(420, 32 + 2 * shift, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, shift);
    painter.setLayoutDirection(direction);
    painter.setFont(font);
    painter.setPen(QColor(20, 40, 160));
    if (cache)
        cache->Draw(painter, QPoint(4, 20), text);
    else
        painter.drawText(QPoint(4, 20), text);
    return image;
}

}  // namespace

// The kept glyphs draw the pixels the painter draws: in every font (struck out, underlined and italic
// too), for mixed scripts and right-to-left words, first and again, in a right-to-left painter, with the
// painter's origin moved as a child widget's is (a line through a text stays on it), and on a device of
// another resolution after the same texts were drawn on the first. There, one edge pixel of one text
// came out shaded a little otherwise (the toolkit's glyph images at fractional positions): at most
// that many may differ, not a glyph's place.
TEST(TextMeasureCache, DrawnTextsAreThePaintersPixels) {
    constexpr int kAntialiasedPixels = 2;
    qv::TTextMeasureCache cache;
    for (const int dpi : {96, 96, 144}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            for (const QFont& font : Fonts()) {
                for (const QString& text : kTexts) {
                    for (const int shift : {0, 40}) {
                        SCOPED_TRACE(text.toStdString() + " in " + font.toString().toStdString());
                        EXPECT_LE(DifferingPixels(Drawn(font, text, direction, &cache, dpi, shift),
                                                  Drawn(font, text, direction, nullptr, dpi, shift)),
                                  dpi == 96 ? 0 : kAntialiasedPixels)
                            << "dpi " << dpi << ", direction " << direction << ", shift " << shift;
                    }
                }
            }
        }
    }
}

namespace {

// The text drawn in a box from its top left corner, by the painter itself or by the cache.
QImage DrawnInBox(const QFont& font, const QString& text, const QRect& box, bool antialiased,
                  qv::TTextMeasureCache* cache) {
    QImage image(420, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setLayoutDirection(Qt::LeftToRight);  // as a widget's painter is
    painter.setRenderHint(QPainter::TextAntialiasing, antialiased);
    painter.setFont(font);
    painter.setPen(QColor(20, 40, 160));
    if (cache)
        cache->DrawInBox(painter, box, text);
    else
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    return image;
}

}  // namespace

// A text drawn in a box is where the painter puts it, in every font of the table (struck out too) and in
// small pixel-sized ones like the seek bar's, in a box reaching above the image's top, and cut as the
// painter cuts it by a box too narrow or too low for it.
TEST(TextMeasureCache, TextsInABoxAreThePaintersPixels) {
    QList<QFont> fonts = Fonts();
    for (const int pixels : {7, 8, 11}) {
        QFont small;
        small.setPixelSize(pixels);
        fonts.append(small);
    }
    QStringList texts = kTexts;
    texts << QStringLiteral("0:10") << QStringLiteral("10:00") << QStringLiteral("1:00:00");
    qv::TTextMeasureCache cache;
    for (const QFont& font : fonts) {
        const QFontMetricsF metrics(font);
        for (const QString& text : texts) {
            const int width = int(std::ceil(metrics.horizontalAdvance(text)));
            const int height = int(std::ceil(metrics.height()));
            const QList<QRect> boxes = {QRect(4, 6, 400, 30), QRect(9, -2, width, height + 3),
                                        QRect(4, 6, std::max(1, width - 3), 30),
                                        QRect(4, 6, 400, std::max(1, height - 4))};
            for (const QRect& box : boxes) {
                for (const bool antialiased : {false, true}) {
                    SCOPED_TRACE(text.toStdString() + " in " + font.toString().toStdString());
                    EXPECT_EQ(DifferingPixels(DrawnInBox(font, text, box, antialiased, &cache),
                                              DrawnInBox(font, text, box, antialiased, nullptr)),
                              0)
                        << "box " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
                        << (antialiased ? ", antialiased" : "");
                }
            }
        }
    }
}
