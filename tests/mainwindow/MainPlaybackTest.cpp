// Playback on its own, against small fakes of the window and the roles it uses, over a player bound to the
// recording renderer: play, pause, stop and speed play with what each mirrors, the mute, the station flag
// and the count of opens and closes.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <stdexcept>

#include "MapPrefs.h"
#include "core/SettingsSnapshot.h"
#include "mainwindow/MainPlayback.h"
#include "platform/SystemVolume.h"
#include "playback/FakeHost.h"
#include "playback/FakeRenderer.h"
#include "playback/Player.h"

using namespace qv;

namespace {

MapPrefs* PlaybackPrefsNow = nullptr;
TCorePrefs* PlaybackTestPrefs() {
    return PlaybackPrefsNow;
}

// The window: what playback showed and asked, in order.
struct PlaybackFakeWindow : TPlaybackWindow {
    QStringList calls;
    int volume = 80;
    qint64 shownPosition = 0;
    bool onTop = true;

    void ShowPlayAction(TPlayAction action) override { calls << "action " + QString::number(int(action)); }
    void SetModel(const QString& name, int value) override { calls << name + "=" + QString::number(value); }
    void ShowStoppedButtons() override { calls << "stopped buttons"; }
    void ShowMuteButton(bool down) override { calls << (down ? "mute down" : "mute up"); }
    void ShowNothingLoaded() override { calls << "nothing loaded"; }
    void ForgetShownPosition() override { shownPosition = 0; }
    qint64 ShownPosition() const override { return shownPosition; }
    void DisarmExitOnPause() override {}
    void PauseBegins(bool exitOnPause) override { calls << (exitOnPause ? "pause, exit armed" : "pause"); }
    bool FrameStepEnabled() const override { return true; }
    bool FrameStepHeld() const override { return false; }
    void PlaybackChanged() override {}
    void DropForeignIntervals() override {}
    void KeepScreenAwake(bool on) override { calls << (on ? "awake" : "may sleep"); }
    void LeaveStayOnTop() override { onTop = false; }
    QString TagsTitle(const QString&) const override { return {}; }
    const TPlayEntry* PlayingEntry() const override { return nullptr; }
    TOpenStart* ListOpenOnItsWay() const override { return nullptr; }
    TPlaybackDialogs& Dialogs() override { throw std::logic_error("no dialogs here"); }
    void RepaintVideo() override {}
    int Volume() const override { return volume; }
    void SetVolume(int v) override { volume = v; }
    void MoveVolumeBar(int pos) override { volume = pos; }
    void ApplyVolume(bool showInfo) override { calls << (showInfo ? "volume shown" : "volume"); }
    qint64 SeekBarPosition() const override { return 0; }
    void ClearSeekBarMarks() override {}
    void SetSeekBarMark(int, qint64) override {}
    void SubsLoadExternal(const QString&) override {}
    void RecordHistory() override {}
    void RememberPlayPosition() override {}
};

// The settings, the caption and the playlist as playback reaches them.
struct PlaybackFakeRoles : TSettingsRole, TWindowRole, TListRole {
    TSettingsSnapshot st;
    QStringList calls;
    int count = 0, playPos = -1, selected = -1;

    TSettingsSnapshot& Snapshot() override { return st; }
    QString StartupError() const override { return {}; }
    void SetCaption(const QString& text) override { calls << "caption '" + text + "'"; }
    void Info(const QString& text) override { calls << "info " + text; }

    int PlCount() const override { return count; }
    int PlPlayPos() const override { return playPos; }
    void PlSetPlayPos(int index) override { playPos = index; }
    int PlSelIndex() const override { return selected; }
    void PlPlayEntry(int index, TOpenStart = {}) override { calls << "play entry " + QString::number(index); }
    bool PlAddKept(const QString&, const TQvpRead&, int) override { return false; }
    bool PlSaveQVPOnWorker(const QString&) override { return false; }
    void MHPlaySel(int) override {}
};

struct PlaybackRig {
    QTemporaryDir dir;
    FakeRenderer renderer;
    FakeHost host;
    PlaybackFakeWindow window;
    PlaybackFakeRoles roles;
    MapPrefs prefs;
    TMainPlayback playback{
        window, {roles, roles, roles}, host, SystemVolumeService::Get(), &PlaybackTestPrefs};

