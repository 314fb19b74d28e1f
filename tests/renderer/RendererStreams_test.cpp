// Streams, subtitles, chapters, media information and pictures through the real renderer module.
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <cstdlib>
#include <thread>

#include "RendererHarness.h"
#include "foundation/FileNameBytes.h"
#include "kit/WaitUntil.h"
#include "platform/LocalHttpServer.h"

namespace {

QString audioName(RendererApi& api, int index) {
    std::array<char16_t, WZR_TEXT_512 / 2> buffer{};
    api.Sound_GetStreamName(index, buffer.data());
    return fromBuffer(buffer.data());
}

}  // namespace

// Before any switch the player picks the tracks itself; the indexes name the tracks it picked, so a
// "next track" step moves on from them.
TEST_F(RendererTest, TheTracksPlayingBeforeAnySwitchHaveTheirIndexes) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    int32_t index = -1;
    api.Sound_GetStreamIndex(&index);
    EXPECT_EQ(index, 0);
    ASSERT_EQ(api.Sound_SwitchStream(0), WZR_S_OK);
    api.Sound_GetStreamIndex(&index);
    EXPECT_EQ(index, 0);
    ASSERT_EQ(api.Sound_SwitchStream(1), WZR_S_OK);
    api.Sound_GetStreamIndex(&index);
    EXPECT_EQ(index, 1);
}

// A sound output that cannot open (no JACK server runs here) does not take the media's only sound stream
// away: it plays silently and is the current stream.
TEST_F(RendererTest, ListsAndSwitchesAudioAndSubtitleStreams) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    int32_t count = 0;
    api.Sound_GetStreamsCount(&count);
    ASSERT_EQ(count, 2);
    EXPECT_TRUE(audioName(api, 0).contains(QLatin1String("eng")));
    EXPECT_TRUE(audioName(api, 1).contains(QLatin1String("fre")));
    ASSERT_EQ(api.Sound_SwitchStream(1), WZR_S_OK);
    int32_t index = -1;
    api.Sound_GetStreamIndex(&index);
    EXPECT_EQ(index, 1);
    EXPECT_LT(api.Sound_SwitchStream(2), 0);

    api.Subs_GetStreamsCount(&count);
    ASSERT_EQ(count, 2);
    std::array<char16_t, WZR_TEXT_1024 / 2> name{};
    int32_t kind = -1;
    bool32 ass = -1;
    ASSERT_EQ(api.Subs_GetStreamName(1, WZR_FALSE, name.data(), &kind, &ass), WZR_S_OK);
    EXPECT_TRUE(fromBuffer(name.data()).startsWith(QLatin1String("Deutsch")));
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(ass, WZR_FALSE);
    ASSERT_EQ(api.Subs_SwitchStream(1), WZR_S_OK);
    api.Subs_GetStreamIndex(&index);
    EXPECT_EQ(index, 1);
    ASSERT_EQ(api.Subs_SwitchStream2(0), WZR_S_OK);
    api.Subs_GetStream2Index(&index);
    EXPECT_EQ(index, 0);
    ASSERT_EQ(api.Subs_SwitchStream(-1), WZR_S_OK);
    api.Subs_GetStreamIndex(&index);
    EXPECT_EQ(index, -1);
    // No external file is selected: the player relies on E_FAIL here.
    std::array<char16_t, WZR_TEXT_512 / 2> external{};
    EXPECT_EQ(api.Subs_GetExternalFileName(external.data()), WZR_E_FAIL);
    EXPECT_EQ(external[0], 0);
}

TEST_F(RendererTest, LoadsExternalSubtitlesAsANewStream) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    ASSERT_EQ(api.Subs_LoadExternal(u16(testMedia().srt).c_str()), WZR_S_OK);
    int32_t count = 0;
    api.Subs_GetStreamsCount(&count);
    ASSERT_EQ(count, 3);
    ASSERT_EQ(api.Subs_SwitchStream(count - 1), WZR_S_OK);
    std::array<char16_t, WZR_TEXT_512 / 2> external{};
    ASSERT_EQ(api.Subs_GetExternalFileName(external.data()), WZR_S_OK);
    EXPECT_EQ(fromBuffer(external.data()), testMedia().srt);
    std::array<char16_t, WZR_TEXT_1024 / 2> name{};
    int32_t kind = -1;
    bool32 ass = -1;
    api.Subs_GetStreamName(count - 1, WZR_FALSE, name.data(), &kind, &ass);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(fromBuffer(name.data()).toStdString(), "external.srt [subrip]");
    // The full name is the file's path: a film opened again is given the files its streams show.
    api.Subs_GetStreamName(count - 1, WZR_TRUE, name.data(), &kind, &ass);
    EXPECT_EQ(fromBuffer(name.data()).toStdString(),
              (testMedia().srt + QStringLiteral(" [subrip]")).toStdString());
    std::array<char16_t, WZR_TEXT_1024 / 2> line{};
    std::array<char16_t, WZR_TEXT_1024 / 2> line2{};
    ASSERT_TRUE(WaitUntil([&] {
        api.Subs_CopyCurrentLine(line.data(), line2.data());
        return fromBuffer(line.data()) == QLatin1String("External line");
    }));
    EXPECT_LT(api.Subs_LoadExternal(u"/no/such/file.srt"), 0);
}

