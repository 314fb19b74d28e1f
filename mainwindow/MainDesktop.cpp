/*
 * Connects the main window to desktop services: global keys and media controls, the tray icon, the
 * power timers and the scheduler window. TPowerActions and the scheduler window reach the program
 * only through the two adapter classes here, which translate their requests into calls on the
 * roles, the window and the platform services. The settings snapshot is the shared state: code
 * that stores scheduler settings brings it up to date before the timers start or the scheduler
 * button is drawn. The key hooks and the scheduler window are made on first use, the tray and
 * power objects with the desktop itself.
 */
#include "mainwindow/MainDesktop.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTime>
#include <QWidget>

#include <algorithm>
#include <climits>

#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "core/SettingsSnapshot.h"
#include "foundation/LocalFileDialog.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVVerInfo.h"
#include "mainwindow/DesktopHooks.h"
#include "mainwindow/MainMpris.h"
#include "mainwindow/PowerActions.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/TrayIcon.h"
#include "menus/Scheduler.h"
#include "platform/GlobalHotKeys.h"
#include "platform/MonitorPower.h"
#include "platform/ScreenSaver.h"
#include "platform/TaskbarHint.h"
#include "settings/CfgPgGlobalKeys.h"

namespace qv {

// ---- The power timers' view of the desktop

class TMainDesktop::TPowerAdapter : public TPowerEnv {
public:
    explicit TPowerAdapter(TMainDesktop& desktop) : D(desktop) {}

    bool MonitorSaverEnabled() const override { return St().stMonitorSaverEnabled; }
    void InhibitScreenSaver(bool on) override {
        if (on)
            ScreenSaverService::Get().Inhibit(QStringLiteral("Playing video"));
        else
            ScreenSaverService::Get().UnInhibit();
    }
    void SwitchMonitor(bool on) override { MonitorService::Get().SetMonitorOn(on); }
    void PrepareMonitorReads() override { DpmsMonitorPower::MapLibraries(); }
    int MonitorTimeOut() override { return MonitorService::Get().PowerDownTimeOut(); }
    int InactivityTime() override {
        const qint64 idle = MonitorService::Get().UserIdleMs();
        // Milliseconds become whole seconds, so 59999 gives 59. A negative idle time is passed on
        // as -1, and very long ones are capped to fit an int.
        return idle < 0 ? -1 : int(std::min<qint64>(idle / 1000, INT_MAX));
    }
    TPlayerState PlayerState() const override { return D.Roles.Playback.GetPlayerState(); }

