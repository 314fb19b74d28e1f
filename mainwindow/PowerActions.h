// Keeping the screen saver and the display away while media plays, turning the monitor off after the
// system's own time-out while nothing plays, and the scheduler's two timers: the power action at a set
// time and the alarm that plays a file or a playlist entry.
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QTime>
#include <QTimer>
#include "foundation/MultiLogEx.h"

#include "core/SchedulerState.h"
#include "renderer/WZRTypes.h"

namespace qv {

// The scheduler's settings as one tick reads them.
struct TSchedulerSettings {
    bool PowerOffEnabled = false;    // "Scheduler.PowerOff.Enabled"
    bool PowerOffOnFileEnd = false;  // "Scheduler.PowerOff.OnFileEnd"
    int PowerOffAction = 0;          // "Scheduler.PowerOff.Action"
    int PlaylistOnPlayListEnd = -1;  // "Playlist.OnPlayListEnd"
    bool TimeKind = true;            // "Scheduler.PowerOff.TimeKind": compare with the delay target
    bool SaveState = false;          // "Scheduler.SaveState"
    int PowerOffHM = 0;              // the chosen power time, HHMM
    bool AlarmaEnabled = false;      // "Scheduler.Alarma.Enabled"
    bool EveryHour = false;          // "Scheduler.Alarma.EveryHour"
    int AlarmHM = 0;                 // the chosen alarm time, HHMM
    QString PlayFile;                // "Scheduler.Alarma.PlayFile"
    QString FromPlaylistFile;        // "Scheduler.Alarma.FromPlaylistFile"
    bool DoVolume = false;           // "Scheduler.Alarma.DoVolume"
    int Volume = 50;                 // "Scheduler.Alarma.Volume"
};

class TPowerEnv {
public:
    virtual ~TPowerEnv() = default;
    virtual void Log(const QString& line) { ::Log(line); }
    virtual bool MonitorSaverEnabled() const = 0;  // "MonitorSaver.Enabled"
    virtual void InhibitScreenSaver(bool on) = 0;
    virtual void SwitchMonitor(bool on) = 0;
    // Loads what the monitor's reads need (the display's extension libraries); called on a worker.
    virtual void PrepareMonitorReads() = 0;
    // The system's display power-down time-out in seconds, -1 when unknown; called on a worker, after
    // PrepareMonitorReads().
    virtual int MonitorTimeOut() = 0;
    // Seconds since the user's last input, -1 when unknown.
    virtual int InactivityTime() = 0;
    virtual TPlayerState PlayerState() const = 0;

    virtual QTime Now() const = 0;
    virtual TSchedulerSettings Scheduler() const = 0;
    // Write false to "Scheduler.PowerOff.Enabled" / "Scheduler.Alarma.Enabled" and the snapshot.
    virtual void DisarmPowerOff() = 0;
    virtual void DisarmAlarm() = 0;
    virtual void Cmd(int code) = 0;             // through the core
    virtual void ProcessCommand(int code) = 0;  // through the command center
    virtual bool FileExists(const QString& path) const = 0;
    // Adds the file at the end of the playlist; the index of its entry, -1 when it is not there.
    virtual int PlAppend(const QString& path) = 0;
    virtual int PlIndexOf(const QString& path) const = 0;
    virtual void PlPlayEntry(int index) = 0;
    virtual void SetVolume(int volume) = 0;
};

class TPowerActions {
public:
    explicit TPowerActions(TPowerEnv& env);
    ~TPowerActions();

    // Reads the system's monitor time-out on a worker (what the read needs is loaded there first); the
    // time-out is taken on this thread when it is in (MonitorTimeOutRead()).
    void PostponedPowerInit();
    bool MonitorTimeOutRead() const { return FTimeOutRead; }
    // True keeps the screen saver and the display away, false lets them come back.
    void SupressScreenSaver(bool Flag);
    // Switches the monitor back on when this program turned it off.
    void MonEner_RestoreState();
    // Both scheduler timers run, as the scheduler does when its settings are applied.
    void StartSchedulerTimers();

    // The timers' handlers.
    void TmrMonEner_OnTimer();
    void TmrPowerOff_OnTimer();
    void TmrAlarma_OnTimer();
    void ExecuteSchedulerAction(int action);

    bool SSSupress = false;
    int MonitorTimeOut_Value = -1;
    bool MonTurnedOff = false;
    int oldH = 0;  // the hour of the last hourly alarm
    TSchedulerState Scheduler;

    QTimer tmrMonEner;
    QTimer tmrPowerOff;
    QTimer tmrAlarma;

private:
    void AlarmAction(const TSchedulerSettings& s);
    void TakeMonitorTimeOut(int timeOut);

    TPowerEnv& Env;
    QObject FAlive;  // the worker's result is dropped once these actions are gone
    QFuture<int> FTimeOut;
    bool FTimeOutRead = false;
    bool FUnsuppressedMeanwhile = false;  // playback let the screen saver back before the time-out came
};

}  // namespace qv
