// The CPU, battery and chapter meters, the screen-saver suppression with the monitor-off rule, and the
// scheduler's power and alarm timers, each driven by a fake environment one tick at a time.
#include <gtest/gtest.h>

#include <QMap>

#include "TestPaths.h"
#include "core/CmdCodes.h"
#include "core/CoreHost.h"
#include "core/SchedulerState.h"
#include "core/SettingsSnapshot.h"
#include "foundation/QVLangMgr.h"
#include "kit/WaitUntil.h"
#include "mainwindow/MainCaption.h"
#include "mainwindow/MapPrefs.h"
#include "mainwindow/MeterTimers.h"
#include "mainwindow/PowerActions.h"

using namespace qv;

namespace {

// ---- Fakes ----------------------------------------------------------------------------------

class FakeMeterEnv : public TMeterEnv {
public:
    // Kept so that a test can check the exact log lines the meters write, text and order alike.
    void Log(const QString& line) override { Logs << line; }
    bool CpuUsageEnabled() const override { return CpuOn; }
    // Counted rather than remembered as a flag, so that a test can tell one start from two:
    // switching the meter off must not start the watch again.
    void StartCpuWatch() override { ++Watches; }
    QString CpuUsage() override { return Usage; }
    bool CaptionFromPlayFile() const override { return FromPlayFile; }
    void RefreshCaption() override { ++Captions; }
    bool FileLoaded() const override { return Loaded; }
    bool BatteryEnabled() const override { return Battery; }
    bool PlaylistBusy() const override { return Busy; }
    qint8 BatteryLevel() override { return Level; }
    void SetBatteryCharge(qint8 level) override { Charges << level; }
    bool EntryExists() const override { return Loaded; }
    bool EntryIsBluRay() const override { return BluRay; }
    TPlayerState PlayerState() const override { return State; }
    int TitlesCount() override { return Titles; }
    // Two answers serve the whole enum: the chapter's index for ntChapter, the title's index for
    // whatever else is asked.
    int SelectedPart(TNavType kind) override { return kind == ntChapter ? Chapter : Title; }
    // The count is the same whatever title is asked, because the fake keeps one list of names. The
    // title that was asked is recorded instead, and clearing Names is how a test gets a file
    // without chapters.
    int ChaptersCount(int title) override {
        CountAsked << title;
        return Names.size();
    }
    // QStringList::value gives an empty string for an index outside the list, so a wrong chapter
    // shows up as a failed comparison and not as a crash.
    QString ChapterName(int chapter, int title) override {
        NameAsked << qMakePair(chapter, title);
        return Names.value(chapter);
    }
    qint64 Position() override { return Pos; }
    int PlusDelay() const override { return 4; }
    // The two checks sit in the fake so that they hold for each text shown in any test: the extra
    // duration must be the 4 that PlusDelay returned, and the font is enlarged by 10.
    void ShowInfo(const QString& text, int addDur, int addToFontSize) override {
        Shown << text;
        EXPECT_EQ(addDur, 4);
        EXPECT_EQ(addToFontSize, 10);
    }

    // The defaults describe the case where everything is allowed: the meter on, a file loaded and
    // playing, the battery mark on, no open in progress. A test then changes just the condition it
    // is about.
    bool CpuOn = true, FromPlayFile = false;
    QString Usage = "07%";
    int Watches = 0, Captions = 0;
    QStringList Logs;
    bool Loaded = true, Battery = true, Busy = false;
    qint8 Level = 64;
    QList<qint8> Charges;
    bool BluRay = false;
    TPlayerState State = psPlaying;
    int Titles = 0, Title = 0, Chapter = 0;
    QStringList Names;
    QList<int> CountAsked;
    QList<QPair<int, int>> NameAsked;
    qint64 Pos = 0;
    QStringList Shown;
};

// The environment of the power rules. What the code under test asks for lands in lists, and what
// it reads comes from plain fields that a test sets between two ticks, so no real clock, monitor
// or playlist takes part.
class FakePowerEnv : public TPowerEnv {
public:
    void Log(const QString& line) override { Logs << line; }
    bool MonitorSaverEnabled() const override { return SaverEnabled; }
    void InhibitScreenSaver(bool on) override { Inhibits << on; }
    void SwitchMonitor(bool on) override { Monitor << on; }
    // Runs on the worker thread, like the read below, and writes Steps without a lock. That works
    // because the tests look at these fields only after waiting for the worker's answer to arrive.
    void PrepareMonitorReads() override {
        Steps << "prepare";
        PreparedOn = QThread::currentThread();
    }
    int MonitorTimeOut() override {
        Steps << "read";
        ReadOn = QThread::currentThread();
        return TimeOut;
    }
    int InactivityTime() override { return Idle; }
    TPlayerState PlayerState() const override { return State; }
    QTime Now() const override { return Clock; }
    // Returns a copy, so the code under test can't disarm anything by changing what it got. It has
    // to call DisarmPowerOff or DisarmAlarm, which change S, and the next call here then shows the
    // new state.
    TSchedulerSettings Scheduler() const override { return S; }
    void DisarmPowerOff() override { S.PowerOffEnabled = false; }
    void DisarmAlarm() override { S.AlarmaEnabled = false; }
    void Cmd(int code) override { Cmds << code; }
    void ProcessCommand(int code) override { Processed << code; }
    bool FileExists(const QString& path) const override { return Files.contains(path); }
    // Returns the index of the new entry, as the caller plays the file by that index. With two
    // entries already in the list the appended file gets 2, and in an empty list it gets 0.
    int PlAppend(const QString& path) override {
        Playlist << path;
        return int(Playlist.size()) - 1;
    }
    // Gives -1 for a path that is not in the list, which is how the alarm learns that its entry is
    // gone.
    int PlIndexOf(const QString& path) const override { return int(Playlist.indexOf(path)); }
    void PlPlayEntry(int index) override { Played << index; }
    void SetVolume(int volume) override { Volumes << volume; }