    QTime Now() const override { return QTime::currentTime(); }
    TSchedulerSettings Scheduler() const override {
        const TSettingsSnapshot& st = St();
        // Filled afresh from the snapshot on each call, so a caller that asks again sees settings
        // changed in between.
        TSchedulerSettings s;
        s.PowerOffEnabled = st.stSchedulerPowerOffEnabled;
        s.PowerOffOnFileEnd = st.stSchedulerPowerOffOnFileEnd;
        s.PowerOffAction = st.stSchedulerPowerOffAction;
        s.PlaylistOnPlayListEnd = st.stPlaylistOnPlayListEnd;
        s.AlarmaEnabled = st.stSchedulerAlarmaEnabled;
        s.EveryHour = st.stEveryHour;
        s.TimeKind = st.stSchedulerTimeKind;
        s.SaveState = st.stSchedulerSaveState;
        s.PlayFile = st.stAlarmPlayFile;
        s.FromPlaylistFile = st.stAlarmFromPlaylistFile;
        s.DoVolume = st.stAlarmDoVolume;
        s.Volume = st.stAlarmVolume;
        s.PowerOffHM = TSchedulerState::GetCurrentPOHM(st);
        s.AlarmHM = TSchedulerState::GetCurrentAHM(st);
        return s;
    }
    void DisarmPowerOff() override {
        // Without preferences nothing is stored, but the button and the caption are refreshed all
        // the same.
        if (TCorePrefs* prefs = D.Prefs())
            StoreSetting(*prefs, "Scheduler.PowerOff.Enabled", St().stSchedulerPowerOffEnabled, false);
        D.ShowSchedulerState();
    }
    void DisarmAlarm() override {
        if (TCorePrefs* prefs = D.Prefs())
            StoreSetting(*prefs, "Scheduler.Alarma.Enabled", St().stSchedulerAlarmaEnabled, false);
        D.ShowSchedulerState();
    }
    void Cmd(int code) override { D.Window.Command(code); }
    // Goes to the global Center and is dropped while there is none; Cmd takes the way through the
    // window instead.
    void ProcessCommand(int code) override {
        if (Center)
            Center->ProcessCommand(code);
    }
    bool FileExists(const QString& path) const override { return QFileInfo(path).isFile(); }
    int PlAppend(const QString& path) override {
        const int added = D.Roles.List.PlAddList({path});
        // The caller needs a position to play. When PlAddList returns a negative number the path
        // is looked up instead, so a file already in the list still gives its index; -1 or the
        // like remains only if that search fails too.
        return added >= 0 ? added : D.Roles.List.PlIndexOf(path);
    }
    int PlIndexOf(const QString& path) const override { return D.Roles.List.PlIndexOf(path); }
    void PlPlayEntry(int index) override { D.Roles.List.PlPlayEntry(index); }
    void SetVolume(int volume) override { D.Roles.Playback.SetVolume(volume); }

private:
    TSettingsSnapshot& St() const { return D.Roles.Settings.Snapshot(); }
    TMainDesktop& D;
};

// ---- The scheduler window's view of the desktop

class TMainDesktop::TSchedulerAdapter : public TSchedulerEnv {
public:
    explicit TSchedulerAdapter(TMainDesktop& desktop) : D(desktop) {}
    // Dereferenced without a check: Scheduler() makes this adapter only once Prefs() gives an
    // object, and it must go on doing so while the scheduler window lives.
    TCorePrefs& Prefs() override { return *D.Prefs(); }
    QTime Now() const override { return QTime::currentTime(); }
    // The names keep the playlist's order, so a row number can be handed straight to PlaylistPath.
    QStringList PlaylistNames() const override {
        QStringList names;
        for (int i = 0; i < List().PlCount(); ++i)
            names << QFileInfo(List().PlPath(i)).fileName();
        return names;
    }
    QString PlaylistPath(int index) const override { return List().PlPath(index); }
    int PlaylistIndexOf(const QString& path) const override {
        // Paths are compared exactly, and the first of several equal entries is taken.
        for (int i = 0; i < List().PlCount(); ++i)
            if (List().PlPath(i) == path)
                return i;
        return -1;
    }
    void SetPowerOffTimeSet(int hhmm) override { D.FPower->Scheduler.PowerOff_Time_Set = hhmm; }
    void SchedulerStored(bool armed) override {
        // The snapshot must be renewed first, because the power timers read their settings from it
        // through TPowerAdapter::Scheduler.
        UpdateSchedulerSettings(D.Roles.Settings.Snapshot(), Prefs(), QTime::currentTime().hour());
        D.FPower->StartSchedulerTimers();
        D.Window.SetSchedulerButton(armed ? 1 : 0);
        D.Roles.Window.SetCaption(QString());
    }
    QString ChooseFile(QWidget* parent) override {
        return TLocalFileDialog::AskOpenFile(parent, QString(), QString());
    }

private:
    TListRole& List() const { return D.Roles.List; }
    TMainDesktop& D;
};

// ---- The desktop

TMainDesktop::TMainDesktop(TDesktopWindow& window, TTrayHost& trayHost, TRoles roles, TCorePrefs* (*prefs)())
    : Window(window),
      Roles(roles),
      Prefs(prefs),
      FTray(std::make_unique<TTrayIcon>(trayHost)),
      FPowerEnv(std::make_unique<TPowerAdapter>(*this)),
      FPower(std::make_unique<TPowerActions>(*FPowerEnv)) {}

// Defined in this file because the nested adapter classes are complete only here, and a unique_ptr
// needs the complete type to delete its object.
TMainDesktop::~TMainDesktop() = default;

TDesktopHooks& TMainDesktop::Hooks() {
    // Made on first use, so FreeGlobalKeys also works when no key was ever registered.
    if (!FHooks)
        FHooks = std::make_unique<TDesktopHooks>(Prefs, Roles.Settings.Snapshot());
    return *FHooks;
}

// The desktop's keys: the grabbed global keys, and the media-player service that the desktop's media
// keys and controls reach.
void TMainDesktop::RegisterGlobalKeys() {
    Hooks().RegisterGlobalKeys();
    // These callbacks are static members of the settings page and capture nothing: they find the
    // desktop through Core when called, so they hold no pointer to this object.
    TCPGlobalKeys::GrabsAvailable = [] { return HotKeyService::Get().Available(); };
    // The page stored its switches: the snapshot takes them before the keys are grabbed again.
    TCPGlobalKeys::Reregister = [] {
        if (Core) {
            Core->Roles().Window.UpdateSettings();
            Core->Roles().Desktop.RegisterGlobalKeys();
        }
    };
    // This method runs again whenever the keys are registered anew, so existing media controls are
    // kept. If MakeMediaControls gave null, the next registration tries again.
    if (!FMpris) {
        FMpris = Window.MakeMediaControls();
        if (FMpris)
            FMpris->Start();
    }
}

void TMainDesktop::FreeGlobalKeys() {
    Hooks().FreeGlobalKeys();
}

// ---- The tray icon

void TMainDesktop::ReadTraySettings() {
    if (!Prefs())
        return;
    int mode = Roles.Settings.Snapshot().stMinimizeToTray;
    // Hidden in a tray that does not exist, the window could not be brought back.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        mode = 0;
    Window.SetTrayUse(mode);
    // Mode 3 takes the window off the taskbar. The test uses the corrected mode, so without a tray
    // the taskbar entry stays and the window can still be reached.
    if (mode == 3)
        SetSkipTaskbar(Window.Widget(), true);
}

void TMainDesktop::AddTrayIcon() {
    // With nothing loaded the tip is the program's name and version, otherwise the title of what
    // plays.
    const QString tip = Roles.Playback.LoadedFileName().isEmpty()
                            ? "Qorvane " + CVersionInfo().FormatInfo("{MAJ}.{MIN}{RI}")
                            : Window.PlayingTitle();
    FTray->AddTrayIcon(tip);
    bTrayIconVisible = true;
}

void TMainDesktop::DeleteTrayIcon() {
    FTray->DeleteTrayIcon();
    bTrayIconVisible = false;
}

void TMainDesktop::RefreshTrayIcon(const QString& tip) {
    FTray->RefreshTrayIcon(tip);
}

void TMainDesktop::ShowBalloonTrayTip(const QString& title, const QString& body) {
    FTray->ShowBalloonTrayTip(title, body);
}

// True means the code belongs to the desktop, even when there was nothing to show; false leaves it
// to the caller.
bool TMainDesktop::Execute(int code) {
    switch (code) {
        case QVC_APPLICATION_NEW_VERSION_NOTIFY:
            ShowBalloonTrayTip("Qorvane " + CVersionInfo().FormatInfo("v{maj}.{min}{ri}"),
                               Window.Lang("NewVersionAvailable"));
            return true;
        case QVC_APPLICATION_NO_NEW_VERSION_NOTIFY:
            // The answer appears only over an open About box, found by its registered name; with
            // the box closed it is dropped silently.
            if (QWidget* about = TToolWindows::Get().Window("frsAbout"))
                QMessageBox::information(about, "Qorvane", Window.Lang("About.CheckForUpdates.NoNewversion"));
            return true;
        case QVC_APPLICATION_SCHEDULER:
            ShowScheduler();
            return true;
        default:
            return false;
    }
}

// ---- Power

void TMainDesktop::Create() {
    // Without this setting the saved scheduler state is left alone at start.
    if (Roles.Settings.Snapshot().stSchedulerSaveState)
        RestoreScheduler();
}

void TMainDesktop::RestoreScheduler() {
    TCorePrefs* prefs = Prefs();
    if (!prefs)
        return;
    TSettingsSnapshot& st = Roles.Settings.Snapshot();
    // One reading of the clock serves both the restore and the snapshot update, so the two cannot
    // fall into different hours.
    const QTime now = QTime::currentTime();
    FPower->Scheduler.Restore(st, *prefs, now);
    UpdateSchedulerSettings(st, *prefs, now.hour());  // the restore stored the state it armed
    FPower->StartSchedulerTimers();
    ShowSchedulerState();
}

void TMainDesktop::PostponedPowerInit() {
    FPower->PostponedPowerInit();
}

void TMainDesktop::ApplySettings() {
    const TSettingsSnapshot& st = Roles.Settings.Snapshot();
    // The hour is handed to the power timers only while the hourly setting is on; otherwise they
    // keep the value they have.
    if (st.stEveryHour)
        FPower->oldH = st.oldH;
}

// After finalisation no power timer drives the window any more.
void TMainDesktop::Finalize() {
    // Lifts the screen saver suppression as well, so that it does not outlast the window's work.
    FPower->SupressScreenSaver(false);
    FPower->tmrMonEner.stop();
    FPower->tmrPowerOff.stop();
    FPower->tmrAlarma.stop();
}

void TMainDesktop::Destroy() {
    FPower->MonEner_RestoreState();
}

void TMainDesktop::SupressScreenSaver(bool on) {
    FPower->SupressScreenSaver(on);
}

void TMainDesktop::StopPowerOffTimer() {
    FPower->tmrPowerOff.stop();
}

void TMainDesktop::StartPowerOffTimer() {
    FPower->tmrPowerOff.start();
}

// ---- The scheduler

TfrScheduler* TMainDesktop::Scheduler() {
    // Returns null as long as there are no preferences, and a later call tries again. The adapter
    // is made before the window, which takes a reference to it.
    if (!FScheduler && Prefs()) {
        FSchedulerEnv = std::make_unique<TSchedulerAdapter>(*this);
        FScheduler = std::make_unique<TfrScheduler>(*FSchedulerEnv, Window.Widget());
        // The window has a parent, and without this flag a plain child widget would be drawn
        // inside it.
        FScheduler->setWindowFlag(Qt::Window);
        TToolWindows::Get().Register("frScheduler", FScheduler.get());
    }
    return FScheduler.get();
}

void TMainDesktop::ShowScheduler() {
    TfrScheduler* scheduler = Scheduler();
    if (!scheduler)
        return;
    // FormShow runs only when the window goes from hidden to visible; one already open is just
    // brought to the front.
    if (!scheduler->isVisible()) {
        scheduler->FormShow();
        scheduler->show();
    }
    scheduler->raise();
    scheduler->activateWindow();
}

void TMainDesktop::ShowSchedulerState() {
    // Reads the snapshot, not the preferences, so a caller that changed the settings must have
    // updated it before. Either an armed power-off or an armed alarm is enough to press the
    // button.
    const TSettingsSnapshot& st = Roles.Settings.Snapshot();
    Window.SetSchedulerButton(st.stSchedulerPowerOffEnabled || st.stSchedulerAlarmaEnabled ? 1 : 0);
    Roles.Window.SetCaption(QString());
}

bool TMainDesktop::BringSchedulerUp() {
    // Unlike ShowScheduler this makes no window and shows no hidden one; false tells the caller
    // that none was on screen.
    if (!FScheduler || !FScheduler->isVisible())
        return false;
    FScheduler->raise();
    FScheduler->activateWindow();
    return true;
}

}  // namespace qv
