// The player with the real renderer module and null outputs: open a generated film, seek, switch the
// sound, set delays, stop, open it again and find it resumed as it was left.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>

#include "FakeHost.h"
#include "PlaybackFixture.h"
#include "TestPaths.h"
#include "kit/BlockedTime.h"
#include "kit/ResidentMemory.h"
#include "platform/LocalHttpServer.h"
#include "playback/Player.h"

namespace {

bool RunFfmpeg(const QStringList& args) {
    QProcess process;
    process.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

// A ten-second film with two sound tracks, a subtitle track and two chapters.
QString MakeFilm(const QTemporaryDir& dir) {
    const QString d = dir.path() + '/';
    QFile srt(d + "film.srt");
    srt.open(QIODevice::WriteOnly);
    srt.write("1\n00:00:00,000 --> 00:00:09,000\nA line\n");
    srt.close();
    QFile chapters(d + "chapters.txt");
    chapters.open(QIODevice::WriteOnly);
    chapters.write(
        ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=5000\ntitle=One\n"
        "[CHAPTER]\nTIMEBASE=1/1000\nSTART=5000\nEND=10000\ntitle=Two\n");
    chapters.close();
    const QString film = d + "film.mkv";
    const bool made = RunFfmpeg({"-f",
                                 "lavfi",
                                 "-i",
                                 "testsrc=size=160x120:rate=25:duration=10",
                                 "-f",
                                 "lavfi",
                                 "-i",
                                 "sine=f=440:d=10",
                                 "-f",
                                 "lavfi",
                                 "-i",
                                 "sine=f=880:d=10",
                                 "-i",
                                 d + "film.srt",
                                 "-i",
                                 d + "chapters.txt",
                                 "-map",
                                 "0",
                                 "-map",
                                 "1",
                                 "-map",
                                 "2",
                                 "-map",
                                 "3",
                                 "-map_chapters",
                                 "4",
                                 "-c:v",
                                 "mpeg4",
                                 "-g",
                                 "5",
                                 "-c:a",
                                 "libvorbis",
                                 "-c:s",
                                 "srt",
                                 "-metadata:s:a:0",
                                 "language=eng",
                                 "-metadata:s:a:1",
                                 "language=fre",
                                 film});
    return made ? film : QString();
}

// The server answers path with the file's bytes, as a film.
void ServeFile(LocalHttpServer& server, const std::string& path, const QString& file) {
    QFile in(file);
    const std::string bytes = in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string();
    server.Route(path, [&server, bytes](int fd) {
        server.SendAll(fd, LocalHttpServer::Answer(200, "OK", bytes, "Content-Type: video/x-matroska\r\n"));
    });
}

class RealRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlaybackGlobals();
        film = MakeFilm(media);
        ASSERT_FALSE(film.isEmpty()) << "ffmpeg could not make the test film";
        host.prefsFolder = prefs.path();
        host.programFolder = QStringLiteral(QV_PROGRAM_DIR);
        host.rendererExtras = {"vo=null", "ao=null"};
        host.settings.ResumeMarginMs = 0;
        host.settings.AudioSw.Enabled = true;
        host.settings.SeekLastPos = true;
        host.settings.ApplyFileSettings = true;
        host.settings.MinMediaDurSeconds = 0;
        host.settings.RewindAtEnd = false;
        host.settings.RememberStreamSwitch = false;
        host.settings.ShowTotalTime = true;
        player = std::make_unique<TPlayer>(host);
        ASSERT_TRUE(player->Init()) << player->Video->StartupError().toStdString();
    }
    void TearDown() override {
        player.reset();
        ResetPlaybackGlobals();
    }

    CQVPlayerVideo& video() { return *player->Video; }
    // A local file opens on a worker: its open ends from the event loop.
    void PlayFileAndWait(const QString& path) {
        player->PlayFile(path);
        WaitUntil([&] { return !player->OpenPending(); }, 20000);
    }

    QTemporaryDir media, prefs;
    QString film;
    FakeHost host;
    std::unique_ptr<TPlayer> player;
};

}  // namespace

