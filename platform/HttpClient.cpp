/*
 * Fetches one address per call over libcurl and turns what happened into an HttpResult. HttpGet
 * checks the address, has Curl load the library on the first need, fills a Transfer and blocks in
 * perform. During that call libcurl runs OnHeader, OnBody and OnProgress on the same thread, and
 * they share the Transfer: they update its activity time and, before making libcurl abort, set a
 * flag saying why. Classify reads those flags before libcurl's own code, since an abort by a
 * callback reaches it only as a general error.
 */
#include "platform/HttpClient.h"

#include <QUrl>

#include <curl/curl.h>

#include "foundation/LibrarySymbol.h"

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// libcurl is opened on the first request, not with the program: with the libraries it brings it cost
// every start 25-45 ms before main, and most starts make no request at all.
struct CurlApi {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*init)() = nullptr;
    CURLcode (*setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*getinfo)(CURL*, CURLINFO, ...) = nullptr;
    CURLcode (*perform)(CURL*) = nullptr;
    void (*cleanup)(CURL*) = nullptr;
    const char* (*strerror)(CURLcode) = nullptr;
    QString missing;  // why the library could not be used; empty when it can

    explicit operator bool() const { return missing.isEmpty(); }
};

CurlApi LoadCurl() {
    CurlApi api;
    void* library = dlopen(QV_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        api.missing = QString::fromLocal8Bit(dlerror());
        return api;
    }
    if (!qv::BindSymbol(library, "curl_global_init", api.globalInit) ||
        !qv::BindSymbol(library, "curl_easy_init", api.init) ||
        !qv::BindSymbol(library, "curl_easy_setopt", api.setopt) ||
        !qv::BindSymbol(library, "curl_easy_getinfo", api.getinfo) ||
        !qv::BindSymbol(library, "curl_easy_perform", api.perform) ||
        !qv::BindSymbol(library, "curl_easy_cleanup", api.cleanup) ||
        !qv::BindSymbol(library, "curl_easy_strerror", api.strerror)) {
        api.missing = QStringLiteral(QV_CURL_LIBRARY " lacks a function");
        return api;
    }
    api.globalInit(CURL_GLOBAL_DEFAULT);
    return api;
}

const CurlApi& Curl() {
    // Loaded once, on a thread of its own that ends at once. The library's set-up starts OpenSSL's (through
    // libssh2), which keeps an error state per thread and frees it only when that thread ends. Made on a
    // pool worker, which outlives OpenSSL's own clean-up at the exit, that state was never freed.
    static const CurlApi api = [] {
        // C++ runs a static's initialiser once and makes other threads wait for it. A failed load
        // is kept too, so later requests get the same reason without a new attempt.
        CurlApi loaded;
        std::thread([&loaded] { loaded = LoadCurl(); }).join();
        return loaded;
    }();
    return api;
}

// Lives on HttpGet's stack and is handed to each callback as its user pointer; the pointers in it
// stay valid because perform returns only after the last callback.
struct Transfer {
    CURL* curl = nullptr;
    const HttpRequest* request = nullptr;
    const HttpBodySink* sink = nullptr;
    HttpResult* result = nullptr;
    Clock::time_point lastActivity = Clock::now();
    bool connected = false;
    bool tooLarge = false;
    bool stoppedBySink = false;
    bool readTimedOut = false;
    // Status of the answer whose headers are coming in, -1 before a readable status line;
    // result->status is set only after the transfer.
    long currentStatus = -1;
    QUrl currentUrl;

    void touch() { lastActivity = Clock::now(); }
};

