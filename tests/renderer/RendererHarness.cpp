/*
 * Makes the media with ffmpeg, loads the renderer module with dlopen and puts both at the tests'
 * disposal. The media paths, the loaded module and the settings folder are function-local statics,
 * made on first use and kept until the process ends. For a RendererTest, SetUp writes the settings
 * and sets the module up before the test body runs; the body usually calls openAndPlay, and
 * TearDown shuts the module down while the library stays loaded.
 */
#include "RendererHarness.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include "TestPaths.h"

bool RunFfmpeg(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    // False both when ffmpeg cannot be started and when ten minutes (600000 ms) pass; in the
    // second case the QProcess destructor kills it.
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

namespace {

// Whether every input so far was made: the inputs are marked complete only then, so that one cut short
// (a run stopped, a time-out on a loaded machine) is made again by the next test process.
bool everyInputMade = true;

bool runFfmpeg(const QStringList& args) {
    const bool made = RunFfmpeg(args);
    // Once false this stays false, whatever later runs return. The run itself comes first, so the
    // remaining inputs are still attempted after a failure.
    everyInputMade = everyInputMade && made;
    return made;
}

// Returns void because ASSERT_TRUE leaves its function with a plain return.
void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The inputs are made once for all test processes (under a lock) in the build tree; each process
// writes its outputs into a temporary folder of its own.
TestMedia makeMedia() {
    // Static, so that the folder outlives this call; it is deleted when the process exits.
    static QTemporaryDir outputs;
    TestMedia media;
    media.folder = outputs.path();
    const QString cache = QStringLiteral(QV_PROGRAM_DIR "/../tests/renderer-media");
    QDir().mkpath(cache);
    const QString d = cache + QLatin1Char('/');
    // The paths are filled in before the completion marker is looked at, since the early return
    // hands out the same struct.
    media.mkv = d + "movie.mkv";
    media.wav = d + "tone.wav";
    media.keyFrames = d + "keyframes.mkv";
    media.sparseKeyFrames = d + "sparse-keyframes.mkv";
    media.evenKeyFrames = d + "even-keyframes.mkv";
    media.widePixels = d + "wide-pixels.mkv";
    media.fullHd = d + "full-hd.mkv";
    media.sparseFullHd = d + "sparse-full-hd.mkv";
    media.srt = d + "extra/external.srt";
    media.subtitleFolder = d + "found";
    media.mp3 = d + "radio.mp3";
    media.truncated = d + "truncated.mkv";
    media.headersOnly = d + "headers-only.mkv";
    media.corrupt = d + "corrupt.mkv";
    QLockFile lock(d + ".lock");
    // By default QLockFile may take a lock older than 30 s for stale, and making the media can
    // last longer. Zero turns the age check off, so a waiting process does not break in on one
    // still encoding.
    lock.setStaleLockTime(0);
    EXPECT_TRUE(lock.lock());
    // Looked at under the lock: a process that waited for another one's work finds the marker and
    // makes nothing. The name must change whenever the inputs below change, or build trees that
    // already hold the marker keep their old files.
    const QString done = d + ".complete-7";
    if (QFile::exists(done))
        return media;
    writeFile(d + "a.srt", "1\n00:00:00,000 --> 00:00:03,000\nFirst track line\n");
    writeFile(d + "b.srt", "1\n00:00:00,000 --> 00:00:03,000\nZweite Spur\n");
    // Times are in milliseconds (timebase 1/1000), so the chapters meet at 1.5 s. The second title
    // is 407 characters long, "Ending " and 400 more.
    writeFile(d + "chapters.txt",
              ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1500\ntitle=Opening\n"
              "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1500\nEND=3000\ntitle=Ending " +
                  QByteArray(400, 'x') + "\n");
    // The maps count inputs in the order given: 0 is the picture, 1 and 2 the tones, 3 and 4 the
    // subtitles; 5, the chapters file, gives only metadata and chapters. A new input placed before
    // these shifts the numbers.
    const bool mkvMade = runFfmpeg({"-f",
                                    "lavfi",
                                    "-i",
                                    "testsrc=size=160x120:rate=25:duration=3",
                                    "-f",
                                    "lavfi",
                                    "-i",
                                    "sine=f=440:d=3",
                                    "-f",
                                    "lavfi",
                                    "-i",
                                    "sine=f=880:d=3",
                                    "-i",
                                    d + "a.srt",
                                    "-i",
                                    d + "b.srt",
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
                                    "-map",
                                    "4",
                                    "-map_metadata",
                                    "5",
                                    "-map_chapters",
                                    "5",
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
                                    "-metadata:s:s:0",
                                    "language=eng",
                                    "-metadata:s:s:1",
                                    "language=ger",
                                    "-metadata:s:s:1",
                                    "title=Deutsch",
                                    media.mkv});
    EXPECT_TRUE(mkvMade);
    EXPECT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "sine=f=440:d=1", media.wav}));
    EXPECT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=4", "-g", "25",
                           "-keyint_min", "25", media.keyFrames}));
    // 250 frames at 25 a second put key frames at 0, 10, 20 and 30 s. The equal minimum and the
    // zero scene threshold keep the encoder from adding others at picture changes.
    EXPECT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=40", "-g", "250",
                           "-keyint_min", "250", "-sc_threshold", "0", media.sparseKeyFrames}));
    EXPECT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=30", "-g", "50",
                           "-keyint_min", "50", "-sc_threshold", "0", media.evenKeyFrames}));
    EXPECT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1", "-vf",
                           "setsar=4/3", media.widePixels}));
    EXPECT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=1920x1080:rate=25:duration=1", media.fullHd}));
    EXPECT_TRUE(
        runFfmpeg({"-f", "lavfi", "-i", "color=c=gray:size=1920x1080:rate=25:duration=24", "-g", "250",
                   "-keyint_min", "250", "-sc_threshold", "0", "-pix_fmt", "yuv420p", media.sparseFullHd}));
    // Outside the media's folder, so the player's own search does not pick them up by themselves.
    QDir(d).mkpath(QStringLiteral("extra"));
    // QFile does not create missing folders, so both must exist before the writes below.
    QDir(d).mkpath(QStringLiteral("found"));
    writeFile(media.srt, "1\n00:00:00,000 --> 00:00:03,000\nExternal line\n");
    writeFile(d + "found/movie.srt", "1\n00:00:00,000 --> 00:00:03,000\nFound in a folder\n");
    EXPECT_TRUE(
        runFfmpeg({"-f", "lavfi", "-i", "sine=f=330:d=6", "-c:a", "libmp3lame", "-b:a", "128k", media.mp3}));
    QFile mkv(media.mkv);
    EXPECT_TRUE(mkv.open(QIODevice::ReadOnly));
    const QByteArray whole = mkv.readAll();
    // Cut from the finished mkv, so these two have to come after it is encoded.
    writeFile(media.truncated, whole.left(200));
    writeFile(media.headersOnly, whole.left(3000));
    QByteArray noise(20000, '\0');
    for (char& c : noise)
        c = char(QRandomGenerator::global()->bounded(256));
    writeFile(media.corrupt, noise);
    if (mkvMade && everyInputMade)
        writeFile(done, "1");
    return media;
}

}  // namespace

