// Full screen: the control panel and the caption bar come when the pointer rests in the band they take
// at the screen's bottom or top, and go when it leaves. The interface tick asks `HoverCheck` with the
// pointer; `HoverPanelsState` says what showing or hiding them by hover leaves on the screen.
#pragma once

#include <QPoint>
#include <QRect>

namespace qv {

struct THoverInput {
    QPoint P;       // the pointer, on the screen
    QRect Monitor;  // the monitor the window is on
    QRect Window;   // the window, on the screen
    int CaptionHeight = 0, ControlHeight = 0;
    bool HoverCPanel = true;    // the control panel shows by hover at all
    bool HoverCCaption = true;  // the caption comes with the control panel
    bool NeverCaption = false;  // no caption in full screen
    bool PlayListVisible = false;
    int PlayListWidth = 0, PlayListHeight = 0, PlayListBottomWidth = 0;
    bool ShownManually = false;  // the control panel was shown by the user
    bool ControlVisible = false, CaptionVisible = false;
};

// What a tick asks of the panels: nothing, or the hover show with the control panel's and the
// caption's wish.
struct THoverCall {
    bool Call = false;
    bool Enabled = false, CapVis = false;
    bool operator==(const THoverCall&) const = default;
};

// One tick of the hover check; `inZone` carries whether the pointer was in a hover band at the last tick.
THoverCall HoverCheck(const THoverInput& in, bool& inZone);

struct THoverPanels {
    bool Act = false;  // false: nothing changes
    bool ControlVisible = false, CaptionVisible = false;
    bool HoverCPanel = false, HoverCCaption = false;  // the panels are there by hover
};

// The hover show with the control panel's wish `enabled` and the caption's `capVis`. `regulatorBlocks`: a
// horizontal regulator strip answers at the screen's edges, which the panels would cover.
THoverPanels HoverPanelsState(bool enabled, bool capVis, bool regulatorBlocks, bool panelsAlwaysHidden,
                              const THoverInput& now, bool audioSkin, bool hoverCPanelNow,
                              bool hoverCCaptionNow);

}  // namespace qv