TEST_F(RealRenderer, FilmResumesWithItsStreamAndDelays) {
    host.AddEntry(film);
    PlayFileAndWait(film);
    ASSERT_EQ(player->LoadedFileName, film) << host.logLines.join('\n').toStdString();
    EXPECT_NEAR(player->FDur, 10000, 200);
    EXPECT_EQ(video().GetAudioStreamsCount(), 2);
    EXPECT_GE(video().GetSubsStreamsCount(), 1);
    EXPECT_TRUE(host.entries.last().hasVideo);
    EXPECT_TRUE(QFile::exists(prefs.filePath("QV-Renderer.ini")));

    video().PauseMedia();
    player->SeekTo(6000);
    ASSERT_TRUE(WaitUntil([&] { return std::abs(video().GetPlayingPos() - 6000) < 300; }));
    video().SetAudioStream(1, -1);
    ASSERT_TRUE(WaitUntil([&] { return video().GetAudioStreamIndex() == 1; }));
    video().AudioChangeShift(-250);
    EXPECT_EQ(video().SoundCurrentDelay(), -250);
    host.setPrefText("Subtitles.View.Timing.Delay", "400");
    video().SetSubsPrefs();
    EXPECT_EQ(video().SubsCurrentDelay(), 400);
    const qint64 stoppedAt = video().GetPlayingPos();

    ASSERT_TRUE(video().StopMedia());
    const QString hash = host.entries.last().hash;
    EXPECT_NEAR(host.media[hash]["PlayPos"].toLongLong(), stoppedAt, 1);
    EXPECT_EQ(host.media[hash]["SoundStream"], "1");
    EXPECT_EQ(host.media[hash]["SoundDelay"], "-250");
    EXPECT_EQ(host.media[hash]["SubsDelay"], "400");
    EXPECT_EQ(host.prefs["Subtitles.View.Timing.Delay"], "0");

    PlayFileAndWait(film);
    ASSERT_EQ(player->LoadedFileName, film);
    ASSERT_TRUE(PostponedSeekToLastPos_Enabled);
    EXPECT_NEAR(PostponedSeekToLastPos_Value, stoppedAt, 1);
    // What the main window's timer does once the media plays.
    player->SeekTo(PostponedSeekToLastPos_Value);
    video().PauseMedia();
    EXPECT_TRUE(WaitUntil([&] { return std::abs(video().GetPlayingPos() - stoppedAt) < 500; }))
        << video().GetPlayingPos();
    EXPECT_TRUE(WaitUntil([&] { return video().GetAudioStreamIndex() == 1; }));
    EXPECT_EQ(video().SoundCurrentDelay(), -250);
    EXPECT_EQ(video().SubsCurrentDelay(), 400);
}

TEST_F(RealRenderer, BrokenFileFailsCleanlyAndTheNextOpenWorks) {
    const QString junk = media.filePath("junk.mkv");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'z'));
    file.close();
    host.AddEntry(junk);
    PlayFileAndWait(junk);
    EXPECT_TRUE(player->LoadedFileName.isEmpty());
    EXPECT_TRUE(host.entries.last().isBroken);
    EXPECT_FALSE(FOpeningInProgress);

    host.AddEntry(film);
    PlayFileAndWait(film);
    EXPECT_EQ(player->LoadedFileName, film);
    EXPECT_EQ(video().GetAudioStreamsCount(), 2);
}

// A server on this machine that takes connections and never answers them.
class SilentServer {
public:
    SilentServer() {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                held << socket;
        });
    }
    QString Address() const { return QString("http://127.0.0.1:%1/never.mp3").arg(server.serverPort()); }

private:
    QTcpServer server;
    QList<QTcpSocket*> held;
};

TEST_F(RealRenderer, AnAddressThatNeverAnswersLeavesTheEventLoopFreeAndSaysItFailed) {
    SilentServer silent;
    host.settings.ConnectTimeoutMs = 1000;
    host.settings.ReadTimeoutMs = 2000;
    const QString address = silent.Address();
    host.AddEntry(address, true);
    // The program starts the player core ahead, at its own start; here the core's start would be the
    // first open's, and is no part of what is timed.
    ASSERT_GE(video().Table()->System_CleanUp(), 0);
    QElapsedTimer clock;
    clock.start();
    // Events are answered throughout: a 20 ms timer is never held up long by a wait of this thread (its
    // waits for a processor on a busy machine aside). A wait for the server would hold a turn for most of
    // the open; a loaded machine's page faults hold one for far less.
    BlockedTurnWatch turns;
    player->PlayFile(address);
    EXPECT_TRUE(player->OpenPending()) << "the open waited here";
    EXPECT_TRUE(FOpeningInProgress);
    ASSERT_FALSE(host.captions.isEmpty());
    EXPECT_TRUE(host.captions.last().contains(address));  // the window says it connects
    ASSERT_TRUE(WaitUntil([&] { return !player->OpenPending(); }));
    turns.Stop();
    EXPECT_GE(clock.elapsed(), 1000);  // the renderer did wait for the server
    EXPECT_LT(turns.LongestBlockedMs(), clock.elapsed() / 2);
    EXPECT_TRUE(player->LoadedFileName.isEmpty());
    EXPECT_FALSE(FOpeningInProgress);
    EXPECT_TRUE(host.entries.last().isBroken);
    ASSERT_FALSE(host.infos.isEmpty());
    EXPECT_TRUE(host.infos.last().contains(address)) << host.infos.last().toStdString();
}

