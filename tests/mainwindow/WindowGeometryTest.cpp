// Window placement arithmetic over monitor lists: start position, fitting to the video, positioning on
// open and the edge fix.
#include <gtest/gtest.h>

#include "mainwindow/WindowGeometry.h"

using namespace qv;

namespace {

// A 1920x1080 primary with a 40 px panel at the bottom and a 1280x1024 monitor to its right.
QList<TMonitor> TwoMonitors() {
    return {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), true},
            {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024), false}};
}

QRect Stored(int l, int t, int r, int b) {
    return QRect(QPoint(l, t), QPoint(r, b));
}

}  // namespace

TEST(WindowGeometry, EdgeFixKeepsTheWindowInsideTheWorkArea) {
    const QRect work(100, 50, 1000, 700);  // a panel on the left and on top
    EXPECT_EQ(CheckLeftAndFix(200, 300, work), 200);
    EXPECT_EQ(CheckLeftAndFix(900, 300, work), 800);   // past the right edge
    EXPECT_EQ(CheckLeftAndFix(-500, 300, work), 100);  // left of the work area
    EXPECT_EQ(CheckLeftAndFix(0, 2000, work), 100);    // wider than the area: its left edge wins
    EXPECT_EQ(CheckTopAndFix(700, 100, work), 650);
    EXPECT_EQ(CheckTopAndFix(10, 100, work), 50);
}

TEST(WindowGeometry, NearestMonitorByRelativeCentreDistance) {
    const QList<TMonitor> monitors = TwoMonitors();
    EXPECT_EQ(NearestMonitor(QRect(100, 100, 400, 300), monitors), 0);
    EXPECT_EQ(NearestMonitor(QRect(2200, 300, 400, 300), monitors), 1);
    EXPECT_EQ(NearestMonitor(QRect(-3000, 500, 10, 10), monitors), 0);
    EXPECT_EQ(NearestMonitor(QRect(4000, 500, 10, 10), monitors), 1);
    EXPECT_EQ(NearestMonitor(QRect(0, 0, 10, 10), {}), -1);
    EXPECT_EQ(MonitorAt({1919, 0}, monitors), 0);
    EXPECT_EQ(MonitorAt({1920, 0}, monitors), 1);
    EXPECT_EQ(MonitorAt({-1, 0}, monitors), -1);
}

TEST(WindowGeometry, StartPlacement) {
    TPosingInput in;
    in.Monitors = TwoMonitors();
    in.OnStartReSize = 2;  // keep the stored rectangle
    in.OnStartCenter = false;
    in.Stored = Stored(132, 272, 747, 640);
    EXPECT_EQ(PosingWindowRect(in), QRect(132, 272, 615, 368));

    // A monitor that is gone: the window is centred on the primary screen.
    in.Stored = Stored(5000, 300, 5600, 700);
    EXPECT_EQ(PosingWindowRect(in), QRect((1920 - 600) / 2, (1080 - 400) / 2, 600, 400));

    // On the second monitor with "always primary": centred on the primary too.
    in.Stored = Stored(2000, 100, 2600, 500);
    EXPECT_EQ(PosingWindowRect(in).left(), (1920 - 600) / 2);
    in.AlwaysPrimary = false;
    EXPECT_EQ(PosingWindowRect(in).left(), 2000);

    // A chosen later monitor pulls a stored position onto itself.
    in.OnStartMonitor = 2;
    in.Stored = Stored(100, 100, 500, 400);
    EXPECT_EQ(PosingWindowRect(in).topLeft(), QPoint(1920, 100));

    // The initial size, centred in the work area, below the caption.
    TPosingInput init;
    init.Monitors = TwoMonitors();
    init.Stored = Stored(132, 272, 747, 640);
    init.Init = QSize(580, 450);
    init.CaptionHeight = 21;
    init.ControlHeight = 99;
    EXPECT_EQ(PosingWindowRect(init), QRect((1920 - 580) / 2, (1040 - 450) / 2 + 21, 580, 450 - 21 - 99));

    // A broken stored rectangle falls back to the initial size.
    TPosingInput broken = init;
    broken.OnStartReSize = 0;
    broken.Stored = Stored(10, 10, 5, 5);
    EXPECT_EQ(PosingWindowRect(broken).size(), QSize(580, 330));
}

