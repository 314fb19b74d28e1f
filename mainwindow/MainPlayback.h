// The main window's playback. It owns the player, the picture model of the open media and the sound
// object, which file is loaded and whether it shows a picture, whether it is a station, the mute and the
// speed play (its rate and the volume to return to), the count of opens and closes, what a reload in
// place brings back after its open, and the timer of the on-screen position note. Nothing else holds that
// state: the window and the core reach it through this class, and the window's buttons and bars only mirror
// it.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "core/CoreHost.h"
#include "core/StatusText.h"
#include "mainwindow/PlayingStation.h"
#include "menus/MenuPlaybackRole.h"
#include "playback/GraphBuilder.h"
#include "playback/PlayerHost.h"
#include "playlist/OpenStart.h"

class TPlayEntry;
class TSoundGlobal;
class SystemVolume;

namespace qv {

class TMainMenuPlayer;
class TPlaybackDialogs;

// What playback needs of the main window that no role of the core offers: its buttons, bars and timers.
class TPlaybackWindow {
public:
    virtual ~TPlaybackWindow() = default;
    // The play buttons and their named models show the state after the action.
    virtual void ShowPlayAction(TPlayAction action) = 0;
    // Sets a named model to mirror a state; its own handler does not take it for a click.
    virtual void SetModel(const QString& name, int value) = 0;
    // Play and speed buttons up, stop button down.
    virtual void ShowStoppedButtons() = 0;
    virtual void ShowMuteButton(bool down) = 0;
    // The playback buttons of no loaded file.
    virtual void ShowNothingLoaded() = 0;
    // The position and length shown go back to none, the position bar to its start.
    virtual void ForgetShownPosition() = 0;
    // The position the window shows (ms).
    virtual qint64 ShownPosition() const = 0;
    // The program ends on a long pause when armed; a pause starts its count.
    virtual void DisarmExitOnPause() = 0;
    virtual void PauseBegins(bool exitOnPause) = 0;
    virtual bool FrameStepEnabled() const = 0;
    virtual bool FrameStepHeld() const = 0;
    // What plays changed: the separate playlist window follows.
    virtual void PlaybackChanged() = 0;
    // The time intervals of another file are dropped before play goes on.
    virtual void DropForeignIntervals() = 0;
    virtual void KeepScreenAwake(bool on) = 0;
    // The window stops staying on top (it did for playing only).
    virtual void LeaveStayOnTop() = 0;
    // The playing entry's title from its tags as the caption shows it, for the file loaded; empty if none.
    virtual QString TagsTitle(const QString& loadedFileName) const = 0;
    virtual const TPlayEntry* PlayingEntry() const = 0;
    virtual TPlaybackDialogs& Dialogs() = 0;
    virtual void RepaintVideo() = 0;
    // The volume bar (it holds the program's volume) and the sound applied from it.
    virtual int Volume() const = 0;
    virtual void SetVolume(int volume) = 0;
    virtual void MoveVolumeBar(int pos) = 0;
    virtual void ApplyVolume(bool showInfo) = 0;
    // The seek bar and the loaded file's extras.
    virtual qint64 SeekBarPosition() const = 0;
    virtual void ClearSeekBarMarks() = 0;
    virtual void SetSeekBarMark(int index, qint64 pos) = 0;
    virtual void SubsLoadExternal(const QString& fileName) = 0;
    virtual void RecordHistory() = 0;
    virtual void RememberPlayPosition() = 0;
    // The start of the list's open that is posted and not yet begun; null when none.
    virtual TOpenStart* ListOpenOnItsWay() const = 0;
};

class TMainPlayback : public TPlaybackRole, public TMenuPlaybackRole {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TWindowRole& Window;
        TListRole& List;
    };
    // player: what the player, the picture model and the sound object are made with; prefs gives the
    // running preferences, or null before they exist.
    TMainPlayback(TPlaybackWindow& window, TRoles roles, TPlayerRoles player, SystemVolume& systemVolume,
                  TCorePrefs* (*prefs)());
    ~TMainPlayback() override;

