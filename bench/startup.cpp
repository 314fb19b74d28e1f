// Start-up of the whole program on a virtual X display: from process start to the window shown and the
// program responsive (the log line "=== Application is responsible"), with an empty playlist and with a
// 10,000-entry "QV.qvp". Each run ends the program with SIGTERM outside the measured time.
#include <benchmark/benchmark.h>
#include <signal.h>
#include "BenchMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>

#include "TestPaths.h"
#include "tests/core/VirtualDisplay.h"

namespace {

struct Profile {
    VirtualDisplay display;
    QTemporaryDir data, runtime, media;
    QString prefsFolder;

    explicit Profile(int entries) {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        prefsFolder = data.path() + "/Qorvane";
        QDir().mkpath(prefsFolder);
        QFile::copy(QV_TEST_SOURCE_DIR "/resources/builtin/INITPREFS.xml", prefsFolder + "/QV.xml");
        QFile::setPermissions(prefsFolder + "/QV.xml", QFile::ReadOwner | QFile::WriteOwner);
        QFile list(prefsFolder + "/QV.qvp");
        list.open(QIODevice::WriteOnly);
        list.write("\xEF\xBB\xBF");
        for (int i = 0; i < entries; ++i) {
            const QString path = media.path() + QString("/clip %1.mkv").arg(i, 5, 10, QChar('0'));
            QFile(path).open(QIODevice::WriteOnly);
            list.write((path + "\r\n>N " + QFileInfo(path).fileName() + "\r\n>D 60000\r\n\r\n").toUtf8());
        }
    }

    // Time until the program logs that it is responsive; -1 on a failure.
    double StartOnce() {
        const QString log = prefsFolder + "/QV.log";
        QFile(log).open(QIODevice::WriteOnly);  // an existing log file turns logging on
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("DISPLAY", display.Name);
        env.insert("QT_QPA_PLATFORM", "xcb");
        QProcess program;
        program.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        program.start(QV_PROGRAM_DIR "/qorvane", QStringList());
        const QByteArray marker =
            QByteArray::fromRawData(reinterpret_cast<const char*>(u"=== Application is responsible"), 30 * 2);
        double seconds = -1;
        while (timer.elapsed() < 30000) {
            QFile file(log);
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(marker)) {
                seconds = timer.nsecsElapsed() / 1e9;
                break;
            }
            QThread::usleep(500);
        }
        ::kill(pid_t(program.processId()), SIGTERM);
        program.waitForFinished(30000);
        return seconds;
    }
};

void Startup(benchmark::State& state) {
    Profile profile(int(state.range(0)));
    for (auto _ : state) {
        const double seconds = profile.StartOnce();
        if (seconds < 0) {
            state.SkipWithError("the program did not become responsive");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

}  // namespace

BENCHMARK(Startup)->Arg(0)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