// The window scale commands: the picture at a share of its own size, the window kept inside the work
// area of its monitor (1920 x 1040 here) and moved back into it.
TEST(WindowGeometry, ScaleStepsStayInsideTheWorkArea) {
    TFitInput in;
    in.Monitor = TwoMonitors().first();
    in.Window = QRect(1500, 700, 400, 420);
    in.VideoPanel = QSize(400, 300);  // 120 px of caption and control panel
    in.Init = QSize(580, 450);
    in.Video = QSize(1280, 720);
    const struct {
        int scale;
        QSize size;
    } cases[] = {{50, {640, 480}}, {100, {1280, 840}}, {150, {1920, 1040}}, {200, {1920, 1040}}};
    for (const auto& c : cases) {
        const QRect r = ResizeScaledRect(in, c.scale);
        EXPECT_EQ(r.size(), c.size) << c.scale;
        EXPECT_TRUE(in.Monitor.WorkArea.contains(r)) << c.scale;
    }
}

TEST(WindowGeometry, FitToTheVideo) {
    TFitInput in;
    in.Monitor = TwoMonitors().first();
    in.Window = QRect(100, 100, 400, 420);
    in.VideoPanel = QSize(400, 300);  // 120 px of caption and control panel
    in.Init = QSize(580, 450);
    in.Video = QSize(640, 360);
    EXPECT_EQ(ResizeScaledRect(in, -1), QRect(100, 100, 640, 480));
    EXPECT_EQ(ResizeScaledRect(in, 50), QRect(100, 100, 320, 300));

    // Larger than the work area: limited in height, aspect kept, moved inside.
    in.Video = QSize(3840, 2160);
    const QRect big = ResizeScaledRect(in, -1);
    EXPECT_EQ(big.height(), 1040);
    EXPECT_EQ(big.width(), 1636);  // round((1040-120) * 16/9)
    EXPECT_LE(big.right(), 1919);

    // A maximum width from the preferences.
    in.Video = QSize(1280, 720);
    in.MaxWidth = 800;
    EXPECT_EQ(ResizeScaledRect(in, -1).size(), QSize(800, 450 + 120));

    // A video without size is treated as 4:3 and never divides by zero.
    in.MaxWidth = 0;
    in.Video = QSize(0, 0);
    const QRect empty = ResizeScaledRect(in, -1);
    EXPECT_GT(empty.width(), 0);
    EXPECT_GT(empty.height(), 0);
}

TEST(WindowGeometry, PositionOnOpen) {
    const QRect r(0, 0, 1920, 1040);
    const QSize s(600, 400);
    EXPECT_FALSE(CenterFormPos(0, r, s).has_value());
    EXPECT_EQ(*CenterFormPos(1, r, s), QPoint(660, 320));
    EXPECT_EQ(*CenterFormPos(2, r, s), QPoint(0, 0));
    EXPECT_EQ(*CenterFormPos(3, r, s), QPoint(1320, 0));
    EXPECT_EQ(*CenterFormPos(4, r, s), QPoint(0, 640));
    EXPECT_EQ(*CenterFormPos(5, r, s), QPoint(1320, 640));
    EXPECT_EQ(*CenterFormPos(9, r, s), QPoint(0, 0));
}

