// Playback through the real renderer module: open, state, position, rate, events, bad input.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <vector>

#include "RendererHarness.h"

TEST_F(RendererTest, ExportsEveryFunctionUnderItsName) {
    std::vector<std::string> missing;
#define QV_CHECK(field, name) \
    if (!api.field)           \
        missing.push_back(name);
    WZR_EXPORTS(QV_CHECK)
    WZR_EXTRA_EXPORTS(QV_CHECK)
#undef QV_CHECK
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(RendererTest, CallsWithoutMediaFailQuietlyInAnyOrder) {
    int64_t position = 123;
    EXPECT_LT(api.Playback_SetPosition(5000, WZR_TRUE), 0);
    EXPECT_LT(api.Playback_GetPosition(&position), 0);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(api.System_CleanUp(), WZR_S_OK);
    EXPECT_EQ(api.System_CleanUp(), WZR_S_OK);
    TPlayerState state = psNone;
    EXPECT_EQ(api.Playback_GetState(&state), WZR_S_OK);
    EXPECT_EQ(state, psStopped);
    EXPECT_LT(api.Playback_SetState(psPlaying), 0);
    EXPECT_LT(api.Playback_NextChapter(), 0);
    EXPECT_LT(api.Playback_SubNext(), 0);
    EXPECT_LT(api.Sound_SwitchStream(1), 0);
    EXPECT_LT(api.Subs_LoadExternal(u16(testMedia().srt).c_str()), 0);
    EXPECT_LT(api.Playback_FrameStep(3), 0);
    EXPECT_LT(api.Video_SaveScreenshot(u"/tmp/never.png", ifPNG, WZR_FALSE, u"", 90, WZR_FALSE), 0);
    int32_t value = 7;
    int32_t sub = 7;
    EXPECT_EQ(api.System_GetNotify(&value, &sub), WZR_S_FALSE);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(sub, -1);
    EXPECT_LT(api.Playback_GetState(nullptr), 0);
    EXPECT_LT(api.Playback_OpenFile(nullptr, nullptr, nullptr, WZR_FALSE), 0);
}

// Every out text is terminated inside its buffer, with or without media.
TEST_F(RendererTest, OutTextsAreAlwaysTerminatedInsideTheirBuffers) {
    const std::vector<std::pair<const char*, std::function<void(char16_t*)>>> calls = {
        {"PossibleNewTitle", [&](char16_t* b) { api.Playback_PossibleNewTitle(b); }},
        {"PossibleNewArtist", [&](char16_t* b) { api.Playback_PossibleNewArtist(b); }},
        {"GetStationName", [&](char16_t* b) { api.Playback_GetStationName(b); }},
        {"RadioRecGetWritingName", [&](char16_t* b) { api.Playback_RadioRecGetWritingName(b); }},
        {"GetPartName", [&](char16_t* b) { api.Playback_GetPartName(ntChapter, 0, 0, b); }},
        {"Sound_GetStreamName", [&](char16_t* b) { api.Sound_GetStreamName(0, b); }},
        {"Subs_GetExternalFileName", [&](char16_t* b) { api.Subs_GetExternalFileName(b); }},
        {"Subs_GetStreamName",
         [&](char16_t* b) {
             int32_t kind = 0;
             bool32 ass = 0;
             api.Subs_GetStreamName(0, WZR_TRUE, b, &kind, &ass);
         }},
        {"DVD_GetAngleName", [&](char16_t* b) { api.DVD_GetAngleName(0, b); }},
        {"GetFilterName", [&](char16_t* b) { api.Filters_GetFilterName(0, WZR_TRUE, b); }},
        {"GetLibAVCVersion", [&](char16_t* b) { api.System_GetLibAVCVersion(b); }},
        {"GetFFMpegCompiler", [&](char16_t* b) { api.System_GetFFMpegCompiler(b); }},
    };
    for (const bool withMedia : {false, true}) {
        if (withMedia) {
            ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
        }
        for (const auto& [name, call] : calls) {
            std::array<char16_t, WZR_TEXT_512 / 2 + 8> buffer;
            buffer.fill(u'#');
            call(buffer.data());
            const auto end = std::find(buffer.begin(), buffer.begin() + WZR_TEXT_512 / 2, u'\0');
            EXPECT_NE(end, buffer.begin() + WZR_TEXT_512 / 2) << name << (withMedia ? " with media" : "");
            EXPECT_EQ(buffer.back(), u'#') << name;
        }
    }
}

TEST_F(RendererTest, PlaysAFileWithDurationSeekPauseAndRate) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    int64_t duration = 0;
    ASSERT_EQ(api.Playback_GetDuration(&duration), WZR_S_OK);
    EXPECT_NEAR(duration, 3000, 100);

    ASSERT_EQ(api.Playback_SetState(psPaused), WZR_S_OK);
    TPlayerState state = psNone;
    api.Playback_GetState(&state);
    EXPECT_EQ(state, psPaused);

    ASSERT_EQ(api.Playback_SetPosition(2000, WZR_FALSE), WZR_S_OK);
    int64_t position = 0;
    api.Playback_GetPosition(&position);
    EXPECT_NEAR(position, 2000, 80);
    // Targets beyond the end are clamped, never refused.
    EXPECT_EQ(api.Playback_JumpBackward(-500, WZR_FALSE), WZR_S_OK);
    api.Playback_GetPosition(&position);
    EXPECT_NEAR(position, 0, 80);

    ASSERT_EQ(api.Playback_SetRate(1.5f), WZR_S_OK);
    float rate = 0;
    api.Playback_GetRate(&rate);
    EXPECT_FLOAT_EQ(rate, 1.5f);
    EXPECT_LT(api.Playback_SetRate(-1.0f), 0);

    ASSERT_EQ(api.Playback_SetState(psPlaying), WZR_S_OK);
    api.Playback_GetState(&state);
    EXPECT_EQ(state, psPlaying);
    bool32 hasVideo = WZR_FALSE;
    api.Video_StreamConnected(&hasVideo);
    EXPECT_EQ(hasVideo, WZR_TRUE);
    TVideoFormat format{};
    ASSERT_EQ(api.Video_GetFormat(&format), WZR_S_OK);
    EXPECT_EQ(format.width, 160);
    EXPECT_EQ(format.height, 120);

    // Frame steps from a paused picture, at 25 frames per second.
    api.Playback_SetState(psPaused);
    api.Playback_SetRate(1.0f);
    ASSERT_EQ(api.Playback_SetPosition(1000, WZR_FALSE), WZR_S_OK);
    ASSERT_EQ(api.Playback_FrameStep(3), WZR_S_OK);
    EXPECT_TRUE(WaitUntil([&] {
        api.Playback_GetPosition(&position);
        return position >= 1110;
    })) << position;
    WaitUntil([] { return false; }, 300);
    api.Playback_GetPosition(&position);
    EXPECT_LE(position, 1200);  // stepped, not playing on

    ASSERT_EQ(api.Playback_SetState(psStopped), WZR_S_OK);
    api.Playback_GetState(&state);
    EXPECT_EQ(state, psStopped);
}

