// DVD and Blu-ray folders and images, played by title, playlist and chapter through the real renderer
// module: the DVD made with dvdauthor, the Blu-ray written by the tests' own generator.
#include <array>

#include <QDir>
#include <QStandardPaths>

#include "BlurayFixture.h"
#include "RendererHarness.h"
#include "kit/DvdFolder.h"

namespace {

// Two titles: 3 s at 720x576 with chapters at 0 and 1 s, then 2 s at 352x288 (the picture size tells
// which title mpv really plays).
QString dvdFolder() {
    static const QString folder = qv::test::MakeDvdFolder(
        testMedia().folder, QStringLiteral("disc"),
        {{3, QStringLiteral("720x576"), QStringLiteral("0,1")}, {2, QStringLiteral("352x288"), QString()}});
    return folder;
}

bool haveTool(const char* name) {
    return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty();
}

// An image of a disc folder: ISO 9660 with the DVD layout, or UDF for a Blu-ray.
QString discImage(const QString& folder, const QString& image, bool dvd) {
    QStringList args{"-quiet", dvd ? "-dvd-video" : "-udf", "-V", "QVTEST", "-o", image, folder};
    return qv::test::RunDiscTool(QStringLiteral("genisoimage"), args) ? image : QString();
}

// Three playlists: 00001 (3 s, 2 chapters), 00002 (2 s, 1 chapter) and the main feature, the longest,
// 00005 (4 s, 3 chapters).
QString blurayFolder() {
    static const QString folder = [] {
        const QString root = testMedia().folder + QStringLiteral("/bluray");
        const QString error =
            BlurayFixture::write(root, {{1, 3, {0, 1500}}, {2, 2, {0}}, {5, 4, {0, 1000, 2000}}});
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return error.isEmpty() ? root : QString();
    }();
    return folder;
}

std::vector<std::pair<int, int>> drainEvents(RendererApi& api) {
    std::vector<std::pair<int, int>> events;
    int32_t code = 0;
    int32_t param = 0;
    while (api.System_GetNotify(&code, &param) == WZR_S_OK)
        events.emplace_back(code, param);
    return events;
}

// Waits for the end of the media (the title or playlist ends rather than playing on).
bool waitForEnd(RendererApi& api) {
    bool ended = false;
    WaitUntil([&] {
        for (const auto& event : drainEvents(api))
            ended = ended || event.first == WZR_EC_COMPLETE;
        return ended;
    });
    return ended;
}

QString partName(RendererApi& api, TNavType kind, int parent, int index) {
    char16_t buffer[WZR_TEXT_512 / sizeof(char16_t)] = {u'x'};
    if (api.Playback_GetPartName(kind, parent, index, buffer) < 0)
        return QStringLiteral("<failed: %1>").arg(fromBuffer(buffer));
    return fromBuffer(buffer);
}

int32_t partsCount(RendererApi& api, TNavType kind, int parent) {
    int32_t count = -1;
    api.Playback_GetPartsCount(kind, parent, &count);
    return count;
}

int32_t currentPart(RendererApi& api, TNavType kind) {
    int32_t index = -2;
    api.Playback_GetCurrentPart(kind, &index);
    return index;
}

int32_t pictureWidth(RendererApi& api) {
    TVideoFormat format{};
    api.Video_GetFormat(&format);
    return format.width;
}

int64_t mediaLength(RendererApi& api) {
    int64_t ms = 0;
    api.Playback_GetDuration(&ms);
    return ms;
}

QString streamTitle(RendererApi& api) {
    std::array<char16_t, WZR_TEXT_1024 / 2> buffer{};
    buffer[0] = u'?';
    api.Playback_PossibleNewTitle(buffer.data());
    return QString::fromUtf16(buffer.data());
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
    WaitUntil(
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
    // A disc without a title of its own has none: not the title number of the address opened.
    EXPECT_EQ(streamTitle(api), QString());

    ASSERT_EQ(api.Playback_GoToPart(ntChapter, 0, 1), WZR_S_OK);
    int32_t current = -1;
    ASSERT_TRUE(WaitUntil([&] {
        api.Playback_GetCurrentPart(ntChapter, &current);
        return current == 1;
    }));

    // Another title is a new open of the disc at that title, and that title is what plays: its own
    // length and chapters, to its end (the disc's program would take it back to the first title).
    ASSERT_EQ(api.Playback_GoToPart(ntChapter, 1, 0), WZR_S_OK);
    api.Playback_GetCurrentPart(ntTitle, &current);
    EXPECT_EQ(current, 1);
    EXPECT_NEAR(mediaLength(api), 2000, 300);
    EXPECT_EQ(partsCount(api, ntChapter, 1), 1);
    EXPECT_EQ(pictureWidth(api), 352);
    api.Playback_SetState(psPlaying);
    drainEvents(api);
    EXPECT_TRUE(waitForEnd(api));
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
    EXPECT_EQ(api.DVD_SetAngle(0), WZR_S_OK);  // the angle playing, counted from 0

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

TEST_F(RendererTest, PlaysADvdImageWithItsTitles) {
    if (!haveTool("dvdauthor") || !haveTool("genisoimage"))
        GTEST_SKIP() << "dvdauthor or genisoimage is not installed";
    const QString disc = dvdFolder();
    ASSERT_FALSE(disc.isEmpty());
    const QString image = discImage(disc, testMedia().folder + QStringLiteral("/dvd.iso"), true);
    ASSERT_FALSE(image.isEmpty());

    // The player does not know it is an image: the module finds out.
    ASSERT_EQ(openAndPlay(image), WZR_S_OK);
    EXPECT_EQ(partsCount(api, ntTitle, -1), 2);
    EXPECT_EQ(partsCount(api, ntChapter, 0), 2);
    EXPECT_EQ(partsCount(api, ntBDPlaylist, 0), 0);
    EXPECT_NEAR(mediaLength(api), 3000, 300);
    int64_t id = -1;
    ASSERT_EQ(api.DVD_GetDiscID(&id), WZR_S_OK);
    EXPECT_NE(id, -1);

    ASSERT_EQ(api.Playback_GoToPart(ntTitle, 1, 0), WZR_S_OK);
    EXPECT_EQ(currentPart(api, ntTitle), 1);
    EXPECT_NEAR(mediaLength(api), 2000, 300);
    EXPECT_EQ(pictureWidth(api), 352);
    api.Playback_SetState(psPlaying);
    drainEvents(api);
    EXPECT_TRUE(waitForEnd(api));
}

TEST_F(RendererTest, ListsAndSwitchesBlurayPlaylists) {
    const QString disc = blurayFolder();
    ASSERT_FALSE(disc.isEmpty());
    ASSERT_EQ(openAndPlay(disc), WZR_S_OK);

    // Playlists are the disc's titles, named after their files in their order; the main feature plays.
    EXPECT_EQ(partsCount(api, ntTitle, -1), 3);
    EXPECT_EQ(partsCount(api, ntBDPlaylist, 0), 3);
    EXPECT_EQ(partName(api, ntBDPlaylist, 0, 0), QStringLiteral("00001.mpls"));
    EXPECT_EQ(partName(api, ntBDPlaylist, 0, 1), QStringLiteral("00002.mpls"));
    EXPECT_EQ(partName(api, ntBDPlaylist, 0, 2), QStringLiteral("00005.mpls"));
    EXPECT_TRUE(partName(api, ntBDPlaylist, 0, 3).startsWith(QLatin1String("<failed")));
    EXPECT_EQ(currentPart(api, ntBDPlaylist), 2);
    EXPECT_EQ(currentPart(api, ntTitle), 2);
    EXPECT_NEAR(mediaLength(api), 4000, 300);
    EXPECT_EQ(partsCount(api, ntChapter, 2), 3);
    EXPECT_EQ(partName(api, ntChapter, 2, 2), QStringLiteral("[2000] Chapter 3"));
    // Chapters of a playlist that does not play come from the disc's own table.
    EXPECT_EQ(partsCount(api, ntChapter, 0), 2);
    EXPECT_EQ(partName(api, ntChapter, 0, 1), QStringLiteral("[1500] Chapter 2"));
    EXPECT_EQ(streamTitle(api), QString());
    int64_t id = -1;
    ASSERT_EQ(api.DVD_GetDiscID(&id), WZR_S_OK);
    EXPECT_NE(id, -1);
    int32_t angles = 0;
    int32_t angle = 0;
    ASSERT_EQ(api.DVD_GetAnglesCount(&angles, &angle), WZR_S_OK);
    EXPECT_EQ(angles, 1);

    // Chapters of the playing playlist are jumped to in place.
    ASSERT_EQ(api.Playback_GoToPart(ntChapter, 2, 1), WZR_S_OK);
    ASSERT_TRUE(WaitUntil([&] { return currentPart(api, ntChapter) == 1; }));
    EXPECT_EQ(currentPart(api, ntBDPlaylist), 2);

    // The player jumps to chapter 0 of another playlist: that playlist plays.
    ASSERT_EQ(api.Playback_GoToPart(ntChapter, 1, 0), WZR_S_OK);
    EXPECT_EQ(currentPart(api, ntBDPlaylist), 1);
    EXPECT_NEAR(mediaLength(api), 2000, 300);
    EXPECT_EQ(partsCount(api, ntChapter, 1), 1);
    ASSERT_EQ(api.Playback_GoToPart(ntBDPlaylist, 0, 0), WZR_S_OK);
    EXPECT_EQ(currentPart(api, ntBDPlaylist), 0);
    EXPECT_NEAR(mediaLength(api), 3000, 300);
    EXPECT_LT(api.Playback_GoToPart(ntBDPlaylist, 3, 0), 0);
    int64_t sameId = 0;
    api.DVD_GetDiscID(&sameId);
    EXPECT_EQ(sameId, id);

    // A playlist plays to its end, and the end is reported.
    api.Playback_SetState(psPlaying);
    drainEvents(api);
    EXPECT_TRUE(waitForEnd(api));
}

TEST_F(RendererTest, OpensABlurayByItsNavigationFiles) {
    const QString disc = blurayFolder();
    ASSERT_FALSE(disc.isEmpty());
    // A playlist file opens the disc at that playlist; the index file, at the main feature.
    ASSERT_EQ(openAndPlay(disc + QStringLiteral("/BDMV/PLAYLIST/00002.mpls")), WZR_S_OK);
    EXPECT_EQ(currentPart(api, ntBDPlaylist), 1);
    EXPECT_EQ(partsCount(api, ntBDPlaylist, 0), 3);
    EXPECT_NEAR(mediaLength(api), 2000, 300);
    ASSERT_EQ(openAndPlay(disc + QStringLiteral("/BDMV/index.bdmv")), WZR_S_OK);
    EXPECT_EQ(currentPart(api, ntBDPlaylist), 2);
    EXPECT_NEAR(mediaLength(api), 4000, 300);

    if (!haveTool("genisoimage"))
        GTEST_SKIP() << "genisoimage is not installed";
    const QString image = discImage(disc, testMedia().folder + QStringLiteral("/bluray.iso"), false);
    ASSERT_FALSE(image.isEmpty());
    ASSERT_EQ(openAndPlay(image), WZR_S_OK);
    EXPECT_EQ(partsCount(api, ntBDPlaylist, 0), 3);
    EXPECT_EQ(partName(api, ntBDPlaylist, 0, 1), QStringLiteral("00002.mpls"));
    EXPECT_EQ(currentPart(api, ntBDPlaylist), 2);
    ASSERT_EQ(api.Playback_GoToPart(ntBDPlaylist, 1, 0), WZR_S_OK);
    EXPECT_NEAR(mediaLength(api), 2000, 300);
}
