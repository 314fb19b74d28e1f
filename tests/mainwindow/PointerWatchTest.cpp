// The interface tick's look at a pointer that left the video.
#include <gtest/gtest.h>

#include "mainwindow/PointerWatch.h"

using namespace qv;

// Each row puts the pointer somewhere and states what the tick must end. Leaving the video ends
// the frame, the held speed and the regulator, with two exceptions: a held mouse button keeps the
// regulator up so that a drag can run past the edge, and the frame is left alone while the areas
// are not live.
TEST(PointerWatchTest, FrameRegulatorAndHeldSpeedEndOffTheVideo) {
    // The right and bottom edges are exclusive: 110 + 780 makes 889 the last column inside and 890
    // the first outside, and 130 + 500 makes 629 the last row.
    const QRect video(110, 130, 780, 500);
    struct Case {
        const char* Name;
        QPoint P;
        bool Live, Frame, Speed, Reg, Buttons;
        TPointerWatch Want;
    } cases[] = {
        {"over the video all stay", {500, 400}, true, true, true, true, false, {false, false, false}},
        {"the video's last pixel", {889, 629}, true, true, true, true, false, {false, false, false}},
        {"just past its right edge", {890, 400}, true, true, true, true, false, {true, true, true}},
        {"on the caption above", {500, 120}, true, true, true, true, false, {true, true, true}},
        {"off the window", {5, 5}, true, true, true, true, false, {true, true, true}},
        {"a drag along the regulator goes on", {500, 700}, true, true, true, true, true, {true, true, false}},
        {"areas not live: the frame is not the tick's", {5, 5}, false, true, false, false, false, {}},
        {"nothing up, nothing held", {5, 5}, true, false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        TPointerWatchInput in;
        in.P = c.P;
        in.Video = video;
        in.AreasLive = c.Live;
        in.FrameShown = c.Frame;
        in.SpeedHeld = c.Speed;
        in.RegulatorUp = c.Reg;
        in.ButtonsHeld = c.Buttons;
        const TPointerWatch w = WatchPointer(in);
        EXPECT_EQ(w, c.Want) << c.Name << ": frame " << w.HideFrame << " speed " << w.EndSpeedHold
                             << " regulator " << w.RegulatorOff;
    }
}
