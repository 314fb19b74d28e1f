// The events page of the settings dialog, changed as a user changes it while a film plays: what the
// window does on opening, minimising and at the end of a file follows it once OK is pressed.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "SettingsPageRoad.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "renderer/WZRTypes.h"
#include "settings/CfgPgEvents.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

using EventsRow = PageRow<TCPEvents>;

TPlayerState AfterMinimize(WholeWindow& w) {
    w.Cmd(QVC_WINDOW_MINIMIZE);
    w.Pump(100);
    return w.Form().Playback().GetPlayerState();
}

// The film plays out: the renderer lets go of it and says so.
void PlaysOut(WholeWindow& w) {
    w.Renderer().calls.clear();
    w.Renderer().state = psStopped;
    w.RendererEvent(WZR_EC_COMPLETE);
    w.Pump(200);
}

TEST(SettingsEventsPage, ChangesActInTheRunningWindow) {
    RunPageRows<TCPEvents>(
        cpEvents, {EventsRow{"OnOpen.FullScreen on: the next film opens in full screen",
                             [](TCPEvents& p) { p.cbEvOpenFullScreen->setChecked(true); },
                             [](WholeWindow& w) {
                                 EXPECT_FALSE(w.Form().Layout().FullScreen());
                                 ASSERT_TRUE(w.Open({w.MakeFile("second.mkv")}));
                                 EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
                             }},
                   EventsRow{"OnMinimize.Pause off: minimising leaves the film playing",
                             [](TCPEvents& p) { p.cbOnMinimizePause->setChecked(false); },
                             [](WholeWindow& w) { EXPECT_EQ(AfterMinimize(w), psPlaying); }},
                   EventsRow{"OnMinimize.Pause on: minimising pauses the film",
                             [](TCPEvents& p) { p.cbOnMinimizePause->setChecked(true); },
                             [](WholeWindow& w) { EXPECT_EQ(AfterMinimize(w), psPaused); },
                             {},
                             true,
                             {{"OnMinimize.Pause", "0"}}},
                   EventsRow{"OnDone.Rewind on: the film that played out waits at its start",
                             [](TCPEvents& p) { p.cbOnDoneRewind->setChecked(true); },
                             [](WholeWindow& w) {
                                 PlaysOut(w);
                                 EXPECT_TRUE(w.Form().Playback().LoadedFileName().endsWith("film.mkv"));
                                 EXPECT_EQ(w.Renderer().Count("OpenFile"), 1)
                                     << w.Renderer().calls.join("\n").toStdString();
                                 EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPaused);
                             }}});
}

}  // namespace
