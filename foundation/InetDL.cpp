/*
 * Fetches an address with one GET and streams the body into a file or a device, blocking or on a
 * pool thread. inetDL chooses the destination, and both ways go through Download, which applies
 * the shared limits. A file is replaced only by a complete body, while a stream receives the bytes
 * as they arrive. The asynchronous form wraps the blocking one and hands the result back through
 * the context object's event loop.
 */
#include "foundation/InetDL.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>

#include "foundation/MultiLogEx.h"
#include "platform/HttpClient.h"

// Read without a lock at the start of each download, possibly on a worker thread.
TInetDLLimits InetDLLimits;

const QString DefaultInetUserAgent =
    QStringLiteral("Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)");

namespace {

HttpResult Download(const QString& url, const QString& userAgent, QIODevice& sink) {
    HttpRequest request;
    request.url = url;
    request.userAgent = userAgent.isEmpty() ? DefaultInetUserAgent : userAgent;
    request.connectTimeoutMs = InetDLLimits.ConnectTimeoutMs;
    request.readTimeoutMs = InetDLLimits.ReadTimeoutMs;
    request.maxBytes = InetDLLimits.MaxBytes;
    // A short write counts as a failure and is reported to HttpGet as false.
    return HttpGet(request,
                   [&sink](const char* data, qint64 size) { return sink.write(data, size) == size; });
}

void LogFailure(const QString& url, const HttpResult& result) {
    Log("InetDL: " + RedactUrl(url) + " failed: " + HttpOutcomeText(result.outcome) + ", status " +
        QString::number(result.status) + (result.message.isEmpty() ? QString() : ", " + result.message));
}

bool DownloadToFile(const QString& url, const QString& destFile, const QString& userAgent) {
    QSaveFile file(destFile);
    if (!file.open(QIODevice::WriteOnly)) {
        Log("InetDL: Cannot create stream for dest: " + destFile);
        return false;
    }
    const HttpResult result = Download(url, userAgent, file);
    // The commit renames the temporary file into place, so it is tried only after a complete
    // answer.
    if (result.ok() && file.commit())
        return true;
    file.cancelWriting();
    if (!result.ok())
        LogFailure(url, result);
    // This also removes a file left by an earlier download, so old content is not taken for the
    // new. When the temporary file could not be opened, the early return above leaves the old file
    // alone.
    if (QFile::exists(destFile)) {
        Log("InetDL: HTTPDownloadUrlToStream failed, deleting dest: " + destFile);
        QFile::remove(destFile);
    }
    return false;
}

}  // namespace

void WarnOnInterfaceThread(const char* routine) {
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no interface thread to compare with, and nothing is
    // logged.
    if (app && QThread::currentThread() == app->thread())
        Log(QString("%1: blocking network call on the interface thread").arg(routine));
}

int HttpDownloadTimeoutToMs(int settingMs) {
    return settingMs > 0 ? settingMs : 1000;
}

bool inetDL(const QString& url, const QString& destFile, QIODevice* stream, const QString& userAgent) {
    WarnOnInterfaceThread("InetDL");
    // A named file wins when a stream is given as well.
    if (!destFile.isEmpty())
        return DownloadToFile(url, destFile, userAgent);
    if (!stream || !stream->isWritable()) {
        Log("InetDL: no destination for " + RedactUrl(url));
        return false;
    }
    const HttpResult result = Download(url, userAgent, *stream);
    // Bytes already written stay in the stream after a failure; the caller has to discard them.
    if (!result.ok())
        LogFailure(url, result);
    return result.ok();
}

void inetDLAsync(const QString& url, const QString& destFile, const QString& userAgent, QObject* context,
                 std::function<void(bool ok, const QByteArray& body)> done) {
    // Everything is captured by copy because the call returns before the worker runs. The context
    // is a bare pointer and must live until the result has been queued.
    QThreadPool::globalInstance()->start([=] {
        QByteArray body;
        bool ok = false;
        if (destFile.isEmpty()) {
            QBuffer buffer(&body);
            buffer.open(QIODevice::WriteOnly);
            ok = inetDL(url, QString(), &buffer, userAgent);
        } else {
            ok = inetDL(url, destFile, nullptr, userAgent);
        }
        // A failed download may have left part of a body, which must not reach the callback.
        if (!ok)
            body.clear();
        // Queued, so the callback runs in the context's thread, which needs a running event loop.
        // Qt drops the call if the context is destroyed before delivery.
        QMetaObject::invokeMethod(
            context, [done, ok, body] { done(ok, body); }, Qt::QueuedConnection);
    });
}
