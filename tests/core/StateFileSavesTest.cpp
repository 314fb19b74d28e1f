// Every writer of a state file saves whole or not at all: with the disk failing part way through, the
// file keeps what it held, no temporary is left, and the failure reaches the listener that tells the user.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>
#include <cerrno>
#include <functional>

#include "core/CorePrefs.h"
#include "foundation/KeptFiles.h"
#include "foundation/XML.h"
#include "mediainfo/IniFile.h"
#include "mediainfo/RecentMedia.h"
#include "playback/EqPresets.h"
#include "playback/RendererSettings.h"
#include "playlist/PlayListText.h"
#include "radio/StationFiles.h"

using namespace qv;

namespace {

// Each writer runs over a file that holds "old" while the replaced write call lets ten bytes
// through and then reports a full disk. Success here means that the save returns false, "old" is
// still there, no second file lies beside it and the listener heard the path once.
TEST(StateFileSaves, EveryWriterLeavesTheOldFileWhenTheDiskFailsPartWay) {
    // The content has to exceed the ten bytes let through, or a save would succeed and the test
    // would prove nothing; 3,000 characters put it far above that.
    const QString longText(3000, QChar('x'));
    struct Writer {
        const char* file;
        std::function<bool(const QString&)> save;
    } writers[] = {
        {"QV.xml",
         [&](const QString& path) {
             TXMLCorePrefs prefs;
             prefs.LoadDefaults();
             return prefs.SaveToFile(path);
         }},
        {"QV.qvp",
         [&](const QString& path) {
             return PlayListText::WriteLinesUtf8Bom(path, {longText, longText});
         }},
        {"History.ini",
         [&](const QString& path) {
             TMemIniFile ini;
             ini.WriteString("File", "Name", longText);
             return ini.SaveToFile(path, true);
         }},
        {"MH.txt",
         [&](const QString& path) {
             TMHList list(path);
             list.AddToMH(QCoreApplication::applicationFilePath(), {true, 5});  // only files that exist
             return list.SaveMH();
         }},
        {"CustomStations.qvpl",
         [&](const QString& path) {
             s_StationsList station;
             station.name = longText;
             station.id = "http://127.0.0.1/stream";
             return WriteStationList(path, {station});
         }},
        {"QV-Renderer.ini",
         [&](const QString& path) {
             return RendererSettings::Save(path, {"[System]", longText});
         }},
        {"Default.eq", [&](const QString& path) { return WriteEqFile(path, TEqBands{}); }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.file);
        // A new folder for each writer, so that the listing at the end can hold nothing but this
        // writer's own files.
        QTemporaryDir dir;
        const QString path = dir.filePath(w.file);
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // Held by a shared pointer because the function object may be copied: all copies count
        // against the same ten bytes.
        auto written = std::make_shared<qint64>(0);
        TSaveCalls calls;
        calls.Write = [written](int fd, const char* data, qint64 size) -> qint64 {
            // A first request for 3,000 bytes writes 10 and returns 10, a short write; the next
            // call finds the count at 10 and fails with ENOSPC. So the failure comes after part of
            // the data is on the disk.
            if (*written >= 10) {
                errno = ENOSPC;
                return -1;
            }
            const qint64 n = ::write(fd, data, size_t(qMin<qint64>(size, 10 - *written)));
            *written += qMax<qint64>(n, 0);
            return n;
        };
        SetSaveCallsForTests(calls);
        QStringList heard;
        SetSaveFailureListener([&](const QString& name, const QString&) { heard << name; });
        const bool saved = w.save(path);
        // Both hooks outlast this pass unless they are reset, and the listener refers to the local
        // list of names. They go before the first check, since a failed ASSERT leaves the test at
        // once.
        SetSaveCallsForTests({});
        SetSaveFailureListener({});

        EXPECT_FALSE(saved);
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), "old");
        // Hidden files are listed too, so that a leftover temporary with a leading dot is also
        // found.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{w.file});
        EXPECT_EQ(heard, QStringList{path});
    }
}

}  // namespace
