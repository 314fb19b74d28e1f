/*
 * Works out panel widths from plain numbers: one function toggles between the widest and the
 * remembered width, the other turns a share into a width. The toggle remembers through the
 * caller's state, so successive steps need the same object.
 */
#include "mainwindow/PlaylistSize.h"

#include <algorithm>

std::optional<int> PlaylistSizeStep(const TPlaylistSizeInput& in, TPlaylistSizeState& state) {
    const int w = in.WindowWidth;
    const int p = in.PanelWidth;
    if (in.AudioList && in.PanelVisible && !in.HasVideo) {
        if (p == w - kPlaylistAudioDelta)
            return std::nullopt;
        if (!in.FullScreen)
            return w - kPlaylistAudioDelta;
    }
    if (state.PlayListMax && p >= w - kPlaylistMinVideoW) {
        state.PlayListMax = false;
        state.predPlayListWidth = std::max(state.predPlayListWidth, kPlaylistMinVideoW);
        // In a window 300 wide, a remembered 100 would leave 200, under 220, so the panel gets
        // 160.
        if (w - state.predPlayListWidth < 220)
            state.predPlayListWidth = kPlaylistMinWidth;
        return state.predPlayListWidth;
    }
    state.PlayListMax = true;
    state.predPlayListWidth = p;
    if (!in.AudioList)
        return w - kPlaylistMinVideoW;
    if (!in.PanelVisible)
        return std::nullopt;
    const bool audioOnly = !in.FileLoaded || in.LoadedIsAudio;
    return audioOnly && !in.FullScreen ? w - kPlaylistAudioDelta : w - kPlaylistMinVideoW;
}

int PlaylistWidthForWindow(double share, int windowWidth, int least, int reserved) {
    // std::clamp needs ordered bounds: window 200, least 160 and reserved 100 give 160, not 100.
    const int widest = std::max(least, windowWidth - reserved);
    return std::clamp(int(share * windowWidth + 0.5), least, widest);
}
