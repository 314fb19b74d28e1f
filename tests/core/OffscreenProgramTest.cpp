// The program on a platform without OpenGL widgets: it plays without a picture and ends cleanly on SIGTERM,
// whether or not an X display is reachable (the off-screen platform then hands out OpenGL contexts, but
// still cannot show an OpenGL widget).
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "OffscreenUser.h"
#include "ProgramLog.h"
#include "TestPaths.h"
#include "VirtualDisplay.h"
#include "kit/TestFiles.h"
#include "kit/WaitUntil.h"

namespace {

bool Generate(const QStringList& inputs, const QString& path) {
    QStringList args = {"-nostdin", "-loglevel", "error", "-y"};
    for (const QString& input : inputs)
        args << "-f"
             << "lavfi"
             << "-i" << input;
    args << "-shortest" << path;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", args);
    return ffmpeg.waitForFinished(kHangMs) && ffmpeg.exitCode() == 0 && QFile::exists(path);
}

// The environment of a new user under the off-screen platform. display: the X display to leave
// reachable, or empty for none.
QProcessEnvironment OffscreenEnvironment(const QTemporaryDir& data, const QTemporaryDir& runtime,
                                         const QString& display) {
    QProcessEnvironment env = OffscreenUserEnvironment(data.path(), runtime.path());
    env.insert("QV_RENDERER_LOG", "stderr");
    if (!display.isEmpty())
        env.insert("DISPLAY", display);
    return env;
}

// Reads the process's error output until it holds text or the time runs out; returns what was read.
std::string WaitForErrorText(QProcess& process, const std::string& text, int timeoutMs) {
    std::string read;
    QElapsedTimer clock;
    clock.start();
    while (read.find(text) == std::string::npos && clock.elapsed() < timeoutMs &&
           process.state() == QProcess::Running) {
        process.waitForReadyRead(200);
        read += process.readAllStandardError().toStdString();
    }
    return read;
}

// Runs the program on the media under the off-screen platform, ends it with SIGTERM once it plays and
// checks what it left behind. display: the X display to leave reachable, or empty for none.
void PlayOffscreenAndTerminate(const QString& mediaFile, const QString& display) {
    QTemporaryDir data, runtime;
    const QProcessEnvironment env = OffscreenEnvironment(data, runtime, display);
    QProcess player;
    player.setProcessEnvironment(env);
    player.start(QV_PROGRAM_DIR "/qorvane", {mediaFile});
    ASSERT_TRUE(player.waitForStarted(kHangMs));
    // A crash while the window is first drawn shows up within this span.
    EXPECT_FALSE(player.waitForFinished(2000)) << player.readAllStandardError().toStdString();
    ASSERT_EQ(player.state(), QProcess::Running);
    // The signal goes once the film plays, not at a fixed time: a slow (sanitized or loaded) start
    // has not set up its signal handling after two seconds.
    std::string errors = WaitForErrorText(player, "playing without video", kHangMs);

    ::kill(pid_t(player.processId()), SIGTERM);
    ASSERT_TRUE(player.waitForFinished(kHangMs)) << errors;
    errors += player.readAllStandardError().toStdString();
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(player.exitCode(), 0) << errors;
    EXPECT_NE(errors.find("playing without video"), std::string::npos) << errors;

    const QString prefsFolder = data.path() + "/Qorvane";
    EXPECT_TRUE(QFile::exists(prefsFolder + "/QV.xml"));
    EXPECT_TRUE(ReadText(prefsFolder + "/QV.qvp").contains(mediaFile));
}

// The flags of the process's first heap mapping; empty when it has none.
QByteArray HeapFlags(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    bool inHeap = false;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.endsWith("[heap]"))
            inHeap = true;
        else if (inHeap && line.startsWith("VmFlags:"))
            return line;
    }
    return {};
}

}  // namespace

