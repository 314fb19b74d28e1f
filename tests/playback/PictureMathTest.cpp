// Ratio texts, the nearest small ratio of a picture, the map of screen and window, thumbnail cells.
#include <gtest/gtest.h>

#include "playback/PictureMath.h"

using namespace qv;

TEST(PictureMath, RatioTextsKeepOneForAPartThatIsNoNumber) {
    const struct {
        const char* text;
        QPoint point;
    } cases[] = {{"47:20", {47, 20}}, {"5:x", {5, 1}}, {"7", {1, 7}},  {" 16 : 9 ", {16, 9}},
                 {"", {1, 1}},        {"a:b", {1, 1}}, {":3", {1, 3}}, {"4:3:2", {4, 1}}};
    for (const auto& c : cases)
        EXPECT_EQ(Str2Point(c.text), c.point) << c.text;
}

TEST(PictureMath, NearestSmallRatioEndsOnTheSmallestForm) {
    const struct {
        int w, h;
        const char* ratio;
    } cases[] = {{1920, 1080, "16:9"}, {720, 576, "5:4"},    {1280, 720, "16:9"},
                 {640, 480, "4:3"},    {100000, 1, "100:1"}, {1, 100000, "1:100"}};
    for (const auto& c : cases) {
        TSmallRatio r;
        ASSERT_TRUE(NearestSmallRatio(c.w, c.h, r)) << c.w << "x" << c.h;
        EXPECT_EQ(RatioText(r), c.ratio) << c.w << "x" << c.h;
    }
    // No size, no height, no width: nothing found, the ratio kept.
    TSmallRatio kept{7, 3};
    EXPECT_FALSE(NearestSmallRatio(0, 0, kept));
    EXPECT_FALSE(NearestSmallRatio(1920, 0, kept));
    EXPECT_FALSE(NearestSmallRatio(0, 100, kept));
    EXPECT_FALSE(NearestSmallRatio(-4, 3, kept));
    EXPECT_EQ(RatioText(kept), "7:3");
}

TEST(PictureMath, MapShowsEverythingAndOnlyTheBottomUsesTheLargerScale) {
    // A 1000x500 world on a 100x100 map: scale 0.1 across, 0.2 for the bottom edge.
    const QRect all(0, 0, 1000, 500);
    EXPECT_EQ(TransposeRect(all, all, QSize(100, 100)), QRect(QPoint(0, 0), QPoint(99, 99)));
    EXPECT_EQ(TransposeRect(QRect(100, 100, 200, 100), all, QSize(100, 100)),
              QRect(QPoint(10, 10), QPoint(29, 39)));
    // Offsets are taken from the world's corner; halves round to the even neighbour.
    EXPECT_EQ(TransposeRect(QRect(-75, -50, 50, 50), QRect(-100, -100, 200, 200), QSize(20, 20)).topLeft(),
              QPoint(2, 5));
    // An empty world does not divide by zero.
    EXPECT_NO_THROW(TransposeRect(QRect(0, 0, 10, 10), QRect(), QSize(100, 100)));
}

TEST(PictureMath, SheetCellsAndWidthStayInRange) {
    EXPECT_EQ(SheetPreviewCell(QSize(309, 144), 4, 4, 0, 0), QRect(QPoint(2, 2), QPoint(73, 32)));
    EXPECT_EQ(SheetPreviewCell(QSize(309, 144), 4, 4, 3, 3), QRect(QPoint(233, 110), QPoint(304, 140)));
    const struct { int in, out; } cells[] = {{1, 2}, {2, 2}, {4, 4}, {10, 10}, {100, 10}, {-3, 2}};
    for (const auto& c : cells)
        EXPECT_EQ(ClampSheetCells(c.in), c.out) << c.in;
    const struct {
        const char* in;
        int out;
    } widths[] = {{"1280", 1280},        {"", 1024},    {"abc", 1024}, {"1", 160},
                  {"99999999999", 8000}, {" 800 ", 800}};
    for (const auto& c : widths)
        EXPECT_EQ(ClampSheetWidth(c.in), c.out) << c.in;
}
