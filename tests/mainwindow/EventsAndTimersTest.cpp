// The renderer and radio events with a fake environment (events of a closed open are dropped), and the
// main window's ticks driven by a fake player, one call per timer period.
#include <gtest/gtest.h>

#include "core/CmdCodes.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/RendererEvents.h"
#include "renderer/WZRTypes.h"

using namespace qv;

namespace {

// Hand-written environment for the router. Its fields are the state a test sets, and the counters
// and lists record what the router asked for. The router is built on a reference to it, so a field
// changed between two events already holds for the second one.
class FakeEventEnv : public TRendererEventEnv {
public:
    bool Ready() const override { return true; }
    bool FileLoaded() const override { return Loaded; }
    int CurrentGeneration() const override { return Generation; }
    bool PlayingIsDVD() const override { return DVD; }
    // Follows Loaded just as FileLoaded does, so clearing that one field closes the file and takes
    // away the playing entry together.
    bool PlayingExists() const override { return Loaded; }
    void PlayerDone() override { ++Done; }
    void SeekLanded() override { ++Landings; }
    void RefreshCaption() override { ++Captions; }
    bool LoadedHasPicture() const override { return Picture; }
    void SwitchToAudioView() override { ++AudioViews; }
    void Info(const QString& text) override { Infos << text; }
    // The prefix keeps a posted message apart from an immediate one in the same list, so an exact
    // comparison of Infos also checks which of the two ways was used.
    void PostInfo(const QString& text) override { Infos << "later: " + text; }
    void SetCaptionText(const QString& text) override { CaptionText = text; }
    void SetPlayingTitle(const QString& title) override { Title = title; }
    void SetPlayPosRadioInfo(const QStringList& fields, bool hasInfo) override {
        Fields = fields;
        HasInfo = hasInfo;
    }
    // Returns the key with a number placeholder instead of a translated text, so an expected
    // message shows both which key was looked up and which number was filled in, as in
    // "Caption.BufferingData 40".
    QString MS(const QString& key) const override { return key + " %d"; }

    bool Loaded = true;
    bool DVD = false;
    bool Picture = false;
    int AudioViews = 0;
    // The number of the open now current. The tests pass 3 for an event of this open and 2 for one
    // left over from the open before it.
    int Generation = 3;
    int Done = 0;
    int Landings = 0;
    int Captions = 0;
    QStringList Infos;
    QString CaptionText, Title;
    QStringList Fields;
    bool HasInfo = false;
};

}  // namespace

TEST(RendererEvents, EndOfFileOnlyForTheCurrentOpen) {
    FakeEventEnv env;
    TPlayingStation station;
    TRendererEventRouter events(env, station);
    // Filled in beforehand so that clearing it can be seen. The stale event must leave it alone,
    // and the current one must empty it.
    events.dvdCurrentTitle = "Title 1";
    events.OnVideoEvent(WZR_EC_COMPLETE, 0, 2);  // the file before
    EXPECT_EQ(env.Done, 0);
    EXPECT_EQ(events.dvdCurrentTitle, "Title 1");
    events.OnVideoEvent(WZR_EC_COMPLETE, 0, 3);
    EXPECT_EQ(env.Done, 1);
    EXPECT_TRUE(events.dvdCurrentTitle.isEmpty());
    // The generation still matches here, so the closed file is the only thing that can hold the
    // event back.
    env.Loaded = false;  // closed: nothing happens
    events.OnVideoEvent(WZR_EC_COMPLETE, 0, 3);
    EXPECT_EQ(env.Done, 1);
}

TEST(RendererEvents, ASeeksLandingReachesThePlayerOnlyForTheCurrentOpen) {
    FakeEventEnv env;
    TPlayingStation station;
    TRendererEventRouter events(env, station);
    events.OnVideoEvent(WZR_EC_SEEK_LANDED, 0, 2);  // the file before
    EXPECT_EQ(env.Landings, 0);
    events.OnVideoEvent(WZR_EC_SEEK_LANDED, 0, 3);
    EXPECT_EQ(env.Landings, 1);
}

TEST(RendererEvents, DiscDomainsOnlyForDiscs) {
    FakeEventEnv env;
    TPlayingStation station;
    TRendererEventRouter events(env, station);
    // The generation is current and a file is loaded, so it is the DVD flag, false by default,
    // that makes the router ignore this event. The same event is sent again once the flag is set.
    events.OnVideoEvent(WZR_EC_DVD_DOMAIN_CHANGE, WZR_DVD_DOMAIN_VMGM, 3);
    EXPECT_TRUE(events.dvdCurrentTitle.isEmpty());
    env.DVD = true;
    events.OnVideoEvent(WZR_EC_DVD_DOMAIN_CHANGE, WZR_DVD_DOMAIN_VMGM, 3);
    // The placeholder is still in the text because a domain name has no number to fill in. The
    // fake's MS adds it to every key.
    EXPECT_EQ(events.dvdCurrentTitle, "dvd.CurDomain.VMM %d");
    EXPECT_EQ(env.Captions, 1);
    // A title change replaces the domain text with the plain number of the title, here the event's
    // parameter 2.
    events.OnVideoEvent(WZR_EC_DVD_TITLE_CHANGE, 2, 3);
    EXPECT_EQ(events.dvdCurrentTitle, "2");
}

