/*
 * Drives TEndOfMedia through an in-memory environment and checks what follows when a file ends,
 * when Next or Prev is asked for, and when the folder view runs out. The tests fill a FakeEnv and
 * a TEndOfMediaSettings, call a step method, then read the environment's log, list and play
 * position. The steps share the settings object with the test: a change made between two calls
 * takes effect, and fields the steps reset can be read back. The log holds plain strings in call
 * order, so new wording in FakeEnv means new expected lists in the tests.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "playlist/EndOfMedia.h"

namespace {

// A playlist of named entries and a player that records what it is asked to do.
class FakeEnv : public TEndOfMediaEnv {
public:
    // A position in this list is an entry's index throughout the environment. broken and skipped
    // hold such positions, not names, and DeleteEntry, InsertPath and SwapEntries do not adjust
    // them, so a test that changes the list has to work out what a stored index means afterwards.
    QStringList paths;
    QSet<int> broken, skipped;
    QStringList folder;  // the playing file's folder, sorted
    QList<int> shuffleOrder;
    // Index into shuffleOrder. At -1 it stands before the first item, so the first forward step
    // reads position 0.
    int shuffleCursor = -1;
    int playPos = 0;
    bool loaded = true;
    TPlayerState state = psPlaying;
    QStringList calls;
    int moves = 0;          // play position changes
    mutable int looks = 0;  // entries asked whether they are broken

    int Count() const override { return paths.size(); }
    int PlayPos() const override { return playPos; }
    // Only moves made through this method are counted. PlayEntry, StopAtFirstEntry, ReopenPaused
    // and the shifts in DeleteEntry and InsertPath write playPos directly and leave moves alone.
    void SetPlayPos(int index) override {
        playPos = index;
        ++moves;
    }
    // The counter is mutable because this query is const and still has to count itself. IsSkipped
    // is not counted.
    bool IsBroken(int index) const override {
        ++looks;
        return broken.contains(index);
    }
    bool IsSkipped(int index) const override { return skipped.contains(index); }
    QString Path(int index) const override { return paths.value(index); }
    int IndexOfPath(const QString& path) const override { return paths.indexOf(path); }
    // The name is logged through paths[index], so index must be valid in the list as it stands
    // now, after any insertion or removal. A speed start adds a suffix, so an expected "play e1"
    // also asserts that the start was not a speed one. AfterStart runs once the play is logged, so
    // what it asks for comes later in the log.
    void PlayEntry(int index, int, bool, TOpenStart start) override {
        playPos = index;
        calls << "play " + paths[index] + (start.State == TOpenStart::TState::SpeedPlay ? " at speed" : "");
        if (start.AfterStart)
            start.AfterStart();  // the open completes at once here
    }
    bool NextOfOpenedList() override { return false; }
    // The name is logged before the removal, since afterwards the index belongs to the following
    // entry. With playPos 2, deleting entry 0 gives 1; deleting the playing entry leaves playPos
    // as it is, now on the entry that followed.
    void DeleteEntry(int index) override {
        calls << "delete " + paths[index];
        paths.removeAt(index);
        if (playPos > index)
            --playPos;
    }
    void SwapEntries(int a, int b) override { paths.swapItemsAt(a, b); }
    // An insertion at or before the playing entry pushes it up by one: a file put at 0 while entry
    // 0 plays makes playPos 1, so the mark stays on the same file.
    void InsertPath(int index, const QString& path) override {
        paths.insert(index, path);
        if (playPos >= index)
            ++playPos;
        calls << "insert " + path;
    }
    bool Busy() const override { return false; }
    QStringList SortedSimilarFiles(const QString&) const override { return folder; }
    // Moves the cursor first and reads second. Outside the order value() falls back to 0, which is
    // also a real index, so the result alone does not tell that the order is used up;
    // ShuffleCursor lets a caller see it.
    int GetRandomPlayPos(int, bool forward) override {
        shuffleCursor += forward ? 1 : -1;
        return shuffleOrder.value(shuffleCursor, 0);
    }
    int ShuffleCursor() const override { return shuffleCursor; }
    bool FileLoaded() const override { return loaded; }
    TPlayerState PlayerState() const override { return state; }
    // Stop, Pause and Play only log. The state field keeps what the test gave it, so PlayerState
    // still answers psPlaying after a stop unless a test changes it.
    void Stop() override { calls << "stop"; }
    void Pause() override { calls << "pause"; }
    void Play() override { calls << "resume"; }
    void SeekTo(qint64 ms) override { calls << "seek " + QString::number(ms); }
    void SendCommand(int code) override { calls << "cmd " + QString::number(code); }
    void Cmd(int code) override { calls << "cmd " + QString::number(code); }
    void ShowStoppedState() override { calls << "logo"; }
    void StopAtFirstEntry() override {
        playPos = 0;
        calls << "stop at first";
    }
    void ReopenPaused(int index) override {
        playPos = index;
        calls << "reopen paused " + paths[index];
    }
    bool PlayingIsBD() const override { return bd; }
    int BDPlaylistCount() const override { return bdPlaylists; }
    int BDCurrentPlaylist() const override { return bdCurrent; }
    void GotoBDPlaylist(int index) override { calls << "playlist " + QString::number(index); }
    // With these defaults no disc is playing. GotoBDPlaylist only logs, so bdCurrent keeps its
    // value after a switch.
    bool bd = false;
    int bdPlaylists = 0, bdCurrent = -1;
};

// Names are given from the index at build time, so they still identify an entry after the list
// changes: removing index 0 of three leaves e1 at index 0. A playing value of -1 gives a list
// without a play position.
FakeEnv ListOf(int n, int playing) {
    FakeEnv env;
    for (int i = 0; i < n; ++i)
        env.paths << QString("e%1").arg(i);
    env.playPos = playing;
    return env;
}

}  // namespace

TEST(EndOfMedia, RulesTable) {
    struct Case {
        const char* name;
        int count, playing;
        TEndOfMediaSettings set;
        QStringList expected;
        int onEndAfter;
    };
    // Starts from default settings, so a row spells out only what differs from them.
    auto with = [](auto change) {
        TEndOfMediaSettings s;
        change(s);
        return s;
    };
    // The calls are compared as a whole list, so an extra, missing or reordered call fails the
    // row. onEndAfter is OnPlayListEnd after the step: a spent end action reads -1, while the rows
    // that restart the list, have not reached the last entry or save the scheduler state expect
    // the value they set.
    const Case cases[] = {
        {"next entry plays", 3, 0, {}, {"cmd 101", "stop", "play e1"}, -1},
        {"last entry, repeat off: stopped at the first entry",
         3,
         2,
         {},
         {"cmd 101", "logo", "stop at first"},
         -1},
        {"last entry, repeat all: list restarts",
         3,
         2,
         with([](auto& s) { s.Repeat = true; }),
         {"cmd 101", "logo", "play e0"},
         -1},
        {"repeat one file plays it again",
         3,
         1,
         with([](auto& s) { s.RepeatOneFile = true; }),
         {"play e1"},
         -1},
        {"single entry, pause asked: stopped at its start",
         1,
         0,
         with([](auto& s) { s.OnDoneAndPause = true; }),
         {"stop at first"},
         -1},
        {"single entry: stopped at its start", 1, 0, {}, {"stop at first"}, -1},
        {"end action exit, repeat off", 3, 2, with([](auto& s) { s.OnPlayListEnd = 2; }), {"cmd 453"}, -1},
        {"end action exit, repeat on: restart and keep",
         3,
         2,
         with([](auto& s) { s.OnPlayListEnd = 2, s.Repeat = true; }),
         {"cmd 101", "logo", "play e0"},
         2},
        {"end action power off", 3, 2, with([](auto& s) { s.OnPlayListEnd = 0; }), {"cmd 455"}, -1},
        {"end action hibernate", 3, 2, with([](auto& s) { s.OnPlayListEnd = 1; }), {"cmd 458"}, -1},
        {"end action pause", 3, 2, with([](auto& s) { s.OnPlayListEnd = 3; }), {"cmd 101"}, -1},
        {"end action nothing (4) still used up", 3, 2, with([](auto& s) { s.OnPlayListEnd = 4; }), {}, -1},
        {"end action original size", 3, 2, with([](auto& s) { s.OnPlayListEnd = 5; }), {"cmd 205"}, -1},
        {"end action kept with save state",
         3,
         2,
         with([](auto& s) { s.OnPlayListEnd = 0, s.SchedulerSaveState = true; }),
         {"cmd 455"},
         0},
        {"end action waits for the last entry",
         3,
         0,
         with([](auto& s) { s.OnPlayListEnd = 2; }),
         {"cmd 101", "stop", "play e1"},
         2},
        {"rewind at the end",
         3,
         2,
         with([](auto& s) { s.OnDoneRewind = true; }),
         {"cmd 101", "logo", "reopen paused e2"},
         -1},
        {"single entry, rewind: reopened paused",
         1,
         0,
         with([](auto& s) { s.OnDoneRewind = true; }),
         {"cmd 101", "logo", "reopen paused e0"},
         -1},
        {"no play-on: stays paused",
         3,
         0,
         with([](auto& s) { s.PlayDoneOnFileEnd = false; }),
         {"cmd 101", "logo"},
         -1},
        {"scheduler at file end",
         3,
         0,
         with([](auto& s) {
             // One chained assignment turns both flags on. Entry 0 of three has ended, yet e1 is
             // not expected to play: the scheduler's action comes before going on in the list.
             s.SchedulerPowerOffEnabled = s.SchedulerPowerOffOnFileEnd = true, s.SchedulerPowerOffAction = 6;
         }),
         {"stop", "cmd 462"},
         -1},
        {"scheduler pause at file end stays on the file",
         3,
         0,
         with([](auto& s) {
             // The same flags with action 3: the entry reopened is e0, the one that ended, with
             // neither a stop nor a step to e1.
             s.SchedulerPowerOffEnabled = s.SchedulerPowerOffOnFileEnd = true, s.SchedulerPowerOffAction = 3;
         }),
         {"reopen paused e0"},
         -1},
        {"one-shot hibernate flag",
         3,
         2,
         with([](auto& s) { s.HibernateOnPlayListDone = true; }),
         {"cmd 457"},
         -1},
        {"directory panel stops",
         3,
         0,
         with([](auto& s) { s.AdvDir = true, s.PlayDoneOnFileEnd = false; }),
         {"cmd 103"},
         -1},
        {"leave full screen at the end",
         3,
         2,
         with([](auto& s) { s.OnDoneFsOut = true; }),
         {"cmd 101", "cmd 205", "logo", "stop at first"},
         -1},
    };
    for (const Case& c : cases) {
        FakeEnv env = ListOf(c.count, c.playing);
        // The row is const while the step writes into its settings, so each run works on a copy,
        // and the remaining end action is read back from that copy.
        TEndOfMediaSettings settings = c.set;
        TEndOfMedia(env, settings).OnPlayerDone();
        EXPECT_EQ(env.calls, c.expected) << c.name << ": " << env.calls.join(", ").toStdString();
        EXPECT_EQ(settings.OnPlayListEnd, c.onEndAfter) << c.name;
    }
}

// The folder view's one entry ended with no file after it: the end action, then the player ends as at the
// playlist's end; an action that acted has the last word, as there.
TEST(EndOfMedia, TheFolderEndsAsTheList) {
    struct Case {
        const char* name;
        int onEnd;
        bool rewind, loaded;
        QStringList expected;
    };
    const Case cases[] = {
        {"no end action: stopped", -1, false, true, {"stop at first"}},
        {"rewind: the file opens again, paused", -1, true, true, {"reopen paused e0"}},
        {"rewind, nothing loaded (the open failed): stopped", -1, true, false, {"stop at first"}},
        {"the pause action", 3, false, true, {"cmd 101"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEnv env = ListOf(1, 0);
        // The player state is the same in all rows; loaded is what separates a rewind that can
        // reopen the file from one that follows a failed open.
        env.loaded = c.loaded;
        TEndOfMediaSettings set;
        set.AdvDir = true;
        set.OnPlayListEnd = c.onEnd;
        set.OnDoneRewind = c.rewind;
        // Called directly instead of through OnPlayerDone, so the rewind row expects the reopening
        // alone, without the "cmd 101" and "logo" that come before it in the rules table.
        TEndOfMedia(env, set).FolderEnds();
        EXPECT_EQ(env.calls, c.expected);
    }
}

TEST(EndOfMedia, ShuffleFollowsTheOrderAndEndsWithIt) {
    FakeEnv env = ListOf(3, 1);
    // The cursor at 0 matches the playing entry 1. The first end steps to position 1 and plays e2,
    // the second to position 2 and plays e0; there is no position 3, so the third end finds the
    // order finished.
    env.shuffleOrder = {1, 2, 0};
    env.shuffleCursor = 0;
    TEndOfMediaSettings settings;
    settings.Shuffle = true;
    TEndOfMedia steps(env, settings);
    steps.OnPlayerDone();
    EXPECT_EQ(env.calls.last(), "play e2");
    steps.OnPlayerDone();
    EXPECT_EQ(env.calls.last(), "play e0");
    // Without the clear the checks below would also read the first two ends, whose last line is
    // "play e0". The end action set next reaches the existing steps object because it works on
    // this same settings object.
    env.calls.clear();
    settings.OnPlayListEnd = 2;
    steps.OnPlayerDone();  // the order is used up: the end action runs and nothing more plays
    EXPECT_TRUE(env.calls.contains("cmd 453")) << env.calls.join(", ").toStdString();
    EXPECT_FALSE(env.calls.last().startsWith("play"));
}

TEST(EndOfMedia, NextSkipsSkippedAndBrokenEntries) {
    FakeEnv env = ListOf(5, 1);
    env.skipped = {2};
    env.broken = {3};
    TEndOfMediaSettings settings;
    TEndOfMedia(env, settings).Next();
    // filter() keeps the lines that contain "play", so stops and commands logged on the way do not
    // matter here, while a second play would.
    EXPECT_EQ(env.calls.filter("play"), QStringList{"play e4"});
}

// With nothing playable after the playing entry a key's next step leaves what plays alone, as at the end of
// the list; repeat does not make it try a skipped entry.
TEST(EndOfMedia, NextWithNothingPlayableAfterLeavesThePlayAlone) {
    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "repeat" : "no repeat");
        FakeEnv env = ListOf(4, 0);
        // The playing entry 0 is in the set too, so with repeat a wrap to the start finds no
        // candidate either.
        env.skipped = {0, 1, 2, 3};
        TEndOfMediaSettings settings;
        settings.Repeat = repeat;
        TEndOfMedia(env, settings).Next();
        EXPECT_EQ(env.calls.filter("play"), QStringList{});
        EXPECT_FALSE(env.calls.contains("stop"));
        EXPECT_EQ(env.playPos, 0);
    }
}

// A film, then a long run of entries the missing-file check marked broken: when the film ends, each entry is
// looked at once, the play mark moves no more than once, and the list ends as its end does (its action runs
// and the player stops at the first entry); with repeat the film plays again.
TEST(EndOfMedia, AFilmBeforeALongRunOfBrokenEntriesEndsTheList) {
    // One film and 200000 broken entries. A search that began again at each broken entry would ask
    // about 20 billion times in total, so the limit of kCount looks below holds only if the list
    // is walked once.
    constexpr int kCount = 200001;
    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "repeat" : "no repeat");
        FakeEnv env = ListOf(kCount, 0);
        for (int i = 1; i < kCount; ++i)
            env.broken.insert(i);
        TEndOfMediaSettings settings;
        settings.Repeat = repeat;
        // With repeat no end action is set and replaying e0 is the one outcome to expect. Without
        // it action 2 has to show up as "cmd 453", with the stop at the first entry still coming
        // last.
        settings.OnPlayListEnd = repeat ? -1 : 2;
        TEndOfMedia(env, settings).OnPlayerDone();
        EXPECT_LE(env.looks, kCount);
        EXPECT_LE(env.moves, 1);
        EXPECT_EQ(env.playPos, 0);
        if (repeat) {
            EXPECT_EQ(env.calls.filter("play"), QStringList{"play e0"});
        } else {
            EXPECT_EQ(env.calls.filter("play"), QStringList{});
            EXPECT_TRUE(env.calls.contains("cmd 453")) << "the end-of-list action";
            EXPECT_EQ(env.calls.last(), "stop at first");
        }
    }
}

TEST(EndOfMedia, RepeatOneFileNextByKeyMovesOnOtherwiseRestarts) {
    FakeEnv env = ListOf(3, 0);
    TEndOfMediaSettings settings;
    settings.RepeatOneFile = true;
    TEndOfMedia steps(env, settings);
    // NextByHotkey is still false, so repeating the file wins over the step and e0 starts again.
    // With the flag set, the same call goes on to e1.
    steps.Next();
    EXPECT_EQ(env.calls.last(), "play e0");
    settings.NextByHotkey = true;
    steps.Next();
    EXPECT_EQ(env.calls.last(), "play e1");
    EXPECT_FALSE(settings.NextByHotkey);  // lives for one step
}

TEST(EndOfMedia, OnlyOneFileDropsThePreviousEntry) {
    FakeEnv env = ListOf(3, 0);
    TEndOfMediaSettings settings;
    settings.OnlyOneFile = true;
    TEndOfMedia(env, settings).Next();
    // Removing e0 moves e1 from index 1 to 0. The fake logs the name found at the index it is
    // given, so opening the old index 1 would show up below as "play e2".
    EXPECT_EQ(env.paths, QStringList({"e1", "e2"}));
    EXPECT_EQ(env.playPos, 0);
    EXPECT_EQ(env.calls.last(), "play e1") << "the index opened is the new entry's after the removal";
}

TEST(EndOfMedia, PrevTable) {
    struct Case {
        const char* name;
        int playing;
        QSet<int> broken;
        bool repeat;
        QStringList plays;
        int posAfter;
    };
    // posAfter is checked apart from plays because the mark can move although nothing starts: from
    // 3 over the broken 2 and 1 it ends on 0, itself broken. Repeat does not wrap backwards from
    // entry 0; in these rows it matters only without a play position, where it picks e3, the last
    // of four.
    const Case cases[] = {
        {"step back", 2, {}, false, {"play e1"}, 1},
        {"at entry 0 nothing happens", 0, {}, false, {}, 0},
        {"at entry 0 with repeat nothing happens", 0, {}, true, {}, 0},
        {"broken entries walked over to 0", 3, {0, 1, 2}, false, {}, 0},
        {"broken entries walked over to 0 with repeat", 3, {0, 1, 2}, true, {}, 0},
        {"no play position, repeat: last entry", -1, {}, true, {"play e3"}, 3},
        {"no play position, no repeat: entry 0, nothing plays", -1, {}, false, {}, 0},
    };
    for (const Case& c : cases) {
        FakeEnv env = ListOf(4, c.playing);
        env.broken = c.broken;
        TEndOfMediaSettings settings;
        settings.Repeat = c.repeat;
        TEndOfMedia(env, settings).Prev();
        EXPECT_EQ(env.calls.filter("play"), c.plays) << c.name;
        EXPECT_EQ(env.playPos, c.posAfter) << c.name;
    }
}

TEST(EndOfMedia, SearchForNewFilesAppendsTheFolderSibling) {
    FakeEnv env;
    env.paths = {"/s/ep 01.avi", "/s/ep 02.avi"};
    env.playPos = 1;
    // The sibling is looked up in this sorted folder: ep 02 is the last entry of the playlist but
    // not of the folder, so ep 03 is the file to add.
    env.folder = {"/s/ep 01.avi", "/s/ep 02.avi", "/s/ep 03.avi"};
    TEndOfMediaSettings settings;
    settings.SearchForNewFiles = true;
    TEndOfMedia(env, settings).OnPlayerDone();
    EXPECT_EQ(env.paths.last(), "/s/ep 03.avi");
    EXPECT_EQ(env.calls.filter("play"), QStringList{"play /s/ep 03.avi"});

    FakeEnv back;
    // ep 02 is first in this list but second in the folder, so a step back still has ep 01 to
    // fetch.
    back.paths = {"/s/ep 02.avi", "/s/ep 03.avi"};
    back.playPos = 0;
    back.folder = env.folder;
    TEndOfMedia(back, settings).Prev();  // an earlier file is put in front and plays
    EXPECT_EQ(back.paths.first(), "/s/ep 01.avi");
    EXPECT_EQ(back.calls.filter("play"), QStringList{"play /s/ep 01.avi"});
}

// Next at the last entry searches the folder before it stops the player: with nothing after the
// playing file, what plays goes on.
TEST(EndOfMedia, NextAtTheLastEntryStopsOnlyWhenTheFolderHasANextFile) {
    struct Case {
        const char* name;
        QStringList folder;
        QStringList calls;
    } cases[] = {
        {"a next file", {"/s/a.avi", "/s/b.avi"}, {"insert /s/b.avi", "stop", "play /s/b.avi"}},
        {"the last file of the folder", {"/s/a.avi"}, {}},
        {"a file the folder no longer holds", {}, {}},
    };
    for (const Case& c : cases) {
        FakeEnv env;
        env.paths = {"/s/a.avi"};
        env.folder = c.folder;
        TEndOfMediaSettings settings;
        settings.SearchForNewFiles = true;
        TEndOfMedia(env, settings).Next();
        // Comparing the whole log fixes the insertion before the stop, and in the rows without a
        // next file the empty log also shows that no stop was asked for.
        EXPECT_EQ(env.calls, c.calls) << c.name;
    }
}

TEST(EndOfMedia, BlurayGoesOnToItsNextPlaylist) {
    // There is a next playlist when current + 1 is below playlists: 1 of 3 goes to 2 and 0 of 2
    // goes to 1, while 2 of 3 and 0 of 1 have none. The last two rows have numbers that would
    // allow a step, but the setting or the disc is missing.
    struct Case {
        const char* name;
        bool bd, switchOn;
        int playlists, current;
        bool nextPlaylist;
    } cases[] = {
        {"middle playlist", true, true, 3, 1, true}, {"first of two", true, true, 2, 0, true},
        {"last playlist", true, true, 3, 2, false},  {"one playlist", true, true, 1, 0, false},
        {"switch off", true, false, 3, 0, false},    {"not a Blu-ray", false, true, 3, 0, false},
    };
    for (const Case& c : cases) {
        // Two entries with the first one playing give the rows without a next playlist an ordinary
        // step to expect, "play e1".
        FakeEnv env = ListOf(2, 0);
        env.bd = c.bd;
        env.bdPlaylists = c.playlists;
        env.bdCurrent = c.current;
        TEndOfMediaSettings set;
        set.SwitchToNextBDPL = c.switchOn;
        TEndOfMedia(env, set).OnPlayerDone();
        if (c.nextPlaylist) {
            // Only the playlist changes: the playlist entry stays and nothing stops.
            EXPECT_EQ(env.calls, QStringList{"playlist " + QString::number(c.current + 1)}) << c.name;
            EXPECT_EQ(env.playPos, 0) << c.name;
        } else {
            // The lines are joined first because contains() on the list matches whole lines only,
            // and a "playlist 1" would slip past it. The check below wants exactly that whole-line
            // match.
            EXPECT_FALSE(env.calls.join(',').contains("playlist")) << c.name;
            EXPECT_TRUE(env.calls.contains("play e1")) << c.name;
        }
    }
}
