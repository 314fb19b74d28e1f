// Large playlists: qvp save (changed and unchanged) and load (whole, and its worker and window halves), M3U
// load, natural sort, shuffle and memory per entry.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include "BenchMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "playlist/PlayList.h"

namespace {

// Sizes both the fill and its checks: the load benchmarks compare their entry count with it, and
// the memory figure is divided by it.
constexpr int kEntries = 100000;

// Drops the list's log lines, so that writing them adds nothing to the measured times.
class QuietHost : public TPlayListHost {
public:
    void Log(const QString&) override {}
};

// The running number at the end keeps each path distinct, while the remainders make artists,
// albums and tracks recur. Entry 1000 gives Artist 3, Album 21, Track 11 and Song title 1000.
QString EntryPath(int i) {
    return QString("/media/library/Artist %1/Album %2/Track %3 - Song title %4.mp3")
        .arg(i % 997)
        .arg(i % 89)
        .arg(i % 23)
        .arg(i);
}

// Adds all entries inside one UpdateBegin/UpdateEnd pair and sets the play position after it, to
// the middle entry (50,000), when that index exists.
void Fill(TPlayList& pl) {
    pl.UpdateBegin();
    for (int i = 0; i < kEntries; ++i) {
        const int idx = pl.AddEntry(EntryPath(i), true, "", true, false, false, false, false, "");
        // AddEntry returns the index of the new entry, through which the fields not passed to it
        // are filled in.
        TPlayEntry* e = pl.Entries[idx];
        e->Title = QString("Song title %1").arg(i);
        e->Artist = QString("Artist %1").arg(i % 997);
        e->Duration = 180000 + i;
        // The product wraps modulo 2^64. As the multiplier is odd, different entries get different
        // values, and i + 1 keeps the first from being zero. The text is plain hex without
        // padding.
        e->Hash64k = QString::number(0x9e3779b97f4a7c15ull * unsigned(i + 1), 16);
    }
    pl.UpdateEnd();
    pl.SetPlayPos(kEntries / 2);
}

// Writes the same filled list once as QVP and once as M3U. The list itself is local to the
// constructor; the files, their folder and the host stay for the benchmarks that load them.
struct Fixture {
    QTemporaryDir dir;
    QuietHost host;
    QString qvp, m3u;
    Fixture() {
        TPlayList pl(&host);
        Fill(pl);
        qvp = dir.path() + "/big.qvp";
        m3u = dir.path() + "/big.m3u";
        pl.SaveToQVP(qvp, true);
        pl.SaveToM3U(m3u);
    }
};

// Built on the first call and kept until the process ends, so the benchmarks share one folder and
// the two big files are written only once.
Fixture& Files() {
    static Fixture f;
    return f;
}

// A list changed since its last save: written whole (synced).
void BM_QvpSave(benchmark::State& state) {
    QuietHost host;
    TPlayList pl(&host);
    Fill(pl);
    const QString file = Files().dir.path() + "/save.qvp";
    qint64 changes = 0;
    for (auto _ : state) {
        // Each round stores a duration the entry did not have before (1, 2, 3 and so on), so no
        // round saves an unchanged list.
        pl.Entries[0]->Duration = ++changes;
        benchmark::DoNotOptimize(pl.SaveToQVP(file, true));
    }
}

// The save at the exit of a list that has not changed since it was last written or read.
void BM_QvpSaveUnchanged(benchmark::State& state) {
    QuietHost host;
    TPlayList pl(&host);
    Fill(pl);
    const QString file = Files().dir.path() + "/unchanged.qvp";
    // This save, outside the timed loop, brings the file up to date. Without it the first timed
    // round would meet a list that was never written.
    pl.SaveToQVP(file, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(pl.SaveToQVP(file, true));
}

// The start's two halves: the file read on a worker, its entries added on the interface thread.
void BM_QvpReadOnWorker(benchmark::State& state) {
    for (auto _ : state) {
        // Needs no playlist: the result is a plain value, which BM_QvpAddKept then hands to a
        // list.
        const TQvpRead read = ReadQvpFile(Files().qvp);
        if (read.Items.size() != kEntries)
            state.SkipWithError("wrong count");
    }
}

void BM_QvpAddKept(benchmark::State& state) {
    // Read once before the loop and used again by each round, so the file's reading is not in the
    // time.
    const TQvpRead read = ReadQvpFile(Files().qvp);
    for (auto _ : state) {
        // Each round needs an empty list, or the count would grow past kEntries; making it is kept
        // out of the time.
        state.PauseTiming();
        auto pl = std::make_unique<TPlayList>(&Files().host);
        state.ResumeTiming();
        pl->AddKeptQVP(Files().qvp, read);
        if (pl->Count() != kEntries)
            state.SkipWithError("wrong count");
        state.PauseTiming();
        // Freed here by hand while the clock is stopped. Left to the end of the scope, the release
        // of 100,000 entries would be timed as part of the loading.
        pl.reset();
        state.ResumeTiming();
    }
}

void BM_QvpLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto pl = std::make_unique<TPlayList>(&Files().host);
        state.ResumeTiming();
        // Reads and adds in one call, to be compared with the sum of the two halves above.
        pl->AddFromQVP(Files().qvp);
        if (pl->Count() != kEntries)
            state.SkipWithError("wrong count");
        state.PauseTiming();
        pl.reset();
        state.ResumeTiming();
    }
}

