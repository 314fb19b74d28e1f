// Play, pause, stop and seek commands as the keys and the control panel send them.
#include <gtest/gtest.h>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "mainwindow/MainForm.h"

using namespace qv;

namespace {

// Checks the playback, seek and playlist-step commands as table rows, each with a command code, a
// description, a setup, an optional trigger, a check and, where needed, preferences. The shared
// setups open two files and place the fake renderer at 10000, so that a move either way can be
// told from no move. The checks then look at the player's state, the loaded name, the renderer's
// position and recorded calls, or the stored switches. Where an effect may come late they poll
// with WaitFor, and this helper is read afresh on each poll.
TPlayerState State(WholeWindow& w) {
    return w.Form().Playback().GetPlayerState();
}

// QVC_PLAYBACK_STOP pauses here; the command that really stops is QVC_PLAYBACK_REAL_STOP. The
// position is set first, so the pause is taken at 10000. A failed ASSERT leaves just this helper,
// with the failure recorded.
void PausedAtTenSeconds(WholeWindow& w) {
    PlayTwoFiles(w);
    w.Renderer().position = 10000;
    w.Cmd(QVC_PLAYBACK_STOP);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return State(w) == psPaused; }));
}

void PlayingAtTenSeconds(WholeWindow& w) {
    PlayTwoFiles(w);
    w.Renderer().position = 10000;
}

// Space paused the film where it was, and the next Space plays it on from there.
void PausedInPlaceThenResumed(WholeWindow& w) {
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return State(w) == psPaused; })) << State(w);
    EXPECT_TRUE(w.Form().Playback().LoadedFileName().endsWith("film.mkv"));
    EXPECT_EQ(w.Renderer().position, 10000);
    w.Key(Qt::Key_Space);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return State(w) == psPlaying; })) << State(w);
    EXPECT_EQ(w.Renderer().position, 10000);
}

// The renderer was asked to move the position the right way: to a later or earlier time, or by a jump.
auto PositionMoved(bool forward) {
    // The direction is captured by value because the returned check runs after PositionMoved has
    // returned.
    return [forward](WholeWindow& w) {
        EXPECT_TRUE(WholeWindow::WaitFor([&] {
            const FakeRenderer& r = w.Renderer();
            // The bound of 10000 matches PlayingAtTenSeconds, so the check fits rows with that
            // setup: forward passes at 15000, or at 10000 once a JumpForward is recorded, and
            // fails at 10000 with no such call.
            return forward ? r.position > 10000 || r.Count("JumpForward") > 0
                           : r.position < 10000 || r.Count("JumpBackward") > 0;
        })) << w.Renderer().calls.join('\n').toStdString();
    };
}

// The switch is on in the store and in the settings snapshot, which never lags the store.
auto PrefFlipped(const char* key, bool TSettingsSnapshot::*field) {
    // The key is kept as a bare pointer, so callers must pass text that outlives the rows, such as
    // a string literal.
    return [key, field](WholeWindow& w) {
        EXPECT_TRUE(w.Prefs().ReadBool(key)) << key;
        EXPECT_TRUE(w.Form().st.*field) << key;
    };
}

