// The media hash of a 4 GB sparse file (only its two blocks may be read) and the lookup of a file's
// remembered settings among "Media.MaxCount" entries.
#include <benchmark/benchmark.h>
#include "BenchMain.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include "foundation/MediaSettings.h"

namespace {

// Checks the cost of hashing a huge file and of finding or updating one entry in a filled settings
// store. The hash benchmark compares the process's read counter before and after each call, so it
// can fail on too much reading as well as report time. The store benchmarks fill a TMediaSettings
// first and time only the calls on it.
constexpr qint64 kFourGB = 4LL * 1024 * 1024 * 1024;

// Bytes this process has read through read() and its kin so far.
qint64 BytesReadSoFar() {
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// Seeking past the end and then enlarging the file leaves holes, so only the two 64 KiB blocks, at
// 0 and at 1 GiB, hold written data.
QString MakeSparseFile(const QTemporaryDir& dir) {
    const QString path = dir.path() + "/sparse.mkv";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(64 * 1024, 'A'));
    file.seek(kFourGB / 4);
    file.write(QByteArray(64 * 1024, 'B'));
    file.resize(kFourGB);
    return path;
}

void BM_HashFourGBSparseFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = MakeSparseFile(dir);
    const qint64 useBytes = state.range(0);
    qint64 readBytes = 0;
    for (auto _ : state) {
        const qint64 before = BytesReadSoFar();
        const QString hash = TMediaSettings::ComputeMediaHash(path, useBytes);
        readBytes = BytesReadSoFar() - before;
        benchmark::DoNotOptimize(hash);
        if (hash.size() != 32)
            state.SkipWithError("no hash");
    }
    state.counters["bytes_read"] = double(readBytes);
    state.counters["expected_max"] = double(2 * useBytes);
    // The extra 4096 bytes leave room for reading /proc/self/io, which raises the same counter.
    // With blocks of 32000 bytes the limit is 68096.
    if (readBytes > 2 * useBytes + 4096)
        state.SkipWithError("read more than the two blocks");
}
BENCHMARK(BM_HashFourGBSparseFile)->Arg(32000)->Arg(1024)->Unit(benchmark::kMicrosecond);

// Turns a number into a repeatable key of 32 upper-case hex digits, so a benchmark can name any
// stored entry again by its index.
QString HashOf(int i) {
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Md5).toHex().toUpper());
}

void FillStore(TMediaSettings& store, int count) {
    store.NewRoot();
    for (int i = 0; i < count; ++i)
        store.UpdatePlayPos(i * 1000, HashOf(i));
}

void BM_LookupAmongMaxCount(benchmark::State& state) {
    TMediaSettings store;
    const int count = int(state.range(0));
    FillStore(store, count);
    const QString newest = HashOf(count - 1).toLower();  // the worst case: the last element, other case
    for (auto _ : state)
        benchmark::DoNotOptimize(store.FindInfoByHash(newest));
    state.counters["entries"] = count;
}
BENCHMARK(BM_LookupAmongMaxCount)->Arg(128)->Arg(256)->Arg(4096);

void BM_UpdateAmongMaxCount(benchmark::State& state) {
    TMediaSettings store;
    const int count = int(state.range(0));
    FillStore(store, count);
    // This key was stored by FillStore, and the position grows with each pass, so every update
    // brings a new value for a known entry.
    const QString hash = HashOf(count / 2);
    qint64 position = 0;
    for (auto _ : state)
        store.UpdatePlayPos(++position, hash);
}
BENCHMARK(BM_UpdateAmongMaxCount)->Arg(256);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
