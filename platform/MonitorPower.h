#pragma once

#include "platform/PlatformService.h"

// Switching the display off and on again.
class MonitorPower {
public:
    virtual ~MonitorPower() = default;
    virtual bool SetMonitorOn(bool on) = 0;
};

// DPMS on X11. Elsewhere (Wayland, offscreen) it does nothing and logs so.
class DpmsMonitorPower : public MonitorPower {
public:
    bool SetMonitorOn(bool on) override;
};

class FakeMonitorPower : public MonitorPower {
public:
    int Calls = 0;
    bool LastOn = true;
    bool SetMonitorOn(bool on) override {
        ++Calls;
        LastOn = on;
        return true;
    }
};

using MonitorService = PlatformService<MonitorPower, DpmsMonitorPower>;
