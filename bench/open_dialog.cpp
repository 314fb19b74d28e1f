// The explorer-style open dialog on a folder of 100,000 files: the time until the first screen of the
// list is shown, and the longest time the window's event loop was held while the folder was listed and
// sorted (reported as the counters "first_screen_ms" and "longest_block_ms"; the aims are 300 and 50), and
// the time the window takes to be built and shown ("open_ms", counted in the first screen too).
#include <benchmark/benchmark.h>
#include "BenchMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include "browse/formOpenDialog.h"
#include "tests/browse/FakeBrowseHost.h"

namespace {

constexpr int kFiles = 100000;
constexpr int kFirstScreenRows = 30;

const QString& BigFolder() {
    static QTemporaryDir root;
    static const QString folder = [] {
        const QString path = root.filePath("big");
        QDir().mkpath(path);
        for (int i = 0; i < kFiles; ++i) {
            QFile f(QString("%1/clip %2.mkv").arg(path).arg(i, 6, 10, QChar('0')));
            f.open(QIODevice::WriteOnly);
        }
        return path;
    }();
    return folder;
}

void BM_OpenDialogHugeFolder(benchmark::State& state) {
    const QString folder = BigFolder();
    double firstScreen = 0, longestBlock = 0, opening = 0;
    for (auto _ : state) {
        qv::FakeBrowseHost host;
        host.FPrefs.WriteString("FrontEnd.MediaDir", folder);
        qv::TPickerState picker;
        QElapsedTimer clock, tick;
        qint64 longest = 0;
        QTimer beat;
        beat.setInterval(5);
        QObject::connect(&beat, &QTimer::timeout, [&] { longest = std::max(longest, tick.restart()); });
        clock.start();
        tick.start();
        beat.start();
        qv::TfrmOpenDialog dialog(host, picker);
        dialog.show();
        opening += tick.restart();  // building and showing the window, before any event is waiting
        qint64 shown = -1;
        while (dialog.Listing() || clock.elapsed() < 200) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (shown < 0 && dialog.ListedCount() >= kFirstScreenRows) {
                dialog.SL->viewport()->repaint();
                shown = clock.elapsed();
            }
            if (clock.elapsed() > 60000)
                break;
        }
        // Sorting and the last rows arrive after the listing reports its end.
        const qint64 settle = clock.elapsed() + 300;
        while (clock.elapsed() < settle)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        beat.stop();
        if (dialog.ListedCount() != kFiles)
            state.SkipWithError("not every file was listed");
        firstScreen += shown;
        longestBlock = std::max(longestBlock, double(longest));
        dialog.reject();
    }
    state.counters["first_screen_ms"] = firstScreen / double(state.iterations());
    state.counters["longest_block_ms"] = longestBlock;
    state.counters["open_ms"] = opening / double(state.iterations());
}
BENCHMARK(BM_OpenDialogHugeFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
