// The program on a display without OpenGL: it plays sound without a picture and ends cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool MakeTone(const QString& path) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "sine=frequency=440:duration=5", path});
    return ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0 && QFile::exists(path);
}

}  // namespace

TEST(OffscreenProgram, PlaysWithoutVideoAndSavesItsStateOnTerm) {
    const QString program = QV_PROGRAM_DIR "/qorvane";
    ASSERT_TRUE(QFile::exists(program));
    QTemporaryDir data, runtime, media;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString tone = media.path() + "/tone.wav";
    ASSERT_TRUE(MakeTone(tone));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", data.path());
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("HOME", data.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QV_RENDERER_LOG", "stderr");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");

    QProcess player;
    player.setProcessEnvironment(env);
    player.start(program, {tone});
    ASSERT_TRUE(player.waitForStarted(5000));
    // Crashes at start show up within this span.
    EXPECT_FALSE(player.waitForFinished(2000)) << player.readAllStandardError().toStdString();
    ASSERT_EQ(player.state(), QProcess::Running);

    ::kill(pid_t(player.processId()), SIGTERM);
    ASSERT_TRUE(player.waitForFinished(15000));
    const QString errors = QString::fromUtf8(player.readAllStandardError());
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(player.exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains("No OpenGL on this display")) << errors.toStdString();

    const QString prefsFolder = data.path() + "/Qorvane";
    EXPECT_TRUE(QFile::exists(prefsFolder + "/QV.xml"));
    EXPECT_TRUE(ReadText(prefsFolder + "/QV.qvp").contains(tone));
}
