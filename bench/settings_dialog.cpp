// The settings dialog opened and every page of its tree made and shown once, as a user who clicks
// through all categories sees it. Target: under 150 ms.
#include <benchmark/benchmark.h>
#include "BenchMain.h"

#include <memory>

#include "settings/Config.h"
#include "tests/settings/FakeConfigHost.h"

namespace {

void BM_OpenSettingsWithEveryPage(benchmark::State& state) {
    qv::FakeConfigHost host;
    host.Prefs().WriteBool("FrontEnd.Expert", true);
    for (auto _ : state) {
        auto dialog = std::make_unique<qv::TfrConfig>(host);
        dialog->show();
        for (int position = 0; position < dialog->MasIndCat.size(); ++position)
            dialog->SelectPosition(position);
        QCoreApplication::processEvents();
        int made = 0;
        for (qv::TConfigPageForm* page : dialog->CfgPages)
            made += page != nullptr;
        if (made != dialog->MasIndCat.size())
            state.SkipWithError("a page of the tree was not made");
        state.counters["pages"] = made;
        state.PauseTiming();  // closing is not part of opening
        dialog->btCancelClick();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSettingsWithEveryPage)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
