// The playlist panel's size toggle.
#include <gtest/gtest.h>

#include "mainwindow/PlaylistSize.h"

namespace {

TPlaylistSizeInput Window(int width, int panel) {
    TPlaylistSizeInput in;
    in.WindowWidth = width;
    in.PanelWidth = panel;
    in.PanelVisible = true;
    return in;
}

TEST(PlaylistSize, TogglesBetweenWidestAndTheWidthBefore) {
    TPlaylistSizeState state;
    TPlaylistSizeInput in = Window(1000, 300);
    EXPECT_EQ(PlaylistSizeStep(in, state), 900);
    in.PanelWidth = 900;
    EXPECT_EQ(PlaylistSizeStep(in, state), 300);
    // A panel narrowed by hand since it was widened is widened again rather than restored.
    in.PanelWidth = 400;
    state.PlayListMax = true;
    EXPECT_EQ(PlaylistSizeStep(in, state), 900);
    EXPECT_EQ(state.predPlayListWidth, 400);
}

TEST(PlaylistSize, RestoredWidthLeavesRoomForTheVideo) {
    const struct { int remembered, restored; } cases[] = {{850, 160}, {780, 780}, {781, 160}, {40, 100}};
    for (const auto& c : cases) {
        TPlaylistSizeState state{true, c.remembered};
        EXPECT_EQ(PlaylistSizeStep(Window(1000, 900), state), c.restored) << c.remembered;
        EXPECT_FALSE(state.PlayListMax);
    }
}

TEST(PlaylistSize, AudioSkinListCoversTheWindow) {
    TPlaylistSizeState state;
    TPlaylistSizeInput in = Window(1000, 300);
    in.AudioList = true;
    in.FileLoaded = in.LoadedIsAudio = true;
    EXPECT_EQ(PlaylistSizeStep(in, state), 987);
    in.PanelWidth = 987;
    EXPECT_EQ(PlaylistSizeStep(in, state), std::nullopt);
    // In full screen it toggles, leaving the video area.
    TPlaylistSizeState full;
    in.PanelWidth = 300;
    in.FullScreen = true;
    EXPECT_EQ(PlaylistSizeStep(in, full), 900);
    // A video keeps its minimal area; a hidden panel keeps its width.
    TPlaylistSizeState video;
    in.FullScreen = false;
    in.HasVideo = true;
    in.LoadedIsAudio = false;
    EXPECT_EQ(PlaylistSizeStep(in, video), 900);
    in.PanelVisible = false;
    TPlaylistSizeState hidden;
    EXPECT_EQ(PlaylistSizeStep(in, hidden), std::nullopt);
}

}  // namespace
