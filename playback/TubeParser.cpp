/*
 * Turns the address of a video page into a media address and title by asking a web service.
 * ProceedURL hands an address that needs no service straight back; otherwise TryYoutube runs on a
 * pool thread, where it builds the request, fetches and parses the answer and probes the media
 * address. The outcome is queued to the application's thread, which alone stores it and calls log
 * and done. The shared Alive flag tells that queued step whether the object still exists.
 */
#include "playback/TubeParser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThreadPool>
#include <QUrl>

#include "foundation/SysHlp.h"
#include "platform/HttpClient.h"

namespace {

constexpr int kIdLength = 11;
// Identifiers longer than this are no identifiers (a short link's tail is taken whole).
constexpr int kMaxIdLength = 64;

bool IsWebAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

// The position just after the first "v=" that starts a parameter of the query; -1 when none.
qsizetype VideoParameter(const QString& query) {
    for (qsizetype at = query.indexOf("v="); at >= 0; at = query.indexOf("v=", at + 1)) {
        // Passes over a "v=" that ends another name: in "rev=1&v=abc" the match at 2 follows an
        // "e", the one at 6 follows "&", so the result is 8.
        if (at == 0 || query[at - 1] == '&' || query[at - 1] == ';')
            return at + 2;
    }
    return -1;
}

}  // namespace

TTubeParser::TTubeParser() {
    InitDefaults();
}

TTubeParser::~TTubeParser() {
    *Alive = false;
    InitDefaults();
}

void TTubeParser::InitDefaults() {
    FFilename.clear();
    FTitle.clear();
}

QString TTubeParser::ValidateAndExtract(const QString& url, const TTubeHosts& hosts) {
    if (url.isEmpty())
        return {};
    QString id;
    if (url.contains(hosts.ShortHost + '/') && url.size() >= 8) {
        id = url.mid(url.lastIndexOf('/') + 1);
    } else if (url.contains(hosts.MainHost + '/')) {
        const QString query = QUrl(url).query(QUrl::FullyEncoded);
        const qsizetype at = VideoParameter(query);
        if (at >= 0)
            id = query.mid(at, kIdLength);
    }
    // An overlong identifier becomes empty, which RequestUrl answers with an empty address, so it
    // is treated like an address without a video.
    return id.size() > kMaxIdLength ? QString() : id;
}

// An empty result is the sign that the service cannot be asked, either for want of an identifier
// or because the base is no http(s) address with a host. Both NeedsService and TryYoutube rely on
// it.
QString TTubeParser::RequestUrl(const QString& serviceBase, const QString& id, const QString& quality) {
    QString base = serviceBase.trimmed();
    while (base.endsWith('/'))
        base.chop(1);
    if (!IsWebAddress(base) || id.isEmpty())
        return {};
    return base + "/yt/getvideo.mp4?videoid=" + QString::fromLatin1(QUrl::toPercentEncoding(id)) +
           "&format=" + QString::fromLatin1(QUrl::toPercentEncoding(quality));
}

// The first line is the title, the second the media address, and further lines are ignored. The
// title may be filled even when the address is refused, so callers have to look at Ok.
TTubeAnswer TTubeParser::ParseAnswer(const QByteArray& body) {
    TTubeAnswer answer;
    const QStringList lines = QString::fromUtf8(body).split('\n');
    if (lines.size() < 2)
        return answer;
    // The title goes into the playlist: it keeps no line breaks of the service's.
    answer.Title = lines[0];
    answer.Title.remove('\r');
    answer.MediaUrl = lines[1].trimmed();
    answer.Ok = IsWebAddress(answer.MediaUrl);
    if (!answer.Ok)
        answer.MediaUrl.clear();
    return answer;
}

