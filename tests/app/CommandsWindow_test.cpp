// Window commands: full screen, the playlist panel, the control panel.
#include <gtest/gtest.h>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "mainwindow/MainForm.h"

using namespace qv;

namespace {

CommandRows window{
    {QVC_WINDOW_FULLSCREEN,
     "the window fills the screen",
     PlayTwoFiles,
     {},
     [](WholeWindow& w) { EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().FullScreen(); })); }},
    {QVC_WINDOW_PLAYLIST,
     "the playlist panel comes and goes",
     [](WholeWindow& w) { w.Notes["shown"] = w.Form().PlayListVisible(); },
     {},
     [](WholeWindow& w) {
         const bool was = w.Notes["shown"].toBool();
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().PlayListVisible() != was; }));
     }},
    {QVC_WINDOW_CONTROL_PANEL,
     "the control panel comes and goes",
     [](WholeWindow& w) { w.Notes["shown"] = w.Form().ControlPanelVisible(); },
     {},
     [](WholeWindow& w) { EXPECT_NE(w.Form().ControlPanelVisible(), w.Notes["shown"].toBool()); }},
    {QVC_WINDOW_STAY_ON_TOP,
     "the window stays on top and the preference keeps it",
     {},
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Form().StayOnTop());
         EXPECT_TRUE(w.Form().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
         EXPECT_TRUE(w.Prefs().ReadBool("FrontEnd.StayOnTop"));
     }},
    {QVC_WINDOW_MINIMIZE,
     "the window minimizes and comes back",
     PlayTwoFiles,
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().IsMinimized(); }));
         w.Cmd(QVC_WINDOW_MINIMIZE);
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().IsMinimized(); }));
     }},
    {QVC_WINDOW_MAXIMIZE,
     "the window maximizes and comes back",
     PlayTwoFiles,
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().isMaximized(); }));
         w.Cmd(QVC_WINDOW_MAXIMIZE);
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().isMaximized(); }));
     }},
    {QVC_WINDOW_ORIGINAL,
     "the full-screen window goes back to the video's size",
     [](WholeWindow& w) {
         PlayTwoFiles(w);
         w.Cmd(QVC_WINDOW_FULLSCREEN);
         ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().FullScreen(); }));
     },
     {},
     [](WholeWindow& w) { EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().FullScreen(); })); }},
};

}  // namespace