TEST(WindowGeometry, BorderDragMinimumByPanels) {
    TSizeLimitsInput base;
    base.CaptionHeight = 20;
    base.ControlHeight = 60;
    base.PlayListWidth = 300;
    base.PlayListBottomHeight = 24;
    base.MinWidth = 330;
    base.MinHeight = 90;
    struct Case {
        bool caption, control, playlist, audioList;
        int minHeight;
        QSize expected;
        const char* what;
    } cases[] = {
        {true, true, false, false, 90, {330, 220}, "skin's width, DeltaH220 height"},
        {true, true, true, false, 90, {475, 220}, "playlist + 175"},
        {false, false, false, false, 90, {220, 220}, "bare video: DeltaH220 both ways"},
        {true, false, false, false, 90, {220, 220}, "caption only: 150 wide, but DeltaH220 wins"},
        {true, true, true, true, 90, {345, 112}, "minimal audio list: skin + 15, playlist rows"},
        {true, true, false, true, 400, {345, 400}, "minimal audio list: the skin's height"},
        {false, true, false, false, 0, {330, 220}, "no skin height"},
    };
    for (const Case& c : cases) {
        TSizeLimitsInput in = base;
        in.CaptionVisible = c.caption;
        in.ControlVisible = c.control;
        in.PlayListVisible = c.playlist;
        in.MinAudioList = c.audioList;
        in.MinHeight = c.minHeight;
        EXPECT_EQ(SizingMinimum(in), c.expected) << c.what;
    }
    TSizeLimitsInput fills = base;
    fills.PlayListVisible = fills.PlayListFillsWindow = true;
    EXPECT_EQ(SizingMinimum(fills), QSize(330, 220)) << "a list that fills the window asks nothing of it";
}

TEST(WindowGeometry, BorderDragKeepsTheOppositeEdge) {
    const QSize minimum(300, 200), maximum(1920, 1080);
    const QRect narrow(500, 400, 100, 50);  // left 500 … 599, top 400 … 449
    struct Case {
        int edge;
        QRect expected;
    } cases[] = {
        {WMSZ_LEFT, QRect(300, 400, 300, 200)},     // the right edge stays at 599
        {WMSZ_RIGHT, QRect(500, 400, 300, 200)},    // the left edge stays
        {WMSZ_TOP, QRect(500, 250, 300, 200)},      // the bottom edge stays at 449
        {WMSZ_TOPLEFT, QRect(300, 250, 300, 200)},  // both far edges stay
        {WMSZ_TOPRIGHT, QRect(500, 250, 300, 200)},    {WMSZ_BOTTOMLEFT, QRect(300, 400, 300, 200)},
        {WMSZ_BOTTOMRIGHT, QRect(500, 400, 300, 200)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplySizingLimits(c.edge, narrow, minimum, maximum), c.expected) << "edge " << c.edge;
    }
    EXPECT_EQ(ApplySizingLimits(WMSZ_LEFT, QRect(0, 0, 800, 600), minimum, maximum), QRect(0, 0, 800, 600));
    // Past the largest size the dragged edge stops too.
    EXPECT_EQ(ApplySizingLimits(WMSZ_TOPLEFT, QRect(-500, -300, 2500, 1500), minimum, maximum),
              QRect(80, 120, 1920, 1080));
    EXPECT_EQ(ApplySizingLimits(WMSZ_BOTTOMRIGHT, QRect(0, 0, 2500, 1500), minimum, maximum),
              QRect(0, 0, 1920, 1080));
    EXPECT_FALSE(SizingIsHorizontal(WMSZ_TOP));
    EXPECT_FALSE(SizingIsHorizontal(WMSZ_BOTTOM));
    EXPECT_FALSE(SizingIsHorizontal(WMSZ_TOPRIGHT));
    EXPECT_TRUE(SizingIsHorizontal(WMSZ_BOTTOMRIGHT));
    EXPECT_TRUE(SizingIsHorizontal(WMSZ_LEFT));
    EXPECT_EQ(SizingEdgeOf(Qt::LeftEdge), WMSZ_LEFT);
    EXPECT_EQ(SizingEdgeOf(Qt::TopEdge | Qt::RightEdge), WMSZ_TOPRIGHT);
    EXPECT_EQ(SizingEdgeOf(Qt::BottomEdge | Qt::LeftEdge), WMSZ_BOTTOMLEFT);
    EXPECT_EQ(SizingEdgeOf(Qt::BottomEdge), WMSZ_BOTTOM);
    EXPECT_EQ(SizingEdgeOf({}), 0);
}

