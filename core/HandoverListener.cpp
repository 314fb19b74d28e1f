#include "core/HandoverListener.h"

#include <QFile>
#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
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

quint64 InodeOf(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode) ? quint64(st.st_ino) : 0;
}

}  // namespace

THandoverListener::THandoverListener(QString path, std::function<void(int)> accepted)
    : FPath(std::move(path)), FAccepted(std::move(accepted)) {
    FSpare = OpenSpare();
    FWatch.setInterval(kWatchMs);
    connect(&FWatch, &QTimer::timeout, this, [this] { Watch(); });
}

THandoverListener::~THandoverListener() {
    if (FFd >= 0 && InodeOf(QFile::encodeName(FPath)) == FInode)
        ::unlink(QFile::encodeName(FPath).constData());
    Close();
    if (FSpare >= 0)
        ::close(FSpare);
}

bool THandoverListener::Listen() {
    FWatch.start();
    Close();
    const QByteArray path = QFile::encodeName(FPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof(address.sun_path))) {
        Log("Handover: the socket path is too long: " + FPath);
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Log(QString("Handover: no socket: %1").arg(std::strerror(errno)));
        return false;
    }
    ::unlink(path.constData());  // left by a copy that died
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, kBacklog) != 0) {
        Log(QString("Handover: cannot listen on %1: %2")
                .arg(FPath, QString::fromLocal8Bit(std::strerror(errno))));
        ::close(fd);
        return false;
    }
    ::chmod(path.constData(), S_IRUSR | S_IWUSR);
    FFd = fd;
    FInode = InodeOf(path);
    FNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(FNotifier.get(), &QSocketNotifier::activated, this, [this] { OnReadable(); });
    return true;
}

void THandoverListener::Close() {
    FNotifier.reset();
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
}

void THandoverListener::OnReadable() {
    for (int i = 0; i < kAcceptsPerWake && FFd >= 0; ++i) {
        const int fd = ::accept4(FFd, nullptr, nullptr, SOCK_CLOEXEC);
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
            if (!FExhaustedSaid)
                Log(QString("Handover: a connection refused, no descriptor free (%1)")
                        .arg(std::strerror(error)));
            FExhaustedSaid = true;
            DropOneWithSpare();
            return;
        }
        Log(QString("Handover: accept failed (%1); still listening").arg(std::strerror(error)));
        return;
    }
}

void THandoverListener::DropOneWithSpare() {
    if (FSpare < 0) {
        // Nothing to take it with: the connection waits, and the watch listens again.
        if (FNotifier)
            FNotifier->setEnabled(false);
        return;
    }
    ::close(FSpare);
    const int fd = ::accept4(FFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    FSpare = OpenSpare();
}

void THandoverListener::Watch() {
    if (FSpare < 0)
        FSpare = OpenSpare();
    if (FNotifier && !FNotifier->isEnabled())
        FNotifier->setEnabled(true);
    if (FFd >= 0 && InodeOf(QFile::encodeName(FPath)) == FInode)
        return;
    Log("Handover: the socket is gone; listening again on " + FPath);
    Listen();
}

}  // namespace qv
