// The mouse wheel over the video: notches summed from fine-grained deltas, the action the preferences
// give each combination of held modifiers, and what one notch of each action or mouse area does.
#pragma once

#include <QRect>
#include <QString>

namespace qv {

// Sums wheel deltas into whole notches of 120 (a touchpad sends many small steps). A turn the other
// way drops what was left of the previous direction.
class TWheelNotches {
public:
    // The whole notches the delta completes: positive up, negative down.
    int Add(int angleDelta);
    void Reset() { FRest = 0; }

private:
    int FRest = 0;
};

enum TWheelKind {
    wkNone,           // nothing (an action outside 0..14, a corner without a wheel action)
    wkCommand,        // Code, through the command center
    wkCoreCmd,        // Code, through the core's command entry
    wkFrameStep,      // Amount frames (+1 / -1)
    wkRatio,          // Amount: +1 next aspect ratio, -1 previous
    wkZoom,           // Amount: the notch's direction
    wkWindowScale,    // Amount per cent added to the window scale
    wkAudioDelay,     // Amount ms added to the audio delay
    wkSubtitleDelay,  // Amount ms added to the subtitle delay
    wkJump,           // Amount seconds forward (negative back) from the play position
    wkConsumed,       // the notch is taken and does nothing
};

struct TWheelStep {
    TWheelKind Kind = wkNone;
    int Code = 0;
    int Amount = 0;
    bool operator==(const TWheelStep&) const = default;
};

// One notch of a wheel action (0..14).
TWheelStep WheelActionStep(int action, bool up);
// One notch over a mouse area with the action; wkNone lets the notch fall through to the wheel action.
// `jumpSeconds` is the time-line step the held keys choose.
TWheelStep AreaWheelStep(int areaAction, bool up, int jumpSeconds);
// The time-line step for the held keys: the second with Ctrl, the third with Alt, else the first.
int TimeLineStep(bool ctrl, bool alt, int delta1, int delta2, int delta3);

// Where the skin put its speed-play button, seek bar and volume slider, in the control panel's
// coordinates (an empty rectangle: the skin has none).
struct TSkinWheelTargets {
    QRect SpeedButton, Seeker, Slider;
};
// One notch over the skin's controls at p (control-panel coordinates, strictly inside a control): the
// speed button steps the speed while speed-playing; with `sliderWheel` the seek bar jumps by
// `jumpSeconds` (taken doing nothing without a file) and the volume slider steps the volume. wkNone lets
// the notch go on.
TWheelStep SkinWheelStep(const QPoint& p, const TSkinWheelTargets& t, bool speedPlaying, bool sliderWheel,
                         bool loaded, int jumpSeconds, bool up);

// The seek preview's step for the held keys, Alt first, then Ctrl, then Shift; 0 without one.
int PreviewStepMs(bool alt, bool ctrl, bool shift, int altMs, int ctrlMs, int shiftMs);
// The preview's position after one notch of `stepMs`, kept within the media.
qint64 PreviewWheelPos(qint64 pos, qint64 length, bool up, int stepMs);
// The pixel of a seek bar `width` wide nearest to a position (the bar's track runs from 12 to width - 12).
int PreviewCursorX(qint64 pos, qint64 length, int width);

// The next wheel action the middle button switches to: the first one offered after `current`, else the
// first one offered from the start; `offered(k)` says whether action k is in the rotation.
template <typename Offered>
int NextWheelMode(int current, Offered offered) {
    if (current < 0 || current > 14)
        current = 0;
    for (int k = current + 1; k <= 14; ++k)
        if (offered(k))
            return k;
    for (int k = 0; k <= current; ++k)
        if (offered(k))
            return k;
    return current;
}

}  // namespace qv
