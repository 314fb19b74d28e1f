// Which file a name stood for, and whether it changed since: the device and inode of the opened file
// (a file replaced or a symbolic link swapped in is another file), its size, and its modification and
// change times to the nanosecond. The change time cannot be put back by the user, so an edit that keeps the
// size and sets the modification time back still shows. It is told only at the file system's clock step:
// two changes within the same few milliseconds share it.
#pragma once

#include <QString>
#include <optional>

namespace qv {

struct TFileStamp {
    quint64 Device = 0, Inode = 0;
    qint64 Size = 0;
    qint64 ModifiedSec = 0, ModifiedNsec = 0;
    qint64 ChangedSec = 0, ChangedNsec = 0;
    bool operator==(const TFileStamp&) const = default;
};

// The stamp of an open file; nothing when it cannot be asked.
std::optional<TFileStamp> FileStampOf(int fd);
// The stamp of the file a name stands for now (links followed), asked by the name's own bytes.
std::optional<TFileStamp> FileStampOf(const QString& name);

}  // namespace qv
