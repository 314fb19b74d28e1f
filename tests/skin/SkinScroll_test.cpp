// The skinned scroll bar: slider geometry, presses, the repeat steps and the drawn picture.
#include <gtest/gtest.h>

#include <QTest>

#include "kit/WaitUntil.h"
#include "skin/SkinScroll.h"

using namespace qv;

namespace {

TSkinScrollState Bar(int h, int length, int position) {
    TSkinScrollState s;
    s.H = h;
    s.SH = 17;
    s.Length = length;
    s.Position = position;
    s.Layout();
    return s;
}

}  // namespace

TEST(SkinScroll, SliderGeometry) {
    const struct {
        int h, length, position;
        int top, height, clamped;
    } cases[] = {
        {200, 0, 0, 17, 166, 0},        // nothing to scroll: the slider fills the track
        {200, 100, 0, 17, 107, 0},      // 166 / (284 / 184)
        {200, 100, 50, 46, 107, 50},    // 17 + trunc(59 / 100 * 50)
        {200, 100, 100, 76, 107, 100},  // at the end it touches the down arrow
        {200, 100, 500, 76, 107, 100},  // beyond the length: clamped
        {200, 100, -3, 17, 107, 0},
        {200, 100000, 0, 17, 7, 0},  // a long list keeps a slider that can be grabbed
    };
    for (const auto& c : cases) {
        const TSkinScrollState s = Bar(c.h, c.length, c.position);
        EXPECT_EQ(s.SlideTop, c.top) << c.length << "/" << c.position;
        EXPECT_EQ(s.SlideHeight, c.height) << c.length << "/" << c.position;
        EXPECT_EQ(s.Position, c.clamped) << c.length << "/" << c.position;
    }
}

TEST(SkinScroll, PositionFromPixelsAndDrag) {
    TSkinScrollState s = Bar(200, 100, 0);  // span 59 pixels for 100 positions
    EXPECT_EQ(s.PosFromPixels(59), 100);
    EXPECT_EQ(s.PosFromPixels(30), 50);
    TSkinScrollState empty = Bar(200, 0, 0);
    empty.Position = 7;
    EXPECT_EQ(empty.PosFromPixels(40), 7);  // no length: the position stays

    // Grabbing the slider 10 pixels below its top and dragging it by the whole span.
    EXPECT_FALSE(s.MouseDown(Qt::LeftButton, 27));
    EXPECT_TRUE(s.SlideMDown);
    EXPECT_FALSE(s.LeftMBDown);
    EXPECT_TRUE(s.DragTo(27 + 59));
    EXPECT_EQ(s.Position, 100);
    EXPECT_FALSE(s.DragTo(27 + 300));  // held past the end: clamped, no change
    EXPECT_TRUE(s.DragTo(27 - 100));
    EXPECT_EQ(s.Position, 0);
    s.MouseUp(Qt::LeftButton);
    EXPECT_FALSE(s.Held());
}

TEST(SkinScroll, RightPressInTheTrackCentresTheSliderOnTheCursor) {
    // The slider (107 pixels) spans 17..124 at position 0 and 76..183 at 100.
    const struct { int start, y; } cases[] = {{0, 126}, {0, 128}, {100, 72}, {100, 74}};
    for (const auto& c : cases) {
        TSkinScrollState s = Bar(200, 100, c.start);
        EXPECT_TRUE(s.MouseDown(Qt::RightButton, c.y)) << c.y;
        EXPECT_LE(std::abs(s.SlideTop + s.SlideHeight / 2 - c.y), 1) << c.y;
        EXPECT_FALSE(s.LeftMBDown);
    }
    TSkinScrollState s = Bar(200, 100, 0);
    EXPECT_FALSE(s.MouseDown(Qt::RightButton, 50));  // on the slider: it is grabbed, not moved
    EXPECT_EQ(s.Position, 0);
}

TEST(SkinScroll, LeftPressInTheTrackPagesTowardsTheCursorUntilTheSliderCoversIt) {
    TSkinScrollState s = Bar(200, 100, 0);
    const int y = 180;
    EXPECT_TRUE(s.MouseDown(Qt::LeftButton, y));
    EXPECT_TRUE(s.LeftMBDown);
    int steps = 0;
    for (int i = 0; i < 100 && s.Tick(); ++i)
        ++steps;
    EXPECT_EQ(steps, 19);  // 5 positions a step
    EXPECT_EQ(s.Position, 95);
    EXPECT_LE(s.SlideTop, y);
    EXPECT_GE(s.SlideTop + s.SlideHeight, y);

    s.CursorY = 20;  // the cursor moved above the slider: it pages back up
    EXPECT_TRUE(s.Tick());
    EXPECT_EQ(s.Position, 90);
    s.MouseUp(Qt::LeftButton);
    EXPECT_FALSE(s.Tick());
}

