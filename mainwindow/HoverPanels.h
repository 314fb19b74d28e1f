// Full screen: the control panel and the caption bar come when the pointer rests in the band they take
// at the screen's bottom or top, and go when it leaves. The interface tick asks `HoverCheck` with the
// pointer; `HoverPanelsState` says what showing or hiding them by hover leaves on the screen.
// `PlayListEdgeCheck` does the same for the playlist at the screen's right edge.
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

// The caption bar shows with the control panel; outside full screen always when `alwaysInWindow`
// ("FrontEnd.AlwaysWindowCaption"), in full screen never when `neverInFullScreen`
// ("FrontEnd.NeverFullScrCaption").
bool CaptionShown(bool controlVisible, bool fullScreen, bool alwaysInWindow, bool neverInFullScreen);

// The playlist at the right edge in full screen ("Playlist.ShowOnMouseEnter").
struct TPlayListEdgeInput {
    QPoint P;              // the pointer, on the screen
    QRect Monitor;         // the monitor the window is on
    bool Enabled = false;  // the preference is on and the regulator, which answers at the edges, is off
    bool PlayListVisible = false;
    int PlayListWidth = 0, PlayListBottomWidth = 0;
    int MinWidth = 160;       // the zone's depth while the list is hidden
    bool KeepPanels = false;  // "FrontEnd.RememberPanelsState" 1: full screen keeps the panels
};

struct TPlayListEdgeState {
    bool InZone = false;             // the pointer was in the right zone at the last tick
    bool ShownByCmd = false;         // the user showed the list by command: the edge leaves it alone
    bool VisibleBeforeFull = false;  // the list showed when full screen began
};

enum TPlayListEdgeCall { peNone, peShow, peHide };

// One tick: whether the playlist is to be shown or hidden. The zone is the screen's right edge as deep
// as the narrowest list while the list is hidden, and the list with a margin while it shows, so that
// the pointer can go over the list without losing it.
TPlayListEdgeCall PlayListEdgeCheck(const TPlayListEdgeInput& in, TPlayListEdgeState& s);

}  // namespace qv
