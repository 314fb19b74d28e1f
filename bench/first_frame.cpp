// Time from opening a local file to its first frame on screen: the renderer module (libmpv render API
// into its OpenGL widget) against the mpv player on the same file, in the same run.
// Run under an X server, e.g.: xvfb-run -a -s '-screen 0 1280x1024x24' build/bench/bench_first_frame
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include "BenchMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <chrono>
#include <functional>

#include "renderer/WZRTypes.h"

namespace {

// Times one generated clip's first frame in two benchmarks that share a temporary folder. The
// module benchmark loads the renderer library once, keeps its surface shown, and in each pass
// opens the clip and runs the Qt event loop until the surface's frame count rises. The mpv
// benchmark starts a fresh process for each pass and takes both moments from its messages. Both
// hand their own measured time to the benchmark library, so process start, surface creation and
// clean-up stay out of the result.
QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

// A 720p H.264 clip with sound, made once.
const QString& clip() {
    // The encoding runs on the first call only. The module benchmark makes that call before its
    // timed loop, and the mpv benchmark's time comes from mpv's own clock, so neither result
    // includes it.
    static const QString path = [] {
        const QString file = workDir().filePath(QStringLiteral("clip.mkv"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner",
                                                "-loglevel",
                                                "error",
                                                "-y",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "testsrc2=size=1280x720:rate=25:duration=5",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "sine=d=5",
                                                "-c:v",
                                                "libx264",
                                                "-preset",
                                                "veryfast",
                                                "-pix_fmt",
                                                "yuv420p",
                                                "-c:a",
                                                "aac",
                                                file});
        ffmpeg.waitForFinished(60000);
        return file;
    }();
    return path;
}

// Runs the event loop on the calling thread, because the surface paints only while events are
// processed. A condition that already holds returns at once with no event handled. It is tested
// once more after the loop, so one met during the last round counts even if the time is then up.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    return done();
}

// Entry points of the loaded library and the two widgets. Everything stays null when the library
// cannot be loaded, so users test the pointer they need: the benchmark tests surface, main tests
// shutdown.
struct Module {
    void* handle = nullptr;
    TPlayback_OpenFile openFile = nullptr;
    TPlayback_SetState setState = nullptr;
    TSystem_CleanUp cleanUp = nullptr;
    TSystem_Shutdown shutdown = nullptr;
    QWidget* panel = nullptr;
    QOpenGLWidget* surface = nullptr;
};

// The first call loads and sets up the module; later calls return the same object. It needs a
// running QApplication, since it creates widgets and pumps events.
Module& module() {
    static Module m = [] {
        Module loaded;
        loaded.handle = dlopen(QV_PROGRAM_DIR "/WZRenderer.so", RTLD_NOW | RTLD_LOCAL);
        if (!loaded.handle)
            return loaded;
        loaded.openFile = reinterpret_cast<TPlayback_OpenFile>(dlsym(loaded.handle, "Lib_Playback_OpenFile"));
        loaded.setState = reinterpret_cast<TPlayback_SetState>(dlsym(loaded.handle, "Lib_Playback_SetState"));
        loaded.cleanUp = reinterpret_cast<TSystem_CleanUp>(dlsym(loaded.handle, "Lib_System_CleanUp"));
        loaded.shutdown = reinterpret_cast<TSystem_Shutdown>(dlsym(loaded.handle, "Lib_System_Shutdown"));
        auto setPath =
            reinterpret_cast<TSystem_SetSettingsPath>(dlsym(loaded.handle, "Lib_System_SetSettingsPath"));
        auto setup = reinterpret_cast<TSystem_Setup>(dlsym(loaded.handle, "Lib_System_Setup"));
        auto create = reinterpret_cast<TVideo_CreateSurface>(dlsym(loaded.handle, "Lib_Video_CreateSurface"));
        const QString ini = workDir().filePath(QStringLiteral("QV-Renderer.ini"));
        QFile file(ini);
        if (file.open(QIODevice::WriteOnly))
            file.write("[System]\nao=null\n[Video]\n");
        file.close();
        setPath(ini.toStdU16String().c_str());
        setup(nullptr, nullptr, nullptr, WZR_FALSE, WZR_TRUE);
        loaded.panel = new QWidget;
        loaded.panel->resize(1280, 720);
        void* widget = nullptr;
        create(loaded.panel, WZR_FALSE, &widget);
        // The void pointer is read as a QWidget first and then cast down, since a cast straight
        // from void* could not adjust the address between base and derived class.
        loaded.surface = static_cast<QOpenGLWidget*>(static_cast<QWidget*>(widget));
        loaded.surface->setGeometry(loaded.panel->rect());
        loaded.panel->show();
        // A QOpenGLWidget becomes valid only once its OpenGL resources are initialised, which
        // needs the shown panel and running events. Waiting here keeps that cost out of the first
        // timed pass.
        pumpUntil([&] { return loaded.surface->isValid(); }, 5000);
        return loaded;
    }();
    return m;
}

