#include "platform/DisplaySocket.h"

#include <sys/socket.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <optional>

#ifdef QV_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#endif

namespace qv {

namespace {

int SendBufferOf(int socket) {
    int size = 0;
    socklen_t length = sizeof size;
    return ::getsockopt(socket, SOL_SOCKET, SO_SNDBUF, &size, &length) == 0 ? size : -1;
}

// The largest size a program may ask for; none known when the system does not tell.
std::optional<qint64> SendBufferCap() {
    QFile file(QStringLiteral("/proc/sys/net/core/wmem_max"));
    bool ok = false;
    const qint64 cap = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(cap) : std::nullopt;
}

}  // namespace

int WidenSendBuffer(int socket, qint64 bytes) {
    const int now = SendBufferOf(socket);
    // The kernel keeps twice the size asked for (the rest is its own bookkeeping), capped: asked for less
    // than the buffer has, it would make the buffer smaller.
    const std::optional<qint64> cap = SendBufferCap();
    const qint64 granted = 2 * std::min(bytes, cap.value_or(bytes));
    if (now < 0 || bytes <= now || granted <= now)
        return now;
    const int wanted = int(std::min<qint64>(bytes, INT_MAX / 2));
    ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &wanted, sizeof wanted);
    return SendBufferOf(socket);
}

qint64 LargestScreenPictureBytes() {
    qint64 largest = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
        largest = std::max(largest, qint64(pixels.width()) * pixels.height() * 4);
    }
    return largest;
}

int WidenDisplaySendBuffer() {
#ifdef QV_HAVE_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (xcb_connection_t* c = x11 ? x11->connection() : nullptr)
        return WidenSendBuffer(xcb_get_file_descriptor(c), LargestScreenPictureBytes());
#endif
    return -1;
}

}  // namespace qv