TEST_F(RendererTest, OpensWithASubtitleFileAndSearchesSubtitleFolders) {
    ASSERT_EQ(openAndPlay(testMedia().wav, testMedia().srt), WZR_S_OK);
    int32_t count = 0;
    api.Subs_GetStreamsCount(&count);
    EXPECT_EQ(count, 1);

    const QString folders =
        QStringLiteral("/no/such/folder|") + testMedia().subtitleFolder + QLatin1Char('|');
    ASSERT_EQ(api.Playback_OpenFile(u16(testMedia().mkv).c_str(), u"", u16(folders).c_str(), WZR_FALSE),
              WZR_S_OK);
    api.Subs_GetStreamsCount(&count);
    EXPECT_EQ(count, 3);
}

// A subtitle file beside the film is one stream, however the film's own folder reaches the folder list:
// as ".", by its whole path, as the chosen subtitle's folder, or written another way. Other folders
// still add their files.
TEST_F(RendererTest, ASubtitleFileBesideTheFilmIsListedOnce) {
    QTemporaryDir dir;
    const QString film = dir.filePath(QStringLiteral("film.mkv"));
    ASSERT_TRUE(QFile::copy(testMedia().mkv, film));
    auto writeSubtitle = [&](const QString& name) {
        QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
        QFile srt(dir.filePath(name));
        EXPECT_TRUE(srt.open(QIODevice::WriteOnly));
        srt.write("1\n00:00:00,000 --> 00:00:03,000\nA line\n");
        return srt.fileName();
    };
    const QString beside = writeSubtitle(QStringLiteral("film.srt"));
    const QString inSubs = writeSubtitle(QStringLiteral("Subs/film.en.srt"));
    const QString own = QFileInfo(film).absolutePath();
    const struct {
        const char* what;
        QString subtitle;
        QString folders;
        int streams;  // two in the film, one beside it, one more for the Subs folder
    } cases[] = {
        {"no folder", {}, {}, 3},
        {"the search off", {}, QStringLiteral(".|"), 3},
        {"its whole path", {}, own + QStringLiteral("|") + own + QStringLiteral("/"), 3},
        {"written another way", {}, QStringLiteral("./|Subs/..|") + own + QStringLiteral("/./"), 3},
        {"the subtitle chosen beside it", beside, QStringLiteral(".|") + own + QLatin1Char('/'), 3},
        {"a relative folder", {}, QStringLiteral(".|Subs|"), 4},
        {"an absolute folder", {}, QStringLiteral(".|") + own + QStringLiteral("/Subs/|"), 4},
        {"the subtitle chosen in it", inSubs, QStringLiteral(".|") + own + QStringLiteral("/Subs/"), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(api.Playback_OpenFile(u16(film).c_str(), u16(c.subtitle).c_str(), u16(c.folders).c_str(),
                                        WZR_FALSE),
                  WZR_S_OK);
        int32_t count = 0;
        api.Subs_GetStreamsCount(&count);
        EXPECT_EQ(count, c.streams);
    }
}

TEST_F(RendererTest, ChaptersHaveTimedNamesThatFitTheBuffer) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    int32_t count = 0;
    ASSERT_EQ(api.Playback_GetPartsCount(ntChapter, 0, &count), WZR_S_OK);
    ASSERT_EQ(count, 2);
    // A 512-byte buffer followed by a guard: the 400-character title must be cut, never overrun.
    std::array<char16_t, WZR_TEXT_512 / 2 + 16> buffer;
    buffer.fill(u'#');
    ASSERT_EQ(api.Playback_GetPartName(ntChapter, 0, 1, buffer.data()), WZR_S_OK);
    const QString name = fromBuffer(buffer.data());
    EXPECT_TRUE(name.startsWith(QLatin1String("[1500] Ending x"))) << name.toStdString();
    EXPECT_EQ(name.size(), WZR_TEXT_512 / 2 - 1);
    for (size_t i = WZR_TEXT_512 / 2; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], u'#');
    EXPECT_LT(api.Playback_GetPartName(ntChapter, 0, 5, buffer.data()), 0);

    ASSERT_EQ(api.Playback_GoToPart(ntChapter, 0, 1), WZR_S_OK);
    int32_t current = -1;
    ASSERT_TRUE(WaitUntil([&] {
        api.Playback_GetCurrentPart(ntChapter, &current);
        return current == 1;
    }));
    int32_t code = 0;
    int32_t param = 0;
    bool chapterEvent = false;
    WaitUntil(
        [&] {
            while (api.System_GetNotify(&code, &param) == WZR_S_OK)
                chapterEvent = chapterEvent || (code == WZR_EC_DVD_CHAPTER_START && param == 2);
            return chapterEvent;
        },
        2000);
    EXPECT_TRUE(chapterEvent);
}