TEST(RadioEvents, BufferingErrorsTitlesAndStationInfo) {
    FakeEventEnv env;
    TPlayingStation station;
    TRendererEventRouter events(env, station);
    events.OnRadioEvent(WZR_RADIO_BUFFERING, 40, {}, 3);
    events.OnRadioEvent(WZR_RADIO_BUFFERING, 40, {}, 3);  // the same per cent shows nothing new
    events.OnRadioEvent(WZR_RADIO_BUFFERING, 60, {}, 3);
    // Three events give two messages: the first 40 and the 60. The repeated 40 adds nothing.
    EXPECT_EQ(env.Infos, QStringList({"Caption.BufferingData 40", "Caption.BufferingData 60"}));

    env.Infos.clear();
    events.OnRadioEvent(WZR_RADIO_ERROR, 5, {}, 3);  // stopped by the user: no message
    EXPECT_TRUE(env.Infos.isEmpty());
    events.OnRadioEvent(WZR_RADIO_ERROR, 7, {}, 3);
    EXPECT_EQ(env.Infos, QStringList({"Bass.Radio.Error 7"}));
    // The reports before the error were 40 and 60, and the error puts the value back to -1, so no
    // old percentage outlives the failed stream.
    EXPECT_EQ(events.bassBufPg, -1);

    events.OnRadioEvent(WZR_RADIO_TITLE, 0, "Old song", 2);  // of the station before
    EXPECT_TRUE(env.Title.isEmpty());
    events.OnRadioEvent(WZR_RADIO_TITLE, 0, "Artist - Song", 3);
    EXPECT_EQ(env.Title, "Artist - Song");

    // A film from the network that reports its stream is no station and keeps its look; so is a file
    // whose report comes from the station before it.
    env.Picture = true;
    // The generation is right and only the picture speaks against a station. The next event turns
    // this round, with no picture but an old generation, so each condition is tested on its own.
    events.OnRadioEvent(WZR_RADIO_STREAM_KIND, 0, "AAC", 3);
    env.Picture = false;
    events.OnRadioEvent(WZR_RADIO_STREAM_KIND, 0, "MP3", 2);
    EXPECT_FALSE(station.IsStation());
    EXPECT_TRUE(station.StreamKind().isEmpty());
    EXPECT_EQ(env.AudioViews, 0);
    // 302 characters go in, two spaces and 300 letters, and the kind that is kept is cut to 255.
    // With no picture and the current generation, this report makes the entry a station and
    // switches to the audio view once.
    events.OnRadioEvent(WZR_RADIO_STREAM_KIND, 0, "  " + QString(300, 'A'), 3);
    EXPECT_EQ(station.StreamKind().size(), 255);
    EXPECT_TRUE(station.IsStation());
    EXPECT_EQ(env.AudioViews, 1);
    // The next open forgets it.
    station.Forget();
    EXPECT_FALSE(station.IsStation());
    EXPECT_TRUE(station.StreamKind().isEmpty());

    // The text is split at each bar and the parts are trimmed: a lone space becomes an empty first
    // field, and " Desc " becomes "Desc". Empty fields are kept, so the later ones do not shift.
    events.OnRadioEvent(WZR_RADIO_STATION_INFO, 0, " | Desc |Rock", 3);
    EXPECT_EQ(env.Fields, QStringList({"", "Desc", "Rock"}));
    EXPECT_TRUE(env.HasInfo);
    // Three empty fields count as no information, so HasInfo goes back to false, while
    // NewRadioInfo is still true after such a report.
    events.OnRadioEvent(WZR_RADIO_STATION_INFO, 0, "||", 3);
    EXPECT_FALSE(env.HasInfo);
    EXPECT_TRUE(events.NewRadioInfo);
}

namespace {

// The environment for the timer tests. Some fields are both input and output: what a tick writes
// through SetSeekBarMax, SetStayOnTop or PlaceTimeLine is what the next tick reads back, so a run
// of ticks behaves as it would with real controls. The player does not react to commands or seeks,
// so State and Pos change only when a test changes them.
class FakeTickEnv : public TTickEnv {
public:
    bool WindowActive() const override { return Active; }
    bool FullScreen() const override { return Full; }
    bool ControlPanelVisible() const override { return ControlShown; }
    bool CaptionVisible() const override { return CaptionShown; }
    bool PanelsHovered() const override { return Hovered; }
    bool PlayListVisible() const override { return ListShown; }
    void SetCursorVisible(bool visible) override { CursorVisible = visible; }
    void ToggleMinimize() override { ++Minimizes; }
    void Cmd(int code) override { Commands << code; }
    bool FileLoaded() const override { return Loaded; }
    bool ReopeningInPlace() const override { return Reopening; }
    // Needs both flags. With Loaded true and Entry false, a file plays on that is no longer in the
    // playlist.
    bool EntryExists() const override { return Loaded && Entry; }
    bool EntryIsURL() const override { return URL; }
    bool EntryTitleFromResolver() const override { return false; }
    TPlayerState PlayerState() const override { return State; }
    int RequestBufferingData() override { return Buffering; }
    qint64 Position() override { return Pos; }
    void UpdateDuration() override { ++DurationUpdates; }
    qint64 CachedDuration() const override { return Dur; }
    QString PossibleNewTitle() override { return StreamTitle; }
    void SetEntryTitle(const QString& title) override { EntryTitle = title; }
    void RefreshCaption() override { ++CaptionRefreshes; }
    bool EntryCaptionShowsBookmarks() const override { return BookmarkCaption; }
    int CaptionRefreshes = 0;
    bool BookmarkCaption = false;
    void Info(const QString& text) override { Infos << text; }
    void SeekTo(qint64 ms) override { Seeks << ms; }
    qint64 SeekBarMax() const override { return BarMax; }
    void SetSeekBarMax(qint64 max) override { BarMax = max; }
    void SetSeekBarPosition(qint64 pos) override { BarPos = pos; }
    void ShowSeparateWindowTime(qint64, qint64) override {}
    QString MS(const QString& key) const override { return key + " %d"; }
    QString ClipboardText() const override { return Clipboard; }
    void BringToFront() override { ++Raised; }
    // Shares its field with WindowActive, so a test cannot make the window inactive while the
    // application stays active.
    bool AppActive() const override { return Active; }
    bool CanMinimize() const override { return Shown; }
    bool HasVideo() const override { return Video; }
    QVector<TSeek> AutoSeekIntervals() const override { return Intervals; }
    void PlayNext() override { ++Nexts; }
    int VideoPanelWidth() const override { return PanelWidth; }
    int TimeLineWidth() const override { return StripWidth; }
    bool FlagTL() const override { return StripFlag; }
    void PlaceTimeLine(int width, int leftWidth, bool visible) override {
        StripWidth = width;
        // A negative width means that the played part is unknown and must stay as it is. Storing
        // it would wipe out the last good value.
        if (leftWidth >= 0)
            StripLeft = leftWidth;
        StripVisible = visible;
    }
    // Only the visibility changes. Width and played part survive, so a test can still read them
    // after the strip has gone.
    void HideTimeLine() override { StripVisible = false; }
    void Log(const QString& line) override { Logs << line; }
    TABLoop ABLoop() const override { return Loop; }
    bool IsOnTop() const override { return OnTop; }
    void SetStayOnTop(bool on) override {
        OnTop = on;
        // The flag alone could not tell a repeated request from none, so each call is listed as
        // well.
        OnTopCalls << on;
    }
    TOnTopBlock OnTopBlock() const override { return Block; }

