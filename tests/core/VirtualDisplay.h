// A virtual X display (Xvfb) for the life of the object, for running the program as on a desktop.
#pragma once

#include <QProcess>
#include <QString>

#include "tests/kit/WaitUntil.h"

class VirtualDisplay {
public:
    VirtualDisplay() {
        FServer.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (FServer.waitForStarted(kHangMs) && FServer.waitForReadyRead(kHangMs)) {
            Name = ":" + QString::fromLatin1(FServer.readLine()).trimmed();
        }
    }
    ~VirtualDisplay() {
        FServer.terminate();
        FServer.waitForFinished(kHangMs);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    QString Name;  // ":N"; empty when the server did not start

private:
    QProcess FServer;
};
