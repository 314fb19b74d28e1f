#include "core/InstanceLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace qv {

namespace {

constexpr int kTakeAttempts = 8;  // the name may be removed between the open and the lock

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

TInstanceLock::TInstanceLock(QString path) : FPath(std::move(path)) {}

TInstanceLock::~TInstanceLock() {
    Release();
}

TInstanceLock::TTake TInstanceLock::Take(QString* why) {
    if (Held())
        return TTake::Taken;
    Release();
    for (int i = 0; i < kTakeAttempts; ++i) {
        const TTake result = TakeOnce(why);
        if (result != TTake::Taken || FFd >= 0)
            return result;
    }
    return TTake::HeldElsewhere;
}

// Taken with FFd < 0: the name went between the open and the lock; the caller tries again.
TInstanceLock::TTake TInstanceLock::TakeOnce(QString* why) {
    const QByteArray path = QFile::encodeName(FPath);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int error = errno;
        if (why) {
            *why = error == EISDIR  ? QStringLiteral("the lock is a directory")
                   : error == ELOOP ? QStringLiteral("the lock is a symbolic link")
                                    : QString::fromLocal8Bit(std::strerror(error));
        }
        return TTake::Refused;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::getuid()) {
        ::close(fd);
        if (why)
            *why = QStringLiteral("the lock is not a file of this user");
        return TTake::Refused;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return TTake::HeldElsewhere;
    }
    struct stat named {};
    if (::lstat(path.constData(), &named) != 0 || !SameFile(named, opened)) {
        ::close(fd);
        return TTake::Taken;  // locked a file that is gone: the caller tries again
    }
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) != pid.size()) {
        // The lock holds without its pid: only the pid shown to a second start is missing.
    }
    FFd = fd;
    return TTake::Taken;
}

bool TInstanceLock::Held() const {
    if (FFd < 0)
        return false;
    struct stat opened {
    }, named{};
    return ::fstat(FFd, &opened) == 0 && ::lstat(QFile::encodeName(FPath).constData(), &named) == 0 &&
           SameFile(opened, named);
}

void TInstanceLock::Release() {
    if (FFd < 0)
        return;
    if (Held())
        ::unlink(QFile::encodeName(FPath).constData());
    ::close(FFd);
    FFd = -1;
}

qint64 TInstanceLock::OwnerPid() const {
    QFile file(FPath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readLine(32).trimmed().toLongLong();
}

}  // namespace qv
