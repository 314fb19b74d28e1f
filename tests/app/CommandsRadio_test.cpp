// Radio commands: the radio browser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/RadioBrowserHost.h"
#include "playlist/PlayEntry.h"
#include "radio/StationDialog.h"
#include "radio/formRadioStations.h"

using namespace qv;

namespace {

// Drives the radio browser through its open command, and radio recording through a test of its
// own. The rows that expect a browser poll until it exists and is visible, since it may come up
// after the command returns, and then work on its data, buttons and dialogs directly. Stations use
// loopback addresses, and the playing one gets its name and genre written into its entry in place
// of a stream's announcement. The recording test builds a new window for each pair of preferences
// and counts the renderer's RadioRecStart calls.
const QString kStation = QStringLiteral("http://127.0.0.1:9/harbour");

// A station plays and has announced its name and genre; the clipboard holds no address.
void PlayAStation(WholeWindow& w) {
    // The clipboard outlives a single window, so text left from elsewhere could otherwise be
    // offered as the address.
    QApplication::clipboard()->setText(QStringLiteral("some words"));
    ASSERT_TRUE(w.Open({kStation}));
    TPlayEntry* e = w.Form().List().PlayingEntry();
    ASSERT_NE(e, nullptr);
    e->icyName = QStringLiteral("Harbour FM");
    e->Info().icyGenre = QStringLiteral("Ambient");
}

CommandRows radio{
    {QVC_FILE_OPEN_RADIOVIEWER,
     "the radio browser opens on the own station list",
     {},
     {},
     [](WholeWindow& w) {
         // Assigned inside the polled condition; a null pointer ends the && before isVisible() is
         // called on it.
         TfrmAddRadio* browser = nullptr;
         ASSERT_TRUE(WholeWindow::WaitFor(
             [&] { return (browser = w.Form().Radio().RadioBrowser().Browser()) && browser->isVisible(); }));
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
             [&] { return (browser = w.Form().Radio().RadioBrowser().Browser()) && browser->isVisible(); }));
         browser->Data().CustomAddUpd("http://127.0.0.1:9/kept", "Kept Station", "talk", "MP3", "64", -1, {},
                                      {}, {}, {}, 0);
         // The path is fetched while the browser is still there; after HideGUI() the browser is
         // not touched again.
         const QString file = browser->Data().CustomFile();
         w.Core().HideGUI();  // the way out of the program, with the browser open
         QFile list(file);
         // Reads the file itself, as the list in memory would hold the station even if nothing had
         // been saved.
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
             [&] { return (browser = w.Form().Radio().RadioBrowser().Browser()) && browser->isVisible(); }));
         browser->Data().CustomAddUpd("http://127.0.0.1:9/one", "One", "talk", "MP3", "64", -1, {}, {}, {},
                                      {}, 0);
         browser->btnDoSearch_Click();
         browser->SelectRow(1);
         browser->miAddToPLClick();
         // Two files from the setup and one station make 3, and nothing is pumped before the
         // caption is read, so the count must be right already.
         EXPECT_EQ(w.Form().List().PlCount(), 3);
         EXPECT_TRUE(w.Form().Messages().GetCaption().contains("/3]"))
             << w.Form().Messages().GetCaption().toStdString();
         browser->reject();
     },
     {}},
    {QVC_FILE_OPEN_RADIOVIEWER,
     "\"Add a station\" offers the station playing with its name and genre, or an address copied before",
     PlayAStation,
     {},
     [](WholeWindow& w) {
         TfrmAddRadio* browser = nullptr;
         ASSERT_TRUE(WholeWindow::WaitFor(
             [&] { return (browser = w.Form().Radio().RadioBrowser().Browser()) && browser->isVisible(); }));
         // The clipboard holds plain words at this point, so the fields come from the playing
         // station.
         browser->btnAdd_Click();
         TfrmRS_NewItem* dialog = browser->StationDialog();
         ASSERT_NE(dialog, nullptr);
         EXPECT_EQ(dialog->Url(), kStation);
         EXPECT_EQ(dialog->Name(), "Harbour FM");
         EXPECT_EQ(dialog->Genre(), "Ambient");
         dialog->reject();
         w.Pump();
         // The station still plays, yet the copied address takes its place, and the name stays
         // empty because the station's name belongs to another address.
         QApplication::clipboard()->setText(QStringLiteral("http://127.0.0.1:9/copied"));
         browser->btnAdd_Click();
         ASSERT_NE(browser->StationDialog(), nullptr);
         EXPECT_EQ(browser->StationDialog()->Url(), "http://127.0.0.1:9/copied");
         EXPECT_EQ(browser->StationDialog()->Name(), "");
         browser->StationDialog()->reject();
         browser->reject();
     },
     {}},
    {QVC_FILE_OPEN_RADIOVIEWER,
     "with the separate playlist window the browser stays closed",
     {},
     {},
     [](WholeWindow& w) {
         // A window that should not appear cannot be polled for, as the first poll would pass at
         // once; a fixed wait gives it time to show up.
         w.Pump(100);
         EXPECT_EQ(w.Form().Radio().RadioBrowser().Browser(), nullptr);
     },
     {{"Playlist.External", "1"}}},
};

}  // namespace

// A station is recorded at its open with automatic recording on, at once or a second later when every
// title gets a file of its own; without it, not at all (the window's creation starts no recording timer),
// though the record command records it.
TEST(RadioRecordingAtStart, AStationOpenedAtOnceIsRecordedOnlyWhenAsked) {
    struct Case {
        const char* autoRec;
        const char* split;
        int recordings;
    };
    for (const Case& c : {Case{"0", "0", 0}, Case{"1", "0", 1}, Case{"1", "1", 1}}) {
        SCOPED_TRACE(std::string("automatic ") + c.autoRec + ", split " + c.split);
        // The preferences go in before the window is created, so its start-up runs under them too.
        WholeWindow w(WholeWindow::WithPrefs(
            {{"Radio.Recording.AutoRec", c.autoRec}, {"Radio.Recording.QVBB_Rec_SplitStream", c.split}}));
        ASSERT_TRUE(w.Started());
        w.Renderer().videoConnected = false;
        w.Renderer().shoutcast = true;
        ASSERT_TRUE(w.Open({QStringLiteral("http://127.0.0.1:9/radio")}));
        // At once, or when the split's one-second timer fires; with no timer left, none comes later.
        EXPECT_EQ(WaitForValue([&] { return w.Renderer().Count("RadioRecStart"); }, c.recordings),
                  c.recordings);
        // With the count reached, an idle timer means no further recording is waiting to start.
        EXPECT_FALSE(w.Form().Radio().SplitRecordTimer().isActive());
        if (c.recordings == 0) {
            w.Cmd(QVC_FILE_RADIO_RECSTART);
            // One start after a count of 0 shows that the station could be recorded and was left
            // alone because the preference was off.
            EXPECT_EQ(w.Renderer().Count("RadioRecStart"), 1);
        }
    }
}
