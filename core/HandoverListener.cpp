/*
 * Accepts connections on a Unix socket file and on an abstract name made from the same path, and
 * hands each descriptor to the callback. Listen sets up both sockets and the inotify watch on the
 * folder; their notifiers lead to OnReadable and OnFolderChanged. Folder events and the timer both
 * end in Check, which compares the inode at the path with the one noted by Listen and calls Listen
 * again on a mismatch. WatchWhileAmiss decides from the descriptors and notifiers whether the
 * timer must run. Everything hangs on Qt notifiers and a timer, so a running event loop is needed.
 */
#include "core/HandoverListener.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "foundation/MultiLogEx.h"

namespace qv {

namespace {

constexpr int kBacklog = 64;
constexpr int kWatchMs = 2000;
constexpr int kAcceptsPerWake = 64;  // then the event loop runs again

int OpenSpare() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// Gives 0 for a missing name and for anything but a socket; lstat keeps a symbolic link from
// passing as the socket it points to.
quint64 InodeOf(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode) ? quint64(st.st_ino) : 0;
}

}  // namespace

THandoverListener::THandoverListener(QString path, std::function<void(int)> accepted,
                                     std::function<bool()> keep)
    : FPath(std::move(path)), FAccepted(std::move(accepted)), FKeep(std::move(keep)) {
    FSpare = OpenSpare();
    FWatch.setInterval(kWatchMs);
    connect(&FWatch, &QTimer::timeout, this, [this] { Watch(); });
}

THandoverListener::~THandoverListener() {
    // The descriptor is tested first because a missing file gives 0, which equals FInode before
    // any socket was made. The inode test spares a socket another process has since put at the
    // path.
    if (FFd >= 0 && InodeOf(QFile::encodeName(FPath)) == FInode)
        ::unlink(QFile::encodeName(FPath).constData());
    Close();
    FAbstractNotifier.reset();
    if (FAbstractFd >= 0)
        ::close(FAbstractFd);
    if (FSpare >= 0)
        ::close(FSpare);
    FFolderNotifier.reset();
    if (FFolderFd >= 0)
        ::close(FFolderFd);
}