TTubeAnswer TTubeParser::TryYoutube(const QString& aurl, const QString& serviceBase, const QString& quality,
                                    const std::function<void(const QString&)>& log,
                                    const TTubeLimits& limits) {
    log("+TTubeParser.TryYoutube: " + RedactUrl(aurl));
    const QString request = RequestUrl(serviceBase, ValidateAndExtract(aurl), quality);
    if (request.isEmpty()) {
        log(" Validating failed");
        log("-TTubeParser.TryYoutube");
        return {};
    }
    log("Quality Itag To Use: " + quality);
    QElapsedTimer watch;
    watch.start();
    HttpRequest get;
    get.url = request;
    get.userAgent = QStringLiteral("Internet Explorer");
    get.connectTimeoutMs = limits.ConnectTimeoutMs;
    get.readTimeoutMs = limits.ReadTimeoutMs;
    get.maxBytes = limits.MaxAnswerBytes;
    QByteArray body;
    const HttpResult result = HttpGet(get, [&body](const char* data, qint64 size) {
        body.append(data, size);
        return true;
    });
    TTubeAnswer answer;
    if (result.ok()) {
        // At least one millisecond is counted, because the speed below divides by this: 2048 bytes
        // in 0 ms are logged as 2000.00 kb/sec.
        const double seconds = std::max<qint64>(watch.elapsed(), 1) / 1000.0;
        log(QStringLiteral("Downloaded in: %1 sec @ %2 kb/sec")
                .arg(seconds, 0, 'f', 2)
                .arg(body.size() / 1024.0 / seconds, 0, 'f', 2));
        answer = ParseAnswer(body);
    } else {
        log("TTubeParser.TryYoutube: " + HttpOutcomeText(result.outcome) + ' ' + result.message);
    }
    if (answer.Ok) {
        // The probe can only improve the address. When it fails or names no web address to go to,
        // the service's own address stays and the answer is still Ok.
        const TUrlProbeResult probe = TSystemHelper::ProbeUrl(answer.MediaUrl, limits.LivenessTimeoutMs);
        if (probe.Alive && IsWebAddress(probe.RedirectUrl))
            answer.MediaUrl = probe.RedirectUrl;
        log("Title = " + answer.Title + ", URL = " + RedactUrl(answer.MediaUrl));
    }
    log("-TTubeParser.TryYoutube");
    return answer;
}

bool TTubeParser::NeedsService(const QString& aurl, const QString& serviceBase) {
    // The quality given here has no influence on whether the request comes out empty.
    return !RequestUrl(serviceBase, ValidateAndExtract(aurl), QStringLiteral("18")).isEmpty();
}

void TTubeParser::ProceedURL(const QString& aurl, const QString& serviceBase, const QString& quality,
                             std::function<void(const QString& file, const QString& title)> done,
                             std::function<void(const QString&)> log) {
    // Here done runs before ProceedURL returns, on the caller's thread; on the other path it runs
    // later, so callers must cope with both.
    if (!NeedsService(aurl, serviceBase)) {
        done(aurl, QString());
        return;
    }
    std::shared_ptr<bool> alive = Alive;
    const TTubeLimits limits = Limits;
    QThreadPool::globalInstance()->start([this, alive, aurl, serviceBase, quality, done, log, limits] {
        QStringList lines;
        // The lines are collected instead of logged, since log is to be called on the
        // application's thread; they appear together, in order, once the work is over.
        const TTubeAnswer answer = TryYoutube(
            aurl, serviceBase, quality, [&lines](const QString& line) { lines << line; }, limits);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive, aurl, answer, lines, done, log] {
                // Neither log nor done is called once the object is gone. The flag is a plain bool
                // read on the application's thread, so the object has to be destroyed there as
                // well.
                if (!*alive)
                    return;
                for (const QString& line : lines)
                    log(line);
                if (answer.Ok) {
                    FFilename = answer.MediaUrl;
                    FTitle = answer.Title;
                    done(FFilename, FTitle);
                } else {
                    // A failure hands back the address that came in, with no title, and leaves the
                    // stored name and title as they were.
                    done(aurl, QString());
                }
            },
            Qt::QueuedConnection);
    });
}
