#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>
#include <limits>
#include <mutex>

#include "foundation/MediaSettings.h"
#include "kit/FileByBytes.h"
#include "kit/WaitUntil.h"
#include "kit/WorkCost.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"
#include "playlist/ThreadDeleteFiles.h"

namespace {

class FakeEnv : public TDeleteFilesEnv {
public:
    bool onStart = true, onTimer = false, onListOpened = false, showDuration = false, readHash = false,
         busy = false;
    QHash<QString, qint64> durations;
    int repaints = 0;
    std::function<void(const QString&)> onLog;  // runs on the interface thread's lines

    bool CheckOnStart() override { return onStart; }
    bool CheckOnTimer() override { return onTimer; }
    bool CheckOnListOpened() override { return onListOpened; }
    bool ShowDuration() override { return showDuration; }
    bool ReadHashOnAdd() override { return readHash; }
    qint64 HashBytes() override { return 1024; }
    bool ShuttingDown() override { return false; }
    bool OpeningInProgress() override { return busy; }
    bool DirPanelReplacesList() override { return false; }
    std::optional<qint64> StoredDuration(const QString& hash) override {
        if (!durations.contains(hash))
            return std::nullopt;
        return durations.value(hash);
    }
    void RepaintGrid() override { ++repaints; }
    void Log(const QString& line) override {
        {
            std::lock_guard<std::mutex> guard(FLock);
            FLines << line;
        }
        if (onLog && line.endsWith("STARTED"))
            onLog(line);
    }
    QStringList Lines() {
        std::lock_guard<std::mutex> guard(FLock);
        return FLines;
    }
    bool Logged(const QString& part) { return Lines().join('\n').contains(part); }

private:
    std::mutex FLock;
    QStringList FLines;
};

class ThreadDeleteFilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TPlayList list;
    FakeEnv env;

    QString MakeFile(const QString& name) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(name.toUtf8() + QByteArray(4096, 'x'));  // the media hash reads the start
        return path;
    }
    TPlayEntry* Add(const QString& path) {
        const int i = list.AddEntry(path, true, "", false, false, true, false, false, "");
        return list.Entries[i];
    }
    // Runs passes until `passes` have ended.
    static bool WaitForPasses(ThreadDeleteFiles& check, int passes) {
        QSignalSpy ended(&check, &ThreadDeleteFiles::PassEnded);
        while (ended.count() < passes) {
            if (!ended.wait(kHangMs))
                return false;
        }
        return true;
    }
};

// Many copies of one missing path: each path is tested once and its verdict given once to each of its
// entries, so the pass is linear in the list.
TEST_F(ThreadDeleteFilesTest, ManyCopiesOfOneMissingPathAreCheckedInLinearTime) {
    const QString gone = dir.filePath("gone.mkv");
    const QString present = MakeFile("present.mkv");
    for (int i = 0; i < 20000; ++i) {
        auto e = std::make_unique<TPlayEntry>();
        e->PathFileName = i % 1000 == 999 ? present : gone;
        list.InsertEntry(list.Count(), std::move(e));
    }
    ASSERT_EQ(list.Entries.EntriesWithPath(gone).size(), 19980);
    ThreadDeleteFiles check(list, env, 60000);
    check.RequestPass();
    ASSERT_TRUE(WaitForPasses(check, 1));
    EXPECT_EQ(check.PathsLookedFor(), 2);
    EXPECT_EQ(check.VerdictsGiven(), 19980) << "the missing path's entries, once each";
    int broken = 0;
    for (int i = 0; i < list.Count(); ++i)
        broken += list.Entries[i]->IsBroken ? 1 : 0;
    EXPECT_EQ(broken, 20000 - 20);
}