bool StopRequested(const Transfer* t) {
    return t->request->stopRequested && t->request->stopRequested();
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const qint64 bytes = qint64(size * count);
    t->touch();
    t->result->bodyStarted = true;
    // Checked before the sink sees the piece, and needed beside CURLOPT_MAXFILESIZE_LARGE because
    // a body may announce no length. With maxBytes 1000 and 900 bytes taken, a piece of 100 passes
    // and one of 101 ends as TooLarge.
    if (t->result->bodyBytes + bytes > t->request->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->result->bodyBytes += bytes;
    // An empty sink is allowed: the bytes are counted and dropped. A piece the sink refuses is
    // already in bodyBytes.
    if ((*t->sink && !(*t->sink)(data, bytes)) || StopRequested(t)) {
        t->stoppedBySink = true;
        return 0;
    }
    if (t->request->onProgress) {
        curl_off_t expected = -1;
        Curl().getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        t->request->onProgress(t->result->bodyBytes, qint64(expected));
    }
    return size * count;
}

void NoteHeaderLine(Transfer* t, const QByteArray& line) {
    // A status line opens a new answer: "HTTP/1.1 302 Found" gives 302, and the content type of
    // the answer before it is dropped so that it cannot pass for this one's.
    if (line.startsWith("HTTP/")) {
        const QList<QByteArray> parts = line.split(' ');
        t->currentStatus = parts.size() > 1 ? parts[1].toLong() : -1;
        t->result->contentType.clear();
        return;
    }
    if (line.toLower().startsWith("content-type:")) {
        t->result->contentType = QString::fromLatin1(line.mid(13).trimmed());
        if (t->request->onContentType)
            t->request->onContentType(t->result->contentType);
    }
    // A Location outside 3xx, as with 201, is no redirect. A relative target is resolved against
    // the address that sent it and becomes the base for the next hop: "next" from /a/list gives
    // /a/next.
    const bool redirect = t->currentStatus >= 300 && t->currentStatus < 400;
    if (redirect && line.toLower().startsWith("location:")) {
        const QUrl target = t->currentUrl.resolved(QUrl(QString::fromUtf8(line.mid(9).trimmed())));
        t->result->redirects << target.toString();
        t->currentUrl = target;
    }
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->touch();
    NoteHeaderLine(t, QByteArray(data, qsizetype(size * count)).trimmed());
    return size * count;
}

// libcurl calls this about once a second even when no data moves, so a stop request and the read
// time-out work on a silent connection; a non-zero return aborts.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (StopRequested(t)) {
        t->stoppedBySink = true;
        return 1;
    }
    // The idle clock restarts once the connection stands, so time spent connecting does not count
    // as reading: connected after 9 s with a 15 s read time-out, a silent server is dropped after
    // about 24 s.
    if (!t->connected) {
        curl_off_t connectTime = 0;
        Curl().getinfo(t->curl, CURLINFO_CONNECT_TIME_T, &connectTime);
        if (connectTime <= 0)
            return 0;  // still connecting: libcurl's connect time-out applies
        t->connected = true;
        t->touch();
    }
    const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t->lastActivity);
    if (idle.count() > t->request->readTimeoutMs) {
        t->readTimedOut = true;
        return 1;
    }
    return 0;
}

bool IsLoopbackHost(const QUrl& url) {
    const QString host = url.host();
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

HttpOutcome ClassifyConnectError(long osErrno) {
    if (osErrno == ECONNREFUSED)
        return HttpOutcome::Refused;
    if (osErrno == ENETDOWN || osErrno == ENETUNREACH || osErrno == EHOSTUNREACH)
        return HttpOutcome::NetworkDown;
    return HttpOutcome::OtherError;
}

// Needs result->status filled in first: it parts Ok from HttpError (204 is Ok, 304 is not) and a
// cut-off answer from a connection that broke before any status.
HttpOutcome Classify(const Transfer& t, CURLcode code, long osErrno) {
    if (t.tooLarge)
        return HttpOutcome::TooLarge;
    if (t.stoppedBySink)
        return HttpOutcome::Stopped;
    if (t.readTimedOut)
        return HttpOutcome::Timeout;
    switch (code) {
        case CURLE_OK:
            return t.result->status >= 200 && t.result->status < 300 ? HttpOutcome::Ok
                                                                     : HttpOutcome::HttpError;
        case CURLE_COULDNT_CONNECT:
            return ClassifyConnectError(osErrno);
        case CURLE_COULDNT_RESOLVE_HOST:
            return HttpOutcome::Unresolved;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpOutcome::Timeout;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpOutcome::TooManyRedirects;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpOutcome::TooLarge;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return t.result->status > 0 ? HttpOutcome::CutOff : HttpOutcome::OtherError;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpOutcome::BadUrl;
        default:
            return HttpOutcome::OtherError;
    }
}

void Configure(Transfer& t, const QByteArray& url, const QByteArray& agent) {
    CURL* c = t.curl;
    const CurlApi& curl = Curl();
    const HttpRequest& r = *t.request;
    curl.setopt(c, CURLOPT_URL, url.constData());
    // Keeps libcurl from using signals for its time-outs, which act on the whole process and do
    // not suit transfers on worker threads.
    curl.setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl.setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With a limit of 0 following is off, so a 302 ends as HttpError instead of TooManyRedirects.
    curl.setopt(c, CURLOPT_FOLLOWLOCATION, r.maxRedirects > 0 ? 1L : 0L);
    curl.setopt(c, CURLOPT_MAXREDIRS, long(r.maxRedirects));
    // 0 would mean libcurl's own default, not an immediate time-out.
    curl.setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(qMax(1, r.connectTimeoutMs)));
    curl.setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r.maxBytes));
    curl.setopt(c, CURLOPT_COOKIEFILE, "");  // cookies within this request only
    curl.setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    if (!agent.isEmpty())
        curl.setopt(c, CURLOPT_USERAGENT, agent.constData());
    // A proxy from the environment would look for loopback on its own machine, so it is bypassed
    // there.
    if (IsLoopbackHost(t.currentUrl))
        curl.setopt(c, CURLOPT_NOPROXY, "*");
    curl.setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl.setopt(c, CURLOPT_WRITEDATA, &t);
    curl.setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
    curl.setopt(c, CURLOPT_HEADERDATA, &t);
    curl.setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl.setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl.setopt(c, CURLOPT_XFERINFODATA, &t);
}

}  // namespace

