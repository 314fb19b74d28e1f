// Picture geometry, sound parameters and the synthetic filter chain through the real renderer module.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <vector>

#include "RendererHarness.h"

struct DrawRectCase {
    TPreferAspectRatio aspect;
    float ratio;
    float xZoom;
    float yZoom;
    int32_t xPan;
    TRect expected;
};

class RendererDrawRectTest : public RendererTest, public ::testing::WithParamInterface<DrawRectCase> {};

// The test clip is 160x120 (4:3); the window is 400x200.
TEST_P(RendererDrawRectTest, PlacesThePictureInTheWindow) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    const DrawRectCase& c = GetParam();
    const TVideoSetup setup{c.aspect, c.ratio, c.xZoom, c.yZoom, c.xPan, 0};
    ASSERT_EQ(api.Video_SetParams(&setup), WZR_S_OK);
    TVideoSetup back{};
    api.Video_GetParams(&back);
    EXPECT_EQ(back.pref_aspect_ratio, c.aspect);
    TRect rect{};
    ASSERT_EQ(api.Video_CulcDrawRect(TRect{0, 0, 400, 200}, &rect), WZR_S_OK);
    EXPECT_EQ(rect.left, c.expected.left);
    EXPECT_EQ(rect.top, c.expected.top);
    EXPECT_EQ(rect.right, c.expected.right);
    EXPECT_EQ(rect.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererDrawRectTest,
                         ::testing::Values(DrawRectCase{parDefault, 0, 1, 1, 0, {67, 0, 333, 200}},
                                           DrawRectCase{parNoAR, 0, 1, 1, 0, {0, 0, 400, 200}},
                                           DrawRectCase{parUser, 2.0f, 1, 1, 0, {0, 0, 400, 200}},
                                           DrawRectCase{parScanWidth, 0, 1, 1, 0, {0, -50, 400, 250}},
                                           DrawRectCase{parDefault, 0, 2, 2, 0, {-67, -100, 467, 300}},
                                           DrawRectCase{parDefault, 0, 1, 1, 500, {200, 0, 467, 200}},
                                           // A zoom of zero or below is read as no zoom.
                                           DrawRectCase{parDefault, 0, 0, -1, 0, {67, 0, 333, 200}}));

TEST_F(RendererTest, DrawRectWithoutPictureIsEmpty) {
    TRect rect{1, 2, 3, 4};
    EXPECT_LT(api.Video_CulcDrawRect(TRect{0, 0, 400, 200}, &rect), 0);
    EXPECT_EQ(rect.right - rect.left, 0);
    ASSERT_EQ(openAndPlay(testMedia().wav), WZR_S_OK);
    EXPECT_LT(api.Video_CulcDrawRect(TRect{0, 0, 400, 200}, &rect), 0);
}

// From the open on, before a frame is decoded, the picture's size and shape come from the file's container
// (the window is fitted to them then); once frames are decoded, from the decoder: the two agree, for square
// pixels and for wide ones. Sound alone has no picture format.
TEST_F(RendererTest, ThePictureFormatFromTheOpenOnAgreesWithTheDecodedOne) {
    struct Case {
        QString file;
        int width, height;
        double aspect;
    };
    for (const Case& c :
         {Case{testMedia().mkv, 160, 120, 4.0 / 3.0}, Case{testMedia().widePixels, 320, 240, 16.0 / 9.0}}) {
        const std::string label = c.file.toStdString();
        ASSERT_EQ(api.Playback_OpenFile(u16(c.file).c_str(), u"", u"", WZR_FALSE), WZR_S_OK) << label;
        TVideoFormat opened{};
        ASSERT_EQ(api.Video_GetFormat(&opened), WZR_S_OK) << label;
        EXPECT_EQ(opened.width, c.width) << label;
        EXPECT_EQ(opened.height, c.height) << label;
        EXPECT_NEAR(opened.ar, c.aspect, 0.01) << label;

        ASSERT_EQ(api.Playback_SetState(psPlaying), WZR_S_OK) << label;
        int64_t position = 0;
        ASSERT_TRUE(WaitUntil([&] { return api.Playback_GetPosition(&position) >= 0 && position >= 200; }))
            << label;
        TVideoFormat decoded{};
        ASSERT_EQ(api.Video_GetFormat(&decoded), WZR_S_OK) << label;
        EXPECT_EQ(decoded.width, opened.width) << label;
        EXPECT_EQ(decoded.height, opened.height) << label;
        EXPECT_NEAR(decoded.ar, opened.ar, 0.01) << label;
    }
    ASSERT_EQ(api.Playback_OpenFile(u16(testMedia().wav).c_str(), u"", u"", WZR_FALSE), WZR_S_OK);
    TVideoFormat none{};
    EXPECT_LT(api.Video_GetFormat(&none), 0);
}

