#include <gtest/gtest.h>

#include <vector>

#include "foundation/PartBudget.h"

using qv::TPartBudget;

namespace {

constexpr qint64 kMs = 1'000'000;

// Work of `total` items taken a few at a time from where the last part stopped; the fake clock moves by
// `costNs` per item taken.
struct FakeWork {
    FakeWork(int total, int perStep, qint64 costNs) : total(total), perStep(perStep), costNs(costNs) {}
    int total;
    int perStep;
    qint64 costNs;
    int next = 0;
    qint64 now = 0;
    std::vector<int> taken;

    bool Step() {
        for (int i = 0; i < perStep && next < total; ++i) {
            taken.push_back(next++);
            now += costNs;
        }
        return next >= total;
    }
};

}  // namespace

// Each part stops once its time is spent and the next goes on where it stopped: every item once, in order,
// in as many parts as the time the items cost asks for.
TEST(PartBudget, PartsCutByTimeTakeEveryItemOnceInOrder) {
    struct Case {
        int total, perStep;
        qint64 costNs;
        int parts;
    };
    const Case cases[] = {
        {100, 1, 1 * kMs, 17},  // 6 items a part: 16 whole parts and the rest
        {100, 5, 1 * kMs, 10},  // the second step of 5 items passes the budget: 10 items a part
        {100, 1, 0, 1},         // items that cost nothing all come in the first part
        {10, 1, 20 * kMs, 10},  // an item that costs more than a part still comes, one a part
        {1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        FakeWork work{c.total, c.perStep, c.costNs};
        TPartBudget budget(TPartBudget::kPartNs, [&work] { return work.now; });
        int parts = 0;
        bool done = false;
        while (!done && parts < 1000) {
            ++parts;
            done = budget.Run([&work] { return work.Step(); });
        }
        std::vector<int> expected(c.total);
        for (int i = 0; i < c.total; ++i)
            expected[i] = i;
        EXPECT_EQ(work.taken, expected) << c.total << " items, " << c.perStep << " a step";
        EXPECT_EQ(parts, c.parts) << c.total << " items, " << c.perStep << " a step";
    }
}

// A thread that waits for a core sees the time pass without its work moving: the part ends by the clock
// on the wall, not by the count of items it was meant to take.
TEST(PartBudget, APartEndsByTheClockWhenTheThreadIsHeldUp) {
    FakeWork work{1000, 10, 0};
    TPartBudget budget(TPartBudget::kPartNs, [&work] { return work.now; });
    int steps = 0;
    const bool done = budget.Run([&] {
        ++steps;
        work.now += 4 * kMs;  // held up between two steps
        return work.Step();
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(work.next, 20);
}

TEST(PartBudget, APartAskedToStopEndsAfterTheStepUnderWay) {
    FakeWork work{1000, 10, 0};
    TPartBudget budget(TPartBudget::kPartNs, [&work] { return work.now; });
    bool stop = false;
    const bool done = budget.Run(
        [&] {
            stop = work.next >= 30;
            return work.Step();
        },
        [&] { return stop; });
    EXPECT_FALSE(done);
    EXPECT_EQ(work.next, 40);
}
