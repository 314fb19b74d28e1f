// The main of every benchmark executable: the benchmarks run inside a Qt application of type App;
// a widget application draws offscreen unless a platform is chosen. `atEnd` runs before the
// benchmark library shuts down.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>
#include <type_traits>

template <class App>
int runBenchmarks(int argc, char** argv, const std::function<void()>& atEnd = {}) {
    if (std::is_base_of_v<QApplication, App> && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (atEnd)
        atEnd();
    benchmark::Shutdown();
    return 0;
}
