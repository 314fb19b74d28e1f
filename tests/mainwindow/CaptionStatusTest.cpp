// The caption line and the playback texts: positions, marks, idle text, the pause message, the speed
// text and the button mirrors.
#include <gtest/gtest.h>

#include "mainwindow/MainCaption.h"
#include "core/StatusText.h"

using namespace qv;

namespace {

// Puts the key itself in angle brackets, so an expected caption shows which key was looked up and
// no translation can change the result.
QString Lang(const QString& key) {
    return "<" + key + ">";
}

// A loaded file whose list entry has the same path, so the entry describes what plays. A test that
// changes LoadedFileName or resets Entry breaks that match on purpose. Position counts from 0, and
// -1 means no place in the list.
TCaptionInput Playing(int count, int position, const QString& name = "film.mkv") {
    TCaptionInput in;
    in.Count = count;
    in.Position = position;
    in.LoadedFileName = "/media/" + name;
    TCaptionEntry e;
    e.PathFileName = in.LoadedFileName;
    e.FileName = name;
    in.Entry = e;
    in.IdleVersionText = "Qorvane v1.0";
    in.ShortVersion = "v1.0";
    return in;
}

}  // namespace

TEST(Caption, PositionNameRepeatAndDecoder) {
    // Position 1 counts from 0 and is shown as 2 of 3.
    TCaptionInput in = Playing(3, 1);
    in.Repeat = true;
    in.DxvaDesc = "vaapi";
    EXPECT_EQ(ComposeCaption(in, Lang).Caption, " [2/3] film.mkv [<Caption.RepeatIsOn>] vaapi");
    EXPECT_EQ(ComposeCaption(in, Lang).AppTitle, "film.mkv - Qorvane v1.0");

    // A list of one shows no number, but the spaces around the name stay.
    TCaptionInput single = Playing(1, 0);
    EXPECT_EQ(ComposeCaption(single, Lang).Caption, " film.mkv ");

    // The playing file's entry was deleted: it has no place in the list to show ("[0/3]").
    TCaptionInput outside = Playing(3, -1);
    outside.Entry.reset();
    EXPECT_EQ(ComposeCaption(outside, Lang).Caption, " film.mkv ");
}

TEST(Caption, IdleTextAndGivenText) {
    TCaptionInput in;
    // The two spaces at the end are kept in the caption, where two more come before the repeat
    // mark, which makes four. AppTitle has none of them.
    in.IdleVersionText = "Qorvane v1.0  ";
    in.ShortVersion = "v1.0";
    in.Repeat = true;
    EXPECT_EQ(ComposeCaption(in, Lang).Caption, " Qorvane v1.0    [<Caption.RepeatIsOn>]");
    EXPECT_EQ(ComposeCaption(in, Lang).AppTitle, "Qorvane v1.0");
    // Repeat is still on here: the given text replaces the whole idle caption, the mark included.
    in.S2 = "Loading...";
    EXPECT_EQ(ComposeCaption(in, Lang).Caption, "Loading...");
    // A text given while a file is loaded does not replace the media caption.
    TCaptionInput loaded = Playing(2, 0);
    loaded.S2 = "Loading...";
    EXPECT_EQ(ComposeCaption(loaded, Lang).Caption, " [1/2] film.mkv ");
}

