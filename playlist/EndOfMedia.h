#pragma once
// What follows the end of a file, and the playlist's next and previous steps: repeat, repeat-one-file,
// shuffle, skipped and broken entries, the end-of-playlist action, the scheduler's file-end action and the
// search for the next file of the playing file's folder.
#include <functional>

#include <QString>
#include <QStringList>
#include "foundation/MultiLogEx.h"
#include "foundation/NotBuilt.h"
#include "playlist/OpenStart.h"

#include "renderer/WZRTypes.h"

// The settings the steps read (snapshot fields of the main window, by preference key).
struct TEndOfMediaSettings {
    bool Repeat = false;                    // the repeat button is down
    bool RepeatOneFile = false;             // "Playlist.RepeatOneFile"
    bool Shuffle = false;                   // isShuffleActivated
    int OnPlayListEnd = -1;                 // "Playlist.OnPlayListEnd", one-shot
    bool SchedulerPowerOffEnabled = false;  // "Scheduler.PowerOff.Enabled"
    bool SchedulerPowerOffOnFileEnd = false;
    int SchedulerPowerOffAction = 0;       // "Scheduler.PowerOff.Action"
    bool SchedulerSaveState = false;       // "Scheduler.SaveState"
    bool StopFileDone = false;             // "Nastr.StopFileDone"
    bool StopFile = false;                 // "Nastr.StopFile"
    int SizeSleep = 0;                     // ms to wait after stopping
    bool PlayDoneOnFileEnd = true;         // "OnDone.PlayDoneOnFileEnd"
    bool OnDoneRewind = false;             // "OnDone.Rewind"
    bool OnDoneAndPause = false;           // "OnDone.AndPause"
    bool OnDoneFsOut = false;              // "OnDone.SwitchToOriginalSz"
    bool SwitchToNextBDPL = false;         // "OnDone.SwitchToNextBDPL"
    bool AdvDir = false;                   // "PLDir.AdvDir"
    bool SearchForNewFiles = false;        // "OnOpen.SearchForNewFiles"
    bool AddDoublet = false;               // "Playlist.AddDoublet"
    bool OnlyOneFile = false;              // "Playlist.OnlyOneFile"
    bool OsdInfoStrEnabled = false;        // "OSD.InfoStrEnabled"
    bool HibernateOnPlayListDone = false;  // SHibernateOnPlayListDone
    bool PowerOffOnPlayListDone = false;   // SPlowerOffOnPlayListDone
    bool NextByHotkey = false;             // the step was asked for by a key
};

// The playlist, the player and the main window as the steps see them.
class TEndOfMediaEnv {
public:
    virtual ~TEndOfMediaEnv() = default;
    virtual void Log(const QString& line) { ::Log(line); }

    // Playlist.
    virtual int Count() const = 0;
    virtual int PlayPos() const = 0;  // -1 when there is none
    virtual void SetPlayPos(int index) = 0;
    virtual int SelIndex() const {
        NotBuilt(QStringLiteral("TEndOfMediaEnv::SelIndex"));
        return -1;
    }
    virtual bool IsBroken(int index) const = 0;
    virtual bool IsSkipped(int index) const = 0;
    virtual bool IsURL(int /*index*/) const {
        NotBuilt(QStringLiteral("TEndOfMediaEnv::IsURL"));
        return false;
    }
    virtual bool FileExists(int /*index*/) const {
        NotBuilt(QStringLiteral("TEndOfMediaEnv::FileExists"));
        return true;
    }
    virtual QString Path(int index) const = 0;
    virtual int IndexOfPath(const QString& path) const = 0;
    // Plays the entry (from its bookmark when one is given), starting as `start` says.
    virtual void PlayEntry(int index, int bookmark, bool doPlaying, TOpenStart start = {}) = 0;
    // The playing entry's address named a network list whose entries after the one that played are left:
    // true, and playing the entry again opens the list's next one.
    virtual bool NextOfOpenedList() = 0;
    virtual void DeleteEntry(int index) = 0;
    virtual void SwapEntries(int a, int b) = 0;
    virtual void InsertPath(int index, const QString& path) = 0;
    virtual bool Busy() const = 0;  // an entry is being opened
    // The files the folder search takes with the playing file, it among them, sorted naturally.
    virtual QStringList SortedSimilarFiles(const QString& /*path*/) const {
        NotBuilt(QStringLiteral("TEndOfMediaEnv::SortedSimilarFiles"));
        return {};
    }
    // Next step of the shuffled play order; its cursor (ECurrent).
    virtual int GetRandomPlayPos(int count, bool forward) = 0;
    virtual int ShuffleCursor() const {
        NotBuilt(QStringLiteral("TEndOfMediaEnv::ShuffleCursor"));
        return -1;
    }

