// The stream directory with 50,000 stations: the listing parsed (and cached) and shown in the browser's
// table, and the table filtered by a search text.
#include <benchmark/benchmark.h>
#include "BenchMain.h"

#include <QTableView>
#include <QTemporaryDir>

#include "radio/DirectoryDownload.h"
#include "radio/StationTable.h"

namespace {

// Number of entries in the generated listing; both benchmarks parse all of it.
constexpr int kStations = 50000;

QString Listing() {
    QString xml = "<?xml version=\"1.0\"?>\n<directory>\n";
    for (int i = 0; i < kStations; ++i) {
        // A marker used more than once is replaced everywhere by one arg call, so the station
        // number appears in the name, the address and the song. Station 15 divides by both 3 and 5
        // and so gets "application/ogg" and the bitrate 192000; station 16 gets "audio/mpeg" and
        // 128.
        xml += QString(
                   "  <entry>\n    <server_name>Station %1 &amp; Friends</server_name>\n"
                   "    <listen_url>http://stream%2.example.org:8000/live%1.mp3</listen_url>\n"
                   "    <server_type>%3</server_type>\n    <bitrate>%4</bitrate>\n"
                   "    <samplerate>44100</samplerate>\n    <channels>2</channels>\n"
                   "    <genre>rock pop %5</genre>\n    <current_song>Artist %6 - Song %1</current_song>\n"
                   "  </entry>\n")
                   .arg(i)
                   .arg(i % 97)
                   .arg(i % 3 ? "audio/mpeg" : "application/ogg")
                   .arg(i % 5 ? "128" : "192000")
                   .arg(i % 40)
                   .arg(i % 1000);
    }
    return xml + "</directory>\n";
}

// The model is declared before the view and therefore destroyed after it, so the view never holds
// a dead model. The view is shown at once because a hidden widget does not repaint.
struct Table {
    qv::TStationTableModel model;
    QTableView view;
    Table() {
        view.setModel(&model);
        view.resize(1000, 700);
        view.show();
    }
    void Show(QVector<qv::TStationRow> rows) {
        model.SetRows(std::move(rows));
        // repaint() draws before it returns, where update() would only queue the drawing for an
        // event loop that does not run here. This puts the painting inside the measured time.
        view.viewport()->repaint();
    }
};

void BM_DirectoryParsedAndShown(benchmark::State& state) {
    // The text is made before the loop, so only parsing, row building and painting are timed.
    const QByteArray text = Listing().toUtf8();
    QTemporaryDir dir;
    Table table;
    for (auto _ : state) {
        const qv::TDirectoryResult result =
            qv::TDirectoryDownload::ParseListing(text, dir.filePath("QV-IceCast.xml"), {});
        table.Show(qv::StationRows(result.parse.stations, nullptr, {}));
        benchmark::DoNotOptimize(table.model.rowCount());
    }
    state.counters["stations"] = table.model.rowCount();
}
BENCHMARK(BM_DirectoryParsedAndShown)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DirectoryFilteredByText(benchmark::State& state) {
    QTemporaryDir dir;
    // Parsed once outside the loop; the rounds filter the same stations again and again.
    const qv::TDirectoryResult result =
        qv::TDirectoryDownload::ParseListing(Listing().toUtf8(), dir.filePath("c.xml"), {});
    Table table;
    table.Show(qv::StationRows(result.parse.stations, nullptr, {}));
    qv::TStationFilter filter;
    int turn = 0;
    for (auto _ : state) {
        // Runs through "station 40" to "station 49" and starts over, so no two rounds in a row
        // search for the same text.
        filter.search = QString("station 4%1").arg(turn++ % 10);
        table.Show(qv::StationRows(result.parse.stations, &filter, {}));
        benchmark::DoNotOptimize(table.model.rowCount());
    }
    // The row count of the last search only, not a sum or a mean over the rounds.
    state.counters["shown"] = table.model.rowCount();
}
BENCHMARK(BM_DirectoryFilteredByText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
