/*
 * Passes an http or https address to xdg-open and tells from its exit code whether that worked.
 * Refusals known at once are answered through the context's event queue. Otherwise a QProcess
 * without a parent runs the opener, and its errorOccurred or finished signal leads to `end`, which
 * disposes of the process and calls back if the context still exists.
 */
#include "platform/UrlLauncher.h"

#include <QProcess>
#include <QStandardPaths>

#include "platform/PlatformLog.h"

namespace {

// `done` runs from the event loop on the context's thread, so that it never runs inside Open.
void Answer(QObject* context, const std::function<void(bool)>& done, bool opened) {
    QMetaObject::invokeMethod(
        context, [done, opened] { done(opened); }, Qt::QueuedConnection);
}

}  // namespace

void XdgUrlLauncher::Open(const QUrl& url, QObject* context, std::function<void(bool opened)> done) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https")) {
        // A user name and password in the address are kept out of the log.
        PlatformLog("UrlLauncher: not a web address, not opened: " + url.toString(QUrl::RemoveUserInfo));
        Answer(context, done, false);
        return;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        PlatformLog("UrlLauncher: no xdg-open on the PATH");
        Answer(context, done, false);
        return;
    }
    auto* process = new QProcess;
    process->setProgram(opener);
    // The address is one argument with no shell in between, so a character such as & in a query
    // needs no quoting.
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const QPointer<QObject> guard(context);
    const auto end = [process, guard, done](bool opened) {
        // Disconnecting keeps a second signal from answering again; deletion is deferred because
        // this runs inside a signal of the process itself.
        process->disconnect();
        process->deleteLater();
        if (guard)
            done(opened);
    };
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, end](QProcess::ProcessError error) {
                         // finished is not emitted for a process that never started, so this case
                         // has to answer here.
                         if (error != QProcess::FailedToStart)
                             return;  // a crash is also reported by finished
                         PlatformLog("UrlLauncher: xdg-open could not start: " + process->errorString());
                         end(false);
                     });
    QObject::connect(process, &QProcess::finished, process, [end](int code, QProcess::ExitStatus status) {
        const bool opened = status == QProcess::NormalExit && code == 0;
        if (!opened)
            PlatformLog(
                QString("UrlLauncher: xdg-open ended with %1")
                    .arg(status == QProcess::NormalExit ? QString::number(code) : QString("a crash")));
        end(opened);
    });
    process->start();
}