    TABLoop Loop;
    bool OnTop = false;
    QList<bool> OnTopCalls;
    TOnTopBlock Block;
    QStringList Logs;

    // StripLeft starts at -1, which no call can store, so that value proves that no played width
    // has been set yet.
    int PanelWidth = 800, StripWidth = 0, StripLeft = -1;
    bool StripFlag = true, StripVisible = false;
    QString Clipboard;
    int Raised = 0, Nexts = 0;
    bool Shown = true, Video = false;
    QVector<TSeek> Intervals;
    bool Active = true, Full = false, ControlShown = true, Loaded = true, URL = false, CursorVisible = true;
    bool Entry = true;       // the loaded file is in the playlist
    bool Reopening = false;  // a reload in place opens the file again
    bool CaptionShown = false, Hovered = false, ListShown = false;
    TPlayerState State = psPlaying;
    int Buffering = -1, Minimizes = 0, DurationUpdates = 0;
    // BarPos starts at -1, and tests put it back to -1 before a tick that must not move the bar.
    // Any write then shows, even one with the old position.
    qint64 Pos = 0, Dur = 0, BarMax = 0, BarPos = -1;
    QString StreamTitle, EntryTitle;
    QList<int> Commands;
    QList<qint64> Seeks;
    QStringList Infos;
};

}  // namespace

TEST(MainTimers, TickFollowsThePlayer) {
    FakeTickEnv env;
    TMainTimers timers(env);
    env.Pos = 5000;
    env.Dur = 60000;
    timers.TimerTimer();
    EXPECT_EQ(timers.FGlobalPos, 5000);
    EXPECT_EQ(env.BarMax, 60000);
    EXPECT_EQ(env.BarPos, 5000);

    // A broken duration counts as none and the bar is not moved.
    env.Dur = 36000000000LL;
    // 36,000,000,000 ms is 10,000 hours. The position is still 5000, so without this reset a wrong
    // write of the same value to the bar would go unnoticed.
    env.BarPos = -1;
    timers.TimerTimer();
    EXPECT_EQ(timers.FGlobalDur, 0);
    EXPECT_EQ(env.BarPos, -1);

    // The playing entry was taken off the list while the file plays on: the time still moves.
    env.Dur = 60000;
    env.Entry = false;
    // A new position is needed here: with 5000 again, a clock that had stopped would look the same
    // as one that runs.
    env.Pos = 7000;
    timers.TimerTimer();
    EXPECT_EQ(timers.FGlobalPos, 7000);
    EXPECT_EQ(env.BarPos, 7000);

    // Reloaded in place: while the file opens again, the place shown stays.
    env.BarPos = -1;
    // Stopped and unloaded is also what a real stop looks like. Only the Reopening flag tells the
    // two apart, and clearing it below, with nothing else changed, sends the position to 0.
    env.State = psStopped;
    env.Loaded = false;
    env.Reopening = true;
    timers.TimerTimer();
    EXPECT_EQ(timers.FGlobalPos, 7000);
    EXPECT_EQ(timers.FGlobalDur, 60000);

    // Stopped: nothing reaches the bar.
    env.Reopening = false;
    timers.TimerTimer();
    EXPECT_EQ(timers.FGlobalPos, 0);
    EXPECT_EQ(env.BarPos, -1);
}