// A long list of different paths is handed to the worker in short slices: no hand-over costs the
// interface thread more than fifty times a slice's share of a copy of the whole list in slices (a set of
// the pass's paths grown in a slice moved every path copied so far at each growth: over a hundred
// slices' worth at its last growth). Costs are the interface thread's processor time, which a busy
// machine does not add to; the longest of a pass is taken from the least of three passes, as a moment
// the machine took the processor away may still count in one.
TEST_F(ThreadDeleteFilesTest, ALongListIsCopiedInShortSlices) {
    constexpr int kPaths = 300000;
    list.Entries.Reserve(kPaths);
    // Addresses, which the worker passes over without a look at the disk: at its low priority, a busy
    // machine would make 300,000 looks last minutes. The last path is a file, marked when the pass ends.
    for (int i = 0; i < kPaths; ++i) {
        auto e = std::make_unique<TPlayEntry>();
        e->PathFileName = i == kPaths - 1 ? dir.filePath("gone/the last film.mkv")
                                          : QString("x://a film of a long list %1.mkv").arg(i);
        list.InsertEntry(list.Count(), std::move(e));
    }
    // A copy of the whole list, slice by slice as the hand-overs make it.
    constexpr int kSlicePaths = 2048;
    const auto copyInSlices = [&] {
        for (int from = 0; from < kPaths; from += kSlicePaths) {
            std::vector<ThreadDeleteFiles::TItem> items;
            items.reserve(kSlicePaths);
            for (int i = from; i < std::min(from + kSlicePaths, kPaths); ++i) {
                const TPlayEntry& e = *list.Entries[i];
                items.push_back({e.PathFileName, e.Hash64k, e.Duration <= 0});
            }
        }
    };
    const qint64 sliceCost = CostOf(copyInSlices) / (kPaths / kSlicePaths);
    qint64 longest = std::numeric_limits<qint64>::max();
    for (int pass = 0; pass < 3; ++pass) {
        ThreadDeleteFiles check(list, env, 60000);
        check.RequestPass();
        ASSERT_TRUE(WaitForPasses(check, 1));
        longest = std::min(longest, check.LongestHandOverCpuNs());
        EXPECT_EQ(check.PathsLookedFor(), 1);
    }
    EXPECT_LT(longest, 50 * sliceCost)
        << "processor time of the longest hand-over, against a slice's share of a copy of the list: "
        << longest / 1000 << " µs, " << sliceCost / 1000 << " µs";
    EXPECT_TRUE(list.Entries[kPaths - 1]->IsBroken);
}

TEST_F(ThreadDeleteFilesTest, APassMarksMissingFilesAndFillsRememberedDurations) {
    env.showDuration = true;
    env.readHash = true;
    TPlayEntry* present = Add(MakeFile("present.mkv"));
    TPlayEntry* gone = Add(dir.filePath("gone.mkv"));
    TPlayEntry* goneTwice = Add(dir.filePath("GONE.mkv"));  // the same path in other letters
    TPlayEntry* address = Add("http://127.0.0.1:9/stream.mp3");
    TPlayEntry* wasBroken = Add(MakeFile("back.mkv"));
    wasBroken->IsBroken = true;
    TPlayEntry* hashed = Add(MakeFile("hashed.mkv"));
    hashed->Hash64k = "ABC";
    env.durations.insert("ABC", 5400000);
    TPlayEntry* unhashed = Add(MakeFile("unhashed.mkv"));
    const QString computed = TMediaSettings::ComputeMediaHash(unhashed->PathFileName, 1024);
    env.durations.insert(computed, 90000);
    TPlayEntry* known = Add(MakeFile("known.mkv"));
    known->Hash64k = "ABC";
    known->Duration = 1234;
    // A name that is no UTF-8 is found and hashed by its own bytes.
    TPlayEntry* latin1 = Add(MakeFileByBytes(dir.path(), "caf\xE9.mkv", QByteArray(4096, 'y')));
    const QString latin1Hash = TMediaSettings::ComputeMediaHash(latin1->PathFileName, 1024);
    ASSERT_FALSE(latin1Hash.isEmpty());
    env.durations.insert(latin1Hash, 75000);

    ThreadDeleteFiles check(list, env, 60000);
    check.RequestPass();
    ASSERT_TRUE(WaitForPasses(check, 1));

    EXPECT_FALSE(present->IsBroken);
    EXPECT_TRUE(gone->IsBroken);
    EXPECT_TRUE(goneTwice->IsBroken);
    EXPECT_FALSE(address->IsBroken);
    EXPECT_TRUE(wasBroken->IsBroken) << "a pass never clears a broken mark";
    EXPECT_EQ(hashed->Duration, 5400000);
    EXPECT_EQ(unhashed->Hash64k, computed);
    EXPECT_EQ(unhashed->Duration, 90000);
    EXPECT_EQ(known->Duration, 1234);
    EXPECT_FALSE(latin1->IsBroken);
    EXPECT_EQ(latin1->Duration, 75000);
    EXPECT_EQ(present->Duration, 0);
    EXPECT_FALSE(check.PassRunning());
    EXPECT_FALSE(check.PassWanted());
    EXPECT_GE(env.repaints, 1);
    EXPECT_TRUE(env.Logged("ThreadDeleteFiles.UpdateSpisok STARTED"));
    EXPECT_TRUE(env.Logged("ThreadDeleteFiles.UpdateSpisok ENDED: "));

    // A file that comes back stays marked; one that goes is found by the next pass.
    QFile::remove(present->PathFileName);
    MakeFile("gone.mkv");
    check.RequestPass();
    ASSERT_TRUE(WaitForPasses(check, 1));
    EXPECT_TRUE(present->IsBroken);
    EXPECT_TRUE(gone->IsBroken);
}

