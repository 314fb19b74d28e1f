// The memory a test's own process holds.
#pragma once

#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <QList>

// Resident memory of this process in bytes; -1 when it cannot be read.
inline qint64 ResidentBytes() {
    QFile status("/proc/self/statm");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}
