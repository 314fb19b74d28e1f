#pragma once
// Whether the volume a local file lies on answers, told from the kernel's table of mounts. Where the table
// names no mount that holds the file (a chroot whose root is no mount point, a table that cannot be read),
// the volume cannot be told, and the file itself decides.
#include <QString>

namespace qv {

inline constexpr char kMountTablePath[] = "/proc/self/mounts";

enum class TVolumeAnswer {
    Answers,  // the mount that holds the path can be asked (statfs)
    Silent,   // it cannot: a removed disc's mount point, a share gone away
    Unknown,  // no mount in the table holds the path, or the table cannot be read
};

// The answer of the volume the path lies on (the file itself when it exists, with its links followed),
// by the mount table at `mountTable` (a file in the format of /proc/mounts).
TVolumeAnswer VolumeAnswerOf(const QString& path, const QString& mountTable = kMountTablePath);

// Whether the file's volume lets it be opened: the volume answers, or it cannot be told and the file
// exists and can be read.
bool VolumeReadyFor(const QString& path, const QString& mountTable = kMountTablePath);

}  // namespace qv