TEST_F(ThreadDeleteFilesTest, WithBothSettingsOffNoWorkerStartsAndTheTimerStopsItself) {
    env.onStart = false;
    env.onTimer = false;
    Add(dir.filePath("gone.mkv"));
    ThreadDeleteFiles check(list, env, 60000);
    EXPECT_EQ(check.TimerDeleteFile.interval(), 600000);
    EXPECT_TRUE(check.TimerDeleteFile.isActive());
    check.InitiateOprosDeleteFiles();
    check.RequestPass();
    EXPECT_FALSE(check.WorkerRunning());
    check.TimerDeleteFileTimer();
    EXPECT_FALSE(check.TimerDeleteFile.isActive());
    EXPECT_FALSE(list.Entries[0]->IsBroken);
}

// The setting for opened lists alone starts the check once a list file has been opened, and not for
// files added one by one.
TEST_F(ThreadDeleteFilesTest, AnOpenedListStartsTheCheckWithItsSettingAlone) {
    struct Case {
        bool Setting;
        bool OpenList;
        bool Runs;
    };
    const Case cases[] = {{true, false, false}, {true, true, true}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.Setting << ", list opened " << c.OpenList);
        FakePlayListHost host;
        host.settings.CheckMissingOnListOpen = c.Setting;
        std::unique_ptr<TPlayList> opened = host.NewList();
        TPlayListDeleteFilesEnv realEnv(*opened, nullptr);
        ThreadDeleteFiles check(*opened, realEnv, 60000);
        opened->AddEntry(MakeFile("single.mkv"), true, "", false, false, true, false, false, "");
        if (c.OpenList) {
            QFile m3u(dir.filePath("list.m3u"));
            ASSERT_TRUE(m3u.open(QIODevice::WriteOnly));
            m3u.write((MakeFile("listed.mkv") + "\n").toUtf8());
            m3u.close();
            const QStringList items{m3u.fileName()};
            opened->AddList(&items, -1, "", false);
            ASSERT_EQ(opened->Count(), 2);
        }
        check.RequestPass();
        EXPECT_EQ(check.WorkerRunning(), c.Runs);
        if (c.Runs) {
            EXPECT_TRUE(WaitForPasses(check, 1));
        }
    }
}

TEST_F(ThreadDeleteFilesTest, TheTimerAsksForAPass) {
    env.onStart = false;
    env.onTimer = true;
    TPlayEntry* gone = Add(dir.filePath("gone.mkv"));
    ThreadDeleteFiles check(list, env, 60000);
    check.TimerDeleteFileTimer();
    EXPECT_TRUE(check.TimerDeleteFile.isActive());
    ASSERT_TRUE(WaitForPasses(check, 1));
    EXPECT_TRUE(gone->IsBroken);
}

TEST_F(ThreadDeleteFilesTest, NothingIsCheckedWhileAnOpenOrABatchRuns) {
    TPlayEntry* gone = Add(dir.filePath("gone.mkv"));
    ThreadDeleteFiles check(list, env, 60000);
    for (const std::function<void(bool)>& busy :
         {std::function<void(bool)>([&](bool on) { env.busy = on; }),
          std::function<void(bool)>([&](bool on) { list.Playfile_is_Busy = on; }),
          std::function<void(bool)>([&](bool on) { on ? list.UpdateBegin() : list.UpdateEnd(); })}) {
        busy(true);
        check.RequestPass();
        ASSERT_TRUE(WaitForPasses(check, 1));
        EXPECT_FALSE(gone->IsBroken);
        EXPECT_TRUE(check.PassWanted()) << "the request waits for the next look";
        busy(false);
    }
    EXPECT_FALSE(env.Logged("STARTED"));
    check.RequestPass();
    EXPECT_TRUE(WaitUntil([&] { return gone->IsBroken; }));
}

