// The polling timers on their own, against a fake window, a fake player behind the tick steps and a pace
// whose clock the test moves: the interface tick sleeps once nothing plays, moves or waits and the next
// event wakes it, nothing wakes before the window is up or after its end, and the slower ticks do their
// work (the volume back after quick seeks, the switches the snapshot holds, the history's second).
#include <gtest/gtest.h>

#include "core/CmdExec.h"
#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "core/TickPace.h"
#include "kit/QuietPlayback.h"
#include "kit/WaitUntil.h"
#include "mainwindow/HistoryCount.h"
#include "mainwindow/MainTicks.h"
#include "mainwindow/MainTimers.h"

using namespace qv;

namespace {

struct TicksFakeWindow : TTicksWindow {
    int hoverUpdates = 0, repaints = 0, blackBars = 0;
    bool pointerPending = false, clock = false, listShown = false;
    QList<int> skinTicks;

    void UpdateHoverPanels() override { ++hoverUpdates; }
    bool PointerPending() const override { return pointerPending; }
    void SetSkinTick(int ms) override { skinTicks << ms; }
    bool SkinShowsClock() const override { return clock; }
    bool PlayListVisible() const override { return listShown; }
    void RepaintPlayList() override { ++repaints; }
    void FollowBlackBars() override { ++blackBars; }
};

// A player with nothing loaded; `state` says whether it plays.
struct TicksFakeTickEnv : TTickEnv {
    TPlayerState state = psStopped;

    bool ShuttingDown() const override { return false; }
    bool WindowActive() const override { return true; }
    bool FullScreen() const override { return false; }
    bool PlayListVisible() const override { return false; }
    bool ControlPanelVisible() const override { return true; }
    bool CaptionVisible() const override { return true; }
    bool PanelsHovered() const override { return false; }
    bool DisableMouseHide() const override { return false; }
    void SetCursorVisible(bool) override {}
    void Cmd(int) override {}
    bool FileLoaded() const override { return false; }
    bool ReopeningInPlace() const override { return false; }
    bool EntryExists() const override { return false; }
    TPlayerState PlayerState() const override { return state; }
    qint64 Position() override { return 0; }
    qint64 CachedDuration() const override { return 0; }
    bool EntryTitleFromResolver() const override { return false; }
    void Info(const QString&) override {}
    bool AppActive() const override { return true; }
    QString ClipboardText() const override { return QString(); }
    qint64 SeekBarMax() const override { return 0; }
    void SetSeekBarMax(qint64) override {}
    bool SeekBarDragging() const override { return false; }
    void SetSeekBarPosition(qint64) override {}
    void ShowSeparateWindowTime(qint64, qint64) override {}
    bool FlagTL() const override { return false; }
    int TimeLineWidth() const override { return 0; }
    void PlaceTimeLine(int, int, bool) override {}
    void HideTimeLine() override {}
    TABLoop ABLoop() const override { return {}; }
    bool PrefsExist() const override { return false; }
};

struct TicksFakeHistoryEnv : THistoryEnv {
    QString loaded;
    QString LoadedFileName() const override { return loaded; }
    TPlayerState PlayerState() const override { return psPlaying; }
    bool LagLoad() const override { return false; }
    std::optional<TEntry> PlayingEntry() const override { return TEntry{"hash", true}; }
    qint64 Duration() const override { return 60000; }
    qint64 Position() const override { return 0; }
};

struct TicksFakeRoles : TSettingsRole, QuietPlayback {
    TSettingsSnapshot st;
    QList<int> volumes;
    QList<bool> mutes;

    TSettingsSnapshot& Snapshot() override { return st; }
    void SetVolume(int v) override { volumes << v; }
    void SetVolumeMuted(bool muted) override { mutes << muted; }
};

class MainTicksTest : public ::testing::Test {
protected:
    void SetUp() override {
        countSeek = 4;  // no quick seek waits
        SeekVolume = 0;
    }
    void TearDown() override {
        countSeek = 0;
        SeekVolume = 0;
    }
    // The pace's last event lies far enough back that the timers may sleep.
    void EventsSettled() { now += 2 * TTickPace::kAwakeMs; }
    bool TickRuns() const { return ticks.InterfaceTick().isActive(); }

    qint64 now = 1000;
    TTickPace pace{[this] { return now; }};
    TicksFakeWindow window;
    TicksFakeRoles roles;
    TicksFakeTickEnv tickEnv;
    TMainTimers steps{tickEnv};
    TicksFakeHistoryEnv historyEnv;
    THistoryCount history{historyEnv};
    TMainTicks ticks{window, {roles, roles}, steps, history, pace};
};

}  // namespace

