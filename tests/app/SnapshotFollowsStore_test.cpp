// Values the running window stores itself (its user size, the switches its commands flip, the mute, what
// the player writes by its key) reach its settings snapshot at the same moment: a snapshot loaded anew
// from the store holds the same.
#include <gtest/gtest.h>

#include <cmath>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "mainwindow/MainForm.h"

using namespace qv;

namespace {

// Two tests drive a whole window with commands and compare the snapshot the window holds with one
// filled from its preferences. A table pairs each compared field's name with a getter that returns
// an int, so flags and numbers go through one comparison. The first test runs its steps in order
// on one window and checks the whole table after each. The second sends each command twice and
// also reads what the fake renderer received.
struct Field {
    const char* Name;
    std::function<int(const TSettingsSnapshot&)> Get;
};

// The whole table is compared after every step, so a command that also writes a neighbouring value
// is covered. stUSLeft, stUSPLWidth and stThumbnailsShowOptions are named by no step: they must
// agree with the store but need not change.
const Field kStoredByTheWindow[] = {
    {"stUSLeft", [](const TSettingsSnapshot& s) { return s.stUSLeft; }},
    {"stUSWidth", [](const TSettingsSnapshot& s) { return s.stUSWidth; }},
    {"stUSPLWidth", [](const TSettingsSnapshot& s) { return s.stUSPLWidth; }},
    {"stRepeat", [](const TSettingsSnapshot& s) { return int(s.stRepeat); }},
    {"stRepeatOneFile", [](const TSettingsSnapshot& s) { return int(s.stRepeatOneFile); }},
    {"stShowBookmarks", [](const TSettingsSnapshot& s) { return int(s.stShowBookmarks); }},
    {"stSearchBoxVisible", [](const TSettingsSnapshot& s) { return int(s.stSearchBoxVisible); }},
    {"stVolumeMute", [](const TSettingsSnapshot& s) { return int(s.stVolumeMute); }},
    {"pitchList", [](const TSettingsSnapshot& s) { return s.pitchList; }},
    {"stSubsDelay", [](const TSettingsSnapshot& s) { return s.stSubsDelay; }},
    {"stSubsShow", [](const TSettingsSnapshot& s) { return int(s.stSubsShow); }},
    {"stSpeedPlayRate", [](const TSettingsSnapshot& s) { return s.stSpeedPlayRate; }},
    {"stStayOnTop", [](const TSettingsSnapshot& s) { return int(s.stStayOnTop); }},
    {"stEnableOE", [](const TSettingsSnapshot& s) { return int(s.stEnableOE); }},
    {"stThumbnailsShowOptions", [](const TSettingsSnapshot& s) { return int(s.stThumbnailsShowOptions); }},
};

TSettingsSnapshot LoadedAnew(WholeWindow& w) {
    TSettingsSnapshot fresh;
    // The snapshot starts out new and takes nothing from w.Form().st, so a value the window
    // changed only in its own snapshot shows up as a difference.
    UpdateSettings(fresh, w.Prefs(), TSnapshotContext{});
    return fresh;
}

}  // namespace

