// The kept list's own pacing: its entries come a little at a time however slow each one is to add, and
// a long list's save is copied a slice per turn of the event loop, without waiting for the save timer.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>

#include "FakeCoreHost.h"
#include "core/KeptPlayList.h"

using namespace qv;

namespace {

// The longest wait between two turns of the event loop while `running` holds (at most `seconds`).
qint64 LongestTurn(const std::function<bool()>& running, int seconds) {
    QElapsedTimer clock, last;
    clock.start();
    last.start();
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longest = std::max(longest, last.restart()); });
    ticker.start();
    while (running() && clock.elapsed() < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return longest;
}

TEST(KeptPlayList, SlowEntriesComeWithoutHoldingTheEventLoop) {
    QTemporaryDir dir;
    const QString file = dir.filePath("kept.qvp");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("/films/a.mkv\n\n");
    }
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
    const qint64 longest = LongestTurn([&] { return !done; }, 20);
    ASSERT_TRUE(done);
    EXPECT_EQ(added, kTotal);
    EXPECT_LT(longest, 150) << "a part held the event loop for " << longest << " ms";
}

TEST(KeptPlayList, ALongListsSaveIsCopiedOnTheFollowingTurns) {
    FakeCoreHost host;
    host.saveSlicesLeft = 3;
    TKeptPlayList kept(
        host, [](const QString&, const TQvpRead&, int) { return true; },
        [](const QString&, PlayListText::ReadResult) {});
    kept.KeepSaving([] { return QStringLiteral("/lists/kept.qvp"); }, 1000);
    const auto saves = [&] { return host.calls.count("PlSaveQVPOnWorker kept.qvp"); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return saves() > 0; }, 5000));
    QTest::qWait(30);
    EXPECT_EQ(saves(), 4) << "the slices waited for the save timer";
    EXPECT_EQ(host.saveSlicesLeft, 0);
}

}  // namespace