// Once nothing plays and no event came for a while, the interface tick stops and the skin's tick stops too
// (or slows to the clock's blink when a skin shows a clock); the next event starts both again.
TEST_F(MainTicksTest, TheInterfaceTickSleepsUntilTheNextEvent) {
    for (const bool clock : {false, true}) {
        SCOPED_TRACE(clock ? "a skin's clock shows" : "no clock");
        window.clock = clock;
        ticks.GoLive();
        EXPECT_TRUE(TickRuns());
        ASSERT_TRUE(WaitUntil([&] { return window.hoverUpdates > 0; }));
        EXPECT_TRUE(TickRuns()) << "an event came a moment ago";
        EXPECT_EQ(window.skinTicks.last(), TMainTicks::kSkinTickMs);
        EventsSettled();
        ASSERT_TRUE(WaitUntil([&] { return !TickRuns(); }));
        EXPECT_EQ(window.skinTicks.last(), clock ? TMainTicks::kClockTickMs : 0);
        const int updates = window.hoverUpdates;
        pace.Wake();
        EXPECT_TRUE(TickRuns());
        EXPECT_EQ(window.skinTicks.last(), TMainTicks::kSkinTickMs);
        ASSERT_TRUE(WaitUntil([&] { return window.hoverUpdates > updates; })) << "the panels follow again";
        ticks.Stop();
    }
}

// A playing file or a step the pointer waits for keeps the tick running however long no event comes.
TEST_F(MainTicksTest, PlayingOrAWaitingPointerKeepsTheTickRunning) {
    struct Case {
        const char* name;
        TPlayerState state;
        bool pointerPending;
    };
    for (const Case& c : {Case{"playing", psPlaying, false}, Case{"pointer step waits", psStopped, true}}) {
        SCOPED_TRACE(c.name);
        tickEnv.state = c.state;
        window.pointerPending = c.pointerPending;
        ticks.GoLive();
        EventsSettled();
        const int updates = window.hoverUpdates;
        ASSERT_TRUE(WaitUntil([&] { return window.hoverUpdates >= updates + 3; }));
        EXPECT_TRUE(TickRuns());
        EXPECT_EQ(window.skinTicks.last(), TMainTicks::kSkinTickMs);
        tickEnv.state = psStopped;
        window.pointerPending = false;
        ASSERT_TRUE(WaitUntil([&] { return !TickRuns(); })) << "and it sleeps once that ends";
        ticks.Stop();
    }
}

// Events before the window is up and after its end start nothing; a file opened starts the interface tick
// all the same.
TEST_F(MainTicksTest, EventsWakeTheTimersOnlyWhileTheWindowIsUp) {
    pace.Wake();
    EXPECT_FALSE(TickRuns());
    EXPECT_TRUE(window.skinTicks.isEmpty());
    ticks.GoLive();
    EXPECT_TRUE(ticks.Live());
    ticks.Stop();
    EXPECT_FALSE(ticks.Live());
    EXPECT_FALSE(TickRuns());
    pace.Wake();
    EXPECT_FALSE(TickRuns());
    EXPECT_TRUE(window.skinTicks.isEmpty());
    ticks.StartInterfaceTick();
    EXPECT_TRUE(TickRuns());
}

// The tenth gives back the volume the quick seeks muted, once, from the fourth tenth after the last seek.
TEST_F(MainTicksTest, TheVolumeComesBackAfterQuickSeeks) {
    countSeek = 0;
    SeekVolume = 70;
    ticks.StartCounting();
    ASSERT_TRUE(WaitUntil([&] { return !roles.volumes.isEmpty(); }));
    EXPECT_EQ(countSeek, 4);
    EXPECT_EQ(roles.volumes, QList<int>({70}));
    EXPECT_EQ(roles.mutes, QList<bool>({false}));
    EXPECT_EQ(SeekVolume, 0);
}

// The second takes the switches the commands set in the snapshot; the history's second repaints the
// playlist, when it shows, after the history named the file that plays, and follows the black bars.
TEST_F(MainTicksTest, TheSecondsFollowTheSnapshotAndTheHistory) {
    roles.st.stEnableOE = true;
    roles.st.stMonitoringUrls = true;
    history.Settings.EnableHistory = true;
    history.Settings.PlayTimeHistory = 1000;  // nothing is recorded meanwhile
    historyEnv.loaded = "/films/a.mkv";
    history.FileOpened(historyEnv.loaded, "hash", true);
    window.listShown = true;
    ticks.StartCounting();
    ASSERT_TRUE(WaitUntil([&] { return steps.Settings.EnableOE && window.blackBars > 0; }));
    EXPECT_TRUE(steps.Settings.MonitoringUrls);
    EXPECT_GE(window.repaints, 1) << "the history named the file: the playlist shows it";
    ticks.Stop();
}
