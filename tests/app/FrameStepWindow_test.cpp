// The frame-step button and its key in the running window follow the button's quick menu: a seek step
// chosen there makes them seek by it (forward or back as the menu says, three times in a series), the
// frame kind steps one frame on or back, and media without a picture leaves them disabled.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "core/CmdCodes.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainTrackBars.h"
#include "menus/FullPopupMenu.h"
#include "skin/HoverButtons.h"
#include "skin/OptiButton.h"

using namespace qv;

namespace {

class FrameStepWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(W.Started());
        W.Renderer().videoWidth = 320;
        W.Renderer().videoHeight = 240;
        ASSERT_TRUE(W.Open({W.MakeFile("film.mkv")}));
        W.Renderer().position = 60000;
        W.Form().show();
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return W.Form().Bars().SeekBarPosition() == 60000; }))
            << "no tick took the position";
        Button = W.SkinButton("Player.FrameStep");
        ASSERT_NE(Button, nullptr) << "the built-in skin has no frame-step button";
    }
    void TearDown() override {
        if (W.Form().Popup().FullMenu())
            W.Form().Popup().FullMenu()->CloseMenu();
    }

    // A right click on the button opens its quick menu; the item is clicked.
    void Choose(int helpContext) {
        QTest::mouseClick(Button, Qt::RightButton, {}, Button->rect().center());
        QTest::qWait(50);
        TFullPopupMenu* menu = W.Form().Popup().FullMenu();
        ASSERT_TRUE(menu->IsOpen()) << "no quick menu on the frame-step button";
        TMenuItem* item = WholeWindow::MenuItemOf(menu->Items(), helpContext);
        ASSERT_NE(item, nullptr) << helpContext;
        ASSERT_TRUE(item->isEnabled()) << helpContext;
        item->trigger();
        menu->CloseMenu();
        W.Pump();
        W.Renderer().calls.clear();
    }
    void ClickButton() {
        QTest::mouseClick(Button, Qt::LeftButton, {}, Button->rect().center());
        W.Pump(50);
    }

    WholeWindow W{WholeWindow::WithPrefs({{"Seek.KeyDouble", "0"}})};  // a seek is one jump
    TOptiButton* Button = nullptr;
};

TEST_F(FrameStepWindow, SeekStepOfTheMenuMakesTheButtonAndItsKeySeek) {
    ASSERT_NO_FATAL_FAILURE(Choose(4));  // a seek step of 10 s
    ClickButton();
    EXPECT_EQ(W.Renderer().Count("FrameStep"), 0);
    ASSERT_EQ(W.Renderer().Count("JumpForward"), 1) << W.Renderer().calls.join(" ").toStdString();
    EXPECT_TRUE(W.Renderer().Last("JumpForward").startsWith("JumpForward(70000"))
        << W.Renderer().Last("JumpForward").toStdString();
    W.Renderer().calls.clear();
    W.Key(Qt::Key_Right, Qt::ControlModifier);
    W.Pump(50);
    EXPECT_EQ(W.Renderer().Count("JumpForward"), 1);
    EXPECT_EQ(W.Renderer().Count("FrameStep"), 0);
}

TEST_F(FrameStepWindow, DirectionAndSeriesOfTheMenu) {
    struct Case {
        QList<int> items;  // chosen in this order
        const char* forward;
        int forwardSeeks, backwardSeeks;
        const char* frameStep;
    };
    const Case cases[] = {
        {{3, 9}, "seek step backward", 0, 1, ""},
        {{3, 8, 11}, "series of three", 3, 0, ""},
        {{7, 8}, "one frame on", 0, 0, "FrameStep(1)"},
        {{7, 9}, "one frame back", 0, 0, "FrameStep(-1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward);
        for (int item : c.items)
            ASSERT_NO_FATAL_FAILURE(Choose(item));
        ClickButton();
        if (c.forwardSeeks > 1)
            WholeWindow::WaitFor([&] { return W.Renderer().Count("JumpForward") >= c.forwardSeeks; });
        W.Pump(400);  // no more than asked for
        EXPECT_EQ(W.Renderer().Count("JumpForward"), c.forwardSeeks);
        EXPECT_EQ(W.Renderer().Count("JumpBackward"), c.backwardSeeks);
        EXPECT_EQ(W.Renderer().Last("FrameStep"), QString(c.frameStep));
        if (c.items.contains(11)) {
            ASSERT_NO_FATAL_FAILURE(Choose(11));  // the series off again
        }
    }
}

// Without its quick menu the button steps one frame whatever the menu chose before.
TEST(FrameStepWithoutMenu, StepsOneFrame) {
    WholeWindow w(
        WholeWindow::WithPrefs({{"Popup.QVC_SEEK_FRAME_STEP.Enabl", "0"}, {"Seek.KeySeekItemIndex", "4"}}));
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    w.Renderer().calls.clear();
    w.Cmd(QVC_SEEK_FRAME_STEP);
    EXPECT_EQ(w.Renderer().Last("FrameStep"), "FrameStep(1)");
    EXPECT_EQ(w.Renderer().Count("Jump"), 0);
}

// The playback buttons follow what is loaded: a sound file leaves frame step and screenshot disabled
// (the key does nothing), a stop disables stop and speed play.
TEST(PlaybackButtonsEnabled, FollowTheLoadedMedia) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    const auto enabled = [](THButtonId id) { return HoverButtons[id] && HoverButtons[id]->Enabled(); };
    EXPECT_FALSE(enabled(hiStop));
    EXPECT_FALSE(enabled(hiFrameStep));
    w.Renderer().videoConnected = false;
    ASSERT_TRUE(w.Open({w.MakeFile("song.mp3")}));
    EXPECT_TRUE(enabled(hiStop));
    EXPECT_TRUE(enabled(hiSpeedPlay));
    EXPECT_TRUE(enabled(hiAudioDec));
    EXPECT_FALSE(enabled(hiVideoDec));
    EXPECT_FALSE(enabled(hiFrameStep));
    EXPECT_FALSE(enabled(hiScreenShot));
    EXPECT_TRUE(enabled(hiInfo));
    w.Renderer().calls.clear();
    w.Key(Qt::Key_Right, Qt::ControlModifier);
    w.Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(w.Renderer().Count("FrameStep"), 0);
    EXPECT_EQ(w.Renderer().Count("Jump"), 0);

    w.Cmd(QVC_PLAYBACK_REAL_STOP);
    w.Renderer().videoConnected = true;
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    EXPECT_TRUE(enabled(hiFrameStep));
    EXPECT_TRUE(enabled(hiScreenShot));
    EXPECT_TRUE(enabled(hiVideoDec));
    w.Cmd(QVC_PLAYBACK_REAL_STOP);
    EXPECT_FALSE(enabled(hiStop));
    EXPECT_FALSE(enabled(hiSpeedPlay));
    EXPECT_TRUE(enabled(hiPlay));
    EXPECT_TRUE(enabled(hiAudioDec));
    EXPECT_FALSE(enabled(hiVideoDec));
}

}  // namespace
