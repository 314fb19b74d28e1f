/*
 * Decides from the pointer position and the panels' present state what should be shown or hidden,
 * without touching a window itself. The caller applies the results and must carry inZone and the
 * playlist edge state from tick to tick, because most decisions hang on the pointer crossing a
 * zone border. HoverCheck yields a wish; HoverPanelsState then drops wishes that would change
 * nothing, so repeated calls are harmless.
 */
#include "mainwindow/HoverPanels.h"

#include <algorithm>

namespace qv {

namespace {

// Tests height alone; the horizontal limits are left to the caller.
bool InCaptionBand(const THoverInput& in) {
    return in.P.y() >= in.Monitor.top() && in.P.y() < in.Monitor.top() + in.CaptionHeight;
}

}  // namespace

THoverCall HoverCheck(const THoverInput& in, bool& inZone) {
    const QRect& m = in.Monitor;
    const int bottom = m.top() + m.height();
    const bool acrossMonitor = in.P.x() >= m.left() && in.P.x() < m.left() + m.width();
    const bool captionBand = !in.NeverCaption && in.HoverCCaption && acrossMonitor && in.P.y() >= m.top() &&
                             in.P.y() <= m.top() + in.CaptionHeight;
    // On a monitor with top 0 and height 1080, a control height of 60 gives a band from y 1020 to
    // 1080.
    const bool bottomBand = acrossMonitor && in.P.y() >= bottom - in.ControlHeight && in.P.y() <= bottom;
    // With HoverCPanel off there is no zone at all, not even at the caption.
    const bool zone = in.HoverCPanel && (captionBand || bottomBand);
    const int windowRight = in.Window.left() + in.Window.width();
    if (zone != inZone) {
        // Stored before the exits below, so a crossing that is ignored, for instance because the
        // user showed the panel, is not reported again at the next tick.
        inZone = zone;
        const THoverCall call{true, zone, InCaptionBand(in)};
        if (!in.PlayListVisible)
            return in.ShownManually ? THoverCall{} : call;
        // With the playlist at the side, the pointer over it (above its bottom strip) wants the list.
        const bool leftOfList = in.P.x() < windowRight - in.PlayListBottomWidth;
        const bool belowList =
            in.P.y() > in.Window.height() - in.PlayListHeight && in.P.y() >= m.top() && in.P.y() < bottom;
        return leftOfList || belowList ? call : THoverCall{};
    }
    // Reached when no border was crossed. The wish is repeated on each tick, and HoverPanelsState
    // filters out those already met.
    if (!in.HoverCCaption && !in.NeverCaption && !in.ControlVisible) {
        // The caption comes on its own at the top.
        if (in.PlayListVisible && in.P.x() >= windowRight - in.PlayListWidth - 10)
            return {};
        const bool capVis = InCaptionBand(in) && in.P.x() > in.Window.left() && in.P.x() < windowRight;
        return {true, false, capVis};
    }
    // Takes away a caption that is still showing although the pointer is outside the bands.
    if (in.HoverCCaption && in.CaptionVisible && !zone && !in.PlayListVisible)
        return {true, false, false};
    return {};
}

THoverPanels HoverPanelsState(bool enabled, bool capVis, bool regulatorBlocks, bool panelsAlwaysHidden,
                              const THoverInput& now, bool audioSkin, bool hoverCPanelNow,
                              bool hoverCCaptionNow) {
    if (regulatorBlocks)
        return {};
    // Must precede the comparison below, so that a forbidden panel that is already hidden counts
    // as unchanged. The caption's wish is not affected.
    if (panelsAlwaysHidden)
        enabled = false;
    if (now.ControlVisible == enabled && now.CaptionVisible == capVis)
        return {};
    THoverPanels r;
    r.Act = true;
    r.ControlVisible = enabled;
    // With the audio skin the hover flags keep the values passed in; otherwise they follow the
    // wishes.
    r.HoverCPanel = audioSkin ? hoverCPanelNow : enabled;
    r.HoverCCaption = audioSkin ? hoverCCaptionNow : capVis;
    // Without a caption in full screen its state is left as it is; a caption tied to the panel
    // follows enabled, and an independent one follows capVis.
    r.CaptionVisible = now.NeverCaption ? now.CaptionVisible : now.HoverCCaption ? enabled : capVis;
    return r;
}

bool CaptionShown(bool controlVisible, bool fullScreen, bool alwaysInWindow, bool neverInFullScreen) {
    if (fullScreen)
        return controlVisible && !neverInFullScreen;
    return controlVisible || alwaysInWindow;
}

TPlayListEdgeCall PlayListEdgeCheck(const TPlayListEdgeInput& in, TPlayListEdgeState& s) {
    // A list the user brought up during full screen returns here with the state untouched, so the
    // edge cannot hide it.
    if (!in.Enabled || (s.ShownByCmd && !s.VisibleBeforeFull))
        return peNone;
    // A list the user showed before full screen is the edge's to hide from now on.
    s.ShownByCmd = false;
    const QRect& m = in.Monitor;
    const int right = m.left() + m.width();
    // With the right border at 1920, a hidden list and MinWidth 160 the zone starts at x 1760.
    // Once a list 300 wide with a bottom strip of 280 shows, the depth is 310 and the zone starts
    // at 1610.
    const int depth =
        in.PlayListVisible ? std::max(in.PlayListWidth, in.PlayListBottomWidth) + 10 : in.MinWidth;
    const bool zone = in.P.y() >= m.top() && in.P.y() < m.top() + m.height() && in.P.x() >= right - depth &&
                      in.P.x() < right;
    if (zone != s.InZone) {
        s.InZone = zone;
        // The protection for a list found at the start of full screen lasts until the pointer
        // first crosses the zone border.
        s.VisibleBeforeFull = false;
        // A crossing that finds the list already in the wanted state asks for nothing.
        if (zone != in.PlayListVisible)
            return zone ? peShow : peHide;
        return peNone;
    }
    // Away from the edge a list that shows goes, unless full screen keeps the one it found.
    if (!zone && in.PlayListVisible && !(in.KeepPanels && s.VisibleBeforeFull))
        return peHide;
    return peNone;
}

}  // namespace qv