    // The monitor rule is on, its time-out is 600, the player is paused and the user has just been
    // active: a state in which only a growing Idle is needed to turn the monitor off.
    bool SaverEnabled = true;
    int TimeOut = 600, Idle = 0;
    TPlayerState State = psPaused;
    QTime Clock{12, 0};
    TSchedulerSettings S;
    QList<bool> Inhibits, Monitor;
    QList<int> Cmds, Processed, Played, Volumes;
    QStringList Logs, Files, Playlist;
    QStringList Steps;  // the monitor's preparation and reads, in turn
    QThread* PreparedOn = nullptr;
    QThread* ReadOn = nullptr;
};

// The monitor's time-out comes once its preparation on a worker is in.
void InitPower(TPowerActions& power) {
    power.PostponedPowerInit();
    // ASSERT_TRUE leaves only this helper when it fails. The calling test is marked as failed but
    // goes on with its next line, where the time-out may still be unread.
    ASSERT_TRUE(WaitUntil([&] { return power.MonitorTimeOutRead(); }));
}

}  // namespace

// ---- CPU, battery, chapters -----------------------------------------------------------------

TEST(MeterTimers, CpuMeterFollowsItsSettingAndFeedsTheCaption) {
    // The ticks are called by hand in these tests and no event loop has to run for them. Whether
    // the real timer would tick is checked apart, by its isActive and interval.
    FakeMeterEnv env;
    TMeterTimers meters(env);
    meters.RefreshCPUUsage();
    EXPECT_TRUE(meters.tmrCPU.isActive());
    EXPECT_EQ(meters.tmrCPU.interval(), 1000);
    EXPECT_EQ(env.Watches, 1);
    EXPECT_EQ(env.Logs, QStringList{"RefreshCPUUsage"});
    EXPECT_TRUE(meters.CPUText().isEmpty());  // nothing measured yet

    // The measured value goes into the caption's text as \"[CPU: 07%]\", and the caption is
    // refreshed once for the tick.
    meters.TmrCPU_Timer();
    EXPECT_EQ(meters.CPUText(), "[CPU: 07%]");
    EXPECT_EQ(env.Captions, 1);

    env.FromPlayFile = true;  // the caption belongs to the playing file: left alone
    // A new reading, so that the old 07% in the text proves this tick took nothing over. With an
    // unchanged reading the check would pass either way.
    env.Usage = "55%";
    meters.TmrCPU_Timer();
    EXPECT_EQ(meters.CPUText(), "[CPU: 07%]");
    EXPECT_EQ(env.Captions, 1);

    env.CpuOn = false;  // switched off: the timer stops and the caption loses the text
    meters.RefreshCPUUsage();
    EXPECT_FALSE(meters.tmrCPU.isActive());
    EXPECT_TRUE(meters.CPUText().isEmpty());
    EXPECT_EQ(env.Watches, 1);
}

// The first row meets all three conditions; each of the others breaks exactly one of them, which
// shows that every condition can stop the mark by itself.
TEST(MeterTimers, BatteryMarkOnlyForALoadedFileWithTheMarkOnAndNoOpenInProgress) {
    struct Case {
        bool loaded, enabled, busy, sent;
    } cases[] = {
        {true, true, false, true},
        {false, true, false, false},
        {true, false, false, false},
        {true, true, true, false},
    };
    for (const Case& c : cases) {
        FakeMeterEnv env;
        TMeterTimers meters(env);
        env.Loaded = c.loaded;
        env.Battery = c.enabled;
        env.Busy = c.busy;
        meters.TmrBattery_OnTimer();
        // The level reaches the mark as it was read, 64, and nothing at all is sent when a
        // condition fails, not even a zero.
        EXPECT_EQ(env.Charges, c.sent ? QList<qint8>{64} : QList<qint8>{}) << c.loaded << c.enabled << c.busy;
    }
    FakeMeterEnv env;
    TMeterTimers meters(env);
    EXPECT_EQ(meters.tmrBattery.interval(), 10000);
}

