// The history window with 100,000 records: reading the files and opening the window, and filtering the
// table, and moving the cursor with the colours on. Targets: the window opens in under 500 ms, a filter
// applies in under 100 ms, the cursor moves in well under 16 ms.
#include <benchmark/benchmark.h>
#include "BenchMain.h"

#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include "mediainfo/History.h"
#include "mediainfo/HistoryTable.h"
#include "tests/mediainfo/FakeHistoryHost.h"

namespace {

// Times the history window's opening, filtering, sorting and cursor movement, and the record
// loader by itself, on generated history files. All benchmarks share one static set of files and
// one host, made at the first call of Files(), which each makes before its timed loop. Those that
// work on a window activate it and then wait for its rows, so the work that follows meets the
// filled table. Settings put into the shared host outlive a benchmark unless it removes them.
constexpr int kRecords = 100000;

class QuietHost : public qv::TFakeHistoryHost {
public:
    QuietHost() { Values["History.ProsmType"] = "1"; }
};

struct HistoryFiles {
    QTemporaryDir dir;
    QuietHost host;
    HistoryFiles() {
        host.Path = dir.path() + "/";
        QByteArray ini, det;
        // Sets aside 20 million bytes at once; a section takes fewer than 200, so the text is
        // appended without being moved again and again.
        ini.reserve(kRecords * 200);
        for (int i = 0; i < kRecords; ++i) {
            // Gives every record its own eight-digit hex key, from 10000000 to 1001869f. Both
            // files use the same key for the same record.
            const QByteArray key = QByteArray::number(0x10000000 + i, 16);
            // Days stop at 28 so that the date exists in every month. Record 30 gets "03.07.2026
            // 06:30:00".
            const QByteArray date = QString("%1.%2.2026 %3:%4:00")
                                        .arg(i % 28 + 1, 2, 10, QChar('0'))
                                        .arg(i % 12 + 1, 2, 10, QChar('0'))
                                        .arg(i % 24, 2, 10, QChar('0'))
                                        .arg(i % 60, 2, 10, QChar('0'))
                                        .toLatin1();
            ini += "[" + key + "]\r\nfpatch=/media/library/Artist " + QByteArray::number(i % 997) + "/Film " +
                   QByteArray::number(i) + ".mkv\r\nEndPlay=" + date +
                   "\r\nprosm=" + QByteArray::number(i % 7200) +
                   "\r\nDur=5400000\r\nSize=" + QByteArray::number(qint64(i) * 1000) +
                   "\r\nCount=" + QByteArray::number(i % 5 + 1) +
                   "\r\nRazdel=" + QByteArray::number(i % 7 + 1) + "\r\nPlayPos=1000\r\n\r\n";
            det += "[" + key + "]\r\nEndPlay1=" + date + "\r\nprosm1=10\r\n\r\n";
        }
        // Both files are closed, and so fully written, when they go out of scope at the end of the
        // constructor, before a window can read them.
        QFile a(host.Path + "History.ini"), b(host.Path + "HistoryDet.ini");
        a.open(QIODevice::WriteOnly);
        a.write(ini);
        b.open(QIODevice::WriteOnly);
        b.write(det);
    }
};

HistoryFiles& Files() {
    static HistoryFiles files;
    return files;
}

void BM_OpenHistoryWindow(benchmark::State& state) {
    HistoryFiles& files = Files();
    for (auto _ : state) {
        auto window = std::make_unique<qv::TfrmHistory>(files.host);
        window->Activate();
        window->show();
        QCoreApplication::processEvents();
        qv::WaitForHistoryRows(*window);
        benchmark::DoNotOptimize(window->Model().rowCount());
        // A window that lists too few or too many records would give a meaningless time, so the
        // run is marked as failed.
        if (window->Model().rowCount() != kRecords)
            state.SkipWithError("not every record is listed");
        state.PauseTiming();  // closing is not part of opening
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHistoryWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FilterHistory(benchmark::State& state) {
    HistoryFiles& files = Files();
    qv::TfrmHistory window(files.host);
    window.Activate();
    qv::WaitForHistoryRows(window);
    int k = 0;
    for (auto _ : state) {
        // The name filter, then the watched share in percent mode.
        window.Filters.Text.fill(QString());
        // Even passes put "film 9" in field 0, odd passes "50" in field 4. The other fields were
        // just emptied, so each pass applies a single filter that differs from the one before.
        window.Filters.Text[k % 2 == 0 ? 0 : 4] = k % 2 == 0 ? "film 9" : "50";
        window.ApplyFilter();
        benchmark::DoNotOptimize(window.Model().rowCount());
        ++k;
    }
}
BENCHMARK(BM_FilterHistory)->Unit(benchmark::kMillisecond)->Iterations(10);

// Loading happens before the loop, so only the sorting is timed. Each pass starts from the order
// the previous one left.
void BM_SortHistory(benchmark::State& state) {
    HistoryFiles& files = Files();
    qv::TfrmHistory window(files.host);
    window.Activate();
    qv::WaitForHistoryRows(window);
    for (auto _ : state)
        window.SortByColumn(qv::hcProsm);
}
BENCHMARK(BM_SortHistory)->Unit(benchmark::kMillisecond)->Iterations(4);

// The cursor moves down one row and the table repaints, with the colours of the cursor's row, the
// selected cell, the categories and the table on. Target: well under one frame (16 ms).
void BM_MoveCursorWithColours(benchmark::State& state) {
    HistoryFiles& files = Files();
    // The colours must be in the host before the window is built from it. They are removed at the
    // end, so that benchmarks run later do not find them.
    files.host.Values["History.Color.GridColor"] = "2761760";
    files.host.Values["History.Color.GridFontColor"] = "15262944";
    qv::TfrmHistory window(files.host);
    window.Activate();
    qv::WaitForHistoryRows(window);
    window.resize(1000, 700);
    window.show();
    QTableView* grid = window.Grid();
    // Starts at row 50,000; the 200 passes move down to row 50,200, so the cursor never reaches
    // the last row and each pass really moves it.
    grid->setCurrentIndex(window.Model().index(kRecords / 2, qv::hcDate));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row() + 1, qv::hcDate));
        // repaint() draws before it returns, so the drawing falls inside the timed pass; update()
        // would only queue it.
        grid->viewport()->repaint();
    }
    files.host.Values.remove("History.Color.GridColor");
    files.host.Values.remove("History.Color.GridFontColor");
}
BENCHMARK(BM_MoveCursorWithColours)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

namespace {
// Calls the loader without a window, which shows how much of the opening time is spent on the
// files alone.
void BM_ReadHistoryFiles(benchmark::State& state) {
    HistoryFiles& files = Files();
    qv::THistoryTableSettings s;
    s.HistoryPath = files.host.Path;
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::LoadHistoryRecords(s, {}).size());
}
BENCHMARK(BM_ReadHistoryFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