HttpResult HttpGet(const HttpRequest& request, const HttpBodySink& sink) {
    HttpResult result;
    const QUrl url(request.url);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https")) {
        result.outcome = HttpOutcome::BadUrl;
        result.message = "not an http or https address";
        return result;
    }
    const CurlApi& curl = Curl();
    if (!curl) {
        result.message = QStringLiteral("no web transfers: ") + curl.missing;
        return result;
    }
    Transfer t;
    t.curl = curl.init();
    if (!t.curl) {
        result.message = "cannot create a transfer";
        return result;
    }
    t.request = &request;
    t.sink = &sink;
    t.result = &result;
    t.currentUrl = url;
    // libcurl may write into this buffer until cleanup, so it has to outlive the handle.
    char errorText[CURL_ERROR_SIZE] = {};
    curl.setopt(t.curl, CURLOPT_ERRORBUFFER, errorText);
    const QByteArray urlBytes = url.toEncoded();
    const QByteArray agent = request.userAgent.toUtf8();
    Configure(t, urlBytes, agent);

    const CURLcode code = curl.perform(t.curl);

    long osErrno = 0;
    char* effective = nullptr;
    curl.getinfo(t.curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl.getinfo(t.curl, CURLINFO_OS_ERRNO, &osErrno);
    curl.getinfo(t.curl, CURLINFO_EFFECTIVE_URL, &effective);
    // libcurl reports 0 when no answer came; HttpResult promises -1.
    if (result.status == 0)
        result.status = -1;
    result.effectiveUrl = effective ? QString::fromUtf8(effective) : request.url;
    result.outcome = Classify(t, code, osErrno);
    QString text = QString::fromUtf8(errorText[0] ? errorText : curl.strerror(code));
    result.message = code == CURLE_OK ? QString() : text.replace(request.url, RedactUrl(request.url));
    curl.cleanup(t.curl);
    return result;
}

// Without a user name or password the text comes back exactly as given, not rewritten by QUrl;
// "user:pw@host" becomes "***@host".
QString RedactUrl(const QString& url) {
    QUrl parsed(url);
    if (!parsed.isValid() || (parsed.userName().isEmpty() && parsed.password().isEmpty()))
        return url;
    parsed.setUserInfo("***");
    return parsed.toString();
}

// There is no default case, so compilers that check enum switches can point out a missing outcome;
// the last return serves values outside the enum.
QString HttpOutcomeText(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Ok:
            return "ok";
        case HttpOutcome::HttpError:
            return "HTTP error";
        case HttpOutcome::Refused:
            return "connection refused";
        case HttpOutcome::NetworkDown:
            return "network unreachable";
        case HttpOutcome::Unresolved:
            return "host not found";
        case HttpOutcome::Timeout:
            return "time-out";
        case HttpOutcome::TooManyRedirects:
            return "too many redirects";
        case HttpOutcome::TooLarge:
            return "answer too large";
        case HttpOutcome::CutOff:
            return "answer cut off";
        case HttpOutcome::Stopped:
            return "stopped";
        case HttpOutcome::BadUrl:
            return "bad address";
        case HttpOutcome::OtherError:
            return "error";
    }
    return "error";
}
