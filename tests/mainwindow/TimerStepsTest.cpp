// The single steps of the main window's timers.
#include <gtest/gtest.h>

#include "mainwindow/TimerSteps.h"

using namespace qv;

TEST(TimerSteps, AutoSeekTakesTheFirstEnabledIntervalHoldingThePosition) {
    const QVector<TSeek> table = {{30000, 10000, true},  // reversed: never holds a position
                                  {5000, 8000, false},    {5000, 9000, true},    {7000, 12000, true},
                                  {100000, 119000, true}, {100000, 120000, true}};
    struct Case {
        qint64 pos;
        TAutoSeekAction::Kind act;
        qint64 target;
    } cases[] = {{4999, TAutoSeekAction::None, 0},     {5000, TAutoSeekAction::Seek, 9100},
                 {7500, TAutoSeekAction::Seek, 9100},  {9000, TAutoSeekAction::Seek, 9100},
                 {9001, TAutoSeekAction::Seek, 12100}, {20000, TAutoSeekAction::None, 0},
                 {110000, TAutoSeekAction::Next, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        const TAutoSeekAction a = AutoSeekStep(table, c.pos, 120000);
        EXPECT_EQ(a.Act, c.act);
        EXPECT_EQ(a.Target, c.target);
    }
    // An end exactly one second before the end of the media still moves on.
    EXPECT_EQ(AutoSeekStep({{0, 119000, true}}, 500, 120000).Act, TAutoSeekAction::Next);
    EXPECT_EQ(AutoSeekStep({{0, 118999, true}}, 500, 120000).Act, TAutoSeekAction::Seek);
}

TEST(TimerSteps, VolumeComesBackFromTheFourthTickAfterTheLastSeek) {
    qint64 countSeek = 0;
    int seekVolume = 70;
    EXPECT_EQ(QuickSeekVolumeDue(countSeek, seekVolume), 0);
    EXPECT_EQ(QuickSeekVolumeDue(countSeek, seekVolume), 0);
    EXPECT_EQ(QuickSeekVolumeDue(countSeek, seekVolume), 0);
    EXPECT_EQ(QuickSeekVolumeDue(countSeek, seekVolume), 70);
    EXPECT_EQ(seekVolume, 0);
    EXPECT_EQ(QuickSeekVolumeDue(countSeek, seekVolume), 0);  // nothing muted any more
}

TEST(TimerSteps, TimeLineStripPlayedPartAndVisibility) {
    struct Case {
        int width;
        qint64 pos, length;
        int left;
    } cases[] = {{1000, 0, 60000, 0},
                 {1000, 30000, 60000, 500},
                 {1000, 60000, 60000, 1000},
                 {640, 1, 3, 213},
                 {640, 2, 3, 427},
                 {1000, 5000, 0, 0},
                 {1000, 90000, 60000, 1000},  // a position past the
                                              // length fills the
                                              // strip, no more
                 {0, 30000, 60000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2/%3").arg(c.width).arg(c.pos).arg(c.length).toStdString());
        EXPECT_EQ(TimeLineLeftWidth(c.width, c.pos, c.length), c.left);
    }
    // Long media: the product must not overflow before the division.
    EXPECT_EQ(TimeLineLeftWidth(3840, 18000000000LL, 36000000000LL - 1), 1920);

    EXPECT_TRUE(TimeLineShown(true, false, false, true));
    EXPECT_TRUE(TimeLineShown(false, true, false, true));
    EXPECT_FALSE(TimeLineShown(false, false, false, true));  // in the window only when allowed
    EXPECT_FALSE(TimeLineShown(true, true, true, true));     // the control panel covers its job
    EXPECT_FALSE(TimeLineShown(true, true, false, false));   // a window-mode change is under way
}

TEST(TimerSteps, TimeLineStripPressSeeksToItsShare) {
    struct Case {
        int x, width;
        qint64 length, target;
    } cases[] = {
        {0, 1000, 60000, 0},
        {500, 1000, 60000, 30000},
        {1000, 1000, 60000, 60000},
        {1, 3, 1000, 333},
        {2, 3, 1000, 667},  // rounded to the nearest millisecond
        {-40, 1000, 60000, 0},
        {1300, 1000, 60000, 60000},  // a drag past either end stays on the media
        {500, 1000, 0, -1},
        {500, 0, 60000, -1},                        // nothing known: no seek
        {960, 1920, 36000000000LL, 18000000000LL},  // ten thousand hours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1/%2 of %3").arg(c.x).arg(c.width).arg(c.length).toStdString());
        EXPECT_EQ(TimeLineSeekTarget(c.x, c.width, c.length), c.target);
        // The played part then reaches the pressed pixel.
        if (c.target >= 0) {
            EXPECT_EQ(TimeLineLeftWidth(c.width, c.target, c.length), std::clamp(c.x, 0, c.width));
        }
    }
}
