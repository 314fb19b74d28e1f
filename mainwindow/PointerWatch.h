// What the 200 ms interface tick does about the pointer when it has left the places the mouse works
// in: a zone frame goes when the pointer is off the window, and a speed play held with a button on the
// video ends when the pointer is off the video, as if the button had been let go.
#pragma once

#include <QPoint>
#include <QRect>

namespace qv {

struct TPointerWatchInput {
    QPoint P;      // the pointer, on the screen
    QRect Window;  // the main window, on the screen
    QRect Video;   // the video panel, on the screen
    bool AreasLive = false;
    bool FrameShown = false;  // the zone frame is up
    bool SpeedHeld = false;   // a held button plays fast
};

struct TPointerWatch {
    bool HideFrame = false;
    bool EndSpeedHold = false;
    bool operator==(const TPointerWatch&) const = default;
};

TPointerWatch WatchPointer(const TPointerWatchInput& in);

}  // namespace qv
