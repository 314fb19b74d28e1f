// Loading and applying skins: the built-in one and a ZIP package from "Skins/".
#include <benchmark/benchmark.h>
#include "BenchMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestPaths.h"
#include "skin/SkinHost.h"
#include "skin/SkinLog.h"
#include "skin/SkinSetter.h"
#include "skin/SkinState.h"

namespace {

// Reports whatever folder Program holds, so Program has to be set before a skin is loaded.
class BenchHost : public SkinHost {
public:
    QString ProgramDir() override { return Program; }
    QString Program;
};

// Gives the skin setter three panels of fixed size. They are children of Form, which deletes them
// when it is destroyed, so the class needs no destructor.
class BenchWindow : public SkinWindow {
public:
    BenchWindow() {
        Form.resize(800, 600);
        Caption = new QWidget(&Form);
        Control = new QWidget(&Form);
        Bottom = new QWidget(&Form);
        Caption->resize(800, 21);
        Control->resize(800, 99);
        Bottom->resize(250, 48);
    }
    QWidget* CaptionPanel() override { return Caption; }
    QWidget* ControlPanel() override { return Control; }
    QWidget* PlayListBottom() override { return Bottom; }
    QWidget Form;
    QWidget *Caption, *Control, *Bottom;
};

// An empty name stands for the built-in skin; any other is the file name of a package in the
// "Skins" folder.
void ApplySkin(benchmark::State& state, const QString& name) {
    QTemporaryDir program;
    QDir(program.path()).mkpath("Skins");
    // The package goes into a temporary program folder. If the copy fails, the name check in the
    // loop reports it.
    QFile::copy(QStringLiteral(QV_TEST_SOURCE_DIR "/resources/Skins/Zudev Audio.qvs"),
                program.filePath("Skins/Zudev Audio.qvs"));
    BenchHost host;
    host.Program = program.path();
    SkinContext::SetHost(&host);
    skin::setLogSink([](const QString&) {});
    BenchWindow window;
    TSkinSetter setter(&window);
    for (auto _ : state) {
        setter.LoadSkin(name);
        // An empty request must end with BuiltinName as the current skin, any other with the
        // requested name itself.
        if (SkinState::Get().SkinName != (name.isEmpty() ? TSkinSetter::BuiltinName : name))
            state.SkipWithError("the skin did not load");
        // Draw once, as the window does when the skin is in place.
        benchmark::DoNotOptimize(window.Form.grab());
    }
    setter.RemoveQVS();
    skin::setLogSink(nullptr);
    // The host is a local object, so the global pointer is cleared before the function returns and
    // the host is destroyed.
    SkinContext::SetHost(nullptr);
}

void BM_BuiltinSkin(benchmark::State& state) {
    ApplySkin(state, QString());
}
void BM_ZipSkin(benchmark::State& state) {
    ApplySkin(state, QStringLiteral("Zudev Audio.qvs"));
}

BENCHMARK(BM_BuiltinSkin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipSkin)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
