// The kept list's own pacing: its entries come a little at a time however slow each one is to add, and
// a long list's save is copied a slice per turn of the event loop, without waiting for the save timer;
// and the exit that comes while it is still read or added.
#include <gtest/gtest.h>

#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <thread>

#include "FakeCoreHost.h"
#include "core/KeptPlayList.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/HiddenEdit.h"
#include "kit/TestFiles.h"
#include "kit/WaitUntil.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

// The most that `count` grew between two turns of the event loop while `running` held.
int MostInOneTurn(const std::function<int()>& count, const std::function<bool()>& running) {
    int most = 0, atLastTurn = count();
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        most = std::max(most, count() - atLastTurn);
        atLastTurn = count();
    });
    ticker.start();
    WaitUntil([&] { return !running(); });
    return std::max(most, count() - atLastTurn);
}

// Entries that take their time to add (50 µs each, a sleep here) come in parts, each of a few
// milliseconds' work: no part adds more entries than take 150 ms. Counted in entries, which a busy machine
// does not change, as it lengthens the sleeps.
TEST(KeptPlayList, SlowEntriesComeWithoutHoldingTheEventLoop) {
    QTemporaryDir dir;
    const QString file = dir.filePath("kept.qvp");
    WriteAll(file, "/films/a.mkv\n\n");
    FakeCoreHost host;
    constexpr int kTotal = 6000;
    int added = 0;
    bool done = false;
    TKeptPlayList kept(
        host,
        [&](const QString&, const TQvpRead&, int count) {
            const int n = std::min(count, kTotal - added);
            std::this_thread::sleep_for(std::chrono::microseconds(50 * n));  // 20 entries a millisecond
            added += n;
            return added >= kTotal;
        },
        [&](const QString&, PlayListText::ReadResult) { done = true; });
    kept.ReadOnWorker(file);
    const int most = MostInOneTurn([&] { return added; }, [&] { return !done; });
    ASSERT_TRUE(done);
    EXPECT_EQ(added, kTotal);
    EXPECT_LT(most, 150'000 / 50) << "a part added " << most << " entries: " << most / 20 << " ms of work";
}

// The read's items are freed as their entries come in, not when the whole list is in: a million items'
// lines held to the end cost as much again as the list. They go a long run at a time (a run of a few left
// their room in small pieces between the entries). What the read still holds of an item shows in whether
// the test's copy of its texts is shared.
TEST(KeptPlayList, TheTextsOfTheItemsAddedAreFreedWhileTheRestComes) {
    QTemporaryDir dir;
    const QString file = dir.filePath("kept.qvp");
    WriteAll(file, "/films/a.mkv\n\n");
    FakeCoreHost host;
    constexpr qsizetype kRun = TKeptPlayList::kItemsPerRelease;
    constexpr int kTotal = int(3 * kRun);
    QStringList paths, titles;
    for (int i = 0; i < kTotal; ++i) {
        paths << QString("/films/film %1.mkv").arg(i);
        titles << QString(">N Film %1").arg(i);
    }
    qsizetype added = 0;
    bool heldWhileAdding = true, done = false;
    QList<bool> freedWhileAdding;
    int lastFreed = 0;
    TKeptPlayList kept(
        host,
        [&](const QString&, const TQvpRead& read, int count) {
            // Every item still to add is whole (checked now and then: the list is long).
            for (qsizetype i = added; i < read.Items.size() && added % 997 == 0; ++i)
                heldWhileAdding = heldWhileAdding && read.Items[i].Path == paths[i] &&
                                  read.Items[i].Properties == QStringList{titles[i]};
            // The items added a run before this part are the read's no more; the last one added is freed
            // only where a run ends.
            const auto freed = [&](qsizetype i) { return paths[i].isDetached() && titles[i].isDetached(); };
            freedWhileAdding << (added <= kRun || freed(added - kRun - 1));
            lastFreed += added > 0 && freed(added - 1) ? 1 : 0;
            added = std::min<qsizetype>(kTotal, added + count);
            return added >= kTotal;
        },
        [&](const QString&, PlayListText::ReadResult) { done = true; });
    kept.SetReader([&](const QString&, const PlayListText::TReadControl&) {
        TQvpRead read;
        read.Result = PlayListText::ReadResult::Ok;
        for (int i = 0; i < kTotal; ++i)
            read.Items.append({paths[i], {titles[i]}, false});
        return read;
    });
    kept.ReadOnWorker(file);
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    EXPECT_TRUE(heldWhileAdding);
    ASSERT_GT(freedWhileAdding.size(), 2) << "the list came in one part";
    EXPECT_EQ(freedWhileAdding.count(false), 0) << "items added stayed held while the rest came";
    EXPECT_LE(lastFreed, kTotal / kRun) << "items were freed a few at a time";
}

// A termination signal comes in the middle of a part: the part ends after the call under way, and the
// event loop (which reads the signal) turns at once instead of after the part's whole moment.
TEST(KeptPlayList, APartEndsAtOnceWhenTheEndIsAsked) {
    QTemporaryDir dir;
    const QString file = dir.filePath("kept.qvp");
    WriteAll(file, "/films/a.mkv\n\n");
    FakeCoreHost host;
    constexpr int kTotal = 6000, kSignalAt = 1000;
    int added = 0, addedAtNextTurn = -1;
    bool done = false;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (TerminateEventSigned && addedAtNextTurn < 0)
            addedAtNextTurn = added;
    });
    turn.start();
    TKeptPlayList kept(
        host,
        [&](const QString&, const TQvpRead&, int count) {
            const int n = std::min(count, kTotal - added);
            std::this_thread::sleep_for(std::chrono::microseconds(50 * n));
            added += n;
            if (added == kSignalAt)
                TerminateEventSigned = true;
            return added >= kTotal;
        },
        [&](const QString&, PlayListText::ReadResult) { done = true; });
    kept.ReadOnWorker(file);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done || addedAtNextTurn >= 0; }, kHangMs));
    TerminateEventSigned = false;
    EXPECT_EQ(addedAtNextTurn, kSignalAt);
}