TEST_F(RendererTest, KeepsSoundParametersPerStreamAndAddsExternalAudio) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    ASSERT_EQ(api.Sound_SetStreamVolume(1, 40), WZR_S_OK);
    ASSERT_EQ(api.Sound_SetStreamVolume(0, 150), WZR_S_OK);
    int32_t volume = 0;
    api.Sound_GetStreamVolume(1, &volume);
    EXPECT_EQ(volume, 40);
    api.Sound_GetStreamVolume(0, &volume);
    EXPECT_EQ(volume, 100);
    ASSERT_EQ(api.Sound_SetStreamBallance(0, -5000), WZR_S_OK);
    int32_t balance = 0;
    api.Sound_GetStreamBallance(0, &balance);
    EXPECT_EQ(balance, -5000);

    const TAudioSetup setup{WZR_TRUE, 250, WZR_FALSE, nmMPC, 0, 0, 0, 30, u"no such device"};
    ASSERT_EQ(api.Sound_SetParams(&setup), WZR_S_OK);
    TAudioSetup back{};
    ASSERT_EQ(api.Sound_GetParams(&back), WZR_S_OK);
    EXPECT_EQ(back.audio_time_shift, 250);
    EXPECT_EQ(back.boost, 30);
    EXPECT_EQ(QString::fromUtf16(back.audio_out_device), QLatin1String("no such device"));
    // Without the switcher the delay is not applied.
    const TAudioSetup off{WZR_FALSE, 250, WZR_FALSE, nmNone, 0, 0, 0, 0, nullptr};
    ASSERT_EQ(api.Sound_SetParams(&off), WZR_S_OK);
    api.Sound_GetParams(&back);
    EXPECT_EQ(back.audio_time_shift, 0);

    ASSERT_EQ(api.Sound_LoadExternal(u16(testMedia().wav).c_str()), WZR_S_OK);
    int32_t count = 0;
    api.Sound_GetStreamsCount(&count);
    ASSERT_EQ(count, 3);
    int32_t external = -1;
    api.Sound_GetExternalStreamIndex(&external);
    EXPECT_EQ(external, 2);
    std::array<char16_t, WZR_TEXT_512 / 2> name{};
    api.Sound_GetStreamName(2, name.data());
    EXPECT_EQ(fromBuffer(name.data()), testMedia().wav);
    EXPECT_LT(api.Sound_LoadExternal(u"/no/such/sound.wav"), 0);
}