TEST(MainTimers, TheTickSleepsOnlyWhenNothingPlaysMovesOrCountsDown) {
    const struct {
        TPlayerState State;
        bool URL;
        bool Busy;
    } states[] = {
        {psPlaying, false, true}, {psLoading, false, true},  {psSpeedPlay, false, true},
        {psPaused, false, false}, {psStopped, false, false}, {psNone, false, false},
        {psPaused, true, true},  // a paused stream goes on buffering
    };
    for (const auto& c : states) {
        FakeTickEnv env;
        TMainTimers timers(env);
        env.State = c.State;
        env.URL = c.URL;
        env.Pos = 5000;
        env.Dur = 60000;
        timers.TimerTimer();
        // The first tick sees the position and length change from their starting values, which
        // alone keeps the timer awake. Only after a second tick without news does Busy depend on
        // the state of the player.
        timers.TimerTimer();
        EXPECT_EQ(timers.Busy(), c.Busy) << "state " << int(c.State) << (c.URL ? " of a stream" : "");
    }

    FakeTickEnv env;
    TMainTimers timers(env);
    env.State = psPaused;
    env.Dur = 60000;
    timers.TimerTimer();
    timers.TimerTimer();
    ASSERT_FALSE(timers.Busy());
    env.Pos = 42000;  // a seek while paused lands
    timers.TimerTimer();
    // The jump from 0 to 42000 buys one more tick. That one finds the position unchanged, and Busy
    // turns false again.
    EXPECT_TRUE(timers.Busy());
    EXPECT_EQ(env.BarPos, 42000);
    timers.TimerTimer();
    EXPECT_FALSE(timers.Busy());
}

TEST(MainTimers, TheSecondTickKeepsOnlyForItsCountdownsAndWatches) {
    FakeTickEnv env;
    // No tick is run in this test: SecondTickBusy answers from the settings and the state as they
    // are at the moment of the call.
    env.State = psPaused;
    TMainTimers timers(env);
    EXPECT_FALSE(timers.SecondTickBusy());
    // This flag arms the countdown. The field of the same name in Settings is its length, as the
    // test of the second tick shows.
    timers.ExitOnPause = true;
    EXPECT_TRUE(timers.SecondTickBusy()) << "the pause counts down to its action";
    // Each reason is switched off before the next is switched on, so a true answer can have only
    // one cause.
    timers.ExitOnPause = false;
    timers.Settings.MonitoringUrls = true;
    EXPECT_TRUE(timers.SecondTickBusy()) << "the clipboard is watched";
    timers.Settings.MonitoringUrls = false;
    timers.Settings.MinimizeAudioNotActive = 5;
    EXPECT_FALSE(timers.SecondTickBusy()) << "an active player counts nothing";
    env.Active = false;
    EXPECT_TRUE(timers.SecondTickBusy()) << "an inactive one counts its seconds";
}

TEST(MainTimers, EveryCountdownEndsBeforeTheTickSleeps) {
    // Ticks only as long as Busy asks for it, like an owner that stops its timer when Busy turns
    // false. If Busy gave up before a countdown ended, the effect expected afterwards would be
    // missing. The limit of 100 ends the loop should Busy never turn false.
    const auto tickWhileBusy = [](TMainTimers& timers) {
        for (int i = 0; i < 100 && timers.Busy(); ++i)
            timers.TimerTimer();
    };
    FakeTickEnv env;
    env.State = psPaused;
    TMainTimers timers(env);
    timers.TimerTimer();
    ASSERT_FALSE(timers.Busy());

    timers.Settings.MouseTimeOut = 2;
    env.Full = true;
    env.ControlShown = false;
    timers.ResetMouseTimeOut();
    tickWhileBusy(timers);
    EXPECT_FALSE(env.CursorVisible) << "the cursor hid in full screen";

    timers.TimerDbl = 1;
    tickWhileBusy(timers);
    EXPECT_EQ(env.Minimizes, 1);

    timers.Settings.PauseDeActivation = true;
    timers.flDeActivate = 2;
    tickWhileBusy(timers);
    // Exactly one command, although the fake stays paused after it: the countdown must not fire
    // again while the loop runs out.
    EXPECT_EQ(env.Commands, QList<int>({QVC_PLAYBACK_STOP_PLAY}));
}

TEST(MainTimers, TimeLineStripFollowsPlayback) {
    FakeTickEnv env;
    TMainTimers timers(env);
    env.ControlShown = false;
    env.Pos = 15000;
    env.Dur = 60000;
    timers.TimerTimer();
    EXPECT_FALSE(env.StripVisible);  // switched off in the settings
    EXPECT_EQ(env.StripLeft, -1);

    timers.Settings.MinTL = true;
    timers.TimerTimer();
    EXPECT_TRUE(env.StripVisible);
    EXPECT_EQ(env.StripWidth, 800);
    // A quarter of the file has played: 800 * 15000 / 60000 = 200.
    EXPECT_EQ(env.StripLeft, 200);

    // While the window mode changes the strip keeps its width; the played part still moves.
    env.StripFlag = false;
    env.PanelWidth = 1200;
    env.Pos = 30000;
    timers.TimerTimer();
    EXPECT_EQ(env.StripWidth, 800);
    // Half of the old width, 800 * 30000 / 60000 = 400. The panel's new width of 1200 would have
    // given 600.
    EXPECT_EQ(env.StripLeft, 400);
    EXPECT_FALSE(env.StripVisible);
    env.StripFlag = true;

    // The control panel shows the position itself; the strip, hidden, takes the panel's width again.
    env.ControlShown = true;
    timers.TimerTimer();
    EXPECT_FALSE(env.StripVisible);
    EXPECT_EQ(env.StripWidth, 1200);
    // Now reckoned from the new width: 1200 * 30000 / 60000 = 600. The strip is kept up to date
    // while hidden, so it is right when it shows again.
    EXPECT_EQ(env.StripLeft, 600);
    env.ControlShown = false;

    // An unknown length leaves the played part where it was.
    env.Dur = 0;
    env.Pos = 45000;
    timers.TimerTimer();
    EXPECT_TRUE(env.StripVisible);
    // Without a length there is no ratio to draw, so the strip stays visible and keeps the 600
    // from the tick before.
    EXPECT_EQ(env.StripLeft, 600);

    for (TPlayerState state : {psStopped, psNone}) {
        // Each round goes back to playing and asserts the strip is visible, so its hiding can only
        // come from the state under test and not from the round before.
        env.State = psPlaying;
        timers.TimerTimer();
        ASSERT_TRUE(env.StripVisible);
        env.State = state;
        timers.TimerTimer();
        EXPECT_FALSE(env.StripVisible);
    }
}