    // TPlaybackRole
    void RecordHistory() override { Window.RecordHistory(); }
    std::optional<std::pair<int, int>> VideoRatio() const override;
    void RememberPlayPosition() override { Window.RememberPlayPosition(); }
    QString LoadedFileName() const override;
    TPlayerState GetPlayerState() const override;
    bool PlayerReady() const override;
    bool IsRadio() const override { return FStation.IsStation(); }
    void Play() override { PlayStarting({}); }
    void PlayStarting(TOpenStart start) override;
    void Pause() override;
    std::optional<bool> OpenStartsPaused() const override;
    void SetOpenStartsPaused(bool paused) override;
    void Stop() override;
    void StopMedia() override;
    // The two roles' reload in place (the core's and the menus').
    void ReloadInPlace(const TReloadOptions& options) override;
    void SpeedPlay(bool restart) override;
    void FrameStep() override;
    void FrameBack() override;
    qint64 Position() const override;
    qint64 Duration() const override;
    void SeekTo(qint64 ms) override;
    void Seek(int kind) override;
    bool FrameStepHeld() const override { return Window.FrameStepHeld(); }
    bool SpeedPlayHeld() const override { return FSpeedOn; }
    bool MuteDown() const override { return FMuted; }
    void SetVolumeMuted(bool muted) override;
    int Volume() const override { return Window.Volume(); }
    void SetVolume(int v) override { Window.SetVolume(v); }
    void ShowStoppedButtons() override;
    qint64 SeekBarPosition() const override { return Window.SeekBarPosition(); }
    void SubsLoadExternal(const QString& fileName) override { Window.SubsLoadExternal(fileName); }
    void ClearSeekBarMarks() override { Window.ClearSeekBarMarks(); }
    void SetSeekBarMark(int index, qint64 pos) override { Window.SetSeekBarMark(index, pos); }
    TPlayer* Player() const override { return FPlayer.get(); }
    TVideoPropsModel* VideoModel() const override { return FVideoModel.get(); }
    bool ScreenShotEnabled() const override;
    void ScreenShot(bool toClipboard) override;
    void SaveThumbnails() override;
    void SoundMute() override;
    void MoveVolumeBar(int pos) override { Window.MoveVolumeBar(pos); }

    // The player over the renderer module; the window's creation makes it once.
    TPlayer& CreatePlayer(TSymbolResolver resolver);
    // The window is initialised: the mute as stored.
    void Initialize();
    // The window is finalised: the picture model goes, the system's volume is left as the settings ask.
    void Finalize();
    // The picture model and the sound object go, then (after what still reads the player) the player.
    void ReleaseModels();
    void ReleasePlayer();

    // The player's reports.
    // A file was loaded; it shows a picture or not. The picture model starts in its first state.
    void MediaLoaded(bool hasVideo);
    // Another playlist of a disc started: whether it shows a picture is read again.
    void DiscPlaylistOpened();
    // The file that was open is let go: it is no station any more.
    void FileReleased() { FStation.Forget(); }
    // The speed-play button was pressed from a menu.
    void SpeedPlayPressed();
    // An open completed (the player has put it where its start says): a reload in place gets its
    // picture's zoom and offset back; true for a reload in place (the window stays as it is).
    bool ReopenCompleted();
    // The opened file plays, or stays paused, or plays at speed, as its start says; then the start's own
    // step.
    void PlayOpened();
    // The open has ended: nothing of it waits for a play, and no reload follows.
    void ReopenEnded();
    // A reload's open is on its way or has just completed.
    bool Reopening() const;
    // How the loaded file plays now, as a start that brings it back: its place (none for a stream or a
    // disc), paused or playing, its sound and subtitle streams and the subtitle file shown, the picture's
    // offset and zoom. Plain when nothing is loaded.
    TOpenStart StartOfLoaded() const;

