// Radio commands: the radio browser.
#include <gtest/gtest.h>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RadioBrowserHost.h"
#include "radio/formRadioStations.h"

using namespace qv;

namespace {

CommandRows radio{
    {QVC_FILE_OPEN_RADIOVIEWER,
     "the radio browser opens on the own station list",
     {},
     {},
     [](WholeWindow& w) {
         TfrmAddRadio* browser = nullptr;
         ASSERT_TRUE(WholeWindow::WaitFor(
             [&] { return (browser = w.Form().RadioBrowser().Browser()) && browser->isVisible(); }));
         EXPECT_FALSE(browser->IceCast());
         browser->reject();
     },
     {}},
    {QVC_FILE_OPEN_RADIOVIEWER,
     "with the separate playlist window the browser stays closed",
     {},
     {},
     [](WholeWindow& w) {
         w.Pump(100);
         EXPECT_EQ(w.Form().RadioBrowser().Browser(), nullptr);
     },
     {{"Playlist.External", "1"}}},
};

}  // namespace