TEST(MainTimers, BufferingAndStreamTitles) {
    FakeTickEnv env;
    TMainTimers timers(env);
    env.Buffering = 30;
    timers.TimerTimer();
    EXPECT_EQ(env.Infos, QStringList({"Caption.BufferingData 30"}));
    // Zero ends the buffering without a message and puts both remembered values back to -1.
    env.Buffering = 0;
    timers.TimerTimer();
    EXPECT_EQ(timers.prevBuf, -1);
    EXPECT_EQ(timers.bufPg, -1);
    // A full cache is a stream that plays: nothing is said, tick after tick.
    env.Buffering = 100;
    timers.TimerTimer();
    timers.TimerTimer();
    EXPECT_EQ(env.Infos, QStringList({"Caption.BufferingData 30"}));
    env.Buffering = 70;
    timers.TimerTimer();
    // Reaching 100 after 70 adds no message of its own; it only closes the buffering that the 70
    // had opened.
    env.Buffering = 100;
    timers.TimerTimer();
    EXPECT_EQ(env.Infos, QStringList({"Caption.BufferingData 30", "Caption.BufferingData 70"}));
    EXPECT_EQ(timers.prevBuf, -1) << "the buffering has ended";

    env.URL = true;
    env.StreamTitle = "Song";
    // The six ticks above ran without a URL and do not count towards the poll. If they did, the
    // eleventh would fall on the fifth of these and the title would already be set.
    for (int i = 0; i < 10; ++i)
        timers.TimerTimer();
    EXPECT_TRUE(env.EntryTitle.isEmpty());  // polled only every eleventh tick
    EXPECT_EQ(env.CaptionRefreshes, 0);
    timers.TimerTimer();
    EXPECT_EQ(env.EntryTitle, "Song");
    EXPECT_EQ(env.CaptionRefreshes, 1);
    // The next entry's stream names nothing: the title its list gave it stays.
    env.EntryTitle = "Net Show Two";
    env.StreamTitle.clear();
    // Eleven ticks are a whole period, so the title is asked for once in this loop. The empty
    // answer must neither overwrite the entry's title nor refresh the caption.
    for (int i = 0; i < 11; ++i)
        timers.TimerTimer();
    EXPECT_EQ(env.EntryTitle, "Net Show Two");
    EXPECT_EQ(env.CaptionRefreshes, 1);

    // An audio entry with bookmarks has its caption (the bookmark played) refreshed every tick.
    env.URL = false;
    env.BookmarkCaption = true;
    timers.TimerTimer();
    timers.TimerTimer();
    // One refresh from the stream title and one for each of the two ticks here. After the file is
    // unloaded the number must stay at 3.
    EXPECT_EQ(env.CaptionRefreshes, 3);
    env.Loaded = false;
    timers.TimerTimer();
    EXPECT_EQ(env.CaptionRefreshes, 3);
}

TEST(MainTimers, CursorHidesInFullScreenAfterTheTimeOut) {
    FakeTickEnv env;
    TMainTimers timers(env);
    timers.Settings.MouseTimeOut = 1;
    env.Full = true;
    env.ControlShown = false;
    timers.ResetMouseTimeOut();
    // With a time-out of 1 the cursor outlasts four ticks and hides on the fifth.
    for (int i = 0; i < 4; ++i)
        timers.TimerTimer();
    EXPECT_TRUE(env.CursorVisible) << "within the time-out";
    timers.TimerTimer();
    EXPECT_FALSE(env.CursorVisible);
    // Leaving full screen is enough to bring the cursor back on the next tick, with no mouse
    // movement and no call of ResetMouseTimeOut.
    env.Full = false;
    timers.TimerTimer();
    EXPECT_TRUE(env.CursorVisible) << "outside full screen";
}

