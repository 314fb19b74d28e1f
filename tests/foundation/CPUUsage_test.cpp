#include <gtest/gtest.h>

#include "foundation/CPUUsage.h"
#include "kit/WorkCost.h"

namespace {

// A clock and process-time source the test moves by hand.
class CpuUsageTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = CpuClock();
        CpuClock().NowMs = [this] { return now; };
        CpuClock().ProcessTimes = [this](quint64& user, quint64& kernel) {
            user = this->user;
            kernel = this->kernel;
            return readable;
        };
    }
    void TearDown() override {
        CpuClock() = saved;
        CPU_FinishWatch();
    }

    TCpuClock saved;
    qint64 now = 1'000'000;
    quint64 user = 0, kernel = 0;
    bool readable = true;
};

}  // namespace

TEST_F(CpuUsageTest, ShareOfTheWholeMachine) {
    auto counter = wsCreateUsageCounter(1);
    ASSERT_NE(counter, nullptr);
    now += 1000;
    user += 300'000;    // 30 ms
    kernel += 200'000;  // 20 ms
    EXPECT_FLOAT_EQ(wsGetCpuUsage(*counter), 5.0f);
    EXPECT_EQ(FormatCpuUsage(5.0f, 4), "01%");  // 1.25 % of four processors
    EXPECT_EQ(FormatCpuUsage(250.0f, 2), "125%");
}

TEST_F(CpuUsageTest, SamplesAtMostFourTimesASecond) {
    auto counter = wsCreateUsageCounter(1);
    now += 1000;
    user += 1'000'000;
    const float first = wsGetCpuUsage(*counter);
    now += 100;
    user += 5'000'000;
    EXPECT_FLOAT_EQ(wsGetCpuUsage(*counter), first);
}

TEST_F(CpuUsageTest, LargeTotalsStillGiveExactDeltas) {
    user = 5'000'000'000ull;  // 500 s: beyond 32 bits of 100 ns units
    kernel = 4'300'000'000ull;
    auto counter = wsCreateUsageCounter(1);
    now += 500;
    user += 2'500'000;  // 250 ms in 500 ms
    EXPECT_FLOAT_EQ(wsGetCpuUsage(*counter), 50.0f);
}

TEST_F(CpuUsageTest, WatchLifecycle) {
    EXPECT_EQ(CPU_GetUsage(), "");
    readable = false;
    CPU_StartWatch();
    EXPECT_EQ(CPU_GetUsage(), "");  // times unreadable: no counter
    readable = true;
    CPU_StartWatch();
    ASSERT_NE(CPU_UsageData, nullptr);
    EXPECT_TRUE(CPU_GetUsage().endsWith('%'));
    CPU_FinishWatch();
    EXPECT_EQ(CPU_UsageData, nullptr);
    EXPECT_EQ(CPU_GetUsage(), "");
}

// The counter gives this process's share of one processor over the time it watched: busy for 300 ms of
// processor time (however long a loaded machine makes that on the clock), the share the test sees itself.
TEST(CpuUsageReal, MeasuresThisProcess) {
    const qint64 wallStart = CpuClock().NowMs();
    const qint64 cpuStart = CpuNs(CostClock::Process);
    auto counter = wsCreateUsageCounter(0);
    ASSERT_NE(counter, nullptr);
    volatile double sink = 0;
    while (CpuNs(CostClock::Process) - cpuStart < 300'000'000)
        sink = sink + 1.0;
    const float usage = wsGetCpuUsage(*counter);
    const double seen = 100.0 * double(CpuNs(CostClock::Process) - cpuStart) / 1e6 /
                        double(std::max<qint64>(CpuClock().NowMs() - wallStart, 1));
    EXPECT_GT(usage, seen / 2) << "the test saw " << seen << "% of one processor";
    EXPECT_LT(usage, seen * 2 + 1) << "the test saw " << seen << "% of one processor";
}