// The player reads position, length and state from what mpv last reported, without waiting for mpv's
// core: a second file's figures are its own from the moment it is open, never the first one's.
TEST_F(RendererTest, ANewFilesLengthAndPositionAreItsOwnAtOnce) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    ASSERT_EQ(api.Playback_SetPosition(2500, WZR_FALSE), WZR_S_OK);
    WaitUntil([] { return false; }, 200);
    ASSERT_EQ(openAndPlay(testMedia().wav), WZR_S_OK);
    int64_t duration = 0;
    int64_t position = -1;
    ASSERT_EQ(api.Playback_GetDuration(&duration), WZR_S_OK);
    ASSERT_EQ(api.Playback_GetPosition(&position), WZR_S_OK);
    EXPECT_NEAR(duration, 1000, 100);
    EXPECT_LT(position, 1000);
    ASSERT_EQ(api.Playback_SetState(psPaused), WZR_S_OK);
    TPlayerState state = psNone;
    api.Playback_GetState(&state);
    EXPECT_EQ(state, psPaused);
}

// An open told where to start is at that place as soon as it has loaded, paused there, with no seek of its
// own; the open after it starts at the file's start again.
TEST_F(RendererTest, AnOpenToldWhereToStartIsThereOnceLoaded) {
    ASSERT_EQ(api.Playback_SetNextStart(2000), WZR_S_OK);
    ASSERT_EQ(api.Playback_OpenFile(u16(testMedia().keyFrames).c_str(), u"", u"", WZR_FALSE), WZR_S_OK);
    int64_t position = -1;
    ASSERT_EQ(api.Playback_GetPosition(&position), WZR_S_OK);
    EXPECT_NEAR(position, 2000, 40);
    TPlayerState state = psNone;
    api.Playback_GetState(&state);
    EXPECT_EQ(state, psPaused);

    ASSERT_EQ(api.Playback_OpenFile(u16(testMedia().keyFrames).c_str(), u"", u"", WZR_FALSE), WZR_S_OK);
    ASSERT_EQ(api.Playback_GetPosition(&position), WZR_S_OK);
    EXPECT_LT(position, 40);
}