TEST(WindowGeometry, ResizeLimits) {
    TSizeLimitsInput in;
    in.CaptionHeight = 20;
    in.ControlHeight = 60;
    in.PlayListWidth = 300;
    in.PlayListBottomHeight = 24;
    in.MinWidth = 330;
    in.HasVideo = true;
    EXPECT_EQ(CanResizeMinimum(in), QSize(330, 80));
    in.PlayListVisible = true;
    EXPECT_EQ(CanResizeMinimum(in), QSize(400, 112)) << "playlist + the least video width";
    in.PlayListFillsWindow = true;
    EXPECT_EQ(CanResizeMinimum(in), QSize(330, 112)) << "the audio look's list follows the window";
    in.PlayListFillsWindow = false;
    in.MinAudioListOption = true;
    EXPECT_EQ(CanResizeMinimum(in), QSize(330, 112)) << "no video width beside the audio list";
    in.HasVideo = false;
    in.AudioLoaded = true;
    EXPECT_EQ(CanResizeMinimum(in), QSize(160, 112)) << "audio file in the audio list";
    in.CaptionVisible = in.ControlVisible = in.PlayListVisible = false;
    EXPECT_EQ(CanResizeMinimum(in), QSize(50, 50));
    in.ControlVisible = true;
    EXPECT_EQ(CanResizeMinimum(in).height(), 80) << "a hidden caption still counts under the panel";

    const QSize monitor(1920, 1080);
    EXPECT_EQ(CanResizeMaximum(monitor, 1, 0, false), monitor);
    EXPECT_EQ(CanResizeMaximum(monitor, 1, 0, true), monitor) << "one monitor always limits";
    EXPECT_EQ(CanResizeMaximum(monitor, 2, 1, false), QSize()) << "a full-screen monitor is chosen";
    EXPECT_EQ(CanResizeMaximum(monitor, 2, 2, false), monitor) << "no such monitor";
    EXPECT_EQ(CanResizeMaximum(monitor, 2, -1, false), monitor);
    EXPECT_EQ(CanResizeMaximum(monitor, 2, 5, true), QSize());
}

TEST(WindowGeometry, AspectLockFollowsTheDraggedDirection) {
    const QSize monitor(1920, 1080), video(1280, 720);
    // Horizontal drag: the height follows the video panel's width (640 → 360) + panels + 8.
    EXPECT_EQ(AspectLockedSize({700, 500}, video, {640, 400}, true, 0, 80, monitor), QSize(700, 448));
    // Vertical drag: the width follows the panel's height (360 → 640) + playlist + 8.
    EXPECT_EQ(AspectLockedSize({700, 500}, video, {600, 360}, false, 200, 80, monitor), QSize(848, 500));
    // Past the monitor: its size.
    EXPECT_EQ(AspectLockedSize({3000, 500}, video, {1900, 400}, true, 0, 80, monitor), QSize(1920, 1080));
    EXPECT_EQ(AspectLockedSize({700, 500}, QSize(0, 720), {640, 400}, true, 0, 80, monitor), QSize(700, 500));
}

TEST(WindowGeometry, ZoomStepWrapsAndKeepsThePoint) {
    struct Case {
        int current, dir, step, max, min, expected;
    } cases[] = {
        {100, 1, 5, 300, 100, 105},  {100, -1, 5, 300, 100, 300},  // below the minimum: the maximum
        {300, 1, 5, 300, 100, 100},                                // above the maximum: the minimum
        {103, 1, 5, 300, 100, 105},  {103, -1, 5, 300, 50, 95},    // snapped to the step first
        {150, -1, 25, 500, 50, 125}, {55, -1, 5, 300, 50, 50},
    };
    for (const Case& c : cases) {
        TZoomStepInput in;
        in.Current = c.current;
        in.Dir = c.dir;
        in.Step = c.step;
        in.Max = c.max;
        in.Min = c.min;
        const TZoomStep r = ZoomStep(in);
        EXPECT_EQ(r.KZoom, c.expected) << c.current << " dir " << c.dir;
        EXPECT_EQ(r.TypZoom, r.KZoom == 100 ? 0 : 1);
        EXPECT_EQ(r.Ofs, QPoint(0, 0));
    }

    TZoomStepInput in;
    in.Current = 195;
    in.Step = 5;
    in.KeepPoint = true;
    in.VideoPanel = QSize(640, 360);
    in.ZoomPoint = QPoint(480, 90);  // right of and above the centre
    // K = 2: Ofs = 320 + 320 − 960 = −320 and 180 + 180 − 180 = 180, within ±320 and ±180.
    EXPECT_EQ(ZoomStep(in).Ofs, QPoint(-320, 180));
    in.ZoomPoint = QPoint(630, 5);  // near the corner: clamped to half the growth
    EXPECT_EQ(ZoomStep(in).Ofs, QPoint(-320, 180));
    in.KeepPoint = false;
    EXPECT_EQ(ZoomStep(in).Ofs, QPoint(0, 0));
}

