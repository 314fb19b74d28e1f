// The subtitle look and timing as the preferences keep them, and the rules of the settings window that
// need no widgets.
#include <gtest/gtest.h>

#include <QHash>

#include "playback/ColorText.h"
#include "playback/SubtitleSettings.h"

namespace {

using namespace SubtitleSettings;

struct Prefs {
    QHash<QString, QString> values;
    TPrefRead Reader() const {
        return [this](const QString& k) { return values.value(k); };
    }
    TPrefWrite Writer() {
        return [this](const QString& k, const QString& v) { values[k] = v; };
    }
};

TEST(SubtitleSettings, ColoursAreStoredByNameOrAsDollarHex) {
    struct Case {
        quint32 value;
        const char* text;
    };
    for (const Case& c :
         {Case{0xFFFFFF, "clWhite"}, Case{0x000000, "clBlack"}, Case{0xFFFF00, "clAqua"},
          Case{0xA4A0A0, "clMedGray"}, Case{0x123456, "$00123456"}, Case{0x0000AB, "$000000AB"}}) {
        EXPECT_EQ(ColorText::Format(c.value), c.text);
        EXPECT_EQ(ColorText::Parse(c.text), c.value) << c.text;
    }
    // A stored decimal reads as its colour, and is written back by name.
    EXPECT_EQ(ColorText::Format(*ColorText::Parse("16776960")), "clAqua");
    EXPECT_EQ(ColorText::Named().size(), 20);
}

TEST(SubtitleSettings, WritingAndReadingBackKeepsEveryValue) {
    TSubtitleSettings s;
    s.Primary = 0x123456;
    s.Outline = 0xFF0000;
    s.Shadow = 0x808080;
    s.FontName = "DejaVu Sans";
    s.FontSize = 31;
    s.Charset = 204;
    s.Bold = false;
    s.Italic = true;
    s.ScaleX = 150;
    s.ScaleY = 80;
    s.Opaque = true;
    s.BorderWidth = 5;
    s.ShadowDepth = 0;
    s.Anchor = 9;
    s.Left = -3;
    s.Right = 40;
    s.Top = 0;
    s.Bottom = 10000;
    s.RelativeTo = true;
    s.Delay = "-1500";
    s.SpeedSubs = "25";
    s.SpeedVideo = "24";
    s.UseMediaFPS = true;
    s.Overlap = false;
    s.LeftAlign = true;
    s.ApplyStyles = true;
    s.Show = false;
    Prefs p;
    Write(p.Writer(), s, true);
    EXPECT_EQ(p.values.size(), Keys().size());
    EXPECT_EQ(p.values["Subtitles.View.Colors.Primary"], "$00123456");
    EXPECT_EQ(p.values["Subtitles.View.Colors.Outline"], "clBlue");
    EXPECT_EQ(Read(p.Reader()), s);
}

TEST(SubtitleSettings, WhatIsWrittenForEditedTexts) {
    struct Case {
        const char* delay;
        const char* written;
    };
    for (const Case& c : {Case{"+40", "40"}, Case{"-15", "-15"}, Case{"12.5", "0"}, Case{"", "0"},
                          Case{"-", "0"}, Case{"90000000000", "90000000000"}}) {
        TSubtitleSettings s;
        s.Delay = c.delay;
        Prefs p;
        Write(p.Writer(), s, true);
        EXPECT_EQ(p.values["Subtitles.View.Timing.Delay"], c.written) << c.delay;
    }
    // No anchor keeps the stored one; the character menu's choice is not overwritten.
    Prefs p;
    p.values["Subtitles.View.Align.Pos"] = "0";
    p.values["Subtitles.View.Font.Charset"] = "204";
    TSubtitleSettings s = Read(p.Reader());
    EXPECT_EQ(ButtonOfAnchor(s.Anchor), -1);
    s.Charset = 1;
    Write(p.Writer(), s, false);
    EXPECT_EQ(p.values["Subtitles.View.Align.Pos"], "0");
    EXPECT_EQ(p.values["Subtitles.View.Font.Charset"], "204");
}

TEST(SubtitleSettings, SpeedsThatAreNotWholePositiveNumbersAreRefused) {
    for (const char* text : {"", "1.5", "abc", "0", "-25"}) {
        TSubtitleSettings s;
        s.SpeedVideo = text;
        EXPECT_TRUE(Invalid(s).has_value()) << text;
    }
    TSubtitleSettings s;
    s.SpeedSubs = " 23976 ";
    EXPECT_FALSE(Invalid(s).has_value());
}

TEST(SubtitleSettings, BadStoredValuesReadAsDefaultsOrClamped) {
    Prefs p;
    p.values = {{"Subtitles.View.Colors.Primary", ""},   {"Subtitles.View.Colors.Outline", "clNoSuchColour"},
                {"Subtitles.View.Font.Charset", "999"},  {"Subtitles.View.Font.ScaleX", "5000"},
                {"Subtitles.View.Align.Left", "-20000"}, {"Subtitles.View.Border.BWidth", "wide"}};
    const TSubtitleSettings s = Read(p.Reader());
    EXPECT_EQ(s.Primary, 0xFFFFFFu);
    EXPECT_EQ(s.Outline, 0x000000u);
    EXPECT_EQ(s.Charset, 255);
    EXPECT_EQ(s.ScaleX, 1000);
    EXPECT_EQ(s.Left, -10000);
    EXPECT_EQ(s.BorderWidth, 2);
}

TEST(SubtitleSettings, DefaultsKeepTheFontStyleAndSwitches) {
    TSubtitleSettings current;
    current.Primary = 0xFF;
    current.FontName = "Serif";
    current.Anchor = 5;
    current.Italic = true;
    current.Bold = false;
    current.Overlap = false;
    current.Show = false;
    current.ApplyStyles = true;
    current.SpeedSubs = "25";
    const TSubtitleSettings d = Defaults(current);
    EXPECT_EQ(d.Primary, 0xFFFFFFu);
    EXPECT_EQ(d.FontName, "Arial");
    EXPECT_EQ(d.FontSize, 18);
    EXPECT_EQ(d.Charset, 1);
    EXPECT_EQ(d.Anchor, 2);
    EXPECT_EQ(d.SpeedSubs, "1000");
    EXPECT_FALSE(d.ApplyStyles);
    EXPECT_TRUE(d.Italic);
    EXPECT_FALSE(d.Bold);
    EXPECT_FALSE(d.Overlap);
    EXPECT_FALSE(d.Show);
}

TEST(SubtitleSettings, AnchorButtonsFollowTheKeypad) {
    const int expected[9] = {7, 8, 9, 4, 5, 6, 1, 2, 3};
    for (int b = 0; b < 9; ++b) {
        EXPECT_EQ(AnchorOfButton(b), expected[b]);
        EXPECT_EQ(ButtonOfAnchor(expected[b]), b);
    }
    EXPECT_EQ(ButtonOfAnchor(5), 4);  // the centre
    EXPECT_EQ(ButtonOfAnchor(0), -1);
    EXPECT_EQ(ButtonOfAnchor(10), -1);
}

TEST(SubtitleSettings, CharsetMenuFindsTheFirstCaptionHoldingTheNumber) {
    ASSERT_EQ(CharsetItems().size(), 19);
    EXPECT_EQ(CharsetItemOf(1), 1);  // "DEFAULT (1)"
    EXPECT_EQ(QString(CharsetItems()[CharsetItemOf(204)].Caption), "RUSSIAN (204)");
    EXPECT_EQ(CharsetItemOf(2), 2);   // "SYMBOL (2)"
    EXPECT_EQ(CharsetItemOf(12), 3);  // first caption holding "12": "SHIFTJIS (128)"
    EXPECT_EQ(CharsetItemOf(99), -1);
}

TEST(SubtitleSettings, DelayKeyFilter) {
    struct Case {
        const char* text;
        char key;
        char result;  // 0: dropped
    };
    for (const Case& c : {Case{"", '5', '5'}, Case{"12", ',', '.'}, Case{"1.2", ',', 0}, Case{"1.2", '.', 0},
                          Case{"", '-', '-'}, Case{"-4", '-', 0}, Case{"+4", '+', 0}, Case{"-4", '+', '+'},
                          Case{"4", 'a', 0}, Case{"4", ' ', 0}, Case{"4", '\b', '\b'}}) {
        const std::optional<QChar> r = DelayKey(c.text, QChar(c.key));
        if (c.result == 0)
            EXPECT_FALSE(r.has_value()) << c.text << " + " << c.key;
        else
            EXPECT_EQ(r, QChar(c.result)) << c.text << " + " << c.key;
    }
}

TEST(SubtitleSettings, AnchorsLockOnlyForAStyledStreamWithoutForcedStyle) {
    EXPECT_TRUE(AnchorsLocked(true, 2, 0, true, false));
    EXPECT_FALSE(AnchorsLocked(true, 2, 0, true, true));    // a style of ours is forced
    EXPECT_FALSE(AnchorsLocked(true, 2, 0, false, false));  // plain text subtitles
    EXPECT_FALSE(AnchorsLocked(true, 0, 0, true, false));   // no streams
    EXPECT_FALSE(AnchorsLocked(true, 2, -1, true, false));  // none active
    EXPECT_FALSE(AnchorsLocked(false, 2, 0, true, false));  // nothing loaded
}

TEST(SubtitleSettings, AntialiasingSoftensNeighboursAndWrapsRight) {
    // One red pixel in the last column of a white row: the pixel at column 0 is its right neighbour.
    QImage image(4, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(3, 0, qRgb(255, 0, 0));
    Antialiasing(image, 20);
    // The red pixel is first softened as column 2's right neighbour (green 0 -> 72.86 -> 73); as a
    // centre it then pulls column 0, its wrapped right neighbour: 73 + 182 * 5 / 7 = 203.
    EXPECT_EQ(image.pixel(3, 0) & 0xFFFFFF, qRgb(255, 73, 73) & 0xFFFFFF);
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, qRgb(255, 203, 203) & 0xFFFFFF);
    // Column 0 is never a centre, so a red pixel there does not spread; it is itself softened twice:
    // as the left neighbour of column 1 and as the wrapped right neighbour of column 2.
    QImage left(3, 1, QImage::Format_RGB32);
    left.fill(Qt::white);
    left.setPixel(0, 0, qRgb(255, 0, 0));
    Antialiasing(left, 10);
    EXPECT_EQ(left.pixel(1, 0) & 0xFFFFFF, qRgb(255, 255, 255) & 0xFFFFFF);
    // 0 + 255 / 6 = 42.5 -> 42 (half to even), then 42 + 213 / 6 = 77.5 -> 78.
    EXPECT_EQ(qGreen(left.pixel(0, 0)), 78);
    // A flat picture stays as it is.
    QImage flat(5, 5, QImage::Format_RGB32);
    flat.fill(qRgb(10, 20, 30));
    const QImage before = flat.copy();
    Antialiasing(flat, 20);
    EXPECT_EQ(flat, before);
}

TEST(SubtitleSettings, OutlineIsDrawnAtEightOffsets) {
    EXPECT_EQ(OutlineOffsets(0), QList<QPoint>{QPoint(0, 0)});
    const QList<QPoint> eight = OutlineOffsets(2);
    ASSERT_EQ(eight.size(), 8);
    EXPECT_FALSE(eight.contains(QPoint(0, 0)));
    EXPECT_EQ(eight.first(), QPoint(-2, -2));
    EXPECT_EQ(eight.last(), QPoint(0, -2));
}

}  // namespace
