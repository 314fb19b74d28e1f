// Titles, chapters, angles and Blu-ray playlists through the facade: names with times, the jump and
// its message, chapters of a Blu-ray playlist as bookmarks, and bookmarks as the chapters of a file.
#include "PlaybackFixture.h"

#include <vector>

namespace {

using DiscNavigation = PlaybackFixture;

}  // namespace

TEST(DiscNavigationNames, ChapterTimesInBrackets) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"[3600000] Intro", "[1:00:00] Intro"},
        {"[5125000] Middle", "[1:25:25] Middle"},
        {"No brackets", "No brackets"},
        {"Closed] before [123]", "Closed] before [123]"},
        {"[abc] Not a number", "[0:00:00] Not a number"},
        {"[[1500] Nested", "[[0:00:02] Nested"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQVPlayerVideo::ChapterNameWithTime(QString::fromUtf8(c.name)), QString::fromUtf8(c.shown))
            << c.name;
}

TEST(DiscNavigationNames, BlurayChapterPositions) {
    const struct {
        const char* name;
        qint64 pos;
    } cases[] = {
        {"[1:05:09] Chapter 2", 3909000},
        {"[0:00:00] Chapter 1", 0},
        {"[10:05:09] Long", -1},  // two hour digits: the ninth character is no bracket
        {"[a:bc:de] Odd", 0},
        {"Chapter 1", -1},
        {"[0:00:0]", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQVPlayerVideo::BDChapterNamePos(QString::fromUtf8(c.name)), c.pos) << c.name;
}

TEST_F(DiscNavigation, WithoutTheModuleTheNeutralAnswers) {
    CQVPlayerVideo alone(host, nullptr);
    EXPECT_EQ(alone.BDGetPlaylistName(0), QStringLiteral("Undetected playlist"));
    EXPECT_EQ(alone.DvdGetChapterName(0, 0), QString());
    EXPECT_EQ(alone.DvdGetAngleName(0), QString());
    int count = 5, current = 5;
    alone.DvdGetAngles(count, current);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(current, 0);
    alone.SwitchToChapter(1, 0);
    alone.DvdGotoAngle(1);
    EXPECT_TRUE(host.infos.isEmpty());
}

TEST_F(DiscNavigation, BlurayPlaylistSwitchAddsChapterBookmarksOnce) {
    Open("disc.mkv");
    host.entries.last().isBD = true;
    fake.chaptersOfTitle = {3, 2};
    fake.playlistNames = {"00001.mpls", "00002.mpls"};
    fake.chapterNamesByTitle = {{"[0] Chapter 1", "[1000] Chapter 2", "[2000] Chapter 3"},
                                {"[0] Chapter 1", "[3909000] Chapter 2"}};
    fake.bdPlaylist = 1;
    host.bookmarks = {{5000, "Old mark"}};
    EXPECT_EQ(video().BDGetPlaylistName(1), QStringLiteral("00002.mpls"));

    video().SwitchToBDPL(1);
    EXPECT_EQ(fake.Last("GoToPart"), QStringLiteral("GoToPart(1, 1, 0)"));
    EXPECT_EQ(host.playlistsOpened, 1);
    // The entry's old bookmarks go; the playlist's chapters come, with their times.
    ASSERT_EQ(host.bookmarks.size(), 2);
    EXPECT_EQ(host.bookmarks[0].pos, 0);
    EXPECT_EQ(host.bookmarks[1].pos, 3909000);
    EXPECT_EQ(host.bookmarks[1].title, QStringLiteral("[1:05:09] Chapter 2"));
    // The message counts the chapters of the playing playlist and names the chapter of title 0.
    EXPECT_EQ(host.infos.last(), QStringLiteral("Chapter 1 of 2: [0:00:00] Chapter 1"));
    EXPECT_EQ(host.infoDurations.last(), 2);

    // The same playlist again (a chapter of it) adds nothing; another chapter is no new playlist.
    video().SwitchToChapter(1, 1);
    EXPECT_EQ(host.bookmarks.size(), 2);
    EXPECT_EQ(host.playlistsOpened, 1);
    EXPECT_EQ(fake.Last("GoToPart"), QStringLiteral("GoToPart(1, 1, 1)"));

    host.settings.ChapterNamesOnly = true;
    video().DvdGotoChapter(2, 0);
    EXPECT_EQ(host.infos.last(), QStringLiteral("[0:00:02] Chapter 3"));
}

TEST_F(DiscNavigation, DvdChapterShowsTheTitleText) {
    Open("VIDEO_TS.IFO");
    host.entries.last().isDVD = true;
    host.discTitleText = QStringLiteral("Title 2");
    fake.chapterNamesByTitle = {{"[0] Chapter 1"}};
    video().SwitchToChapter(0, 1);
    EXPECT_EQ(host.infos.last(), QStringLiteral("Title 2"));
    EXPECT_EQ(fake.Last("GoToPart"), QStringLiteral("GoToPart(1, 1, 0)"));
    EXPECT_TRUE(host.bookmarks.isEmpty());
    EXPECT_EQ(host.playlistsOpened, 0);
}

TEST_F(DiscNavigation, BookmarksStandForTheChaptersOfAFile) {
    Open("movie.mkv");
    host.bookmarks = {{1000, "a"}, {5000, "b"}};
    host.bookmarkIndex = 0;
    video().SwitchToChapter(1, 0);
    EXPECT_EQ(host.seeks, QList<qint64>{5000});
    video().SwitchToChapter(7, 0);  // no such bookmark: nothing
    EXPECT_EQ(host.seeks.size(), 1);
    EXPECT_EQ(fake.Count("GoToPart"), 0);

    // Before the first bookmark the file's own chapters are asked for.
    host.bookmarkIndex = -1;
    video().SwitchToChapter(1, 0);
    EXPECT_EQ(fake.Count("GoToPart"), 1);
}

TEST_F(DiscNavigation, AnglesCountFromZeroWhenChosen) {
    Open("VIDEO_TS.IFO");
    fake.angles = 3;
    fake.angle = 2;
    int count = 0, current = 0;
    video().DvdGetAngles(count, current);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(current, 2);
    video().SwitchToAngle(2);
    EXPECT_EQ(fake.Last("DVD_SetAngle"), QStringLiteral("DVD_SetAngle(2)"));
    EXPECT_EQ(host.infos.last(), QStringLiteral("OSD.SelectedAngle 3"));
}

TEST_F(DiscNavigation, ChapterStepsMoveTheDiscOrThePlaylistAtItsEnds) {
    Open("VIDEO_TS.IFO");
    host.entries.last().isDVD = true;
    fake.chaptersOfTitle = {4};
    struct Step {
        int chapter;
        bool forward;
        const char* renderer;  // the chapter step the renderer gets, or none
        int playlist;          // the playlist step, 0 for none
    };
    const Step steps[] = {{0, false, nullptr, -1},
                          {1, false, "PrevChapter", 0},
                          {2, true, "NextChapter", 0},
                          {3, true, nullptr, 1}};
    for (const Step& s : steps) {
        fake.calls.clear();
        host.playlistSteps.clear();
        fake.discChapter = s.chapter;
        s.forward ? video().DvdNavNext() : video().DvdNavPrev();
        EXPECT_EQ(fake.Count("PrevChapter") + fake.Count("NextChapter"), s.renderer ? 1 : 0) << s.chapter;
        if (s.renderer) {
            EXPECT_EQ(fake.Count(s.renderer), 1) << s.chapter;
        }
        // Compared as standard vectors: Qt 6.4 compares an emptied list with an empty one by a memcmp
        // of a null pointer, which the undefined-behaviour checks stop at.
        const std::vector<int> taken(host.playlistSteps.begin(), host.playlistSteps.end());
        EXPECT_EQ(taken, s.playlist ? std::vector<int>{s.playlist} : std::vector<int>{}) << s.chapter;
    }
}

TEST_F(DiscNavigation, ChapterStepsOfAFileFollowItsBookmarksThenItsChapters) {
    Open("movie.mkv");
    host.bookmarks = {{1000, "a"}, {5000, "b"}, {9000, "c"}};
    host.bookmarkIndex = 1;
    video().DvdNavNext();
    video().DvdNavPrev();
    EXPECT_EQ(host.seeks, QList<qint64>({9000, 1000}));
    host.bookmarkIndex = 2;  // at the last bookmark nothing happens
    video().DvdNavNext();
    EXPECT_EQ(host.seeks.size(), 2);
    EXPECT_TRUE(host.playlistSteps.isEmpty());

    // Before the first bookmark a file without chapters moves the playlist; one with chapters steps them.
    host.bookmarkIndex = -1;
    fake.chaptersOfTitle = {1};
    video().DvdNavNext();
    EXPECT_EQ(host.playlistSteps, QList<int>({1}));
    fake.chaptersOfTitle = {5};
    fake.discChapter = 2;
    video().DvdNavNext();
    EXPECT_EQ(fake.Count("NextChapter"), 1);
    EXPECT_EQ(host.playlistSteps.size(), 1);
}

TEST_F(DiscNavigation, ADiscMenuTheRendererCannotShowIsSaidToBeUnsupported) {
    fake.menuResult = int(WZR_E_NOTIMPL);
    Open("film.mkv");
    host.infos.clear();
    video().DvdMenu(dmTitle);
    EXPECT_TRUE(host.infos.isEmpty());  // a file has no menus to speak of
    Open("VIDEO_TS.IFO");
    host.entries.last().isDVD = true;
    video().DvdMenu(dmTitle);
    ASSERT_FALSE(host.infos.isEmpty());
    EXPECT_EQ(host.infos.last(), QStringLiteral("DVD.MenuNotSupported"));
}

TEST_F(DiscNavigation, DiscMenusResumePlaybackFirst) {
    Open("VIDEO_TS.IFO");
    host.commands.clear();
    fake.state = psPaused;
    video().DvdMenu(dmRoot);
    EXPECT_EQ(host.commands, QList<int>({100}));
    EXPECT_EQ(fake.Last("DVD_SetMenu"), QStringLiteral("DVD_SetMenu(3, 0)"));
    video().dvdMenuSelectButton(DMD_Down);
    EXPECT_EQ(fake.Last("DVD_SelectButton"), QStringLiteral("DVD_SelectButton(2)"));
}
