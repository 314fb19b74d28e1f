#include "mainwindow/PointerWatch.h"

namespace qv {

TPointerWatch WatchPointer(const TPointerWatchInput& in) {
    TPointerWatch w;
    w.HideFrame = in.AreasLive && in.FrameShown && !in.Window.contains(in.P);
    w.EndSpeedHold = in.SpeedHeld && !in.Video.contains(in.P);
    return w;
}

}  // namespace qv
