// The play state on the desktop's launcher icon ("Nastr.ShowTackBarState"): the progress of the playing
// file is shown there only with the setting.
#include <gtest/gtest.h>

#include "kit/PrivateBus.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMpris.h"
#include "renderer/WZRTypes.h"

using namespace qv;

TEST(LauncherProgress, ThePlayingFilesProgressShowsOnlyWithTheSetting) {
    for (const char* shown : {"0", "1"}) {
        PrivateBus bus;
        ASSERT_FALSE(bus.Address.isEmpty());
        WholeWindow w(WholeWindow::WithPrefs({{"Nastr.ShowTackBarState", shown}}));
        ASSERT_TRUE(w.Started());
        TMainMpris* mpris = w.Form().Desktop().Mpris();
        ASSERT_NE(mpris, nullptr);
        mpris->Start(bus.Connect("launcher-progress"));  // nothing when the session bus served it already
        ASSERT_NE(mpris->Service(), nullptr);
        ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
        w.Renderer().position = 150000;
        mpris->Refresh();
        EXPECT_EQ(mpris->Service()->LauncherProgressVisible(), shown == QString("1")) << shown;
        // Stopped: no progress either way.
        w.Renderer().state = psStopped;
        mpris->Refresh();
        EXPECT_FALSE(mpris->Service()->LauncherProgressVisible()) << shown;
    }
}