    // Player and main window.
    virtual bool FileLoaded() const = 0;
    virtual TPlayerState PlayerState() const = 0;
    virtual bool SpeedPlayOn() const {
        NotBuilt(QStringLiteral("TEndOfMediaEnv::SpeedPlayOn"));
        return PlayerState() == psSpeedPlay;
    }
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Play() = 0;
    virtual void SeekTo(qint64 ms) = 0;
    // A command run at once, through the command centre or the core.
    virtual void SendCommand(int code) = 0;
    virtual void Cmd(int code) = 0;
    virtual void UpdateVideo() { NotBuilt(QStringLiteral("TEndOfMediaEnv::UpdateVideo")); }
    virtual void ShowStoppedState() {
        NotBuilt(QStringLiteral("TEndOfMediaEnv::ShowStoppedState"));
    }  // play and speed buttons up, stop down, "App.SuperPlay" 0, logo
    // The end of the list: the player stops (nothing stays loaded) and the first entry becomes the play
    // position and the selection, so that play starts the list again.
    virtual void StopAtFirstEntry() = 0;
    // The entry opens again and stays paused at its start: the renderer let go of it when it ended.
    virtual void ReopenPaused(int index) = 0;
    virtual void RefreshPlaylistButtons() {
        NotBuilt(QStringLiteral("TEndOfMediaEnv::RefreshPlaylistButtons"));
    }
    virtual void FileOSDInfo() { NotBuilt(QStringLiteral("TEndOfMediaEnv::FileOSDInfo")); }
    virtual void SupressScreenSaver(bool /*on*/) {
        NotBuilt(QStringLiteral("TEndOfMediaEnv::SupressScreenSaver"));
    }
    virtual void Sleep(int /*ms*/) { NotBuilt(QStringLiteral("TEndOfMediaEnv::Sleep")); }
    // Blu-ray playlists of the playing disc: their count, the playing one, and a jump to the start of
    // another one.
    virtual bool PlayingIsBD() const {
        NotBuilt(QStringLiteral("TEndOfMediaEnv::PlayingIsBD"));
        return false;
    }
    virtual int BDPlaylistCount() const {
        NotBuilt(QStringLiteral("TEndOfMediaEnv::BDPlaylistCount"));
        return 0;
    }
    virtual int BDCurrentPlaylist() const {
        NotBuilt(QStringLiteral("TEndOfMediaEnv::BDCurrentPlaylist"));
        return -1;
    }
    virtual void GotoBDPlaylist(int /*index*/) { NotBuilt(QStringLiteral("TEndOfMediaEnv::GotoBDPlaylist")); }
    // Directory panel.
    virtual void AdvDirDone() { NotBuilt(QStringLiteral("TEndOfMediaEnv::AdvDirDone")); }
    virtual void AdvDirNext() { NotBuilt(QStringLiteral("TEndOfMediaEnv::AdvDirNext")); }
    // Writes "Scheduler.PowerOff.Enabled" and "Playlist.OnPlayListEnd" (and the file-end switch) back.
    virtual void StoreScheduler(const TEndOfMediaSettings& /*settings*/) {
        NotBuilt(QStringLiteral("TEndOfMediaEnv::StoreScheduler"));
    }
};

// The one-shot end of the playlist ("Playlist.OnPlayListEnd", stored as onPlayListEnd) and the switches to
// hibernate or power off when the list is done, spent where the steps changed them from `before`: steps
// that ran inside these (the folder view's, inside the end of a file) have spent theirs already, and what
// these steps left as it was must not put them back.
void KeepSpentOneShots(const TEndOfMediaSettings& before, const TEndOfMediaSettings& after,
                       int& onPlayListEnd);

class TEndOfMedia {
public:
    TEndOfMedia(TEndOfMediaEnv& env, TEndOfMediaSettings& settings) : FEnv(env), FSet(settings) {}

    void OnPlayerDone();
    void Next();
    void Prev();
    bool OnPlayerDoneExecute();
    // The folder view has no file after the one that played out or could not be opened: the end-of-playlist
    // action, then the player ends as at the playlist's end (stopped at its one entry, or rewound when a
    // file is loaded and "OnDone.Rewind" asks for it).
    void FolderEnds();
    // True when an entry was put in front of the list (backward search).
    bool CheckOneNewEntryAndAdd(bool isForwardDirection);
    bool IsRepeat() const { return FSet.Repeat; }
    bool IsRepeatOneFile() const { return FSet.RepeatOneFile; }

private:
    enum class TStep { Stepped, None, NothingPlayable };
    // Steps to the next playable entry; it plays at speed when speed play was on (wasSpeedPlay: before the
    // step's stop).
    TStep StepForward(bool wasSpeedPlay);
    int NextPlayable(int pos, int count);
    bool Unplayable(int index) const;
    void ListEnds(bool canRepeat);
    bool NextEnabled() const;
    bool PrevEnabled() const;
    void DoFSOut();
    void RunAction(int action);
    // How the entry a step opens starts: at speed, with its information line when that is on, when speed
    // play was on before the step.
    TOpenStart StepStart(bool wasSpeedPlay);
    bool StopForStep();

    TEndOfMediaEnv& FEnv;
    TEndOfMediaSettings& FSet;
};
