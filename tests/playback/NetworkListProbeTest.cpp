// Playlist addresses are read within the download cap before the decoder sees them.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include <atomic>

#include "kit/ResidentMemory.h"
#include "kit/WaitUntil.h"
#include "platform/LocalHttpServer.h"
#include "playback/NetworkListProbe.h"

namespace {

std::string Typed(const std::string& type, const std::string& body) {
    return LocalHttpServer::Answer(200, "OK", body, "Content-Type: " + type + "\r\n");
}

TNetworkProbeLimits FastLimits() {
    TNetworkProbeLimits limits;
    limits.ConnectTimeoutMs = 1000;
    limits.ReadTimeoutMs = 1000;
    limits.MaxListBytes = 1024 * 1024;
    return limits;
}

}  // namespace

TEST(NetworkListProbe, HeadAndContentTypeDecideTheKind) {
    struct Case {
        const char* body;
        const char* type;
        const char* url;
        TNetBodyKind kind;
    } cases[] = {
        {"#EXTM3U\nhttp://a/b\n", "text/plain", "http://h/x", TNetBodyKind::M3U},
        {"\xEF\xBB\xBF\r\n\r\n#EXTM3U\r\n", "", "http://h/x", TNetBodyKind::M3U},
        {"[playlist]\nFile1=http://a\n", "", "http://h/x", TNetBodyKind::PLS},
        {"[Reference]\nRef1=http://a\n", "video/x-ms-asf", "http://h/x", TNetBodyKind::Reference},
        {"http://a/b\n", "audio/x-mpegurl; charset=utf-8", "http://h/x", TNetBodyKind::M3U},
        {"http://a/b\n", "audio/x-scpls", "http://h/x", TNetBodyKind::PLS},
        {"http://a/b\n", "text/plain", "http://h/list.M3U?x=1", TNetBodyKind::M3U},
        {"http://a/b\n", "text/plain", "http://h/list.pls", TNetBodyKind::PLS},
        {"http://a/b\n", "text/plain", "http://h/page", TNetBodyKind::Media},
        // A binary body is a list only when the server says so: the decoder would read it as one.
        {"\xFF\xFB\x90\x44\x01\x02", "audio/mpeg", "http://h/a.m3u", TNetBodyKind::Media},
        {"\xFF\xFB\x90\x44\x01\x02", "audio/x-mpegurl", "http://h/a", TNetBodyKind::M3U},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListKindOf(QByteArray(c.body), c.type, c.url), c.kind) << c.body << " | " << c.type;
    }
    EXPECT_EQ(ClassifyNetworkHead(QByteArray("ID3\x03\x00", 5)), TNetBodyKind::Media);
    EXPECT_EQ(ClassifyNetworkHead("just text"), TNetBodyKind::Undecided);
    EXPECT_TRUE(IsSegmentedStreamList("#EXTM3U\n#EXT-X-TARGETDURATION:10\nseg1.ts\n"));
    EXPECT_FALSE(IsSegmentedStreamList("#EXTM3U\n#EXTINF:-1,Radio\nhttp://a/b\n"));
}

TEST(NetworkListProbe, EntriesAreResolvedAndNeverNameLocalFiles) {
    const QString base = "http://host/lists/radio.m3u";
    EXPECT_EQ(NetworkListEntries(TNetBodyKind::M3U,
                                 "#EXTM3U\n#EXTINF:-1,One\nstream.mp3\n\n/abs.ogg\r\n"
                                 "file:///etc/passwd\n/etc/../x\nhttps://other/s\nmms://m/s\n",
                                 base),
              QStringList({"http://host/lists/stream.mp3", "http://host/abs.ogg", "http://host/x",
                           "https://other/s", "mms://m/s"}));
    EXPECT_EQ(NetworkListEntries(TNetBodyKind::PLS,
                                 "[playlist]\nNumberOfEntries=2\nfile1 = \"http://a/1\"\nTitle1=x\n"
                                 "File2=file:///home\nFile3=http://a/3\n",
                                 base),
              QStringList({"http://a/1", "http://a/3"}));
    EXPECT_EQ(
        NetworkListEntries(TNetBodyKind::Reference, "[Reference]\nRef1=http://a/1?MSWMExt=.asf\n", base),
        QStringList({"http://a/1?MSWMExt=.asf"}));
}

