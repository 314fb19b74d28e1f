// The playlist's widths: kept per skin in the video look, never taken from the audio look's list that
// fills the window, and the one stored is the video look's.
#include <gtest/gtest.h>

#include "mainwindow/PlayListWidths.h"

using namespace qv;

namespace {

struct FakeWindow : TPlayListWidthHost {
    int Window = 800;
    bool Full = false;
    bool Fills = false;
    int Panel = 0;
    int WindowWidth() const override { return Window; }
    bool FullScreen() const override { return Full; }
    bool ListFillsWindow() const override { return Fills; }
    void SetPanelWidth(int width) override { Panel = width; }
};

constexpr int kLeast = 160;

class PlayListWidths : public testing::Test {
protected:
    FakeWindow W;
    TPlayListWidths Widths{W, kLeast};

    // The audio look comes and the list fills the window, as the window does it.
    void AudioLook(const QString& skin) {
        W.Fills = true;
        Widths.Wear(skin);
        Widths.Set(W.Window - 13);
    }
    void VideoLook(const QString& skin) {
        W.Fills = false;
        Widths.Wear(skin);
    }
};

TEST_F(PlayListWidths, EachSkinOfTheVideoLookGetsItsWidthBack) {
    Widths.Start(250, 300);
    VideoLook("<QVOmega>");
    EXPECT_EQ(W.Panel, 250) << "the stored width";
    Widths.Set(230);
    AudioLook("Audio.qvs");
    EXPECT_EQ(W.Panel, 787);
    EXPECT_EQ(Widths.Kept(), 230) << "the audio look's list is not the one stored";
    VideoLook("<QVOmega>");
    EXPECT_EQ(W.Panel, 230);

    // A skin worn the first time takes the last width; then its own is kept for it.
    VideoLook("Blue.qvs");
    EXPECT_EQ(W.Panel, 230);
    Widths.Set(320);
    VideoLook("<QVOmega>");
    EXPECT_EQ(W.Panel, 230);
    VideoLook("Blue.qvs");
    EXPECT_EQ(W.Panel, 320);

    // The look changes before the skin does: the video look takes its width back at once.
    AudioLook("Audio.qvs");
    W.Fills = false;
    Widths.Restore();
    EXPECT_EQ(W.Panel, 320);
}

TEST_F(PlayListWidths, FullScreenKeepsItsOwnWidth) {
    Widths.Start(250, 300);
    VideoLook("<QVOmega>");
    W.Full = true;
    Widths.Restore();
    EXPECT_EQ(W.Panel, 300);
    Widths.Set(340);
    EXPECT_EQ(Widths.Kept(), 340);
    W.Full = false;
    Widths.Restore();
    EXPECT_EQ(W.Panel, 250);
    EXPECT_EQ(Widths.Kept(), 250);
    // In full screen the audio look's list keeps the full-screen width too.
    W.Fills = false;
    W.Full = true;
    Widths.Wear("Audio.qvs");
    EXPECT_EQ(W.Panel, 340);
}

TEST_F(PlayListWidths, AListComesBackAtLeastItsLeastWidth) {
    Widths.Start(40, 0);
    VideoLook("<QVOmega>");
    EXPECT_EQ(W.Panel, kLeast);
    W.Full = true;
    Widths.Restore();
    EXPECT_EQ(W.Panel, kLeast);
}

TEST_F(PlayListWidths, AResizedWindowKeepsTheListsShareInTheVideoLookOnly) {
    W.Window = 640;
    VideoLook("<QVOmega>");
    Widths.Set(200);
    W.Window = 800;
    Widths.FollowWindow(113);
    EXPECT_EQ(W.Panel, 250);
    EXPECT_EQ(Widths.Kept(), 250);
    W.Window = 640;
    Widths.FollowWindow(113);
    EXPECT_EQ(W.Panel, 200) << "the share, not the last width, is followed";

    AudioLook("Audio.qvs");
    W.Window = 900;
    Widths.FollowWindow(113);
    EXPECT_EQ(W.Panel, 627) << "the audio look's list is the window's to fit";
    VideoLook("<QVOmega>");
    EXPECT_EQ(W.Panel, 200);
    Widths.FollowWindow(113);
    EXPECT_EQ(W.Panel, 281) << "its share of the wider window";
}

}  // namespace
