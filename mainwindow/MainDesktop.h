// The main window's desktop. It owns the tray icon (and reads how the window uses the tray), the global
// keys and the desktop's media controls, the power timers (the screen saver and the monitor kept away
// while media plays, the scheduler's power action and alarm) and the scheduler window. Nothing else holds
// that state: the window and the core reach it through this class.
#pragma once

#include <QString>
#include <memory>

#include "core/CoreHost.h"

class QWidget;

namespace qv {

class TDesktopHooks;
class TMainMpris;
class TPowerActions;
class TPowerEnv;
class TSchedulerEnv;
class TTrayHost;
class TTrayIcon;
class TfrScheduler;

// What the desktop needs of the main window that no role of the core offers.
class TDesktopWindow {
public:
    virtual ~TDesktopWindow() = default;
    // The window the scheduler belongs to and whose taskbar button the tray may replace.
    virtual QWidget* Widget() = 0;
    // The title of what plays: the tray icon's tip.
    virtual QString PlayingTitle() const = 0;
    virtual QString Lang(const QString& key) const = 0;
    // How the window minimises: 0 to the taskbar, above 0 with the tray icon (3: the tray only).
    virtual void SetTrayUse(int mode) = 0;
    // The scheduler button lit (1) or not (0).
    virtual void SetSchedulerButton(int value) = 0;
    // Runs a command now, as the window's own command handler does.
    virtual void Command(int code) = 0;
    // The media-player service's side of the window, started once the global keys are registered.
    virtual std::unique_ptr<TMainMpris> MakeMediaControls() = 0;
};

class TMainDesktop : public TDesktopRole {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TWindowRole& Window;
        TPlaybackRole& Playback;
        TListRole& List;
    };
    // prefs gives the running preferences, or null before they exist.
    TMainDesktop(TDesktopWindow& window, TTrayHost& trayHost, TRoles roles, TCorePrefs* (*prefs)());
    ~TMainDesktop() override;

    // TDesktopRole
    void RegisterGlobalKeys() override;
    void FreeGlobalKeys() override;
    void AddTrayIcon() override;
    void PostponedPowerInit() override;
    void StopPowerOffTimer() override;
    bool BringSchedulerUp() override;

    // The window was created: a schedule kept across runs is armed again.
    void Create();
    // The settings snapshot was refilled.
    void ApplySettings();
    // The window is finalised: the power timers stop and the screen saver is released.
    void Finalize();
    // The window is destroyed: a monitor this program turned off is switched on again.
    void Destroy();

    // The tray settings: how the window minimises, and no tray where the desktop has none.
    void ReadTraySettings();
    void DeleteTrayIcon();
    void RefreshTrayIcon(const QString& tip);
    void ShowBalloonTrayTip(const QString& title, const QString& body);
    TTrayIcon& Tray() const { return *FTray; }

    // The commands it carries out (the update check's answers, the scheduler); false for any other.
    bool Execute(int code);
    // True keeps the screen saver and the display away, false lets them come back.
    void SupressScreenSaver(bool on);
    void StartPowerOffTimer();
    TPowerActions& Power() const { return *FPower; }

    // Opens the scheduler, or brings it to the front.
    void ShowScheduler();
    // The caption's schedule marks and the scheduler button after the schedule changed by itself.
    void ShowSchedulerState();
    // The scheduler window, made on first need; null before the preferences exist.
    TfrScheduler* Scheduler();

    // The desktop's media controls; null until the global keys are registered.
    TMainMpris* Mpris() const { return FMpris.get(); }

private:
    class TPowerAdapter;
    class TSchedulerAdapter;
    TDesktopHooks& Hooks();
    void RestoreScheduler();

    TDesktopWindow& Window;
    TRoles Roles;
    TCorePrefs* (*Prefs)();
    std::unique_ptr<TTrayIcon> FTray;
    std::unique_ptr<TDesktopHooks> FHooks;
    std::unique_ptr<TMainMpris> FMpris;
    std::unique_ptr<TPowerAdapter> FPowerEnv;
    std::unique_ptr<TPowerActions> FPower;
    std::unique_ptr<TSchedulerAdapter> FSchedulerEnv;  // before the scheduler: it outlives it
    std::unique_ptr<TfrScheduler> FScheduler;
};

}  // namespace qv