TEST(KeptPlayList, ALongListsSaveIsCopiedOnTheFollowingTurns) {
    FakeCoreHost host;
    host.saveSlicesLeft = 3;
    TKeptPlayList kept(
        host, [](const QString&, const TQvpRead&, int) { return true; },
        [](const QString&, PlayListText::ReadResult) {});
    kept.KeepSaving([] { return QStringLiteral("/lists/kept.qvp"); }, 1000);
    const auto saves = [&] { return host.calls.count("PlSaveQVPOnWorker kept.qvp"); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return saves() > 0; }, kHangMs));
    // The slices come on the next turns of the event loop: a few turns, not the many of a save period's
    // wait (however long the machine makes a turn).
    int turns = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] { turns += saves() < 4 ? 1 : 0; });
    turn.start();
    ASSERT_TRUE(WaitUntil([&] { return saves() >= 4; }));
    EXPECT_LE(turns, 10) << "the slices waited for the save timer";
    QCoreApplication::processEvents();
    EXPECT_EQ(saves(), 4);
    EXPECT_EQ(host.saveSlicesLeft, 0);
}

// A list that has just come in whole (a long list from the command line) is written on a worker at once,
// through the list's own save with its wait for a quiet turn, not a save period later: an exit soon after
// finds its file written and has nothing left to write.
TEST(KeptPlayList, AListJustInIsSavedAtOnceNotAfterTheSavePeriod) {
    QTemporaryDir dir;
    const QString file = dir.filePath("kept.qvp");
    TPlayList list;
    struct Host : FakeCoreHost {
        TPlayList* list = nullptr;
        bool PlSaveQVPOnWorker(const QString& name) override { return list->SaveToQVPOnWorker(name); }
    } host;
    host.list = &list;
    for (int i = 0; i < 3 * TPlayList::kSaveSlice; ++i)
        list.AddEntry(QString("/films/%1.mkv").arg(i), false, "", false, false, false, false, false, "");
    TKeptPlayList kept(
        host, [](const QString&, const TQvpRead&, int) { return true; },
        [](const QString&, PlayListText::ReadResult) {});
    kept.KeepSaving([&] { return file; }, 600000);
    kept.SaveSoon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(file); }, kHangMs))
        << "not saved before the period";
    kept.StopSaving();
    EXPECT_TRUE(list.SaveToQVP(file, false));
    const QStringList lines = QString::fromUtf8(ReadAll(file)).split("\r\n");
    EXPECT_EQ(lines.count(QStringLiteral(">D 0")), 3 * TPlayList::kSaveSlice);
}

