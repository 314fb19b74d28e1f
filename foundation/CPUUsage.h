// The player's own processor use, as a share of the whole machine, for the CPU display.
#pragma once

#include <QString>

#include <functional>
#include <memory>

struct TUsageCounter {
    quint32 ProcessId = 0;
    quint64 oldUser = 0;        // user time at the last sample, 100 ns units
    quint64 oldKernel = 0;      // kernel time at the last sample, 100 ns units
    qint64 LastUpdateTime = 0;  // milliseconds of a steady clock
    float LastUsage = 0;        // percent of one processor
    quint32 Tag = 0;
};

// Where the samples come from; tests put fixed values in place.
struct TCpuClock {
    std::function<qint64()> NowMs;                                     // steady milliseconds
    std::function<bool(quint64& user, quint64& kernel)> ProcessTimes;  // 100 ns units
};
TCpuClock& CpuClock();  // the real clock: steady_clock and getrusage of this process

extern std::unique_ptr<TUsageCounter> CPU_UsageData;
extern quint16 CPU_COUNT;

void CPU_StartWatch();
QString CPU_GetUsage();
void CPU_FinishWatch();

std::unique_ptr<TUsageCounter> wsCreateUsageCounter(quint32 processId);
float wsGetCpuUsage(TUsageCounter& counter);
int GetCpuCount();
// The display text of a usage in percent of one processor on cpuCount processors ("01%").
QString FormatCpuUsage(float usage, int cpuCount);
