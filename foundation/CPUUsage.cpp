/*
 * Measures the processor time this process spends between two samples and turns it into a short
 * percentage text. CPU_StartWatch takes the first sample and the processor count, CPU_GetUsage
 * samples again through the shared counter, and CPU_FinishWatch drops that counter. Without a
 * counter the text is empty. Time and process totals both come from CpuClock, so replacing its
 * functions changes the whole measurement.
 */
#include "foundation/CPUUsage.h"

#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>

#include "foundation/MultiLogEx.h"

std::unique_ptr<TUsageCounter> CPU_UsageData;
quint16 CPU_COUNT = 1;

namespace {

// Calls closer together than this get the previous figure again, as a tiny interval would make the
// quotient jump.
constexpr qint64 kMinSampleMs = 250;

quint64 To100ns(const timeval& tv) {
    return quint64(tv.tv_sec) * 10000000ull + quint64(tv.tv_usec) * 10ull;
}

qint64 SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool OwnProcessTimes(quint64& user, quint64& kernel) {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return false;
    user = To100ns(usage.ru_utime);
    kernel = To100ns(usage.ru_stime);
    return true;
}

}  // namespace

TCpuClock& CpuClock() {
    static TCpuClock clock{SteadyMs, OwnProcessTimes};
    return clock;
}

std::unique_ptr<TUsageCounter> wsCreateUsageCounter(quint32 processId) {
    auto counter = std::make_unique<TUsageCounter>();
    counter->ProcessId = processId;
    counter->LastUpdateTime = CpuClock().NowMs();
    // Without a first sample there is no base for a difference, so no counter is handed out.
    if (!CpuClock().ProcessTimes(counter->oldUser, counter->oldKernel))
        return nullptr;
    return counter;
}

float wsGetCpuUsage(TUsageCounter& counter) {
    const qint64 now = CpuClock().NowMs();
    const qint64 elapsed = now - counter.LastUpdateTime;
    if (elapsed < kMinSampleMs)
        return counter.LastUsage;
    quint64 user = 0, kernel = 0;
    if (!CpuClock().ProcessTimes(user, kernel))
        return counter.LastUsage;
    // The time moves on only after a successful reading, so it belongs to the same sample as the
    // stored totals.
    counter.LastUpdateTime = now;
    const quint64 delta = (kernel + user) - (counter.oldUser + counter.oldKernel);
    counter.oldUser = user;
    counter.oldKernel = kernel;
    // One millisecond is 10000 units, and percent multiplies by 100, which leaves a division by
    // 100: 5000000 units in 1000 ms give 50.
    counter.LastUsage = float(double(delta) / double(elapsed) / 100.0);
    return counter.LastUsage;
}

int GetCpuCount() {
    return qMax(1, QThread::idealThreadCount());
}

QString FormatCpuUsage(float usage, int cpuCount) {
    const long shown = std::lround(double(usage) / qMax(1, cpuCount));
    // The precision pads to two digits: usage 50 on 8 processors is 6.25, rounded to 6 and shown
    // as "06%".
    return QString::asprintf("%.2ld%%", shown);
}

// The meter measures this process directly, never another copy that happens to share its file name.
void CPU_StartWatch() {
    Log("CPU_StartWatch");
    CPU_UsageData = wsCreateUsageCounter(quint32(getpid()));
    CPU_COUNT = quint16(GetCpuCount());
}

QString CPU_GetUsage() {
    if (!CPU_UsageData)
        return QString();
    return FormatCpuUsage(wsGetCpuUsage(*CPU_UsageData), CPU_COUNT);
}

void CPU_FinishWatch() {
    if (!CPU_UsageData)
        return;
    Log("CPU_FinishWatch");
    CPU_UsageData.reset();
}
