// Radio commands: the radio browser.
#include <gtest/gtest.h>

#include <QFile>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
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
     "a station added in the browser is kept when the program ends with the browser still open",
     {},
     {},
     [](WholeWindow& w) {
         TfrmAddRadio* browser = nullptr;
         ASSERT_TRUE(WholeWindow::WaitFor(
             [&] { return (browser = w.Form().RadioBrowser().Browser()) && browser->isVisible(); }));
         browser->Data().CustomAddUpd("http://127.0.0.1:9/kept", "Kept Station", "talk", "MP3", "64", -1, {},
                                      {}, {}, {}, 0);
         const QString file = browser->Data().CustomFile();
         w.Core().HideGUI();  // the way out of the program, with the browser open
         QFile list(file);
         ASSERT_TRUE(list.open(QIODevice::ReadOnly)) << file.toStdString();
         EXPECT_TRUE(list.readAll().contains("Kept Station"));
     },
     {}},
    {QVC_FILE_OPEN_RADIOVIEWER,
     "a station added to the playlist from the browser is counted in the caption at once",
     PlayTwoFiles,
     {},
     [](WholeWindow& w) {
         TfrmAddRadio* browser = nullptr;
         ASSERT_TRUE(WholeWindow::WaitFor(
             [&] { return (browser = w.Form().RadioBrowser().Browser()) && browser->isVisible(); }));
         browser->Data().CustomAddUpd("http://127.0.0.1:9/one", "One", "talk", "MP3", "64", -1, {}, {}, {},
                                      {}, 0);
         browser->btnDoSearch_Click();
         browser->SelectRow(1);
         browser->miAddToPLClick();
         EXPECT_EQ(w.Form().PlCount(), 3);
         EXPECT_TRUE(w.Form().GetCaption().contains("/3]")) << w.Form().GetCaption().toStdString();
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