TEST(Caption, ActionMarks) {
    // The first two rows differ in showPLEnd alone, which hides the mark of the playlist's end.
    // The third keeps showPLEnd off and still has its alarm mark, so the alarm does not depend on
    // it. With onFileEnd the scheduler's text comes from the Caption.OnFileEnd keys. When two
    // marks apply, the playlist's comes before the alarm's.
    struct Case {
        int onPlayListEnd;
        bool showPLEnd, powerOffDone, alarm, schedulerOn, onFileEnd;
        int schedulerAction;
        QString mark;
    } cases[] = {
        {2, true, false, false, false, false, 0, " [<Caption.TurnOff>]"},
        {2, false, false, false, false, false, 0, ""},
        {2, false, false, true, false, false, 0, " [<Scheduler.Alarma> 07:30]"},
        {-1, true, true, false, false, false, 0, " [<Caption.Sleep>]"},
        {-1, true, false, false, true, false, 4, " [<Scheduler.TurnOffMonitor>]"},
        {-1, true, false, false, true, true, 6, " [<Caption.OnFileEnd.RealSleep>]"},
        {5, true, false, true, false, false, 0, " [<Caption.FSOut>] [<Scheduler.Alarma> 07:30]"},
        {-1, true, false, false, false, false, 0, ""},
    };
    for (const Case& c : cases) {
        TCaptionInput in = Playing(1, 0);
        in.PlaylistOnPlayListEnd = c.onPlayListEnd;
        in.ShowPLEnd = c.showPLEnd;
        in.PowerOffOnPlayListDone = c.powerOffDone;
        in.SchedulerAlarmaEnabled = c.alarm;
        // The space in front belongs to the value, as the mark puts the time straight after the
        // alarm's text. It is set in every row, so the rows with the alarm off also show that a
        // time alone makes no mark.
        in.TimeAlarma = " 07:30";
        in.SchedulerPowerOffEnabled = c.schedulerOn;
        in.SchedulerPowerOffOnFileEnd = c.onFileEnd;
        in.SchedulerPowerOffAction = c.schedulerAction;
        EXPECT_EQ(CaptionActionMark(in, Lang), c.mark) << c.onPlayListEnd << " " << c.schedulerAction;
    }
}

TEST(Caption, RestartsRecordingBookmarksAndNames) {
    TCaptionInput in = Playing(2, 0);
    in.CountRestart = 2;
    in.RecordRadio = true;
    EXPECT_EQ(ComposeCaption(in, Lang).Caption, "* {2}  [1/2] film.mkv ");

    TCaptionInput audio = Playing(1, 0, "song.mp3");
    audio.SoundOnly = true;
    // BookmarkIndex counts from 0 as well: index 1 of 3 bookmarks is shown as 2/3. In a longer
    // list both pairs share one bracket, the list's place first.
    audio.Entry->BookmarksCount = 3;
    audio.Entry->BookmarkIndex = 1;
    EXPECT_EQ(ComposeCaption(audio, Lang).Caption, " [2/3] song.mp3 ");
    audio.Count = 4;
    audio.Position = 2;
    EXPECT_EQ(ComposeCaption(audio, Lang).Caption, " [3/4, 2/3] song.mp3 ");

    TCaptionInput ticker = Playing(1, 0);
    ticker.PathTicker = true;
    EXPECT_EQ(CaptionName(ticker), "film.mkv (/media)");
    // The tags replace the folder as well as the name, though PathTicker is still on.
    ticker.CaptionFromTags = true;
    ticker.Entry->TagsCaption = "Artist - Title";
    EXPECT_EQ(CaptionName(ticker), "Artist - Title");
    // Another file than the entry's is loaded: its own name, never the entry's tags.
    ticker.LoadedFileName = "/media/other.mkv";
    EXPECT_EQ(CaptionName(ticker), "other.mkv (/media)");

    TCaptionInput url = Playing(1, 0);
    url.Entry->IsURL = true;
    url.Entry->Title = "Station - Song";
    // An address has no folder to add, so the title stands alone even with PathTicker on.
    url.PathTicker = true;
    EXPECT_EQ(CaptionName(url), "Station - Song");
}

