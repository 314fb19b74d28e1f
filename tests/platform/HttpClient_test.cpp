#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/HttpClient.h"
#include "platform/LocalHttpServer.h"

namespace {

struct Fetched {
    HttpResult result;
    QByteArray body;
};

Fetched Fetch(const QString& url, qint64 maxBytes = 1 << 20, int readTimeoutMs = 400) {
    HttpRequest request;
    request.url = url;
    request.connectTimeoutMs = 1000;
    request.readTimeoutMs = readTimeoutMs;
    request.maxBytes = maxBytes;
    request.maxRedirects = 2;
    Fetched fetched;
    fetched.result = HttpGet(request, [&](const char* data, qint64 size) {
        fetched.body.append(data, size);
        return true;
    });
    return fetched;
}

}  // namespace

TEST(HttpClient, OutcomesAgainstLocalServer) {
    LocalHttpServer server;
    struct Case {
        QString path;
        HttpOutcome outcome;
        long status;
    };
    const Case cases[] = {
        {"/ok", HttpOutcome::Ok, 200},
        {"/404", HttpOutcome::HttpError, 404},
        {"/r2", HttpOutcome::Ok, 200},
        {"/r3", HttpOutcome::TooManyRedirects, 302},
        {"/loop", HttpOutcome::TooManyRedirects, 302},
        {"/cut", HttpOutcome::CutOff, 200},
        {"/stall", HttpOutcome::Timeout, 200},
        {"/silent", HttpOutcome::Timeout, -1},
        {"/size/5000", HttpOutcome::TooLarge, 200},
        {"/stream/5000", HttpOutcome::TooLarge, 200},
    };
    for (const Case& c : cases) {
        const Fetched fetched = Fetch(server.Url(c.path), 4096);
        EXPECT_EQ(fetched.result.outcome, c.outcome)
            << c.path.toStdString() << " " << HttpOutcomeText(fetched.result.outcome).toStdString();
        EXPECT_EQ(fetched.result.status, c.status) << c.path.toStdString();
    }
}

TEST(HttpClient, BodyAndRedirectTrail) {
    LocalHttpServer server;
    const Fetched fetched = Fetch(server.Url("/r2"));
    EXPECT_EQ(fetched.body, "hello world");
    EXPECT_EQ(fetched.result.redirects, QStringList({server.Url("/r1"), server.Url("/ok")}));
    EXPECT_EQ(fetched.result.effectiveUrl, server.Url("/ok"));
}

// The read time-out asked for (300 ms) ends the wait for a silent server: sooner than half the default
// one would (a wait on a timer, which a busy machine barely lengthens).
TEST(HttpClient, ReadTimeOutEndsASilentServerQuickly) {
    LocalHttpServer server;
    QElapsedTimer timer;
    timer.start();
    const Fetched fetched = Fetch(server.Url("/silent"), 1 << 20, 300);
    EXPECT_EQ(fetched.result.outcome, HttpOutcome::Timeout);
    EXPECT_LT(timer.elapsed(), HttpRequest().readTimeoutMs / 2);
}

TEST(HttpClient, RefusedAndNonHttpAddresses) {
    EXPECT_EQ(Fetch(QString("http://127.0.0.1:%1/").arg(LocalHttpServer::ClosedPort())).result.outcome,
              HttpOutcome::Refused);
    EXPECT_EQ(Fetch("file:///etc/passwd").result.outcome, HttpOutcome::BadUrl);
    EXPECT_EQ(Fetch("ftp://127.0.0.1/x").result.outcome, HttpOutcome::BadUrl);
}

TEST(HttpClient, SinkCanStopAtTheFirstByte) {
    LocalHttpServer server;
    HttpRequest request;
    request.url = server.Url("/size/100000");
    int calls = 0;
    const HttpResult result = HttpGet(request, [&](const char*, qint64) {
        ++calls;
        return false;
    });
    EXPECT_EQ(result.outcome, HttpOutcome::Stopped);
    EXPECT_TRUE(result.bodyStarted);
    EXPECT_EQ(calls, 1);
}

TEST(HttpClient, RedactUrlHidesCredentials) {
    EXPECT_EQ(RedactUrl("http://user:secret@host/a?b=1"), "http://***@host/a?b=1");
    EXPECT_EQ(RedactUrl("http://host/a"), "http://host/a");
    EXPECT_FALSE(RedactUrl("https://me:pw@h/").contains("pw"));
}
