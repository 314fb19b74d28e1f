// A virtual X display (Xvfb) for the life of the object, for running the program as on a desktop.
#pragma once

#include <QProcess>
#include <QString>

class VirtualDisplay {
public:
    VirtualDisplay() {
        FServer.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (FServer.waitForStarted(5000) && FServer.waitForReadyRead(10000)) {
            Name = ":" + QString::fromLatin1(FServer.readLine()).trimmed();
        }
    }
    ~VirtualDisplay() {
        FServer.terminate();
        FServer.waitForFinished(5000);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    QString Name;  // ":N"; empty when the server did not start

private:
    QProcess FServer;
};