void BM_ModuleFirstFrame(benchmark::State& state) {
    Module& m = module();
    if (!m.surface) {
        state.SkipWithError("renderer module or its surface not available");
        return;
    }
    const std::u16string path = clip().toStdU16String();
    for (auto _ : state) {
        // The same surface serves every pass, so a new frame is recognised by the count rising
        // above its value before the open, not by the count being nonzero.
        const qulonglong before = m.surface->property("framesRendered").toULongLong();
        const auto start = std::chrono::steady_clock::now();
        // A negative result means failure. Playing is requested only if the open succeeded, and
        // both calls lie inside the measured time.
        if (m.openFile(path.c_str(), u"", u"", WZR_FALSE) < 0 || m.setState(psPlaying) < 0) {
            state.SkipWithError("open failed");
            return;
        }
        pumpUntil([&] { return m.surface->property("framesRendered").toULongLong() > before; }, 10000);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        m.cleanUp();
        // The condition never holds, so this is a plain 50 ms of event handling after the
        // clean-up. It is not measured: the time of this pass was set above.
        pumpUntil([] { return false; }, 50);
    }
}

// mpv with its window already up (as the module's surface is), timed from opening the file to its
// first frame shown, by mpv's own message clock.
void BM_MpvFirstFrame(benchmark::State& state) {
    // Takes the seconds from the start of a message: a line beginning "[   0.482]" gives 0.482.
    // Lines without a stamp are skipped below.
    static const QRegularExpression stamp(QStringLiteral("^\\[\\s*([0-9.]+)\\]"));
    for (auto _ : state) {
        QProcess mpv;
        // Both output channels are read as one stream, so a message is found whichever channel it
        // was written to.
        mpv.setProcessChannelMode(QProcess::MergedChannels);
        mpv.start(QStringLiteral("mpv"), {"--no-config", "--vo=gpu", "--gpu-context=x11egl", "--ao=null",
                                          "--force-window=yes", "--frames=1", "--msg-time", "-v", clip()});
        mpv.waitForFinished(30000);
        double opened = -1;
        double shown = -1;
        for (const QByteArray& line : mpv.readAll().split('\n')) {
            const auto match = stamp.match(QString::fromUtf8(line));
            if (!match.hasMatch())
                continue;
            // Only the first match of each message counts; -1 stands for not seen yet.
            if (opened < 0 && line.contains("[file] Opening"))
                opened = match.captured(1).toDouble();
            if (shown < 0 && line.contains("first video frame after restart shown"))
                shown = match.captured(1).toDouble();
        }
        // The second test also covers a frame that was never reported, as shown is then still -1
        // and below any opened time. With opened 0.31 and shown 0.42 the pass counts as 0.11 s.
        if (opened < 0 || shown < opened) {
            state.SkipWithError("mpv did not show a frame");
            return;
        }
        state.SetIterationTime(shown - opened);
    }
}

}  // namespace

BENCHMARK(BM_ModuleFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MpvFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The shutdown runs while the QApplication still exists, since runBenchmarks destroys it only on
// return. The pointer is null if the module could not be loaded.
int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv, [] {
        if (module().shutdown)
            module().shutdown();
    });
}
