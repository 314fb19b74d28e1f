/*
 * Relays logind's sleep and shutdown signals to the program's callbacks, holding a delay lock
 * between sleeps. Start connects the signals and takes the first lock; after that PrepareForSleep
 * drops and renews it in turn.
 */
#include "platform/SessionEvents.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "platform/PlatformLog.h"

namespace {

const char* const kService = "org.freedesktop.login1";
const char* const kPath = "/org/freedesktop/login1";
const char* const kManager = "org.freedesktop.login1.Manager";

}  // namespace

bool LogindSessionEvents::Start() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService)) {
        PlatformLog("SessionEvents: no login manager on the system bus");
        return false;
    }
    const bool sleep =
        bus.connect(kService, kPath, kManager, "PrepareForSleep", this, SLOT(PrepareForSleep(bool)));
    const bool shutdown =
        bus.connect(kService, kPath, kManager, "PrepareForShutdown", this, SLOT(PrepareForShutdown(bool)));
    // The lock is taken only if the sleep signal is connected, because its handler is what
    // releases it; otherwise each sleep would wait out the login manager's full delay.
    if (sleep)
        TakeDelayLock();
    return sleep || shutdown;
}

void LogindSessionEvents::TakeDelayLock() {
    if (DelayLock.isValid())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kManager, "Inhibit");
    call << QStringLiteral("sleep") << QStringLiteral("Qorvane") << QStringLiteral("Pausing playback")
         << QStringLiteral("delay");
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, 2000);
    // The lock lasts as long as this descriptor is open. Without it the signals still arrive, but
    // the machine may sleep before the callback is done.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        DelayLock = reply.arguments().first().value<QDBusUnixFileDescriptor>();
    else
        PlatformLog("SessionEvents: no delay lock: " + reply.errorMessage());
}

void LogindSessionEvents::PrepareForSleep(bool starting) {
    // The callback runs while the lock is still held, so it must finish its work before returning;
    // anything it defers may come too late.
    if (OnPrepareForSleep)
        OnPrepareForSleep(starting);
    if (starting)
        DelayLock = QDBusUnixFileDescriptor();  // closing the descriptor lets the machine sleep
    else
        TakeDelayLock();
}

void LogindSessionEvents::PrepareForShutdown(bool starting) {
    // The lock covers sleep only and does not hold back a shutdown.
    if (OnPrepareForShutdown)
        OnPrepareForShutdown(starting);
}

std::unique_ptr<SessionEvents> MakeSessionEvents() {
    return std::make_unique<LogindSessionEvents>();
}
