#pragma once
// The playlist panel's size toggle: the panel at its widest, leaving a minimal video area, and back to
// the width it had before; with the audio skin the list may cover nearly the whole window.
#include <optional>

struct TPlaylistSizeState {
    bool PlayListMax = false;
    int predPlayListWidth = 50;  // the width to restore
};

struct TPlaylistSizeInput {
    int WindowWidth = 0;
    int PanelWidth = 0;
    bool PanelVisible = false;
    bool HasVideo = false;
    bool FullScreen = false;
    bool AudioList = false;  // the minimal audio list is on and the audio skin is the skin
    bool FileLoaded = false;
    bool LoadedIsAudio = false;
};

constexpr int kPlaylistMinVideoW = 100;
constexpr int kPlaylistAudioDelta = 13;
constexpr int kPlaylistMinWidth = 160;

// The panel's new width, or nothing when it stays; state is updated.
std::optional<int> PlaylistSizeStep(const TPlaylistSizeInput& in, TPlaylistSizeState& state);

// The playlist's width in a window `windowWidth` wide that the user resized: the share of the window the
// user gave the panel, at least `least`, and leaving the rest of the window at least `reserved`.
int PlaylistWidthForWindow(double share, int windowWidth, int least, int reserved);
