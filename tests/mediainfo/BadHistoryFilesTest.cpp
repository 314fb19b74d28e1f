// The recent-media list and the history files as the user's disk may hold them: cut short, binary, empty
// or absurdly large. Nothing hangs or is held in full, what can be read is used, and a file that cannot
// be read whole is kept as ".broken" before a save replaces it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "kit/BadFiles.h"
#include "kit/TestFiles.h"
#include "mediainfo/HistoryTable.h"
#include "mediainfo/IniFile.h"
#include "mediainfo/RecentMedia.h"
#include "mediainfo/UHistory.h"

using namespace qv;

namespace {

// Reading or saving an absurd file may take a moment, never the time of holding it in full.
struct BadListCase {
    const char* what;
    QByteArray content;
    qint64 sparseSize = 0;   // > 0: the content is the head of a file of this size (zeros after)
    QStringList readBefore;  // the names (or record keys) read from it before the first save
    bool kept;               // a ".broken" copy holds what the file held
};

// The ".broken" copy holds the file as it was: its size and its first bytes.
void ExpectKeptAside(const QString& path, const BadListCase& c) {
    const QString copy = path + ".broken";
    ASSERT_EQ(QFileInfo::exists(copy), c.kept);
    if (!c.kept)
        return;
    QFile kept(copy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.size(), BadFileSize(c.content, c.sparseSize));
    EXPECT_EQ(kept.read(c.content.size()), c.content);
}

}  // namespace

TEST(BadRecentMedia, WhatCanBeReadIsUsedAndAnUnreadableFileIsKeptBeforeTheSave) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.mkv"), b = dir.filePath("b.mkv"), c = dir.filePath("c.mkv");
    for (const QString& name : {a, b, c})
        WriteAll(name, "x");
    const QByteArray two = (a + "\r\n" + b + "\r\n").toUtf8();
    const BadListCase cases[] = {
        {"cut short in a name", two + dir.filePath("cu").toUtf8(), 0, {a, b, dir.filePath("cu")}, false},
        // Written without a byte-order mark: the cut character must not turn the rest into Windows-1252.
        {"cut inside a character",
         (a + "\r\n" + dir.filePath("K\u00e4se.mkv") + "\r\n/m/\u00fc").toUtf8().chopped(1),
         0,
         {a, dir.filePath("K\u00e4se.mkv"), "/m/"},
         false},
        {"empty", "", 0, {}, false},
        {"binary", BinaryBytes(), 0, {}, true},
        {"100 MB of names", RepeatedTo(two, kAbsurdFileBytes), 0, {}, true},
        {"100 MB, mostly zeros", two, kAbsurdFileBytes, {}, true},
    };
    const QString file = dir.filePath("MH.txt");
    const auto write = [&](const QByteArray& content, qint64 sparseSize) {
        QFile::remove(file + ".broken");
        WriteBadFile(file, content, sparseSize);
    };
    for (const BadListCase& bad : cases) {
        SCOPED_TRACE(bad.what);
        ExpectReadingGoesOnAtOnce(
            bad.content, bad.sparseSize, write,
            [&] {
                TMHList list(file);
                list.StartLoadMH();
                list.Items();  // waits for the reading on its worker
            },
            CostClock::Process);
        write(bad.content, bad.sparseSize);
        TMHList list(file);
        list.StartLoadMH();
        EXPECT_EQ(list.Items(), bad.readBefore);
        list.AddToMH(c, TMHSettings{true, 0});
        ASSERT_TRUE(list.SaveMH());
        ExpectKeptAside(file, bad);
        TMHList back(file);
        back.LoadMH();
        EXPECT_EQ(back.Items(), bad.readBefore + QStringList{c});
    }
}

namespace {

QByteArray HistoryRecord(const QString& key, const QString& path) {
    return ("[" + key + "]\r\nfpatch=" + path +
            "\r\nEndPlay=01.06.2026 "
            "10:00:00\r\nprosm=60\r\nDur=100000\r\nCount=1\r\nRazdel=1\r\nSize=1\r\n\r\n")
        .toUtf8();
}

}  // namespace

// Both readers of "History.ini": the history window's table and the recorder of a play.
TEST(BadHistoryFiles, WhatCanBeReadIsUsedAndAnUnreadableFileIsKeptBeforeTheSave) {
    QTemporaryDir dir;
    const QString media = dir.filePath("film.mkv");
    WriteAll(media, "x");
    const QByteArray two = HistoryRecord("A", "/m/a.mkv") + HistoryRecord("B", "/m/b.mkv");
    const BadListCase cases[] = {
        {"cut short in a record", two + "[C]\r\nfpatch=/m/c.mk", 0, {"A", "B", "C"}, false},
        {"empty", "", 0, {}, false},
        {"binary", BinaryBytes(), 0, {}, true},
        {"100 MB of records", RepeatedTo(HistoryRecord("A", "/m/a.mkv"), kAbsurdFileBytes), 0, {}, true},
        {"100 MB, mostly zeros", two, kAbsurdFileBytes, {}, true},
    };
    const QString ini = dir.filePath(kHistoryFile);
    const auto write = [&](const QByteArray& content, qint64 sparseSize) {
        QFile::remove(ini + ".broken");
        QFile::remove(dir.filePath(kHistoryDetFile));
        WriteBadFile(ini, content, sparseSize);
    };
    THistoryTableSettings table;
    table.HistoryPath = dir.path() + "/";
    table.Today = QDate(2026, 6, 10);
    table.RazdelText = {"Movies", "Series", "Music", "Cartoons", "Docs", "Clips", "Other"};
    THistorySettings recorder;
    recorder.EnableHistory = true;
    recorder.HistoryPath = table.HistoryPath;
    TSaveInfoFacts facts;
    facts.OnePlayFile = true;
    facts.Now = QDateTime(QDate(2026, 6, 10), QTime(12, 0));
    const auto record = [&] { SaveInfo(recorder, media, 40, "NEW", facts, [](const QString&) {}); };
    for (const BadListCase& bad : cases) {
        SCOPED_TRACE(bad.what);
        ExpectReadingGoesOnAtOnce(bad.content, bad.sparseSize, write, [&] { LoadHistoryRecords(table, {}); });
        ExpectReadingGoesOnAtOnce(bad.content, bad.sparseSize, write, record);

        write(bad.content, bad.sparseSize);
        QStringList keys;
        for (const MyR& r : LoadHistoryRecords(table, {}))
            keys << r.fHash;
        EXPECT_EQ(keys, bad.readBefore);
        record();
        ExpectKeptAside(ini, bad);
        TMemIniFile saved;
        ASSERT_TRUE(saved.LoadFromFile(ini));
        EXPECT_EQ(saved.Sections(), bad.readBefore + QStringList{"NEW"});
    }
}