TEST_F(RendererTest, SoundSettingsBecomeFiltersOfThePlayer) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    api.Sound_SetStreamBallance(0, 3000);
    const TAudioSetup setup{WZR_TRUE, 0, WZR_FALSE, nmDynAmp, 0, 0, 0, 50, nullptr};
    api.Sound_SetParams(&setup);
    TEQParams eq{WZR_TRUE, 0, {10, 20, 30, 40, 50, -50, -40, -30, -20, -10}};
    ASSERT_EQ(api.Sound_SetEqParams(&eq), WZR_S_OK);
    ASSERT_EQ(api.Sound_AdjustPitch(1200), WZR_S_OK);
    std::array<char16_t, WZR_TEXT_1024 / 2> chain{};
    // The sound output opens a moment after playback starts; on a busy machine it may not be there yet.
    ASSERT_TRUE(WaitUntil([&] {
        return api.Filters_GetFilters(chain.data()) == WZR_S_OK &&
               fromBuffer(chain.data()).contains(QLatin1String("|Audio output: "));
    })) << fromBuffer(chain.data()).toStdString();
    const QString names = fromBuffer(chain.data());
    for (const char* label : {"@bal", "@norm", "@boost", "@eq", "@pitch"})
        EXPECT_TRUE(names.contains(QLatin1String(label))) << label << " missing from " << names.toStdString();
    // Each element says what it is: the sound filters are audio filters, fed by a decoder, feeding an output.
    const QStringList elements = names.split('|');
    EXPECT_TRUE(std::any_of(elements.begin(), elements.end(), [](const QString& e) {
        return e.startsWith(QLatin1String("Audio filter: ")) && e.endsWith(QLatin1String(" @eq"));
    })) << names.toStdString();
    EXPECT_TRUE(elements.first().startsWith(QLatin1String("Source: ")));
    EXPECT_TRUE(names.contains(QLatin1String("|Audio decoder: ")));
    // Neutral values take the filters out again.
    api.Sound_SetStreamBallance(0, 0);
    api.Sound_AdjustPitch(1000);
    eq.enabled = WZR_FALSE;
    api.Sound_SetEqParams(&eq);
    api.Filters_GetFilters(chain.data());
    const QString after = fromBuffer(chain.data());
    for (const char* label : {"@bal", "@eq", "@pitch"})
        EXPECT_FALSE(after.contains(QLatin1String(label))) << label;

    // A flip and a balance belong to the file: the next open starts without them.
    api.Sound_SetStreamBallance(0, 3000);
    ASSERT_EQ(api.Video_SetAngle(180, 0, 0), WZR_S_OK);
    api.Filters_GetFilters(chain.data());
    EXPECT_TRUE(fromBuffer(chain.data()).contains(QLatin1String("@vflip")));
    // The clean-up waits for the core for the stop and for the removal of each filter the file had: the
    // core is busy taking the film down, and the overlays and the rotation are sent without waiting. A
    // filter's removal waits, as its next add does: mpv runs a request that waits ahead of those queued.
    const auto waitsFor = [&](const char16_t* name) {
        int64_t count = 0;
        api.System_GetCoreReads(name, &count);
        return count;
    };
    const char16_t* cleanUp[] = {u"osd-overlay", u"af", u"vf", u"set"};
    std::vector<int64_t> waitsBefore;
    for (const char16_t* name : cleanUp)
        waitsBefore.push_back(waitsFor(name));
    const int64_t stopsBefore = waitsFor(u"stop");
    api.System_CleanUp();
    EXPECT_EQ(waitsFor(u"stop"), stopsBefore + 1);
    const int64_t filtersHad[] = {0, 1, 1, 0};  // af @bal; vf @vflip
    for (size_t i = 0; i < std::size(cleanUp); ++i)
        EXPECT_EQ(waitsFor(cleanUp[i]), waitsBefore[i] + filtersHad[i])
            << QString::fromUtf16(cleanUp[i]).toStdString();
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    api.Filters_GetFilters(chain.data());
    EXPECT_FALSE(fromBuffer(chain.data()).contains(QLatin1String("@vflip")));
    EXPECT_FALSE(fromBuffer(chain.data()).contains(QLatin1String("@bal")));
    EXPECT_EQ(api.System_ShowStats(WZR_TRUE), WZR_S_OK);
    EXPECT_EQ(api.System_ShowStats(WZR_FALSE), WZR_S_OK);
}

TEST_F(RendererTest, ReportsASyntheticChainWithSelectableStreams) {
    ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK);
    int32_t count = 0;
    api.Filters_GetFiltersCount(WZR_TRUE, &count);
    ASSERT_GE(count, 3);
    std::array<char16_t, WZR_TEXT_512 / 2> name{};
    ASSERT_EQ(api.Filters_GetFilterName(0, WZR_TRUE, name.data()), WZR_S_OK);
    EXPECT_TRUE(fromBuffer(name.data()).startsWith(QLatin1String("Source: ")));
    // The chain can still grow while the outputs start, so "past the end" is taken well past it.
    EXPECT_LT(api.Filters_GetFilterName(count + 100, WZR_TRUE, name.data()), 0);
    EXPECT_LT(api.Filters_GetFilterName(-1, WZR_TRUE, name.data()), 0);
    bool32 page = WZR_TRUE;
    api.Filters_HasPropertyPage(1, WZR_TRUE, &page);
    EXPECT_EQ(page, WZR_FALSE);
    EXPECT_EQ(api.Filters_ShowFilterProperty(u"x", nullptr, 1, WZR_TRUE), WZR_E_NOTIMPL);

    int32_t streams = 0;
    api.Filters_MP_GetCount(0, &streams);
    ASSERT_EQ(streams, 5);  // one video, two audio, two subtitle streams
    const char16_t* streamName = nullptr;
    int32_t group = -1;
    int32_t selected = -1;
    ASSERT_EQ(api.Filters_MP_GetName(0, 2, &streamName, &group, &selected), WZR_S_OK);
    EXPECT_EQ(group, 1);
    EXPECT_EQ(selected, 0);
    int32_t success = 0;
    ASSERT_EQ(api.Filters_MP_SetStream(2, 0, &success), WZR_S_OK);
    EXPECT_EQ(success, 1);
    int32_t audio = -1;
    api.Sound_GetStreamIndex(&audio);
    EXPECT_EQ(audio, 1);
    api.Filters_MP_SetStream(9, 0, &success);
    EXPECT_EQ(success, 0);
}