// Which panels keep the pointer over the picture in full screen once the time-out has run out; the
// pointer setting of the full-screen panels decides for the control panel and the caption.
TEST(MainTimers, FullScreenPanelsKeepThePointerOnlyWithTheirSetting) {
    // One row of the table: the setting, the four things that may keep the pointer, and in shown
    // the expected result. Hovered panels and the playlist keep the pointer without the setting;
    // the control panel and the caption need it.
    struct Case {
        const char* name;
        bool keepSetting, control, caption, hovered, list;
        bool shown;
    };
    const Case cases[] = {
        {"no panel", false, false, false, false, false, false},
        {"no panel, setting on", true, false, false, false, false, false},
        {"control panel, setting off", false, true, false, false, false, false},
        {"control panel, setting on", true, true, false, false, false, true},
        {"caption, setting off", false, false, true, false, false, false},
        {"caption, setting on", true, false, true, false, false, true},
        {"panels shown by hovering", false, true, true, true, false, true},
        {"playlist panel", false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTickEnv env;
        TMainTimers timers(env);
        timers.Settings.MouseTimeOut = 1;
        timers.Settings.ShowMouseFSp = c.keepSetting;
        env.Full = true;
        env.ControlShown = c.control;
        env.CaptionShown = c.caption;
        env.Hovered = c.hovered;
        env.ListShown = c.list;
        timers.ResetMouseTimeOut();
        // One tick more than the five after which a time-out of 1 hides the cursor, so a pointer
        // still visible is held by a panel and not by time left over.
        for (int i = 0; i < 6; ++i)
            timers.TimerTimer();
        EXPECT_EQ(env.CursorVisible, c.shown);
    }
}

TEST(MainTimers, DelayedMinimiseAndResumeAfterDeactivation) {
    FakeTickEnv env;
    TMainTimers timers(env);
    // A value of 1 delays the action by one tick: the first tick does nothing, the second
    // minimises and leaves the counter at 0, so it happens once.
    timers.TimerDbl = 1;
    timers.TimerTimer();
    EXPECT_EQ(env.Minimizes, 0);
    timers.TimerTimer();
    EXPECT_EQ(env.Minimizes, 1);
    EXPECT_EQ(timers.TimerDbl, 0);

    timers.Settings.PauseDeActivation = true;
    timers.flDeActivate = 2;
    env.State = psPaused;
    // With flDeActivate at 2, four ticks pass in silence and the fifth sends the command.
    for (int i = 0; i < 4; ++i)
        timers.TimerTimer();
    EXPECT_TRUE(env.Commands.isEmpty());
    timers.TimerTimer();
    EXPECT_EQ(env.Commands, QList<int>({QVC_PLAYBACK_STOP_PLAY}));
}

TEST(MainTimers, SecondTickRestartsResumesAndEndsThePause) {
    FakeTickEnv env;
    TMainTimers timers(env);
    timers.Settings.CyclicRestart = 10;
    // The limit has to be exceeded, not just reached: ten ticks send nothing, the eleventh asks
    // for the next entry and leaves the counter at 1 rather than 0.
    for (int i = 0; i < 10; ++i)
        timers.TimerSeekTimer();
    EXPECT_TRUE(env.Commands.isEmpty());
    timers.TimerSeekTimer();
    EXPECT_EQ(env.Commands, QList<int>({QVC_PLAYLIST_NEXT}));
    EXPECT_EQ(timers.countrestart, 1);

    timers.PostponedSeek = 42000;
    timers.TimerSeekTimer();
    EXPECT_EQ(env.Seeks, QList<qint64>({42000}));
    // The postponed seek is used up by the tick that performs it, so this one adds no second jump.
    timers.TimerSeekTimer();
    EXPECT_EQ(env.Seeks.size(), 1);

    env.Commands.clear();
    // The cyclic restart is switched off first, since its command would land in the same list as
    // the exit command.
    timers.Settings.CyclicRestart = 0;
    timers.Settings.ExitOnPause = 2;
    timers.ExitOnPause = true;
    env.State = psPaused;
    timers.TimerSeekTimer();
    timers.TimerSeekTimer();
    EXPECT_TRUE(env.Commands.isEmpty());
    // With a limit of 2 the third tick in pause acts. It also clears the flag, so the exit is not
    // asked for again.
    timers.TimerSeekTimer();
    EXPECT_EQ(env.Commands, QList<int>({QVC_APPLICATION_EXIT}));
    EXPECT_FALSE(timers.ExitOnPause);
}

TEST(MainTimers, ClipboardAddressesOpenTheUrlDialogOnce) {
    FakeTickEnv env;
    TMainTimers timers(env);
    env.Clipboard = "http://host/a.mp3";
    timers.TimerSeekTimer();
    EXPECT_TRUE(env.Commands.isEmpty());  // the watch is off
    timers.Settings.MonitoringUrls = true;
    // The address has been on the clipboard since before the watch was on. It still opens the
    // dialog, so an address passed over while the watch is off does not count as seen.
    timers.TimerSeekTimer();
    timers.TimerSeekTimer();  // the same address again
    EXPECT_EQ(env.Commands, QList<int>({QVC_FILE_OPEN_URL}));
    EXPECT_EQ(env.Raised, 1);
    env.Clipboard = "just text";
    timers.TimerSeekTimer();
    env.Clipboard = "http://" + QString(1017, 'a');  // 1,024 characters
    timers.TimerSeekTimer();
    EXPECT_EQ(env.Commands.size(), 1);
    // One character less makes 1,023, which is accepted, so the limit lies between the two
    // lengths. The address also differs from the first one, so it is not dropped as a repeat.
    env.Clipboard.chop(1);
    timers.TimerSeekTimer();
    EXPECT_EQ(env.Commands.size(), 2);
}

TEST(MainTimers, AnUnattendedAudioPlayerMinimises) {
    FakeTickEnv env;
    TMainTimers timers(env);
    timers.Settings.MinimizeAudioNotActive = 3;
    env.Active = false;
    timers.TimerSeekTimer();
    timers.TimerSeekTimer();
    env.Active = true;  // the count starts again
    timers.TimerSeekTimer();
    env.Active = false;
    // Counting from one again, this tick and the next reach only two. Had the two earlier ticks
    // been kept, this one would have been the third and minimised the window.
    timers.TimerSeekTimer();
    timers.TimerSeekTimer();
    EXPECT_TRUE(env.Commands.isEmpty());
    timers.TimerSeekTimer();
    EXPECT_EQ(env.Commands, QList<int>({QVC_WINDOW_MINIMIZE}));

    env.Commands.clear();
    env.Video = true;  // a film is left alone
    // Six ticks are twice the limit of 3, so only the video can be holding the window back.
    for (int i = 0; i < 6; ++i)
        timers.TimerSeekTimer();
    EXPECT_TRUE(env.Commands.isEmpty());
}

TEST(MainTimers, AutoSeekJumpsOverEnabledIntervals) {
    FakeTickEnv env;
    TMainTimers timers(env);
    env.Dur = 600000;
    // Each interval has a start, an end and a switch. The position 16000 lies in the first two,
    // but the first is off and must not hide the second, which is on.
    env.Intervals = {{10000, 20000, false}, {15000, 30000, true}, {590000, 600000, true}};
    env.Pos = 16000;
    timers.TimerSeekTimer();
    EXPECT_TRUE(env.Seeks.isEmpty());  // switched off
    timers.Settings.EnableOE = true;
    env.State = psPaused;
    timers.TimerSeekTimer();
    EXPECT_TRUE(env.Seeks.isEmpty());
    env.State = psPlaying;
    timers.TimerSeekTimer();
    // The jump goes 100 ms past the end of the interval, 30000 + 100, so the new position no
    // longer lies inside it.
    EXPECT_EQ(env.Seeks, QList<qint64>({30100}));
    env.Pos = 595000;  // an interval reaching the last second: the next entry
    timers.TimerSeekTimer();
    EXPECT_EQ(env.Nexts, 1);
    // Outside every interval. The number of seeks, still 1, also proves that the interval at the
    // end of the file moved on to the next entry without seeking.
    env.Pos = 40000;
    timers.TimerSeekTimer();
    EXPECT_EQ(env.Seeks.size(), 1);
    EXPECT_EQ(env.Nexts, 1);
}

TEST(MainTimers, ABLoopJumpsBackFromB) {
    struct Case {
        TPlayerState State;
        int LoopState;
        qint64 Pos;
        bool Seeks;
    } cases[] = {
        {psPlaying, 2, 8000, true},   // past B
        {psPlaying, 2, 7000, true},   // exactly at B
        {psPlaying, 2, 6999, false},  // before B
        {psPaused, 2, 9000, true},    // paused past B counts too
        {psPlaying, 1, 9000, false},  // only A set
        {psPlaying, 0, 9000, false},  // off
        {psStopped, 2, 9000, false},  // stopped
        {psNone, 2, 9000, false},
        {psPlaying, 2, 70000, true},  // a position beyond the length is held at the length first
    };
    for (const Case& c : cases) {
        FakeTickEnv env;
        TMainTimers timers(env);
        env.State = c.State;
        env.Pos = c.Pos;
        env.Dur = 60000;
        // A is at 3000 and B at 7000. The last number tells how much is set: 2 for both points, 1
        // for A alone, 0 for off. Only 2 loops.
        env.Loop = {3000, 7000, c.LoopState};
        timers.TimerTimer();
        // The fake's position does not follow the seek, so with a single tick the expected list
        // holds one jump to A or nothing.
        EXPECT_EQ(env.Seeks, c.Seeks ? QList<qint64>({3000}) : QList<qint64>())
            << "state " << c.State << " loop " << c.LoopState << " pos " << c.Pos;
    }
}

TEST(MainTimers, StayOnTopFollowsTheIndex) {
    struct Case {
        int Idx;
        TPlayerState State;
        bool Loaded, Video, Full, OnTop, Blocked;
        // The calls expected from one tick. An empty list means the window is left as it is,
        // whether it was on top or not, which is not the same as being taken off.
        QList<bool> Calls;
    } cases[] = {
        {2, psPlaying, true, true, false, false, false, {true}},
        {2, psPlaying, true, true, false, true, false, {}},      // already on top
        {2, psPlaying, true, true, false, false, true, {}},      // a dialog is open
        {2, psPlaying, true, false, false, false, false, {}},    // no video
        {2, psPlaying, false, true, false, false, false, {}},    // nothing loaded
        {2, psPlaying, true, true, true, false, false, {true}},  // full screen does not matter here
        {2, psPaused, true, true, false, true, false, {false}},  // paused: off the top
        {2, psPaused, true, false, false, true, false, {}},      // paused audio stays
        {2, psStopped, true, true, false, true, false, {}},
        {1, psPlaying, true, true, false, false, false, {true}},
        {1, psPaused, true, true, false, false, true, {true}},  // always: state and dialogs do not matter
        {1, psPlaying, true, true, false, true, false, {}},
        {1, psPlaying, true, true, true, false, false, {}},  // not in full screen
        {1, psPlaying, true, false, false, false, false, {}},
        {0, psPlaying, true, true, false, false, false, {}},
    };
    int row = 0;
    for (const Case& c : cases) {
        FakeTickEnv env;
        TMainTimers timers(env);
        // As the table has it, 2 follows the player, on top while a video plays and off when it is
        // paused; 1 wants a video on top whatever the state, except in full screen; 0 leaves the
        // window alone.
        timers.Settings.OnTopIdx = c.Idx;
        env.State = c.State;
        env.Loaded = c.Loaded;
        env.Video = c.Video;
        env.Full = c.Full;
        env.OnTop = c.OnTop;
        env.Block.Blocked = c.Blocked;
        timers.TimerTimer();
        EXPECT_EQ(env.OnTopCalls, c.Calls) << "row " << row;
        ++row;
    }
}

TEST(MainTimers, BlockedStayOnTopLogsItsCausesEvery50Ticks) {
    FakeTickEnv env;
    TMainTimers timers(env);
    timers.Settings.OnTopIdx = 2;
    env.Block = {true, {"frConfig", "pmFull"}};
    env.Video = false;
    // The log is held back for 49 ticks and written on the 50th, one line for each cause with the
    // missing video first. The next 50 ticks add the same three lines, which makes six.
    for (int i = 0; i < 49; ++i)
        timers.TimerTimer();
    EXPECT_TRUE(env.Logs.isEmpty());
    timers.TimerTimer();
    EXPECT_EQ(env.Logs, QStringList({"not SetStayOnTop :not DSH.HasVideo", "not SetStayOnTop :frConfig",
                                     "not SetStayOnTop :pmFull"}));
    for (int i = 0; i < 50; ++i)
        timers.TimerTimer();
    EXPECT_EQ(env.Logs.size(), 6);

    // Unblocked, the window goes on top and the count starts again.
    env.Logs.clear();
    env.Video = true;
    env.Block = {};
    // Thirty ticks but a single call: once the fake reports that it is on top, there is nothing
    // left to ask for.
    for (int i = 0; i < 30; ++i)
        timers.TimerTimer();
    EXPECT_EQ(env.OnTopCalls, QList<bool>({true}));
    // Taken off by hand, because a window already on top gives the blocked ticks nothing to
    // report.
    env.OnTop = false;
    env.Block = {true, {"AltIsPressed"}};
    // If the 30 unblocked ticks had counted, the message would come on the 20th of these. Silence
    // through all 49 shows that the count began again.
    for (int i = 0; i < 49; ++i)
        timers.TimerTimer();
    EXPECT_TRUE(env.Logs.isEmpty());
    timers.TimerTimer();
    EXPECT_EQ(env.Logs, QStringList({"not SetStayOnTop :AltIsPressed"}));
    EXPECT_EQ(env.OnTopCalls, QList<bool>({true}));
}

TEST(MainTimers, StayOnTopBlockers) {
    // Starts from blockers that are all off, lets the caller set a few, and returns the verdict of
    // OnTopBlocking. Each case thus names only what differs from an idle program, and no timers
    // are involved.
    auto with = [](auto set) {
        TOnTopBlockers b;
        set(b);
        return OnTopBlocking(b);
    };
    EXPECT_FALSE(with([](TOnTopBlockers&) {}).Blocked);

    // The extended open dialogs are named as the open dialog, once.
    TOnTopBlock open = with([](TOnTopBlockers& b) {
        b.OpenWindows = {"frmOpenExDialog", "frSubsExDialog", "frsAbout", "frmAddRadio"};
    });
    EXPECT_TRUE(open.Blocked);
    // Four windows give two causes: both extended dialogs become the one name frmOpenDialog,
    // frsAbout keeps its own, and frmAddRadio is left out.
    EXPECT_EQ(open.Causes, QStringList({"frmOpenDialog", "frsAbout"}));

    // A window that does not block (not in the list) does nothing.
    EXPECT_FALSE(with([](TOnTopBlockers& b) { b.OpenWindows = {"frmAddRadio"}; }).Blocked);

    // The Open URL dialog blocks only when shown, but is named while anything else blocks.
    EXPECT_FALSE(with([](TOnTopBlockers& b) { b.OpenURLExists = true; }).Blocked);
    TOnTopBlock url = with([](TOnTopBlockers& b) {
        b.OpenURLExists = true;
        b.PopupMenuOpen = true;
    });
    EXPECT_TRUE(url.Blocked);
    EXPECT_EQ(url.Causes, QStringList({"frOpenURL", "pmFull"}));
    EXPECT_TRUE(with([](TOnTopBlockers& b) { b.OpenURLExists = b.OpenURLVisible = true; }).Blocked);

    // A modal file dialog is the open dialog unless a folder or playlist dialog says what it is.
    EXPECT_EQ(with([](TOnTopBlockers& b) { b.ModalFileDialog = true; }).Causes,
              QStringList({"frmOpenDialog"}));
    // The folder dialog's own name replaces the general one, so a single dialog is not reported
    // twice.
    EXPECT_EQ(with([](TOnTopBlockers& b) {
                  b.ModalFileDialog = true;
                  b.SelectFolderDialogIsVisible = true;
              }).Causes,
              QStringList({"SelectFolderDialogIsVisible"}));

    // Any other modal dialog blocks without a name; the flags each name themselves.
    TOnTopBlock other = with([](TOnTopBlockers& b) { b.OtherModal = true; });
    EXPECT_TRUE(other.Blocked);
    EXPECT_TRUE(other.Causes.isEmpty());
    // The causes are compared as an ordered list, so a change in the order of the checks breaks
    // this test. The scheduler is reported as IsSchedulerVisible, which differs from the name of
    // its field.
    EXPECT_EQ(with([](TOnTopBlockers& b) {
                  b.SchedulerVisible = b.PlaylistSaveASDialogIsVisible = b.ReportDialogIsVisible =
                      b.AltIsPressed = true;
              }).Causes,
              QStringList({"IsSchedulerVisible", "PlaylistSaveASDialogIsVisible", "ReportDialogIsVisible",
                           "AltIsPressed"}));
}
