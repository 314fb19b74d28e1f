// Network lists and clips through the real renderer module, served on 127.0.0.1: a list handed to the
// module by its address plays what it names in turn, each clip of an M3U titled as the list titles it; a
// clip that names nothing has no stream title of its own.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <array>
#include <atomic>

#include "RendererHarness.h"
#include "platform/LocalHttpServer.h"

namespace {

QString listClipTitle(RendererApi& api) {
    std::array<char16_t, WZR_TEXT_1024 / 2> buffer{};
    api.Playback_PossibleNewTitle(buffer.data());
    return fromBuffer(buffer.data());
}

std::string clipFileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

// Three clips of a second, each counting how often it was asked for, and lists naming them.
struct ListClipServer {
    LocalHttpServer http;
    std::array<std::atomic<int>, 3> asked{};
    const char* titles[3] = {"Net Show One", "Net Show Two", "Net Show Three"};

    ListClipServer() {
        const std::string clip = clipFileBytes(testMedia().wav);
        for (int i = 0; i < 3; ++i) {
            http.Route(ClipPath(i), [this, clip, i](int fd) {
                ++asked[i];
                http.SendAll(fd, LocalHttpServer::Answer(200, "OK", clip, "Content-Type: audio/wav\r\n"));
            });
        }
        std::string m3u = "#EXTM3U\n", pls = "[playlist]\nNumberOfEntries=3\n";
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1), url = Url(i);
            m3u += "#EXTINF:1," + std::string(titles[i]) + "\n" + url + "\n";
            pls += "File" + n + "=" + url + "\nTitle" + n + "=" + titles[i] + "\n";
        }
        http.RouteFile("/list.m3u", m3u, false, "audio/x-mpegurl");
        http.RouteFile("/list.pls", pls, false, "audio/x-scpls");
        http.RouteFile("/netshow.wav", clip, true, "audio/wav");
    }
    static std::string ClipPath(int i) { return "/clip" + std::to_string(i + 1) + ".wav"; }
    std::string Url(int i) const { return http.Url(ClipPath(i).c_str()).toStdString(); }
};

}  // namespace

TEST_F(RendererTest, ANetworkListPlaysWhatItNamesInTurnWithTheListsTitles) {
    ListClipServer server;
    for (const char* list : {"/list.m3u", "/list.pls"}) {
        SCOPED_TRACE(list);
        for (auto& count : server.asked)
            count = 0;
        ASSERT_EQ(openAndPlay(server.http.Url(list)), WZR_S_OK);
        QStringList seen;  // the titles in the order they came, each once
        bool ended = false;
        ASSERT_TRUE(WaitUntil([&] {
            const QString title = listClipTitle(api);
            if (!title.isEmpty() && (seen.isEmpty() || seen.last() != title))
                seen << title;
            int32_t code = 0, param = 0;
            while (api.System_GetNotify(&code, &param) == WZR_S_OK) {
                EXPECT_NE(code, WZR_EC_ERRORABORT);
                if (code == WZR_EC_COMPLETE) {
                    EXPECT_GE(server.asked[2].load(), 1) << "the end came before the last clip";
                    ended = true;
                }
            }
            return ended;
        })) << seen.join(", ").toStdString();
        // The player core reads an M3U's titles; a PLS's it leaves (the player's own reader has them).
        if (list == std::string("/list.m3u"))
            EXPECT_EQ(seen, QStringList({"Net Show One", "Net Show Two", "Net Show Three"}));
        else
            EXPECT_EQ(seen, QStringList());
        for (int i = 0; i < 3; ++i)
            EXPECT_GE(server.asked[i].load(), 1) << "clip " << i + 1;
        api.System_CleanUp();
    }
}

// A clip that names itself nothing has no stream title: the name of its file is none, and the title a
// list gave its entry is not replaced by it.
TEST_F(RendererTest, AClipThatNamesNothingHasNoStreamTitle) {
    ListClipServer server;
    ASSERT_EQ(openAndPlay(server.http.Url("/netshow.wav")), WZR_S_OK);
    int64_t position = 0;
    ASSERT_TRUE(WaitUntil([&] { return api.Playback_GetPosition(&position) >= 0 && position > 100; }));
    EXPECT_EQ(listClipTitle(api), QString());
    api.System_CleanUp();
}
