// The playlist grid with 100,000 entries: scrolling and repainting, the row count after a change, and a
// 10,000-file folder dropped on the playlist panel.
#include <benchmark/benchmark.h>
#include "BenchMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "mainwindow/PlayListPanel.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"

namespace {

constexpr int kEntries = 100000;
constexpr int kFolderFiles = 10000;

class QuietHost : public TPlayListHost {
public:
    void Log(const QString&) override {}
};

struct GridFixture {
    QuietHost host;
    TPlayList list{&host};
    TPlayGrid grid{&list, nullptr};

    GridFixture() {
        list.UpdateBegin();
        for (int i = 0; i < kEntries; ++i) {
            auto e = std::make_unique<TPlayEntry>();
            e->PathFileName =
                QString("/media/library/Artist %1/Album %2/Track %3.mp3").arg(i % 997).arg(i % 89).arg(i);
            e->FileName = QString("Track %1.mp3").arg(i);
            e->Duration = 180000 + i;
            if (i % 50 == 0)
                e->AddTitledBookMark(60000, "Chorus", QString(), false);
            list.Entries.Append(std::move(e));
        }
        list.UpdateEnd();
        list.SetPlayPos(kEntries / 2);
        grid.NewFont();
        grid.resize(420, 900);
        grid.show();
        grid.SetManualInvalidate(true);
        grid.Invalidate();
    }
};

// Paints the rows in view the way the window system asks for them, into a backing image.
void Paint(TPlayGrid& grid) {
    static QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    grid.viewport()->render(&image);
}

// Made on first use and freed before the application object goes: widgets must not outlive it.
std::unique_ptr<GridFixture>& GridInstance() {
    static std::unique_ptr<GridFixture> f;
    return f;
}

GridFixture& Grid() {
    if (!GridInstance())
        GridInstance() = std::make_unique<GridFixture>();
    return *GridInstance();
}

// One scroll step and a synchronous repaint of the rows in view.
void BM_GridScrollRepaint(benchmark::State& state) {
    GridFixture& f = Grid();
    QScrollBar* bar = f.grid.verticalScrollBar();
    int top = 0;
    for (auto _ : state) {
        top = (top + 997) % std::max(1, bar->maximum());
        f.grid.SetTopRow(top);
        Paint(f.grid);
    }
    state.counters["rows"] = f.grid.RowCount();
}
BENCHMARK(BM_GridScrollRepaint)->Unit(benchmark::kMillisecond);

// The full repaint the playlist asks for after a change: row count, then paint.
void BM_GridInvalidateRepaint(benchmark::State& state) {
    GridFixture& f = Grid();
    for (auto _ : state) {
        f.grid.SetManualInvalidate(true);
        f.grid.Invalidate();
        Paint(f.grid);
    }
}
BENCHMARK(BM_GridInvalidateRepaint)->Unit(benchmark::kMillisecond);

// A window resized between three widths, as a drag back and forth does: the same rows painted at each.
void BM_GridResizeRepaint(benchmark::State& state) {
    GridFixture& f = Grid();
    const int widths[] = {420, 315, 210};
    int step = 0;
    for (auto _ : state) {
        f.grid.resize(widths[step++ % 3], 900);
        Paint(f.grid);
    }
    f.grid.resize(420, 900);
}
BENCHMARK(BM_GridResizeRepaint)->Unit(benchmark::kMillisecond);

void BM_GridScrollingToPlayPos(benchmark::State& state) {
    GridFixture& f = Grid();
    for (auto _ : state) {
        f.grid.SetTopRow(0);
        f.grid.Scrolling();
        Paint(f.grid);
    }
}
BENCHMARK(BM_GridScrollingToPlayPos)->Unit(benchmark::kMillisecond);

struct FolderFixture {
    QTemporaryDir dir;
    QString folder;
    FolderFixture() {
        folder = dir.path() + "/music";
        QDir().mkpath(folder);
        for (int i = 0; i < kFolderFiles; ++i)
            QFile(QString("%1/Track %2.mp3").arg(folder).arg(i, 5, 10, QChar('0')))
                .open(QIODevice::WriteOnly);
    }
};

void BM_DropFolder10k(benchmark::State& state) {
    static FolderFixture files;
    QuietHost host;
    TPlayList list(&host);
    TPlayListPanel panel(&list, nullptr, nullptr);
    panel.resize(300, 800);
    panel.show();
    for (auto _ : state) {
        state.PauseTiming();
        list.Clear();
        state.ResumeTiming();
        panel.OnDropFiles({QUrl::fromLocalFile(files.folder)}, TDropZone::Video, {});
    }
    if (list.Count() != kFolderFiles)
        state.SkipWithError("the folder was not added in full");
    state.counters["entries"] = list.Count();
}
BENCHMARK(BM_DropFolder10k)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv, [] { GridInstance().reset(); });
}
