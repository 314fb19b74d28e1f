// The online-video link resolver: identifiers from page addresses, the service's answers served on
// 127.0.0.1, and an open of such a page going on once the media address has arrived.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <QElapsedTimer>
#include <QTest>

#include "PlaybackFixture.h"
#include "kit/WaitUntil.h"
#include "platform/LocalHttpServer.h"
#include "playback/TubeParser.h"

namespace {

TEST(TubeParser, IdentifierExtraction) {
    const std::pair<QString, QString> cases[] = {
        {"https://www.youtube.com/watch?v=abcdefghijk", "abcdefghijk"},
        {"https://youtube.com/watch?v=abcdefghijkLMNOP&t=10", "abcdefghijk"},  // 11 characters at most
        {"https://youtube.com/watch?v=short", "short"},
        {"https://youtube.com/watch?feature=x&v=abcdefghijk", "abcdefghijk"},
        {"https://youtube.com/watch?av=1", ""},         // "v=" inside another parameter is no identifier
        {"https://youtube.com/embed/abcdefghijk", ""},  // the page form reads only the query
        {"https://youtube.com/watch", ""},
        {"https://youtu.be/abcdefghijk", "abcdefghijk"},
        {"https://youtu.be/abcdefghijk?t=42", "abcdefghijk?t=42"},  // the short form takes the whole tail
        {"https://youtu.be/x?v=" + QString(100, QChar('z')), ""},   // far too long to be an identifier
        {"https://youtube.com/watch?v=zzzzzzzzzzz&u=https://youtu.be/abc", "abc"},  // the short form wins
        {"http://example.com/watch?v=abcdefghijk", ""},
        {"", ""},
    };
    for (const auto& [url, id] : cases)
        EXPECT_EQ(TTubeParser::ValidateAndExtract(url), id) << url.toStdString();
}

TEST(TubeParser, RequestEscapesTheIdentifierAndNeedsAWebService) {
    EXPECT_EQ(TTubeParser::RequestUrl("http://127.0.0.1:9/", "a&b#c d", "18"),
              "http://127.0.0.1:9/yt/getvideo.mp4?videoid=a%26b%23c%20d&format=18");
    EXPECT_EQ(TTubeParser::RequestUrl("", "abc", "18"), QString());
    EXPECT_EQ(TTubeParser::RequestUrl("file:///tmp", "abc", "18"), QString());
    EXPECT_FALSE(TTubeParser::NeedsService("https://youtu.be/abc", ""));
    EXPECT_FALSE(TTubeParser::NeedsService("http://radio.example/stream", "http://127.0.0.1:9"));
    EXPECT_TRUE(TTubeParser::NeedsService("https://youtu.be/abc", "http://127.0.0.1:9"));
}

const std::string kServicePath = "/yt/getvideo.mp4?videoid=abcdefghijk&format=22";

class TubeService : public ::testing::Test {
protected:
    void SetUp() override {
        // The server's threads send their own copy: the test may set the next answer meanwhile.
        server.Route(kServicePath, [this](int fd) {
            std::string reply;
            {
                std::lock_guard<std::mutex> lock(answerLock);
                serviceRequest = server.LastRequest();
                reply = answer;
            }
            for (int waited = 0; holdAnswer && !server.Stopping() && waited < kHangMs; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (reply.empty())
                server.WaitForStop();
            else
                server.SendAll(fd, reply);
            answerSent = true;
        });
        server.RouteBody("/media/a.mp4", "media");
        server.RouteBody("/media/b.mp4", "media");
        server.Route("/moved", [this](int fd) {
            server.SendAll(
                fd, LocalHttpServer::Answer(302, "Found", "", "Location: " + Url("/media/b.mp4") + "\r\n"));
        });
        limits.ConnectTimeoutMs = limits.ReadTimeoutMs = 700;
        limits.LivenessTimeoutMs = 700;
    }
    std::string Url(const std::string& path) {
        return server.Url(QString::fromStdString(path)).toStdString();
    }
    TTubeAnswer Resolve(const QString& page = "https://youtu.be/abcdefghijk") {
        return TTubeParser::TryYoutube(
            page, server.Url(""), "22", [this](const QString& l) { log << l; }, limits);
    }
    void Serve(const std::string& body) { SetAnswer(LocalHttpServer::Answer(200, "OK", body)); }
    void SetAnswer(const std::string& text) {
        std::lock_guard<std::mutex> lock(answerLock);
        answer = text;
    }
    std::string ServiceRequest() {
        std::lock_guard<std::mutex> lock(answerLock);
        return serviceRequest;
    }

    std::mutex answerLock;  // guards answer and serviceRequest, which the server's threads use
    std::string answer;
    std::atomic<bool> holdAnswer{false};  // the service keeps its answer until this is false
    std::atomic<bool> answerSent{false};
    std::string serviceRequest;
    QStringList log;
    TTubeLimits limits;
    LocalHttpServer server;  // last: it goes first, and its threads end before what they use
};

TEST_F(TubeService, TwoLinesGiveTheTitleAndTheMediaAddress) {
    Serve("My clip\r\n" + Url("/media/a.mp4") + "\nignored\n");
    const TTubeAnswer a = Resolve();
    EXPECT_TRUE(a.Ok);
    EXPECT_EQ(a.Title, "My clip");  // no line break of the service's reaches the playlist
    EXPECT_EQ(a.MediaUrl, server.Url("/media/a.mp4"));
    EXPECT_FALSE(ServiceRequest().empty());  // asked at its own path, with the identifier and the quality
    EXPECT_TRUE(ServiceRequest().find("User-Agent: Internet Explorer") != std::string::npos);
}

TEST_F(TubeService, ARedirectedMediaAddressIsFollowed) {
    Serve("Clip\n" + Url("/moved"));
    EXPECT_EQ(Resolve().MediaUrl, server.Url("/media/b.mp4"));
}

TEST_F(TubeService, BadAnswersPassTheAddressThrough) {
    struct Case {
        std::string answer;
        const char* why;
    };
    const Case cases[] = {
        {LocalHttpServer::Answer(200, "OK", ""), "empty"},
        {LocalHttpServer::Answer(200, "OK", "Only a title"), "one line"},
        {LocalHttpServer::Answer(200, "OK", "Title\nfile:///etc/passwd"), "not http"},
        {LocalHttpServer::Answer(200, "OK", "Title\nytdl://something"), "not http"},
        {LocalHttpServer::Answer(200, "OK", "Title\n"), "empty second line"},
        {LocalHttpServer::Answer(404, "Not Found", "Title\nhttp://127.0.0.1/x"), "404"},
        {LocalHttpServer::Answer(200, "OK", "Title\n" + std::string(10 * 1024 * 1024, 'x')), "10 MB"},
    };
    for (const Case& c : cases) {
        SetAnswer(c.answer);
        const TTubeAnswer a = Resolve();
        EXPECT_FALSE(a.Ok) << c.why;
        EXPECT_TRUE(a.MediaUrl.isEmpty()) << c.why;
    }
}

// The time-outs asked for (700 ms) end the wait, sooner than half the default read time-out would (a wait
// on a timer, which a busy machine barely lengthens).
TEST_F(TubeService, AServiceThatNeverAnswersTimesOut) {
    SetAnswer({});  // silent
    QElapsedTimer watch;
    watch.start();
    EXPECT_FALSE(Resolve().Ok);
    EXPECT_LT(watch.elapsed(), TTubeLimits().ReadTimeoutMs / 2);
}

TEST_F(TubeService, ProceedUrlAnswersOnTheInterfaceThreadAndNeverBlocksIt) {
    Serve("Clip\n" + Url("/media/a.mp4"));
    holdAnswer = true;  // until the call has returned: a call that waited for it would find it sent
    TTubeParser parser;
    parser.Limits = limits;
    parser.Limits.ReadTimeoutMs = kHangMs;
    QString file, title;
    bool done = false;
    parser.ProceedURL(
        "https://youtu.be/abcdefghijk", server.Url(""), "22",
        [&](const QString& f, const QString& t) {
            file = f;
            title = t;
            done = true;
        },
        [](const QString&) {});
    EXPECT_FALSE(answerSent) << "the call waited for the service";
    holdAnswer = false;
    EXPECT_FALSE(done);  // the answer comes later, from the event loop
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kHangMs));
    EXPECT_EQ(file, server.Url("/media/a.mp4"));
    EXPECT_EQ(title, "Clip");