// An entry's title is the one its own "#EXTINF:" line or "TitleN" gives: never a neighbour's, never one
// for an entry left out.
TEST(NetworkListProbe, ListTitlesBelongToTheirOwnEntries) {
    const QString base = "http://host/lists/radio.m3u";
    using Titles = QHash<QString, QString>;
    EXPECT_EQ(
        NetworkListTitles(TNetBodyKind::M3U,
                          "#EXTM3U\n#EXTINF:-1 tvg-name=\"x\",Net Show One\nstream.mp3\n"
                          "http://a/untitled\n#EXTINF:5,  Two, with a comma \n#EXTVLCOPT:x\nhttp://a/2\n"
                          "#EXTINF:5,Local\nfile:///etc/passwd\nhttp://a/after-local\n",
                          base),
        Titles({{"http://host/lists/stream.mp3", "Net Show One"}, {"http://a/2", "Two, with a comma"}}));
    EXPECT_EQ(NetworkListTitles(
                  TNetBodyKind::PLS,
                  "[playlist]\nTitle2=Second\nFile1=http://a/1\nfile2 = \"http://a/2\"\nTitle1=First\n"
                  "File3=file:///home\nTitle3=Home\nFile4=http://a/4\n",
                  base),
              Titles({{"http://a/1", "First"}, {"http://a/2", "Second"}}));
    EXPECT_EQ(NetworkListTitles(TNetBodyKind::Reference, "[Reference]\nRef1=http://a/1\n", base), Titles());
}

TEST(NetworkListProbe, PlansWhatToOpen) {
    LocalHttpServer server;
    const std::string port = std::to_string(server.Port());
    server.Route("/radio.m3u", [&](int fd) {
        server.SendAll(fd, Typed("audio/x-mpegurl", "#EXTM3U\n#EXTINF:-1,Radio\nlive/stream.mp3\n"));
    });
    server.Route("/radio.pls", [&](int fd) {
        server.SendAll(fd,
                       Typed("audio/x-scpls", "[playlist]\nFile1=http://127.0.0.1:" + port + "/radio.m3u\n"));
    });
    server.Route("/hls.m3u8", [&](int fd) {
        server.SendAll(fd,
                       Typed("application/vnd.apple.mpegurl", "#EXTM3U\n#EXT-X-TARGETDURATION:4\ns1.ts\n"));
    });
    server.Route("/self.m3u", [&](int fd) { server.SendAll(fd, Typed("audio/x-mpegurl", "/self.m3u\n")); });
    server.Route("/local.m3u", [&](int fd) {
        server.SendAll(fd, Typed("audio/x-mpegurl", "#EXTM3U\nfile:///etc/passwd\n"));
    });
    // An endless audio stream: the probe must stop at its first bytes.
    server.Route("/live.mp3", [&](int fd) {
        server.SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n");
        const std::string frame(4096, '\xFF');
        while (!server.Stopping() && ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) > 0) {
        }
    });
    struct Case {
        const char* path;
        TNetworkOpenPlan::Action what;
        std::string target;
    } cases[] = {
        {"/radio.m3u", TNetworkOpenPlan::FromList, "/live/stream.mp3"},
        {"/radio.pls", TNetworkOpenPlan::FromList, "/live/stream.mp3"},  // a list naming a list
        {"/hls.m3u8", TNetworkOpenPlan::Direct, "/hls.m3u8"},
        {"/live.mp3", TNetworkOpenPlan::Direct, "/live.mp3"},
        {"/404", TNetworkOpenPlan::Direct, "/404"},  // the decoder says what is wrong
        {"/self.m3u", TNetworkOpenPlan::Refused, ""},
        {"/local.m3u", TNetworkOpenPlan::Refused, ""},
        {"/silent", TNetworkOpenPlan::Refused, ""},
    };
    for (const Case& c : cases) {
        QElapsedTimer clock;
        clock.start();
        const TNetworkOpenPlan plan = PlanNetworkOpen(server.Url(c.path), FastLimits(), {});
        EXPECT_EQ(plan.What, c.what) << c.path << ": " << plan.Reason.toStdString();
        if (!c.target.empty()) {
            EXPECT_EQ(plan.Target, server.Url(QString::fromStdString(c.target))) << c.path;
        }
        // The short time-outs asked for end the waits (on timers, which a busy machine barely lengthens),
        // sooner than half the default read time-out would.
        EXPECT_LT(clock.elapsed(), TNetworkProbeLimits().ReadTimeoutMs / 2) << c.path;
    }
}