TEST_F(RendererTest, GivesMediaInformationOfAnyFile) {
    ASSERT_EQ(api.System_ExtMediaInfoOpen(u16(testMedia().mkv).c_str()), WZR_S_OK);
    std::vector<char16_t> buffer(WZR_TEXT_EXTMEDIAINFO / 2);
    const auto get = [&](TMIStreamKind kind, int index, const char16_t* parameter) {
        api.System_GetExtMediaInfo(kind, index, parameter, buffer.data());
        return fromBuffer(buffer.data());
    };
    EXPECT_EQ(get(pStream_Video, 0, u"Width"), QLatin1String("160"));
    EXPECT_EQ(get(pStream_Video, 0, u"Height"), QLatin1String("120"));
    EXPECT_EQ(get(pStream_General, 0, u"AudioCount"), QLatin1String("2"));
    EXPECT_EQ(get(pStream_General, 0, u"TextCount"), QLatin1String("2"));
    EXPECT_EQ(get(pStream_Audio, 1, u"Language"), QLatin1String("fr"));
    EXPECT_NEAR(get(pStream_General, 0, u"Duration").toDouble(), 3000, 100);
    EXPECT_TRUE(get(pStream_Audio, 7, u"Format").isEmpty());
    EXPECT_EQ(api.System_ExtMediaInfoClose(), WZR_S_OK);
    EXPECT_LT(api.System_GetExtMediaInfo(pStream_Video, 0, u"Width", buffer.data()), 0);
    EXPECT_LT(api.System_ExtMediaInfoOpen(u"/no/such/file.mkv"), 0);

    // The playing media answers through the other function.
    ASSERT_EQ(openAndPlay(testMedia().wav), WZR_S_OK);
    std::vector<char16_t> current(WZR_TEXT_MEDIAINFO / 2);
    ASSERT_EQ(api.System_GetMediaInfo(pStream_Audio, 0, u"SamplingRate", current.data()), WZR_S_OK);
    EXPECT_EQ(fromBuffer(current.data()), QLatin1String("44100"));
}

// A name that is no UTF-8 text reaches the media information library by its bytes.
TEST_F(RendererTest, GivesMediaInformationOfAFileNamedInBytes) {
    QTemporaryDir dir;
    const QByteArray name = qv::FileNameBytes(dir.path()) + "/caf\xE9.mkv";
    ASSERT_EQ(::symlink(qv::FileNameBytes(testMedia().mkv).constData(), name.constData()), 0);
    ASSERT_EQ(api.System_ExtMediaInfoOpen(u16(qv::FileNameFromBytes(name)).c_str()), WZR_S_OK);
    std::vector<char16_t> buffer(WZR_TEXT_EXTMEDIAINFO / 2);
    api.System_GetExtMediaInfo(pStream_Video, 0, u"Width", buffer.data());
    EXPECT_EQ(fromBuffer(buffer.data()), QLatin1String("160"));
    EXPECT_EQ(api.System_ExtMediaInfoClose(), WZR_S_OK);
}

struct ScreenshotCase {
    TImageFormat format;
    const char* suffix;
    const char* kind;
};

class RendererScreenshotTest : public RendererTest, public ::testing::WithParamInterface<ScreenshotCase> {};

TEST_P(RendererScreenshotTest, WritesTheFrameInTheAskedFormat) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    api.Playback_SetState(psPaused);
    api.Playback_SetPosition(1000, WZR_FALSE);
    // The format follows the argument, not the file name.
    const QString path =
        testMedia().folder + QStringLiteral("/shot-%1.img").arg(QLatin1String(GetParam().suffix));
    ASSERT_EQ(api.Video_SaveScreenshot(u16(path).c_str(), GetParam().format, WZR_TRUE, u"Stamp\nline two", 90,
                                       WZR_TRUE),
              WZR_S_OK);
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray(GetParam().kind));
    const QImage image = reader.read();
    EXPECT_EQ(image.size(), QSize(160, 120));
}

INSTANTIATE_TEST_SUITE_P(Formats, RendererScreenshotTest,
                         ::testing::Values(ScreenshotCase{ifPNG, "png", "png"},
                                           ScreenshotCase{ifJPEG, "jpg", "jpeg"},
                                           ScreenshotCase{ifBMP, "bmp", "bmp"}),
                         [](const ::testing::TestParamInfo<ScreenshotCase>& info) {
                             return std::string(info.param.suffix);
                         });

