/*
 * Stamps lines with the local time and appends them to the chosen output; the public functions
 * share one mutex, and both writers one helper.
 */
#include "renderer/RendererLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <cstdio>
#include <mutex>

namespace RendererLog {
namespace {

std::mutex logMutex;
QString logPath;
QSet<QByteArray> keysSeen;

// The caller holds logMutex, which is not recursive: locking it here would deadlock.
void writeLocked(const QString& line) {
    const QByteArray text =
        (QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz ")) + line + QLatin1Char('\n'))
            .toUtf8();
    if (qEnvironmentVariable("QV_RENDERER_LOG") == QLatin1String("stderr")) {
        fputs(text.constData(), stderr);
        return;
    }
    if (logPath.isEmpty())
        return;
    // Opened anew for each line; if that fails, the line is dropped.
    QFile file(logPath);
    if (file.open(QIODevice::Append | QIODevice::WriteOnly))
        file.write(text);
}

}  // namespace

void setFolder(const QString& folder) {
    std::lock_guard lock(logMutex);
    // An empty folder turns the file log off.
    logPath = folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("QV-Renderer.log"));
}

void write(const QString& line) {
    std::lock_guard lock(logMutex);
    writeLocked(line);
}

void writeOnce(const char* key, const QString& line) {
    std::lock_guard lock(logMutex);
    if (keysSeen.contains(key))
        return;
    // Keys compare by text and count as seen even when the line then goes nowhere.
    keysSeen.insert(key);
    writeLocked(line);
}

}  // namespace RendererLog
