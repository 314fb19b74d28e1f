#pragma once

#include <QDBusUnixFileDescriptor>
#include <QObject>

#include <functional>
#include <memory>

// Suspend, resume and shutdown of the machine as the system's login manager announces them.
class SessionEvents {
public:
    virtual ~SessionEvents() = default;
    // starting: true just before the machine sleeps or shuts down, false after it woke up.
    std::function<void(bool starting)> OnPrepareForSleep;
    std::function<void(bool starting)> OnPrepareForShutdown;
    // Starts listening; false when there is no system bus or no login manager (nothing is reported then).
    virtual bool Start() = 0;
};

// logind's PrepareForSleep and PrepareForShutdown signals on the system bus. A delay lock is held so
// that the program can pause before the machine sleeps; it is let go as soon as the signal is handled
// and taken again after the machine woke up.
class LogindSessionEvents : public QObject, public SessionEvents {
    Q_OBJECT
public:
    bool Start() override;

private slots:
    void PrepareForSleep(bool starting);
    void PrepareForShutdown(bool starting);

private:
    void TakeDelayLock();
    QDBusUnixFileDescriptor DelayLock;
};

class FakeSessionEvents : public SessionEvents {
public:
    bool Started = false;
    bool Start() override {
        Started = true;
        return true;
    }
};

std::unique_ptr<SessionEvents> MakeSessionEvents();
