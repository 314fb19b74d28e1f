// The program's log, written for one test into a folder of its own and read back as text.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "foundation/MultiLogEx.h"

class CapturedLog {
public:
    CapturedLog() {
        QDir().mkpath(FDir.filePath("user"));
        QFile(FDir.filePath("user/QV.log")).open(QIODevice::WriteOnly);  // the log is written when it exists
        InitLogging(FDir.filePath("program") + '/', FDir.filePath("user") + '/');
    }
    ~CapturedLog() { StopLogging(); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // Everything logged so far (UTF-16LE after its byte-order mark).
    QString Text() const {
        QFile file(FDir.filePath("user/QV.log"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray bytes = file.readAll().mid(2);
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    }

private:
    QTemporaryDir FDir;
};
