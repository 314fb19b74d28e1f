// The periodic work of the main window: the 200 ms interface tick (position, duration, buffering,
// time line, cursor hiding, delayed minimise, resume after deactivation) and the one-second tick
// (cyclic restart, the pause countdown, the resume seek of a reopened file); the tick also loops the
// A-B section and keeps the window on top as "Video.OnTop.Index" asks.
#pragma once

#include <QString>
#include <QVector>
#include "foundation/MultiLogEx.h"
#include "foundation/NotBuilt.h"

#include "mainwindow/StayOnTop.h"
#include "renderer/WZRTypes.h"
#include "skin/SkinHost.h"

namespace qv {

// The A-B section: State 2 loops from B back to A (1: only A is set, 0: off).
struct TABLoop {
    qint64 A = 0;
    qint64 B = 0;
    int State = 0;
};

class TTickEnv {
public:
    virtual ~TTickEnv() = default;
    virtual bool ShuttingDown() const {
        NotBuilt(QStringLiteral("TTickEnv::ShuttingDown"));
        return false;
    }
    virtual QString MS(const QString& key) const {
        NotBuilt(QStringLiteral("TTickEnv::MS"));
        return key;
    }
    virtual void Log(const QString& line) { ::Log(line); }

    // Window.
    virtual bool WindowActive() const = 0;
    virtual bool FullScreen() const = 0;
    virtual bool PlayListVisible() const {
        NotBuilt(QStringLiteral("TTickEnv::PlayListVisible"));
        return false;
    }
    virtual bool ControlPanelVisible() const = 0;
    virtual bool CaptionVisible() const {
        NotBuilt(QStringLiteral("TTickEnv::CaptionVisible"));
        return false;
    }
    virtual bool PanelsHovered() const {
        NotBuilt(QStringLiteral("TTickEnv::PanelsHovered"));
        return false;
    }
    virtual bool DisableMouseHide() const {
        NotBuilt(QStringLiteral("TTickEnv::DisableMouseHide"));
        return false;
    }
    virtual void SetCursorVisible(bool visible) = 0;
    virtual void ToggleMinimize() { NotBuilt(QStringLiteral("TTickEnv::ToggleMinimize")); }
    virtual void Cmd(int code) = 0;

    // Player and playing entry.
    virtual bool FileLoaded() const = 0;
    // A reload in place opens the file again: the place shown stays until the file is back.
    virtual bool ReopeningInPlace() const = 0;
    virtual bool EntryExists() const = 0;
    virtual bool EntryIsURL() const {
        NotBuilt(QStringLiteral("TTickEnv::EntryIsURL"));
        return false;
    }
    virtual bool EntryIsDVD() const {
        NotBuilt(QStringLiteral("TTickEnv::EntryIsDVD"));
        return false;
    }
    virtual TPlayerState PlayerState() const = 0;
    virtual int RequestBufferingData() {
        NotBuilt(QStringLiteral("TTickEnv::RequestBufferingData"));
        return -1;
    }
    virtual qint64 Position() = 0;
    virtual void UpdateDuration() { NotBuilt(QStringLiteral("TTickEnv::UpdateDuration")); }
    virtual qint64 CachedDuration() const = 0;
    // The entry's title came with its address from the link resolver: the stream does not rename it.
    virtual bool EntryTitleFromResolver() const = 0;
    virtual QString PossibleNewTitle() {
        NotBuilt(QStringLiteral("TTickEnv::PossibleNewTitle"));
        return QString();
    }
    virtual void SetEntryTitle(const QString&) { NotBuilt(QStringLiteral("TTickEnv::SetEntryTitle")); }
    virtual void RefreshCaption() { NotBuilt(QStringLiteral("TTickEnv::RefreshCaption")); }
    // The entry has no video but has bookmarks: the caption shows the bookmark being played.
    virtual bool EntryCaptionShowsBookmarks() const {
        NotBuilt(QStringLiteral("TTickEnv::EntryCaptionShowsBookmarks"));
        return false;
    }
    virtual void Info(const QString& text) = 0;
    virtual void SeekTo(qint64) { NotBuilt(QStringLiteral("TTickEnv::SeekTo")); }

    // Clipboard watch, minimising when inactive, auto-seek.
    virtual QString ClipboardText() const {
        NotBuilt(QStringLiteral("TTickEnv::ClipboardText"));
        return QString();
    }
    virtual void BringToFront() { NotBuilt(QStringLiteral("TTickEnv::BringToFront")); }
    virtual bool AppActive() const {
        NotBuilt(QStringLiteral("TTickEnv::AppActive"));
        return WindowActive();
    }
    virtual bool CanMinimize() const {
        NotBuilt(QStringLiteral("TTickEnv::CanMinimize"));
        return false;
    }  // the window is shown and not minimised
    virtual bool HasVideo() const {
        NotBuilt(QStringLiteral("TTickEnv::HasVideo"));
        return false;
    }
    virtual QVector<TSeek> AutoSeekIntervals() const {
        NotBuilt(QStringLiteral("TTickEnv::AutoSeekIntervals"));
        return {};
    }
    virtual void PlayNext() { NotBuilt(QStringLiteral("TTickEnv::PlayNext")); }

    // Seek bar.
    virtual qint64 SeekBarMax() const = 0;
    virtual void SetSeekBarMax(qint64 max) = 0;
    virtual bool SeekBarDragging() const {
        NotBuilt(QStringLiteral("TTickEnv::SeekBarDragging"));
        return false;
    }
    virtual void SetSeekBarPosition(qint64 pos) = 0;
    // The separate playlist window's position bar and time label, while it shows.
    virtual void ShowSeparateWindowTime(qint64 pos, qint64 dur) = 0;