bool THandoverListener::Listen() {
    // Started before anything can fail, so that the early returns below leave the timer running
    // for another try.
    FWatch.start();
    Close();
    // The keep step comes before FollowFolder because inotify can only watch a folder that exists.
    const bool kept = !FKeep || FKeep();
    FFollowsFolder = FollowFolder();
    if (!kept) {
        WatchWhileAmiss();
        return false;
    }
    ListenWithoutAFile();
    const QByteArray path = QFile::encodeName(FPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A name must leave room for the closing zero: with the 108 bytes Linux gives sun_path, 107
    // fit and 108 are refused.
    if (path.size() >= qsizetype(sizeof(address.sun_path))) {
        Say("Handover: the socket path is too long: " + FPath);
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Say(QString("Handover: no socket: %1").arg(std::strerror(errno)));
        return false;
    }
    bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    // A socket file outlives its process, so a taken address alone does not prove a listener; only
    // a probe that connects makes this copy yield.
    FYielded = !bound && errno == EADDRINUSE && AnotherListens();
    if (FYielded) {
        ::close(fd);
        Say("Handover: another copy answers on " + FPath + "; this one listens again once it has gone");
        WatchWhileAmiss();
        return false;
    }
    if (!bound) {
        ::unlink(path.constData());  // left by a copy that died
        // The second bind can succeed only because the old name was removed; bind never reuses an
        // existing file.
        bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    if (!bound || ::listen(fd, kBacklog) != 0) {
        Say(QString("Handover: cannot listen on %1: %2")
                .arg(FPath, QString::fromLocal8Bit(std::strerror(errno))));
        ::close(fd);
        WatchWhileAmiss();
        return false;
    }
    ::chmod(path.constData(), S_IRUSR | S_IWUSR);
    FFd = fd;
    FInode = InodeOf(path);
    FNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(FNotifier.get(), &QSocketNotifier::activated, this, [this] { OnReadable(FFd, FNotifier.get()); });
    // A remembered line means trouble was logged before, so the recovery is logged too; a first
    // success stays silent. Clearing it lets the same trouble be reported again later.
    if (!FLastSaid.isEmpty())
        Log("Handover: listening again on " + FPath);
    FLastSaid.clear();
    WatchWhileAmiss();
    return true;
}

namespace {

// The address of the socket's name in the kernel's abstract namespace, with its length.
socklen_t AbstractAddress(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (name.size() + 1 > qsizetype(sizeof(address.sun_path)))
        return 0;
    // The leading zero byte marks the name as abstract. Such a name has no terminator, so the
    // length must be exact: 20 bytes give 2 + 1 + 20 = 23 on Linux, and passing the whole
    // structure would name a different socket.
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
}

}  // namespace

int THandoverListener::ConnectWithoutAFile(const QString& path) {
    sockaddr_un address;
    const socklen_t length = AbstractAddress(path, address);
    const int fd = length > 0 ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Made once and kept through later calls of Listen, since Close leaves it alone. A failure is not
// logged and does not keep the timer running; the next Listen tries again.
void THandoverListener::ListenWithoutAFile() {
    if (FAbstractFd >= 0)
        return;
    sockaddr_un address;
    const socklen_t length = AbstractAddress(FPath, address);
    const int fd = length > 0 ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0) : -1;
    if (fd < 0)
        return;
    // Taken already (a copy that runs beside this one, another user): the socket file alone serves.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, kBacklog) != 0) {
        ::close(fd);
        return;
    }
    FAbstractFd = fd;
    FAbstractNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(FAbstractNotifier.get(), &QSocketNotifier::activated, this,
            [this] { OnReadable(FAbstractFd, FAbstractNotifier.get()); });
}

// Relies on Listen having checked the path length before the copy into sun_path. The probe does
// not block, and a file left by a dead process refuses it, which counts as no listener.
bool THandoverListener::AnotherListens() const {
    const QByteArray path = QFile::encodeName(FPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A full queue (EAGAIN) is a listener too.
    const bool answers = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 ||
                         errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return answers;
}

void THandoverListener::Say(const QString& line) {
    if (line == FLastSaid)
        return;
    FLastSaid = line;
    Log(line);
}

bool THandoverListener::FollowFolder() {
    if (FFolderFd < 0) {
        FFolderFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (FFolderFd < 0)
            return false;
        FFolderNotifier = std::make_unique<QSocketNotifier>(FFolderFd, QSocketNotifier::Read);
        connect(FFolderNotifier.get(), &QSocketNotifier::activated, this, [this] { OnFolderChanged(); });
    }
    // The folder made again since is another one: the watch follows the folder the socket is in now.
    const QByteArray folder = QFile::encodeName(QFileInfo(FPath).absolutePath());
    // Adding a folder already watched only updates its existing watch, so repeated calls do not
    // pile up.
    return ::inotify_add_watch(
               FFolderFd, folder.constData(),
               IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF) >= 0;
}

void THandoverListener::OnFolderChanged() {
    alignas(inotify_event) char events[4096];
    // The events are read only to empty the queue, which would otherwise wake the notifier again
    // at once. What they say is ignored, as Check looks for itself; events from Listen's own file
    // end there with a matching inode.
    while (::read(FFolderFd, events, sizeof(events)) > 0) {
    }
    Check();
}

void THandoverListener::WatchWhileAmiss() {
    const bool amiss = FFd < 0 || FSpare < 0 || !FFollowsFolder || (FNotifier && !FNotifier->isEnabled()) ||
                       (FAbstractNotifier && !FAbstractNotifier->isEnabled());
    if (!amiss) {
        // A running timer is not started again, since that would reset its interval and frequent
        // folder events could put off the tick.
        FWatch.stop();
    } else if (!FWatch.isActive()) {
        FWatch.start();
    }
}

void THandoverListener::Close() {
    // The notifier goes before its descriptor is closed, so it never watches a closed or reused
    // number.
    FNotifier.reset();
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
}

void THandoverListener::OnReadable(int listening, QSocketNotifier* notifier) {
    // Connections left after the last round wake the notifier again, as the socket is still
    // readable.
    for (int i = 0; i < kAcceptsPerWake && listening >= 0; ++i) {
        const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            FExhaustedSaid = false;
            FAccepted(fd);
            continue;
        }
        const int error = errno;
        if (error == EINTR || error == ECONNABORTED)
            continue;
        if (error == EAGAIN || error == EWOULDBLOCK)
            return;
        if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM) {
            // Logged once per shortage; the next successful accept arms the message again.
            if (!FExhaustedSaid)
                Log(QString("Handover: a connection refused, no descriptor free (%1)")
                        .arg(std::strerror(error)));
            FExhaustedSaid = true;
            DropOneWithSpare(listening, notifier);
            return;
        }
        Log(QString("Handover: accept failed (%1); still listening").arg(std::strerror(error)));
        return;
    }
}

// A connection left in the queue would wake the notifier endlessly. Closing the spare frees one
// descriptor to accept it with, and closing that one makes room to open the spare again.
void THandoverListener::DropOneWithSpare(int listening, QSocketNotifier* notifier) {
    if (FSpare < 0) {
        // Nothing to take it with: the connection waits, and the watch listens again.
        if (notifier)
            notifier->setEnabled(false);
        WatchWhileAmiss();
        return;
    }
    ::close(FSpare);
    const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    FSpare = OpenSpare();
    WatchWhileAmiss();
}

void THandoverListener::Watch() {
    // The spare is renewed before the notifiers are enabled, so a connection still waiting can be
    // dropped if descriptors remain short.
    if (FSpare < 0)
        FSpare = OpenSpare();
    if (FNotifier && !FNotifier->isEnabled())
        FNotifier->setEnabled(true);
    if (FAbstractNotifier && !FAbstractNotifier->isEnabled())
        FAbstractNotifier->setEnabled(true);
    Check();
}

void THandoverListener::Check() {
    // Its own socket made again, a lock file: only what went is made again.
    if (FFd >= 0 && InodeOf(QFile::encodeName(FPath)) == FInode) {
        if (FKeep)
            FKeep();
        if (!FFollowsFolder)
            FFollowsFolder = FollowFolder();
        WatchWhileAmiss();
        return;
    }
    // After yielding, the path belongs to another copy and nothing of this one is gone, so Listen
    // probes again without this message.
    if (!FYielded)
        Say("Handover: the socket is gone; listening again on " + FPath);
    Listen();
}

}  // namespace qv
