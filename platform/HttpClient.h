#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Blocking HTTP(S) GET over libcurl. Every request has a connect time-out, a read time-out (no byte
// for that long aborts), a size cap and a redirect limit. Call it from a worker thread only.

enum class HttpOutcome {
    Ok,           // 2xx answer read to its end
    HttpError,    // the server answered with a status of 300 or more that was not followed
    Refused,      // connection refused
    NetworkDown,  // network or host unreachable
    Unresolved,   // host name not found
    Timeout,      // connect or read time-out
    TooManyRedirects,
    TooLarge,  // body above the size cap
    CutOff,    // the body ended before its announced length or the connection broke
    Stopped,   // the body sink or the caller asked to stop (not an error of the transfer)
    BadUrl,    // not an http or https address
    OtherError
};

struct HttpRequest {
    QString url;
    QString userAgent;
    int connectTimeoutMs = 10000;
    int readTimeoutMs = 15000;
    qint64 maxBytes = 32 * 1024 * 1024;
    int maxRedirects = 5;
    // Asked about once a second and after every piece of the body; true stops the transfer (Stopped).
    std::function<bool()> stopRequested;
    // Told after every piece of the body: bytes so far and the announced length (-1 when none was given).
    std::function<void(qint64 received, qint64 expected)> onProgress;
    // Told the content type of each answer as its header arrives (after a redirect, the new answer's).
    std::function<void(const QString& contentType)> onContentType;
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::OtherError;
    long status = -1;          // last HTTP status seen, -1 when no answer arrived
    QString message;           // libcurl's error text (credentials removed)
    QString effectiveUrl;      // the address after redirects
    QStringList redirects;     // every redirect target, in order
    QString contentType;       // the last answer's content type, empty when none was given
    qint64 bodyBytes = 0;      // bytes handed to the sink
    bool bodyStarted = false;  // the first body byte arrived

    bool ok() const { return outcome == HttpOutcome::Ok; }
};

// Receives the body in pieces; returning false stops the transfer (outcome Stopped).
using HttpBodySink = std::function<bool(const char* data, qint64 size)>;

HttpResult HttpGet(const HttpRequest& request, const HttpBodySink& sink);

// The address with any user name and password replaced by "***", for logs.
QString RedactUrl(const QString& url);

QString HttpOutcomeText(HttpOutcome outcome);
