#include "foundation/QVFolders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "foundation/MultiLogEx.h"

namespace {

class EnvGuard {
public:
    explicit EnvGuard(const char* name)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
    ~EnvGuard() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(Folders, UserDataFolderFollowsXdgDataHome) {
    EnvGuard guard("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(QVUserDataFolder(), "/srv/data/Qorvane/");
    EXPECT_EQ(GetSpecialFolderPath(28, true), "/srv/data/Qorvane/");
    EXPECT_EQ(GetSpecialFolderPath(28, false), "/srv/data/");
    EXPECT_EQ(GetSpecialFolderPath(5, true), "");
    for (const char* ignored : {"", "relative/dir"}) {
        qputenv("XDG_DATA_HOME", ignored);
        EXPECT_EQ(QVUserDataFolder(), QDir::homePath() + "/.local/share/Qorvane/") << ignored;
    }
}

TEST(Folders, ProgramFolderIsTheExecutablesFolder) {
    const QString folder = QVProgramFolder();
    EXPECT_TRUE(folder.endsWith('/'));
    EXPECT_EQ(folder, QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath() + "/");
}

TEST(Folders, PreferenceFolderChoice) {
    QTemporaryDir dir;
    const QString program = dir.filePath("prog");
    const QString user = dir.filePath("user/deeper");
    QDir().mkpath(program);

    // Without the marker: the user folder, created on demand.
    EXPECT_EQ(QVPrefsFolder(program, user), user + "/");
    EXPECT_TRUE(QFileInfo(user).isDir());

    // With the marker in a writable program folder: the program folder.
    QFile(program + "/QV.portable").open(QIODevice::WriteOnly);
    EXPECT_EQ(QVPrefsFolder(program + "/", user), program + "/");

    // A user folder that cannot be created is still returned; the failure is only logged.
    QFile(dir.filePath("file")).open(QIODevice::WriteOnly);
    EXPECT_EQ(QVPrefsFolder(dir.filePath("nowhere"), dir.filePath("file/Qorvane")),
              dir.filePath("file/Qorvane/"));
}

TEST(Folders, ReadOnlyProgramFolderIsNotPortable) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write to any folder";
    QTemporaryDir dir;
    const QString program = dir.filePath("prog");
    QDir().mkpath(program);
    QFile(program + "/QV.portable").open(QIODevice::WriteOnly);
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(QVPrefsFolder(program, dir.filePath("user")), dir.filePath("user") + "/");
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
