// The running program and what happens to its runtime folder: a second start hands its files over whatever
// became of the folder, and copies that run side by side keep each other's list entries.
#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "OffscreenUser.h"
#include "ProgramLog.h"
#include "TestPaths.h"
#include "kit/WaitUntil.h"
#include "playlist/QvpFile.h"

namespace {

// A user of the off-screen platform with the preferences of a start made before; multi: copies run side
// by side.
struct SideUser {
    explicit SideUser(bool multi = false) {
        QDir().mkpath(Prefs);
        QFile initial(QV_TEST_SOURCE_DIR "/resources/builtin/INITPREFS.xml");
        QFile prefs(Prefs + "/QV.xml");
        if (initial.open(QIODevice::ReadOnly) && prefs.open(QIODevice::WriteOnly)) {
            QByteArray text = initial.readAll();
            if (multi)
                text.replace("MultiInstance=\"0\"", "MultiInstance=\"1\"");
            prefs.write(text);
        }
        MakeProgramLog(Prefs);
        Env = OffscreenUserEnvironment(Data.path(), Runtime.path());
    }
    QString Media(const QString& name) const {
        QFile file(MediaDir.filePath(name));
        file.open(QIODevice::WriteOnly);
        return MediaDir.filePath(name);
    }
    void Start(QProcess& copy, const QStringList& args) const {
        copy.setProcessEnvironment(Env);
        copy.start(QV_PROGRAM_DIR "/qorvane", args);
    }
    QStringList SavedPaths() const {
        QStringList paths;
        for (const TQvpItem& item : ReadQvpFile(Prefs + "/QV.qvp").Items)
            paths << item.Path;
        return paths;
    }
    QTemporaryDir Data, Runtime, MediaDir;
    const QString Prefs = Data.path() + "/Qorvane";
    const QString Folder = Runtime.path() + "/qorvane";
    QProcessEnvironment Env;
};

bool EndsWell(QProcess& copy) {
    ::kill(pid_t(copy.processId()), SIGTERM);
    return copy.waitForFinished(kHangMs) && copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0;
}

}  // namespace

// The running copy's lock file or whole runtime folder removed (a cleaner of temporary folders), then two
// starts at once: both hand their files over and end; the running copy saves them all at its exit.
TEST(RuntimeFolderProgram, StartsAfterTheFolderWentHandTheirFilesOver) {
    const struct {
        const char* what;
        std::function<void(const QString& folder)> remove;
    } cases[] = {
        {"the lock file", [](const QString& folder) { QFile::remove(folder + "/instance.lock"); }},
        {"the whole folder", [](const QString& folder) { QDir(folder).removeRecursively(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SideUser user;
        const QString first = user.Media("first.mkv");
        QProcess running;
        user.Start(running, {first});
        ASSERT_TRUE(running.waitForStarted(kHangMs));
        ASSERT_TRUE(WaitForProgramStart(user.Prefs));
        ASSERT_TRUE(QFile::exists(user.Folder + "/instance.sock"));
        c.remove(user.Folder);
        QProcess one, two;
        const QString a = user.Media("a.mkv"), b = user.Media("b.mkv");
        user.Start(one, {"/ADD", a});
        user.Start(two, {"/ADD", b});
        ASSERT_TRUE(one.waitForFinished(kHangMs));
        ASSERT_TRUE(two.waitForFinished(kHangMs));
        EXPECT_EQ(one.exitCode(), 0);
        EXPECT_EQ(two.exitCode(), 0);
        EXPECT_TRUE(QFile::exists(user.Folder + "/instance.lock"));
        ASSERT_EQ(running.state(), QProcess::Running);
        ASSERT_TRUE(EndsWell(running));
        const QStringList saved = user.SavedPaths();
        EXPECT_TRUE(saved.contains(first) && saved.contains(a) && saved.contains(b))
            << saved.join(", ").toStdString();
        EXPECT_LE(ReadProgramLog(user.Prefs + "/QV.log").count("listening again"), 2);
    }
}

// Copies that run side by side each add a file; whichever ends last keeps the other's entry in the list.
TEST(RuntimeFolderProgram, CopiesSideBySideKeepEachOthersEntries) {
    for (const bool firstEndsFirst : {true, false}) {
        SCOPED_TRACE(firstEndsFirst ? "the first ends first" : "the second ends first");
        SideUser user(true);
        const QString a = user.Media("a.mkv"), b = user.Media("b.mkv");
        QProcess first, second;
        user.Start(first, {a});
        ASSERT_TRUE(first.waitForStarted(kHangMs));
        ASSERT_TRUE(WaitForProgramStart(user.Prefs));
        user.Start(second, {b});
        ASSERT_TRUE(second.waitForStarted(kHangMs));
        ASSERT_TRUE(WaitUntil([&] {
            return ReadProgramLog(user.Prefs + "/QV.log").count("=== Application is responsible") >= 2;
        }));
        ASSERT_TRUE(EndsWell(firstEndsFirst ? first : second));
        ASSERT_TRUE(EndsWell(firstEndsFirst ? second : first));
        const QStringList saved = user.SavedPaths();
        EXPECT_TRUE(saved.contains(a) && saved.contains(b)) << saved.join(", ").toStdString();
    }
}
