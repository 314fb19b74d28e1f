/*
 * Checks how TSystemHelper tells a living address from a dead one, with a local HTTP server giving
 * the answers. The blocking probe returns the verdict and hands the redirect target back through
 * its last argument, while the asynchronous one delivers both in a TUrlProbeResult to a callback.
 * Only a refused connection counts as dead here.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include "foundation/SysHlp.h"
#include "kit/WaitUntil.h"
#include "platform/LocalHttpServer.h"

TEST(UrlProbe, AliveUnlessRefused) {
    LocalHttpServer server;
    TSystemHelper helper;
    struct Case {
        QString url;
        bool alive;
        QString redirect;
    };
    const Case cases[] = {
        {server.Url("/ok"), true, ""},
        {server.Url("/404"), true, ""},  // the server answers: alive
        {server.Url("/r1"), true, server.Url("/ok")},
        {server.Url("/r2"), true, server.Url("/ok")},
        {server.Url("/loop"), true, ""},
        {server.Url("/silent"), true, ""},  // a read time-out still means someone accepted
        {QString("http://127.0.0.1:%1/").arg(LocalHttpServer::ClosedPort()), false, ""},
    };
    for (const Case& c : cases) {
        // Starting from "stale" makes the rows without a redirect fail unless the probe clears the
        // caller's string.
        QString redirect = "stale";
        EXPECT_EQ(helper.IsURLAlive(c.url, 400, redirect), c.alive) << c.url.toStdString();
        EXPECT_EQ(redirect, c.redirect) << c.url.toStdString();
    }
}

TEST(UrlProbe, StopsAtTheFirstBodyByte) {
    LocalHttpServer server;
    TSystemHelper helper;
    QString redirect;
    QElapsedTimer timer;
    timer.start();
    // /stall sends 10 of 100 bytes and then nothing: the probe must not wait for the rest, which only
    // its time-out (one only a hang reaches) would end.
    EXPECT_TRUE(helper.IsURLAlive(server.Url("/stall"), kHangMs, redirect));
    EXPECT_LT(timer.elapsed(), kHangMs);
    EXPECT_TRUE(helper.Worked);
    EXPECT_FALSE(helper.SkipWork);
}

TEST(UrlProbe, UdpNeedsNoTraffic) {
    TSystemHelper helper;
    // Unlike the HTTP probes above, a udp address leaves the caller's string as it was.
    QString redirect = "kept";
    EXPECT_TRUE(helper.IsURLAlive("udp://239.0.0.1:1234", 100, redirect));
    EXPECT_EQ(redirect, "kept");
}

TEST(UrlProbe, AsyncProbeAnswersOnTheCallersThread) {
    LocalHttpServer server;
    QObject context;
    bool answered = false;
    TUrlProbeResult result;
    TSystemHelper::IsURLAliveAsync(server.Url("/r1"), 1000, &context, [&](const TUrlProbeResult& probe) {
        // The callback runs on the thread of context, which is the test's own, so it can write the
        // captured locals without a lock.
        EXPECT_EQ(QThread::currentThread(), context.thread());
        result = probe;
        answered = true;
    });
    // The assert ends the test if no answer comes, so an unfilled result is not compared.
    ASSERT_TRUE(WaitUntil([&] { return answered; }));
    EXPECT_TRUE(result.Alive);
    EXPECT_EQ(result.RedirectUrl, server.Url("/ok"));
}