void BM_M3ULoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto pl = std::make_unique<TPlayList>(&Files().host);
        state.ResumeTiming();
        pl->AddFromM3U(Files().m3u, false, "");
        if (pl->Count() != kEntries)
            state.SkipWithError("wrong count");
        state.PauseTiming();
        pl.reset();
        state.ResumeTiming();
    }
}

void BM_NaturalSort(benchmark::State& state) {
    QuietHost host;
    TPlayList pl(&host);
    // A fixed seed makes the shuffles repeat from run to run, so that different runs sort the same
    // sequences.
    pl.SetRandomSeed(1);
    Fill(pl);
    for (auto _ : state) {
        state.PauseTiming();
        // Without a new shuffle each round, every sort after the first would start from a list
        // already in order.
        pl.VisualShuffle();
        state.ResumeTiming();
        pl.SortByFileName();
    }
}

void BM_ShuffleOrder(benchmark::State& state) {
    for (auto _ : state) {
        // Made anew in each round, so the time holds the construction as well as the kEntries
        // draws.
        sfShuffle order(kEntries, 5);
        int sum = 0;
        for (int i = 0; i < kEntries; ++i)
            sum += order.Next(kEntries);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_VisualShuffle(benchmark::State& state) {
    QuietHost host;
    TPlayList pl(&host);
    pl.SetRandomSeed(3);
    Fill(pl);
    // Each round shuffles the order the round before left behind.
    for (auto _ : state)
        pl.VisualShuffle();
}

void BM_MemoryPerEntry(benchmark::State& state) {
    for (auto _ : state) {
        malloc_trim(0);
        // uordblks is the number of bytes malloc has handed out and not got back. The second
        // reading is taken while the list is still alive, so the difference is what the filled
        // list holds: 40,000,000 bytes more would give 400 per entry.
        const size_t before = mallinfo2().uordblks;
        {
            QuietHost host;
            TPlayList pl(&host);
            Fill(pl);
            const size_t after = mallinfo2().uordblks;
            state.counters["bytes_per_entry"] = double(after - before) / kEntries;
        }
    }
}

}  // namespace

BENCHMARK(BM_QvpSave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QvpSaveUnchanged)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QvpReadOnWorker)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QvpAddKept)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QvpLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_M3ULoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NaturalSort)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShuffleOrder)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_VisualShuffle)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemoryPerEntry)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