// The launcher starts the program with its heap advised for huge pages, unless the user's tunables say
// otherwise, and under the name users start it by.
TEST(OffscreenProgram, TheLauncherStartsItWithItsHeapInHugePagesUnlessTheUserSaysOtherwise) {
    struct Case {
        const char* Tunables;  // null: not set
        bool HugePages;
    };
    for (const Case& c : {Case{nullptr, true}, Case{"glibc.malloc.hugetlb=0", false}}) {
        QTemporaryDir data, runtime;
        QProcessEnvironment env = OffscreenEnvironment(data, runtime, QString());
        env.remove("GLIBC_TUNABLES");
        if (c.Tunables)
            env.insert("GLIBC_TUNABLES", c.Tunables);
        ASSERT_TRUE(QDir().mkpath(data.path() + "/Qorvane"));
        MakeProgramLog(data.path() + "/Qorvane");
        QProcess player;
        player.setProcessEnvironment(env);
        player.start(QV_PROGRAM_DIR "/qorvane", {});
        ASSERT_TRUE(player.waitForStarted(kHangMs));
        ASSERT_TRUE(WaitForProgramStart(data.path() + "/Qorvane"))
            << player.readAllStandardError().toStdString();
        const QByteArray flags = HeapFlags(player.processId());
        QFile comm(QStringLiteral("/proc/%1/comm").arg(player.processId()));
        ASSERT_TRUE(comm.open(QIODevice::ReadOnly));
        EXPECT_EQ(comm.readAll().trimmed(), "qorvane");
        QFile exe(QStringLiteral("/proc/%1/exe").arg(player.processId()));
        EXPECT_TRUE(exe.symLinkTarget().endsWith("/qorvane-player")) << exe.symLinkTarget().toStdString();
        ::kill(pid_t(player.processId()), SIGTERM);
        ASSERT_TRUE(player.waitForFinished(kHangMs));
        EXPECT_TRUE(flags.startsWith("VmFlags:")) << flags.constData();
        EXPECT_EQ(flags.contains(" hg"), c.HugePages)
            << (c.Tunables ? c.Tunables : "(not set)") << ": " << flags.constData();
    }
}

TEST(OffscreenProgram, PlaysSoundWithoutADisplayAndSavesItsStateOnTerm) {
    QTemporaryDir media;
    const QString tone = media.path() + "/tone.wav";
    ASSERT_TRUE(Generate({"sine=frequency=440:duration=5"}, tone));
    PlayOffscreenAndTerminate(tone, QString());
}

TEST(OffscreenProgram, PlaysAFilmWithoutPictureBesideAnXDisplay) {
    QTemporaryDir media;
    const QString film = media.path() + "/film.mkv";
    ASSERT_TRUE(Generate({"testsrc=duration=5:size=320x240:rate=25", "sine=duration=5"}, film));
    VirtualDisplay display;
    ASSERT_FALSE(display.Name.isEmpty()) << "Xvfb did not start";
    PlayOffscreenAndTerminate(film, display.Name);
}

// "/ONRADIO" at start shows the radio folder in the folder view, which the program's end keeps on.
TEST(OffscreenProgram, RadioSwitchShowsTheRadioFolder) {
    QTemporaryDir data, runtime;
    const QProcessEnvironment env = OffscreenEnvironment(data, runtime, QString());
    const QString radio = data.path() + "/Qorvane/Radio";
    ASSERT_TRUE(QDir().mkpath(radio));
    QFile station(radio + "/Local.m3u");
    ASSERT_TRUE(station.open(QIODevice::WriteOnly));
    station.write("#EXTM3U\nhttp://127.0.0.1:9/live\n");
    station.close();
    MakeProgramLog(data.path() + "/Qorvane");
    QProcess player;
    player.setProcessEnvironment(env);
    player.start(QV_PROGRAM_DIR "/qorvane", {"/ONRADIO"});
    ASSERT_TRUE(player.waitForStarted(kHangMs));
    ASSERT_TRUE(WaitForProgramStart(data.path() + "/Qorvane")) << player.readAllStandardError().toStdString();
    ::kill(pid_t(player.processId()), SIGTERM);
    ASSERT_TRUE(player.waitForFinished(kHangMs));
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_TRUE(ReadText(data.path() + "/Qorvane/QV.xml").contains(QStringLiteral(" AdvDir=\"1\"")));
}
