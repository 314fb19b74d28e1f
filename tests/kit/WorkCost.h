// What a piece of work costs, for tests that compare two amounts of work measured in the same test (the
// same task at two sizes, or a task and a baseline). The cost is the processor time of the thread that
// did the work: other programs on a busy machine do not add to it, as they add to the time on the clock.
#pragma once

#include <gtest/gtest.h>
#include <time.h>

#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <limits>

// Whose processor time counts: this thread's, or the whole process's (work handed to other threads).
enum class CostClock { Thread, Process };

// Processor time so far, in nanoseconds.
inline qint64 CpuNs(CostClock clock = CostClock::Thread) {
    timespec now{};
    clock_gettime(clock == CostClock::Thread ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The processor time spent on the action, in nanoseconds: the least of `rounds` runs, so that a first
// run's page faults and a moment the machine took the processor away do not count. `before` runs ahead of
// each run, unmeasured (to make again what the action uses up).
inline qint64 CostOf(const std::function<void()>& action, const std::function<void()>& before = {},
                     CostClock clock = CostClock::Thread, int rounds = 2) {
    qint64 least = std::numeric_limits<qint64>::max();
    for (int i = 0; i < rounds; ++i) {
        if (before)
            before();
        const qint64 start = CpuNs(clock);
        action();
        least = std::min(least, CpuNs(clock) - start);
    }
    return std::max<qint64>(least, 1);
}

// Whether work that cost smallCost at one size and largeCost at sizeRatio times that size grew as linear
// work does: at most four times sizeRatio (work that grows with the square of the size grows by
// sizeRatio squared: with sizes ten apart, 100 against at most 40). The margin is wide because a busy
// machine's caches and page faults cost the larger work more than the smaller.
inline testing::AssertionResult GrowsLinearly(qint64 smallCost, qint64 largeCost, double sizeRatio) {
    const double growth = double(largeCost) / double(std::max<qint64>(smallCost, 1));
    auto result = growth < 4.0 * sizeRatio ? testing::AssertionSuccess() : testing::AssertionFailure();
    return result << "processor time grew " << growth << " times (" << smallCost / 1000 << " µs to "
                  << largeCost / 1000 << " µs) for a size " << sizeRatio << " times as large";
}