// An exit never waits for the read: a list still being read is given up whatever happened meanwhile, its
// file left as it is (nothing to save, nothing added). A list read and still being added, untouched by
// the user and its file as it was read, is left there too: the rest is not added (seconds with a million
// entries). Any change then makes the exit add the rest and save as before; so does a file with a line
// its reader left out, which does not hold the list as it would be written.
TEST(KeptPlayList, AnExitLeavesAListComingInWhereItIsUnlessItWasChangedOnceRead) {
    const struct {
        const char* what;
        bool read;  // the read has ended and its entries are being added
        bool untouched;
        bool fileChanged;
        bool toSave;
        bool badLine = false;     // a line of the file holds NUL
        bool hiddenEdit = false;  // the file edited in place, its size and times kept
    } cases[] = {
        {"still read, left alone", false, true, false, false},
        {"still read, changed by the user", false, false, false, false},
        {"still read, its file changed", false, true, true, false},
        {"being added, left alone", true, true, false, false},
        {"being added, changed by the user", true, false, false, true},
        {"being added, its file changed since the read began", true, true, true, true},
        {"being added, left alone, a line of its file refused", true, true, false, true, true},
        {"being added, its file edited with its size and times kept", true, true, false, true, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        const QString file = dir.filePath("kept.qvp");
        const QByteArray title = k.badLine ? QByteArray(">N a\0b\n", 8) : QByteArray();
        WriteAll(file, "/m/a.mkv\n" + title + "\n/m/b.mkv\n\n/m/c.mkv\n");
        FakeCoreHost host;
        QList<int> asked;
        int added = 0;
        TKeptPlayList kept(
            host,
            [&](const QString&, const TQvpRead&, int count) {
                asked << count;
                return count == INT_MAX;  // in parts, never done
            },
            [&](const QString&, PlayListText::ReadResult) { ++added; });
        kept.ReadOnWorker(file);
        ASSERT_TRUE(kept.Pending());
        if (k.read) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 20000));
        }
        if (k.fileChanged)
            WriteAll(file, "/m/other.mkv\n");
        if (k.hiddenEdit)
            EditInPlaceKeepingTimes(file, "/m/x.mkv\n");
        const qsizetype partsBefore = asked.size();
        EXPECT_EQ(kept.FinishForExit([&] { return k.untouched; }), k.toSave);
        EXPECT_FALSE(kept.Pending());
        EXPECT_EQ(asked.contains(INT_MAX), k.toSave) << "the rest was added: " << k.toSave;
        QTest::qWait(200);  // the read's end, if it comes now, adds nothing more
        EXPECT_EQ(asked.size(), partsBefore + (k.toSave ? 1 : 0));
        EXPECT_EQ(added, k.toSave ? 1 : 0);
    }
}

// The exit gives a read up without waiting for the worker to end it. The read here cannot end until the
// test lets it go, as a worker freeing the hundred megabytes it had read cannot on a busy machine: the
// exit is over while it still runs, and the read sees the stop when it goes on.
TEST(KeptPlayList, AnExitDoesNotWaitForTheReadItGivesUp) {
    QTemporaryDir dir;
    const QString file = dir.filePath("kept.qvp");
    WriteAll(file, "/m/a.mkv\n");
    FakeCoreHost host;
    int added = 0;
    TKeptPlayList kept(
        host, [&](const QString&, const TQvpRead&, int) { return ++added > 0; },
        [](const QString&, PlayListText::ReadResult) {});
    QSemaphore started, letGo, exitOver;
    std::atomic_bool ended = false, stopSeen = false;
    kept.SetReader([&](const QString&, const PlayListText::TReadControl& control) {
        started.release();
        letGo.acquire();
        stopSeen = control.Stop && control.Stop->load();
        ended = true;
        TQvpRead read;
        read.Result = PlayListText::ReadResult::Stopped;
        return read;
    });
    kept.ReadOnWorker(file);
    ASSERT_TRUE(started.tryAcquire(1, kHangMs));
    // Only a hang reaches the guard's release: an exit that waits for the read then still ends.
    std::thread guard([&] {
        if (!exitOver.tryAcquire(1, kHangMs))
            letGo.release();
    });
    const bool toSave = kept.FinishForExit([] { return true; });
    const bool readStillRunning = !ended;
    exitOver.release();
    letGo.release();
    guard.join();
    EXPECT_TRUE(readStillRunning) << "the exit waited for the read to end";
    EXPECT_FALSE(toSave);
    EXPECT_FALSE(kept.Pending());
    ASSERT_TRUE(WaitUntil([&] { return bool(ended); }));
    EXPECT_TRUE(stopSeen);
    QTest::qWait(50);  // the read's end, when it comes now, adds nothing
    EXPECT_EQ(added, 0);
}

// A list read whole at the start has nothing left at the exit: it is saved as it is.
TEST(KeptPlayList, AListAlreadyInIsSavedAtTheExit) {
    QTemporaryDir dir;
    const QString file = dir.filePath("kept.qvp");
    WriteAll(file, "/m/a.mkv\n");
    FakeCoreHost host;
    int asked = 0;
    TKeptPlayList kept(
        host, [&](const QString&, const TQvpRead&, int) { return ++asked > 0; },
        [](const QString&, PlayListText::ReadResult) {});
    kept.ReadAtOnce(file);
    EXPECT_TRUE(kept.FinishForExit([] { return true; }));
    EXPECT_EQ(asked, 1);
}

}  // namespace