namespace {

QStringList threadIdsNamed(const QByteArray& wanted) {
    QStringList ids;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == wanted)
            ids << task;
    }
    return ids;
}

// The decoder's frame threads: they are named after mpv's core thread, which makes them, and that thread
// is one more.
QStringList coreThreadIds() {
    return threadIdsNamed("mpv/mpv core");
}

int decoderThreads() {
    return int(coreThreadIds().size()) - 1;
}

// The frame threads while the film plays, once they are as many as wanted (the threads of the film
// before end a while after its close) or after the hang limit, and still a moment later (not a count seen
// while the threads start).
int decoderThreadsPlaying(const QString& film, int wanted) {
    EXPECT_EQ(openAndPlay(film), WZR_S_OK);
    WaitUntil([&] { return decoderThreads() == wanted; });
    QThread::msleep(300);
    return decoderThreads();
}

// Whether the position comes within a tenth of a second of `target` before the hang limit; `position` is
// the last one read.
bool landsNear(RendererApi& api, int64_t target, int64_t& position) {
    return WaitUntil([&] {
        api.Playback_GetPosition(&position);
        return std::abs(position - target) < 100;
    });
}

}  // namespace

// The decoder's threads follow the picture's size: two at 1080p (the start's four without the size),
// one per core and one more for a small picture (two when every picture up to 1080p had two, four when
// every picture up to 720p had four).
TEST_F(RendererTest, TheDecodersThreadsFollowThePicturesSize) {
    EXPECT_EQ(decoderThreadsPlaying(testMedia().fullHd, 2), 2);
    const int small = std::min(QThread::idealThreadCount() + 1, 16);
    if (small > 4) {
        EXPECT_EQ(decoderThreadsPlaying(testMedia().keyFrames, small), small);
    }
}

// Key frames ten seconds apart at 1080p: a precise seek decodes from the key frame before its target, so
// the first one makes the decoder again with a thread per core and one more, and still lands on its target;
// a key-frame jump decodes one frame and leaves the decoder as it is.
TEST_F(RendererTest, APreciseSeekDecodesOnEveryCore) {
    const int seeking = std::min(QThread::idealThreadCount() + 1, 16);
    if (seeking <= 2)
        GTEST_SKIP() << "one core: two threads are already every core";
    ASSERT_EQ(decoderThreadsPlaying(testMedia().sparseFullHd, 2), 2);
    ASSERT_EQ(api.Playback_SetState(psPaused), WZR_S_OK);
    // A key-frame jump lands on a key frame at or past its target (one every ten seconds).
    ASSERT_EQ(api.Playback_JumpForward(10000, WZR_TRUE), WZR_S_OK);
    int64_t position = 0;
    ASSERT_TRUE(WaitUntil([&] {
        api.Playback_GetPosition(&position);
        return position == 10000 || position == 20000;
    })) << position;
    QThread::msleep(300);
    EXPECT_EQ(decoderThreads(), 2);
    ASSERT_EQ(position > 17000 ? api.Playback_JumpBackward(17000, WZR_FALSE)
                               : api.Playback_JumpForward(17000, WZR_FALSE),
              WZR_S_OK);
    EXPECT_TRUE(WaitUntil([&] { return decoderThreads() == seeking; })) << decoderThreads();
    EXPECT_TRUE(landsNear(api, 17000, position)) << position;
}

