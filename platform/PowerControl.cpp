/*
 * Asks logind to power off, suspend or hibernate; the three requests differ only in the method
 * name given to Call, which checks the environment switch, sends the message and turns the answer
 * into true or false.
 */
#include "platform/PowerControl.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include "platform/PlatformLog.h"

bool PowerActionsDisabled() {
    // Only the exact value "1" counts, and it is read afresh on each call.
    return qgetenv("QORVANE_NO_POWER") == "1";
}

bool LogindPowerControl::PowerOff() {
    return Call("PowerOff");
}

bool LogindPowerControl::Suspend() {
    return Call("Suspend");
}

bool LogindPowerControl::Hibernate() {
    return Call("Hibernate");
}

bool LogindPowerControl::Call(const char* method) {
    if (PowerActionsDisabled()) {
        PlatformLog(QString("PowerControl: %1 refused (QORVANE_NO_POWER=1)").arg(method));
        return false;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                       "org.freedesktop.login1.Manager", QString::fromLatin1(method));
    call << true;  // interactive: polkit may ask the user
    // Blocks the calling thread for up to 5000 ms; a timeout also arrives as an error message.
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        PlatformLog(QString("PowerControl: %1 failed: %2").arg(method, reply.errorMessage()));
        return false;
    }
    return true;
}
