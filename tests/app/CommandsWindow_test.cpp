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
};

}  // namespace