// A picture taken for a screenshot tells its own time and is the one written, whatever is shown by then.
TEST_F(RendererTest, ATakenScreenshotIsWrittenWithItsOwnTime) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    api.Playback_SetState(psPaused);
    QTemporaryDir dir;
    const auto save = [&](const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_EQ(api.Video_SaveScreenshot(u16(path).c_str(), ifPNG, WZR_FALSE, u"", 90, WZR_FALSE),
                  WZR_S_OK);
        return QImage(path);
    };
    // Taken once the seek has landed there: the frame's own time is within a frame of it.
    const auto takeAt = [&](int64_t ms) {
        api.Playback_SetPosition(ms, WZR_FALSE);
        int64_t frameTime = -1;
        EXPECT_TRUE(WaitUntil([&] {
            return api.Video_TakeScreenshot(WZR_FALSE, &frameTime) == WZR_S_OK &&
                   std::abs(frameTime - ms) < 40;
        })) << frameTime;
    };
    takeAt(1000);
    const QImage atOne = save("one.png");
    takeAt(2000);
    const QImage atTwo = save("two.png");
    ASSERT_FALSE(atOne.isNull());
    ASSERT_NE(atOne, atTwo) << "the film's pictures differ a second apart";

    takeAt(1000);
    api.Playback_SetPosition(2000, WZR_FALSE);
    EXPECT_EQ(save("taken.png"), atOne);
}

TEST_F(RendererTest, WritesScreenshotPacksAndThumbnailSheets) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    api.Playback_SetState(psPaused);
    api.Playback_SetPosition(1200, WZR_FALSE);
    const QString base = testMedia().folder + QStringLiteral("/pack/movie");
    ASSERT_EQ(api.Video_SaveScreenshotsPack(u16(base).c_str(), ifPNG, 3, WZR_FALSE, u"", 5, WZR_FALSE),
              WZR_S_OK);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(QImage(QStringLiteral("%1_%2.png").arg(base).arg(i, 3, 10, QLatin1Char('0'))).size(),
                  QSize(160, 120));
    // The hidden core leaves the main player where it was.
    int64_t position = 0;
    api.Playback_GetPosition(&position);
    EXPECT_NEAR(position, 1200, 80);

    const QString sheetPath = testMedia().folder + QStringLiteral("/sheet.jpg");
    const std::u16string path = u16(sheetPath);
    TPreviewParams params{};
    params.file_name = path.c_str();
    params.format = ifJPEG;
    params.rows = 2;
    params.cols = 3;
    params.width = 480;
    params.quality = 85;
    params.version = u"1.0";
    params.build = 7;
    params.advanced = u"Has menu";
    params.file_name_text = u"File name:";
    params.file_size_text = u"File size:";
    params.duration_text = u"Duration:";
    params.video_text = u"Video:";
    params.audio_text = u"Audio:";
    params.advanced_text = u"Extra:";
    ASSERT_EQ(api.Video_SaveThumbnails(&params), WZR_S_OK);
    const QImage sheet(sheetPath);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet.width(), 480);
    // Six cells of 4:3 frames under a caption block.
    EXPECT_GT(sheet.height(), 2 * (480 / 3) * 3 / 4);
}

// Sheets of one cell, of more cells than the renderer draws (held at 30 x 30) and of more cells than a
// two-second film has seconds: each is written, as wide as asked, with every cell in it.
TEST_F(RendererTest, ThumbnailSheetsOfOneCellManyCellsAndAShortFilm) {
    const QString shortFilm = testMedia().folder + QStringLiteral("/two-seconds.mkv");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                            "testsrc=size=160x120:rate=25:duration=2", shortFilm});
    ASSERT_TRUE(ffmpeg.waitForFinished(kHangMs) && ffmpeg.exitCode() == 0);
    const struct {
        const char* name;
        int rows, cols, width;
        int drawnRows, drawnCols;
    } cases[] = {
        {"one cell", 1, 1, 320, 1, 1},
        {"held at 30 x 30", 100, 100, 2000, 30, 30},
        {"ten by ten of two seconds", 10, 10, 1280, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(openAndPlay(shortFilm), WZR_S_OK);
        const QString sheetPath = testMedia().folder + QStringLiteral("/sheet-%1.png").arg(c.rows);
        const std::u16string path = u16(sheetPath);
        TPreviewParams params{};
        params.file_name = path.c_str();
        params.format = ifPNG;
        params.rows = c.rows;
        params.cols = c.cols;
        params.width = c.width;
        ASSERT_EQ(api.Video_SaveThumbnails(&params), WZR_S_OK);
        const QImage sheet(sheetPath);
        ASSERT_FALSE(sheet.isNull());
        EXPECT_EQ(sheet.width(), c.width);
        // Cells of the film's 4:3 between 6-pixel gaps, below the caption.
        const int cellWidth = (c.width - 6 * (c.drawnCols + 1)) / c.drawnCols;
        const int cellHeight = std::max(8, cellWidth * 3 / 4);
        EXPECT_GT(sheet.height(), c.drawnRows * (cellHeight + 6));
        EXPECT_LT(sheet.height(), c.drawnRows * (cellHeight + 6) + 400);
        // The last cell (the bottom right one; no footer without a version) holds a frame of the test
        // picture, not the sheet's background.
        const QPoint last(6 + (c.drawnCols - 1) * (cellWidth + 6) + cellWidth / 2,
                          sheet.height() - 6 - cellHeight / 2);
        EXPECT_NE(sheet.pixelColor(last), QColor(250, 250, 250));
    }
}

