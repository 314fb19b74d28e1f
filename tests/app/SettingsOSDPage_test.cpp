// The display page of the settings dialog, changed as a user changes it while a film plays: each change
// acts in the running window once OK is pressed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "SettingsPageRoad.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"
#include "renderer/WZRTypes.h"
#include "settings/CfgPgOSD.h"
#include "settings/ConfigCategories.h"
#include "skin/OSDManager.h"

using namespace qv;

namespace {

using OSDRow = PageRow<TCPOSD>;

// The message of a volume step: drawn into the picture by the renderer, or over it by the window.
struct Said {
    // True when the step added at least one DisplayMessage call to those the renderer has
    // recorded.
    bool Renderer = false;
    // True when the window's own overlay is visible and its text holds "Volume", so an overlay
    // left with other text does not count.
    bool Window = false;
};
Said VolumeStep(WholeWindow& w) {
    // The renderer's calls add up over the whole run, so only a rise counts: with 3 before and 4
    // after, the renderer drew this step's message.
    const int before = w.Renderer().Count("DisplayMessage");
    w.Cmd(QVC_SOUND_VOLUME_INC);
    // Both places are read after the same wait, so a message that turns up in the wrong one is
    // seen as well.
    w.Pump(150);
    // With no OSD manager the window counts as silent instead of crashing the test.
    COSDManager* osd = w.Form().OSDManager();
    const bool window = osd && osd->isVisible() && osd->cText.contains("Volume");
    return {w.Renderer().Count("DisplayMessage") > before, window};
}

// What pausing the film says (empty when it says nothing).
QString PauseMessage(WholeWindow& w) {
    // Forgetting the last message first means an empty result can only come from this pause, not
    // from text left by an earlier command.
    w.Form().Messages().ForgetLastInfo();
    // The film has to be playing when this is called, as the callers take the answer for the
    // message of a pause.
    w.Cmd(QVC_PLAYBACK_STOP_PLAY);
    w.Pump(60);
    return w.Form().Messages().LastInfo();
}

TEST(SettingsOSDPage, ChangesActInTheRunningWindow) {
    RunPageRows<TCPOSD>(
        cpOSD, {OSDRow{"OSD.Enabled off: nothing is said", [](TCPOSD& p) { p.rbOSDOff->setChecked(true); },
                       [](WholeWindow& w) {
                           // Both flags are checked in the three volume rows, so a message drawn
                           // twice, or by the wrong side, fails just as a missing one does.
                           const Said said = VolumeStep(w);
                           EXPECT_FALSE(said.Renderer);
                           EXPECT_FALSE(said.Window);
                       }},
                OSDRow{"OSD.WithVideo off: the window draws the message over the picture",
                       [](TCPOSD& p) { p.rbOSDOver->setChecked(true); },
                       [](WholeWindow& w) {
                           const Said said = VolumeStep(w);
                           EXPECT_FALSE(said.Renderer);
                           EXPECT_TRUE(said.Window);
                       }},
                OSDRow{"OSD.WithVideo on: the renderer draws it into the picture",
                       [](TCPOSD& p) { p.rbOSDWith->setChecked(true); },
                       [](WholeWindow& w) {
                           // This row starts with OSD.WithVideo at 0, so the radio button makes a
                           // real change and the renderer's message cannot come from the starting
                           // state.
                           const Said said = VolumeStep(w);
                           EXPECT_TRUE(said.Renderer);
                           EXPECT_FALSE(said.Window);
                       },
                       {},
                       true,
                       {{"OSD.WithVideo", "0"}}},
                OSDRow{"OSD.ShowTotalTime on: the pause message gives the length",
                       [](TCPOSD& p) { p.cbShowTotalTime->setChecked(true); },
                       [](WholeWindow& w) {
                           // The separator between position and length is enough here; the times
                           // themselves are not compared.
                           EXPECT_TRUE(PauseMessage(w).contains(" / "))
                               << w.Form().Messages().LastInfo().toStdString();
                       }},
                OSDRow{"Nastr.ShowNamePause on: the pause message gives the file's name",
                       [](TCPOSD& p) { p.cbShowNamePause->setChecked(true); },
                       [](WholeWindow& w) {
                           // The name is expected in capitals, and contains() minds the case, so
                           // "film.mkv" would not pass.
                           EXPECT_TRUE(PauseMessage(w).contains("FILM.MKV"))
                               << w.Form().Messages().LastInfo().toStdString();
                       }},
                OSDRow{"OSD.ShowPauseTime off: pausing says nothing",
                       [](TCPOSD& p) { p.cbShowPauseTime->setChecked(false); },
                       [](WholeWindow& w) {
                           EXPECT_EQ(PauseMessage(w), "");
                           // An empty message would also come from a pause that never happened, so
                           // the player's state shows that the command did act.
                           EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPaused);
                       }},
                OSDRow{"OSD.InfoStrEnabled with a template: the information key shows the line",
                       [](TCPOSD& p) {
                           p.cbInfoEnabled->setChecked(true);
                           p.mmInfoStr->setPlainText("Now: {TITLE}");
                       },
                       [](WholeWindow& w) {
                           // Clearing the calls keeps Last() from finding a message sent before
                           // the information key.
                           w.Renderer().calls.clear();
                           w.Cmd(QVC_FILE_OSD_INFO);
                           EXPECT_TRUE(WholeWindow::WaitFor([&] {
                               // Only the fixed start of the template is looked for, so the row
                               // does not depend on what {TITLE} turns into.
                               return w.Renderer().Last("DisplayMessage").contains("Now: ");
                           })) << w.Renderer().calls.join("\n").toStdString();
                       }},
                OSDRow{"OSD.InfoStrEnabled off: the information key shows nothing",
                       [](TCPOSD& p) { p.cbInfoEnabled->setChecked(false); },
                       [](WholeWindow& w) {
                           w.Renderer().calls.clear();
                           w.Cmd(QVC_FILE_OSD_INFO);
                           // There is no event to wait for when nothing should come, so the check
                           // gives a late message a fixed 150 ms to appear.
                           w.Pump(150);
                           EXPECT_EQ(w.Renderer().Count("DisplayMessage"), 0)
                               << w.Renderer().calls.join("\n").toStdString();
                       },
                       {},
                       true,
                       {{"OSD.InfoStrEnabled", "1"}, {"OSD.InfoStr", "Now: {TITLE}"}}}});
}

}  // namespace