TEST(WindowGeometry, AudioOnlyOwnSize) {
    EXPECT_EQ(ResizeCenterSize({580, 450}, false, 330, 0), QSize(580, 450));
    EXPECT_EQ(ResizeCenterSize({350, 500}, true, 330, 0), QSize(330, 500)) << "audio view: skin width";
    EXPECT_EQ(ResizeCenterSize({580, 450}, false, 330, 80), QSize(580, 370)) << "hidden panels";
}

TEST(FullScreenBoundsTest, TheChosenMonitorOrTheWindowsOwn) {
    const TMonitor left{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), true};
    const TMonitor right{QRect(1920, 0, 2560, 1440), QRect(1920, 0, 2560, 1400), false};
    const QRect onRight(2200, 100, 800, 500);
    struct Case {
        int setting;
        QList<TMonitor> monitors;
        QRect window;
        QRect expected;
    } cases[] = {
        {0, {left, right}, onRight, right.Bounds},  // the window's own monitor
        {1, {left, right}, onRight, left.Bounds},   // monitor 1 chosen
        {2, {left, right}, QRect(10, 10, 50, 50), right.Bounds},
        {3, {left, right}, onRight, right.Bounds},  // no monitor 3: the window's own
        {-4, {left, right}, QRect(10, 10, 50, 50), left.Bounds},
        {2, {left}, QRect(10, 10, 50, 50), left.Bounds},  // one monitor: all of it
        {1, {}, onRight, onRight},                        // none known: where the window is
    };
    for (const Case& c : cases)
        EXPECT_EQ(FullScreenBounds(c.setting, c.window, c.monitors), c.expected) << c.setting;
}

// The window fitted to a picture: the panel keeps the side that the picture fills; the window's other
// parts keep their size; it stays centred where it was unless asked to keep its place.
TEST(WindowGeometry, FitToThePictureWithoutBars) {
    const QRect window(100, 100, 648, 598);  // a 640x480 panel under a caption and a control panel
    const QSize panel(640, 480);
    struct Case {
        const char* name;
        double aspect;
        bool keepPlace;
        QRect expected;
    } cases[] = {
        {"16:9 in 4:3: bars above and below go", 16.0 / 9.0, false, QRect(100, 160, 648, 478)},
        {"kept in place", 16.0 / 9.0, true, QRect(100, 100, 648, 478)},
        {"4:5 in 4:3: bars at the sides go", 0.8, false, QRect(228, 100, 392, 598)},
        {"the same shape: nothing", 4.0 / 3.0, false, window},
        {"no picture", 0.0, false, window},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitToPictureRect(window, panel, c.aspect, c.keepPlace), c.expected) << c.name;
    // A 16:9 picture cut out of a 4:3 frame with square pixels.
    EXPECT_NEAR(PictureAspect(QSize(320, 240), 4.0 / 3.0, QRect(0, 30, 320, 180)), 16.0 / 9.0, 1e-9);
    EXPECT_EQ(PictureAspect(QSize(320, 240), 4.0 / 3.0, QRect()), 4.0 / 3.0);
}
