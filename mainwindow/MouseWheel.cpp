/*
 * Turns wheel deltas into whole notches and maps one notch, by wheel action, mouse area or skin
 * control, to a TWheelStep that the caller carries out. The remainder inside TWheelNotches is the
 * one piece of state kept between calls; the mapping and preview functions work from their
 * arguments alone.
 */
#include "mainwindow/MouseWheel.h"

#include <algorithm>
#include <cmath>

#include "core/CmdCodes.h"
#include "mainwindow/ScreenAreas.h"

namespace qv {

int TWheelNotches::Add(int angleDelta) {
    // Without this a turn back would first have to pay off the old rest: after +90, a delta of
    // -120 would leave -30 and no notch, where now it gives -1.
    if ((FRest > 0 && angleDelta < 0) || (FRest < 0 && angleDelta > 0))
        FRest = 0;
    FRest += angleDelta;
    // Integer division rounds towards zero, so the rest keeps its sign: -300 gives -2 notches and
    // leaves -60.
    const int notches = FRest / 120;
    FRest -= notches * 120;
    return notches;
}

namespace {

TWheelStep Cmd(bool up, int upCode, int downCode) {
    return {wkCommand, up ? upCode : downCode, 0};
}

}  // namespace

TWheelStep WheelActionStep(int action, bool up) {
    const int sign = up ? 1 : -1;
    switch (action) {
        case 0:
            return Cmd(up, QVC_SOUND_VOLUME_INC, QVC_SOUND_VOLUME_DEC);
        case 1:
            return Cmd(up, QVC_SEEK_FORWARD, QVC_SEEK_BACKWARD);
        case 2:
            return Cmd(up, QVC_SEEK_JUMP_FORWARD, QVC_SEEK_JUMP_BACKWARD);
        case 3:
            return {wkFrameStep, 0, sign};
        case 4:
            return Cmd(up, QVC_VIDEO_BRIGHTNESS_INC, QVC_VIDEO_BRIGHTNESS_DEC);
        case 5:
            return Cmd(up, QVC_VIDEO_CONTRAST_INC, QVC_VIDEO_CONTRAST_DEC);
        case 6:
            return Cmd(up, QVC_VIDEO_SATURATION_INC, QVC_VIDEO_SATURATION_DEC);
        case 7:
            return {wkRatio, 0, sign};
        case 8:
            return {wkZoom, 0, sign};
        case 9:
            return {wkWindowScale, 0, 3 * sign};
        case 10:
            return {wkCoreCmd, up ? QVC_PLAYBACK_SPEED_PLAY_UP : QVC_PLAYBACK_SPEED_PLAY_DN, 0};
        case 11:
            return {wkAudioDelay, 0, 1000 * sign};
        case 12:
            return {wkAudioDelay, 0, 100 * sign};
        case 13:
            return {wkSubtitleDelay, 0, 1000 * sign};
        case 14:
            return {wkSubtitleDelay, 0, 100 * sign};
        default:
            return {};
    }
}

TWheelStep AreaWheelStep(int areaAction, bool up, int jumpSeconds) {
    switch (areaAction) {
        case aaVolume:
            return Cmd(up, QVC_SOUND_VOLUME_INC, QVC_SOUND_VOLUME_DEC);
        case aaBrightness:
            return Cmd(up, QVC_VIDEO_BRIGHTNESS_INC, QVC_VIDEO_BRIGHTNESS_DEC);
        case aaContrast:
            return Cmd(up, QVC_VIDEO_CONTRAST_INC, QVC_VIDEO_CONTRAST_DEC);
        case aaSaturation:
            return Cmd(up, QVC_VIDEO_SATURATION_INC, QVC_VIDEO_SATURATION_DEC);
        case aaAudioDelay:
            return {wkCoreCmd, up ? QVC_SOUND_TS_PLUS : QVC_SOUND_TS_MINUS, 0};
        case aaSpeed:
            return {wkCoreCmd, up ? QVC_PLAYBACK_SPEED_PLAY_UP : QVC_PLAYBACK_SPEED_PLAY_DN, 0};
        case aaSeek:
        case aaTimeLine:
            return {wkJump, 0, up ? jumpSeconds : -jumpSeconds};
        case aaZoomToggle:
            return {wkZoom, 0, up ? 1 : -1};
        default:
            return {};
    }
}

TWheelStep SkinWheelStep(const QPoint& p, const TSkinWheelTargets& t, bool speedPlaying, bool sliderWheel,
                         bool loaded, int jumpSeconds, bool up) {
    // Tested before sliderWheel, so the speed button works with that option off. The strict test
    // leaves out the edge pixels, and an empty rectangle contains nothing.
    if (speedPlaying && t.SpeedButton.contains(p, true))
        return {wkCoreCmd, up ? QVC_PLAYBACK_SPEED_PLAY_UP : QVC_PLAYBACK_SPEED_PLAY_DN, 0};
    if (!sliderWheel)
        return {};
    if (t.Seeker.contains(p, true))
        return loaded ? TWheelStep{wkJump, 0, up ? jumpSeconds : -jumpSeconds} : TWheelStep{wkConsumed, 0, 0};
    if (t.Slider.contains(p, true))
        return Cmd(up, QVC_SOUND_VOLUME_INC, QVC_SOUND_VOLUME_DEC);
    return {};
}

int PreviewStepMs(bool alt, bool ctrl, bool shift, int altMs, int ctrlMs, int shiftMs) {
    return alt ? altMs : ctrl ? ctrlMs : shift ? shiftMs : 0;
}

qint64 PreviewWheelPos(qint64 pos, qint64 length, bool up, int stepMs) {
    // The step is widened before it is negated, and a negative length becomes 0 because clamp
    // needs its lower bound no higher than its upper. From 3000 in a length of 10000, a 5000 ms
    // step goes up to 8000 or down to 0.
    return std::clamp<qint64>(pos + (up ? stepMs : -qint64(stepMs)), 0, std::max<qint64>(length, 0));
}

int PreviewCursorX(qint64 pos, qint64 length, int width) {
    // Without a length, or with no track left between the two 12-pixel margins, the cursor rests
    // at the track's start; this also avoids dividing by zero.
    if (length <= 0 || width <= 24)
        return 12;
    // Halfway through, in a bar 224 wide, the track is 200 pixels and the cursor lands at 12 + 100
    // = 112.
    return 12 +
           int(std::nearbyint(double(std::clamp<qint64>(pos, 0, length)) * (width - 24) / double(length)));
}

int TimeLineStep(bool ctrl, bool alt, int delta1, int delta2, int delta3) {
    // Ctrl wins over Alt here, the reverse of PreviewStepMs.
    return ctrl ? delta2 : alt ? delta3 : delta1;
}

}  // namespace qv