    // Without a service the address passes at once.
    done = false;
    parser.ProceedURL(
        "https://youtu.be/abcdefghijk", "", "18",
        [&](const QString& f, const QString&) {
            file = f;
            done = true;
        },
        [](const QString&) {});
    EXPECT_TRUE(done);
    EXPECT_EQ(file, "https://youtu.be/abcdefghijk");
}

class TubeOpen : public PlaybackFixture {
protected:
    LocalHttpServer server;
};

TEST_F(TubeOpen, APageOpensItsMediaAddressWithTheServicesTitle) {
    const std::string media = server.Url("/media/v.mp4").toStdString();
    server.RouteBody("/yt/getvideo.mp4?videoid=abcdefghijk&format=18", "Resolved title\n" + media);
    server.RouteBody("/media/v.mp4", "x");
    host.settings.TubeResolver = server.Url("");
    host.settings.TubePreferQuality = "18";
    host.onReplay = [this] { player->PlayFile(host.entries[host.playPos].fileName); };
    const QString page = "https://www.youtube.com/watch?v=abcdefghijk";
    host.AddEntry(page, true);
    player->PlayFile(page);
    EXPECT_TRUE(player->LoadedFileName.isEmpty());  // not opened yet: the service is asked first
    EXPECT_FALSE(FOpeningInProgress);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.replays > 0; }, kHangMs));
    // A network open runs on a worker and finishes as a posted step, which gives the entry its title.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fake.openName == server.Url("/media/v.mp4"); }, kHangMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player->OpenPending(); }, kHangMs));
    EXPECT_EQ(host.entries[host.playPos].title, "Resolved title");

    // A second open of the page asks again; an answer meant for an open that was left is dropped.
    player->PlayFile(page);
    const QString other = MakeFile("other.mkv");
    host.AddEntry(other);
    player->PlayFile(other);
    QTest::qWait(300);
    EXPECT_EQ(host.replays, 1);
    EXPECT_EQ(fake.openName, other);
}

TEST_F(TubeOpen, WithoutAServiceThePageGoesToTheRendererUnchanged) {
    const QString page = "https://youtu.be/abcdefghijk";
    host.AddEntry(page, true);
    player->PlayFile(page);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fake.openName == page; }, kHangMs));
    EXPECT_EQ(host.replays, 0);
}

}  // namespace
