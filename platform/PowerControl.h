#pragma once

#include <QStringList>

#include "platform/PlatformService.h"

// Powering the machine off, suspending and hibernating it.
class PowerControl {
public:
    virtual ~PowerControl() = default;
    virtual bool PowerOff() = 0;
    virtual bool Suspend() = 0;
    virtual bool Hibernate() = 0;
};

// logind over the system bus. Never forces: other sessions and inhibitors are respected. With
// QORVANE_NO_POWER=1 in the environment every request is refused and logged.
class LogindPowerControl : public PowerControl {
public:
    bool PowerOff() override;
    bool Suspend() override;
    bool Hibernate() override;

private:
    bool Call(const char* method);
};

class FakePowerControl : public PowerControl {
public:
    QStringList Calls;
    bool Result = true;
    bool PowerOff() override { return Record("PowerOff"); }
    bool Suspend() override { return Record("Suspend"); }
    bool Hibernate() override { return Record("Hibernate"); }

private:
    bool Record(const QString& call) {
        Calls << call;
        return Result;
    }
};

using PowerService = PlatformService<PowerControl, LogindPowerControl>;

// True when QORVANE_NO_POWER=1: power, monitor and screen-saver requests then do nothing.
bool PowerActionsDisabled();