    PlaybackRig() {
        PlaybackPrefsNow = &prefs;
        host.prefsFolder = host.programFolder = dir.path();
        roles.st.stShowPosDurInfO = false;
    }
    ~PlaybackRig() { PlaybackPrefsNow = nullptr; }

    // A player with a file loaded, playing, as after an open.
    TPlayer& Loaded(bool hasVideo) {
        TPlayer& player = playback.CreatePlayer(renderer.Resolver());
        EXPECT_TRUE(player.Init());
        player.LoadedFileName = dir.filePath("film.mkv");
        playback.MediaLoaded(hasVideo);
        renderer.state = psPlaying;
        window.calls.clear();
        roles.calls.clear();
        return player;
    }
};

}  // namespace

// Speed play remembers the volume it began at once, plays faster with the volume the settings ask, and a
// play returns to the normal rate and volume; the state reads as speed play only while it lasts.
TEST(MainPlayback, SpeedPlayKeepsTheVolumeItBeganAtAndPlayReturnsToIt) {
    PlaybackRig rig;
    rig.Loaded(true);
    rig.roles.st.stSpeedPlayRate = 40;
    rig.roles.st.stAdvSpeedVolume = true;
    rig.roles.st.stProcVolSpeed = 50;

    rig.playback.SpeedPlay(false);
    EXPECT_EQ(rig.playback.GetPlayerState(), psSpeedPlay);
    EXPECT_TRUE(rig.playback.SpeedPlayHeld());
    EXPECT_FLOAT_EQ(rig.renderer.rate, 4.0f);
    EXPECT_EQ(rig.playback.NormalSpeedVolume(), 80);
    EXPECT_EQ(rig.window.volume, 40);
    // Asked again while it runs (a restart): the volume to return to stays the first one.
    rig.playback.SpeedPlay(true);
    EXPECT_EQ(rig.playback.NormalSpeedVolume(), 80);

    // Asked again without a restart: it ends, as a play does.
    rig.playback.SpeedPlay(false);
    EXPECT_FALSE(rig.playback.SpeedPlayHeld());
    EXPECT_EQ(rig.playback.GetPlayerState(), psPlaying);
    EXPECT_FLOAT_EQ(rig.renderer.rate, 1.0f);
    EXPECT_EQ(rig.window.volume, 80);
}

// A pause while playing arms the exit on pause as the settings say and shows the pause; a pause while
// paused or with nothing loaded does nothing; speed play ends with it.
TEST(MainPlayback, PauseActsOnlyOnMediaThatPlays) {
    PlaybackRig rig;
    rig.playback.Pause();  // no player yet
    EXPECT_FALSE(rig.window.calls.contains("pause"));

    rig.Loaded(true);
    rig.roles.st.stExitOnPause = 1;
    rig.playback.SpeedPlayPressed();
    rig.playback.Pause();
    EXPECT_TRUE(rig.window.calls.contains("pause, exit armed")) << rig.window.calls.join(", ").toStdString();
    EXPECT_TRUE(rig.window.calls.contains("action " + QString::number(int(TPlayAction::Pause))));
    EXPECT_FALSE(rig.playback.SpeedPlayHeld());
    EXPECT_EQ(rig.playback.GetPlayerState(), psPaused);

    rig.window.calls.clear();
    rig.playback.Pause();
    EXPECT_FALSE(rig.window.calls.contains("pause, exit armed"));
}

