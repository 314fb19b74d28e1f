// Internet radio through the real renderer module, against an ICY server on 127.0.0.1.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <array>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "RendererHarness.h"
#include "platform/LocalHttpServer.h"

namespace {

// Serves one looping MP3 body with ICY headers and StreamTitle blocks, or misbehaves on purpose.
class IcyServer {
public:
    // Radio streams until stopped; Silent takes the request and gives no answer; DropAfterStart
    // closes the connection in mid-stream; IcyStatusLine differs from Radio in its first answer
    // line alone.
    enum class Mode { Radio, Silent, DropAfterStart, IcyStatusLine };

    // The port is left at 0, so the system picks a free one and getsockname reads it back for
    // url(). The socket listens before the constructor returns, so a client can connect at once,
    // even before the accept thread first runs.
    IcyServer(Mode mode, QByteArray body) : mode_(mode), body_(std::move(body)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        listen(listener_, 8);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    // The order matters: the acceptor is joined first, because it is the thread that adds to
    // workers_, and the list must not grow while it is walked. The listener is closed last, when
    // no thread polls it any more.
    ~IcyServer() {
        stop_ = true;
        acceptor_.join();
        for (std::thread& worker : workers_)
            worker.join();
        close(listener_);
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/stream").arg(port_); }

    // Binds a port the system hands out, reads its number and gives it back, so a connection there
    // is refused at once instead of running into a time-out.
    static QString refusedUrl() {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        close(probe);  // nobody listens there now
        return QStringLiteral("http://127.0.0.1:%1/stream").arg(ntohs(address.sin_port));
    }

    // The " - " is where the player is expected to split artist from title. The rest looks like a
    // property reference and a subtitle style tag, to show that neither is interpreted on the way.
    static constexpr const char* kStreamTitle = "Artist - Song ${path} {\\b1}";

private:
    void acceptLoop() {
        while (!stop_) {
            pollfd pending{listener_, POLLIN, 0};
            // The 50 ms limit lets the loop look at stop_ again; a plain accept would block the
            // destructor's join until another client came.
            if (poll(&pending, 1, 50) <= 0)
                continue;
            const int client = accept(listener_, nullptr, nullptr);
            // Each client gets its own thread, so a player that opens a second connection is
            // served while the first still runs.
            if (client >= 0)
                workers_.emplace_back([this, client] { serve(client); });
        }
    }

    // Collects the request until the blank line that ends its headers, which may arrive in several
    // pieces. Returns false when the client closes, reading fails or the server is stopping.
    bool readRequest(int client, QByteArray* request) {
        std::array<char, 1024> chunk;
        while (!request->contains("\r\n\r\n") && !stop_) {
            pollfd pending{client, POLLIN, 0};
            if (poll(&pending, 1, 50) <= 0)
                continue;
            const ssize_t got = recv(client, chunk.data(), chunk.size(), 0);
            if (got <= 0)
                return false;
            request->append(chunk.data(), got);
        }
        return !stop_;
    }

    static QByteArray metadataBlock() {
        QByteArray text = QByteArray("StreamTitle='") + kStreamTitle + "';";
        // An ICY block starts with one byte that gives its length in units of 16 bytes, and the
        // text is padded with zeros to fit. Here the text has 42 bytes: (42 + 15) / 16 = 3 units,
        // so 48 bytes follow the length byte and the block takes 49.
        const int blocks = int((text.size() + 15) / 16);
        text.resize(blocks * 16, '\0');
        return char(blocks) + text;
    }

    void serve(int client) {
        QByteArray request;
        // The silent case keeps the connection open until the server stops: closing it would end
        // the client's wait early, and its read time-out would go untested.
        if (!readRequest(client, &request) || mode_ == Mode::Silent) {
            while (!stop_)
                QThread::msleep(20);
            close(client);
            return;
        }
        // Header names may come in any case, so the request is lowered first. A client that did
        // not ask for titles must not get blocks, as it would take their bytes for sound.
        const bool wantsMetadata = request.toLower().contains("icy-metadata: 1");
        // Old stream servers answer with their own status line instead of HTTP's.
        QByteArray head = mode_ == Mode::IcyStatusLine ? "ICY 200 OK" : "HTTP/1.0 200 OK";
        head +=
            "\r\nContent-Type: audio/mpeg\r\nicy-name: Test Station\r\nicy-genre: Jazz\r\n"
            "icy-br: 128\r\nicy-url: http://radio.example\r\n";
        // This interval must equal the count of sound bytes sent before each block in the loop
        // below; otherwise the player looks for the length byte in the middle of the sound.
        if (wantsMetadata)
            head += "icy-metaint: 8192\r\n";
        // No length is announced: the body ends when the connection closes.
        head += "\r\n";
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would end the whole test program.
        send(client, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
        qsizetype offset = 0;
        qsizetype sent = 0;
        while (!stop_) {
            QByteArray piece = body_.mid(offset, 8192);
            if (piece.size() < 8192) {
                piece += body_.left(8192 - piece.size());
                offset = 8192 - (piece.size() - (body_.size() - offset));
            }
            offset = (offset + 8192) % body_.size();
            if (wantsMetadata)
                piece += metadataBlock();
            // A failed send means the player has gone, which is how a worker normally ends before
            // the server stops.
            if (send(client, piece.constData(), size_t(piece.size()), MSG_NOSIGNAL) < 0)
                break;
            sent += piece.size();
            // Title blocks count too: with them a full piece is 8192 + 49 = 8241 bytes, so the
            // eighth brings the sum to 65928, past 65536, and the connection closes.
            if (mode_ == Mode::DropAfterStart && sent > 64 * 1024)
                break;
            // At 8192 bytes per 40 ms the stream runs at up to about 200 KB/s, well above the
            // announced 128 kbit/s (16 KB/s), so the player's buffer fills quickly.
            QThread::msleep(40);
        }
        close(client);
    }

    Mode mode_;
    QByteArray body_;
    int listener_ = -1;
    int port_ = 0;
    // Set by the destructor and polled by the acceptor and every worker, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

// EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
// value.
QByteArray mp3Body() {
    QFile file(testMedia().mp3);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The radio events heard so far, in order of arrival; codes[i] and texts[i] belong to the same
// event, so both lists must grow together.
struct RadioEvents {
    std::vector<int> codes;
    std::vector<QString> texts;

    // Takes events until the renderer has no more to give and adds them to those of earlier calls,
    // so a wait can call it repeatedly without losing any. The buffer size is passed in bytes, two
    // per character.
    void drain(RendererApi& api) {
        int32_t event = 0;
        int32_t value = 0;
        int32_t generation = 0;
        std::array<char16_t, 512> text{};
        while (api.System_GetRadioNotify(&event, &value, text.data(), int32_t(text.size() * 2),
                                         &generation) == WZR_S_OK) {
            codes.push_back(event);
            texts.push_back(fromBuffer(text.data()));
        }
    }
    // The first text that came with this code; later ones are passed over. Empty also when the
    // event did not come, so use has() to tell the two apart.
    QString textOf(int code) const {
        for (size_t i = 0; i < codes.size(); ++i) {
            if (codes[i] == code)
                return texts[i];
        }
        return {};
    }
    std::string describe() const {
        std::string all;
        for (size_t i = 0; i < codes.size(); ++i)
            all += std::to_string(codes[i]) + ": " + texts[i].toStdString() + "\n";
        return all;
    }
    bool has(int code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
};

// Serves any getter with this signature, not just the title. The size constant counts bytes, hence
// the division by two for UTF-16 units.
QString readText1024(TPlayback_PossibleNewTitle function) {
    std::array<char16_t, WZR_TEXT_1024 / 2> buffer{};
    function(buffer.data());
    return fromBuffer(buffer.data());
}

}  // namespace

// Atomic because the renderer may call back from a thread other than the test's.
static std::atomic<int> radioWakeUps{0};
static void countRadioWakeUp(void*, int32_t channel) {
    if (channel == WZR_CHANNEL_RADIO)
        ++radioWakeUps;
}

TEST_F(RendererTest, PlaysAnIcyStreamWithStationTitlesEventsAndRecording) {
    IcyServer server(IcyServer::Mode::Radio, mp3Body());
    // Set before the open, so that the wake-ups of the first events, such as the one for
    // connecting, are counted too.
    api.System_SetNotify(&countRadioWakeUp, nullptr);
    ASSERT_EQ(openAndPlay(server.url()), WZR_S_OK);
    RadioEvents events;
    // The title and the station information are waited for; the other events are then checked
    // among those collected on the way.
    ASSERT_TRUE(WaitUntil([&] {
        events.drain(api);
        return events.has(WZR_RADIO_TITLE) && events.has(WZR_RADIO_STATION_INFO);
    })) << events.describe();
    EXPECT_TRUE(events.has(WZR_RADIO_CONNECTING));
    // Each event must have brought at least one wake-up; extra ones are allowed.
    EXPECT_GE(radioWakeUps.load(), int(events.codes.size()));
    api.System_SetNotify(nullptr, nullptr);
    EXPECT_EQ(events.textOf(WZR_RADIO_STREAM_KIND), QLatin1String("MP3"));
    EXPECT_EQ(events.textOf(WZR_RADIO_STATION), QLatin1String("Test Station"));
    // Station texts are copied as sent: markup and "${...}" stay literal.
    EXPECT_EQ(events.textOf(WZR_RADIO_TITLE), QLatin1String(IcyServer::kStreamTitle));
    // One text with nine fields parted by "|"; the size is asserted first because the indexes
    // below would otherwise run past the list.
    const QStringList info = events.textOf(WZR_RADIO_STATION_INFO).split(QLatin1Char('|'));
    ASSERT_EQ(info.size(), 9);
    EXPECT_EQ(info[0], QLatin1String("Test Station"));
    EXPECT_EQ(info[2], QLatin1String("Jazz"));
    EXPECT_EQ(info[3], QLatin1String("128"));
    EXPECT_EQ(info[8], QLatin1String("MP3"));

    EXPECT_EQ(readText1024(api.Playback_GetStationName), QLatin1String("Test Station"));
    // "Artist - Song ${path} {\b1}" is split at its " - ": what stands before it is the artist,
    // what follows is the title.
    EXPECT_EQ(readText1024(api.Playback_PossibleNewTitle), QLatin1String("Song ${path} {\\b1}"));
    EXPECT_EQ(readText1024(api.Playback_PossibleNewArtist), QLatin1String("Artist"));
    bool32 shoutcast = 0;
    api.Playback_RadioIsShoutcast(&shoutcast);
    EXPECT_EQ(shoutcast, 1);
    TBufType kind = btNone;
    int32_t percent = 0;
    api.Playback_GetBufferingStatus(&kind, &percent);
    EXPECT_EQ(kind, btNetwork);
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int64_t duration = -1;
    ASSERT_EQ(api.Playback_GetDuration(&duration), WZR_S_OK);
    EXPECT_EQ(duration, 0);  // live: no length, however much has played

    const QString recording = testMedia().folder + QStringLiteral("/recorded.mp3");
    ASSERT_EQ(api.Playback_RadioRecStart(u16(recording).c_str()), WZR_S_OK);
    EXPECT_EQ(readText1024(api.Playback_RadioRecGetWritingName), recording);
    // The recording reaches the disk as the stream comes in (a muxer's buffer at a time).
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(recording).size() > 4096; }));
    ASSERT_EQ(api.Playback_RadioRecStop(), WZR_S_OK);
    // An empty name is how the renderer tells that no recording is being written.
    EXPECT_TRUE(readText1024(api.Playback_RadioRecGetWritingName).isEmpty());
    EXPECT_GT(QFileInfo(recording).size(), 4096);
    // Ends the play while the server still runs; the server goes when the test's scope ends.
    api.System_CleanUp();
}

// A film read over HTTP is no station, whether its server takes byte ranges or not: it announces no
// sound kind, which only a stream of sound alone does.
TEST_F(RendererTest, AFilmOverHttpAnnouncesNoStreamKind) {
    QFile film(testMedia().mkv);
    ASSERT_TRUE(film.open(QIODevice::ReadOnly));
    const std::string body = film.readAll().toStdString();
    LocalHttpServer server;
    // The same film twice: the third argument is whether the server honours byte ranges.
    server.RouteFile("/ranges.mkv", body, true, "video/x-matroska");
    server.RouteFile("/whole.mkv", body, false, "video/x-matroska");
    for (const char* path : {"/ranges.mkv", "/whole.mkv"}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(openAndPlay(server.Url(path)), WZR_S_OK);
        bool32 picture = WZR_FALSE;
        ASSERT_TRUE(WaitUntil([&] { return api.Video_StreamConnected(&picture) >= 0 && picture; }));
        int64_t position = 0;
        // Playing past 300 ms gives a wrongly sent event time to arrive before the queue is read.
        ASSERT_TRUE(WaitUntil([&] { return api.Playback_GetPosition(&position) >= 0 && position > 300; }));
        RadioEvents events;
        events.drain(api);
        EXPECT_FALSE(events.has(WZR_RADIO_STREAM_KIND)) << events.describe();
        api.System_CleanUp();
    }
}

// The time-outs set (a second each) end the wait for a silent station: sooner than half the default
// ones (5 s to connect, 10 s to read) would, on timers, which a busy machine barely lengthens.
TEST_F(RendererTest, RefusedAndSilentAddressesFailWithinTheTimeOut) {
    configureRenderer(QStringLiteral("SC_Conn_TimeOut=1000\nSC_Read_TimeOut=1000"));
    // The body can be empty, since this mode sends nothing.
    IcyServer silent(IcyServer::Mode::Silent, QByteArray());
    // The two addresses fail at different steps: the first at connecting, the second after
    // connecting, while waiting for an answer.
    for (const QString& url : {IcyServer::refusedUrl(), silent.url()}) {
        QElapsedTimer timer;
        timer.start();
        // The open itself reports the failure, so timing this call measures the whole wait; the
        // limit below is 7500 ms for each address.
        EXPECT_LT(api.Playback_OpenFile(u16(url).c_str(), u"", u"", WZR_FALSE), 0) << url.toStdString();
        EXPECT_LT(timer.elapsed(), (5000 + 10000) / 2) << url.toStdString();
        TPlayerState state = psNone;
        api.Playback_GetState(&state);
        EXPECT_EQ(state, psStopped);
    }
}

TEST_F(RendererTest, AStreamThatDropsEndsThePlay) {
    IcyServer server(IcyServer::Mode::DropAfterStart, mp3Body());
    ASSERT_EQ(openAndPlay(server.url()), WZR_S_OK);
    int32_t code = 0;
    int32_t param = 0;
    EXPECT_TRUE(WaitUntil([&] {
        // Empties the notification queue at each try and drops other codes, so the completion is
        // found wherever it stands in the queue.
        while (api.System_GetNotify(&code, &param) == WZR_S_OK) {
            if (code == WZR_EC_COMPLETE)
                return true;
        }
        return false;
    }));
    api.System_CleanUp();
}

TEST_F(RendererTest, PlaysAStationThatAnswersWithTheIcyStatusLine) {
    IcyServer server(IcyServer::Mode::IcyStatusLine, mp3Body());
    ASSERT_EQ(openAndPlay(server.url()), WZR_S_OK);
    RadioEvents events;
    ASSERT_TRUE(WaitUntil([&] {
        events.drain(api);
        return events.has(WZR_RADIO_STATION_INFO);
    })) << events.describe();
    // value(0) gives an empty text if the field is missing, so a bad answer fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(events.textOf(WZR_RADIO_STATION_INFO).split(QLatin1Char('|')).value(0),
              QLatin1String("Test Station"));
    TPlayerState state = psNone;
    api.Playback_GetState(&state);
    EXPECT_EQ(state, psPlaying);
    api.System_CleanUp();
}
