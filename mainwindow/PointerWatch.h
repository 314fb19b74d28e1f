// What the 200 ms interface tick does about the pointer when it has left the video, where the mouse
// areas and the regulator work: a zone frame goes (the pointer went onto a panel or off the window), the
// regulator's display ends unless a button is held on it, and a speed play held with a button on the
// video ends as if the button had been let go.
#pragma once

#include <QPoint>
#include <QRect>

namespace qv {

struct TPointerWatchInput {
    QPoint P;      // the pointer, on the screen
    QRect Window;  // the main window, on the screen
    QRect Video;   // the video panel, on the screen
    bool AreasLive = false;
    bool FrameShown = false;   // the zone frame is up
    bool SpeedHeld = false;    // a held button plays fast
    bool RegulatorUp = false;  // the regulator shows or is about to
    bool ButtonsHeld = false;  // a mouse button is down (a drag along the regulator goes on)
};

struct TPointerWatch {
    bool HideFrame = false;
    bool EndSpeedHold = false;
    bool RegulatorOff = false;
    bool operator==(const TPointerWatch&) const = default;
};

TPointerWatch WatchPointer(const TPointerWatchInput& in);

}  // namespace qv