// A user who seeks precisely does so in the next film too: once a precise seek was asked, the next file's
// decoder is made with a thread per core and one more from its start, so its first precise seek does
// not make the decoder again on its way.
TEST_F(RendererTest, AfterAPreciseSeekTheNextFilmDecodesOnEveryCoreFromItsStart) {
    const int seeking = std::min(QThread::idealThreadCount() + 1, 16);
    if (seeking <= 2)
        GTEST_SKIP() << "one core: two threads are already every core";
    ASSERT_EQ(decoderThreadsPlaying(testMedia().sparseFullHd, 2), 2);
    ASSERT_EQ(api.Playback_SetState(psPaused), WZR_S_OK);
    ASSERT_EQ(api.Playback_JumpForward(17000, WZR_FALSE), WZR_S_OK);
    ASSERT_TRUE(WaitUntil([&] { return decoderThreads() == seeking; })) << decoderThreads();
    // The same film opened again is a new decoder.
    EXPECT_EQ(decoderThreadsPlaying(testMedia().sparseFullHd, seeking), seeking);
    // And its precise seeks still land.
    ASSERT_EQ(api.Playback_SetState(psPaused), WZR_S_OK);
    ASSERT_EQ(api.Playback_SetPosition(12000, WZR_FALSE), WZR_S_OK);
    int64_t position = 0;
    EXPECT_TRUE(landsNear(api, 12000, position)) << position;
    EXPECT_EQ(decoderThreads(), seeking);
}

// Told that the arrow keys seek precisely, the session's first film is made with a thread per core and one
// more from its start, and its first precise seek lands on the same threads (the decoder is not made
// again on its way).
TEST_F(RendererTest, AFilmToldItsSeeksArePreciseStartsWithTheSeekingDecoder) {
    const int seeking = std::min(QThread::idealThreadCount() + 1, 16);
    if (seeking <= 2)
        GTEST_SKIP() << "one core: two threads are already every core";
    ASSERT_EQ(api.Playback_SetNextSeeks(WZR_TRUE), WZR_S_OK);
    ASSERT_EQ(decoderThreadsPlaying(testMedia().sparseFullHd, seeking), seeking);
    ASSERT_EQ(api.Playback_SetState(psPaused), WZR_S_OK);
    const QStringList threads = coreThreadIds();
    ASSERT_EQ(api.Playback_JumpForward(17000, WZR_FALSE), WZR_S_OK);
    int64_t position = 0;
    EXPECT_TRUE(landsNear(api, 17000, position)) << position;
    QThread::msleep(300);
    EXPECT_EQ(coreThreadIds(), threads);
}

// A film's video is decoded on a thread of its own, ahead of mpv's core, precise seeks included: decoded
// on the core's thread, a playing film's seeks beside busy programs waited for the core's other work.
TEST_F(RendererTest, VideoIsDecodedOnAThreadOfItsOwn) {
    ASSERT_EQ(openAndPlay(testMedia().sparseFullHd), WZR_S_OK);
    ASSERT_EQ(api.Playback_SetState(psPaused), WZR_S_OK);
    ASSERT_EQ(api.Playback_JumpForward(17000, WZR_FALSE), WZR_S_OK);
    int64_t position = 0;
    ASSERT_TRUE(landsNear(api, 17000, position)) << position;
    EXPECT_GE(decoderThreads(), 2);
    EXPECT_EQ(threadIdsNamed("mpv/vdec").size(), 1);
}

namespace {

// From `from` (a precise seek), the position `waitMs` after a key-frame jump towards `target`, asked
// twice as the player asks it by default.
int64_t positionAfterJump(RendererApi& api, int64_t from, int64_t target, bool forward, int waitMs = 0) {
    EXPECT_EQ(api.Playback_SetPosition(from, WZR_FALSE), WZR_S_OK);
    for (int time = 0; time < 2; ++time) {
        const WZRResult jumped = forward ? api.Playback_JumpForward(target, WZR_TRUE)
                                         : api.Playback_JumpBackward(target, WZR_TRUE);
        EXPECT_EQ(jumped, WZR_S_OK);
    }
    QThread::msleep(waitMs);
    int64_t position = -1;
    api.Playback_GetPosition(&position);
    return position;
}

// Whether the renderer tells of a seek's landing before the hang limit; the other events are dropped.
bool landingTold(RendererApi& api) {
    return WaitUntil([&] {
        int32_t code = -1, param = -1, generation = -1;
        while (api.System_GetNotifyEx(&code, &param, &generation) == WZR_S_OK)
            if (code == WZR_EC_SEEK_LANDED)
                return true;
        return false;
    });
}

}  // namespace

