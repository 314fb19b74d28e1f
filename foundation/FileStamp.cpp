/*
 * Fills a stamp from a single stat answer, by descriptor or by name, so its values belong to one
 * moment and stamps of both kinds compare directly.
 */
#include "foundation/FileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "foundation/FileNameBytes.h"

namespace qv {

namespace {

TFileStamp StampOf(const struct stat& st) {
    return {quint64(st.st_dev),        quint64(st.st_ino),         qint64(st.st_size),
            qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec),
            qint64(st.st_ctim.tv_nsec)};
}

}  // namespace

std::optional<TFileStamp> FileStampOf(int fd) {
    struct stat st {};
    // A descriptor of -1 from a failed open gives nothing.
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return std::nullopt;
    return StampOf(st);
}

std::optional<TFileStamp> FileStampOf(const QString& name) {
    struct stat st {};
    if (name.isEmpty() || ::stat(FileNameBytes(name).constData(), &st) != 0)
        return std::nullopt;
    return StampOf(st);
}

}  // namespace qv