TEST(SnapshotFollowsStore, WhatTheWindowStoresItsSnapshotHoldsAtOnce) {
    WholeWindow w;
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    struct Step {
        const char* What;
        std::function<void()> Act;
        // Must match a Name in kStoredByTheWindow exactly; the check for a change runs only on the
        // entry whose name is equal.
        const char* Changes;  // the field the step must change
    };
    const Step steps[] = {
        {"user size",
         [&] {
             // Left moves by 17 and right by 40, so both position and width change: a window at x
             // 100, 800 wide, goes to x 117, 823 wide.
             w.Form().setGeometry(w.Form().geometry().adjusted(17, 0, 40, 0));
             w.Cmd(QVC_WINDOW_GET_USER_SIZE);
         },
         "stUSWidth"},
        {"repeat", [&] { w.Cmd(QVC_PLAYLIST_REPEAT); }, "stRepeat"},
        {"repeat one file", [&] { w.Cmd(QVC_PLAYLIST_REPEAT_FILE); }, "stRepeatOneFile"},
        {"bookmarks", [&] { w.Cmd(QVC_PLAYLIST_BOOKMARKS); }, "stShowBookmarks"},
        {"search box", [&] { w.Cmd(QVC_PLAYLIST_SHOW_HIDE_SEARCH); }, "stSearchBoxVisible"},
        {"mute", [&] { w.Cmd(QVC_SOUND_MUTE); }, "stVolumeMute"},
        // The player writes the pitch by its key alone.
        {"pitch up", [&] { w.Cmd(QVC_SOUND_PITCH_INC); }, "pitchList"},
        {"subtitles later", [&] { w.Cmd(QVC_SUBTITLES_TS_INC); }, "stSubsDelay"},
        {"subtitles shown", [&] { w.Cmd(QVC_SUBTITLES_SHOW); }, "stSubsShow"},
        {"speed down", [&] { w.Cmd(QVC_PLAYBACK_SPEED_PLAY_DN); }, "stSpeedPlayRate"},
        {"stay on top", [&] { w.Cmd(QVC_WINDOW_STAY_ON_TOP); }, "stStayOnTop"},
        {"jump over the auto-seek intervals", [&] { w.Cmd(QVC_SEEK_ENABLE_OE); }, "stEnableOE"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        // A copy, since the step alters st in place and a reference would compare the new value
        // with itself.
        const TSettingsSnapshot before = w.Form().st;
        step.Act();
        w.Pump();
        const TSettingsSnapshot fresh = LoadedAnew(w);
        for (const Field& f : kStoredByTheWindow) {
            // Agreement alone would also hold if the command did nothing, hence the separate check
            // below that the step's own field moved.
            EXPECT_EQ(f.Get(w.Form().st), f.Get(fresh)) << f.Name;
            if (QLatin1String(f.Name) == QLatin1String(step.Changes)) {
                EXPECT_NE(f.Get(w.Form().st), f.Get(before)) << f.Name << " did not change";
            }
        }
    }
}

// Values that the player, the keys and the commands write by their keys reach the snapshot at once, so
// the next step builds on them: each command twice, the second acting from where the first left.
TEST(SnapshotFollowsStore, ValuesWrittenByTheirKeysActOnTheNextStep) {
    // Known starting values give the numbers expected below: speed 13 goes to 14 and 15, and pitch
    // 1000 with a delta of 10 goes to 1010 and 1020.
    WholeWindow w(WholeWindow::WithPrefs({{"Video.SpeedPlayRate", "13"},
                                          {"Video.PitchList", "1000"},
                                          {"Video.PitchDelta", "10"},
                                          {"Nastr.AdvSpeedVolume", "0"}}));
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    struct Row {
        const char* What;
        int Command;
        std::function<int(const TSettingsSnapshot&)> Field;
        std::function<int(FakeRenderer&)> Renderer;
        int First, Second;  // what the renderer has after the first and the second command
    };
    // The speed is kept in tenths, so a rate of 1.4 reads as 14; rounding keeps a product just
    // under 14 from being cut to 13. The pitch is taken from the recorded call's text:
    // "AdjustPitch(1010)" becomes "1010)" after the bracket, then 1010.
    const Row rows[] = {
        {"speed up", QVC_PLAYBACK_SPEED_PLAY_UP, [](const TSettingsSnapshot& s) { return s.stSpeedPlayRate; },
         [](FakeRenderer& r) { return int(std::lround(r.rate * 10)); }, 14, 15},
        {"pitch up", QVC_SOUND_PITCH_INC, [](const TSettingsSnapshot& s) { return s.pitchList; },
         [](FakeRenderer& r) { return r.Last("AdjustPitch").section('(', 1).chopped(1).toInt(); }, 1010,
         1020},
        {"subtitles later", QVC_SUBTITLES_TS_INC, [](const TSettingsSnapshot& s) { return s.stSubsDelay; },
         [](FakeRenderer& r) { return r.subsDelay; }, 100, 200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        w.Cmd(row.Command);
        w.Pump();
        EXPECT_EQ(row.Renderer(w.Renderer()), row.First);
        // If the snapshot still held the old value, this command would start from it again and the
        // renderer would get 14 instead of 15 for the speed.
        w.Cmd(row.Command);
        w.Pump();
        EXPECT_EQ(row.Renderer(w.Renderer()), row.Second);
        EXPECT_EQ(row.Field(w.Form().st), row.Field(LoadedAnew(w))) << "the snapshot lags the store";
    }
}