    // The thin time-line strip at the window's bottom.
    virtual bool FlagTL() const {
        NotBuilt(QStringLiteral("TTickEnv::FlagTL"));
        return true;
    }
    virtual int VideoPanelWidth() const {
        NotBuilt(QStringLiteral("TTickEnv::VideoPanelWidth"));
        return 0;
    }
    virtual int TimeLineWidth() const {
        NotBuilt(QStringLiteral("TTickEnv::TimeLineWidth"));
        return 0;
    }
    // leftWidth < 0 leaves the played part as it is.
    virtual void PlaceTimeLine(int /*width*/, int /*leftWidth*/, bool /*visible*/) {
        NotBuilt(QStringLiteral("TTickEnv::PlaceTimeLine"));
    }
    virtual void HideTimeLine() { NotBuilt(QStringLiteral("TTickEnv::HideTimeLine")); }

    // A-B loop and staying on top.
    virtual TABLoop ABLoop() const {
        NotBuilt(QStringLiteral("TTickEnv::ABLoop"));
        return {};
    }
    virtual bool PrefsExist() const {
        NotBuilt(QStringLiteral("TTickEnv::PrefsExist"));
        return true;
    }
    virtual bool IsOnTop() const {
        NotBuilt(QStringLiteral("TTickEnv::IsOnTop"));
        return false;
    }
    virtual void SetStayOnTop(bool) { NotBuilt(QStringLiteral("TTickEnv::SetStayOnTop")); }
    virtual TOnTopBlock OnTopBlock() const {
        NotBuilt(QStringLiteral("TTickEnv::OnTopBlock"));
        return {};
    }
};

struct TTickSettings {
    bool PauseDeActivation = false;  // "Nastr.PauseDeActivation"
    int CyclicRestart = 0;           // seconds, 0 = off
    int ExitOnPause = 0;             // "Nastr.CountOnPause": seconds of pause before the action
    int EventOnPause = 0;            // "Nastr.EventOnPause": 0 exit, 1 radio on/off
    int MouseTimeOut = 1;            // "Mouse.TimeOut": ticks x 5 before the cursor hides
    // "Mouse.ShowMouseFSp": in full screen the pointer stays over the picture while the control panel or
    // the caption shows; without it the pointer hides there after the time-out as with the panels hidden.
    bool ShowMouseFSp = false;
    bool MonitoringUrls = false;     // "Nastr.MonitoringUrls": the clipboard watch
    int MinimizeAudioNotActive = 0;  // seconds inactive before an audio player minimises, 0 = off
    bool EnableOE = false;           // "OnOpen.EnableOE": jump over the auto-seek intervals
    bool MinTL = false;              // "Mouse.Area.MinTL": the thin time-line strip
    bool MinTLWindow = true;         // the strip shows outside full screen too
    // "Video.OnTop.Index": 1 always on top, 2 while playing, 3 while playing in full screen.
    int OnTopIdx = 0;
    bool PathTicker = false;  // "Nastr.PathTicker": the title ticker moves
};

class TMainTimers {
public:
    explicit TMainTimers(TTickEnv& env) : Env(env) {}

    // Timer, every 200 ms.
    void TimerTimer();
    // TimerSeek, every second: cyclic restart, clipboard watch, the pause countdown, minimising when
    // inactive, the resume seek of a reopened file, auto-seek.
    void TimerSeekTimer();
    // A mouse move over the video: the cursor shows and its countdown restarts.
    void ResetMouseTimeOut();
    // Whether the tick has work of its own at its next turn: something plays or loads, a stream
    // buffers, the position moved since the last tick, or a countdown runs (the cursor's, the delayed
    // minimise, the stop after deactivation). Otherwise the tick can sleep until an event.
    bool Busy() const;
    // Whether the one-second tick has work while the window sleeps: the pause's countdown to its
    // action, the clipboard watch, the inactive seconds an audio player counts before it minimises.
    bool SecondTickBusy() const;

    TTickSettings Settings;
    qint64 FGlobalPos = 0;
    qint64 FGlobalDur = 0;
    int TimerDbl = 0;
    int deltaActive = 0;
    int flDeActivate = 0;
    int bufPg = -1;
    int prevBuf = -1;
    int Tmr_Tryes = 0;
    QString predTitle;
    int FileDurationUpdate_Tick = 0;
    int MouseTimeOut = 0;
    int Tik_Restart = 0;
    int countrestart = 0;
    bool ExitOnPause = false;
    int KolSecPause = 0;
    qint64 PostponedSeek = -1;  // resume position of a reopened file, sought once it plays
    QString predUrl;            // the clipboard address taken last
    int kolNotActive = 0;
    int OnTopBlockedTicks = 0;  // ticks since the last log line of what keeps the window off the top
    bool Moved = false;         // the position or the duration changed at the last tick
    // The title ticker's place (1 = the first character; 0 = stopped), which the skin's texts show.
    int* TickerStart = nullptr;

private:
    void AutoSeekTick();
    bool TickerRuns() const;

    void PlaybackTick();
    void CursorTick();
    void TimeLineTick();
    void ABLoopTick(bool running);
    void StayOnTopTick();

    TTickEnv& Env;
};

}  // namespace qv