TEST(SkinScroll, HeldArrowsStepWhileTheCursorIsOnThem) {
    TSkinScrollState s = Bar(200, 10, 2);
    s.MouseDown(Qt::LeftButton, 5);
    EXPECT_TRUE(s.UpBtnMDown);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(s.Tick());  // a step is reported even when it is clamped at 0
    EXPECT_EQ(s.Position, 0);
    s.CursorY = 100;  // moved off the arrow
    EXPECT_FALSE(s.Tick());
    s.MouseUp(Qt::LeftButton);

    s.SmallChange = 4;
    s.MouseDown(Qt::LeftButton, 190);
    EXPECT_TRUE(s.DownBtnMDown);
    for (int i = 0; i < 5; ++i)
        s.Tick();
    EXPECT_EQ(s.Position, 10);

    TSkinScrollState low = Bar(30, 10, 0);  // no room for the arrows: presses hold nothing
    EXPECT_FALSE(low.ArrowsShown());
    EXPECT_FALSE(low.MouseDown(Qt::LeftButton, 5));
    EXPECT_FALSE(low.Held());
}

TEST(SkinScroll, NewBarAndItsPicture) {
    TSkinScroll bar;
    EXPECT_EQ(TSkinScroll::BuiltInSkin().size(), QSize(75, 34));
    EXPECT_EQ(bar.width(), 15);
    EXPECT_EQ(bar.SkinWidth(), 15);
    EXPECT_EQ(bar.SkinHeight(), 17);
    EXPECT_EQ(bar.Length(), 100);
    EXPECT_EQ(bar.ScrollSpeedDelay(), 100);
    const QImage& skin = TSkinScroll::BuiltInSkin();
    const QRgb track = skin.pixel(4 * 15 + 2, 8);
    const QRgb arrowBack = skin.pixel(2, 2);
    ASSERT_NE(track, arrowBack);

    bar.resize(15, 34);  // no taller than two arrow cells: only the stretched track
    QImage low = bar.Picture();
    EXPECT_EQ(low.pixel(2, 2), track);
    EXPECT_EQ(low.pixel(2, 31), track);

    bar.resize(15, 200);
    QImage full = bar.Picture();
    EXPECT_EQ(full.size(), QSize(15, 200));
    EXPECT_EQ(full.pixel(2, 2), arrowBack);
    EXPECT_EQ(full.pixel(2, 197), skin.pixel(2, 17 + 14));
    // The slider body (from the middle of its cell) at the slider's middle, the track below it.
    const int mid = bar.State().SlideTop + bar.State().SlideHeight / 2;
    EXPECT_NE(full.pixel(1, mid), track);
    EXPECT_EQ(full.pixel(2, bar.State().SlideTop + bar.State().SlideHeight + 5), track);
}

TEST(SkinScroll, SettersAndTheirChangeEvent) {
    TSkinScroll bar;
    int changes = 0;
    bar.OnChenge = [&] { ++changes; };
    bar.SetPosition(40);
    EXPECT_EQ(changes, 1);
    bar.SetPosition(40);
    EXPECT_EQ(changes, 1);
    bar.SetLength(20);  // below the position: the position follows
    EXPECT_EQ(bar.Position(), 20);
    EXPECT_EQ(changes, 3);
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Position(), 0);
    bar.SetLargeChange(0);
    bar.SetSmallChange(-3);
    EXPECT_EQ(bar.LargeChange(), 1);
    EXPECT_EQ(bar.SmallChange(), 1);

    changes = 0;
    EXPECT_FALSE(bar.SetSkinBitmapEx(QImage(), -1, -1));
    EXPECT_FALSE(bar.SetSkinBitmapEx(QImage(4, 1, QImage::Format_RGB32), -1, -1));  // cells of no size
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(bar.width(), 15);
    QImage skin(50, 20, QImage::Format_RGB32);
    skin.fill(Qt::gray);
    EXPECT_TRUE(bar.SetSkinBitmapEx(skin, -1, -1));
    EXPECT_EQ(bar.width(), 10);
    EXPECT_EQ(bar.SkinHeight(), 10);
    EXPECT_EQ(changes, 1);
    bar.SetSkinHeight(8);
    EXPECT_EQ(bar.SkinHeight(), 8);
    EXPECT_EQ(bar.width(), 10);
    EXPECT_FALSE(bar.SetSkinFromResource(":/no/such/picture.bmp"));
}

TEST(SkinScroll, HeldDownArrowRepeatsOnTheTimerUntilReleased) {
    TSkinScroll bar;
    bar.resize(15, 200);
    bar.SetLength(1000);
    bar.SetScrollSpeed(10);
    bar.show();
    int timers = 0;
    bar.OnTimer = [&] { ++timers; };
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(7, 195));
    EXPECT_TRUE(bar.TimerEnabled());
    ASSERT_TRUE(WaitUntil([&] { return bar.Position() >= 3; }, kHangMs));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(7, 195));
    EXPECT_FALSE(bar.TimerEnabled());
    const int held = bar.Position();
    QTest::qWait(50);
    EXPECT_EQ(bar.Position(), held);
    EXPECT_GE(timers, 3);
}
