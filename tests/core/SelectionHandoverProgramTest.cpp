// A file manager hands a large selection to the running program: a second start with thousands of files on
// its command line. They reach the running copy whole and in their order, also while it still adds the
// selection handed over before, and an exit meanwhile saves them all; what the running copy does not take
// is said to the user.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <string>
#include <vector>

#include "OffscreenUser.h"
#include "ProgramLog.h"
#include "TestPaths.h"
#include "foundation/FileNameBytes.h"
#include "kit/FileByBytes.h"
#include "kit/WaitUntil.h"
#include "playlist/QvpFile.h"

namespace {

// A new user's environment under the off-screen platform, with the preferences of a start made before.
QProcessEnvironment SelectionUser(const QTemporaryDir& data, const QTemporaryDir& runtime) {
    const QString prefs = data.path() + "/Qorvane";
    QDir().mkpath(prefs);
    QFile::copy(QV_TEST_SOURCE_DIR "/resources/builtin/INITPREFS.xml", prefs + "/QV.xml");
    QFile::setPermissions(prefs + "/QV.xml", QFile::ReadOwner | QFile::WriteOwner);
    MakeProgramLog(prefs);
    return OffscreenUserEnvironment(data.path(), runtime.path());
}

// Runs the program with its arguments given by their bytes, as a file manager starts it (a name that is no
// UTF-8 text stays as it is); its exit code, or -1 when it did not end in time. errors: its error output.
int RunWithArgumentBytes(const QList<QByteArray>& arguments, const QProcessEnvironment& env,
                         const QString& errorFile) {
    std::vector<std::string> texts{QV_PROGRAM_DIR "/qorvane"};
    for (const QByteArray& argument : arguments)
        texts.push_back(argument.toStdString());
    for (const QString& variable : env.toStringList())
        texts.push_back(variable.toStdString());
    std::vector<char*> argv, envp;
    for (size_t i = 0; i <= size_t(arguments.size()); ++i)
        argv.push_back(texts[i].data());
    argv.push_back(nullptr);
    for (size_t i = size_t(arguments.size()) + 1; i < texts.size(); ++i)
        envp.push_back(texts[i].data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray errors = QFile::encodeName(errorFile);
    posix_spawn_file_actions_addopen(&actions, 2, errors.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -2;
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (clock.elapsed() > kHangMs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        QThread::msleep(10);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// count files in a folder of the media, the names that are hard to carry among them: quotes, line breaks,
// a byte that is no UTF-8, a path of about 4,000 bytes. Their paths as the program names them.
QStringList MakeSelection(const QString& media, const QString& name, int count) {
    const QString folder = media + "/" + name;
    QDir().mkpath(folder);
    QString deep = folder;
    while (deep.size() < 3700)
        deep += "/" + QString(240, QChar('d'));
    QDir().mkpath(deep);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QByteArray file = QString("%1 %2.mkv").arg(name).arg(i, 5, 10, QChar('0')).toUtf8();
        QString in = folder;
        if (i == 1)
            file = "say \"hi\" 'there'.mkv";
        else if (i == count / 3)
            file = "two\nlines.mkv";
        else if (i == count / 2)
            file = "caf\xE9.mkv";
        else if (i == count - 2)
            in = deep;
        paths << MakeFileByBytes(in, file);
    }
    return paths;
}

QList<QByteArray> AddSwitchAnd(const QStringList& paths) {
    QList<QByteArray> arguments{"/ADD"};
    for (const QString& path : paths)
        arguments << qv::FileNameBytes(path);
    return arguments;
}

QStringList SavedPaths(const QString& qvp) {
    QStringList paths;
    for (const TQvpItem& item : ReadQvpFile(qvp).Items)
        paths << qv::FileNameFromStored(item.Path);
    return paths;
}

}  // namespace

// 5,000 files, then 750 more handed over while the running copy still adds the first selection, then
// SIGTERM while it may still add them: the saved playlist holds every file once, in the order handed over.
TEST(SelectionHandoverProgram, ThousandsOfFilesArriveWholeAndInOrder) {
    QTemporaryDir data, runtime, media;
    const QProcessEnvironment env = SelectionUser(data, runtime);
    const QString first = MakeFileByBytes(media.path(), "first.mkv");
    const QStringList selection = MakeSelection(media.path(), "film", 5000);
    const QStringList more = MakeSelection(media.path(), "more", 750);
    QProcess running;
    running.setProcessEnvironment(env);
    running.start(QV_PROGRAM_DIR "/qorvane", {first});
    ASSERT_TRUE(running.waitForStarted(kHangMs));
    ASSERT_TRUE(WaitForProgramStart(data.path() + "/Qorvane"));

    const QString errors = media.path() + "/errors.txt";
    EXPECT_EQ(RunWithArgumentBytes(AddSwitchAnd(selection), env, errors), 0);
    EXPECT_EQ(RunWithArgumentBytes(AddSwitchAnd(more), env, errors), 0);
    EXPECT_EQ(running.state(), QProcess::Running);
    ::kill(pid_t(running.processId()), SIGTERM);
    ASSERT_TRUE(running.waitForFinished(kHangMs));
    EXPECT_EQ(running.exitCode(), 0);

    const QStringList saved = SavedPaths(data.path() + "/Qorvane/QV.qvp");
    const QStringList expected = QStringList{first} + selection + more;
    EXPECT_EQ(saved.size(), expected.size());
    EXPECT_TRUE(saved == expected)
        << "first difference at "
        << std::mismatch(saved.begin(), saved.end(), expected.begin(), expected.end()).first - saved.begin();
}

// A running copy that takes nothing (it hangs up): the second start says so and ends with an error code,
// instead of ending as if its files were added.
TEST(SelectionHandoverProgram, ACommandLineTheRunningCopyDoesNotTakeIsSaid) {
    QTemporaryDir data, runtime, media;
    const QProcessEnvironment env = SelectionUser(data, runtime);
    const QString folder = runtime.path() + "/qorvane";
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QLockFile lock(folder + "/instance.lock");
    ASSERT_TRUE(lock.tryLock(0));
    QLocalServer server;
    ASSERT_TRUE(server.listen(folder + "/instance.sock"));
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* socket = server.nextPendingConnection())
            socket->abort();
    });
    const QString errors = media.path() + "/errors.txt";
    const QStringList selection = MakeSelection(media.path(), "film", 750);
    int code = -3;
    QThread* sender =
        QThread::create([&] { code = RunWithArgumentBytes(AddSwitchAnd(selection), env, errors); });
    sender->start();
    EXPECT_TRUE(WaitUntil([&] { return sender->isFinished(); }));
    sender->wait();
    delete sender;
    EXPECT_EQ(code, 1);
    QFile said(errors);
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(said.readAll());
    EXPECT_TRUE(text.contains("did not confirm that it took this command line (751 arguments)"))
        << text.toStdString();
}
