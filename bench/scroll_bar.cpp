// The playlist's tall scroll bar painted in the toolkit's own style and banded: wall time per paint, as
// the toolkit hands the plain style's tall fills to its thread pool and waits for them.
#include <benchmark/benchmark.h>
#include "BenchMain.h"

#include <QImage>
#include <QScrollBar>
#include <QStyleFactory>
#include <memory>

#include "foundation/BandedStyle.h"

namespace {

// Paints a 16x973 scroll bar over a long list (the playlist's at full screen) again and again.
void PaintBar(benchmark::State& state, bool banded) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    QScrollBar bar(Qt::Vertical);
    bar.setStyle(fusion.get());
    bar.setRange(0, 9990);
    bar.setPageStep(60);
    bar.setValue(100);
    bar.resize(16, 973);
    if (banded)
        qv::DrawInBands(&bar);
    QImage canvas(bar.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        bar.render(&canvas);
}

void BM_TallScrollBarPlain(benchmark::State& state) {
    PaintBar(state, false);
}
void BM_TallScrollBarBanded(benchmark::State& state) {
    PaintBar(state, true);
}

}  // namespace

BENCHMARK(BM_TallScrollBarPlain)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TallScrollBarBanded)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