RendererApi& renderer() {
    static RendererApi api = [] {
        RendererApi loaded;
        loaded.module = dlopen(QV_PROGRAM_DIR "/WZRenderer.so", RTLD_NOW | RTLD_LOCAL);
        if (!loaded.module)
            return loaded;
// Casts each symbol to the type named T plus the field, the same pairing the struct's own fields
// are declared with.
#define QV_BIND(field, name) loaded.field = reinterpret_cast<T##field>(dlsym(loaded.module, name));
        WZR_EXPORTS(QV_BIND)
        WZR_EXTRA_EXPORTS(QV_BIND)
#undef QV_BIND
        return loaded;
    }();
    return api;
}

const TestMedia& testMedia() {
    static const TestMedia media = makeMedia();
    return media;
}

void configureRenderer(const QString& extraLines) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QV-Renderer.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The extra lines land inside [System], so plain key=value lines belong to that section unless
    // they open another one first.
    file.write(
        ("[System]\nvo=null\nao=null\nAllowPreview=1\n" + extraLines + "\n[Video]\nrendType=4\n").toUtf8());
    // Closing flushes the text to disk before the module is given the path.
    file.close();
    RendererApi& api = renderer();
    ASSERT_EQ(api.System_SetSettingsPath(u16(path).c_str()), WZR_S_OK);
    ASSERT_EQ(api.System_Setup(nullptr, nullptr, nullptr, WZR_FALSE, WZR_TRUE), WZR_S_OK);
}

std::u16string u16(const QString& text) {
    return text.toStdU16String();
}

QString fromBuffer(const char16_t* buffer) {
    // Reads up to the terminating zero, so the buffer must hold one.
    return QString::fromUtf16(buffer);
}

WZRResult openAndPlay(const QString& path, const QString& subtitle) {
    RendererApi& api = renderer();
    const WZRResult status = api.Playback_OpenFile(u16(path).c_str(), u16(subtitle).c_str(), u"", WZR_FALSE);
    // A failed open starts nothing. After a successful one the caller gets the status of the play
    // request.
    if (status < 0)
        return status;
    return api.Playback_SetState(psPlaying);
}

void RendererTest::SetUp() {
    // Stops here without a module, as configureRenderer would call through null pointers.
    ASSERT_NE(api.module, nullptr) << dlerror();
    configureRenderer();
}

void RendererTest::TearDown() {
    // gtest runs TearDown even after a fatal failure in SetUp, when this pointer may be null.
    if (api.System_Shutdown)
        api.System_Shutdown();
}