TEST(NetworkListProbe, AListAboveTheCapIsRefusedWithoutGrowingTheProcess) {
    LocalHttpServer server;
    // A playlist body without end: a line of an address after another.
    server.Route("/huge.m3u", [&](int fd) {
        server.SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: audio/x-mpegurl\r\nConnection: close\r\n\r\n");
        std::string lines;
        for (int i = 0; i < 1000; ++i)
            lines += "http://127.0.0.1/stream-number-" + std::to_string(i) + ".mp3\n";
        for (qint64 sent = 0; sent < qint64(1) << 30 && !server.Stopping(); sent += qint64(lines.size())) {
            if (::send(fd, lines.data(), lines.size(), MSG_NOSIGNAL) <= 0)
                break;
        }
    });
    TNetworkProbeLimits limits = FastLimits();
    limits.MaxListBytes = 4 * 1024 * 1024;
    const qint64 before = ResidentBytes();
    const TNetworkOpenPlan plan = PlanNetworkOpen(server.Url("/huge.m3u"), limits, {});
    EXPECT_EQ(plan.What, TNetworkOpenPlan::Refused);
    EXPECT_TRUE(plan.Reason.contains("larger")) << plan.Reason.toStdString();
    EXPECT_LT(ResidentBytes() - before, 64 * 1024 * 1024);
}

TEST(NetworkListProbe, AStopEndsTheProbeAtOnce) {
    LocalHttpServer server;
    std::atomic<bool> stop{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
    });
    TNetworkProbeLimits limits;  // time-outs that only a hang reaches: only the stop can end it
    limits.ConnectTimeoutMs = kHangMs;
    limits.ReadTimeoutMs = kHangMs;
    QElapsedTimer clock;
    clock.start();
    const TNetworkOpenPlan plan = PlanNetworkOpen(server.Url("/silent"), limits, [&] { return stop.load(); });
    stopper.join();
    EXPECT_EQ(plan.What, TNetworkOpenPlan::Refused);
    EXPECT_LT(clock.elapsed(), kHangMs);
}

// An entry of a list whose server refuses, answers an error or never answers is passed over for the
// next; the entries after the one chosen are kept for the player to try when it does not open.
TEST(NetworkListProbe, AListsDeadEntriesArePassedOverAndItsLaterOnesKept) {
    LocalHttpServer server;
    const std::string here = "http://127.0.0.1:" + std::to_string(server.Port());
    const std::string refused = "http://127.0.0.1:1/gone.mp3";  // nothing listens on port 1
    auto list = [&](const std::string& path, const std::string& body) {
        server.Route(path, [&server, body](int fd) { server.SendAll(fd, Typed("audio/x-mpegurl", body)); });
    };
    server.Route("/live.mp3", [&](int fd) {
        server.SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n");
        const std::string frame(4096, '\xFF');
        while (!server.Stopping() && ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) > 0) {
        }
    });
    list("/dead-first.m3u", refused + "\n" + here + "/404\n" + here + "/silent\n" + here + "/live.mp3\n" +
                                here + "/spare.mp3\nmms://127.0.0.1/spare\n");
    list("/inner.m3u", refused + "\n" + here + "/live.mp3\n");
    list("/outer.m3u", here + "/empty.m3u\n" + here + "/inner.m3u\n" + here + "/spare.mp3\n");
    list("/empty.m3u", "#EXTM3U\n");
    list("/all-dead.m3u", refused + "\n" + here + "/404\n");
    list("/all-silent.m3u", here + "/silent\n" + here + "/silent\n");
    struct Case {
        const char* path;
        TNetworkOpenPlan::Action what;
        std::string target;
        QStringList others;
    } cases[] = {
        {"/dead-first.m3u",
         TNetworkOpenPlan::FromList,
         here + "/live.mp3",
         {server.Url("/spare.mp3"), "mms://127.0.0.1/spare"}},
        // A list naming lists: the inner list's entries come before the outer list's later ones.
        {"/outer.m3u", TNetworkOpenPlan::FromList, here + "/live.mp3", {server.Url("/spare.mp3")}},
        // With no other entry left, the last is the decoder's to judge.
        {"/all-dead.m3u", TNetworkOpenPlan::FromList, here + "/404", {}},
        {"/all-silent.m3u", TNetworkOpenPlan::Refused, "", {}},
        // The address the user gave is the decoder's to judge, as before.
        {"/404", TNetworkOpenPlan::Direct, here + "/404", {}},
    };
    for (const Case& c : cases) {
        const TNetworkOpenPlan plan = PlanNetworkOpen(server.Url(c.path), FastLimits(), {});
        EXPECT_EQ(plan.What, c.what) << c.path << ": " << plan.Reason.toStdString();
        EXPECT_EQ(plan.Target, QString::fromStdString(c.target)) << c.path;
        EXPECT_EQ(plan.Others, c.others) << c.path;
    }
}