TEST_F(RealRenderer, StopWhileConnectingGivesTheOpenUpAndTheNextOpenWorks) {
    SilentServer silent;  // the renderer's own time-out is 15 s here
    const QString address = silent.Address();
    host.AddEntry(address, true);
    player->PlayFile(address);
    ASSERT_TRUE(player->OpenPending());
    EXPECT_TRUE(video().StopMedia());
    ASSERT_TRUE(WaitUntil([&] { return !player->OpenPending(); }));
    EXPECT_FALSE(host.entries.last().isBroken);  // given up, not failed by the renderer's time-out
    EXPECT_FALSE(FOpeningInProgress);
    for (const QString& info : host.infos)
        EXPECT_FALSE(info.contains(address));

    host.AddEntry(film);
    PlayFileAndWait(film);
    EXPECT_EQ(player->LoadedFileName, film);
}

// A playlist address is read here within the download cap: a small list plays its stream, a list
// without end is refused without the decoder reading it.
TEST_F(RealRenderer, APlaylistAddressPlaysItsStreamAndAListWithoutEndIsRefused) {
    LocalHttpServer server;
    ServeFile(server, "/film.mkv", film);
    server.Route("/radio.m3u", [&](int fd) {
        server.SendAll(fd, LocalHttpServer::Answer(200, "OK", "#EXTM3U\nfilm.mkv\n",
                                                   "Content-Type: audio/x-mpegurl\r\n"));
    });
    server.Route("/endless.m3u", [&](int fd) {
        server.SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: audio/x-mpegurl\r\nConnection: close\r\n\r\n");
        std::string block = "#EXTM3U\n";
        while (block.size() < 64 * 1024)
            block += "http://127.0.0.1/a-stream-of-this-list.mp3\n";
        while (!server.Stopping() && ::send(fd, block.data(), block.size(), MSG_NOSIGNAL) > 0) {
        }
    });
    const QString list = server.Url("/radio.m3u");
    host.AddEntry(list, true);
    player->PlayFile(list);
    ASSERT_TRUE(WaitUntil([&] { return !player->OpenPending(); }));
    EXPECT_EQ(player->LoadedFileName, list) << host.logLines.join('\n').toStdString();
    EXPECT_EQ(video().GetAudioStreamsCount(), 2);
    ASSERT_TRUE(video().StopMedia());

    const QString endless = server.Url("/endless.m3u");
    host.AddEntry(endless, true);
    const qint64 before = ResidentBytes();
    player->PlayFile(endless);
    ASSERT_TRUE(WaitUntil([&] { return !player->OpenPending(); }));
    const qint64 grown = ResidentBytes() - before;
    std::printf("resident memory grew by %lld MB\n", grown >> 20);
    EXPECT_LT(grown, 100 << 20);
    EXPECT_TRUE(player->LoadedFileName.isEmpty());
    EXPECT_TRUE(host.entries.last().isBroken);
    ASSERT_FALSE(host.infos.isEmpty());
    EXPECT_TRUE(host.infos.last().contains(endless));
}

// A list whose first stream the decoder cannot open plays its next one.
TEST_F(RealRenderer, AListWhoseFirstStreamFailsPlaysItsNextEntry) {
    LocalHttpServer server;
    ServeFile(server, "/film.mkv", film);
    // It answers, so only the decoder finds it is no film.
    server.Route("/junk.mkv", [&](int fd) {
        server.SendAll(fd, LocalHttpServer::Answer(200, "OK", std::string(8192, 'z'),
                                                   "Content-Type: video/x-matroska\r\n"));
    });
    server.Route("/radio.m3u", [&](int fd) {
        server.SendAll(fd, LocalHttpServer::Answer(200, "OK", "#EXTM3U\njunk.mkv\nfilm.mkv\n",
                                                   "Content-Type: audio/x-mpegurl\r\n"));
    });
    const QString list = server.Url("/radio.m3u");
    host.AddEntry(list, true);
    player->PlayFile(list);
    ASSERT_TRUE(WaitUntil([&] { return !player->OpenPending(); }));
    EXPECT_EQ(player->LoadedFileName, list) << host.logLines.join('\n').toStdString();
    EXPECT_FALSE(host.entries.last().isBroken);
    EXPECT_EQ(video().GetAudioStreamsCount(), 2);
}
