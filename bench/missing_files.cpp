// The background check for missing files over 100,000 entries, half of them missing: how long a pass
// takes on the worker, and the longest time the interface thread is held by it (the snapshot and the
// verdict hand-overs, and the longest gap between ticks of a 1 ms timer while the pass runs, beside the
// longest gap of the same timer over as long a time with no pass, which is the machine's own noise).
#include <benchmark/benchmark.h>
#include "BenchMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "playlist/PlayList.h"
#include "playlist/ThreadDeleteFiles.h"

namespace {

constexpr int kEntries = 100000;

class QuietHost : public TPlayListHost {
public:
    void Log(const QString&) override {}
};

class BenchEnv : public TDeleteFilesEnv {
public:
    bool CheckOnStart() override { return true; }
    bool CheckOnTimer() override { return false; }
    bool CheckOnListOpened() override { return false; }
    bool ShowDuration() override { return true; }
    bool ReadHashOnAdd() override { return false; }
    qint64 HashBytes() override { return 32000; }
    bool ShuttingDown() override { return false; }
    bool OpeningInProgress() override { return false; }
    bool DirPanelReplacesList() override { return false; }
    std::optional<qint64> StoredDuration(const QString& hash) override {
        return hash.endsWith('0') ? std::optional<qint64>(5400000) : std::nullopt;
    }
    void RepaintGrid() override {}
    void Log(const QString&) override {}
};

struct Library {
    QTemporaryDir dir;
    Library() {
        for (int i = 0; i < kEntries; i += 2) {
            QFile f(Path(i));
            f.open(QIODevice::WriteOnly);
        }
    }
    QString Path(int i) const { return dir.filePath(QString("Track %1.mp3").arg(i)); }
};

Library& Files() {
    static Library library;
    return library;
}

void BM_MissingFileCheck(benchmark::State& state) {
    QuietHost host;
    TPlayList list(&host);
    list.UpdateBegin();
    for (int i = 0; i < kEntries; ++i) {
        const int idx = list.AddEntry(Files().Path(i), true, "", false, false, true, false, false, "");
        list.Entries[idx]->Hash64k = QString::number(i);
    }
    list.UpdateEnd();
    BenchEnv env;
    double passSeconds = 0, longestGapMs = 0, longestHandOverMs = 0, idleGapMs = 0;
    for (auto _ : state) {
        for (const auto& e : list.Entries) {
            e->IsBroken = false;
            e->Duration = 0;
        }
        ThreadDeleteFiles check(list, env, 60000);
        QEventLoop loop;
        QObject::connect(&check, &ThreadDeleteFiles::PassEnded, &loop, &QEventLoop::quit);
        QElapsedTimer sinceTick;
        qint64 longestGapNs = 0;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
            sinceTick.restart();
        });
        QElapsedTimer pass;
        pass.start();
        sinceTick.start();
        ticker.start();
        check.RequestPass();
        loop.exec();
        ticker.stop();
        const qint64 passNs = pass.nsecsElapsed();
        passSeconds = std::max(passSeconds, double(passNs) / 1e9);
        // The same wait with no pass running: what the machine's load alone costs the ticker.
        const qint64 gapWithPass = longestGapNs;
        longestGapNs = 0;
        QTimer::singleShot(int(passNs / 1000000), &loop, &QEventLoop::quit);
        sinceTick.restart();
        ticker.start();
        loop.exec();
        ticker.stop();
        idleGapMs = std::max(idleGapMs, double(longestGapNs) / 1e6);
        longestGapNs = gapWithPass;
        longestGapMs = std::max(longestGapMs, double(longestGapNs) / 1e6);
        longestHandOverMs = std::max(longestHandOverMs, double(check.LongestHandOverNs()) / 1e6);
        int broken = 0;
        for (const auto& e : list.Entries)
            broken += e->IsBroken ? 1 : 0;
        if (broken != kEntries / 2)
            state.SkipWithError("not every missing entry was marked");
    }
    state.counters["pass_s"] = passSeconds;
    state.counters["longest_handover_ms"] = longestHandOverMs;
    state.counters["longest_tick_gap_ms"] = longestGapMs;
    state.counters["idle_tick_gap_ms"] = idleGapMs;
}
BENCHMARK(BM_MissingFileCheck)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
