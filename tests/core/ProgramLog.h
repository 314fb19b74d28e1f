// The log of the program a test started, and the start it tells of.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include "kit/WaitUntil.h"

// The program's log (UTF-16LE); empty when it cannot be read.
inline QString ReadProgramLog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

// Makes the log of the preference folder, which the program then writes (it writes one only when there
// is one).
inline void MakeProgramLog(const QString& prefsFolder) {
    QFile(prefsFolder + "/QV.log").open(QIODevice::WriteOnly);
}

// Waits until the log in the preference folder tells that the program has shown its window and ended its
// start (its command line taken, its signals handled); false when it never does.
inline bool WaitForProgramStart(const QString& prefsFolder) {
    QElapsedTimer ceiling;
    ceiling.start();
    while (!ReadProgramLog(prefsFolder + "/QV.log").contains("=== Application is responsible")) {
        if (ceiling.elapsed() > kHangMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}
