// When the video's native window takes its panel's new geometry.
#include <gtest/gtest.h>

#include <QRect>

#include "renderer/VideoWindowFollow.h"

using std::chrono::milliseconds;

// What is left of 250 ms since the last follow is the wait: 100 ms after it leaves 150, 0 leaves
// 250, 250 leaves 0. That holds only while frames come and the panel still contains the placed
// window; the other rows expect 0, a follow at once.
TEST(VideoWindowFollow, AGrowingPanelIsFollowedAtMostEveryQuarterSecondWhileFramesCome) {
    // `wider` has more area than `small` but is 100 lower, so comparing width or area alone would
    // take it for growth.
    const QRect small(0, 0, 400, 300), large(0, 0, 800, 600), wider(0, 0, 800, 200);
    const struct {
        const char* what;
        QRect window, panel;
        bool framesComing;
        int sinceLastFollow, wait;
    } cases[] = {
        {"grown right after a follow", small, large, true, 100, 150},
        {"grown just after a follow", small, large, true, 0, 250},
        {"grown a quarter second after", small, large, true, 250, 0},
        {"grown while paused", small, large, false, 100, 0},
        {"shrunk: would cover what is beside", large, small, true, 100, 0},
        {"wider but lower: would cover below", small, wider, true, 100, 0},
        {"moved: would cover beside", small, small.translated(10, 0), true, 100, 0},
        {"not yet placed", QRect(), large, true, 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VideoWindowFollow::Wait(c.window, c.panel, c.framesComing, milliseconds(c.sinceLastFollow)),
                  milliseconds(c.wait))
            << c.what;
}
