// The seek preview window: placement under the cursor, its size from the video, and its life with a
// renderer that shows or refuses a frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include "kit/WaitUntil.h"
#include "mainwindow/Preview.h"

using namespace qv;

// The preview is centred on the cursor, then pushed back inside the main window and the monitor.
// At x 800 a width of 250 gives 800 − 125 = 675. At x 1150 centring would give 1025, but the
// window ends at 1200, so the left edge becomes 950. When the preview is wider than the monitor,
// the monitor's left edge wins.
TEST(SeekPreview, LeftEdgeFollowsTheCursorWithinMonitorAndWindow) {
    const QRect monitor(0, 0, 1920, 1080);
    const QRect wide(0, 0, 1920, 1000);       // main window spanning the monitor
    const QRect form(400, 200, 800, 600);     // main window 400 … 1199
    const QRect second(1920, 0, 1280, 1024);  // monitor right of the primary
    struct Case {
        int x, pw;
        QRect monitor, form;
        int left;
        const char* what;
    } cases[] = {
        {800, 250, monitor, form, 675, "centred under the cursor"},
        {1150, 250, monitor, form, 950, "near the window's right edge: right edges meet"},
        {1075, 250, monitor, form, 950, "exactly half a width from the right edge"},
        {1074, 250, monitor, form, 949, "one pixel further in: centred"},
        {450, 250, monitor, form, 400, "near the window's left edge: left edges meet"},
        {525, 250, monitor, form, 400, "exactly half a width from the left edge: centred"},
        {1900, 250, monitor, wide, 1670, "near the monitor's right edge"},
        {30, 250, monitor, wide, 0, "near the monitor's left edge"},
        {100, 2000, monitor, wide, 0, "wider than the monitor"},
        {3150, 250, second, QRect(2000, 0, 1200, 900), 2950, "on the second monitor"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewLeft(c.x, c.pw, c.monitor, c.form), c.left) << c.what;
}

// Eight pixels of the width and of the height are border, not video, so they are taken off before
// scaling and added back after; a square video therefore stays 250 by 250. If either side of the
// video is zero there is no aspect to use, and the last argument is returned.
TEST(SeekPreview, ClientHeightKeepsTheVideoAspect) {
    EXPECT_EQ(PreviewClientHeight(250, QSize(640, 360), 160), 144);  // (250 − 8) × 9/16 + 8
    EXPECT_EQ(PreviewClientHeight(250, QSize(1000, 1000), 160), 250);
    EXPECT_EQ(PreviewClientHeight(250, QSize(0, 360), 160), 160);  // unknown size: stored height
    EXPECT_EQ(PreviewClientHeight(250, QSize(640, 0), 160), 160);
}

// Outside full screen the bottom edge lies 4 pixels below the given top, also at negative
// coordinates, as on a monitor above the primary one.
TEST(SeekPreview, OverlapsTheControlPanelOnlyOutsideFullScreen) {
    // In full screen the control panel shows at the screen's bottom edge by hovering; the preview sits
    // on its top edge instead of covering the seek bar's first pixels.
    EXPECT_EQ(PreviewBottom(700, false), 704);
    EXPECT_EQ(PreviewBottom(700, true), 700);
    EXPECT_EQ(PreviewBottom(-20, false), -16);
}

namespace {
// Records what the preview asks of its renderer and lets a test refuse a frame or move the cursor
// off the bar. The hooks capture this, so the fake has to outlive the preview; the tests declare
// it first for that reason.
struct PreviewHooksFake {
    bool frameShown = true;
    QList<qint64> positions;
    int updates = 0, hides = 0;
    bool cursorOnBar = true;
    TPreviewHooks Hooks() {
        TPreviewHooks h;
        h.SetPosition = [this](qint64 ms) {
            positions << ms;
            return frameShown;
        };
        h.UpdateVideo = [this] { ++updates; };
        h.FormHide = [this] { ++hides; };
        h.VideoSize = [] { return QSize(640, 360); };
        h.CursorOnSeekBar = [this] { return cursorOnBar; };
        return h;
    }
};
}  // namespace

TEST(SeekPreview, ShowsFramesWhileVisibleAndHidesWhenNoneOrTheCursorLeaves) {
    PreviewHooksFake r;
    TfrPreview preview(r.Hooks(), QSize(250, 160));

    preview.SeekTo(false, 1000);
    EXPECT_TRUE(r.positions.isEmpty()) << "a hidden preview asks for no frame";

    preview.ShowAt(1150, 700, QRect(0, 0, 1920, 1080), QRect(400, 200, 800, 600));
    ASSERT_TRUE(preview.isVisible());
    // ShowAt takes the bottom edge, 700, so the top is 700 less the height of 144 worked out from
    // the 640 by 360 video. The left edge follows the same rule as PreviewLeft.
    EXPECT_EQ(preview.geometry(), QRect(950, 700 - 144, 250, 144));
    preview.SeekTo(true, 5000);
    EXPECT_EQ(r.positions, QList<qint64>{5000});
    EXPECT_GE(r.updates, 1);

    r.frameShown = false;
    // The refused position is how the preview learns that there is no frame; it hides itself and
    // reports this through FormHide.
    preview.SeekTo(false, 6000);
    EXPECT_FALSE(preview.isVisible()) << "no frame: the window goes";
    EXPECT_EQ(r.hides, 1);

    r.frameShown = true;
    preview.ShowAt(800, 700, QRect(0, 0, 1920, 1080), QRect(400, 200, 800, 600));
    r.cursorOnBar = false;
    // Nothing is called here after the cursor leaves: the visible preview has to notice it by
    // itself, so the test waits.
    ASSERT_TRUE(WaitUntil([&] { return !preview.isVisible(); }, kHangMs));
    EXPECT_EQ(r.hides, 2);
}

// Only the sign of the delta counts: 15 and 120 both widen 250 to 260. The result is held between
// 50 and the monitor's width, so 1915 becomes 1920 and not 1925.
TEST(SeekPreview, WheelWidthStepsWithinFiftyAndTheMonitor) {
    struct Case {
        int width, delta, monitorWidth, result;
    } cases[] = {
        {250, 120, 1920, 260},   {250, -120, 1920, 240},  {250, 15, 1920, 260},  // one notch, any size
        {55, -120, 1920, 50},    {50, -120, 1920, 50},                           // never below 50
        {1915, 120, 1920, 1920}, {1920, 120, 1920, 1920},                        // never past the monitor
        {250, 0, 1920, 250},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewWheelWidth(c.width, c.delta, c.monitorWidth), c.result)
            << c.width << " by " << c.delta << " on " << c.monitorWidth;
}

TEST(SeekPreview, WheelResizesOnlyDuringARightDragAndKeepsTheBottomEdge) {
    PreviewHooksFake r;
    bool rightDrag = false;
    QList<QSize> stored;
    TPreviewHooks hooks = r.Hooks();
    // Captured by reference, so changing rightDrag later in the test changes the answer of the
    // preview's own copy of the hook.
    hooks.WheelResizes = [&] { return rightDrag; };
    hooks.Monitor = [] { return QRect(0, 0, 1920, 1080); };
    hooks.Form = [] { return QRect(0, 0, 1920, 1000); };
    hooks.SizeChanged = [&](QSize s) { stored << s; };
    TfrPreview preview(hooks, QSize(250, 160));
    QWidget other;
    preview.ShowAt(800, 700, QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1000));
    const QRect before = preview.geometry();

    auto turn = [&](int delta) {
        QWheelEvent e(QPointF(5, 5), QPointF(800, 650), QPoint(), QPoint(0, delta), Qt::RightButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event goes to an unrelated widget, so the preview has to catch the wheel wherever in
        // the application it lands.
        return QApplication::sendEvent(&other, &e);
    };
    turn(120);
    EXPECT_EQ(preview.geometry(), before) << "without a right drag the wheel is not the preview's";
    EXPECT_TRUE(stored.isEmpty());

    rightDrag = true;
    turn(120);
    EXPECT_EQ(preview.size(), QSize(260, PreviewClientHeight(260, QSize(640, 360), 0)));
    // The bottom edge stays put and the height grows upwards, while the width stays centred on
    // 800: 260 wide puts the left edge at 670.
    EXPECT_EQ(preview.geometry().bottom(), before.bottom());
    EXPECT_EQ(preview.x(), 800 - 130);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.last(), preview.size());

    preview.hide();
    // rightDrag is still true, so being hidden is the only thing that stops the resize here.
    turn(120);
    EXPECT_EQ(stored.size(), 1) << "a hidden preview leaves the wheel alone";
}
