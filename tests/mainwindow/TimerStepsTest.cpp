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
