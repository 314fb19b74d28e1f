/*
 * Asks the version service for its latest version and turns the answer into notices, log lines and
 * a callback. A check starts on the interface thread, where the switch, the skip counter or a
 * missing address can end it before a request goes out. A pool thread then downloads the text and
 * hands the result back through a queued call to the application object's thread. There the
 * settings are fetched anew, the counter is stored and the answer is compared with the running
 * version. The worker gets copies of what it needs and leaves the settings and the store alone.
 */
#include "core/QVUpdate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QUrl>

#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVVerInfo.h"
#include "platform/HttpClient.h"

namespace qv {

// The length is tested on the text with its dots, the number is taken from the text without them:
// "4.9.3.2600" becomes 4932600, which beats an own number of 4932500. An equal number is NotNewer.
TUpdateVerdict JudgeUpdateAnswer(const QString& answer, const QString& own) {
    if (answer.size() != 10)
        return TUpdateVerdict::Malformed;
    bool okRemote = false, okOwn = false;
    const qint64 remote = QString(answer).remove('.').toLongLong(&okRemote);
    const qint64 mine = own.toLongLong(&okOwn);
    if (!okRemote || !okOwn)
        return TUpdateVerdict::Malformed;
    return mine < remote ? TUpdateVerdict::Newer : TUpdateVerdict::NotNewer;
}

QString TQVUpdate::RequestUrl(const TUpdateCheck& check) {
    QString site = check.Site.trimmed();
    while (site.endsWith('/'))
        site.chop(1);
    return site + "/versionchecker.php?current=" + check.Version;
}

namespace {

struct TDownload {
    bool Ok = false;
    QString Body;
    QString Error;     // in the program's words, for the one who asked
    QString Transfer;  // the transfer's own words, for the log
};

// Why the check failed, in the program's words.
QString FailureText(const HttpResult& result) {
    switch (result.outcome) {
        // Both outcomes are told as a lack of time; bodyStarted separates an answer that broke off
        // from one that never began.
        case HttpOutcome::Timeout:
        case HttpOutcome::Stopped:
            return result.bodyStarted ? QStringLiteral("the answer did not come whole in time")
                                      : QStringLiteral("no answer came in time");
        case HttpOutcome::HttpError:
            return QString("HTTP %1").arg(result.status);
        default:
            return HttpOutcomeText(result.outcome);
    }
}

TDownload Download(const QString& url, int timeoutMs) {
    HttpRequest request;
    request.url = url;
    request.connectTimeoutMs = timeoutMs;
    request.readTimeoutMs = timeoutMs;
    request.maxBytes = 4096;
    // A server that drips its answer gets no longer than a silent one.
    QElapsedTimer whole;
    // The clock must run before the lambda is built: the capture is a copy and takes the start
    // time with it.
    whole.start();
    request.stopRequested = [whole, timeoutMs] { return whole.elapsed() > timeoutMs; };
    QByteArray body;
    const HttpResult result = HttpGet(request, [&body](const char* data, qint64 size) {
        body.append(data, size);
        return true;
    });
    if (result.ok())
        return {true, QString::fromUtf8(body), {}, {}};
    return {false, {}, FailureText(result), result.message};
}

bool IsWebAddress(const QString& site) {
    const QUrl url(site.trimmed());
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

// The steps after the download, on the interface thread.
void Conclude(const TUpdateSettings& settings, const TUpdateCheck& check, int counter, const TDownload& got,
              const std::function<void(int)>& post, const TUpdateAnswered& answered) {
    // This runs from a queued call, so the shutdown may have begun since the download started.
    if (ShuttingDown)
        return;
    if (!got.Ok) {
        Log("TQVUpdate.CheckUpdate: failed: " + got.Error +
            (got.Transfer.isEmpty() ? QString() : " (" + got.Transfer + ")"));
        if (answered)
            answered(TUpdateOutcome::Failed, got.Error);
        return;  // nothing written: the next start tries again
    }
    // Counted before the answer is judged, so a malformed answer uses up the turn too. From 0 the
    // counter becomes 1, the next four unforced checks are skipped and raise it to 5, and the one
    // after finds 5 above the limit, starts from 0 and asks again.
    StoreSetting(*settings.Store, "Core.UpdateNotifySkipped", settings.Settings->stUpdateNotifySkipped,
                 counter + 1);
    Log("TQVUpdate.CheckUpdate: " + LogExcerpt(got.Body));  // the server's text, never its line breaks
    switch (JudgeUpdateAnswer(got.Body, check.Own)) {
        case TUpdateVerdict::Malformed:
            Log(got.Body.size() == 10 ? "TQVUpdate.CheckUpdate: EPIC FAIL with DataString"
                                      : "TQVUpdate.CheckUpdate: MALFORMED DataString");
            if (answered)
                answered(TUpdateOutcome::Failed, QStringLiteral("the answer is not a version"));
            return;
        case TUpdateVerdict::Newer:
            Log("TQVUpdate.CheckUpdate: NEW VERSION AVAILABLE!");
            Log("TQVUpdate.Execute: Notify!");
            post(463);
            if (answered)
                answered(TUpdateOutcome::Newer, got.Body);
            return;
        case TUpdateVerdict::NotNewer:
            Log(QString("TQVUpdate.CheckUpdate: No new version found (%1)")
                    .arg(check.Force ? "True" : "False"));
            if (check.Force)
                post(464);
            if (answered)
                answered(TUpdateOutcome::NotNewer, QString());
            return;
    }
}

}  // namespace

bool TQVUpdate::CheckUpdate(const std::function<TUpdateSettings()>& getSettings, bool force,
                            std::function<void(int)> post, TUpdateAnswered answered) {
    const TUpdateSettings settings = getSettings();
    if (!settings.Store || !settings.Settings)
        return false;
    TSettingsSnapshot& st = *settings.Settings;
    if (!force && !st.stUpdateCheckEnabled)
        return false;
    if (ShuttingDown)
        return false;
    TUpdateCheck check;
    check.Site = st.stUpdateCheckAddress;
    const CVersionInfo version;
    check.Version = version.FormatInfo("{maj}.{min}.{ri_clean}.{b}");
    check.Own = version.FormatInfo("{maj}{min}{ri_clean}{b}");
    check.Force = force;
    int counter = st.stUpdateNotifySkipped;
    if (counter > 4 || counter < 0)
        counter = 0;
    if (counter != 0 && !force) {
        Log(QString("TQVUpdate.CheckUpdate: You cannot be notified (%1)").arg(counter));
        StoreSetting(*settings.Store, "Core.UpdateNotifySkipped", st.stUpdateNotifySkipped, counter + 1);
        return false;
    }
    // Tested after the counter, so a skipped check moves the counter on even when no usable
    // address is set.
    if (!IsWebAddress(check.Site)) {
        Log("TQVUpdate.CheckUpdate: no address of the version service is set");
        return false;
    }
    Log("TQVUpdate.Execute: Call CheckUpdate");
    const QString url = RequestUrl(check);
    QObject* context = QCoreApplication::instance();
    // Copied here so that the worker does not read the static while the interface thread may
    // change it.
    const int timeoutMs = TimeoutMs;
    QThreadPool::globalInstance()->start([getSettings, check, counter, url, post = std::move(post),
                                          answered = std::move(answered), context, timeoutMs] {
        const TDownload got = Download(url, timeoutMs);
        QMetaObject::invokeMethod(
            context,
            [getSettings, check, counter, got, post, answered] {
                // Asked again because the pointers from the start of the check may be gone by now;
                // the worker itself never calls getSettings.
                if (const TUpdateSettings now = getSettings(); now.Store && now.Settings)
                    Conclude(now, check, counter, got, post, answered);
            },
            Qt::QueuedConnection);
    });
    return true;
}

}  // namespace qv