// Key frames at 0, 1, 2 and 3 s: a key-frame jump never goes against its direction, and takes the
// nearest key frame on the far side of its target in one seek (no precise second seek from the key
// frame behind it); within a second of the end, where no key frame may follow, it lands on its target.
// After a stop the core takes the film down, and then opens the next: the settings and levels the player
// gives around the next open go without waiting for it, and take effect.
TEST_F(RendererTest, TheSettingsAroundTheNextOpenWaitForNoBusyCore) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    const char16_t* sent[] = {u"network-timeout",
                              u"vd",
                              u"ad",
                              u"video-output-levels",
                              u"audio-delay",
                              u"audio-device",
                              u"sub-codepage",
                              u"sub-font-size",
                              u"alang",
                              u"slang",
                              u"volume",
                              u"pause",
                              u"brightness",
                              u"contrast",
                              u"hue",
                              u"saturation",
                              u"keepaspect",
                              u"video-pan-x",
                              u"glsl-shaders",
                              u"sub-visibility",
                              u"af"};
    const auto waits = [&] {
        std::vector<int64_t> counts;
        for (const char16_t* name : sent) {
            int64_t count = 0;
            api.System_GetCoreReads(name, &count);
            counts.push_back(count);
        }
        return counts;
    };
    const auto expectNoNewWaits = [&](const std::vector<int64_t>& before, const char* when) {
        const std::vector<int64_t> after = waits();
        for (size_t i = 0; i < std::size(sent); ++i)
            EXPECT_EQ(after[i], before[i]) << when << ": " << QString::fromUtf16(sent[i]).toStdString();
    };
    // The subtitles' look as the film before was given it (a new code page is waited for: see
    // ANewCodePageRereadsTheShownSubtitleFile).
    TSubsSetup subs{};
    subs.font_size = 20;
    subs.charset = 204;
    ASSERT_EQ(api.Subs_SetParams(&subs), WZR_S_OK);
    api.System_CleanUp();

    // Before the open, as the player readies it.
    std::vector<int64_t> before = waits();
    ASSERT_EQ(api.System_Setup(nullptr, nullptr, nullptr, WZR_FALSE, WZR_TRUE), WZR_S_OK);
    const TVideoRendererParams params{};
    ASSERT_EQ(api.VIdeo_UpdateRendererParams(&params), WZR_S_OK);
    const TAudioSetup sound{WZR_TRUE, 250, WZR_FALSE, nmNone, 0, 0, 0, 0, nullptr};
    ASSERT_EQ(api.Sound_SetParams(&sound), WZR_S_OK);
    ASSERT_EQ(api.Subs_SetParams(&subs), WZR_S_OK);
    ASSERT_EQ(api.DVD_SetDefaultLangs(u"de", u"fr", u""), WZR_S_OK);
    expectNoNewWaits(before, "before the open");

    ASSERT_EQ(api.Playback_OpenFile(u16(testMedia().mkv).c_str(), u"", u"", WZR_FALSE), WZR_S_OK);
    // Once the file is there, as the player starts it.
    before = waits();
    ASSERT_EQ(api.Sound_SetStreamVolume(0, 40), WZR_S_OK);
    ASSERT_EQ(api.Playback_SetState(psPlaying), WZR_S_OK);
    ASSERT_EQ(api.Video_ColorControl(10, 120, 0, 180), WZR_S_OK);
    const TEQParams flat{};
    ASSERT_EQ(api.Sound_SetEqParams(&flat), WZR_S_OK);
    const TVideoSetup picture{parNoAR, 0, 1, 1, 100, 0};
    ASSERT_EQ(api.Video_SetParams(&picture), WZR_S_OK);
    ASSERT_EQ(api.Video_UpdateActiveShaders(u"", WZR_FALSE), WZR_S_OK);
    ASSERT_EQ(api.Subs_ShowHideStream(WZR_FALSE), WZR_S_OK);
    expectNoNewWaits(before, "after the open");

    TPlayerState state = psNone;
    ASSERT_EQ(api.Playback_GetState(&state), WZR_S_OK);
    EXPECT_EQ(state, psPlaying);
    TAudioSetup back{};
    ASSERT_EQ(api.Sound_GetParams(&back), WZR_S_OK);
    EXPECT_EQ(back.audio_time_shift, 250);
    int64_t position = 0;
    EXPECT_TRUE(WaitUntil([&] { return api.Playback_GetPosition(&position) >= 0 && position >= 300; }))
        << "the film plays";
}

