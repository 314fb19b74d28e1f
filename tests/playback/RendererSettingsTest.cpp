// The renderer settings file and its cache.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "FakeHost.h"
#include "PlaybackFixture.h"
#include "foundation/KeptFiles.h"
#include "kit/BadFiles.h"
#include "kit/TestFiles.h"
#include "kit/WaitUntil.h"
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

TEST(RendererSettingsFile, HoldsTheSettingsDecodersFirstAndTheExtraLinesAtTheEndOfTheSystemSection) {
    TRendererFileSettings settings;
    settings.Decoders = {{"FFM_SCRREC", true}, {"FFM_DV", false}};
    settings.BufferMs = 20000;
    settings.LoadExternalAudio = false;
    settings.Resizer = 4;
    const QStringList lines = RendererSettings::BuildLines(settings, {"vo=null"}, true);
    EXPECT_EQ(lines.first(), "[System]");
    EXPECT_EQ(lines.mid(1, 2), (QStringList{"FFM_SCRREC=1", "FFM_DV=0"}));
    const qsizetype video = lines.indexOf("[Video]");
    ASSERT_GT(video, 3);
    EXPECT_EQ(lines[video - 1], "vo=null");
    EXPECT_EQ(ValueOf(lines, "QVBB_BufSz"), "20000");
    EXPECT_EQ(ValueOf(lines, "LoadExternalAudio"), "0");
    EXPECT_EQ(ValueOf(lines, "AllowPreview"), "1");
    EXPECT_GT(lines.indexOf("dx9_resizer=4"), video);
    EXPECT_EQ(lines.filter(QRegularExpression("^SRC_")), QStringList()) << "no splitter to switch";
}

TEST(RendererSettingsFile, PreviewRule) {
    struct Case {
        int mode;
        bool onOff;
        bool url;
        bool allowed;
    };
    const Case cases[] = {{0, true, false, false}, {1, false, false, true},  {2, false, false, true},
                          {3, true, false, true},  {3, false, false, false}, {1, true, true, false}};
    for (const Case& c : cases) {
        TRendererFileSettings settings;
        settings.PreviewMode = c.mode;
        settings.PreviewOnOff = c.onOff;
        EXPECT_EQ(RendererSettings::PreviewAllowed(settings, c.url), c.allowed) << c.mode << c.onOff << c.url;
    }
}

TEST(RendererSettingsFile, SavedAsUtf8) {
    QTemporaryDir dir;
    const QString line = QString::fromUtf8("note=/home/ü/Звуки");
    const QString file = dir.filePath("QV-Renderer.ini");
    ASSERT_TRUE(RendererSettings::Save(file, RendererSettings::BuildLines({}, {line}, true)));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(in.readAll()).contains(line + "\n"));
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
    const QStringList built = RendererSettings::BuildLines({}, {}, true);
    ASSERT_TRUE(RendererSettings::Save(file, built));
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
    EXPECT_EQ(lines.size(), built.size() + 3);
    // Written again: nothing doubles.
    ASSERT_TRUE(RendererSettings::Save(file, built));
    in.seek(0);
    in.close();
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts).size(), built.size() + 3);
}

// The old file as a disk may hold it: what it holds by hand is kept while it can be read as the renderer
// reads it (text, at most 1 MB); a file that cannot is kept as ".broken" and the settings are written anew.
// An absurd file is neither held nor carried into the new one.
TEST(RendererSettingsFile, ABadOldFileNeverHangsNorGrowsTheNewOne) {
    const QByteArray handSet = "[System]\nao=null\nvo=null\n";
    struct Case {
        const char* what;
        QByteArray old;
        qint64 sparseSize;  // > 0: old is the head of a file of this size (zeros after)
        QStringList kept;   // the hand-set values in the new file
        bool keptAside;
    } cases[] = {
        {"cut short in a value",
         handSet + "[Video]\nKeepMe=1\nrendT",
         0,
         {"ao=null", "vo=null", "KeepMe=1"},
         false},
        {"empty", "", 0, {}, false},
        {"binary", BinaryBytes(), 0, {}, true},
        {"100 MB of values", handSet + RepeatedTo("x=1\n", kAbsurdFileBytes), 0, {}, true},
        {"100 MB, mostly zeros", handSet, kAbsurdFileBytes, {}, true},
    };
    const QStringList built = RendererSettings::BuildLines({}, {}, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath("QV-Renderer.ini");
        const auto write = [&](const QByteArray& old, qint64 sparseSize) {
            QFile::remove(file + ".broken");
            WriteBadFile(file, old, sparseSize);
        };
        ExpectReadingGoesOnAtOnce(c.old, c.sparseSize, write, [&] { RendererSettings::Save(file, built); });
        write(c.old, c.sparseSize);
        ASSERT_TRUE(RendererSettings::Save(file, built));
        const QStringList lines = ReadText(file).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), built.size() + c.kept.size());
        for (const QString& value : c.kept)
            EXPECT_TRUE(lines.contains(value)) << value.toStdString();
        EXPECT_EQ(QFileInfo::exists(file + ".broken"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(QFileInfo(file + ".broken").size(), BadFileSize(c.old, c.sparseSize));
        }
    }
}

// Every film's first open saves the settings: the same settings leave the file untouched, without a flush
// to disk; changed ones are saved.
TEST(RendererSettingsFile, SameSettingsAreNotWrittenAgain) {
    QTemporaryDir dir;
    const QString file = dir.filePath("QV-Renderer.ini");
    const QStringList first = RendererSettings::BuildLines({}, {"ao=null"}, true);
    const QStringList second = RendererSettings::BuildLines({}, {"ao=null"}, false);
    ASSERT_TRUE(RendererSettings::Save(file, first));
    int flushes = 0;
    SetSaveCallsForTests(
        {[](int fd, const char* data, qint64 size) { return qint64(::write(fd, data, size_t(size))); },
         [&flushes](int fd) {
             ++flushes;
             return ::fdatasync(fd);
         }});
    const bool same = RendererSettings::Save(file, first);
    const int flushesForSame = flushes;
    const bool changed = RendererSettings::Save(file, second);
    SetSaveCallsForTests({});
    EXPECT_TRUE(same);
    EXPECT_EQ(flushesForSame, 0);
    EXPECT_TRUE(changed);
    EXPECT_EQ(flushes, 1);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(in.readAll()).contains("\nAllowPreview=0\n"));
}

using RendererSettingsCache = PlaybackFixture;

TEST_F(RendererSettingsCache, WrittenOnceUntilClearedAndAgainForNetworkMedia) {
    Open("a.mkv");
    Open("b.mkv");
    EXPECT_EQ(host.LogCount("+CQVPLayerVideo.InitSetupParams"), 1);
    EXPECT_EQ(host.LogCount("Use Cache for InitSetupParams"), 1);

    QFile ini(QDir(dir.path()).filePath("QV-Renderer.ini"));
    host.settings.RendererFile.PreviewMode = 1;
    host.AddEntry("http://127.0.0.1:9/stream", true);
    player->PlayFile("http://127.0.0.1:9/stream");
    QElapsedTimer waited;  // an address opens on a worker
    waited.start();
    while (player->OpenPending() && waited.elapsed() < kHangMs)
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
