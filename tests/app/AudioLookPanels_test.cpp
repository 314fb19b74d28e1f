// In the audio look the playlist takes the window and the video panel hides behind it; the panel comes
// back whenever the playlist goes, the window goes full screen or a film brings the video look back.
#include <gtest/gtest.h>

#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/VideoPanel.h"
#include "skin/SkinState.h"

using namespace qv;

TEST(AudioLookPanels, TheVideoPanelHidesOnlyBehindTheAudioLooksPlaylist) {
    // Full screen keeps the playlist as it was.
    WholeWindow w({{}, {{"FrontEnd.RememberPanelsState", "1"}}});
    ASSERT_TRUE(w.Started());
    TVideoPanel* panel = w.Form().VideoPanel();
    w.Renderer().videoConnected = false;
    ASSERT_TRUE(w.Open({w.MakeFile("Song.mp3"), w.MakeFile("Film.mkv")}));
    ASSERT_TRUE(
        w.WaitFor([] { return SkinState::Get().curVisualMode == 1 && SkinState::Get().IsAudioSkin; }));
    ASSERT_TRUE(w.WaitFor([&] { return w.Form().PlayListVisible(); }));

    struct Step {
        const char* What;
        std::function<void()> Act;
        bool PanelShown;
    };
    const std::vector<Step> steps = {
        {"the audio look with its playlist", [] {}, false},
        {"the playlist hidden", [&] { w.Cmd(QVC_WINDOW_PLAYLIST); }, true},
        {"the playlist shown again", [&] { w.Cmd(QVC_WINDOW_PLAYLIST); }, false},
        {"full screen", [&] { w.Cmd(QVC_WINDOW_FULLSCREEN); }, true},
        {"back from full screen", [&] { w.Cmd(QVC_WINDOW_FULLSCREEN); }, false},
        {"a film in the video look",
         [&] {
             w.Renderer().videoConnected = true;
             w.Form().List().PlPlayEntry(1);
             w.WaitFor([] { return SkinState::Get().curVisualMode == 0 && !SkinState::Get().IsAudioSkin; });
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        step.Act();
        w.Pump(100);
        EXPECT_EQ(panel->isVisible(), step.PanelShown);
        if (!step.PanelShown) {
            // The playlist takes the window, at its right edge.
            EXPECT_EQ(w.Form().PlayListWidth(), w.Form().width() - 13);
            QWidget* list = w.Form().ListView().PlayListPanel();
            EXPECT_EQ(list->geometry().right() + 1, list->parentWidget()->width());
        }
    }
    // A wider window: the playlist follows.
    w.Renderer().videoConnected = false;
    w.Form().List().PlPlayEntry(0);
    ASSERT_TRUE(
        w.WaitFor([] { return SkinState::Get().curVisualMode == 1 && SkinState::Get().IsAudioSkin; }));
    w.Form().resize(w.Form().width() + 120, w.Form().height());
    w.Pump(100);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(w.Form().PlayListWidth(), w.Form().width() - 13);
}