TEST_F(RendererTest, DiscMenusAreNotAvailable) {
    EXPECT_EQ(api.DVD_SetMenu(dmRoot, WZR_FALSE), WZR_E_NOTIMPL);
    EXPECT_EQ(api.DVD_MenuSelectButton(DMD_Up), WZR_E_NOTIMPL);
    int32_t active = 7;
    api.DVD_IsDVDMenuActive(&active);
    EXPECT_EQ(active, 0);
    void* graph = reinterpret_cast<void*>(1);
    EXPECT_EQ(api.System_GetGraph(&graph), WZR_E_NOTIMPL);
    EXPECT_EQ(graph, nullptr);
    int32_t languages = 0;
    api.System_GetLangsCount(&languages);
    ASSERT_GT(languages, 10);
    std::array<char16_t, WZR_TEXT_512 / 2> name{};
    ASSERT_EQ(api.System_GetLangName(0, name.data()), WZR_S_OK);
    EXPECT_FALSE(fromBuffer(name.data()).isEmpty());
    EXPECT_LT(api.System_GetLangName(languages, name.data()), 0);
}

TEST_F(RendererTest, SettingsFileDecidesWhetherSiblingAudioIsLoaded) {
    // A copy of the movie with an audio file of the same name beside it.
    const QString folder = testMedia().folder + QStringLiteral("/sibling");
    QDir().mkpath(folder);
    const QString movie = folder + QStringLiteral("/clip.mkv");
    QFile::copy(testMedia().mkv, movie);
    QFile::copy(testMedia().wav, folder + QStringLiteral("/clip.wav"));
    for (const auto& [load, expected] : {std::pair{0, 2}, std::pair{1, 3}}) {
        configureRenderer(QStringLiteral("LoadExternalAudio=%1").arg(load));
        ASSERT_EQ(openAndPlay(movie), WZR_S_OK);
        int32_t count = 0;
        api.Sound_GetStreamsCount(&count);
        EXPECT_EQ(count, expected) << "LoadExternalAudio=" << load;
    }
}

// The clip's video is MPEG-4 part 2, which both the DivX and the XviD switch govern.
TEST_F(RendererTest, DecoderSwitchesOfThePreferencesDecideWhatIsDecoded) {
    struct Case {
        const char* lines;
        bool picture;
    };
    const Case cases[] = {
        {"", true},
        {"FFM_DIVX=0", true},  // XviD still decodes it
        {"FFM_DIVX=0\nFFM_XVID=0", false},
        {"FFM_DIVX=0\nFFM_XVID=0\nFFM_H264=1", false},
        {"FFM_H264=0\nTRA_VORBIS=0", true},
    };
    for (const Case& c : cases) {
        configureRenderer(QString::fromLatin1(c.lines));
        ASSERT_EQ(openAndPlay(testMedia().mkv), WZR_S_OK) << c.lines;
        TRect rect{};
        const bool picture = WaitUntil(
            [&] {
                return api.Video_CulcDrawRect(TRect{0, 0, 400, 200}, &rect) >= 0 && rect.right > rect.left;
            },
            c.picture ? 3000 : 800);
        EXPECT_EQ(picture, c.picture) << c.lines;
    }
}
