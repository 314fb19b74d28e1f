// The renderer settings file and its cache.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "FakeHost.h"
#include "PlaybackFixture.h"
#include "playback/RendererSettings.h"

namespace {

QString ValueOf(const QStringList& lines, const QString& name) {
    for (const QString& line : lines) {
        if (line.startsWith(name + '='))
            return line.mid(name.size() + 1);
    }
    return QStringLiteral("<missing>");
}

}  // namespace

TEST(RendererSettingsFile, HasBothSectionsWithAllValuesInOrder) {
    FakeHost host;
    const QStringList lines = RendererSettings::BuildLines(host, true);
    ASSERT_EQ(lines.size(), 2 + 102 + 21);
    EXPECT_EQ(lines.first(), "[System]");
    EXPECT_EQ(lines.indexOf("[Video]"), 1 + 102);
    EXPECT_TRUE(lines[1].startsWith("SRC_CDDA="));
    EXPECT_TRUE(lines.last().startsWith("control_limit="));
    const int scrrec = lines.indexOf(QRegularExpression("^FFM_SCRREC=.*"));
    const int dv = lines.indexOf(QRegularExpression("^FFM_DV=.*"));
    EXPECT_LT(scrrec, dv);
    EXPECT_EQ(dv, scrrec + 1);
}

TEST(RendererSettingsFile, ValuesFromPreferences) {
    FakeHost host;
    host.prefs["Codecs.UDP_MinSecBeforePlay"] = "5";
    host.prefs["Codecs.UDP_MaxStoreSizeInMemory"] = "64";
    host.prefs["Video.BCS.DXVA"] = "1";
    host.prefs["Codecs.Splitters.MATROSKA"] = "0";
    host.prefs["Codecs.Video.H264DXVA"] = "0";
    host.prefs["Video.Renderer.Sync.CycleDelta"] = "abc";
    host.prefs["Core.Battery.Colors.Hight"] = "255";
    QStringList lines = RendererSettings::BuildLines(host, false);
    EXPECT_EQ(ValueOf(lines, "UDP_MinSecBeforePlay"), "5000");
    EXPECT_EQ(ValueOf(lines, "UDP_MaxStoreSizeInMemory"), "67108864");
    EXPECT_EQ(ValueOf(lines, "video_proc_enabled"), "0");
    EXPECT_EQ(ValueOf(lines, "SRC_MATROSKA"), "0");
    EXPECT_EQ(ValueOf(lines, "SRC_AVI"), "1");
    EXPECT_EQ(ValueOf(lines, "TRA_DXVA_H264"), "0");
    EXPECT_EQ(ValueOf(lines, "cycle_delta"), "abc");
    EXPECT_EQ(ValueOf(lines, "battery_hight"), "255");
    EXPECT_EQ(ValueOf(lines, "AllowPreview"), "0");

    // Sizes beyond 2 GiB are written whole instead of wrapping.
    host.prefs["Codecs.UDP_MaxStoreSizeInMemory"] = "4096";
    lines = RendererSettings::BuildLines(host, false);
    EXPECT_EQ(ValueOf(lines, "UDP_MaxStoreSizeInMemory"), "4294967296");
}

TEST(RendererSettingsFile, PreviewRule) {
    struct Case {
        const char* enabled;
        const char* onOff;
        bool url;
        bool allowed;
    };
    const Case cases[] = {{"0", "1", false, false}, {"1", "0", false, true},  {"2", "0", false, true},
                          {"3", "1", false, true},  {"3", "0", false, false}, {"1", "1", true, false}};
    for (const Case& c : cases) {
        FakeHost host;
        host.prefs["Mouse.Preview.Enabled"] = c.enabled;
        host.prefs["Mouse.Preview.OnOff"] = c.onOff;
        EXPECT_EQ(RendererSettings::PreviewAllowed(host, c.url), c.allowed) << c.enabled << c.onOff << c.url;
    }
}

TEST(RendererSettingsFile, SavedAsUtf8WithDecodedSoundfontPath) {
    QTemporaryDir dir;
    FakeHost host;
    const QString path = QString::fromUtf8("/home/ü/Звуки/font.sf2");
    host.prefs["Sound.MidiSoundfontsPath"] = QString::fromLatin1(path.toUtf8().toBase64());
    const QString file = dir.filePath("QV-Renderer.ini");
    ASSERT_TRUE(RendererSettings::Save(file, RendererSettings::BuildLines(host, true)));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(in.readAll());
    EXPECT_TRUE(text.contains("QVBB_MidiSfPath=" + path + "\n"));
    EXPECT_FALSE(RendererSettings::Save(dir.filePath("no/such/folder/x.ini"), {"a"}));
}

// Values set by hand (the forced outputs the renderer reads) outlive the rewrite at every open;
// values the preferences set are replaced, not doubled.
TEST(RendererSettingsFile, RewriteKeepsValuesThePreferencesDoNotSet) {
    QTemporaryDir dir;
    const QString file = dir.filePath("QV-Renderer.ini");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(
            "[System]\nao=null\nAllowPreview=0\nvo = null\n\n[Video]\nrendType=4\nKeepMe=1\n[Other]\nx=1\n");
    }
    FakeHost host;
    ASSERT_TRUE(RendererSettings::Save(file, RendererSettings::BuildLines(host, true)));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts);
    const qsizetype video = lines.indexOf("[Video]");
    ASSERT_GT(video, 0);
    const QStringList system = lines.mid(0, video), videoPart = lines.mid(video);
    EXPECT_TRUE(system.contains("ao=null"));
    EXPECT_TRUE(system.contains("vo = null"));
    EXPECT_EQ(system.filter(QRegularExpression("^AllowPreview=")), QStringList{"AllowPreview=1"});
    EXPECT_TRUE(videoPart.contains("KeepMe=1"));
    EXPECT_FALSE(videoPart.contains("rendType=4"));
    EXPECT_FALSE(lines.contains("x=1"));  // a section the file no longer has
    EXPECT_EQ(lines.size(), 2 + 102 + 21 + 3);
    // Written again: nothing doubles.
    ASSERT_TRUE(RendererSettings::Save(file, RendererSettings::BuildLines(host, true)));
    in.seek(0);
    in.close();
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts).size(), 2 + 102 + 21 + 3);
}

using RendererSettingsCache = PlaybackFixture;

TEST_F(RendererSettingsCache, WrittenOnceUntilClearedAndAgainForNetworkMedia) {
    Open("a.mkv");
    Open("b.mkv");
    EXPECT_EQ(host.LogCount("+CQVPLayerVideo.InitSetupParams"), 1);
    EXPECT_EQ(host.LogCount("Use Cache for InitSetupParams"), 1);

    QFile ini(QDir(dir.path()).filePath("QV-Renderer.ini"));
    host.prefs["Mouse.Preview.Enabled"] = "1";
    host.AddEntry("http://127.0.0.1:9/stream", true);
    player->PlayFile("http://127.0.0.1:9/stream");
    QElapsedTimer waited;  // an address opens on a worker
    waited.start();
    while (player->OpenPending() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    ASSERT_FALSE(player->OpenPending());
    EXPECT_EQ(host.LogCount("+CQVPLayerVideo.InitSetupParams"), 2);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(ini.readAll()).contains("\nAllowPreview=0\n"));
    ini.close();

    // Stopping the stream clears the cache, so the next file writes the preview flag again.
    video().StopMedia();
    Open("c.mkv");
    EXPECT_EQ(host.LogCount("+CQVPLayerVideo.InitSetupParams"), 3);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(ini.readAll()).contains("\nAllowPreview=1\n"));
}