CommandRows playback{
    {QVC_PLAYBACK_STOP_PLAY, "Space pauses a playing file", PlayingAtTenSeconds,
     [](WholeWindow& w) { w.Key(Qt::Key_Space); },
     [](WholeWindow& w) { EXPECT_TRUE(WholeWindow::WaitFor([&] { return State(w) == psPaused; })); }},
    {QVC_PLAYBACK_STOP_PLAY, "Space pauses a film opened after a station, and resumes it in place",
     [](WholeWindow& w) { FilmAfterAStation(w); }, [](WholeWindow& w) { w.Key(Qt::Key_Space); },
     PausedInPlaceThenResumed},
    {QVC_PLAYBACK_STOP_PLAY, "Space pauses a film opened after a station that broke off",
     [](WholeWindow& w) { FilmAfterAStation(w, true); }, [](WholeWindow& w) { w.Key(Qt::Key_Space); },
     PausedInPlaceThenResumed},
    {QVC_PLAYBACK_STOP_PLAY, "Space stops a station, also one whose address names a film",
     [](WholeWindow& w) {
         // Set before the open, so that the address comes up without a picture although it ends in
         // .mp4.
         w.Renderer().videoConnected = false;
         ASSERT_TRUE(w.Open({QStringLiteral("http://127.0.0.1:9/live.mp4")}));
         w.RadioEvent(WZR_RADIO_STREAM_KIND, "MP3");
     },
     [](WholeWindow& w) { w.Key(Qt::Key_Space); },
     [](WholeWindow& w) {
         // A station is unloaded, not paused: the loaded name goes empty, where the film rows
         // above keep theirs.
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().isEmpty(); }));
         EXPECT_EQ(State(w), psStopped);
     }},
    {QVC_PLAYBACK_PLAY,
     "play resumes a paused file",
     PausedAtTenSeconds,
     {},
     [](WholeWindow& w) { EXPECT_TRUE(WholeWindow::WaitFor([&] { return State(w) == psPlaying; })); }},
    {QVC_PLAYBACK_STOP,
     "pause pauses",
     PlayingAtTenSeconds,
     {},
     [](WholeWindow& w) { EXPECT_TRUE(WholeWindow::WaitFor([&] { return State(w) == psPaused; })); }},
    {QVC_PLAYBACK_REAL_STOP,
     "stop stops",
     PlayingAtTenSeconds,
     {},
     [](WholeWindow& w) {
         // Either state passes, since what matters is that the file no longer plays or sits
         // paused.
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return State(w) == psStopped || State(w) == psNone; }));
     }},
    {QVC_PLAYBACK_TIME_REVERSE,
     "the time shows what is left",
     {},
     {},
     PrefFlipped("FrontEnd.ReversePlayTime", &TSettingsSnapshot::stReversePlayTime)},
    {QVC_SEEK_FORWARD, "Right seeks forward", PlayingAtTenSeconds, {}, PositionMoved(true)},
    {QVC_SEEK_FORWARD,
     "Right's message says where a jump to key frames landed, once it has",
     PlayingAtTenSeconds,
     {},
     [](WholeWindow& w) {
         // The message is read once the jump has been sent; it then gives the target, 10000 ms
         // plus a 5 s step, as 0:00:15.
         ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Renderer().Count("JumpForward") > 0; }));
         const QString seek = w.Form().PlayerEnv().lang("OSD.Seek") + ": ";
         EXPECT_TRUE(w.Form().Messages().LastInfo().startsWith(seek + "0:00:15"))
             << w.Form().Messages().LastInfo().toStdString();
         w.Renderer().position = 24000;  // the key frame past the target
         // The position has to be changed before this event, because the message is expected to
         // give the place actually reached, 24000 ms as 0:00:24.
         w.RendererEvent(WZR_EC_SEEK_LANDED, 0);
         EXPECT_TRUE(w.Form().Messages().LastInfo().startsWith(seek + "0:00:24"))
             << w.Form().Messages().LastInfo().toStdString();
     }},
    {QVC_SEEK_BACKWARD, "Left seeks back", PlayingAtTenSeconds, {}, PositionMoved(false)},
    {QVC_SEEK_JUMP_FORWARD, "a jump forward", PlayingAtTenSeconds, {}, PositionMoved(true)},
    {QVC_SEEK_JUMP_BACKWARD, "a jump back", PlayingAtTenSeconds, {}, PositionMoved(false)},
    {QVC_SEEK_REWIND,
     "back to the start",
     PlayingAtTenSeconds,
     {},
     [](WholeWindow& w) { EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Renderer().position == 0; })); }},
    {QVC_SEEK_LAST_POS,
     "the film goes back to where it was stopped, less the resume margin",
     [](WholeWindow& w) {
         const QString film = w.MakeFile("film.mkv", "a film of its own");
         ASSERT_TRUE(w.Open({film}));
         // The place is set before the stop, so that 40000 is what the stop can remember.
         w.Renderer().position = 40000;
         w.Cmd(QVC_PLAYBACK_REAL_STOP);
         w.Form().List().PlPlayEntry(0);
         ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == film; }));
         // Moves the replayed film away from both 40000 and 35000, so that reaching 35000 has to
         // be the command's work.
         w.Renderer().position = 1000;
     },
     {},
     [](WholeWindow& w) {
         // 40000 less the 5 s of Nastr.DeltaPos gives 35000.
         EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Renderer().position == 35000; }))
             << w.Renderer().position;
     },
     // A file is remembered only while a setting asks for it (the command is offered only then).
     {{"Nastr.DeltaPos", "5"}, {"Playlist.ReadHashOnAdd", "1"}}},
    {QVC_SEEK_FRAME_STEP,
     "one frame on",
     PausedAtTenSeconds,
     {},
     [](WholeWindow& w) { EXPECT_EQ(w.Renderer().Count("FrameStep"), 1); }},
    {QVC_SEEK_INVERSION,
     "the cut intervals are inverted",
     {},
     {},
     PrefFlipped("OnOpen.Inversion", &TSettingsSnapshot::stInversionOE)},
    {QVC_SEEK_ENABLE_OE,
     "the cut intervals are on",
     {},
     {},
     PrefFlipped("OnOpen.EnableOE", &TSettingsSnapshot::stEnableOE)},
    {QVC_PLAYLIST_NEXT,
     "the next entry plays",
     PlayTwoFiles,
     {},
     [](WholeWindow& w) {
         EXPECT_TRUE(
             WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName().endsWith("two.mkv"); }));
     }},
};

}  // namespace
