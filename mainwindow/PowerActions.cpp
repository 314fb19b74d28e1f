#include "mainwindow/PowerActions.h"

#include <algorithm>
#include <utility>

#include "core/CmdCodes.h"
#include "foundation/BackgroundWork.h"

namespace qv {

TPowerActions::TPowerActions(TPowerEnv& env) : Env(env) {
    tmrMonEner.setInterval(1000);
    tmrPowerOff.setInterval(5000);
    tmrAlarma.setInterval(5000);
    QObject::connect(&tmrMonEner, &QTimer::timeout, [this] { TmrMonEner_OnTimer(); });
    QObject::connect(&tmrPowerOff, &QTimer::timeout, [this] { TmrPowerOff_OnTimer(); });
    QObject::connect(&tmrAlarma, &QTimer::timeout, [this] { TmrAlarma_OnTimer(); });
}

// The worker touches the environment: it ends before the environment can go.
TPowerActions::~TPowerActions() {
    FTimeOut.waitForFinished();
}

// Loading the display's extension libraries waits for any other library load under way (the OpenGL
// driver's and the renderer's at start-up): 80-110 ms on the interface thread under load. The read's
// round trips to the display server wait for a server busy with the window's first pictures: 48 ms.
void TPowerActions::PostponedPowerInit() {
    if (FTimeOut.isValid() && !FTimeOut.isFinished())
        return;  // the read on its way answers
    FTimeOutRead = false;
    FTimeOut = RunInBackground([&env = Env] {
        env.PrepareMonitorReads();
        return env.MonitorTimeOut();
    });
    FTimeOut.then(&FAlive, [this](int timeOut) { TakeMonitorTimeOut(timeOut); });
}

void TPowerActions::TakeMonitorTimeOut(int timeOut) {
    MonitorTimeOut_Value = timeOut;
    FTimeOutRead = true;
    // Playback let the screen saver back while the time-out was on its way: its timer starts now.
    if (std::exchange(FUnsuppressedMeanwhile, false) && !SSSupress && MonitorTimeOut_Value > 0 &&
        Env.MonitorSaverEnabled())
        tmrMonEner.start();
}

void TPowerActions::SupressScreenSaver(bool Flag) {
    const bool saverEnabled = Env.MonitorSaverEnabled();
    if (Flag != SSSupress || (Flag && !saverEnabled)) {
        Env.InhibitScreenSaver(Flag);
        if (Flag) {
            tmrMonEner.stop();
            MonEner_RestoreState();
        } else if (saverEnabled) {
            tmrMonEner.setInterval(1000);
            if (MonitorTimeOut_Value > 0)
                tmrMonEner.start();
            FUnsuppressedMeanwhile = FTimeOut.isValid() && !FTimeOutRead;
        }
    }
    if (saverEnabled) {
        SSSupress = Flag;
    } else {
        SSSupress = true;
        MonTurnedOff = false;
        tmrMonEner.stop();
    }
}

void TPowerActions::MonEner_RestoreState() {
    if (!MonTurnedOff)
        return;
    MonTurnedOff = false;
    Env.SwitchMonitor(true);
}

void TPowerActions::StartSchedulerTimers() {
    tmrPowerOff.start();
    tmrAlarma.start();
}

void TPowerActions::TmrMonEner_OnTimer() {
    const TPlayerState state = Env.PlayerState();
    if (MonTurnedOff || (state != psPaused && state != psStopped))
        return;
    const int idle = Env.InactivityTime();
    if (idle < 0 || idle < MonitorTimeOut_Value - 1)
        return;
    MonTurnedOff = true;
    Env.SwitchMonitor(false);
    Env.Log("TfrMain.TmrMonEner_OnTimer: MonitorTimeOut_Value=" + QString::number(MonitorTimeOut_Value));
}

void TPowerActions::TmrPowerOff_OnTimer() {
    const TSchedulerSettings s = Env.Scheduler();
    if (!s.PowerOffEnabled || s.PowerOffOnFileEnd || s.PlaylistOnPlayListEnd >= 0) {
        tmrPowerOff.stop();
        return;
    }
    if (HHMM(Env.Now()) != (s.TimeKind ? Scheduler.PowerOff_Time_Set : s.PowerOffHM))
        return;
    tmrPowerOff.stop();
    if (!s.SaveState)
        Env.DisarmPowerOff();
    ExecuteSchedulerAction(s.PowerOffAction);
}

void TPowerActions::ExecuteSchedulerAction(int action) {
    switch (action) {
        case 0:
            Env.Cmd(QVC_APPLICATION_POWER_OFF);
            break;
        case 1:
            Env.Cmd(QVC_APPLICATION_HIBERNATE);
            break;
        case 2:
            Env.Cmd(QVC_APPLICATION_EXIT);
            break;
        case 3: {
            const TPlayerState state = Env.PlayerState();
            if (state == psPlaying || state == psSpeedPlay)
                Env.ProcessCommand(QVC_PLAYBACK_STOP);
            break;
        }
        case 4:
            Env.Cmd(QVC_APPLICATION_MONITOR_OFF);
            break;
        case 5:
            Env.Cmd(QVC_WINDOW_ORIGINAL);
            break;
        case 6:
            Env.Log("tmrPowerOff_OnTimer.ExecuteSchedulerAction:QVC_APPLICATION_SLEEP");
            Env.Cmd(QVC_APPLICATION_SLEEP);
            break;
        default:
            break;
    }
}

// The hourly alarm rings whenever the hour differs from the last one it rang in, midnight included.
void TPowerActions::TmrAlarma_OnTimer() {
    const TSchedulerSettings s = Env.Scheduler();
    if (!s.AlarmaEnabled) {
        tmrAlarma.stop();
        return;
    }
    const QTime now = Env.Now();
    if (s.EveryHour) {
        if (now.hour() != oldH) {
            oldH = now.hour();
            AlarmAction(s);
        }
        return;
    }
    if (HHMM(now) != s.AlarmHM)
        return;
    tmrAlarma.stop();
    if (!s.SaveState)
        Env.DisarmAlarm();
    AlarmAction(s);
}

void TPowerActions::AlarmAction(const TSchedulerSettings& s) {
    bool played = false;
    if (!s.PlayFile.isEmpty() && Env.FileExists(s.PlayFile)) {
        const int index = Env.PlAppend(s.PlayFile);
        played = index >= 0;
        if (played)
            Env.PlPlayEntry(index);
    } else if (!s.FromPlaylistFile.isEmpty()) {
        const int index = Env.PlIndexOf(s.FromPlaylistFile);
        if (index >= 0)
            Env.PlPlayEntry(index);
    }
    if ((played || !s.FromPlaylistFile.isEmpty()) && s.DoVolume)
        Env.SetVolume(std::clamp(s.Volume, 0, 100));
}

}  // namespace qv