namespace {

// An 8-second film with one key frame whose frame N is the grey of luma 16 + N: a picture tells its time.
QString MakeTimedGreyFilm(const QString& folder) {
    const QString film = folder + QStringLiteral("/timed-grey.mkv");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                  "color=c=black:s=160x120:r=25:d=8", "-vf", "geq=lum='16+N':cb=128:cr=128", "-pix_fmt",
                  "yuv420p", "-g", "1000", "-keyint_min", "1000", "-sc_threshold", "0", film});
    return ffmpeg.waitForFinished(kHangMs) && ffmpeg.exitCode() == 0 ? film : QString();
}

// A PNG sheet without captions; path must outlive the record.
TPreviewParams SheetParams(const std::u16string& path, int rows, int cols, int width) {
    TPreviewParams params{};
    params.file_name = path.c_str();
    params.format = ifPNG;
    params.rows = rows;
    params.cols = cols;
    params.width = width;
    return params;
}

WZRResult SaveSheet(RendererApi& api, const QString& sheetPath, int rows, int cols, int width) {
    const std::u16string path = u16(sheetPath);
    const TPreviewParams params = SheetParams(path, rows, cols, width);
    return api.Video_SaveThumbnails(&params);
}

// The grey of each cell of a sheet without a footer, sampled away from its time label.
QList<int> CellGreys(const QImage& sheet, int rows, int cols, int width) {
    const int cellWidth = (width - 6 * (cols + 1)) / cols;
    const int cellHeight = cellWidth * 3 / 4;
    QList<int> greys;
    for (int i = 0; i < rows * cols; ++i) {
        const int top = sheet.height() - 6 - (rows - i / cols) * (cellHeight + 6) + 6;
        const int left = 6 + (i % cols) * (cellWidth + 6);
        greys << qGray(sheet.pixel(left + cellWidth / 4, top + cellHeight / 4));
    }
    return greys;
}

}  // namespace

