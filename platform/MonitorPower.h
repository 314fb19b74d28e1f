#pragma once

#include <QtGlobal>

#include "platform/PlatformService.h"

// Switching the display off and on again.
class MonitorPower {
public:
    virtual ~MonitorPower() = default;
    virtual bool SetMonitorOn(bool on) = 0;
    // Seconds of inactivity after which the system powers the display down; -1 when it never does or
    // cannot tell. Any thread may ask.
    virtual int PowerDownTimeOut() = 0;
    // Milliseconds since the user's last input; -1 when the system cannot tell.
    virtual qint64 UserIdleMs() = 0;
};

// DPMS and the screen-saver extension on X11. Elsewhere (Wayland, offscreen) it does nothing, logs so
// and reports nothing known.
class DpmsMonitorPower : public MonitorPower {
public:
    // Maps the extension libraries the reads and switches use, if they are not yet; any thread may.
    static void MapLibraries();
    bool SetMonitorOn(bool on) override;
    int PowerDownTimeOut() override;
    qint64 UserIdleMs() override;
};

class FakeMonitorPower : public MonitorPower {
public:
    int Calls = 0;
    bool LastOn = true;
    int TimeOut = -1;
    qint64 IdleMs = 0;
    bool SetMonitorOn(bool on) override {
        ++Calls;
        LastOn = on;
        return true;
    }
    int PowerDownTimeOut() override { return TimeOut; }
    qint64 UserIdleMs() override { return IdleMs; }
};

using MonitorService = PlatformService<MonitorPower, DpmsMonitorPower>;
