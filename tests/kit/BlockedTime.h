// How long the event loop of a test's thread is held by a wait of its own (a socket, a file, a lock, a
// sleep), as against the time it waits for a processor: a busy machine lengthens the latter, never the
// former. The thread's processor time and its time waiting for a processor come from the kernel's
// scheduler statistics.
#pragma once

#include <time.h>

#include <QFile>
#include <QList>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>

// This thread's clocks, in nanoseconds: the time, the time it ran, the time it waited for a processor.
struct ThreadClocks {
    qint64 Now = 0, Ran = 0, WaitedForCpu = 0;

    static ThreadClocks Read() {
        ThreadClocks clocks;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        clocks.Now = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
        QFile stats("/proc/thread-self/schedstat");
        if (stats.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> fields = stats.readAll().split(' ');
            clocks.Ran = fields.value(0).toLongLong();
            clocks.WaitedForCpu = fields.value(1).toLongLong();
        }
        return clocks;
    }
    // The time since `before` that this thread neither ran nor waited for a processor: it waited for
    // something else.
    qint64 BlockedSince(const ThreadClocks& before) const {
        return (Now - before.Now) - (Ran - before.Ran) - (WaitedForCpu - before.WaitedForCpu);
    }
};

// Watches the turns of this thread's event loop with a timer of `intervalMs` for as long as it lives:
// the longest time between two of its ticks that the thread spent blocked (the timer's own interval
// included).
class BlockedTurnWatch {
public:
    explicit BlockedTurnWatch(int intervalMs = 20) : FLast(ThreadClocks::Read()) {
        QObject::connect(&FTick, &QTimer::timeout, [this] {
            const ThreadClocks now = ThreadClocks::Read();
            FLongestNs = std::max(FLongestNs, now.BlockedSince(FLast));
            FLast = now;
            ++FTurns;
        });
        FTick.start(intervalMs);
    }
    void Stop() { FTick.stop(); }
    qint64 LongestBlockedMs() const { return FLongestNs / 1'000'000; }
    int Turns() const { return FTurns; }

private:
    QTimer FTick;
    ThreadClocks FLast;
    qint64 FLongestNs = 0;
    int FTurns = 0;
};
