// Whether a file's volume answers, told from a mount table written by the test: where no mount in the
// table holds the file (a chroot whose root is no mount point, a table that cannot be read), a file that
// exists and can be read is played.
#include "foundation/MountTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QString WriteText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

TEST(MountTable, AFileIsReadyWhereItsMountAnswersOrNoMountCanBeTold) {
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString film = WriteText(root + "/my films/a.mkv", "x");
    const QString linked = root + "/link.mkv";
    ASSERT_TRUE(QFile::link(film, linked));
    // The table writes a blank in a mount point as "\040".
    const QByteArray folder = QFile::encodeName(root).replace(" ", "\\040");
    const QByteArray films = folder + "/my\\040films";
    using qv::TVolumeAnswer;
    const struct {
        const char* Name;
        QByteArray Table;  // null: no table at all
        QString Path;
        TVolumeAnswer Answer;
        bool Ready;
    } cases[] = {
        {"root is a mount", "/dev/sda1 / ext4 rw 0 0\n", film, TVolumeAnswer::Answers, true},
        {"the folder is a mount", "proc /proc proc rw 0 0\ntmpfs " + films + " tmpfs rw 0 0\n", film,
         TVolumeAnswer::Answers, true},
        {"chroot: no mount holds the file", "proc /proc proc rw 0 0\nsysfs /sys sysfs rw 0 0\n", film,
         TVolumeAnswer::Unknown, true},
        {"chroot: a missing file", "proc /proc proc rw 0 0\n", root + "/my films/gone.mkv",
         TVolumeAnswer::Unknown, false},
        {"an empty table", "\n", film, TVolumeAnswer::Unknown, true},
        {"no table", QByteArray(), film, TVolumeAnswer::Unknown, true},
        {"a mount point that went away",
         "/dev/sda1 / ext4 rw 0 0\nserver:/share " + folder + "/share nfs rw 0 0\n", root + "/share/b.mkv",
         TVolumeAnswer::Silent, false},
        {"a link to a file on a mount", "proc /proc proc rw 0 0\ntmpfs " + films + " tmpfs rw 0 0\n", linked,
         TVolumeAnswer::Answers, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString table = c.Table.isNull() ? root + "/no table" : WriteText(root + "/mounts", c.Table);
        EXPECT_EQ(qv::VolumeAnswerOf(c.Path, table), c.Answer);
        EXPECT_EQ(qv::VolumeReadyFor(c.Path, table), c.Ready);
    }
}

}  // namespace
