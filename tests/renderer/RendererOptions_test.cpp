// The mpv options the module derives from its settings file.
#include <gtest/gtest.h>

#include "renderer/RendererSettings.h"

namespace {

QByteArray OptionValue(const RendererSettings& settings, const QByteArray& name) {
    for (const auto& [key, value] : settings.mpvOptions())
        if (key == name)
            return value;
    return "<missing>";
}

}  // namespace

TEST(RendererOptions, SoftwareDecodingUsesAtMostFourFrameThreads) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {8, 4}, {64, 4}};
    for (const auto& [cores, threads] : cases)
        EXPECT_EQ(RendererSettings::softwareDecoderThreads(cores), threads) << cores << " cores";
    const QByteArray given = OptionValue(RendererSettings::parse("[System]\n"), "vd-lavc-threads");
    EXPECT_GE(given.toInt(), 1);
    EXPECT_LE(given.toInt(), 4);
}

TEST(RendererOptions, OnlyNetworkStreamsReadAheadByTheBufferSetting) {
    const struct {
        const char* ini;
        bool network;
        QByteArray seconds;
    } cases[] = {
        {"[System]\n", false, "1"},
        {"[System]\nQVBB_BufSz=20000\n", false, "1"},
        {"[System]\n", true, "5"},
        {"[System]\nQVBB_BufSz=20000\n", true, "20"},
        {"[System]\nQVBB_BufSz=10\n", true, "1"},
        {"[System]\nQVBB_BufSz=99999999\n", true, "600"},
    };
    for (const auto& c : cases) {
        const RendererSettings settings = RendererSettings::parse(c.ini);
        EXPECT_EQ(settings.readaheadSeconds(c.network), c.seconds) << c.ini << c.network;
        EXPECT_EQ(OptionValue(settings, "demuxer-readahead-secs"), "<missing>")
            << "set at each open, for the file opened";
    }
}