// A song with tags is named in the pause message as the caption names it; a film without tags by its file.
TEST(PauseMessageName, ASongIsNamedByItsTags) {
    // The preference is set before the window starts, so this test needs no trip through the
    // settings dialog.
    WholeWindow w(WholeWindow::WithPrefs({{"Nastr.ShowNamePause", "1"}}));
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("song.mp3"), w.MakeFile("film.mkv")}));
    const auto& song = w.Form().PlayList().Entries[0];
    // The tags are written straight into the playlist entry once the files are open, and the pause
    // that follows has to pick them up from there.
    song->Artist = "Nimbus Quartet";
    song->Title = "Evening Tide";
    const QString paused = PauseMessage(w);
    // The expected text holds a backslash, r, backslash, n as four plain characters, not a line
    // break. endsWith also requires the name to be the last thing in the message.
    EXPECT_TRUE(paused.endsWith("\\r\\nNimbus Quartet - Evening Tide")) << paused.toStdString();

    // Entries count from zero, so 1 is the film. Without the wait for its load, the next pause
    // could still be about the song.
    w.Form().List().PlPlayEntry(1);
    ASSERT_TRUE(w.WaitFor([&] { return w.Form().Playback().LoadedFileName().endsWith("film.mkv"); }));
    const QString film = PauseMessage(w);
    EXPECT_TRUE(film.endsWith("\\r\\nFILM.MKV")) << film.toStdString();
}
