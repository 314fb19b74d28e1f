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
