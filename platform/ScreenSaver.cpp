/*
 * Holds at most one screen-saver inhibition on the session bus. Inhibit keeps the cookie from the
 * reply and UnInhibit hands it back; a cookie of 0 means that none is held.
 */
#include "platform/ScreenSaver.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include "platform/PlatformLog.h"
#include "platform/PowerControl.h"

namespace {

QDBusMessage ScreenSaverCall(const char* method) {
    return QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                          "org.freedesktop.ScreenSaver", QString::fromLatin1(method));
}

}  // namespace

DBusScreenSaver::~DBusScreenSaver() {
    UnInhibit();
}

bool DBusScreenSaver::Inhibit(const QString& reason) {
    if (Cookie != 0)
        return true;
    if (PowerActionsDisabled()) {
        PlatformLog("ScreenSaver: inhibit refused (QORVANE_NO_POWER=1)");
        return false;
    }
    QDBusMessage call = ScreenSaverCall("Inhibit");
    call << QStringLiteral("Qorvane") << reason;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 2000);
    // A timeout after 2000 ms lands here too. Cookie stays 0, so the next Inhibit asks again.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        PlatformLog("ScreenSaver: inhibit failed: " + reply.errorMessage());
        return false;
    }
    Cookie = reply.arguments().first().toUInt();
    // Since 0 marks the idle state, a reply of 0 counts as failure.
    return Cookie != 0;
}

void DBusScreenSaver::UnInhibit() {
    if (Cookie == 0)
        return;
    QDBusMessage call = ScreenSaverCall("UnInhibit");
    call << Cookie;
    // Sent without waiting for an answer, so the destructor is not held up.
    QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
    Cookie = 0;
}
