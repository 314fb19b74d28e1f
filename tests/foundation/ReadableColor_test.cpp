// Text on the grounds skins and users choose: a colour that reads well is kept, a faint one gives way
// to black or white.
#include <gtest/gtest.h>

#include "foundation/ReadableColor.h"

TEST(ReadableColor, KeepsReadableTextAndReplacesFaintText) {
    struct Case {
        const char* name;
        QColor ground, wanted, expected;
    };
    // The two greys on blue show that the replacement is chosen by contrast with the ground: by
    // the WCAG formula black reaches about 5.7 on the selection blue and white only about 3.7.
    const Case cases[] = {
        {"grey on the selection blue gives black, which stands out more", QColor(0x30, 0x8c, 0xc6),
         QColor(0x80, 0x80, 0x80), Qt::black},
        {"grey on a dark blue gives white", QColor(0x00, 0x00, 0x80), QColor(0x60, 0x60, 0x60), Qt::white},
        {"grey on a pale ground gives black", QColor(0xe0, 0xe0, 0xe0), QColor(0xa0, 0xa0, 0xa0), Qt::black},
        {"yellow on black is kept", Qt::black, Qt::yellow, Qt::yellow},
        {"black on black gives white", Qt::black, Qt::black, Qt::white},
        {"dark blue on white is kept", Qt::white, Qt::darkBlue, Qt::darkBlue},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadableOn(c.ground, c.wanted), c.expected) << c.name;
    // These are the two ends of the scale: luminance 1 against 0 gives (1 + 0.05) / (0 + 0.05) =
    // 21, and equal colours give 1.
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(Qt::red, Qt::red), 1.0, 0.01);
}

TEST(ReadableColor, BoxGroundStandsOutFromTheStripAndKeepsItsTextReadable) {
    for (const QColor& text : {QColor(0x80, 0x80, 0x80), QColor(Qt::white), QColor(Qt::yellow)}) {
        const QColor box = BoxGround(Qt::black, text);
        EXPECT_GT(ContrastRatio(box, Qt::black), 1.2) << text.name().toStdString();
        // The text goes through ReadableOn first, so 4.5 holds for the colour it returns, even
        // where that is not the wanted one.
        EXPECT_GE(ContrastRatio(box, ReadableOn(box, text)), 4.5) << text.name().toStdString();
    }
}