// Every picture of a sheet is the frame at the time printed on it, also between key frames; a film read
// over HTTP from a server that refuses byte ranges gets its sheet too, also when the part of the film a
// picture is in comes late (such a stream can only be sought in within what has been read of it); a
// sound file has no pictures, and says so instead of writing an empty sheet.
TEST_F(RendererTest, ThumbnailSheetPicturesShowTheirPrintedTimes) {
    const QString film = MakeTimedGreyFilm(testMedia().folder);
    ASSERT_FALSE(film.isEmpty());
    QFile filmFile(film);
    ASSERT_TRUE(filmFile.open(QIODevice::ReadOnly));
    const std::string body = filmFile.readAll().toStdString();
    LocalHttpServer server;
    // 200 to every request; the film's last three quarters a second and a half after its start.
    server.Route("/timed-grey.mkv", [&server, body](int fd) {
        const std::string answer = LocalHttpServer::Answer(200, "OK", body);
        const size_t early = answer.size() - body.size() * 3 / 4;
        server.SendAll(fd, answer.substr(0, early));
        for (int waited = 0; waited < 1500 && !server.Stopping(); waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server.SendAll(fd, answer.substr(early));
    });
    const QString address = server.Url("/timed-grey.mkv");
    for (const QString& source : {film, address}) {
        SCOPED_TRACE(source.toStdString());
        ASSERT_EQ(openAndPlay(source), WZR_S_OK);
        api.Playback_SetState(psPaused);
        int64_t duration = 0;
        api.Playback_GetDuration(&duration);
        ASSERT_GT(duration, 7000);
        const QString sheetPath = testMedia().folder + QStringLiteral("/timed-sheet.png");
        QFile::remove(sheetPath);
        ASSERT_EQ(SaveSheet(api, sheetPath, 2, 3, 600), WZR_S_OK);
        const QImage sheet(sheetPath);
        ASSERT_FALSE(sheet.isNull());
        const QList<int> greys = CellGreys(sheet, 2, 3, 600);
        for (int i = 0; i < greys.size(); ++i) {
            const int64_t position = duration * (i + 1) / 7;
            const int frame = int(position / 40);
            EXPECT_NEAR(greys[i], frame * 255 / 219, 6) << "cell " << i << " at " << position << " ms";
        }
    }

    ASSERT_EQ(openAndPlay(testMedia().wav), WZR_S_OK);
    const QString soundSheet = testMedia().folder + QStringLiteral("/sound-sheet.png");
    EXPECT_EQ(SaveSheet(api, soundSheet, 2, 2, 400), WZR_E_NOTIMPL);
    EXPECT_FALSE(QFile::exists(soundSheet));
}

// A sheet in two steps with its pictures made on another thread while the player is used: the progress
// hears every picture, the pictures still show their printed times; a sheet its progress stops writes
// nothing; a sound file fails at the first step.
TEST_F(RendererTest, AThumbnailSheetMadeOnAnotherThreadCountsItsPicturesAndCanStop) {
    const QString film = MakeTimedGreyFilm(testMedia().folder);
    ASSERT_FALSE(film.isEmpty());
    ASSERT_EQ(openAndPlay(film), WZR_S_OK);
    api.Playback_SetState(psPaused);
    int64_t duration = 0;
    api.Playback_GetDuration(&duration);
    struct Progress {
        QList<int> done;
        int total = 0;
        int stopAt = 0;
        static bool32 Hear(void* context, int32_t done, int32_t total) {
            auto* p = static_cast<Progress*>(context);
            p->done << done;
            p->total = total;
            return p->stopAt > 0 && done >= p->stopAt ? WZR_FALSE : WZR_TRUE;
        }
    };
    const auto prepare = [&](const QString& sheetPath, void** job) {
        const std::u16string path = u16(sheetPath);
        const TPreviewParams params = SheetParams(path, 2, 3, 600);
        return api.Video_PrepareThumbnails(&params, job);
    };

    const QString sheetPath = testMedia().folder + QStringLiteral("/worker-sheet.png");
    QFile::remove(sheetPath);
    void* job = nullptr;
    ASSERT_EQ(prepare(sheetPath, &job), WZR_S_OK);
    ASSERT_TRUE(job);
    Progress heard;
    WZRResult made = WZR_E_UNEXPECTED;
    std::thread worker([&] { made = api.Video_MakeThumbnails(job, &Progress::Hear, &heard); });
    for (int i = 0; i < 20; ++i) {  // the player is used meanwhile
        int64_t position = -1;
        EXPECT_EQ(api.Playback_GetPosition(&position), WZR_S_OK);
        api.Playback_SetPosition(duration / 2, WZR_TRUE);
    }
    worker.join();
    EXPECT_EQ(made, WZR_S_OK);
    EXPECT_EQ(heard.done, (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(heard.total, 6);
    const QImage sheet(sheetPath);
    ASSERT_FALSE(sheet.isNull());
    const QList<int> greys = CellGreys(sheet, 2, 3, 600);
    for (int i = 0; i < greys.size(); ++i)
        EXPECT_NEAR(greys[i], int(duration * (i + 1) / 7 / 40) * 255 / 219, 6) << "cell " << i;

    const QString stoppedPath = testMedia().folder + QStringLiteral("/stopped-sheet.png");
    ASSERT_EQ(prepare(stoppedPath, &job), WZR_S_OK);
    Progress stopping;
    stopping.stopAt = 2;
    EXPECT_EQ(api.Video_MakeThumbnails(job, &Progress::Hear, &stopping), WZR_S_FALSE);
    EXPECT_EQ(stopping.done, (QList<int>{1, 2}));
    EXPECT_FALSE(QFile::exists(stoppedPath));

    ASSERT_EQ(openAndPlay(testMedia().wav), WZR_S_OK);
    job = nullptr;
    EXPECT_EQ(prepare(testMedia().folder + QStringLiteral("/sound-sheet.png"), &job), WZR_E_NOTIMPL);
    EXPECT_FALSE(job);
}

TEST_F(RendererTest, PreviewShowsAFrameOnlyWhenThereIsOne) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    int32_t shown = -1;
    EXPECT_EQ(api.Playback_PreviewSetPosition(1500, WZR_TRUE, 10, 0xFFFFFF, WZR_FALSE, 0, 0, WZR_FALSE,
                                              WZR_FALSE, &shown, WZR_TRUE, WZR_TRUE),
              WZR_S_OK);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(openAndPlay(testMedia().wav), WZR_S_OK);
    EXPECT_LT(api.Playback_PreviewSetPosition(500, WZR_TRUE, 10, 0xFFFFFF, WZR_FALSE, 0, 0, WZR_FALSE,
                                              WZR_FALSE, &shown, WZR_TRUE, WZR_TRUE),
              0);
    EXPECT_EQ(shown, 0);
}

TEST_F(RendererTest, SubtitleStyleReachesThePlayer) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    TSubsSetup style{};
    style.alignment = 8;
    style.font_name = u"DejaVu Sans";
    style.font_size = 20;
    style.font_scale_x = 100;
    style.font_scale_y = 100;
    style.font_weight = 700;
    style.text_color = 0x0000FFFF;
    style.delay = -750;
    style.speedmul = 25;
    style.speeddiv = 24;
    style.charset = 204;
    ASSERT_EQ(api.Subs_SetParams(&style), WZR_S_OK);
    TSubsSetup back{};
    ASSERT_EQ(api.Subs_GetParams(&back), WZR_S_OK);
    // The delay is read back from the player, in milliseconds.
    EXPECT_EQ(back.delay, -750);
    EXPECT_EQ(back.alignment, 8);
    EXPECT_EQ(QString::fromUtf16(back.font_name), QLatin1String("DejaVu Sans"));
    ASSERT_EQ(api.Subs_FontIncDec(sfsInc), WZR_S_OK);
    ASSERT_EQ(api.Subs_ShowHideStream(WZR_TRUE), WZR_S_OK);
    ASSERT_EQ(api.Subs_ShowHideStream2(WZR_FALSE), WZR_S_OK);
    // Markup and property references in a message are shown as written.
    EXPECT_EQ(api.Video_DisplayMessage(OSD_TOPLEFT, u"${path} {\\an5}\\N", 1000, 12, u"Sans{\\b1}", 0xFFFFFF,
                                       0, WZR_TRUE, 0),
              WZR_S_OK);
    EXPECT_EQ(api.Video_DisplayMessage(OSD_NOMESSAGE, u"", 0, 0, nullptr, 0, 0, WZR_FALSE, 0), WZR_S_OK);
    EXPECT_EQ(api.System_ShowBattery(WZR_TRUE, 15, 0x40, OSD_TOPRIGHT), WZR_S_OK);
    EXPECT_EQ(api.System_ShowBattery(WZR_FALSE, 15, 0x40, OSD_TOPRIGHT), WZR_S_OK);
}

TEST_F(RendererTest, ReadsSubtitleFilesInALegacyCodePage) {
    // A Windows-1251 file, as old subtitle files often are.
    const QString path = testMedia().folder + QStringLiteral("/cyrillic.srt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:00,000 --> 01:00:00,000\n\xcf\xf0\xe8\xe2\xe5\xf2\n");
    file.close();
    // Paused at once, so that a busy machine cannot play the tone out before the line is read.
    ASSERT_EQ(openAndPlay(testMedia().mp3), WZR_S_OK);
    api.Playback_SetState(psPaused);
    TSubsSetup style{};
    style.charset = 204;
    ASSERT_EQ(api.Subs_SetParams(&style), WZR_S_OK);
    ASSERT_EQ(api.Subs_LoadExternal(u16(path).c_str()), WZR_S_OK);
    ASSERT_EQ(api.Subs_SwitchStream(0), WZR_S_OK);
    api.Playback_SetPosition(500, WZR_FALSE);
    std::array<char16_t, WZR_TEXT_1024 / 2> line{};
    std::array<char16_t, WZR_TEXT_1024 / 2> line2{};
    EXPECT_TRUE(WaitUntil([&] {
        api.Subs_CopyCurrentLine(line.data(), line2.data());
        return fromBuffer(line.data()) ==
               QString::fromUtf8("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82");
    })) << fromBuffer(line.data()).toStdString();
}

// A code page chosen while a subtitle file shows reads that file again in it.
TEST_F(RendererTest, ANewCodePageRereadsTheShownSubtitleFile) {
    const QString path = testMedia().folder + QStringLiteral("/cyrillic-live.srt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:00,000 --> 01:00:00,000\n\xcf\xf0\xe8\xe2\xe5\xf2\n");
    file.close();
    // Paused at once, so that a busy machine cannot play the tone out before the lines are read.
    ASSERT_EQ(openAndPlay(testMedia().mp3), WZR_S_OK);
    api.Playback_SetState(psPaused);
    TSubsSetup style{};
    style.charset = 238;  // Central European: the wrong letters
    ASSERT_EQ(api.Subs_SetParams(&style), WZR_S_OK);
    ASSERT_EQ(api.Subs_LoadExternal(u16(path).c_str()), WZR_S_OK);
    ASSERT_EQ(api.Subs_SwitchStream(0), WZR_S_OK);
    api.Playback_SetPosition(500, WZR_FALSE);
    std::array<char16_t, WZR_TEXT_1024 / 2> line{};
    std::array<char16_t, WZR_TEXT_1024 / 2> line2{};
    const auto shows = [&](const QString& text) {
        return WaitUntil(
            [&] {
                api.Subs_CopyCurrentLine(line.data(), line2.data());
                return fromBuffer(line.data()) == text;
            },
            10000);
    };
    ASSERT_TRUE(shows(QString::fromUtf8("\xc4\x8e\xc4\x91\xc4\x8d\xc3\xa2\xc4\xba\xc5\x88")))
        << fromBuffer(line.data()).toStdString();
    style.charset = 204;  // Cyrillic
    ASSERT_EQ(api.Subs_SetParams(&style), WZR_S_OK);
    EXPECT_TRUE(shows(QString::fromUtf8("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82")))
        << fromBuffer(line.data()).toStdString();
    // Still the one stream, selected.
    int32_t count = 0, index = -1;
    api.Subs_GetStreamsCount(&count);
    api.Subs_GetStreamIndex(&index);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(index, 0);
}

// The sound outputs are listed with their texts cut to the caller's buffers.
TEST_F(RendererTest, ListsTheSoundOutputsWithinTheBuffers) {
    ASSERT_NE(api.Sound_GetDevicesCount, nullptr);
    ASSERT_NE(api.Sound_GetDevice, nullptr);
    int32_t count = 0;
    ASSERT_EQ(api.Sound_GetDevicesCount(&count), WZR_S_OK);
    ASSERT_GE(count, 1);  // at least the automatic choice
    char16_t name[256] = {}, description[256] = {};
    EXPECT_EQ(api.Sound_GetDevice(0, name, sizeof name, description, sizeof description), WZR_S_OK);
    EXPECT_FALSE(fromBuffer(name).isEmpty());
    char16_t tiny[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(api.Sound_GetDevice(0, tiny, sizeof tiny, description, sizeof description), WZR_S_OK);
    EXPECT_EQ(tiny[3], u'\0');
    EXPECT_LE(fromBuffer(tiny).size(), 3);
    name[0] = u'x';
    EXPECT_EQ(api.Sound_GetDevice(count, name, sizeof name, description, sizeof description),
              WZR_E_INVALIDARG);
    EXPECT_EQ(name[0], u'\0');
    EXPECT_EQ(api.Sound_GetDevice(0, nullptr, 0, description, sizeof description), WZR_E_POINTER);
}

namespace {

// The calling thread's reads of the stream and chapter lists that waited for the player core.
int64_t listReadsFromTheCore(RendererApi& api) {
    int64_t tracks = 0;
    int64_t chapters = 0;
    api.System_GetCoreReads(u"track-list", &tracks);
    api.System_GetCoreReads(u"chapter-list", &chapters);
    return tracks + chapters;
}

}  // namespace

// What the player asks at an open's end (the streams, which of them play, the chapters and their names) is
// answered from what the player core reported, without waiting for the core, which is starting the
// film's decoders then.
TEST_F(RendererTest, AnOpenEndsWithItsStreamsAndChaptersKnownWithoutWaitingForTheCore) {
    ASSERT_EQ(api.Playback_OpenFile(u16(testMedia().mkv).c_str(), u"", u"", WZR_FALSE), WZR_S_OK);
    const int64_t before = listReadsFromTheCore(api);
    int32_t audio = 0, subs = 0, chapters = 0, audioIndex = -1;
    api.Sound_GetStreamsCount(&audio);
    api.Subs_GetStreamsCount(&subs);
    api.Playback_GetPartsCount(ntChapter, 0, &chapters);
    api.Sound_GetStreamIndex(&audioIndex);
    std::array<char16_t, WZR_TEXT_512 / 2> chapter{};
    api.Playback_GetPartName(ntChapter, 0, 1, chapter.data());
    EXPECT_EQ(audio, 2);
    EXPECT_EQ(subs, 2);
    EXPECT_EQ(chapters, 2);
    EXPECT_EQ(audioIndex, 0);
    EXPECT_TRUE(fromBuffer(chapter.data()).startsWith(QLatin1String("[1500] Ending")))
        << fromBuffer(chapter.data()).toStdString();
    EXPECT_EQ(listReadsFromTheCore(api), before);
}

// The program's own changes of the streams (a subtitle file added, a stream switched) show in the very next
// read, never the list from before them; once the core reported the new list, reads stop waiting for it.
TEST_F(RendererTest, StreamsReadRightAfterTheProgramChangedThemAreTheNewOnes) {
    QTemporaryDir dir;
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    for (int added = 1; added <= 3; ++added) {
        const QString file = dir.filePath(QStringLiteral("added %1.srt").arg(added));
        ASSERT_TRUE(QFile::copy(testMedia().srt, file));
        ASSERT_EQ(api.Subs_LoadExternal(u16(file).c_str()), WZR_S_OK);
        int32_t subs = 0;
        api.Subs_GetStreamsCount(&subs);
        EXPECT_EQ(subs, 2 + added);
        ASSERT_EQ(api.Subs_SwitchStream(subs - 1), WZR_S_OK);
        int32_t subIndex = -1;
        api.Subs_GetStreamIndex(&subIndex);
        EXPECT_EQ(subIndex, subs - 1);
        ASSERT_EQ(api.Sound_SwitchStream(added % 2), WZR_S_OK);
        int32_t audioIndex = -1;
        api.Sound_GetStreamIndex(&audioIndex);
        EXPECT_EQ(audioIndex, added % 2);
    }
    EXPECT_TRUE(WaitUntil([&] {
        const int64_t before = listReadsFromTheCore(api);
        int32_t subs = 0;
        api.Subs_GetStreamsCount(&subs);
        return subs == 5 && listReadsFromTheCore(api) == before;
    }));
}