TEST(MeterTimers, ChapterStartReadFromTheNamesFront) {
    // The start is read only from a complete \"[h:mm:ss]\" at the very front, with a single digit
    // for the hour. \"[1:02:03]\" is 3600 + 120 + 3 = 3723 seconds, or 3723000 ms. A missing
    // bracket, two hour digits, letters or text in front give 0, the same as a name without a
    // time.
    struct Case {
        const char* name;
        qint64 start;
    } cases[] = {
        {"[1:02:03] Intro", 3723000},
        {"[0:00:45]x", 45000},
        {"[0:00:45]", 45000},
        {"[1:02:03", 0},
        {"[10:02:03] Long", 0},
        {"Intro [1:02:03]", 0},
        {"[a:bc:de] Odd", 0},
        {"Chapter 2", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChapterStartFromName(c.name), c.start) << c.name;
}

// A chapter's name shows once, when the chapter changes, and only within 5 s of the chapter's start.
TEST(MeterTimers, ChapterNameShownOnChangeNearItsStart) {
    // The distance is taken from the start in the name, or from 0 when the name has none. At 4999
    // ms before the start the name still shows, at 5000 ms after it no longer does, so the limit
    // itself is excluded. \"Chapter 1\" at 3000 is near 0 and at 9000 is not.
    struct Case {
        const char* what;
        QString name;
        qint64 pos;
        bool shown;
    } cases[] = {
        {"timed name at its start", "[1:02:03] Intro", 3723000 - 4999, true},
        {"timed name 5 s late", "[1:02:03] Intro", 3723000 + 5000, false},
        {"timed name just after", "[1:02:03] Intro", 3723000 + 4000, true},
        {"plain name early", "Chapter 1", 3000, true},
        {"plain name later", "Chapter 1", 9000, false},
    };
    for (const Case& c : cases) {
        FakeMeterEnv env;
        TMeterTimers meters(env);
        // The first name only fills index 0, so that chapter 1 picks the name of the case.
        env.Names = QStringList{"first", c.name};
        env.Chapter = 1;
        env.Pos = c.pos;
        meters.tmrPosChapterTimer();
        EXPECT_EQ(env.Shown, c.shown ? QStringList{c.name} : QStringList{}) << c.what;
        // The chapter is remembered even when its name was not shown. A chapter entered too far
        // from its start therefore stays silent for as long as it is the current one.
        EXPECT_EQ(meters.predIndChapter, 1) << c.what;
        meters.tmrPosChapterTimer();  // same chapter: never again
        EXPECT_EQ(env.Shown.size(), c.shown ? 1 : 0) << c.what;
    }
}

TEST(MeterTimers, ChapterTickNeedsPlaybackAndChapters) {
    FakeMeterEnv env;
    TMeterTimers meters(env);
    env.Names = QStringList{"one"};
    // These states end the tick before the chapter is remembered, which the -1 checked further
    // down confirms.
    for (TPlayerState state : {psPaused, psStopped, psLoading}) {
        env.State = state;
        meters.tmrPosChapterTimer();
    }
    // Speed play counts as playing, as the last tick of this test shows, so here it is only the
    // missing file that stops the tick.
    env.State = psSpeedPlay;
    env.Loaded = false;
    meters.tmrPosChapterTimer();
    EXPECT_TRUE(env.Shown.isEmpty());
    EXPECT_EQ(meters.predIndChapter, -1);
    env.Loaded = true;
    env.Names.clear();  // no chapters
    meters.tmrPosChapterTimer();
    EXPECT_EQ(meters.predIndChapter, -1);
    // The same meters now show the name, since predIndChapter is still -1 and chapter 0 counts as
    // a change. Had one of the refused ticks remembered chapter 0, nothing would be shown here.
    env.Names = QStringList{"one"};
    meters.tmrPosChapterTimer();
    EXPECT_EQ(env.Shown, QStringList{"one"});
}

// Which title the chapters are counted and named in: the current one on discs with titles, title 0
// for files and for a Blu-ray with a single playlist.
TEST(MeterTimers, ChaptersOfTheCurrentTitle) {
    struct Case {
        const char* what;
        bool bluRay;
        int titles, current, countTitle, nameTitle;
    } cases[] = {
        {"file", false, 0, 0, 0, 0},
        {"dvd, one title", false, 1, 0, 0, 0},
        {"dvd, third title", false, 3, 2, 2, 2},
        {"blu-ray, one playlist", true, 1, 0, 0, 0},
        {"blu-ray, second playlist", true, 4, 1, 1, 1},
    };
    for (const Case& c : cases) {
        FakeMeterEnv env;
        TMeterTimers meters(env);
        env.BluRay = c.bluRay;
        env.Titles = c.titles;
        env.Title = c.current;
        // The names are the same for each title, so only the recorded arguments tell which title
        // was used.
        env.Names = QStringList{"a", "b"};
        env.Chapter = 1;
        meters.tmrPosChapterTimer();
        // The list must hold exactly one item: a tick counts the chapters once, in the title it
        // then takes the name from.
        EXPECT_EQ(env.CountAsked, QList<int>{c.countTitle}) << c.what;
        ASSERT_EQ(env.NameAsked.size(), 1) << c.what;
        EXPECT_EQ(env.NameAsked[0], qMakePair(1, c.nameTitle)) << c.what;
    }
}

// Without a file nothing is metered: an idle window's timers sleep.
TEST(MeterTimers, ChapterAndBatteryTimersRunOnlyWhileAFileIsLoaded) {
    FakeMeterEnv env;
    TMeterTimers meters(env);
    EXPECT_FALSE(meters.tmrBattery.isActive());
    // The setting and the loaded file can change in either order, and the chapter timer needs
    // both. The battery timer follows the file alone, so switching the setting leaves it running.
    meters.SetShowChapterPos(true);
    EXPECT_FALSE(meters.tmrPosChapter.isActive()) << "on, but no file loaded";
    meters.FollowMedia(true);
    EXPECT_TRUE(meters.tmrPosChapter.isActive());
    EXPECT_TRUE(meters.tmrBattery.isActive());
    EXPECT_EQ(meters.tmrPosChapter.interval(), 1000);
    meters.SetShowChapterPos(false);
    EXPECT_FALSE(meters.tmrPosChapter.isActive()) << "a file, but the setting off";
    EXPECT_TRUE(meters.tmrBattery.isActive());
    meters.SetShowChapterPos(true);
    meters.FollowMedia(false);
    EXPECT_FALSE(meters.tmrPosChapter.isActive());
    EXPECT_FALSE(meters.tmrBattery.isActive());
}

// ---- Screen saver and monitor ----------------------------------------------------------------

TEST(PowerActions, WithoutTheMonitorRuleSuppressionStaysOnAndTheMonitorTimerOff) {
    FakePowerEnv env;
    env.SaverEnabled = false;
    TPowerActions power(env);
    InitPower(power);
    // The flag is repeated on purpose. With the monitor rule on, a call that changes nothing is
    // dropped; without the rule it is passed on, so all five calls are expected below.
    for (bool flag : {true, false, false, true, true}) {
        power.SupressScreenSaver(flag);
        EXPECT_TRUE(power.SSSupress);
        EXPECT_FALSE(power.tmrMonEner.isActive());
        EXPECT_FALSE(power.MonTurnedOff);
    }
    // Each call still reaches the system: the inhibitor follows playback.
    EXPECT_EQ(env.Inhibits, (QList<bool>{true, false, false, true, true}));
}

TEST(PowerActions, MonitorGoesOffAfterTheSystemTimeOutWhilePausedAndPlayBringsItBack) {
    FakePowerEnv env;
    TPowerActions power(env);
    // -1 stands for a time-out that is not known, and the value keeps it until the worker's answer
    // is taken.
    EXPECT_EQ(power.MonitorTimeOut_Value, -1);
    InitPower(power);
    EXPECT_EQ(power.MonitorTimeOut_Value, 600);

    power.SupressScreenSaver(true);  // playing
    EXPECT_EQ(env.Inhibits, QList<bool>{true});
    EXPECT_TRUE(power.SSSupress);
    EXPECT_FALSE(power.tmrMonEner.isActive());
    power.SupressScreenSaver(true);  // unchanged: the system is left alone
    EXPECT_EQ(env.Inhibits, QList<bool>{true});

    power.SupressScreenSaver(false);  // paused
    EXPECT_EQ(env.Inhibits, (QList<bool>{true, false}));
    EXPECT_TRUE(power.tmrMonEner.isActive());
    EXPECT_EQ(power.tmrMonEner.interval(), 1000);

    // The monitor goes off one second ahead of the time-out: with 600 the limit is 599, so 598
    // does nothing and 599 acts.
    env.Idle = 598;
    power.TmrMonEner_OnTimer();
    EXPECT_TRUE(env.Monitor.isEmpty());
    env.Idle = 599;
    power.TmrMonEner_OnTimer();
    EXPECT_EQ(env.Monitor, QList<bool>{false});
    EXPECT_TRUE(power.MonTurnedOff);
    EXPECT_EQ(env.Logs, QStringList{"TfrMain.TmrMonEner_OnTimer: MonitorTimeOut_Value=600"});
    // MonTurnedOff guards this tick. The idle time is still past the limit, and without the guard
    // the monitor would be switched off again every second.
    power.TmrMonEner_OnTimer();  // once only
    EXPECT_EQ(env.Monitor.size(), 1);

    // The monitor is switched on only when this object had switched it off: the first
    // SupressScreenSaver(true) of this test sent nothing to it, while this one adds the second
    // entry.
    power.SupressScreenSaver(true);  // Play
    EXPECT_EQ(env.Monitor, (QList<bool>{false, true}));
    EXPECT_FALSE(power.MonTurnedOff);
    EXPECT_FALSE(power.tmrMonEner.isActive());
}

// A stopped player lets the monitor go off as a paused one does, while both kinds of playing keep
// it on. A time-out of 1 gives a limit of 1 - 1 = 0, so the monitor goes off with an idle time of
// 0. An unknown idle time, -1, never counts as reached.
TEST(PowerActions, MonitorStaysOnWhilePlayingOrWhenNothingIsKnown) {
    struct Case {
        const char* what;
        TPlayerState state;
        int timeOut, idle;
        bool off;
    } cases[] = {
        {"stopped", psStopped, 600, 700, true},       {"playing", psPlaying, 600, 700, false},
        {"speed play", psSpeedPlay, 600, 700, false}, {"idle unknown", psPaused, 600, -1, false},
        {"short time-out", psPaused, 1, 0, true},
    };
    for (const Case& c : cases) {
        FakePowerEnv env;
        env.TimeOut = c.timeOut;
        env.State = c.state;
        env.Idle = c.idle;
        TPowerActions power(env);
        InitPower(power);
        // The tick is called without starting the timer, so the decision is tested on the tick's
        // own conditions and not on whether the timer was running.
        power.TmrMonEner_OnTimer();
        EXPECT_EQ(power.MonTurnedOff, c.off) << c.what;
    }
    // Without a system time-out the monitor timer never starts.
    FakePowerEnv env;
    env.TimeOut = -1;
    TPowerActions power(env);
    InitPower(power);
    // Suppression goes on first, because the change from on to off is what starts the timer when a
    // time-out is known.
    power.SupressScreenSaver(true);
    power.SupressScreenSaver(false);
    EXPECT_FALSE(power.tmrMonEner.isActive());
}

// Mapping the display's extension libraries waits for any other library load (the OpenGL driver's at
// start-up), and the read's round trips wait for a display server busy with the window's pictures: both
// go on a worker, and the interface thread takes the time-out once it is in.
TEST(PowerActions, TheMonitorTimeOutIsReadOnAWorkerAndTakenOnThisThread) {
    FakePowerEnv env;
    TPowerActions power(env);
    InitPower(power);
    // The order matters as well as the thread: the preparation has to be finished before the first
    // read.
    EXPECT_EQ(env.Steps, (QStringList{"prepare", "read"}));
    EXPECT_NE(env.PreparedOn, QThread::currentThread());
    EXPECT_NE(env.ReadOn, QThread::currentThread());
    EXPECT_EQ(power.MonitorTimeOut_Value, 600);

    // A later read goes on a worker too.
    env.TimeOut = 300;
    power.PostponedPowerInit();
    EXPECT_EQ(power.MonitorTimeOut_Value, 600);  // not before its answer is in
    // The wait is for the value and not for MonitorTimeOutRead, which the first read has already
    // made true and which would not tell the new answer from the old one.
    ASSERT_TRUE(WaitUntil([&] { return power.MonitorTimeOut_Value == 300; }));
    EXPECT_NE(env.ReadOn, QThread::currentThread());
    EXPECT_TRUE(power.MonitorTimeOutRead());

    // Paused while the time-out was on its way: the monitor's timer starts when it comes.
    FakePowerEnv later;
    TPowerActions waiting(later);
    waiting.PostponedPowerInit();
    waiting.SupressScreenSaver(true);
    waiting.SupressScreenSaver(false);
    ASSERT_TRUE(WaitUntil([&] { return waiting.MonitorTimeOutRead(); }));
    EXPECT_TRUE(waiting.tmrMonEner.isActive());
}

// ---- Scheduler --------------------------------------------------------------------------------

TEST(SchedulerState, ClockArithmetic) {
    // Times are numbers written as hours * 100 + minutes, so plain addition would be wrong. 1045 +
    // 130 is 45 + 30 = 75 minutes, which carries one hour and gives 1215. Past midnight the day is
    // dropped: 2330 + 100 gives 30, that is 0:30, and 755 + 2355 gives 31:50, so 750.
    struct Case {
        int from, span, result;
    } sums[] = {{1045, 130, 1215}, {2330, 100, 30},  {2359, 1, 0},
                {0, 0, 0},         {755, 2355, 750}, {1230, 30, 1300}};
    for (const Case& c : sums)
        EXPECT_EQ(AddHHMM(c.from, c.span), c.result) << c.from << "+" << c.span;
    EXPECT_EQ(HHMM(QTime(7, 5)), 705);
    // Seconds are cut off, not rounded: 23:55:59 is still 2355, so a time matches during its whole
    // minute.
    EXPECT_EQ(HHMM(QTime(23, 55, 59)), 2355);
    // The arguments are the chosen hour and the index of a five-minute step: 6 * 5 = 30 gives 130
    // and 11 * 5 = 55 gives 2355. An hour outside 0 to 23 or a step past 11 means that nothing was
    // chosen and gives 0.
    EXPECT_EQ(ChosenHHMM(1, 6), 130);
    EXPECT_EQ(ChosenHHMM(23, 11), 2355);
    EXPECT_EQ(ChosenHHMM(24, 0), 0);
    EXPECT_EQ(ChosenHHMM(7, 12), 0);
    EXPECT_EQ(ChosenHHMM(-1, 0), 0);
}

// The start-up restore applies the stored schedule as the scheduler's Apply would.
TEST(SchedulerState, RestoreDerivesTheArmedStateFromTheStoredChoices) {
    // The condition 0 is a time, 1 the end of the playlist, 2 the end of the file. An armed
    // schedule takes its action from the mode. Only a delay computes a target: 10:45 + 1:30 =
    // 1215. Hour 30 is no valid choice, so that schedule is disarmed although it was stored as
    // enabled.
    struct Case {
        const char* what;
        bool enabled;
        int cond, mode, hour, min;
        bool clockTime;  // "Scheduler.PowerOff.TimeType"
        // Expected.
        bool armed;
        int timeKind, onPlayListEnd;
        bool onFileEnd;
        int action, target;
    } cases[] = {
        {"delay of 1:30", true, 0, 2, 1, 6, false, true, 1, -1, false, 2, 1215},
        {"clock time", true, 0, 3, 22, 0, true, true, 0, -1, false, 3, 0},
        {"end of playlist", true, 1, 1, 1, 0, false, true, 1, 1, false, 1, 0},
        {"end of file", true, 2, 6, 1, 0, false, true, 1, -1, true, 6, 0},
        {"not armed", false, 1, 4, 1, 0, false, false, 1, -1, false, 0, 0},
        {"no hour chosen", true, 0, 2, 30, 0, false, false, 1, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        MapPrefs prefs;
        prefs.WriteBool("Scheduler.PowerOff.Enabled", c.enabled);
        prefs.WriteInteger("Scheduler.PowerOff.Cond", c.cond);
        prefs.WriteInteger("Scheduler.PowerOff.Mode", c.mode);
        prefs.WriteInteger("Scheduler.PowerOff.Hour", c.hour);
        prefs.WriteInteger("Scheduler.PowerOff.Min", c.min);
        prefs.WriteBool("Scheduler.PowerOff.TimeType", c.clockTime);
        prefs.WriteInteger("Scheduler.PowerOff.TimeKind", 0);
        // The derived keys start with values that no case expects, here 5 and below 5 again. A key
        // that Restore failed to write would keep its 5 and be found out.
        prefs.WriteInteger("Playlist.OnPlayListEnd", 5);
        prefs.WriteInteger("Scheduler.PowerOff.Action", 5);
        prefs.WriteString("Scheduler.Alarma.PlayFile", "/music/wake.mp3");
        TSettingsSnapshot st;
        // The snapshot has to be filled from the store first, since Restore works from both.
        UpdateSchedulerSettings(st, prefs, 10);
        TSchedulerState state;
        state.Restore(st, prefs, QTime(10, 45, 30));
        EXPECT_EQ(prefs.ReadBool("Scheduler.PowerOff.Enabled"), c.armed) << c.what;
        EXPECT_EQ(prefs.ReadInteger("Scheduler.PowerOff.TimeKind"), c.timeKind) << c.what;
        EXPECT_EQ(prefs.ReadInteger("Playlist.OnPlayListEnd"), c.onPlayListEnd) << c.what;
        EXPECT_EQ(prefs.ReadBool("Scheduler.PowerOff.OnFileEnd"), c.onFileEnd) << c.what;
        EXPECT_EQ(prefs.ReadInteger("Scheduler.PowerOff.Action"), c.action) << c.what;
        EXPECT_EQ(state.PowerOff_Time_Set, c.target) << c.what;
        // The alarm's file is not part of the power-off schedule, and Restore must leave it as it
        // was stored.
        EXPECT_EQ(prefs.ReadString("Scheduler.Alarma.PlayFile"), "/music/wake.mp3") << c.what;
    }
}

TEST(SchedulerState, RestoreKeepsAnAlarmOnlyWithAChosenTime) {
    // Minute step 6 is 30 minutes, so hour 7 gives 730. Hour 40 is outside the day: the alarm is
    // disarmed in the store and its time reads as 0.
    for (const auto& [hour, armed] : {std::pair{7, true}, std::pair{40, false}}) {
        MapPrefs prefs;
        prefs.WriteBool("Scheduler.Alarma.Enabled", true);
        prefs.WriteInteger("Scheduler.Alarma.Hour", hour);
        prefs.WriteInteger("Scheduler.Alarma.Min", 6);
        TSettingsSnapshot st;
        UpdateSchedulerSettings(st, prefs, 1);
        TSchedulerState state;
        state.Restore(st, prefs, QTime(1, 0));
        EXPECT_EQ(prefs.ReadBool("Scheduler.Alarma.Enabled"), armed) << hour;
        EXPECT_EQ(TSchedulerState::GetCurrentAHM(st), armed ? 730 : 0);
    }
}

TEST(PowerActions, PowerOffFiresOnceInItsMinuteAndDisarmsUnlessKept) {
    for (bool keep : {false, true}) {
        FakePowerEnv env;
        env.S.PowerOffEnabled = true;
        // With TimeKind false, PowerOffHM is itself a time of day, and PowerOff_Time_Set is not
        // needed.
        env.S.TimeKind = false;
        env.S.PowerOffHM = 2355;
        env.S.PowerOffAction = 2;
        env.S.SaveState = keep;
        TPowerActions power(env);
        power.StartSchedulerTimers();
        EXPECT_EQ(power.tmrPowerOff.interval(), 5000);
        // Only hours and minutes are compared: 23:54:58 is 2354 and too early, 23:55:03 is 2355
        // and matches. With a tick every 5 seconds a minute can't be missed between two ticks.
        env.Clock = QTime(23, 54, 58);
        power.TmrPowerOff_OnTimer();
        EXPECT_TRUE(env.Cmds.isEmpty());
        EXPECT_TRUE(power.tmrPowerOff.isActive());
        env.Clock = QTime(23, 55, 3);
        power.TmrPowerOff_OnTimer();
        EXPECT_EQ(env.Cmds, QList<int>{QVC_APPLICATION_EXIT});
        // The timer stops in both cases, because about eleven more ticks would fall into the same
        // minute and repeat the action. SaveState decides only whether the stored schedule stays
        // armed.
        EXPECT_FALSE(power.tmrPowerOff.isActive());
        EXPECT_EQ(env.S.PowerOffEnabled, keep);
    }
}

TEST(PowerActions, PowerOffAfterADelayComparesWithTheComputedTarget) {
    FakePowerEnv env;
    env.S.PowerOffEnabled = true;
    env.S.TimeKind = true;
    env.S.PowerOffHM = 130;  // the delay itself is never a clock time
    TPowerActions power(env);
    // Set by hand in place of Restore, as if a delay of 1:30 had been applied at 10:45. At 12:15
    // the clock reads 1215 and the action runs.
    power.Scheduler.PowerOff_Time_Set = 1215;
    power.StartSchedulerTimers();
    env.Clock = QTime(1, 30);
    power.TmrPowerOff_OnTimer();
    EXPECT_TRUE(env.Cmds.isEmpty());
    env.Clock = QTime(12, 15, 4);
    power.TmrPowerOff_OnTimer();
    EXPECT_EQ(env.Cmds, QList<int>{QVC_APPLICATION_POWER_OFF});
}

// Here -1 means no action at the playlist's end, while 0 is already an action, so the last row
// belongs to the playlist. The clock is at 12:00 and matches PowerOffHM in each case, which leaves
// the other rule as the only reason for not acting.
TEST(PowerActions, PowerTimerStopsWhenAnotherRuleOwnsTheAction) {
    struct Case {
        const char* what;
        bool enabled, onFileEnd;
        int onPlayListEnd;
    } cases[] = {
        {"not armed", false, false, -1},
        {"at the end of the file", true, true, -1},
        {"at the end of the playlist", true, false, 0},
    };
    for (const Case& c : cases) {
        FakePowerEnv env;
        env.S.PowerOffEnabled = c.enabled;
        env.S.PowerOffOnFileEnd = c.onFileEnd;
        env.S.PlaylistOnPlayListEnd = c.onPlayListEnd;
        env.S.TimeKind = false;
        env.S.PowerOffHM = 1200;  // the clock says it is time
        TPowerActions power(env);
        power.StartSchedulerTimers();
        power.TmrPowerOff_OnTimer();
        EXPECT_FALSE(power.tmrPowerOff.isActive()) << c.what;
        EXPECT_TRUE(env.Cmds.isEmpty()) << c.what;
    }
}

// Stopping the playback is the one action sent through ProcessCommand, and only while something
// plays, at normal speed or not. The others go through Cmd whatever the player does. Number 7 is
// outside the known actions and does nothing.
TEST(PowerActions, SchedulerActionsRunTheirCommands) {
    struct Case {
        int action;
        TPlayerState state;
        QList<int> cmds, processed;
    } cases[] = {
        {0, psPlaying, {QVC_APPLICATION_POWER_OFF}, {}},   {1, psPlaying, {QVC_APPLICATION_HIBERNATE}, {}},
        {2, psPlaying, {QVC_APPLICATION_EXIT}, {}},        {3, psPlaying, {}, {QVC_PLAYBACK_STOP}},
        {3, psSpeedPlay, {}, {QVC_PLAYBACK_STOP}},         {3, psPaused, {}, {}},
        {4, psPlaying, {QVC_APPLICATION_MONITOR_OFF}, {}}, {5, psPlaying, {QVC_WINDOW_ORIGINAL}, {}},
        {6, psPlaying, {QVC_APPLICATION_SLEEP}, {}},       {7, psPlaying, {}, {}},
    };
    for (const Case& c : cases) {
        FakePowerEnv env;
        env.State = c.state;
        TPowerActions power(env);
        power.ExecuteSchedulerAction(c.action);
        EXPECT_EQ(env.Cmds, c.cmds) << c.action;
        EXPECT_EQ(env.Processed, c.processed) << c.action;
        EXPECT_EQ(env.Logs.contains("tmrPowerOff_OnTimer.ExecuteSchedulerAction:QVC_APPLICATION_SLEEP"),
                  c.action == 6);
    }
}

// What the alarm plays and whether it sets the volume.
TEST(PowerActions, AlarmPlaysTheFileOrThePlaylistEntry) {
    // The file comes first if it exists; otherwise the playlist entry is looked up. The volume
    // follows the choice and not the playing: an entry that is gone plays nothing but still sets
    // 35, while with no usable file and no entry the volume is left alone.
    struct Case {
        const char* what;
        QString playFile;
        bool fileExists;
        QString fromPlaylist;
        QList<int> played;
        QList<int> volumes;
    } cases[] = {
        {"existing file appended and played", "/m/wake.mp3", true, "", {2}, {35}},
        {"missing file, entry in the playlist", "/m/wake.mp3", false, "/m/b.mp3", {1}, {35}},
        {"file wins over the entry", "/m/wake.mp3", true, "/m/b.mp3", {2}, {35}},
        {"entry not in the playlist still sets the volume", "", false, "/m/gone.mp3", {}, {35}},
        {"missing file and no entry: nothing", "/m/wake.mp3", false, "", {}, {}},
        {"nothing chosen", "", false, "", {}, {}},
    };
    for (const Case& c : cases) {
        FakePowerEnv env;
        env.Playlist = QStringList{"/m/a.mp3", "/m/b.mp3"};
        if (c.fileExists)
            env.Files << c.playFile;
        env.S.AlarmaEnabled = true;
        env.S.AlarmHM = 730;
        env.S.PlayFile = c.playFile;
        env.S.FromPlaylistFile = c.fromPlaylist;
        env.S.DoVolume = true;
        env.S.Volume = 35;
        env.Clock = QTime(7, 30, 2);
        TPowerActions power(env);
        power.StartSchedulerTimers();
        power.TmrAlarma_OnTimer();
        EXPECT_EQ(env.Played, c.played) << c.what;
        EXPECT_EQ(env.Volumes, c.volumes) << c.what;
        // The alarm counts as spent even when it had nothing to play: without SaveState it is
        // disarmed and its timer stops in all the cases.
        EXPECT_FALSE(power.tmrAlarma.isActive()) << c.what;
        EXPECT_FALSE(env.S.AlarmaEnabled) << c.what;
    }
}

TEST(PowerActions, AlarmWaitsForItsTimeAndKeepsTheVolumeWithoutDoVolume) {
    FakePowerEnv env;
    env.Files << "/m/wake.mp3";
    env.S.AlarmaEnabled = true;
    env.S.SaveState = true;
    env.S.AlarmHM = 730;
    env.S.PlayFile = "/m/wake.mp3";
    // DoVolume keeps its default, so this 80 must not reach the sound.
    env.S.Volume = 80;
    TPowerActions power(env);
    power.StartSchedulerTimers();
    env.Clock = QTime(7, 29, 59);
    power.TmrAlarma_OnTimer();
    EXPECT_TRUE(env.Played.isEmpty());
    env.Clock = QTime(7, 30);
    power.TmrAlarma_OnTimer();
    // The playlist was empty, so the appended file is entry 0.
    EXPECT_EQ(env.Played, QList<int>{0});
    EXPECT_TRUE(env.Volumes.isEmpty());
    EXPECT_TRUE(env.S.AlarmaEnabled);  // kept with "Scheduler.SaveState"
    EXPECT_FALSE(power.tmrAlarma.isActive());

    env.S.AlarmaEnabled = false;  // disarmed elsewhere: the timer stops at its next tick
    // The alarm that rang has stopped the timer, so it is started again to show that a tick stops
    // it when nothing is armed.
    power.StartSchedulerTimers();
    power.TmrAlarma_OnTimer();
    EXPECT_FALSE(power.tmrAlarma.isActive());
}

TEST(PowerActions, HourlyAlarmRingsAtEveryNewHourMidnightIncluded) {
    FakePowerEnv env;
    env.Playlist = QStringList{"/m/a.mp3"};
    env.S.AlarmaEnabled = true;
    env.S.EveryHour = true;
    env.S.FromPlaylistFile = "/m/a.mp3";
    env.S.AlarmHM = 730;
    TPowerActions power(env);
    power.oldH = 22;  // the hour the settings were applied in
    power.StartSchedulerTimers();
    // oldH follows the clock: 22:59:55 is still hour 22, 23:00:00 rings and makes it 23, the next
    // two ticks find no change, and 0:00:03 rings because the hour differs, though it is smaller.
    // At 7:30 both the new hour and the set time match, yet the alarm rings once.
    const QTime ticks[] = {QTime(22, 59, 55), QTime(23, 0, 0), QTime(23, 0, 5),
                           QTime(23, 59, 58), QTime(0, 0, 3),  QTime(7, 30, 0)};
    for (const QTime& t : ticks) {
        env.Clock = t;
        power.TmrAlarma_OnTimer();
    }
    EXPECT_EQ(env.Played, (QList<int>{0, 0, 0}));  // 23:00, 0:00 and 7:30
    EXPECT_EQ(power.oldH, 7);
    // An hourly alarm is not spent by ringing: it stays armed and its timer runs on, although
    // SaveState is not set.
    EXPECT_TRUE(power.tmrAlarma.isActive());
    EXPECT_TRUE(env.S.AlarmaEnabled);
}

// Every action mark the caption can show for the scheduler and the end of the playlist or file has an
// English text.
TEST(SchedulerState, EveryActionMarkHasAnEnglishText) {
    CLanguageManager lang;
    lang.ProgramFolder = QV_TEST_SOURCE_DIR "/resources";
    // An assertion, because without the loaded language the checks in the loop would say nothing
    // about the texts.
    ASSERT_TRUE(lang.ReLoadLngFile("English"));
    const auto MS = [&lang](const QString& key) { return lang.GetLngStr(key); };
    // The actions 0 to 6 are the ones the scheduler has a command for. Each is tried as a
    // scheduled action, at the file's end and at the playlist's end.
    for (int action = 0; action <= 6; ++action) {
        TCaptionInput scheduled;
        scheduled.SchedulerPowerOffEnabled = true;
        scheduled.SchedulerPowerOffAction = action;
        TCaptionInput atFileEnd = scheduled;
        atFileEnd.SchedulerPowerOffOnFileEnd = true;
        // Starts from an empty input, with the scheduler off, so that the mark can come only from
        // the playlist's own setting.
        TCaptionInput atListEnd;
        atListEnd.PlaylistOnPlayListEnd = action;
        for (const TCaptionInput& in : {scheduled, atFileEnd, atListEnd}) {
            const QString mark = CaptionActionMark(in, MS);
            EXPECT_TRUE(mark.startsWith(" [") && !mark.contains('<')) << action << " " << mark.toStdString();
        }
    }
}
