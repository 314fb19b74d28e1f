// The interface tick's look at a pointer that left the window or the video.
#include <gtest/gtest.h>

#include "mainwindow/PointerWatch.h"

using namespace qv;

TEST(PointerWatchTest, FrameAndHeldSpeedEndOffTheirPlaces) {
    const QRect window(100, 100, 800, 600), video(110, 130, 780, 500);
    struct Case {
        QPoint P;
        bool AreasLive, FrameShown, SpeedHeld;
        TPointerWatch Want;
    } cases[] = {
        {{500, 400}, true, true, true, {false, false}},  // over the video: both stay
        {{99, 400}, true, true, true, {true, true}},     // left of the window
        {{900, 400}, true, true, true, {true, true}},    // just past its right edge
        {{899, 699}, true, true, true, {false, true}},   // the window's last pixel, below the video
        {{500, 120}, true, true, true, {false, true}},   // the caption: in the window, off the video
        {{889, 629}, true, true, true, {false, false}},  // the video's last pixel
        {{890, 400}, true, true, true, {false, true}},
        {{50, 50}, false, true, false, {false, false}},  // areas not live: the frame is not the tick's
        {{50, 50}, true, false, false, {false, false}},  // nothing up, nothing held
    };
    for (const Case& c : cases) {
        TPointerWatchInput in;
        in.P = c.P;
        in.Window = window;
        in.Video = video;
        in.AreasLive = c.AreasLive;
        in.FrameShown = c.FrameShown;
        in.SpeedHeld = c.SpeedHeld;
        const TPointerWatch w = WatchPointer(in);
        EXPECT_EQ(w, c.Want) << c.P.x() << "," << c.P.y() << " frame " << w.HideFrame << " speed "
                             << w.EndSpeedHold;
    }
}
