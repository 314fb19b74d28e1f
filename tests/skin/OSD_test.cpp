/*
 * Checks how an on-screen message is routed, measured, placed and timed. The functions of the osd
 * namespace are tested with plain values; the widget tests build an OsdRig, whose fake host
 * supplies the panel, the route facts and the settings. A message enters through Info or Show, is
 * then either handed to the host's renderer or kept in cText for the window, and Tick ends it.
 * COSDManager keeps some state in static members, so the rig sets them anew for each test.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "SkinTestKit.h"
#include "kit/WaitUntil.h"
#include "skin/OSDManager.h"

using namespace skintest;

TEST(OSDRoute, WhoDrawsTheMessage) {
    OSDRouteInput video;
    video.PlayerExists = video.HasVideo = video.FileLoaded = true;
    // With type 2 and nothing else changed the renderer draws; the cases below spoil this starting
    // point, and 7, 1 and 0 each take the renderer away.
    video.RendererType = 2;
    struct Case {
        const char* name;
        std::function<void(OSDRouteInput&)> change;
        // Passed beside the input, not in it: true alone is enough to keep the message away from
        // the renderer.
        bool overVideoOnly;
        bool renderer, zoomed;
    } cases[] = {
        {"plain video", [](OSDRouteInput&) {}, false, true, false},
        {"over video only", [](OSDRouteInput&) {}, true, false, false},
        {"renderer 7", [](OSDRouteInput& i) { i.RendererType = 7; }, false, false, false},
        {"renderer 1", [](OSDRouteInput& i) { i.RendererType = 1; }, false, false, false},
        {"VMR9 in YUV", [](OSDRouteInput& i) { i.VmrYUV = true; }, false, false, false},
        {"VMR7 without mixer", [](OSDRouteInput& i) { i.RendererType = 0; }, false, false, false},
        {"buffering", [](OSDRouteInput& i) { i.BufferPercent = 40; }, false, false, false},
        {"no file", [](OSDRouteInput& i) { i.FileLoaded = false; }, false, false, false},
        {"audio only", [](OSDRouteInput& i) { i.HasVideo = false; }, false, false, false},
        {"zoomed both", [](OSDRouteInput& i) { i.ZoomX = i.ZoomY = 150; }, false, false, true},
        {"zoomed one axis", [](OSDRouteInput& i) { i.ZoomX = 150; }, false, true, false},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one change does not leak into the next.
        OSDRouteInput in = video;
        c.change(in);
        const osd::Route r = osd::DecideRoute(in, c.overVideoOnly);
        EXPECT_EQ(r.RendererCanDraw, c.renderer) << c.name;
        EXPECT_EQ(r.Zoomed, c.zoomed) << c.name;
    }
}

TEST(OSDMath, DurationFitShapeAndPlace) {
    // The two numbers add up as seconds: (3 + 2) * 1000. Blank text gets the 100 ms floor even
    // when 3 seconds are asked for.
    EXPECT_EQ(osd::DurationMs(3, 2, "Volume"), 5000);
    EXPECT_EQ(osd::DurationMs(0, 0, ""), 100);
    EXPECT_EQ(osd::DurationMs(3, 0, "   "), 100);

    // Every size is too wide: the loop stops at the floor instead of running forever.
    EXPECT_EQ(osd::FitFontSize(20, 10, [](int s) { return QSize(100 + s, 10); }), osd::MinFontSize);
    // Size 20 measures 200 px, which does not count as fitting into 200; 19 measures 190 and does.
    EXPECT_EQ(osd::FitFontSize(20, 200, [](int s) { return QSize(s * 10, 10); }), 19);
    // The search goes downwards only: a size that fits at once is returned as it is, though larger
    // ones would fit too.
    EXPECT_EQ(osd::FitFontSize(20, 500, [](int s) { return QSize(s * 10, 10); }), 20);

    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(osd::KeyColor);
    img.setPixel(1, 0, 0xFFFFFFFF);
    img.setPixel(2, 0, 0xFFFFFFFF);
    img.setPixel(3, 1, 0xFF000000);
    // The two white neighbours join into one 2x1 piece, and the black pixel counts as drawn: just
    // the key colour is left out.
    EXPECT_EQ(osd::ShapeRegion(img), QRegion(1, 0, 2, 1) + QRegion(3, 1, 1, 1));

    const QRect panel(10, 30, 400, 300);
    const QSize size(100, 40);
    OSDTopInfo plain;
    OSDTopInfo caption;
    caption.CaptionShown = true;
    // Left edge 10 + 2, bottom edge 330 less the height 40 and a gap of 2, so 288.
    EXPECT_EQ(osd::AlignPos(3, panel, size, plain, true), QPoint(12, 30 + 300 - 40 - 2));
    EXPECT_EQ(osd::AlignPos(1, panel, size, plain, true), QPoint(10 + 150, 28));
    // Centred: (400 - 100) / 2 = 150 from the panel's left. A shown caption lowers the top from 28
    // to 35, but not when the last argument is true.
    EXPECT_EQ(osd::AlignPos(1, panel, size, caption, false), QPoint(10 + 150, 35));
    EXPECT_EQ(osd::AlignPos(1, panel, size, caption, true), QPoint(10 + 150, 28));
    EXPECT_EQ(osd::AlignPos(5, panel, size, plain, true), QPoint(10 + 400 - 100 - 2, 288));
    // Starts as true, so the false below can only have been written by the call for the unknown
    // position 9.
    bool known = true;
    EXPECT_EQ(osd::AlignPos(9, panel, size, plain, true, &known), QPoint(0, 0));
    EXPECT_FALSE(known);
}

TEST(OSDMath, AntialiasingPullsNeighboursTowardsThePixel) {
    QImage img(3, 1, QImage::Format_RGB32);
    img.fill(0xFF000000);
    img.setPixel(1, 0, 0xFFC8C8C8);  // 200
    osd::Antialiasing(img, 50);      // neighbours move half way: 100
    // From 0 towards 200 by 50 percent gives 100.
    EXPECT_EQ(qRed(img.pixel(0, 0)), 100);
    EXPECT_GT(qRed(img.pixel(2, 0)), 0);
}

namespace {
struct OsdRig {
    // Declared before Window and so destroyed after it: the host is still there while the window's
    // children go.
    FakeHost Host;
    QWidget Window;
    QWidget* Video;
    COSDManager* Osd;
    OsdRig() {
        Window.resize(640, 480);
        Video = new QWidget(&Window);
        Video->setGeometry(0, 20, 640, 400);
        Host.Panel = Video;
        Osd = new COSDManager(&Window);
        // Static values outlive the manager of an earlier test; left alone, they could make a
        // result depend on the order of the tests.
        COSDManager::pred_Type_OSD = "1";
        COSDManager::pred_cText = "0";
    }
};
}  // namespace

TEST(COSDManager, WindowMessageLifecycle) {
    OsdRig rig;
    // The text holds backslashes and letters, not control characters; cText must come out with a
    // real line break.
    rig.Osd->Info("Volume: 50%\\r\\nBoost", 0, 0, false, false);
    EXPECT_EQ(rig.Osd->cText, "Volume: 50%\r\nBoost");
    EXPECT_EQ(rig.Osd->cTimer.interval(), 3000);
    EXPECT_TRUE(rig.Osd->cThread.isActive());
    // Window itself is not shown, so isVisible would stay false; isVisibleTo asks about the
    // message's own state.
    ASSERT_TRUE(WaitUntil([&] { return rig.Osd->isVisibleTo(&rig.Window); }, kHangMs));
    EXPECT_EQ(rig.Osd->DrawCount, 1);
    const int twoLines = rig.Osd->height();
    rig.Osd->ALC = rig.Video;
    rig.Osd->AlignSelf(rig.Video);
    EXPECT_GT(twoLines, 0);

    // Same text on the same panel: shown again, not redrawn.
    rig.Osd->Show("Volume: 50%\\r\\nBoost", 0, 0, false);
    // A redraw that must not happen cannot be waited for, so a late one is given time to show up
    // in the count.
    QTest::qWait(30);
    EXPECT_EQ(rig.Osd->DrawCount, 1);
    // The same text on a panel of another width has to be drawn again.
    rig.Video->resize(600, 400);
    rig.Osd->Show("Volume: 50%\\r\\nBoost", 0, 0, false);
    ASSERT_EQ(WaitForValue([&] { return rig.Osd->DrawCount; }, 2, kHangMs), 2);

    rig.Osd->Show("one line", 0, 0, false);
    ASSERT_EQ(WaitForValue([&] { return rig.Osd->DrawCount; }, 3, kHangMs), 3);
    EXPECT_LT(rig.Osd->height(), twoLines);
    rig.Osd->Tick();
    EXPECT_FALSE(rig.Osd->isVisibleTo(&rig.Window));
    EXPECT_TRUE(rig.Osd->cText.isEmpty());
}

TEST(COSDManager, ChecksDropMessages) {
    OsdRig rig;
    rig.Host.Busy = true;
    rig.Osd->Info("opening", 0, 0, false, false);
    EXPECT_TRUE(rig.Osd->cText.isEmpty());
    rig.Osd->Info("opening", 0, 0, false, true);  // ignore the checks
    EXPECT_EQ(rig.Osd->cText, "opening");
    rig.Host.Busy = false;
    // Empties cText, so that the check below proves the narrow panel refused its message.
    rig.Osd->Tick();
    rig.Video->resize(100, 400);
    // The flag that gets past a busy host does not get past a panel 100 px wide.
    rig.Osd->Info("narrow", 0, 0, false, true);
    EXPECT_TRUE(rig.Osd->cText.isEmpty());
}

TEST(COSDManager, RendererRouteAndRouteChanges) {
    OsdRig rig;
    rig.Host.Route.PlayerExists = rig.Host.Route.HasVideo = rig.Host.Route.FileLoaded = true;
    rig.Host.Route.RendererType = 2;
    rig.Osd->Show("to the renderer", 0, 0, false);
    EXPECT_EQ(rig.Host.RendererTexts, QStringList{"to the renderer"});
    EXPECT_TRUE(rig.Osd->cText.isEmpty());

    // Over the video only: the renderer's message is cleared, the window shows it.
    rig.Osd->Show("window", 0, 0, true);
    EXPECT_EQ(rig.Host.RendererTexts, (QStringList{"to the renderer", ""}));
    EXPECT_EQ(rig.Osd->cText, "window");

    // Back to the normal route while the renderer cannot draw (buffering): the message is kept.
    rig.Host.Route.BufferPercent = 30;
    rig.Osd->Show("still shown", 0, 0, false);
    EXPECT_EQ(rig.Osd->cText, "still shown");
    EXPECT_EQ(COSDManager::pred_Type_OSD, "WithVideo");
}

TEST(COSDManager, SettingsFromTheHost) {
    OsdRig rig;
    rig.Host.Osd.FontColor = 0x0000FF;  // red in the low byte
    rig.Host.Osd.Position = 3;
    rig.Host.Osd.Duration = 0;
    rig.Osd->UpdateSettings();
    // A reading with red in the high byte would give blue here.
    EXPECT_EQ(rig.Osd->stFntClr, QColor(255, 0, 0));
    EXPECT_EQ(rig.Osd->stPos, 3);
    rig.Osd->Show("gone at once", 0, 0, false);
    EXPECT_TRUE(rig.Osd->cText.isEmpty());  // a zero duration shows nothing
    EXPECT_EQ(rig.Osd->cTimer.interval(), 100);
}
