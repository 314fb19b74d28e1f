// The whole program over the real renderer, with network lists served on 127.0.0.1. With the reading of
// network lists off (the default), a list opened by its address is one row that plays every clip the list
// names in turn, each under the list's title for it. With it on, an entry keeps the title its list gave it
// while it plays and in the kept list, though its clip names nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <atomic>

#include "PlayerRun.h"
#include "platform/LocalHttpServer.h"
#include "playback/Player.h"
#include "playlist/PlayEntry.h"

using namespace qv;
using namespace qv::test;

namespace {

constexpr int kListPlayWaitMs = 30000;

std::string ServedBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class NetworkListTitles : public ::testing::Test {
protected:
    void SetUp() override {
        const QString clip = Dir.filePath("clip.wav"), show = Dir.filePath("show.wav");
        ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=1", clip}));
        ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=550:duration=8", show}));
        const std::string clipBytes = ServedBytes(clip);
        std::string list = "#EXTM3U\n", pls = "[playlist]\nNumberOfEntries=3\n";
        for (int i = 0; i < 3; ++i) {
            const std::string path = "/clip" + std::to_string(i + 1) + ".wav";
            Server.Route(path, [this, clipBytes, i](int fd) {
                ++Asked[i];
                Server.SendAll(fd,
                               LocalHttpServer::Answer(200, "OK", clipBytes, "Content-Type: audio/wav\r\n"));
            });
            const std::string url = Server.Url(path.c_str()).toStdString(), n = std::to_string(i + 1);
            list += "#EXTINF:1," + std::string(kTitles[i]) + "\n" + url + "\n";
            pls += "File" + n + "=" + url + "\nTitle" + n + "=" + kTitles[i] + "\n";
        }
        Server.RouteFile("/clips.m3u", list, false, "audio/x-mpegurl");
        Server.RouteFile("/clips.pls", pls, false, "audio/x-scpls");
        Server.RouteFile("/netshow.wav", ServedBytes(show), true, "audio/wav");
        Server.RouteFile(
            "/show.m3u",
            "#EXTM3U\n#EXTINF:8,Net Show Two\n" + Server.Url("/netshow.wav").toStdString() + "\n", false,
            "audio/x-mpegurl");
    }

    static constexpr const char* kTitles[3] = {"Net Show One", "Net Show Two", "Net Show Three"};
    QTemporaryDir Dir;
    LocalHttpServer Server;
    std::array<std::atomic<int>, 3> Asked{};
};

}  // namespace

TEST_F(NetworkListTitles, AListOpenedByItsAddressPlaysEachClipInTurnUnderItsTitle) {
    for (const char* list : {"/clips.m3u", "/clips.pls"}) {
        SCOPED_TRACE(list);
        for (auto& asked : Asked)
            asked = 0;
        QTemporaryDir folder;
        PlayerRun run(folder.path());
        run.Start({Server.Url(list)});
        QStringList titles;  // the row's titles in the order they came
        ASSERT_TRUE(WaitFor(
            [&] {
                const TPlayEntry* e = run.Form->List().PlayingEntry();
                if (e && !e->Title.isEmpty() && (titles.isEmpty() || titles.last() != e->Title))
                    titles << e->Title;
                // The list ends once its last clip has played: the player stops, nothing more opens.
                return titles.size() >= 3 && run.Form->Playback().LoadedFileName().isEmpty() &&
                       !run.Form->Player()->OpenPending();
            },
            kListPlayWaitMs))
            << titles.join(", ").toStdString() << "; clips asked for: " << Asked[0] << Asked[1] << Asked[2];
        EXPECT_EQ(titles, QStringList({kTitles[0], kTitles[1], kTitles[2]}));
        EXPECT_EQ(run.Form->List().PlCount(), 1);
    }
}

TEST_F(NetworkListTitles, AnEntryKeepsItsListsTitleWhileItPlaysAndInTheKeptList) {
    QTemporaryDir folder;
    PlayerRun run(folder.path());
    run.Start({Server.Url("/show.m3u")},
              [](TCorePrefs& prefs) { prefs.WriteString("Playlist.ProcessNetM3UPLS", "1"); });
    const QString show = Server.Url("/netshow.wav");
    ASSERT_TRUE(WaitFor([&] { return run.Form->Playback().LoadedFileName() == show && run.Playing(); },
                        kListPlayWaitMs));
    // The stream's title is looked at every couple of seconds while it plays.
    ASSERT_TRUE(WaitFor([&] { return run.Form->Playback().Position() > 4000; }, kListPlayWaitMs));
    ASSERT_NE(run.Form->List().PlayingEntry(), nullptr);
    EXPECT_EQ(run.Form->List().PlayingEntry()->Title, "Net Show Two");
    run.Quit();
    const std::string kept = ServedBytes(run.PrefsFolder() + "QV.qvp");
    EXPECT_NE(kept.find(">N Net Show Two"), std::string::npos) << kept;
}