// A stop forgets the loaded file, its picture and the station, counts a close, shows nothing loaded and
// the logo, and leaves the stay-on-top only where it was for playing.
TEST(MainPlayback, StopForgetsTheFileAndCountsAClose) {
    const struct {
        int onTopIdx;
        bool onTopAfter;
    } cases[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        PlaybackRig rig;
        rig.Loaded(true);
        rig.roles.st.stOnTopIdx = c.onTopIdx;
        rig.roles.playPos = 3;
        rig.playback.StationReports().StreamKindReported("MP3", false);
        rig.window.shownPosition = 5000;
        const int generation = rig.playback.MediaGeneration();

        rig.playback.Stop();
        EXPECT_TRUE(rig.playback.LoadedFileName().isEmpty());
        EXPECT_FALSE(rig.playback.HasVideo());
        EXPECT_FALSE(rig.playback.ScreenShotEnabled());
        EXPECT_EQ(rig.playback.GetPlayerState(), psStopped);
        EXPECT_EQ(rig.playback.MediaGeneration(), generation + 1);
        EXPECT_EQ(rig.window.shownPosition, 0);
        EXPECT_TRUE(rig.window.calls.contains("nothing loaded"));
        EXPECT_TRUE(rig.window.calls.contains("may sleep"));
        EXPECT_EQ(rig.host.logoShown, 1);
        EXPECT_EQ(rig.host.prefs.value("Last.PlayListIdx"), "3");
        EXPECT_EQ(rig.window.onTop, c.onTopAfter) << c.onTopIdx;
        EXPECT_TRUE(rig.roles.calls.contains("caption ''"));
    }
}

// With nothing loaded, play starts the playlist: the selected entry when none was playing, else the
// playing one; an empty playlist plays nothing.
TEST(MainPlayback, PlayWithNothingLoadedStartsThePlaylist) {
    const struct {
        int count, playPos, selected;
        QString played;
    } cases[] = {{3, -1, 2, "play entry 2"}, {3, 1, 2, "play entry 1"}, {3, -1, -1, "play entry 0"}};
    for (const auto& c : cases) {
        PlaybackRig rig;
        ASSERT_TRUE(rig.playback.CreatePlayer(rig.renderer.Resolver()).Init());
        rig.roles.count = c.count;
        rig.roles.playPos = c.playPos;
        rig.roles.selected = c.selected;
        rig.playback.Play();
        EXPECT_EQ(rig.roles.calls, QStringList{c.played});
    }
}

// Playing a film keeps the screen awake; a file without a picture does not.
TEST(MainPlayback, PlayKeepsTheScreenAwakeForAFilmOnly) {
    for (const bool hasVideo : {true, false}) {
        PlaybackRig rig;
        rig.Loaded(hasVideo);
        rig.renderer.state = psPaused;
        rig.playback.Play();
        EXPECT_EQ(rig.playback.GetPlayerState(), psPlaying);
        EXPECT_EQ(rig.window.calls.contains("awake"), hasVideo);
        EXPECT_EQ(rig.playback.ScreenShotEnabled(), hasVideo);
    }
}

// The mute button flips the mute, stores it and shows the volume; the core's mute sets it without either.
TEST(MainPlayback, MuteIsKeptHereAndStoredOnlyFromTheButton) {
    PlaybackRig rig;
    rig.playback.SoundMute();
    EXPECT_TRUE(rig.playback.MuteDown());
    EXPECT_EQ(rig.prefs.ReadString("FrontEnd.Mute"), "1");
    EXPECT_TRUE(rig.roles.st.stVolumeMute);
    EXPECT_EQ(rig.window.calls, (QStringList{"mute down", "volume shown", "Audio.Mute=1"}));

    rig.window.calls.clear();
    rig.playback.SetVolumeMuted(false);
    EXPECT_FALSE(rig.playback.MuteDown());
    EXPECT_EQ(rig.prefs.ReadString("FrontEnd.Mute"), "1");
    EXPECT_EQ(rig.window.calls, (QStringList{"volume", "Audio.Mute=0"}));

    // The window's start reads the stored mute.
    rig.roles.st.stVolumeMute = true;
    rig.playback.Initialize();
    EXPECT_TRUE(rig.playback.MuteDown());
}

// Only the stream's report makes the file a station, and letting the file go forgets it.
TEST(MainPlayback, TheStationFlagFollowsTheStreamAndEndsWithTheFile) {
    PlaybackRig rig;
    EXPECT_FALSE(rig.playback.IsRadio());
    rig.playback.StationReports().StreamKindReported("AAC", true);  // a film from the network
    EXPECT_FALSE(rig.playback.IsRadio());
    rig.playback.StationReports().StreamKindReported("AAC", false);
    EXPECT_TRUE(rig.playback.IsRadio());
    EXPECT_EQ(rig.playback.Station().StreamKind(), "AAC");
    rig.playback.FileReleased();
    EXPECT_FALSE(rig.playback.IsRadio());
    EXPECT_TRUE(rig.playback.Station().StreamKind().isEmpty());
}
