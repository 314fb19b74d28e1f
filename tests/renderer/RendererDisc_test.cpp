// A DVD folder made with dvdauthor, played by title and chapter through the real renderer module.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "RendererHarness.h"

namespace {

bool run(const QString& program, const QStringList& args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIDEO_FORMAT"), QStringLiteral("PAL"));
    process.setProcessEnvironment(environment);
    process.start(program, args);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

// Two titles: 3 s with chapters at 0 and 1 s, then 2 s.
QString dvdFolder() {
    static const QString folder = [] {
        const QString d = testMedia().folder + QLatin1Char('/');
        for (const auto& [name, seconds] : {std::pair{"t1.mpg", "3"}, std::pair{"t2.mpg", "2"}}) {
            if (!run(QStringLiteral("ffmpeg"),
                     {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                      QStringLiteral("testsrc=size=720x576:rate=25:duration=%1").arg(QLatin1String(seconds)),
                      "-f", "lavfi", "-i", QStringLiteral("sine=d=%1").arg(QLatin1String(seconds)), "-target",
                      "pal-dvd", "-aspect", "4:3", d + QLatin1String(name)}))
                return QString();
        }
        const QString disc = d + QStringLiteral("disc");
        if (!run(QStringLiteral("dvdauthor"), {"-o", disc, "-t", "-c", "0,1", d + "t1.mpg"}) ||
            !run(QStringLiteral("dvdauthor"), {"-o", disc, "-t", d + "t2.mpg"}) ||
            !run(QStringLiteral("dvdauthor"), {"-o", disc, "-T"}))
            return QString();
        return disc;
    }();
    return folder;
}

}  // namespace

TEST_F(RendererTest, PlaysADvdFolderByTitleAndChapter) {
    if (QStandardPaths::findExecutable(QStringLiteral("dvdauthor")).isEmpty())
        GTEST_SKIP() << "dvdauthor is not installed";
    const QString disc = dvdFolder();
    ASSERT_FALSE(disc.isEmpty());
    ASSERT_EQ(openAndPlay(disc), WZR_S_OK);

    int32_t titles = 0;
    ASSERT_EQ(api.Playback_GetPartsCount(ntTitle, -1, &titles), WZR_S_OK);
    EXPECT_EQ(titles, 2);
    int32_t chapters = 0;
    api.Playback_GetPartsCount(ntChapter, 0, &chapters);
    EXPECT_EQ(chapters, 2);
    int64_t duration = 0;
    api.Playback_GetDuration(&duration);
    EXPECT_NEAR(duration, 3000, 300);

    // The disc announces its first play, the title, and the title domain.
    std::vector<std::pair<int, int>> events;
    int32_t code = 0;
    int32_t param = 0;
    waitUntil(
        [&] {
            while (api.System_GetNotify(&code, &param) == WZR_S_OK)
                events.emplace_back(code, param);
            return events.size() >= 3;
        },
        2000);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], std::make_pair(WZR_EC_DVD_DOMAIN_CHANGE, WZR_DVD_DOMAIN_FIRSTPLAY));
    EXPECT_EQ(events[1], std::make_pair(WZR_EC_DVD_TITLE_CHANGE, 1));
    EXPECT_EQ(events[2], std::make_pair(WZR_EC_DVD_DOMAIN_CHANGE, WZR_DVD_DOMAIN_TITLE));

    int64_t id = -1;
    ASSERT_EQ(api.DVD_GetDiscID(&id), WZR_S_OK);
    EXPECT_NE(id, -1);

    ASSERT_EQ(api.Playback_GoToPart(ntChapter, 0, 1), WZR_S_OK);
    int32_t current = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            api.Playback_GetCurrentPart(ntChapter, &current);
            return current == 1;
        },
        3000));

    // Another title is a new open of the disc at that title.
    ASSERT_EQ(api.Playback_GoToPart(ntChapter, 1, 0), WZR_S_OK);
    api.Playback_GetCurrentPart(ntTitle, &current);
    EXPECT_EQ(current, 1);
    EXPECT_LT(api.Playback_GoToPart(ntTitle, 5, 0), 0);
    int64_t sameId = 0;
    api.DVD_GetDiscID(&sameId);
    EXPECT_EQ(sameId, id);

    int32_t angles = 0;
    int32_t angle = 0;
    ASSERT_EQ(api.DVD_GetAnglesCount(&angles, &angle), WZR_S_OK);
    EXPECT_EQ(angles, 1);
    EXPECT_EQ(angle, 1);
    EXPECT_LT(api.DVD_SetAngle(2), 0);

    ASSERT_EQ(api.DVD_SetPosition(0, 0, 0, 0, 2), WZR_S_OK);
    api.Playback_GetCurrentPart(ntTitle, &current);
    EXPECT_EQ(current, 0);
    int32_t hours = -1;
    int32_t minutes = -1;
    int32_t seconds = -1;
    api.DVD_GetCurPosition(&hours, &minutes, &seconds);
    EXPECT_EQ(hours, 0);
    EXPECT_EQ(minutes, 0);
    EXPECT_NEAR(seconds, 2, 1);
}
