// The built-in skin and the audio skin in the source tree are what the skin-drawing tool draws today:
// a picture mended by hand and then drawn over by the tool (or the other way round) fails here.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "TestPaths.h"
#include "skin/SkinArchive.h"
#include "tools/skingen/IconSets.h"
#include "tools/skingen/Skins.h"

namespace {

// Where two files of the same name differ; empty when they agree (pictures compared by pixels).
QString Difference(const TSkinMember& drawn, const QByteArray& committed) {
    if (!drawn.Name.endsWith(".png"))
        return drawn.Data == committed ? QString() : drawn.Name + ": the text differs";
    const QImage a = QImage::fromData(drawn.Data).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage::fromData(committed).convertToFormat(QImage::Format_ARGB32);
    if (b.isNull())
        return drawn.Name + ": the committed picture is unreadable";
    if (a.size() != b.size())
        return drawn.Name + ": the sizes differ";
    // Text drawn by the font rasteriser may round an edge pixel one step differently from one build of
    // the libraries to the next; any other change of a pixel is a difference.
    const auto near = [](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) <= 2 && std::abs(qGreen(p) - qGreen(q)) <= 2 &&
               std::abs(qBlue(p) - qBlue(q)) <= 2 && std::abs(qAlpha(p) - qAlpha(q)) <= 2;
    };
    // The logo's name is set in a font whose glyph edges this machine's rasteriser does not draw the same
    // from one run to the next; a few of its pixels may differ, never a shape or a colour of its own.
    const qsizetype allowed = drawn.Name == "logo.png" ? a.width() * a.height() / 50 : 0;
    qsizetype differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!near(a.pixel(x, y), b.pixel(x, y)) && ++differing > allowed)
                return QString("%1: pixel %2,%3 is %4 in the tree, %5 drawn")
                    .arg(drawn.Name)
                    .arg(x)
                    .arg(y)
                    .arg(b.pixel(x, y), 8, 16, QChar('0'))
                    .arg(a.pixel(x, y), 8, 16, QChar('0'));
    return {};
}

const QString kResources = QStringLiteral(QV_TEST_SOURCE_DIR "/resources/");

// Every file drawn is in the folder as drawn.
void ExpectFolderHolds(const QString& folder, const QList<TSkinMember>& drawn) {
    for (const TSkinMember& m : drawn) {
        QFile f(kResources + folder + m.Name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << m.Name.toStdString();
        EXPECT_EQ(Difference(m, f.readAll()), "");
    }
}

}  // namespace

TEST(DrawnSkins, BuiltinSkinFolderIsWhatTheToolDraws) {
    ExpectFolderHolds("builtin/skin/", BuiltinSkinMembers());
}

TEST(DrawnSkins, AudioSkinPackageIsWhatTheToolDraws) {
    SkinArchive package;
    ASSERT_TRUE(package.OpenFile(kResources + "Skins/Zudev Audio.qvs"));
    for (const TSkinMember& m : AudioSkinMembers()) {
        const std::optional<QByteArray> committed = package.Read(m.Name);
        ASSERT_TRUE(committed) << m.Name.toStdString();
        EXPECT_EQ(Difference(m, *committed), "");
    }
}

TEST(DrawnSkins, IconSetsAreWhatTheToolDraws) {
    ExpectFolderHolds("Icons/", IconSetMembers());
}

// The pickers read this column from the top; the fault it guards against drew the drive and button
// panels red, green and orange.
TEST(DrawnSkins, PickerColumnKeepsPanelsDarkAndDrivesApart) {
    QFile f(kResources + "builtin/skin/color.png");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QImage colours = QImage::fromData(f.readAll());
    const auto at = [&](int row) { return QColor(colours.pixel(1, 83 + row)); };
    for (int panel : {5, 6, 7, 8, 9, 10, 13})  // panels, bottom bar, buttons, caption
        EXPECT_LT(at(panel).lightness(), 70) << "row " << panel;
    EXPECT_GT(at(11).lightness(), 200) << "button text";
    EXPECT_NE(at(15), at(16));
    EXPECT_NE(at(16), at(17));
}

namespace {

double Luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// The playlist's selected rows are plainly seen on its ground, and every row colour stays readable on
// the selection (the selection had been a shade the eye hardly told from the ground).
TEST(DrawnSkins, PlaylistSelectionStandsOutAndKeepsRowsReadable) {
    QFile f(kResources + "builtin/skin/color.png");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QImage colours = QImage::fromData(f.readAll());
    const auto row = [&](int r) { return QColor(colours.pixel(1, 18 + r)); };
    const QColor ground = row(0), selection = row(3);
    EXPECT_GE(Contrast(selection, ground), 1.8);
    const struct {
        int row;
        const char* what;
    } texts[] = {{1, "text"},    {2, "playing"},     {4, "repeat"},
                 {5, "missing"}, {6, "last played"}, {11, "sound"}};
    for (const auto& t : texts)
        EXPECT_GE(Contrast(row(t.row), selection), 3.0) << t.what;
}
