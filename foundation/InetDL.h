// Downloads the whole body of one http(s) address into a file or a stream.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class QObject;

// Limits of every download. The connect time-out follows the "App.HttpDownloadTimeout" setting.
struct TInetDLLimits {
    int ConnectTimeoutMs = 1000;
    int ReadTimeoutMs = 10000;
    qint64 MaxBytes = 16 * 1024 * 1024;
};
extern TInetDLLimits InetDLLimits;

extern const QString DefaultInetUserAgent;

// Blocking; call it from a worker. The body goes into destFile when it is named (written to a temporary
// file and renamed into place), else into stream at its position. True only when the server answered
// 2xx and the whole body arrived within the limits; on failure a named destination is removed.
bool inetDL(const QString& url, const QString& destFile, QIODevice* stream, const QString& userAgent);

// Runs the download on a worker and calls done on context's thread with the result and, when no file
// was named, the body.
void inetDLAsync(const QString& url, const QString& destFile, const QString& userAgent, QObject* context,
                 std::function<void(bool ok, const QByteArray& body)> done);

// Logs a line when a blocking network routine runs on the interface thread, where it must not.
void WarnOnInterfaceThread(const char* routine);

// The "App.HttpDownloadTimeout" value as a connect time-out: values of 0 or less mean 1000 ms.
int HttpDownloadTimeoutToMs(int settingMs);
