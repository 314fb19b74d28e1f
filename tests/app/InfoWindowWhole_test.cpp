// The information window in the running window: the skin's information button opens and closes it, and
// it goes away with the minimised window and comes back with it.
#include <gtest/gtest.h>

#include <QTest>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "mainwindow/InfoCommands.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainTools.h"
#include "mediainfo/Info.h"
#include "skin/OptiButton.h"

using namespace qv;

namespace {

TfrInfo* InfoWindow(WholeWindow& w) {
    return w.Form().Tools().MediaInfo().Window();
}

void ClickButton(WholeWindow& w, QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    w.Pump(50);
}

TEST(InfoWindowWhole, SkinButtonOpensAndClosesTheWindowOfThePlayingFile) {
    WholeWindow w;
    PlayTwoFiles(w);
    w.Form().show();
    w.Pump();
    TOptiButton* info = w.SkinButton("Window.FileInfo");
    ASSERT_NE(info, nullptr) << "the built-in skin has no information button";
    ClickButton(w, info);
    ASSERT_NE(InfoWindow(w), nullptr);
    EXPECT_TRUE(InfoWindow(w)->isVisible());
    EXPECT_TRUE(InfoWindow(w)->WorkPath.endsWith("one.mkv"));
    ClickButton(w, info);
    EXPECT_EQ(InfoWindow(w), nullptr);  // closed and gone, not just hidden
    ClickButton(w, info);
    ASSERT_NE(InfoWindow(w), nullptr);
    EXPECT_TRUE(InfoWindow(w)->isVisible());
}

// The size the window closes at is the size it opens at next time; a kept size below its least opens at
// the least.
TEST(InfoWindowWhole, OpensAtTheSizeItClosedAt) {
    WholeWindow w;
    PlayTwoFiles(w);
    w.Form().show();
    TMediaInfoCommands& info = w.Form().Tools().MediaInfo();
    info.FileInformation();
    ASSERT_NE(InfoWindow(w), nullptr);
    InfoWindow(w)->resize(700, 520);
    info.FileInformation();  // closed and gone
    ASSERT_EQ(InfoWindow(w), nullptr);
    EXPECT_EQ(w.Prefs().ReadInteger("Info.Width"), 700);
    info.FileInformation();
    ASSERT_NE(InfoWindow(w), nullptr);
    EXPECT_EQ(InfoWindow(w)->size(), QSize(700, 520));
    info.FileInformation();

    w.Form().PlayerEnv().setPrefText("Info.Width", "300");
    w.Form().PlayerEnv().setPrefText("Info.Height", "200");
    info.FileInformation();
    ASSERT_NE(InfoWindow(w), nullptr);
    EXPECT_EQ(InfoWindow(w)->size(), QSize(550, 425));
}

TEST(InfoWindowWhole, WithNothingLoadedTheButtonShowsTheSelectedEntry) {
    WholeWindow w;
    PlayTwoFiles(w);
    w.Cmd(QVC_PLAYBACK_REAL_STOP);
    ASSERT_TRUE(w.Form().Playback().LoadedFileName().isEmpty());
    w.Form().List().PlSelect(1);
    w.Form().show();
    w.Pump();
    TOptiButton* info = w.SkinButton("Window.FileInfo");
    ASSERT_NE(info, nullptr);
    ClickButton(w, info);
    ASSERT_NE(InfoWindow(w), nullptr);
    EXPECT_TRUE(InfoWindow(w)->WorkPath.endsWith("two.mkv"));
}

TEST(InfoWindowWhole, GoesWithTheMinimisedWindowAndComesBack) {
    WholeWindow w;
    PlayTwoFiles(w);
    w.Form().show();
    w.Cmd(QVC_FILE_INFO);
    ASSERT_NE(InfoWindow(w), nullptr);
    ASSERT_TRUE(InfoWindow(w)->isVisible());
    w.Cmd(QVC_WINDOW_MINIMIZE);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().IsMinimized(); }));
    EXPECT_FALSE(InfoWindow(w)->isVisible());
    w.Cmd(QVC_WINDOW_MINIMIZE);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().IsMinimized(); }));
    EXPECT_TRUE(InfoWindow(w)->isVisible());
    // The desktop minimises and restores the window itself.
    w.Form().showMinimized();
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return !InfoWindow(w)->isVisible(); }));
    w.Form().showNormal();
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return InfoWindow(w)->isVisible(); }));
}

}  // namespace