TEST(StatusText, PauseMessage) {
    TPauseMessageInput in;
    in.CommandText = "Pause";
    in.LoadedFileName = "/media/film.mkv";
    // Times are in milliseconds: 2700000 of 5400000 gives the 50 percent below.
    in.Pos = 45 * 60000;
    in.Dur = 90 * 60000;
    in.ShowPauseTime = true;
    in.ShowTotalTime = true;
    EXPECT_EQ(PauseMessage(in), "Pause: 0:45:00 / 1:30:00 (50%)");
    in.ShowTotalTime = false;
    in.ShowNamePause = true;
    // The backslashes are doubled, so the message holds the four characters \r\n as written and
    // not a line break. The file name is in capitals and has lost its folder and nothing else.
    EXPECT_EQ(PauseMessage(in), "Pause: 0:45:00 (50%)\\r\\nFILM.MKV");
    // Without the time the command's text goes too, and the name is left alone.
    in.ShowPauseTime = false;
    EXPECT_EQ(PauseMessage(in), "FILM.MKV");
    in.TagsName = "Nimbus Quartet - Evening Tide";  // a song with tags: as the caption names it
    EXPECT_EQ(PauseMessage(in), "Nimbus Quartet - Evening Tide");
    in.ShowNamePause = false;
    EXPECT_EQ(PauseMessage(in), "");

    // Plain division would give 1 percent here, yet 0 is expected. A position past the length
    // gives 0 as well, and 66.67 is cut to 66, not rounded up.
    EXPECT_EQ(PlayedPercent(1000, 90000), 0);
    EXPECT_EQ(PlayedPercent(45000, 1000), 0);
    EXPECT_EQ(PlayedPercent(2000, 3000), 66);
}

TEST(StatusText, SpeedVolumeAndPositionTimer) {
    // The rate comes in tenths, and a whole number keeps its decimal.
    EXPECT_EQ(SpeedRateText(15), "x1.5");
    EXPECT_EQ(SpeedRateText(30), "x3.0");
    // The lower volume starts above 3.0: at 3.1 it is 50 percent of 80, at 3.0 the 80 stays.
    EXPECT_EQ(SpeedPlayVolume(3.1, 80, 50), 40);
    EXPECT_EQ(SpeedPlayVolume(3.0, 80, 50), 80);
    EXPECT_EQ(SpeedPlayVolume(5.0, 75, 50), 38);  // 37.5 rounds half to even
    // A quarter of the length, less what was played of the current quarter; at least a second.
    EXPECT_EQ(PosDurInfoInterval(400000, 0), 100000);
    EXPECT_EQ(PosDurInfoInterval(400000, 150000), 50000);
    // The second quarter has 500 ms left, less than a second, so a whole quarter is expected
    // instead.
    EXPECT_EQ(PosDurInfoInterval(400000, 199500), 100000);
    // A quarter of 3 ms is 0 in whole numbers, a length that must not be divided by.
    EXPECT_EQ(PosDurInfoInterval(3, 0), 0);
}

TEST(StatusText, MirrorsAfterEachAction) {
    // The braces fill TPlayMirrors by position while the check goes by name, so reordering its
    // fields changes what these rows say. Pause differs from Stop in the sixth value alone, and
    // FrameStep expects the same as Stop.
    struct Row {
        TPlayAction action;
        TPlayMirrors expected;
    } rows[] = {
        {TPlayAction::PlayLoaded, {true, false, false, 1, 1, 0, 0}},
        {TPlayAction::Pause, {false, true, false, 0, 0, 1, 0}},
        {TPlayAction::Stop, {false, true, false, 0, 0, 0, 0}},
        {TPlayAction::SpeedPlayOn, {false, false, true, 1, 0, 0, 1}},
        {TPlayAction::FrameStep, {false, true, false, 0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        const TPlayMirrors m = MirrorsAfter(row.action);
        const TPlayMirrors& e = row.expected;
        EXPECT_EQ(std::tie(m.PlayDown, m.StopDown, m.SpeedPlayDown, m.SuperPlay, m.PlaybackPlay,
                           m.PlaybackStop, m.SpeedPlay),
                  std::tie(e.PlayDown, e.StopDown, e.SpeedPlayDown, e.SuperPlay, e.PlaybackPlay,
                           e.PlaybackStop, e.SpeedPlay))
            << int(row.action);
    }
}
