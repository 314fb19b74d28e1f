/*
 * Turns one snapshot of pointer and button states into three independent decisions, none of them
 * true while the pointer is on the video.
 */
#include "mainwindow/PointerWatch.h"

namespace qv {

TPointerWatch WatchPointer(const TPointerWatchInput& in) {
    TPointerWatch w;
    const bool offVideo = !in.Video.contains(in.P);
    w.HideFrame = in.AreasLive && in.FrameShown && offVideo;
    w.EndSpeedHold = in.SpeedHeld && offVideo;
    w.RegulatorOff = in.RegulatorUp && !in.ButtonsHeld && offVideo;
    return w;
}

}  // namespace qv