TEST_F(RendererTest, KeyFrameJumpsNeverGoAgainstTheirDirection) {
    struct Case {
        int64_t from, target;
        bool forward;
        int64_t landing;
    };
    const Case cases[] = {
        {400, 1400, true, 2000},    // past the target, not back to 1 s and on to 1.4 s
        {300, 600, true, 1000},     // the key frame before the target is the start
        {1000, 2000, true, 2000},   // a target on a key frame
        {2600, 1600, false, 1000},  // backward: the key frame before
        {500, 3300, true, 3300},    // no key frame after 3.3 s in a 4 s film
    };
    ASSERT_EQ(openAndPlay(testMedia().keyFrames), WZR_S_OK);
    ASSERT_EQ(api.Playback_SetState(psPaused), WZR_S_OK);
    for (const Case& c : cases)
        EXPECT_NEAR(double(positionAfterJump(api, c.from, c.target, c.forward)), double(c.landing), 45.0)
            << c.from << " -> " << c.target;
}

// Key frames every 2 s of 30: each arrow press, from where the last one landed, lands as its mode says,
// paused and playing: on the nearest key frame at or past its target (however far past) with key frames,
// on its target without. Starting at 1.5 s, the presses' targets fall 1.5, 1, 0.5 and 0 s before a key
// frame, and back again. The position reads as the target until the landing is told, and where the jump
// landed once it is.
TEST_F(RendererTest, ArrowJumpsLandAsTheirModeSaysEveryTime) {
    constexpr int64_t kGap = 2000;
    constexpr int64_t kFrame = 40;
    constexpr int64_t kPlayedOn = 500;  // how far a playing film may go on before its landing is read
    ASSERT_EQ(openAndPlay(testMedia().evenKeyFrames), WZR_S_OK);
    for (const bool keyFrames : {true, false}) {
        for (const bool paused : {true, false}) {
            SCOPED_TRACE(std::string(keyFrames ? "key frames" : "precise") +
                         (paused ? ", paused" : ", playing"));
            ASSERT_EQ(api.Playback_SetState(psPaused), WZR_S_OK);
            ASSERT_EQ(api.Playback_SetPosition(1500, WZR_FALSE), WZR_S_OK);
            ASSERT_TRUE(landingTold(api));
            ASSERT_EQ(api.Playback_SetState(paused ? psPaused : psPlaying), WZR_S_OK);
            for (const int step : {5000, 5000, 5000, -5000, -5000, -5000}) {
                int64_t from = 0;
                api.Playback_GetPosition(&from);
                const int64_t target = from + step;
                const bool32 useKeyFrames = keyFrames ? WZR_TRUE : WZR_FALSE;
                // Twice, as the player asks by default.
                for (int time = 0; time < 2; ++time) {
                    ASSERT_EQ(step > 0 ? api.Playback_JumpForward(target, useKeyFrames)
                                       : api.Playback_JumpBackward(target, useKeyFrames),
                              WZR_S_OK);
                }
                const int64_t keyFrame = step > 0 ? (target + kGap - 1) / kGap * kGap : target / kGap * kGap;
                const int64_t expected = keyFrames ? keyFrame : target;
                ASSERT_TRUE(landingTold(api)) << "from " << from << " to " << target;
                int64_t landing = -1;
                api.Playback_GetPosition(&landing);
                ASSERT_GE(landing, expected - kFrame) << "from " << from << " to " << target;
                ASSERT_LE(landing, expected + (paused ? kFrame : kPlayedOn))
                    << "from " << from << " to " << target;
            }
        }
    }
}