    // TMenuPlaybackRole (the file loaded, the position, the seek and the pause are TPlaybackRole's)
    bool HasVideo() const override { return FHasVideo; }
    TPlayerState PlayerState() override { return GetPlayerState(); }
    // Changes with every open and close of media.
    int MediaGeneration() const override { return FMediaGeneration; }
    TMenuPlayer* MenuPlayer() override;
    QList<TMenuDrive> Drives() override;
    QList<TMenuDevice> SoundDevices() override;
    void OSDTick() override;
    void ApplyVolume(bool showInfo) override { Window.ApplyVolume(showInfo); }

    // An open of media was asked for: counted unless it is the playlist's own step. A reload waiting for
    // the open on its way is not made.
    void OpenAsked() {
        CountChoice();
        FReloadAgain.reset();
    }
    int OpensAsked() const override { return FOpensAsked; }
    bool StepsByItself() const override { return FByItself > 0; }
    void RunByItself(const std::function<void()>& steps) override;

    // The state it owns, for the window to mirror.
    int NormalSpeedVolume() const { return FNormSpeedVol; }
    // The station as the stream reports it; the renderer's events are its one writer.
    TPlayingStation& StationReports() { return FStation; }
    const TPlayingStation& Station() const { return FStation; }
    // The sound object, made on first need over the player's facade.
    TSoundGlobal& SoundGlobal();
    // The position note on screen at intervals while a film plays, when the settings ask for it.
    void StartPosDurInfoTimer();
    void StopPosDurInfoTimer() { FPosDurInfo.stop(); }

private:
    const TSettingsSnapshot& St() const { return Roles.Settings.Snapshot(); }
    QString Lang(const QString& key) const { return Host.Env.lang(key); }
    void ApplyMirrors(TPlayAction action);
    void ForgetLoadedFile();
    void ShowPosDurInfo();
    void CountChoice() {
        if (FByItself == 0)
            ++FOpensAsked;
    }
    // Nothing is loaded: the playlist's entry at its play position (or the selection) opens, to start as
    // `start` says; with an empty playlist the open dialog shows.
    void OpenFromList(TOpenStart start);
    TOpenStart ReloadStart(const TReloadOptions& options) const;
    // Stops the loaded file and opens it again, to come back as `start` says.
    void ReloadWith(TOpenStart start);
    // A reload asked while the open just completed was on its way is made now, from the event loop.
    void ReloadAgainLater(std::optional<TOpenStart> reopened);
    // The opened file plays, stays paused or plays at speed as its start says, then the start's own step.
    void StartAsAsked(const std::optional<TOpenStart>& start);
    // An opened file stays paused: the renderer, the buttons and their models say so.
    void KeepPausedAfterOpen();

    TPlaybackWindow& Window;
    TRoles Roles;
    TPlayerRoles Host;
    SystemVolume& SystemVol;
    TCorePrefs* (*Prefs)();
    TPlayingStation FStation;
    bool FMuted = false;
    bool FHasVideo = false;
    bool FSpeedOn = false;
    int FSpeedRate = 10;
    int FNormSpeedVol = 100;  // the volume to return to when speed play ends
    int FMediaGeneration = 0;
    int FOpensAsked = 0;
    int FByItself = 0;  // depth of the playlist's own steps running now
    QTimer FPosDurInfo;
    QObject FContext;  // the delayed steps of one media end with it
    std::unique_ptr<TPlayer> FPlayer;
    std::unique_ptr<TVideoPropsModel> FVideoModel;
    std::unique_ptr<TSoundGlobal> FSoundGlobal;
    std::unique_ptr<TMainMenuPlayer> FMenuPlayer;  // over the player's video while it has the module
    bool FReloading = false;                       // a reload stops the file it opens again
    std::optional<TOpenStart> FStartToPlay;        // the completed open's start, for its play
    std::optional<TReloadOptions> FReloadAgain;    // a reload asked while an open was on its way
};

}  // namespace qv
