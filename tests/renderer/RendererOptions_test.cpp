// The mpv options the module derives from its settings file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

#include "renderer/RendererSettings.h"

namespace {

QByteArray OptionValue(const RendererSettings& settings, const QByteArray& name) {
    for (const auto& [key, value] : settings.mpvOptions())
        if (key == name)
            return value;
    return "<missing>";
}

}  // namespace

// Up to 720p one thread per core and one more (the decoder's own count, at most 16); larger pictures up
// to 1080p what two hold at 1080p; larger ones, or a size not known yet, four at most.
TEST(RendererOptions, SoftwareDecodingThreadsFollowThePicturesSize) {
    const struct {
        int cores, width, height, threads;
    } cases[] = {
        {0, 0, 0, 1},      {1, 0, 0, 2},       {2, 0, 0, 3},       {3, 0, 0, 4},      {8, 0, 0, 4},
        {64, 0, 0, 4},     {8, 1920, 1080, 2}, {8, 1920, 1088, 2}, {8, 1600, 900, 2}, {8, 1280, 1024, 3},
        {8, 1280, 720, 9}, {2, 1280, 720, 3},  {0, 1280, 720, 1},  {8, 320, 240, 9},  {64, 1280, 720, 16},
        {8, 1366, 768, 3}, {8, 2048, 1080, 4}, {8, 3840, 2160, 4}, {8, 1920, 0, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RendererSettings::softwareDecoderThreads(c.cores, c.width, c.height), c.threads)
            << c.cores << " cores, " << c.width << "x" << c.height;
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

// A hardware decoder needs a graphics device: without one under /dev, decoding is software from the
// start instead of after a probe of every decoder interface.
TEST(RendererOptions, HardwareDecodersAreProbedOnlyWithAGraphicsDevice) {
    const struct {
        std::vector<const char*> files;
        bool present;
    } cases[] = {
        {{}, false},
        {{"null", "shm/x"}, false},
        {{"dri/"}, false},  // the folder alone
        {{"dri/renderD128"}, true},
        {{"dri/card0"}, true},
        {{"nvidiactl"}, true},
    };
    for (const auto& c : cases) {
        QTemporaryDir dev;
        for (const char* name : c.files) {
            const QString path = dev.filePath(QString::fromLatin1(name));
            QDir().mkpath(QFileInfo(path).path());
            if (!path.endsWith(QLatin1Char('/')))
                QFile(path).open(QIODevice::WriteOnly);
        }
        EXPECT_EQ(RendererSettings::graphicsDevicePresent(dev.path()), c.present)
            << (c.files.empty() ? "nothing" : c.files.front());
    }
    const QByteArray hwdec = OptionValue(RendererSettings::parse("[System]\n"), "hwdec");
    EXPECT_EQ(hwdec == "no", !RendererSettings::graphicsDevicePresent(QStringLiteral("/dev")));
}
