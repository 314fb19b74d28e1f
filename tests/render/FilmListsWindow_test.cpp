// The whole program over the real renderer: a film started from the command line has its streams and
// chapters listed as the menus ask for them, from the open's end on and right after a subtitle file is
// added, and the interface thread never waited for the player core to read those lists.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "PlayerRun.h"
#include "playback/GraphBuilder.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"

using namespace qv;
using namespace qv::test;

namespace {

constexpr int kFilmStartWaitMs = 20000;

bool WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Eight seconds with two sound tracks, one subtitle track and two chapters.
QString MakeChapteredFilm(const QTemporaryDir& dir) {
    const QString srt = dir.filePath("inside.srt");
    const QString chapters = dir.filePath("chapters.txt");
    const QString film = dir.filePath("chaptered.mkv");
    if (!WriteText(srt, "1\n00:00:00,000 --> 00:00:07,000\nInside\n") ||
        !WriteText(chapters,
                   ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=4000\ntitle=Opening\n"
                   "[CHAPTER]\nTIMEBASE=1/1000\nSTART=4000\nEND=8000\ntitle=Closing\n"))
        return {};
    const bool made = RunFfmpeg({"-f",
                                 "lavfi",
                                 "-i",
                                 "testsrc=size=160x120:rate=25:duration=8",
                                 "-f",
                                 "lavfi",
                                 "-i",
                                 "sine=f=440:d=8",
                                 "-f",
                                 "lavfi",
                                 "-i",
                                 "sine=f=880:d=8",
                                 "-i",
                                 srt,
                                 "-i",
                                 chapters,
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
                                 "libx264",
                                 "-preset",
                                 "ultrafast",
                                 "-c:a",
                                 "aac",
                                 "-c:s",
                                 "srt",
                                 "-metadata:s:a:0",
                                 "language=eng",
                                 "-metadata:s:a:1",
                                 "language=fre",
                                 film});
    return made ? film : QString();
}

int64_t ListReads(TSystem_GetCoreReads reads) {
    int64_t tracks = -1;
    int64_t chapters = -1;
    reads(u"track-list", &tracks);
    reads(u"chapter-list", &chapters);
    return tracks + chapters;
}

// The reads of the stream and chapter lists that this thread, the interface's, made from the player core
// since the process began.
int64_t ListReadsFromTheCore(CQVPlayerVideo& video) {
    return ListReads(video.Table()->System_GetCoreReads);
}

// The same before the window loads the renderer module: none unless an earlier window of this process did.
int64_t ListReadsBeforeTheStart() {
    void* module = dlopen(QV_PROGRAM_DIR "/WZRenderer.so", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!module)
        return 0;
    const auto reads = reinterpret_cast<TSystem_GetCoreReads>(dlsym(module, "Lib_System_GetCoreReads"));
    const int64_t count = reads ? ListReads(reads) : 0;
    dlclose(module);
    return count;
}

}  // namespace

TEST(FilmListsWindow, StreamsAndChaptersAreListedFromTheOpenOnWithoutWaitingForThePlayerCore) {
    QTemporaryDir dir;
    const QString film = MakeChapteredFilm(dir);
    ASSERT_FALSE(film.isEmpty()) << "ffmpeg could not make the film";
    const QString added = dir.filePath("added.srt");
    ASSERT_TRUE(WriteText(added, "1\n00:00:00,000 --> 00:00:07,000\nAdded\n"));
    const int64_t readsBefore = ListReadsBeforeTheStart();
    PlayerRun run(dir.path());
    run.Start({film});
    ASSERT_TRUE(WaitFor([&] { return run.Playing(); }, kFilmStartWaitMs));
    ASSERT_TRUE(run.Form->Player() && run.Form->Player()->Video);
    CQVPlayerVideo& video = *run.Form->Player()->Video;
    ASSERT_TRUE(video.Table() && video.Table()->System_GetCoreReads);

    EXPECT_EQ(video.GetAudioStreamsCount(), 2);
    EXPECT_EQ(video.GetSubsStreamsCount(), 1);
    ASSERT_EQ(video.DvdGetChaptersCount(0), 2);
    EXPECT_TRUE(video.DvdGetChapterName(1, 0).contains(QLatin1String("Closing")))
        << video.DvdGetChapterName(1, 0).toStdString();
    EXPECT_EQ(ListReadsFromTheCore(video) - readsBefore, 0)
        << "the start waited for the player core to read a list";

    // A subtitle file added is listed and chosen at once; afterwards the lists come from the mirror again.
    EXPECT_EQ(video.SubsLoadExternal(added), 1);
    EXPECT_EQ(video.GetSubsStreamsCount(), 2);
    EXPECT_EQ(video.GetSubsStreamIndex(), 1);
    int64_t before = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
            before = ListReadsFromTheCore(video);
            return video.GetSubsStreamsCount() == 2 && video.DvdGetChaptersCount(0) == 2 &&
                   ListReadsFromTheCore(video) == before;
        },
        kFilmStartWaitMs));
}
