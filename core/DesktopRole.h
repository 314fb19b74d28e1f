// The desktop: tray icon, power, global keys and the scheduler.
#pragma once

#include <QString>
#include "foundation/NotBuilt.h"

namespace qv {

class TDesktopRole {
public:
    virtual ~TDesktopRole() = default;

    virtual void RegisterGlobalKeys() { NotBuilt(QStringLiteral("TDesktopRole::RegisterGlobalKeys")); }
    virtual void FreeGlobalKeys() { NotBuilt(QStringLiteral("TDesktopRole::FreeGlobalKeys")); }
    virtual void AddTrayIcon() { NotBuilt(QStringLiteral("TDesktopRole::AddTrayIcon")); }
    // The modules are loaded: the window reads the system's power settings it follows.
    virtual void PostponedPowerInit() { NotBuilt(QStringLiteral("TDesktopRole::PostponedPowerInit")); }
    // A sleep or hibernation asked for by hand ends a pending timed power action.
    virtual void StopPowerOffTimer() { NotBuilt(QStringLiteral("TDesktopRole::StopPowerOffTimer")); }
    // Brings the scheduler window up when it is showing; true when it was.
    virtual bool BringSchedulerUp() {
        NotBuilt(QStringLiteral("TDesktopRole::BringSchedulerUp"));
        return false;
    }
};

}  // namespace qv
