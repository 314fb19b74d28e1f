/*
 * Runs the download functions against a local HTTP server and checks what arrives in a file, in a
 * stream or in a callback. The fixture lowers the global InetDLLimits before each test and puts
 * them back afterwards, so failures caused by time or size come quickly and don't affect other
 * tests. The synchronous tests judge the returned flag together with the bytes or file left
 * behind, while the asynchronous one controls when the server may answer.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/InetDL.h"
#include "kit/WaitUntil.h"
#include "platform/LocalHttpServer.h"

namespace {

class InetDLTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = InetDLLimits;
        InetDLLimits.ConnectTimeoutMs = 1000;
        InetDLLimits.ReadTimeoutMs = 400;
        // 64 KiB is 65536 bytes: the 2500-byte body fits, while the two 100000-byte ones in the
        // failure test exceed it.
        InetDLLimits.MaxBytes = 64 * 1024;
    }
    // The limits are global, and gtest calls this even after a failed ASSERT in the test body, so
    // shortened limits don't leak into later tests.
    void TearDown() override { InetDLLimits = saved; }

    QByteArray ToStream(const QString& url, bool* ok, const QString& agent = QString()) {
        QByteArray body;
        QBuffer buffer(&body);
        buffer.open(QIODevice::WriteOnly);
        *ok = inetDL(url, QString(), &buffer, agent);
        return body;
    }

    LocalHttpServer server;
    TInetDLLimits saved;
};

// A file that can't be opened reads as empty, so callers check the size to notice a missing one.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(InetDLTest, WholeBodyIntoAFile) {
    QTemporaryDir dir;
    const QString dest = dir.path() + "/tempM3U.m3u";
    ASSERT_TRUE(inetDL(server.Url("/size/2500"), dest, nullptr, QString()));
    const QByteArray body = ReadFile(dest);
    ASSERT_EQ(body.size(), 2500);
    EXPECT_EQ(body.left(3), "abc");
}

TEST_F(InetDLTest, FailuresAreFailuresAndLeaveNoFile) {
    QTemporaryDir dir;
    const QString dest = dir.path() + "/tempPLS.pls";
    const QString refused = QString("http://127.0.0.1:%1/").arg(LocalHttpServer::ClosedPort());
    for (const QString& url :
         {server.Url("/404"), server.Url("/cut"), server.Url("/loop"), server.Url("/silent"),
          server.Url("/size/100000"), server.Url("/stream/100000"), refused}) {
        // Each pass plants an old file first, so its absence afterwards shows that the failed
        // download removed it, not merely that nothing was written.
        QFile::remove(dest);
        QFile stale(dest);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("old playlist");
        stale.close();
        EXPECT_FALSE(inetDL(url, dest, nullptr, QString())) << url.toStdString();
        EXPECT_FALSE(QFile::exists(dest)) << url.toStdString();
    }
}

TEST_F(InetDLTest, MissingDestinationFolderFails) {
    EXPECT_FALSE(inetDL(server.Url("/ok"), "/no/such/folder/x.m3u", nullptr, QString()));
}

TEST_F(InetDLTest, StreamAndUserAgent) {
    bool ok = false;
    EXPECT_EQ(ToStream(server.Url("/ok"), &ok), "hello world");
    EXPECT_TRUE(ok);
    // No agent is passed here, so the null default of ToStream must make the request carry
    // DefaultInetUserAgent.
    EXPECT_EQ(ToStream(server.Url("/agent"), &ok), DefaultInetUserAgent.toUtf8());
    EXPECT_EQ(ToStream(server.Url("/agent"), &ok, "Internet Explorer"), "Internet Explorer");
    ToStream(server.Url("/404"), &ok);
    EXPECT_FALSE(ok);
}

// The server keeps its answer until the call has returned (a ceiling only a hang reaches lets a call that
// waited for it go): the call returns at once, the answer comes later on the caller's thread.
TEST_F(InetDLTest, AsyncDownloadNeverBlocksTheCaller) {
    // Atomic because the route's handler shares them with the test's thread; done and body are
    // plain, as the callback runs on this thread.
    std::atomic<bool> hold{true}, sent{false};
    server.Route("/held", [&](int fd) {
        for (int waited = 0; hold && !server.Stopping() && waited < kHangMs; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        server.SendAll(fd, LocalHttpServer::Answer(200, "OK", "late"));
        sent = true;
    });
    // With the 400 ms from SetUp the download could time out while the answer is still held.
    InetDLLimits.ReadTimeoutMs = kHangMs;
    QObject context;
    bool done = false;
    QByteArray body;
    inetDLAsync(server.Url("/held"), QString(), QString(), &context, [&](bool ok, const QByteArray& got) {
        body = ok ? got : "failed";
        done = true;
    });
    EXPECT_FALSE(sent) << "the call waited for the answer";
    hold = false;
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    EXPECT_EQ(body, "late");
}

// 2500 passes through unchanged, while 0 and -7 both become 1000.
TEST(InetDLSettings, TimeoutSetting) {
    EXPECT_EQ(HttpDownloadTimeoutToMs(2500), 2500);
    EXPECT_EQ(HttpDownloadTimeoutToMs(0), 1000);
    EXPECT_EQ(HttpDownloadTimeoutToMs(-7), 1000);
}
