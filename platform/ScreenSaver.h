#pragma once

#include <QString>

#include "platform/PlatformService.h"

// Keeps the desktop's screen saver away while video plays.
class ScreenSaver {
public:
    virtual ~ScreenSaver() = default;
    // Idempotent: a second Inhibit while inhibited does nothing.
    virtual bool Inhibit(const QString& reason) = 0;
    virtual void UnInhibit() = 0;
    virtual bool IsInhibited() const = 0;
};

// org.freedesktop.ScreenSaver on the session bus.
class DBusScreenSaver : public ScreenSaver {
public:
    ~DBusScreenSaver() override;
    bool Inhibit(const QString& reason) override;
    void UnInhibit() override;
    bool IsInhibited() const override { return Cookie != 0; }

private:
    quint32 Cookie = 0;
};

class FakeScreenSaver : public ScreenSaver {
public:
    bool Inhibited = false;
    int InhibitCalls = 0;
    bool Inhibit(const QString&) override {
        ++InhibitCalls;
        Inhibited = true;
        return true;
    }
    void UnInhibit() override { Inhibited = false; }
    bool IsInhibited() const override { return Inhibited; }
};

using ScreenSaverService = PlatformService<ScreenSaver, DBusScreenSaver>;
