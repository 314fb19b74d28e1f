// The mouse over the video without widgets: the areas' hit test, the wheel's tables and notch summing,
// the button logic's clicks, double clicks, holds and drags, and the drag and speed-hold arithmetic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include "core/AreaSettings.h"
#include "core/CmdCodes.h"
#include "core/SettingsSnapshot.h"
#include "mainwindow/MouseButtons.h"
#include "mainwindow/MouseWheel.h"
#include "mainwindow/Regulator.h"
#include "mainwindow/ScreenAreas.h"
#include "mainwindow/WindowDrag.h"
#include "mainwindow/ZoneFrame.h"
#include "skin/OptiSeeker.h"

using namespace qv;

namespace {

// Turns on areas 1, 4, 5 and 6 and leaves areas 2 and 3 as TAreaSettings sets them. The tests
// count on the top strip being off, so a test that needs area 2 or 3 switches it on in its own
// copy.
TAreaSettings DefaultAreas() {
    TAreaSettings st;
    st.stArea1 = st.stArea4 = st.stArea5 = st.stArea6 = true;  // the defaults: left, bottom, both corners
    st.stHintLeft = st.stHintTop = st.stHintRight = st.stHintBottom = true;
    st.stHintLeftTop = st.stHintRightTop = true;
    return st;
}

// One hit-test row. Panel and At share one coordinate system, so a panel that starts at 200,130 is
// probed with points offset the same way. The -1 percentages of the "no area" rows are fillers,
// since the loop compares percentages just where an area is expected.
struct AreaCase {
    const char* Name;
    QRect Panel;
    QPoint At;
    int Area;
    int ProcentX, ProcentY;
};

TEST(ScreenAreasTest, HitTestByPanelPlace) {
    // On the 1000 x 500 panel these sizes make side strips 100 pixels wide that run from y 75 to y
    // 425. The rows probe those edges and the pixels next to them.
    const TAreaGrid grid;  // 10 % sides, 15 % top and bottom
    const TAreaSettings st = DefaultAreas();
    // ProcentY counts upwards from an area's lower edge: at y 250 the left strip has 175 of its
    // 350 pixels below the point, so 50. In the window row the strip is 10 % of 400, 40 pixels
    // wide, and 5 pixels in is 12.5, expected as 12. The 4 x 4 panel would have strips of less
    // than half a pixel.
    const AreaCase cases[] = {
        {"left strip's top edge is the strip's, not the corner's", {0, 0, 1000, 500}, {100, 75}, 1, 100, 100},
        {"left strip's bottom edge is the strip's, not the time line's",
         {0, 0, 1000, 500},
         {100, 425},
         1,
         100,
         0},
        {"left strip's middle", {0, 0, 1000, 500}, {0, 250}, 1, 0, 50},
        {"above the left strip is the top-left corner", {0, 0, 1000, 500}, {50, 74}, 5, 50, 1},
        {"the time line", {0, 0, 1000, 500}, {500, 499}, 4, 50, 0},
        {"the top-right corner", {0, 0, 1000, 500}, {999, 0}, 6, 100, 100},
        {"the middle is no area", {0, 0, 1000, 500}, {500, 250}, 0, -1, -1},
        {"the top strip is off", {0, 0, 1000, 500}, {500, 10}, 0, -1, -1},
        {"a window: the panel's own place counts", {200, 130, 400, 200}, {205, 230}, 1, 12, 50},
        {"a window: left of the panel is nothing", {200, 130, 400, 200}, {195, 230}, 0, -1, -1},
        {"a panel smaller than the areas has none", {0, 0, 4, 4}, {0, 2}, 0, -1, -1},
    };
    for (const AreaCase& c : cases) {
        const TAreaHit hit = TestArea(c.At, c.Panel, grid, st, TAreaChoices{});
        EXPECT_EQ(hit.Area, c.Area) << c.Name;
        // A point outside every area has no percentages worth checking, so those rows end with the
        // area number.
        if (c.Area != 0) {
            EXPECT_EQ(hit.ProcentX, c.ProcentX) << c.Name;
            EXPECT_EQ(hit.ProcentY, c.ProcentY) << c.Name;
        }
    }
}

TEST(ScreenAreasTest, EdgesOfStripsAndFrames) {
    const TAreaGrid grid;
    const QRect panel(0, 0, 1000, 500);
    // MyRegion takes the left, top, right and bottom edges as grid entries. Horizontal entries 0
    // to 3 are the panel's left side, the left strip's inner edge, the right strip's inner edge
    // and the panel's right side; the vertical ones run the same way from top to bottom. The left
    // strip thus spans x 0 to 100 and y 75 to 425, a height of 350.
    EXPECT_EQ(MyRegion(panel, grid.mx[0], grid.my[1], grid.mx[1], grid.my[2]), QRect(0, 75, 100, 350));
    EXPECT_EQ(MyRegion(panel, grid.mx[2], grid.my[1], grid.mx[3], grid.my[2]), QRect(900, 75, 100, 350));
    EXPECT_EQ(MyRegion(panel, grid.mx[0], grid.my[2], grid.mx[3], grid.my[3]), QRect(0, 425, 1000, 75));
    // Frames are in the panel's own coordinates wherever it lies on the screen.
    EXPECT_EQ(MyRegion(QRect(300, 200, 1000, 500), grid.mx[0], grid.my[2], grid.mx[3], grid.my[3]),
              QRect(0, 425, 1000, 75));
}

TEST(ScreenAreasTest, BadAndOverlappingSizesNeverMisbehave) {
    TAreaSettings st = DefaultAreas();
    // The right strip has to be on here, both for the unreadable size given to its edge and for
    // the overlap with the left strip further down.
    st.stArea3 = true;
    const QRect panel(0, 0, 1000, 500);
    TAreaGrid zero;
    zero.mx[1] = "0%";
    EXPECT_EQ(TestArea({0, 250}, panel, zero, st, {}).Area, 0) << "a strip without width never hits";
    TAreaGrid junk;
    // Sizes that cannot be read as numbers must leave the strip without a hit instead of giving it
    // some accidental width. One point near each side checks both strips.
    junk.mx[1] = "abc%";
    junk.mx[2] = "--5%";
    EXPECT_EQ(TestArea({10, 250}, panel, junk, st, {}).Area, 0);
    EXPECT_EQ(TestArea({990, 250}, panel, junk, st, {}).Area, 0);
    TAreaGrid huge;
    // Sizes far beyond the panel may produce either no frame or one cut to the panel, and the
    // check accepts both. The panel starts at the origin, so its own coordinates and the screen's
    // agree and contains() can compare the two directly.
    huge.mx[1] = "300%";
    huge.my[1] = "99999";
    const TAreaHit hit = TestArea({999, 499}, panel, huge, st, {});
    EXPECT_TRUE(hit.Frame.isEmpty() || panel.contains(hit.Frame)) << "areas stay inside the panel";
    // Overlapping side strips: hover takes the first, a click the last.
    TAreaGrid overlap;
    // At 60 % the left strip reaches x 600, and the right strip covers x 500 as well, so one point
    // lies in both. It shows the order of precedence: TestArea answers with area 1, ClickArea with
    // area 3 and the action chosen for it.
    overlap.mx[1] = "60%";
    overlap.mx[2] = "-60%";
    TAreaChoices choices;
    choices.Right = 7;
    EXPECT_EQ(TestArea({500, 250}, panel, overlap, st, choices).Area, 1);
    const TAreaHit click = ClickArea({500, 250}, panel, overlap, st, choices, false);
    EXPECT_EQ(click.Area, 3);
    EXPECT_EQ(click.Action, aaSeek);
    EXPECT_EQ(TestArea({500, 250}, QRect(0, 0, 0, 0), overlap, st, choices).Area, 0) << "no panel, no area";
    // Settings as constructed leave the left strip off, so a point that hits area 1 under
    // DefaultAreas finds nothing here.
    TAreaSettings none;
    EXPECT_EQ(TestArea({0, 250}, panel, TAreaGrid{}, none, {}).Area, 0) << "all areas off";
}

TEST(ScreenAreasTest, ActionsDividersAndCornerClicks) {
    TAreaSettings st = DefaultAreas();
    st.stArea2 = st.stArea3 = true;
    const QRect panel(0, 0, 1000, 500);
    // Right is the number chosen for the right strip, Action what it should turn into and Divider
    // the divider kind reported with it. Volume and speed come with divider 3, brightness with 0.
    // The number 40 lies outside the choices and must give no action, just as 0 does.
    struct Case {
        int Right;
        int Action, Divider;
    } rightCases[] = {
        {1, aaVolume, 3}, {6, aaSpeed, 3}, {2, aaBrightness, 0}, {0, aaNone, 0}, {40, aaNone, 0}};
    for (const Case& c : rightCases) {
        TAreaChoices choices;
        choices.Right = c.Right;
        // The point lies inside the right strip, which spans x 900 to 1000, so the area stays 3 in
        // each row and only the action and the divider change, even when the choice means no
        // action.
        const TAreaHit hit = TestArea({950, 250}, panel, TAreaGrid{}, st, choices);
        EXPECT_EQ(hit.Area, 3);
        EXPECT_EQ(hit.Action, c.Action) << c.Right;
        EXPECT_EQ(hit.Divider, c.Divider) << c.Right;
    }
    EXPECT_EQ(TestArea({500, 480}, panel, TAreaGrid{}, st, {}).Divider, 4);
    TAreaChoices corners;
    // The two corners have separate choices, and the numbers 3 and 8 differ so that a mix-up
    // between left and right would show.
    corners.LeftTop = 3;
    corners.RightTop = 8;
    EXPECT_EQ(ClickArea({10, 10}, panel, TAreaGrid{}, st, corners, false).Action, aaSubtitlesShow);
    EXPECT_EQ(ClickArea({990, 10}, panel, TAreaGrid{}, st, corners, false).Action, aaNextAudio);
    // With the last argument true the corners ignore the choices made above: the left one toggles
    // the zoom and the right one opens the mouse settings.
    EXPECT_EQ(ClickArea({10, 10}, panel, TAreaGrid{}, st, corners, true).Action, aaZoomToggle);
    EXPECT_EQ(ClickArea({990, 10}, panel, TAreaGrid{}, st, corners, true).Action, aaMouseSettings);
    // A corner number outside the list gives no action, like an unknown choice for a strip.
    EXPECT_EQ(CornerAction(9), aaNone);
    // A click's place: up the side strips, across the time line.
    EXPECT_EQ(ClickArea({50, 100}, panel, TAreaGrid{}, st, corners, false).ProcentD, 93);
    // The time line measures along its width: 250 of 1000 is 25. The side strip in the check
    // before measures its height from the bottom: y 100 is 325 of 350 pixels up, 92.9, which
    // rounds to 93.
    EXPECT_EQ(ClickArea({250, 480}, panel, TAreaGrid{}, st, corners, false).ProcentD, 25);
}

TEST(ScreenAreasTest, LiveOnlyInFullScreenUnlessEverywhere) {
    TAreaSettings st;
    st.stGlobalAllRejim = false;
    // The first argument is a precondition: when it is false, even full screen does not make the
    // areas live. When it is true, either full screen, the third argument, or stGlobalAllRejim is
    // enough.
    EXPECT_FALSE(AreasLive(true, st, false));
    EXPECT_TRUE(AreasLive(true, st, true));
    EXPECT_FALSE(AreasLive(false, st, true));
    st.stGlobalAllRejim = true;
    EXPECT_TRUE(AreasLive(true, st, false));
}

TEST(ScreenAreasTest, ZoneDividers) {
    // P1 and P2 are percentages along the area. A P1 of 0 is no divider at the start but the
    // signal for ZoneDividerLines to draw the five evenly spaced jump lines.
    EXPECT_EQ(ZoneDividers(aaSpeed, false).P2, 66);
    EXPECT_EQ(ZoneDividers(aaVolume, true).P1, 50);
    EXPECT_EQ(ZoneDividers(aaTimeLine, false).P1, 50) << "fine mode halves";
    EXPECT_EQ(ZoneDividers(aaTimeLine, true).P1, 0) << "minutes mode shows the five jump zones";
    // The second flag turns the minutes mode off again although the first one asks for it.
    EXPECT_TRUE(TimeLineMinutesMode(true, false));
    EXPECT_FALSE(TimeLineMinutesMode(true, true));

    // Reduces vertical divider lines to their x positions, which is enough for the top and bottom
    // strips, where a line's place is all that varies.
    auto xs = [](const QVector<QLine>& lines) {
        QList<int> out;
        for (const QLine& l : lines)
            out << l.x1();
        return out;
    };
    // The third argument is the area's side. For 2 and 4 the percentages go along the width: 33
    // and 66 of 300 give x 99 and 198, and the zero that follows adds no line.
    EXPECT_EQ(xs(ZoneDividerLines(300, 40, 2, 33, 66, 0, 1)), (QList<int>{99, 198}));
    EXPECT_EQ(xs(ZoneDividerLines(1000, 40, 4, 50, 0, 0, 1)), (QList<int>{500}));
    // With the first percentage at 0 the time line gets lines at a tenth of its width and then
    // every fifth, so 100, 300, 500, 700 and 900 of 1000.
    EXPECT_EQ(xs(ZoneDividerLines(1000, 40, 4, 0, 0, 0, 1)), (QList<int>{100, 300, 500, 700, 900}));
    const QVector<QLine> side = ZoneDividerLines(100, 300, 1, 50, 0, 0, 3);
    ASSERT_EQ(side.size(), 1);
    // A side strip's divider lies flat at 50 % of the height, y 150. With a last argument of 3 it
    // stops 2 pixels short of each side. Side 0 in the next check gives no lines at all.
    EXPECT_EQ(side[0], QLine(2, 150, 98, 150));
    EXPECT_TRUE(ZoneDividerLines(100, 300, 0, 50, 0, 0, 1).isEmpty());
}

TEST(AreaDragTest, ValuesFollowTheDrag) {
    // Down is the value when the drag began, Delta the distance dragged, where a positive one
    // raises the value, and Scale the length of a full drag. The result comes from Down and the
    // whole distance, so repeated moves of one drag do not add up.
    struct Case {
        const char* Name;
        int Action, Down, Delta, Scale;
        Qt::KeyboardModifiers Mods;
        int Expected;
    } cases[] = {
        {"volume: the full height adds 200", aaVolume, 20, 500, 500, Qt::NoModifier, 150},
        {"volume: Ctrl doubles", aaVolume, 20, 250, 500, Qt::ControlModifier, 150},
        {"volume: down to nothing", aaVolume, 20, -500, 500, Qt::NoModifier, 0},
        {"brightness: half the height is 200", aaBrightness, -50, 250, 500, Qt::NoModifier, 100},
        {"brightness: Shift is finer", aaBrightness, 0, 250, 500, Qt::ShiftModifier, 100},
        {"contrast keeps at least 2", aaContrast, 100, -500, 500, Qt::NoModifier, 2},
        {"saturation tops out at 300", aaSaturation, 150, 500, 500, Qt::ControlModifier, 300},
        {"audio delay: 10 ms a pixel", aaAudioDelay, 0, -30, 500, Qt::NoModifier, -300},
        {"speed: too short for a step", aaSpeed, 10, 5, 500, Qt::NoModifier, 10},
        {"speed: a quarter up", aaSpeed, 10, 125, 500, Qt::NoModifier, 15},
        {"speed with Ctrl goes by whole speeds", aaSpeed, 13, 50, 500, Qt::ControlModifier, 20},
        {"speed never below 1", aaSpeed, 10, -500, 500, Qt::ShiftModifier, 1},
        {"no panel: the value stays", aaVolume, 40, 10, 0, Qt::NoModifier, 40},
    };
    // The last argument, 150, is the volume's upper limit. The first row would give 20 + 200 = 220
    // and stops at 150. Speed counts in tenths with 20 of them to the full height: 125 of 500
    // pixels adds 5, while 5 pixels make 0.2, too little for a step. The audio delay ignores
    // Scale: -30 pixels are -300 ms.
    for (const Case& c : cases)
        EXPECT_EQ(AreaDragValue(c.Action, c.Down, c.Delta, c.Scale, c.Mods, 150), c.Expected) << c.Name;
}

TEST(SpeedHoldTest, RateAndResume) {
    // The rate is the cursor's share of the width times the third argument, plus the normal speed
    // of 10. Half of 310 is 155, which makes 165. Without a width there is nothing to divide by,
    // so the normal speed comes back.
    EXPECT_EQ(HoldSpeedRate(500, 1000, 310), 165);
    EXPECT_EQ(HoldSpeedRate(500, 1000, 70), 45);
    EXPECT_EQ(HoldSpeedRate(500, 1000, 990), 505);
    EXPECT_EQ(HoldSpeedRate(500, 0, 990), 10) << "no width, normal speed";
    // The arguments are the rate, the position reached, the position where the hold began, a
    // threshold and a divisor. Playback goes back by rate * 100 / divisor: 50 with divisor 10 is
    // 500 ms, 60 with divisor 3 is 2000 ms.
    EXPECT_EQ(SpeedHoldResume(50, 100000, 0, 30, 10), 99500);
    EXPECT_EQ(SpeedHoldResume(50, 20000, 15000, 30, 10), 19950) << "close to where it began: 50 ms";
    // A rate equal to the threshold is not above it. The -1 means that no resume position is
    // given, so a caller must test for it before seeking.
    EXPECT_EQ(SpeedHoldResume(30, 100000, 0, 30, 10), -1);
    EXPECT_EQ(SpeedHoldResume(60, 100000, 0, 20, 3), 98000);
    // By the rate alone this would go back 9900 ms, past the beginning. Only 1000 ms lie behind
    // the cursor, so the short step of 50 ms applies.
    EXPECT_EQ(SpeedHoldResume(990, 1000, 0, 30, 10), 950) << "never before the start";
}

// ---- The wheel ----

TEST(MouseWheelTest, PreferenceByModifiers) {
    // The flags are Alt, Ctrl and Shift in that order, and the names join them in the same order.
    // All eight combinations have a key of their own, and another order inside a name would
    // address a different preference.
    EXPECT_EQ(WheelPrefKey(false, false, false), "Mouse.Wheel");
    EXPECT_EQ(WheelPrefKey(true, false, false), "Mouse.WheelAlt");
    EXPECT_EQ(WheelPrefKey(false, true, false), "Mouse.WheelCtrl");
    EXPECT_EQ(WheelPrefKey(false, false, true), "Mouse.WheelShift");
    EXPECT_EQ(WheelPrefKey(true, true, false), "Mouse.WheelAltCtrl");
    EXPECT_EQ(WheelPrefKey(false, true, true), "Mouse.WheelCtrlShift");
    EXPECT_EQ(WheelPrefKey(true, false, true), "Mouse.WheelAltShift");
    EXPECT_EQ(WheelPrefKey(true, true, true), "Mouse.WheelAltCtrlShift");
}

TEST(MouseWheelTest, ActionsUpAndDown) {
    // A step has a kind, a command code and an amount. Command kinds fill the code and leave the
    // amount 0, the others do the reverse and carry the direction in the amount's sign. Actions 11
    // and 13 are the coarse delays of 1000, 12 and 14 the fine ones of 100. Numbers outside the
    // table, here 15 and -1, must give the empty step.
    struct Case {
        int Action;
        bool Up;
        TWheelStep Step;
    } cases[] = {
        {0, true, {wkCommand, QVC_SOUND_VOLUME_INC, 0}},
        {0, false, {wkCommand, QVC_SOUND_VOLUME_DEC, 0}},
        {1, true, {wkCommand, QVC_SEEK_FORWARD, 0}},
        {1, false, {wkCommand, QVC_SEEK_BACKWARD, 0}},
        {2, false, {wkCommand, QVC_SEEK_JUMP_BACKWARD, 0}},
        {3, false, {wkFrameStep, 0, -1}},
        {4, true, {wkCommand, QVC_VIDEO_BRIGHTNESS_INC, 0}},
        {6, false, {wkCommand, QVC_VIDEO_SATURATION_DEC, 0}},
        {7, false, {wkRatio, 0, -1}},
        {8, true, {wkZoom, 0, 1}},
        {9, false, {wkWindowScale, 0, -3}},
        {10, true, {wkCoreCmd, QVC_PLAYBACK_SPEED_PLAY_UP, 0}},
        {11, false, {wkAudioDelay, 0, -1000}},
        {12, true, {wkAudioDelay, 0, 100}},
        {13, true, {wkSubtitleDelay, 0, 1000}},
        {14, false, {wkSubtitleDelay, 0, -100}},
        {15, true, {}},
        {-1, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WheelActionStep(c.Action, c.Up), c.Step) << c.Action << (c.Up ? " up" : " down");
}

TEST(MouseWheelTest, AreasTakeTheNotchOrLetItFallThrough) {
    // The area's action decides the step, and the last argument is the size of a jump, used by the
    // time line and seek areas and signed by the direction. An action without a wheel meaning
    // answers wkNone, which leaves the notch to the ordinary wheel action.
    EXPECT_EQ(AreaWheelStep(aaVolume, false, 5), (TWheelStep{wkCommand, QVC_SOUND_VOLUME_DEC, 0}));
    EXPECT_EQ(AreaWheelStep(aaAudioDelay, true, 5), (TWheelStep{wkCoreCmd, QVC_SOUND_TS_PLUS, 0}));
    EXPECT_EQ(AreaWheelStep(aaTimeLine, false, 30), (TWheelStep{wkJump, 0, -30}));
    EXPECT_EQ(AreaWheelStep(aaSeek, true, 60), (TWheelStep{wkJump, 0, 60}));
    EXPECT_EQ(AreaWheelStep(aaMouseSettings, true, 5).Kind, wkNone) << "the top-right corner";
    EXPECT_EQ(AreaWheelStep(aaNone, true, 5).Kind, wkNone);
    // The three numbers are the plain step, the Ctrl step and the Alt step. Ctrl wins here when
    // both keys are down, while the seek preview's PreviewStepMs asks for Alt first, so the two
    // cannot share one key order.
    EXPECT_EQ(TimeLineStep(true, true, 5, 30, 60), 30) << "Ctrl before Alt";
    EXPECT_EQ(TimeLineStep(false, true, 5, 30, 60), 60);
    EXPECT_EQ(TimeLineStep(false, false, 5, 30, 60), 5);
}

TEST(MouseWheelTest, SkinControlsTakeTheNotch) {
    // A speed button at 10..29 x 5..24, a seek bar at 40..239 x 5..24, a volume slider at 250..309 x 5..24.
    const TSkinWheelTargets t{QRect(10, 5, 20, 20), QRect(40, 5, 200, 20), QRect(250, 5, 60, 20)};
    // The empty step and the consumed one must stay apart. After the empty step the notch goes on
    // to the ordinary wheel action; wkConsumed ends it there, so a wheel over a seek bar with
    // nothing loaded does not, say, change the volume.
    const TWheelStep none{}, swallowed{wkConsumed, 0, 0};
    const TWheelStep volUp{wkCommand, QVC_SOUND_VOLUME_INC, 0}, volDown{wkCommand, QVC_SOUND_VOLUME_DEC, 0};
    const TWheelStep speedUp{wkCoreCmd, QVC_PLAYBACK_SPEED_PLAY_UP, 0};
    const TWheelStep speedDown{wkCoreCmd, QVC_PLAYBACK_SPEED_PLAY_DN, 0};
    // SpeedPlaying matters to the speed button and SliderWheel to the two sliders; Loaded matters
    // to the seek bar alone. The rows flip one flag at a time at a point well inside a control,
    // then try points on an edge and between controls.
    struct Case {
        QPoint P;
        bool SpeedPlaying, SliderWheel, Loaded, Up;
        TWheelStep Step;
    } cases[] = {
        {{20, 15}, true, false, true, true, speedUp},  // the speed button needs no slider switch
        {{20, 15}, true, true, true, false, speedDown},
        {{20, 15}, false, true, true, true, none},  // only while speed-playing
        {{10, 15}, true, true, true, true, none},   // its edge is not inside
        {{100, 15}, false, true, true, true, {wkJump, 0, 30}},
        {{100, 15}, false, true, true, false, {wkJump, 0, -30}},
        {{100, 15}, false, true, false, true, swallowed},  // nothing to seek: taken all the same
        {{100, 15}, false, false, true, true, none},       // switched off: the ordinary wheel action
        {{260, 15}, false, true, true, true, volUp},
        {{260, 15}, false, true, false, false, volDown},  // the volume needs no file
        {{260, 15}, false, false, true, true, none},
        {{245, 15}, true, true, true, true, none},   // between the controls
        {{260, 24}, false, true, true, true, none},  // on the slider's bottom edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkinWheelStep(c.P, t, c.SpeedPlaying, c.SliderWheel, c.Loaded, 30, c.Up), c.Step)
            << c.P.x() << "," << c.P.y() << " speed " << c.SpeedPlaying << " slider " << c.SliderWheel;
    // Targets left as constructed are null rectangles, which contain no point, so with every
    // switch on the notch still passes through.
    EXPECT_EQ(SkinWheelStep({100, 15}, TSkinWheelTargets{}, true, true, true, 5, true), none)
        << "a skin without them";
}

TEST(MouseWheelTest, SeekPreviewSteps) {
    // Alt, then Ctrl, then Shift choose the step.
    EXPECT_EQ(PreviewStepMs(true, true, true, 60000, 10000, 1000), 60000);
    // Alt outranks Ctrl and Ctrl outranks Shift, so each check drops the strongest key left.
    // Without a key the step is 0.
    EXPECT_EQ(PreviewStepMs(false, true, true, 60000, 10000, 1000), 10000);
    EXPECT_EQ(PreviewStepMs(false, false, true, 60000, 10000, 1000), 1000);
    EXPECT_EQ(PreviewStepMs(false, false, false, 60000, 10000, 1000), 0);
    // After is the position kept within 0 and Length: 115000 + 60000 would be 175000 and stops at
    // 120000. With a length of 0 both limits meet at 0, so a step forward goes nowhere.
    struct Case {
        qint64 Pos, Length;
        bool Up;
        int Step;
        qint64 After;
    } cases[] = {
        {30000, 120000, true, 10000, 40000},
        {30000, 120000, false, 10000, 20000},
        {5000, 120000, false, 10000, 0},        // never before the start
        {115000, 120000, true, 60000, 120000},  // nor past the end
        {0, 0, true, 1000, 0},                  // no length: stays at the start
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewWheelPos(c.Pos, c.Length, c.Up, c.Step), c.After)
            << c.Pos << (c.Up ? " up" : " down");
    // The pointer goes to the bar's pixel of the position; the bar reads that pixel back as about it.
    EXPECT_EQ(PreviewCursorX(0, 120000, 424), 12);
    // The bar keeps 12 pixels free at both ends, which leaves 400 of 424 for the whole length.
    // Half the length is 12 + 200 = 212, and a position past the end stays at 412.
    EXPECT_EQ(PreviewCursorX(60000, 120000, 424), 212);
    EXPECT_EQ(PreviewCursorX(120000, 120000, 424), 412);
    EXPECT_EQ(PreviewCursorX(999999, 120000, 424), 412);
    EXPECT_EQ(PreviewCursorX(500, 0, 424), 12) << "no length";
    // One pixel stands for 120000 / 400 = 300 ms, hence the tolerance: going to a whole pixel and
    // back may lose up to that much. A change to the margins has to be made both in PreviewCursorX
    // and in the skin's PosAt, or this loop fails.
    for (qint64 pos : {0LL, 1234LL, 60000LL, 99999LL, 120000LL})
        EXPECT_NEAR(seeker::PosAt(PreviewCursorX(pos, 120000, 424), 424, 120000), pos, 300) << pos;
}

TEST(MouseWheelTest, TouchpadStepsSumIntoNotches) {
    // Deltas are fed in one after another and Notches holds what each Add returns, so the two
    // lists are equally long. A full notch is 120: three steps of 40 complete one at the third,
    // and the fourth starts a new sum. In the turning row 100 is dropped, then -20 and -100 make
    // one notch down; had the 100 stayed, the sum would be just -20.
    struct Case {
        const char* Name;
        QList<int> Deltas;
        QList<int> Notches;
    } cases[] = {
        {"a mouse notch", {120}, {1}},
        {"two notches at once", {-240}, {-2}},
        {"small steps add up", {40, 40, 40, 40}, {0, 0, 1, 0}},
        {"down in small steps", {-60, -30, -30, -120}, {0, 0, -1, -1}},
        {"a turn back forgets the rest", {100, -20, -100}, {0, 0, -1}},
        {"a fine step of 1", {1, 119}, {0, 1}},
    };
    for (const Case& c : cases) {
        // Each row needs a new object, because the unfinished part of a notch is carried from one
        // Add to the next and would leak into the following row.
        TWheelNotches notches;
        QList<int> got;
        for (int d : c.Deltas)
            got << notches.Add(d);
        EXPECT_EQ(got, c.Notches) << c.Name;
    }
}

TEST(MouseWheelTest, NextWheelModeGoesRound) {
    // Builds the test that NextWheelMode uses to ask whether a mode is offered. The inner lambda
    // copies the list, since the parameter is gone by the time the test is called.
    auto offered = [](QList<int> set) { return [set](int k) { return set.contains(k); }; };
    EXPECT_EQ(NextWheelMode(0, offered({1, 4})), 1);
    // The search starts after the current mode and wraps round: after 4 comes 1 again. Mode 20
    // counts as 0, and as the search starts after 0, mode 8 is found before 0 itself. With nothing
    // offered the search has to end and keep the current mode.
    EXPECT_EQ(NextWheelMode(1, offered({1, 4})), 4);
    EXPECT_EQ(NextWheelMode(4, offered({1, 4})), 1);
    EXPECT_EQ(NextWheelMode(20, offered({0, 8})), 8) << "out of range counts as 0";
    EXPECT_EQ(NextWheelMode(3, offered({})), 3);
}

// ---- The buttons ----

class FakeButtonsHost : public TMouseButtonsHost {
public:
    // Command codes and all other calls are recorded in two lists, so a test can demand that no
    // command was sent while still checking the order of the rest. Neither list empties itself;
    // tests clear them between steps.
    QList<int> Commands;
    QStringList Calls;
    // What the host answers when the button logic asks about its state. Tests set these before the
    // press, since the logic may ask at any point of a gesture.
    bool Full = false, Live = false, Activated = false, Zoomed = false;
    TAreaHit Area;
    QList<QPoint> Pans;

    void Command(int code) override { Commands << code; }
    bool FullScreen() const override { return Full; }
    bool AreasLive() const override { return Live; }
    // Gives the same area for every point, so tests choose the area by setting Area and not by the
    // coordinates. While the areas are not live it returns an empty hit, whatever Area holds.
    TAreaHit AreaAt(const QPoint&, bool) const override { return Live ? Area : TAreaHit{}; }
    void AreaClick(const TAreaHit& hit, bool) override { Calls << QString("click %1").arg(hit.Area); }
    // A rebase is recorded without a distance, because it just sets a new starting point. A drag
    // is recorded by its vertical distance, negative when going up.
    void AreaDrag(int area, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers,
                  bool rebase) override {
        Calls << (rebase ? QString("rebase %1").arg(area)
                         : QString("drag %1 %2").arg(area).arg(to.y() - from.y()));
    }
    void ShowAreaFrame(const QPoint&) override { Calls << "frame"; }
    bool JustActivated() const override { return Activated; }
    void SpeedHoldStart(const QPoint&, Qt::KeyboardModifiers) override { Calls << "hold"; }
    void SpeedHoldFollow(const QPoint&, Qt::KeyboardModifiers) override { Calls << "follow"; }
    void SpeedHoldEnd() override { Calls << "hold end"; }
    void SeekBy(qint64 ms) override { Calls << QString("seek %1").arg(ms); }
    void StartWindowDrag(const QPoint&) override { Calls << "drag window"; }
    // Leaves no trace, so window drags show in Calls by their start and end alone.
    void WindowDragTo(const QPoint&) override {}
    void EndWindowDrag() override { Calls << "drag end"; }
    void PanPicture(const QPoint& d) override { Pans << d; }
    void ZoomPicture(int dx, int dy) override { Calls << QString("zoom %1 %2").arg(dx).arg(dy); }
    // True means that the move was used to pan a zoomed picture, which then keeps the right
    // button's own action from running at the release.
    bool PanZoomed(const QPoint&) override { return Zoomed; }
    void RightClickDefault(const QPoint&) override { Calls << "right default"; }
    void NextWheelMode() override { Calls << "wheel mode"; }
};

// Host and Prefs have to be declared before Buttons: members are built in the order of
// declaration, and Buttons is given both when it is built. Tests change Prefs afterwards and
// expect the change to count, so Buttons must go on reading this very object.
struct ButtonsFixture : ::testing::Test {
    FakeButtonsHost Host;
    TMouseButtonPrefs Prefs;
    TMouseButtons Buttons{Host, Prefs};

    // Plays a whole gesture. The move is sent only when the release point differs, so a click at
    // one spot has no move in it, and a drag arrives as a single jump with the same keys held from
    // start to end.
    void Click(Qt::MouseButton b, QPoint at, QPoint releaseAt, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Buttons.Press(b, at, mods);
        if (releaseAt != at)
            Buttons.Move(releaseAt, b, mods);
        Buttons.Release(b, releaseAt, mods);
    }
};

TEST_F(ButtonsFixture, ClicksPauseAndDragsDoNot) {
    // An offset of 4 and -3 pixels still counts as a click and 30 pixels as a drag. In full screen
    // the same 30 pixels still pause, while the 100 pixels in FullScreenDragSeeks are enough to
    // seek.
    struct Case {
        const char* Name;
        QPoint Release;
        bool Full;
        QList<int> Commands;
    } cases[] = {
        {"a click", {100, 100}, false, {QVC_PLAYBACK_STOP_PLAY}},
        {"a slightly shaky click", {104, 97}, false, {QVC_PLAYBACK_STOP_PLAY}},
        {"a drag moves the window instead", {130, 100}, false, {}},
        {"in full screen a short drag still pauses", {130, 100}, true, {QVC_PLAYBACK_STOP_PLAY}},
    };
    for (const Case& c : cases) {
        Host.Commands.clear();
        Host.Full = c.Full;
        Click(Qt::LeftButton, {100, 100}, c.Release);
        EXPECT_EQ(Host.Commands, c.Commands) << c.Name;
        // After the release no action may stay behind, or the next row's press would start in the
        // middle of the old gesture.
        EXPECT_EQ(Buttons.Action(), TMouseAction::maNone) << c.Name;
    }
    Host.Full = false;
    // The rows above have filled Calls too, so it is emptied before checking that this one drag
    // both starts and ends the window drag.
    Host.Calls.clear();
    Click(Qt::LeftButton, {100, 100}, {130, 100});
    EXPECT_TRUE(Host.Calls.contains("drag window"));
    EXPECT_TRUE(Host.Calls.contains("drag end"));
}

TEST_F(ButtonsFixture, DoubleClickGoesFullScreenOnceAndLeavesPlaybackAsItWas) {
    // Follows Qt's order of events for a double click, in which the second press arrives as the
    // double click itself and is followed by its own release.
    Buttons.Press(Qt::LeftButton, {50, 50}, {});
    Buttons.Release(Qt::LeftButton, {50, 50}, {});
    Buttons.DoubleClick(Qt::LeftButton, {50, 50}, {});
    Buttons.Release(Qt::LeftButton, {50, 50}, {});
    EXPECT_EQ(Host.Commands.count(QVC_WINDOW_FULLSCREEN), 1);
    // The pause command toggles, so an even number of them leaves playback as it was. One pause
    // from the first click and a second one to undo it are as good as none.
    EXPECT_EQ(Host.Commands.count(QVC_PLAYBACK_STOP_PLAY) % 2, 0) << "paused and resumed, or neither";
    // The next single click is a click again, not a second double click.
    Host.Commands.clear();
    Click(Qt::LeftButton, {50, 50}, {50, 50});
    EXPECT_EQ(Host.Commands, QList<int>{QVC_PLAYBACK_STOP_PLAY});

    // The action for the double click is its own preference: 2 opens the control panel and must
    // replace full screen, not add to it.
    Prefs.LeftDbl = 2;
    Host.Commands.clear();
    Buttons.DoubleClick(Qt::LeftButton, {50, 50}, {});
    Buttons.Release(Qt::LeftButton, {50, 50}, {});
    EXPECT_TRUE(Host.Commands.contains(QVC_WINDOW_CONTROL_PANEL));
    EXPECT_FALSE(Host.Commands.contains(QVC_WINDOW_FULLSCREEN));
}

TEST_F(ButtonsFixture, DoubleClickAcrossAFileChangeGoesFullScreenAndLeavesTheNewFilePlaying) {
    Click(Qt::LeftButton, {50, 50}, {50, 50});
    ASSERT_EQ(Host.Commands, QList<int>{QVC_PLAYBACK_STOP_PLAY}) << "the first click acted on the old file";
    Host.Commands.clear();
    // The last argument says that the file changed between the two clicks. The first click paused
    // the old file, so the usual second toggle, which undoes that pause, would stop the new one
    // and has to be left out.
    Buttons.DoubleClick(Qt::LeftButton, {50, 50}, {}, true);
    Buttons.Release(Qt::LeftButton, {50, 50}, {});
    EXPECT_EQ(Host.Commands, QList<int>{QVC_WINDOW_FULLSCREEN})
        << "full screen once, the new file not paused";
    // The next double click on one file is an ordinary one again.
    Host.Commands.clear();
    Click(Qt::LeftButton, {50, 50}, {50, 50});
    // Without the flag the undoing toggle is back and comes before full screen. The earlier double
    // click must not leave its file change remembered.
    Buttons.DoubleClick(Qt::LeftButton, {50, 50}, {});
    Buttons.Release(Qt::LeftButton, {50, 50}, {});
    EXPECT_EQ(Host.Commands,
              (QList<int>{QVC_PLAYBACK_STOP_PLAY, QVC_PLAYBACK_STOP_PLAY, QVC_WINDOW_FULLSCREEN}));
}

TEST_F(ButtonsFixture, ActivatingClickPausesOnlyWhenAllowed) {
    Host.Activated = true;
    // The click that brings the window to the front pauses only if PauseNotActive allows it. The
    // host keeps reporting an activation for both clicks, so the preference alone makes the
    // difference.
    Prefs.PauseNotActive = false;
    Click(Qt::LeftButton, {10, 10}, {10, 10});
    EXPECT_TRUE(Host.Commands.isEmpty());
    Prefs.PauseNotActive = true;
    Click(Qt::LeftButton, {10, 10}, {10, 10});
    EXPECT_EQ(Host.Commands, QList<int>{QVC_PLAYBACK_STOP_PLAY});
}

TEST_F(ButtonsFixture, LeftButtonChoices) {
    // Choice 0 acts at the press, so the release must know that the pause is done; a second toggle
    // would resume playback at once.
    Prefs.Left = 0;
    Buttons.Press(Qt::LeftButton, {10, 10}, {});
    EXPECT_EQ(Host.Commands, QList<int>{QVC_PLAYBACK_STOP_PLAY}) << "0 pauses at the press";
    Buttons.Release(Qt::LeftButton, {10, 10}, {});
    EXPECT_EQ(Host.Commands.size(), 1) << "and not again at the release";
    Prefs.Left = 2;
    Host.Commands.clear();
    Click(Qt::LeftButton, {10, 10}, {10, 10});
    EXPECT_EQ(Host.Commands, QList<int>{QVC_SOUND_MUTE});
    // Choice 1 turns the press straight into a window move, seen in Action() before any mouse
    // movement, and its release sends no command even though the cursor stayed in place.
    Prefs.Left = 1;
    Host.Commands.clear();
    Host.Calls.clear();
    Buttons.Press(Qt::LeftButton, {10, 10}, {});
    EXPECT_EQ(Buttons.Action(), TMouseAction::maMoveWindow);
    Buttons.Release(Qt::LeftButton, {10, 10}, {});
    EXPECT_TRUE(Host.Commands.isEmpty());
}

TEST_F(ButtonsFixture, ModifierDragsPanZoomOrMoveWithoutPausing) {
    // Ctrl passes the movement to the host unchanged: from 100,100 to 110,95 is 10,-5. Alt turns
    // the vertical part round, so going up from 100 to 90 gives a zoom of +10. With Shift the
    // window drag starts even without any movement.
    Click(Qt::LeftButton, {100, 100}, {110, 95}, Qt::ControlModifier);
    EXPECT_EQ(Host.Pans, QList<QPoint>{QPoint(10, -5)});
    Click(Qt::LeftButton, {100, 100}, {104, 90}, Qt::AltModifier);
    EXPECT_TRUE(Host.Calls.contains("zoom 4 10")) << Host.Calls.join(", ").toStdString();
    Click(Qt::LeftButton, {100, 100}, {100, 100}, Qt::ShiftModifier);
    EXPECT_TRUE(Host.Calls.contains("drag window"));
    EXPECT_TRUE(Host.Commands.isEmpty()) << "drags with keys never pause";
    // With this preference on, the same Ctrl drag must not pan any more.
    Prefs.NotMoveVideo = true;
    Host.Pans.clear();
    Click(Qt::LeftButton, {100, 100}, {110, 95}, Qt::ControlModifier);
    EXPECT_TRUE(Host.Pans.isEmpty());
}

TEST_F(ButtonsFixture, FullScreenDragSeeks) {
    Host.Full = true;
    // The 100 pixels to the left become 1000 ms forward, so 10 ms a pixel with the sign turned
    // round. Calls must hold this one entry, which rules out a window drag beside it.
    Click(Qt::LeftButton, {500, 100}, {400, 100});
    EXPECT_EQ(Host.Calls, QStringList{"seek 1000"}) << "a drag to the left goes forward";
    EXPECT_TRUE(Host.Commands.isEmpty());
}

TEST_F(ButtonsFixture, MiddleAndRightChoices) {
    // Each row is a number for the middle button with the full record expected from one click.
    // Most actions go out as commands, but 4 calls the host directly, and 7 and the unknown 42
    // must do nothing.
    struct Case {
        int Middle;
        QList<int> Commands;
        QStringList Calls;
    } middle[] = {{0, {QVC_WINDOW_FULLSCREEN}, {}},
                  {1, {QVC_WINDOW_MINIMIZE}, {}},
                  {4, {}, {"wheel mode"}},
                  {6, {QVC_SOUND_MUTE}, {}},
                  {7, {}, {}},
                  {8, {QVC_PLAYLIST_NEXT}, {}},
                  {42, {}, {}}};
    for (const Case& c : middle) {
        Prefs.Middle = c.Middle;
        Host.Commands.clear();
        Host.Calls.clear();
        Click(Qt::MiddleButton, {10, 10}, {10, 10});
        EXPECT_EQ(Host.Commands, c.Commands) << c.Middle;
        EXPECT_EQ(Host.Calls, c.Calls) << c.Middle;
    }
    // The right button's 0 leaves the click to the host, 1 ignores it and 2 pauses. The lists are
    // cleared for each row because both are compared whole.
    struct RightCase {
        int Right;
        QList<int> Commands;
        QStringList Calls;
    } right[] = {{0, {}, {"right default"}}, {1, {}, {}}, {2, {QVC_PLAYBACK_STOP_PLAY}, {}}};
    for (const RightCase& c : right) {
        Prefs.Right = c.Right;
        Host.Commands.clear();
        Host.Calls.clear();
        Click(Qt::RightButton, {10, 10}, {10, 10});
        EXPECT_EQ(Host.Commands, c.Commands) << c.Right;
        EXPECT_EQ(Host.Calls, c.Calls) << c.Right;
    }
    // A right press that panned a zoomed picture opens nothing at its release.
    Prefs.Right = 2;
    // With choice 2 a plain right click would pause. The host reports that the 30 pixel move
    // panned the picture, so the press counts as used up and the release must send nothing.
    Host.Zoomed = true;
    Host.Commands.clear();
    Click(Qt::RightButton, {10, 10}, {40, 10});
    EXPECT_TRUE(Buttons.RightUsed() || Host.Commands.isEmpty());
    EXPECT_TRUE(Host.Commands.isEmpty());
}

TEST_F(ButtonsFixture, AreasClickDragAndHold) {
    Host.Live = true;
    // The fake returns this area for any point, so from here the coordinates matter for the
    // distances alone.
    Host.Area.Area = 1;
    Click(Qt::LeftButton, {10, 100}, {10, 100});
    // The press sets the drag's starting point with a rebase. The area's click comes at the
    // release, provided that no drag took place in between.
    EXPECT_EQ(Host.Calls, (QStringList{"rebase 1", "click 1"}));
    EXPECT_TRUE(Host.Commands.isEmpty()) << "an area click does not pause";

    Host.Calls.clear();
    Click(Qt::LeftButton, {10, 100}, {10, 60});
    EXPECT_EQ(Host.Calls, (QStringList{"rebase 1", "drag 1 -40"})) << "a drag is no click";

    Host.Calls.clear();
    Buttons.Press(Qt::LeftButton, {10, 100}, {});
    // The press was made without Ctrl, so this first move with it changes the keys. It sets a new
    // starting point at y 90 and changes no value; the next move to y 80 is then a drag of -10,
    // not -20. Otherwise the value would jump, as Ctrl changes how far a pixel counts.
    Buttons.Move({10, 90}, Qt::LeftButton, Qt::ControlModifier);
    Buttons.Move({10, 80}, Qt::LeftButton, Qt::ControlModifier);
    Buttons.Release(Qt::LeftButton, {10, 80}, Qt::ControlModifier);
    EXPECT_EQ(Host.Calls, (QStringList{"rebase 1", "rebase 1", "drag 1 -10"})) << "Ctrl re-bases the drag";

    Host.Calls.clear();
    Host.Area.Area = kTimeLineArea;
    // On the time line a held middle button is a speed hold: the press starts it, moves follow the
    // cursor and the release ends it. The button's ordinary action, full screen, must then stay
    // out.
    Buttons.Press(Qt::MiddleButton, {500, 480}, {});
    Buttons.Move({600, 480}, Qt::MiddleButton, {});
    Buttons.Release(Qt::MiddleButton, {600, 480}, {});
    EXPECT_EQ(Host.Calls, (QStringList{"hold", "follow", "hold end"}));
    EXPECT_TRUE(Host.Commands.isEmpty()) << "a held middle button on the time line is no full screen";
    EXPECT_FALSE(Buttons.SpeedHeld());

    Host.Calls.clear();
    // With ShowAreaRC a right click in an area shows the area's frame in place of the right
    // button's own action.
    Prefs.ShowAreaRC = true;
    Click(Qt::RightButton, {500, 480}, {500, 480});
    EXPECT_EQ(Host.Calls, QStringList{"frame"});

    // In another area than the time line the middle button has no hold and keeps its ordinary
    // action.
    Host.Area.Area = 2;
    Host.Commands.clear();
    Click(Qt::MiddleButton, {500, 10}, {500, 10});
    EXPECT_EQ(Host.Commands, QList<int>{QVC_WINDOW_FULLSCREEN}) << "the middle button in an area";
}

TEST_F(ButtonsFixture, ResetEndsHoldsAndDrags) {
    Host.Live = true;
    Host.Area.Area = kTimeLineArea;
    Buttons.Press(Qt::MiddleButton, {500, 480}, {});
    // Reset has to end a running hold itself, since the release may not come. If one does arrive
    // later, it must find nothing held, or the host would be told twice that the hold ended.
    Buttons.Reset();
    EXPECT_TRUE(Host.Calls.contains("hold end"));
    Host.Calls.clear();
    Buttons.Release(Qt::MiddleButton, {500, 480}, {});
    EXPECT_FALSE(Host.Calls.contains("hold end")) << "ended once";
}

}  // namespace

// ---- The regulator ----

namespace {

// The four slots are numbered from 1, as the value 0 of RegSlotAt means no slot. The first entry
// of the mode table is therefore a filler and slot 0 stays as constructed.
TRegSettings DefaultRegs() {
    TRegSettings st;
    const int modes[5] = {0, rmVolume, rmSpeed, rmZoom, rmPosition};
    for (int n = 1; n <= 4; ++n)
        st.RegSlots[n].Mode = modes[n];
    return st;
}

}  // namespace

TEST(RegulatorTest, ZonesByEdgeAndDepth) {
    TRegSettings st = DefaultRegs();
    const QSize panel(400, 300);
    // The zones are 20 pixels deep in a window and 5 otherwise, both limits included: x 20 hits
    // and 21 does not. On the 400 wide panel the right zone starts at 380. Points outside the
    // panel hit nothing.
    struct Case {
        QPoint At;
        bool Windowed;
        int Slot;
    } cases[] = {
        {{20, 150}, true, 1}, {{21, 150}, true, 0},  {{5, 150}, false, 1},  {{6, 150}, false, 0},
        {{200, 0}, true, 2},  {{380, 150}, true, 3}, {{200, 300}, true, 4}, {{200, 150}, true, 0},
        {{10, 10}, true, 1},  {{-1, 150}, true, 0},  {{401, 150}, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegSlotAt(c.At, panel, st, c.Windowed, true), c.Slot) << c.At.x() << "," << c.At.y();
    EXPECT_EQ(RegSlotAt({20, 150}, panel, st, true, false), 0) << "switched off for this window mode";
    // The point 10,10 lies in the left zone and in the top one, and the lower slot number wins.
    // With slot 1 off the search must go on to slot 2 instead of stopping at the first zone that
    // contains the point.
    st.RegSlots[1].Enabled = false;
    EXPECT_EQ(RegSlotAt({10, 10}, panel, st, true, true), 2) << "a slot switched off gives way";
}

TEST(RegulatorTest, ValuesAndLengthsMapBothWays) {
    TRegSettings st = DefaultRegs();
    TRegValues v;
    // Most of these values are the middle of their range, so they fill 200 of 400 pixels:
    // brightness 0 between -100 and 100, contrast 100 of 200, saturation 150 of 300. The position
    // is a quarter of the duration and fills 100. Rate 20 fills the whole strip, as the speed
    // strip begins at the normal 10.
    v.Volume = 50;
    v.VolumeMax = 100;
    v.Loaded = true;
    v.Brightness = 0;
    v.Contrast = 100;
    v.Saturation = 150;
    v.Rate = 20;
    v.Zoom = 200;
    v.Position = 30000;
    v.Duration = 120000;
    struct Case {
        int Mode;
        int Length;  // for a 400-pixel strip
    } lengths[] = {{rmVolume, 200}, {rmBrightness, 200}, {rmContrast, 200}, {rmSaturation, 200},
                   {rmSpeed, 400},  {rmZoom, 200},       {rmPosition, 100}, {rmJump, 200}};
    for (const Case& c : lengths)
        EXPECT_EQ(RegLength(c.Mode, v, st, 400), c.Length) << c.Mode;
    EXPECT_EQ(RegValueAt(rmVolume, 200, 400, v, st), 50) << "the middle is half the volume";
    // RegValueAt is the way back from a pixel to a value. A quarter of the strip is a quarter of
    // the range: -100 + 50 = -50 for brightness, and 100 + 50 = 150 for a zoom that goes from 100
    // to 300.
    EXPECT_EQ(RegValueAt(rmBrightness, 100, 400, v, st), -50);
    EXPECT_EQ(RegValueAt(rmSaturation, 400, 400, v, st), 300);
    EXPECT_EQ(RegValueAt(rmSpeed, 400, 400, v, st), 20);
    EXPECT_EQ(RegValueAt(rmZoom, 100, 400, v, st), 150);
    EXPECT_EQ(RegValueAt(rmPosition, 400, 400, v, st), 120000);
    EXPECT_EQ(RegValueAt(rmVolume, 999, 400, v, st), 100) << "past the end is the end";
    // Positions beyond either end of the strip are held at that end, so a drag that leaves the
    // strip cannot give a value outside the range.
    EXPECT_EQ(RegValueAt(rmVolume, -5, 400, v, st), 0);

    v.Loaded = false;
    EXPECT_EQ(RegLength(rmBrightness, v, st, 400), 0) << "nothing loaded, nothing filled";
    EXPECT_EQ(RegLength(rmVolume, v, st, 400), 200) << "the volume needs no file";
    // Equal limits make the range 0, which would be the divisor in RegLength. The strip is then
    // empty, and RegValueAt returns the current zoom of 200 even though it lies outside the
    // limits.
    st.MaxZoom = st.MinZoom = 100;
    v.Loaded = true;
    EXPECT_EQ(RegLength(rmZoom, v, st, 400), 0) << "an empty zoom range divides by nothing";
    EXPECT_EQ(RegValueAt(rmZoom, 100, 400, v, st), 200) << "and keeps the zoom";
    EXPECT_EQ(RegLength(rmVolume, v, st, 0), 0) << "a strip without length";
    // The strip runs from the normal rate of 10 up to the scale's end. Rates on either side are
    // cut off, so 1000 fills the strip and 5 shows nothing rather than a negative length.
    st.RegSpeedScale = 2;
    v.Rate = 1000;
    EXPECT_EQ(RegLength(rmSpeed, v, st, 400), 400) << "a rate past the scale fills the strip";
    v.Rate = 5;
    EXPECT_EQ(RegLength(rmSpeed, v, st, 400), 0) << "below normal shows empty";
}

TEST(RegulatorTest, JumpStrip) {
    // Scale 4 has the current position in the middle and 300 ms to a pixel, so 100 pixels to the
    // left are 30000 ms back. The middle itself does not move.
    EXPECT_EQ(RegJumpTarget(100, 400, 100000, 4), 70000) << "100 px left of the middle: 30 s back";
    EXPECT_EQ(RegJumpTarget(300, 400, 100000, 4), 130000);
    EXPECT_EQ(RegJumpTarget(200, 400, 100000, 4), 100000);
    // This scale starts at the strip's left end, so its right end is 300000 ms ahead. With scale 0
    // the left end likewise stays at the current position, and a strip without length does not
    // move it either.
    EXPECT_EQ(RegJumpTarget(400, 400, 100000, 2), 400000) << "forward-only scales";
    EXPECT_EQ(RegJumpTarget(0, 400, 100000, 0), 100000);
    EXPECT_EQ(RegJumpTarget(100, 0, 100000, 4), 100000);
}

// A press only arms the move: the window manager gets it once the cursor has gone the drag distance
// with the button held, so a quick click (released before the manager took the pointer) leaves the
// window where it is. Without a window manager that takes moves, the window follows the cursor.
TEST(WindowDrag, TheMoveBeginsOnceTheCursorHasGoneTheDragDistance) {
    // Built from the distance Qt uses for starting a drag, so these moves pass the limit whatever
    // the platform sets it to.
    const int far = QApplication::startDragDistance() + 20;
    struct Case {
        const char* Name;
        bool ManagerTakesMoves;
        // Do plays the mouse events from a given starting point. SystemMoves counts how often the
        // window manager was asked, which also includes a request it refuses.
        std::function<void(TWindowDrag&, QPoint)> Do;
        int SystemMoves;
        QPoint Moved;  // how far the window itself moved
    } cases[] = {
        {"a click, then the cursor moves",
         true,
         [&](TWindowDrag& d, QPoint p) {
             // The release has to disarm the press, so that a later move, however far, asks for
             // nothing.
             d.Press(p, true);
             d.Release();
             d.Move(p + QPoint(far, far));
         },
         0,
         {}},
        {"a shaky press",
         true,
         [&](TWindowDrag& d, QPoint p) {
             d.Press(p, true);
             d.Move(p + QPoint(2, 1));
         },
         0,
         {}},
        {"a drag",
         true,
         [&](TWindowDrag& d, QPoint p) {
             // The first move hands the drag over to the window manager. The second one must not
             // ask again, hence the single request, and the window does not move itself as well.
             d.Press(p, true);
             d.Move(p + QPoint(far, 0));
             d.Move(p + QPoint(far + 5, 0));
         },
         1,
         {}},
        {"a drag the window follows itself",
         false,
         [&](TWindowDrag& d, QPoint p) {
             d.Press(p, true);
             // The manager is asked once and refuses, so the window follows by itself. It moves by
             // the full way from the press, 7 pixels down included, and not just by the part
             // beyond the drag distance.
             d.Move(p + QPoint(far, 7));
         },
         1,
         {far, 7}},
        {"the right button",
         true,
         [&](TWindowDrag& d, QPoint p) {
             // A press that is not the left button's is refused with false and arms nothing, so
             // the move after it has no effect.
             EXPECT_FALSE(d.Press(p, false));
             d.Move(p + QPoint(far, 0));
         },
         0,
         {}},
    };
    for (const Case& c : cases) {
        // A new window and drag for each row, so neither a moved window nor an armed press carries
        // over.
        QWidget window;
        window.setGeometry(300, 300, 200, 100);
        window.show();
        const QPoint before = window.pos();
        int systemMoves = 0;
        // Takes the window manager's place: it counts the requests and answers whether the move is
        // taken. On false TWindowDrag has to move the window on its own.
        TWindowDrag drag(window, [&](QWidget&) {
            ++systemMoves;
            return c.ManagerTakesMoves;
        });
        c.Do(drag, window.frameGeometry().topLeft() + QPoint(20, 10));
        EXPECT_EQ(systemMoves, c.SystemMoves) << c.Name;
        // Both positions come from pos(), so the width of a window frame cancels out and only real
        // movement is left.
        EXPECT_EQ(window.pos() - before, c.Moved) << c.Name;
    }
}
