/*
 * Checks how TFontHelper fills a TQVFont from stored preference texts, copies one font record to
 * another and converts a colour number. ReadFromINI gets its texts through a reader function that
 * takes a full key, so the tests can serve it from a small map or from the real defaults.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "foundation/FontHelper.h"
#include "foundation/QVXMLPrefs.h"

namespace {

// The map is captured by value because callers pass a temporary. A key that is not in it gives an
// empty text.
TPrefReader Reader(const QMap<QString, QString>& prefs) {
    return [prefs](const QString& key) { return prefs.value(key); };
}

}  // namespace

TEST(FontHelper, ReadsAGroupAndKeepsWhatIsMissing) {
    TQVFont font;
    font.Font.setPointSize(9);
    font.Font.setItalic(true);
    // The missing size keeps the 9 set before, but the missing italic flag clears the one set
    // before. 8421504 is 0x808080, so each channel is 128.
    TFontHelper::ReadFromINI(font, "PlayList.Font",
                             Reader({{"PlayList.Font.Name", "Sans"},
                                     {"PlayList.Font.Color", "8421504"},
                                     {"PlayList.Font.Charset", "204"},
                                     {"PlayList.Font.Bold", "1"}}));
    EXPECT_EQ(font.Font.family(), "Sans");
    EXPECT_EQ(font.Font.pointSize(), 9);  // no size stored
    EXPECT_EQ(font.Color, QColor(128, 128, 128));
    EXPECT_EQ(font.Charset, 204);
    EXPECT_TRUE(font.Font.bold());
    EXPECT_FALSE(font.Font.italic());
}

TEST(FontHelper, HandEditedNumbersDoNotBreakReading) {
    TQVFont font;
    font.Font.setPointSize(9);
    font.Color = Qt::black;
    // Neither "big" nor "0x00FF" is read as a number, so size and colour keep their earlier
    // values.
    TFontHelper::ReadFromINI(
        font, "F", Reader({{"F.Name", "Serif"}, {"F.Size", "big"}, {"F.Color", "0x00FF"}, {"F.Bold", "0"}}));
    EXPECT_EQ(font.Font.family(), "Serif");
    EXPECT_EQ(font.Font.pointSize(), 9);
    EXPECT_EQ(font.Color, QColor(Qt::black));
    EXPECT_FALSE(font.Font.bold());
}

TEST(FontHelper, CopyCarriesBoldOnly) {
    TQVFont source;
    source.Font.setFamily("Mono");
    source.Font.setPointSize(14);
    source.Font.setBold(true);
    source.Font.setItalic(true);
    source.Color = QColor(1, 2, 3);
    TQVFont destination;
    destination.Font.setUnderline(true);
    TFontHelper::CopyFont(source, destination);
    EXPECT_EQ(destination.Font.family(), "Mono");
    EXPECT_EQ(destination.Font.pointSize(), 14);
    EXPECT_TRUE(destination.Font.bold());
    EXPECT_FALSE(destination.Font.italic());
    EXPECT_FALSE(destination.Font.underline());
    EXPECT_EQ(destination.Color, QColor(1, 2, 3));
    // Blue is the high byte: FF is blue, 80 green and 00 red.
    EXPECT_EQ(TFontHelper::ColorFromBGR(0x00FF8000), QColor(0x00, 0x80, 0xFF));
}

TEST(FontHelper, PlaylistFontFromTheBuiltInDefaults) {
    CXMLPrefs prefs;
    ASSERT_TRUE(prefs.LoadDefaults());
    TQVFont font;
    TFontHelper::ReadFromINI(font, "PlayList.Font",
                             [&prefs](const QString& key) { return prefs.ReadString(key); });
    EXPECT_EQ(font.Font.family(), "Segoe Print");
    EXPECT_EQ(font.Font.pointSize(), 11);
    EXPECT_EQ(font.Charset, 204);
    EXPECT_EQ(font.Color, QColor(128, 128, 128));
    EXPECT_FALSE(font.Font.bold());
}
