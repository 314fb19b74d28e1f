/*
 * Connects the four timers to their work and decides after each turn whether they may sleep. A
 * timeout runs the steps first and looks at the pace afterwards, because the steps' result says
 * whether there is more to do. Each timer stops itself under its own condition, and a signal from
 * the shared pace object brings them all back through Wake.
 */
#include "mainwindow/MainTicks.h"

#include "core/CmdExec.h"
#include "core/CoreHost.h"
#include "core/PlaybackRole.h"
#include "core/SettingsSnapshot.h"
#include "core/TickPace.h"
#include "mainwindow/HistoryCount.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/TimerSteps.h"

namespace qv {

TMainTicks::TMainTicks(TTicksWindow& window, TRoles roles, TMainTimers& steps, THistoryCount& history,
                       TTickPace& pace)
    : Window(window), Roles(roles), Steps(steps), History(history), PaceOf(pace) {
    FTick.setInterval(200);
    QObject::connect(&FTick, &QTimer::timeout, &FTick, [this] { OnTick(); });
    // FTick is the context object, so the connection ends with it even if the pace object lives
    // longer.
    QObject::connect(&PaceOf, &TTickPace::Woken, &FTick, [this] { Wake(); });
    FSecond.setInterval(1000);
    QObject::connect(&FSecond, &QTimer::timeout, &FSecond, [this] { OnSecond(); });
    FHistorySecond.setInterval(1000);
    QObject::connect(&FHistorySecond, &QTimer::timeout, &FHistorySecond, [this] { OnHistorySecond(); });
    FTenth.setInterval(100);
    QObject::connect(&FTenth, &QTimer::timeout, &FTenth, [this] { OnTenth(); });
}

void TMainTicks::StartCounting() {
    FSecond.start();
    FHistorySecond.start();
    FTenth.start();
}

void TMainTicks::GoLive() {
    FLive = true;
    FTick.start();
}

void TMainTicks::Stop() {
    // Cleared before the timers stop: from here on Wake returns at once and cannot restart them.
    FLive = false;
    FTick.stop();
    FSecond.stop();
    FHistorySecond.stop();
    FTenth.stop();
}

void TMainTicks::StartInterfaceTick() {
    FTick.start();
}

void TMainTicks::Wake() {
    if (!FLive)
        return;
    // A running timer is left alone, since start() would begin its interval anew and frequent
    // events could keep putting the tick off.
    if (!FTick.isActive())
        FTick.start();
    for (QTimer* timer : {&FTenth, &FSecond, &FHistorySecond})
        if (!timer->isActive())
            timer->start();
    Window.SetSkinTick(kSkinTickMs);
}

void TMainTicks::OnTick() {
    Steps.TimerTimer();
    Window.UpdateHoverPanels();
    Pace();
}

void TMainTicks::Pace() {
    // Must come after the steps, whose Busy looks at the movement they just found, and before
    // KeepRunning is asked.
    PaceOf.SetBusy(Steps.Busy() || Window.PointerPending());
    if (PaceOf.KeepRunning()) {
        Window.SetSkinTick(kSkinTickMs);
        return;
    }
    FTick.stop();
    Window.SetSkinTick(Window.SkinShowsClock() ? kClockTickMs : 0);
}

void TMainTicks::OnSecond() {
    // Goes first so that both the steps and SecondTickBusy below see the current switches.
    SyncSwitches();
    Steps.TimerSeekTimer();
    if (!PaceOf.KeepRunning() && !Steps.SecondTickBusy())
        FSecond.stop();
}

void TMainTicks::SyncSwitches() {
    const TSettingsSnapshot& st = Roles.Settings.Snapshot();
    Steps.Settings.EnableOE = st.stEnableOE;
    Steps.Settings.MonitoringUrls = st.stMonitoringUrls;
}

void TMainTicks::OnHistorySecond() {
    // The count stands on the left so that it advances each second; behind the visibility test it
    // would halt while the playlist is hidden.
    if (History.Timer1000Timer() && Window.PlayListVisible())
        Window.RepaintPlayList();
    Window.FollowBlackBars();
    // The history counts seconds of play only.
    if (!PaceOf.KeepRunning())
        FHistorySecond.stop();
}

void TMainTicks::OnTenth() {
    // 0 means no volume is due back yet.
    if (const int volume = QuickSeekVolumeDue(countSeek, SeekVolume)) {
        Roles.Playback.SetVolume(volume);
        Roles.Playback.SetVolumeMuted(false);
    }
    // Quick seeks are commands, which wake the timer again.
    if (!QuickSeekPending(countSeek, SeekVolume))
        FTenth.stop();
}

}  // namespace qv