// The grid deletes entries while a pass runs: the pass stops with the warning and nothing is lost.
TEST_F(ThreadDeleteFilesTest, DeletingEntriesDuringAPassStopsIt) {
    for (int i = 0; i < 50; ++i)
        Add(dir.filePath(QString("gone%1.mkv").arg(i)));
    ThreadDeleteFiles check(list, env, 60000);
    env.onLog = [&](const QString&) {
        check.PauseMissingFileCheck();
        list.DeleteEntry(0);
        list.DeleteEntry(10);
        check.ResumeMissingFileCheck();
    };
    check.RequestPass();
    ASSERT_TRUE(WaitForPasses(check, 1));
    EXPECT_TRUE(env.Logged("ThreadDeleteFiles.UpdateSpisok: WARNING - delete file event"));
    EXPECT_EQ(list.Count(), 48);
    for (const auto& e : list.Entries)
        EXPECT_FALSE(e->IsBroken);
    EXPECT_FALSE(check.PassRunning());

    // The stop was for that pass only.
    env.onLog = nullptr;
    check.RequestPass();
    ASSERT_TRUE(WaitForPasses(check, 1));
    for (const auto& e : list.Entries)
        EXPECT_TRUE(e->IsBroken);
}

// The playlist is replaced while a pass runs: the pass gives up, the new list gets its own pass, and only
// entries that have a checked path get a verdict.
TEST_F(ThreadDeleteFilesTest, ReplacingThePlaylistDuringAPassGivesUpAndChecksTheNewList) {
    for (int i = 0; i < 20; ++i)
        Add(dir.filePath(QString("old%1.mkv").arg(i)));
    ThreadDeleteFiles check(list, env, 60000);
    env.onLog = [&](const QString&) {
        env.onLog = nullptr;
        list.Clear();
        Add(MakeFile("new-present.mkv"));
        Add(dir.filePath("new-gone.mkv"));
        check.RequestPass();  // what every add does
    };
    check.RequestPass();
    ASSERT_TRUE(WaitForPasses(check, 2));
    EXPECT_TRUE(env.Logged("ThreadDeleteFiles.UpdateSpisok QUIT"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.Entries[0]->IsBroken);
    EXPECT_TRUE(list.Entries[1]->IsBroken);
}

// With nothing more asked for, the worker ends: the exit has no thread of the lowest priority to wake and
// wait for. The next request starts another, whose pass runs.
TEST_F(ThreadDeleteFilesTest, AWorkerWithNothingToDoEndsAndTheNextRequestStartsAnother) {
    Add(MakeFile("here.mkv"));
    TPlayEntry* gone = Add(dir.filePath("gone.mkv"));
    ThreadDeleteFiles check(list, env, 60000);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        gone->IsBroken = false;
        check.RequestPass();
        ASSERT_TRUE(WaitForPasses(check, 1));
        EXPECT_TRUE(gone->IsBroken);
        EXPECT_TRUE(WaitUntil([&] { return check.WorkerEnded(); }));
    }
    check.Stop();
    EXPECT_FALSE(check.WorkerRunning());
}

// Stopping the check while a pass is under way neither hangs nor touches the list afterwards.
TEST_F(ThreadDeleteFilesTest, TheCheckGoesAwayInTheMiddleOfAPass) {
    for (int i = 0; i < 20000; ++i)
        Add(dir.filePath(QString("gone%1.mkv").arg(i)));
    auto check = std::make_unique<ThreadDeleteFiles>(list, env, 60000);
    env.onLog = [&](const QString&) { env.onLog = nullptr; };
    check->RequestPass();
    while (!env.Logged("STARTED"))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    check.reset();
    list.Clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.Count(), 0);
}

// The exit asks the worker to end in the middle of a pass: it ends without the interface thread granting
// anything more, the stop at the end finds it gone, and no later request starts another worker.
TEST_F(ThreadDeleteFilesTest, AskedToEndMidPassTheWorkerEndsAndNoneStartsAgain) {
    for (int i = 0; i < 20000; ++i)
        Add(dir.filePath(QString("gone%1.mkv").arg(i)));
    ThreadDeleteFiles check(list, env, 60000);
    check.RequestPass();
    ASSERT_TRUE(WaitUntil([&] { return env.Logged("STARTED"); }));
    check.AskToEnd();
    // No event is handled here, so nothing more is granted: the worker must end on its own.
    QElapsedTimer ceiling;
    ceiling.start();
    while (!check.WorkerEnded() && ceiling.elapsed() < kHangMs)
        QThread::msleep(5);
    EXPECT_TRUE(check.WorkerEnded());
    check.Stop();
    EXPECT_FALSE(check.WorkerRunning());
    QCoreApplication::processEvents();
    EXPECT_FALSE(list.Entries[list.Count() - 1]->IsBroken);

    check.RequestPass();
    check.InitiateOprosDeleteFiles();
    EXPECT_FALSE(check.WorkerRunning());
}

}  // namespace
