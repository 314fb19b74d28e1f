#pragma once
// A session bus daemon of the test's own, gone with the test, and the connections made to it.
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include "kit/WaitUntil.h"

class PrivateBus {
public:
    PrivateBus() {
        Daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!Daemon.waitForStarted(kHangMs))
            return;
        QElapsedTimer t;
        t.start();
        while (!Daemon.canReadLine() && t.elapsed() < kHangMs && Daemon.state() == QProcess::Running)
            Daemon.waitForReadyRead(100);
        Address = QString::fromUtf8(Daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        for (const QString& name : FNames)
            QDBusConnection::disconnectFromBus(name);
        Daemon.kill();
        Daemon.waitForFinished(kHangMs);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // A connection to this bus under the name, closed with the bus.
    QDBusConnection Connect(const QString& name) {
        FNames << name;
        return QDBusConnection::connectToBus(Address, name);
    }

    QProcess Daemon;
    QString Address;

private:
    QStringList FNames;
};
