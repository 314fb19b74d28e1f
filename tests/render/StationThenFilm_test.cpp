// The whole program over the real renderer, with stations and films served on 127.0.0.1: whether Space
// pauses or stops is decided for each file by what it is. A film pauses where it is and plays on from
// there, also after a station played or broke off, also over HTTP with or without byte ranges; a station
// stops, also one whose address names a film.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "PlayerRun.h"
#include "platform/LocalHttpServer.h"

using namespace qv;
using namespace qv::test;

namespace {

constexpr int kRealRendererWaitMs = 20000;

std::string ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class StationThenFilm : public ::testing::Test {
protected:
    void SetUp() override {
        const QString tone = Dir.filePath("tone.mp3");
        Film = Dir.filePath("film.mp4");
        ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=10", "-c:a", "libmp3lame",
                               "-b:a", "128k", tone}));
        ASSERT_TRUE(
            RunFfmpeg({"-f",        "lavfi",     "-i",         "testsrc=size=160x120:rate=25:duration=30",
                       "-f",        "lavfi",     "-i",         "sine=frequency=660:duration=30",
                       "-c:v",      "libx264",   "-preset",    "ultrafast",
                       "-g",        "25",        "-c:a",       "aac",
                       "-shortest", "-movflags", "+faststart", Film}));
        const std::string mp3 = ReadAll(tone);
        const std::string film = ReadAll(Film);
        ASSERT_FALSE(mp3.empty() || film.empty());
        Server.RouteStation("/station", mp3);
        Server.RouteStation("/dies", mp3, 160 * 1024);
        Server.RouteStation("/live.mp4", mp3);
        Server.RouteFile("/ranges.mp4", film, true);
        Server.RouteFile("/whole.mp4", film, false);
    }

    // Plays `path` as the playlist's new last entry.
    void Play(PlayerRun& run, const QString& path) {
        run.Form->List().PlAddList({path});
        run.Form->List().PlPlayEntry(run.Form->List().PlIndexOf(path));
        ASSERT_TRUE(
            WaitFor([&] { return run.Form->Playback().LoadedFileName() == path && run.Playing(); }, kRealRendererWaitMs))
            << path.toStdString();
    }

    QTemporaryDir Dir;
    LocalHttpServer Server;
    QString Film;
};

}  // namespace

TEST_F(StationThenFilm, SpacePausesAFilmInPlaceAndStopsAStation) {
    const struct {
        const char* before;  // a station played first, or nothing
        bool beforeDies;     // the station breaks off while it plays
        QString played;
        bool station;
    } cases[] = {
        {"/station", false, Film, false},
        {"/dies", true, Film, false},
        {nullptr, false, Server.Url("/ranges.mp4"), false},
        {nullptr, false, Server.Url("/whole.mp4"), false},
        {nullptr, false, Server.Url("/live.mp4"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((QString(c.before ? c.before : "") + " then " + c.played).toStdString());
        QTemporaryDir folder;
        PlayerRun run(folder.path());
        run.Start({});
        if (c.before) {
            Play(run, Server.Url(c.before));
            ASSERT_TRUE(WaitFor([&] { return run.Form->Playback().IsRadio(); }, kRealRendererWaitMs));
            if (c.beforeDies) {
                ASSERT_TRUE(WaitFor([&] { return !run.Playing(); }, kRealRendererWaitMs));
            }
        }
        Play(run, c.played);
        ASSERT_TRUE(WaitFor([&] { return run.Form->Playback().Position() > 500; }, kRealRendererWaitMs));
        EXPECT_EQ(run.Form->Playback().IsRadio(), c.station);

        run.Key(Qt::Key_Space);
        if (c.station) {
            EXPECT_TRUE(WaitFor([&] { return run.Form->Playback().LoadedFileName().isEmpty(); }));
            continue;
        }
        ASSERT_TRUE(WaitFor([&] { return run.Form->Playback().GetPlayerState() == psPaused; }))
            << run.Form->Playback().GetPlayerState();
        const qint64 pausedAt = run.Form->Playback().Position();
        EXPECT_GT(pausedAt, 500);
        run.Key(Qt::Key_Space);
        ASSERT_TRUE(WaitFor([&] { return run.Playing(); }));
        EXPECT_EQ(run.Form->Playback().LoadedFileName(), c.played);
        EXPECT_GE(run.Form->Playback().Position(), pausedAt);
    }
}