// Key frames at 0, 10, 20 and 30 s of 40: the first key-frame jump forward of the film, from 31 s to 36 s,
// has no key frame after its target. It lands on its target; the film neither ends nor says it did.
// Only the jump's own landing counts: one that comes before it (the seek to 31 s, the last frame the file
// is kept open at) must not let the file end.
TEST_F(RendererTest, AKeyFrameJumpPastTheLastKeyFrameLandsOnItsTarget) {
    ASSERT_EQ(openAndPlay(testMedia().sparseKeyFrames), WZR_S_OK);
    ASSERT_EQ(api.Playback_SetState(psPaused), WZR_S_OK);
    int32_t generation = 0;
    api.System_GetGeneration(&generation);
    EXPECT_NEAR(double(positionAfterJump(api, 31000, 36000, true, 1500)), 36000.0, 500.0);
    TPlayerState state = psNone;
    api.Playback_GetState(&state);
    EXPECT_EQ(state, psPaused);
    int32_t code = -1, param = -1, of = -1;
    while (api.System_GetNotifyEx(&code, &param, &of) == WZR_S_OK)
        EXPECT_FALSE(of == generation && code == WZR_EC_COMPLETE) << "the jump ended the film";
    // And it still plays on from there.
    ASSERT_EQ(api.Playback_SetState(psPlaying), WZR_S_OK);
    int64_t position = 0;
    EXPECT_TRUE(WaitUntil([&] {
        api.Playback_GetPosition(&position);
        return position > 36300;
    })) << position;
}

// mpv only queues a jump to a subtitle line: the position read right after the call is already the
// line's, not the one the jump left (the player's message says it at once).
TEST_F(RendererTest, ASubtitleLineJumpReportsTheLinesPositionAtOnce) {
    QTemporaryDir dir;
    const QString srt = dir.filePath("lines.srt");
    QFile file(srt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "1\n00:00:05,000 --> 00:00:07,000\nOne\n\n2\n00:00:15,000 --> 00:00:17,000\nTwo\n\n"
        "3\n00:00:25,000 --> 00:00:27,000\nThree\n");
    file.close();
    ASSERT_EQ(openAndPlay(testMedia().sparseKeyFrames, srt), WZR_S_OK);
    ASSERT_EQ(api.Playback_SetState(psPaused), WZR_S_OK);
    struct Case {
        int64_t from, landing;
        bool next;
    } const cases[] = {{12000, 15000, true}, {16000, 25000, true}, {21000, 15000, false}};
    for (const Case& c : cases) {
        ASSERT_EQ(api.Playback_SetPosition(c.from, WZR_FALSE), WZR_S_OK);
        QThread::msleep(300);
        ASSERT_EQ(c.next ? api.Playback_SubNext() : api.Playback_SubPrev(), WZR_S_OK);
        int64_t position = -1;
        api.Playback_GetPosition(&position);
        EXPECT_NEAR(double(position), double(c.landing), 100.0) << c.from << (c.next ? " next" : " back");
    }
}

namespace {
std::atomic<int> notifications{0};
void countNotification(void*, int32_t channel) {
    if (channel == WZR_CHANNEL_VIDEO)
        ++notifications;
}
}  // namespace

TEST_F(RendererTest, EndOfMediaIsReportedOnceAndWakesTheReceiver) {
    notifications = 0;
    api.System_SetNotify(&countNotification, nullptr);
    ASSERT_EQ(openAndPlay(testMedia().wav), WZR_S_OK);
    bool32 hasVideo = WZR_TRUE;
    api.Video_StreamConnected(&hasVideo);
    EXPECT_EQ(hasVideo, WZR_FALSE);
    int32_t current = 0;
    api.System_GetGeneration(&current);
    int completions = 0;
    const auto drain = [&] {
        int32_t code = -1;
        int32_t param = -1;
        int32_t generation = -1;
        while (api.System_GetNotifyEx(&code, &param, &generation) == WZR_S_OK) {
            EXPECT_EQ(generation, current);
            completions += code == WZR_EC_COMPLETE ? 1 : 0;
        }
        return completions > 0;
    };
    ASSERT_TRUE(WaitUntil(drain));
    WaitUntil([] { return false; }, 500);
    drain();
    EXPECT_EQ(completions, 1);
    EXPECT_GT(notifications.load(), 0);
    api.System_SetNotify(nullptr, nullptr);
}

