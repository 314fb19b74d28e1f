// The main window's meters and power timers wired to the window, the player, the playlist and the
// preferences: it owns the CPU, battery and chapter timers and the monitor and scheduler timers.
#pragma once

#include <memory>

#include "mainwindow/MeterTimers.h"
#include "mainwindow/PowerActions.h"

namespace qv {

class TfrMain;

class TMainMeters {
public:
    explicit TMainMeters(TfrMain& form);
    ~TMainMeters();

    TMeterTimers& Meters() { return *FMeters; }
    TPowerActions& Power() { return *FPower; }

    // The window was created: the CPU meter as the preferences say, the battery timer, and a schedule
    // kept across runs armed again.
    void Create();
    // The modules are loaded: the system's monitor time-out is read.
    void PostponedPowerInit();
    // The settings snapshot was refilled.
    void ApplySettings();
    // The window is finalised: the timers stop, the CPU meter ends and the screen saver is released.
    void Finalize();
    // The window is destroyed: a monitor this program turned off is switched on again.
    void Destroy();

private:
    class TMeterAdapter;
    class TPowerAdapter;
    void RestoreScheduler();

    TfrMain& F;
    std::unique_ptr<TMeterAdapter> FMeterEnv;
    std::unique_ptr<TPowerAdapter> FPowerEnv;
    std::unique_ptr<TMeterTimers> FMeters;
    std::unique_ptr<TPowerActions> FPower;
};

}  // namespace qv
