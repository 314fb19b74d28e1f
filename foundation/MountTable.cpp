/*
 * Finds out whether a path's volume responds by resolving the path, looking for its mount in the
 * table and asking the mount point with statfs. The table is read anew on each call, so mounts
 * that come and go are seen.
 */
#include "foundation/MountTable.h"

#include <QDir>
#include <QFile>

#include <stdlib.h>
#include <sys/statfs.h>
#include <unistd.h>

#include "foundation/FileNameBytes.h"
#include "platform/OpticalDrives.h"

namespace qv {

namespace {

// An unreadable table gives an empty list, which ends as Unknown and not as an error.
QList<MountEntry> ReadMountTable(const QString& mountTable) {
    QFile file(mountTable);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseMounts(file.readAll());
}

// The path as the kernel sees it: a file that exists with its links followed, any other as written.
QString RealPath(const QString& path) {
    // With a null second argument realpath allocates the result, which has to be freed here.
    if (char* real = ::realpath(FileNameBytes(path).constData(), nullptr)) {
        const QString resolved = FileNameFromBytes(real);
        ::free(real);
        return resolved;
    }
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
}

// The mount point is asked, not the file, so a missing file on a working volume still counts as
// Answers.
bool MountPointAnswers(const QString& mountPoint) {
    struct statfs info {};
    return ::statfs(FileNameBytes(mountPoint).constData(), &info) == 0;
}

}  // namespace

TVolumeAnswer VolumeAnswerOf(const QString& path, const QString& mountTable) {
    const std::optional<MountEntry> mount = MountOf(ReadMountTable(mountTable), RealPath(path));
    if (!mount)
        return TVolumeAnswer::Unknown;
    return MountPointAnswers(mount->MountPoint) ? TVolumeAnswer::Answers : TVolumeAnswer::Silent;
}

bool VolumeReadyFor(const QString& path, const QString& mountTable) {
    switch (VolumeAnswerOf(path, mountTable)) {
        case TVolumeAnswer::Answers:
            return true;
        case TVolumeAnswer::Silent:
            return false;
        case TVolumeAnswer::Unknown:
            break;
    }
    return ::access(FileNameBytes(path).constData(), R_OK) == 0;
}

}  // namespace qv