// A sound output that cannot start (no sound server for the driver) ends a sound file at once with an
// error event that says so. A film plays its picture to the end: that is its ordinary end.
TEST_F(RendererTest, ASoundOutputThatCannotStartEndsASoundFileWithItsReasonAndAFilmAsUsual) {
    configureRenderer(QStringLiteral("ao=jack"));
    const struct {
        QString file;
        int32_t aborted;
        int completions;
    } cases[] = {{testMedia().wav, WZR_ABORT_AUDIO_OUTPUT, 0}, {testMedia().mkv, -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ASSERT_EQ(openAndPlay(c.file), WZR_S_OK);
        ASSERT_EQ(api.Playback_SetRate(4.0f), WZR_S_OK);
        int32_t aborted = -1;
        int completions = 0;
        EXPECT_TRUE(WaitUntil([&] {
            int32_t code = -1;
            int32_t param = -1;
            while (api.System_GetNotify(&code, &param) == WZR_S_OK) {
                completions += code == WZR_EC_COMPLETE ? 1 : 0;
                aborted = code == WZR_EC_ERRORABORT ? param : aborted;
            }
            return aborted >= 0 || completions > 0;
        }));
        EXPECT_EQ(aborted, c.aborted);
        EXPECT_EQ(completions, c.completions);
        api.System_CleanUp();
    }
}

TEST_F(RendererTest, EventsOfAClosedFileAreDropped) {
    ASSERT_EQ(openAndPlay(testMedia().wav), WZR_S_OK);
    int32_t generation = 0;
    api.System_GetGeneration(&generation);
    ASSERT_EQ(api.Playback_SetRate(4.0f), WZR_S_OK);
    QThread::msleep(800);  // the end is reached and queued
    ASSERT_EQ(api.System_CleanUp(), WZR_S_OK);
    int32_t after = 0;
    api.System_GetGeneration(&after);
    EXPECT_GT(after, generation);
    int32_t code = 0;
    int32_t param = 0;
    EXPECT_EQ(api.System_GetNotify(&code, &param), WZR_S_FALSE);
}

TEST_F(RendererTest, BadInputFailsWithoutHanging) {
    const TestMedia& media = testMedia();
    const QString missing = media.folder + QStringLiteral("/nothing-here.mkv");
    // mpv's internal schemes are refused: a playlist must not reach descriptors or other files through them.
    const QString internal[] = {QStringLiteral("fd://0"), QStringLiteral("edl://") + media.wav,
                                QStringLiteral("av://lavfi:sine"), QStringLiteral("memory://abc")};
    // Each open fails for what it was given, not for the open's time-out (which a hang would reach).
    for (const QString& path : {missing, media.truncated, media.corrupt, media.folder, internal[0],
                                internal[1], internal[2], internal[3]}) {
        const WZRResult opened = api.Playback_OpenFile(u16(path).c_str(), u"", u"", WZR_FALSE);
        EXPECT_LT(opened, 0) << path.toStdString();
        EXPECT_NE(opened, WZR_E_ABORT) << path.toStdString() << ": the open waited for its time-out";
        TPlayerState state = psNone;
        api.Playback_GetState(&state);
        EXPECT_EQ(state, psStopped) << path.toStdString();
    }
    // A good file still opens afterwards.
    EXPECT_EQ(openAndPlay(media.wav), WZR_S_OK);
}

// Cut off after its headers, a file ends at once, saying it could not be read further.
TEST_F(RendererTest, AFileCutAfterItsHeadersEndsAtOnce) {
    ASSERT_EQ(openAndPlay(testMedia().headersOnly), WZR_S_OK);
    int32_t code = -1;
    int32_t param = -1;
    EXPECT_TRUE(WaitUntil([&] {
        while (api.System_GetNotify(&code, &param) == WZR_S_OK) {
            if (code == WZR_EC_COMPLETE || code == WZR_EC_ERRORABORT)
                return true;
        }
        return false;
    }));
    EXPECT_EQ(code, WZR_EC_ERRORABORT);
    EXPECT_EQ(param, WZR_ABORT_READ);
}
