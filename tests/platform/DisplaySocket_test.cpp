// The display connection's send buffer: widened for a whole picture, never narrowed.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>

#include "platform/DisplaySocket.h"

namespace {

struct SocketPair {
    int Ends[2] = {-1, -1};
    SocketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, Ends), 0); }
    ~SocketPair() {
        ::close(Ends[0]);
        ::close(Ends[1]);
    }
    int SendBuffer() const {
        int size = 0;
        socklen_t length = sizeof size;
        ::getsockopt(Ends[0], SOL_SOCKET, SO_SNDBUF, &size, &length);
        return size;
    }
    // What one write without waiting takes of `bytes`, the other end reading nothing.
    qint64 OneWrite(qint64 bytes) const {
        const QByteArray data(bytes, 'x');
        return ::send(Ends[0], data.constData(), size_t(data.size()), MSG_DONTWAIT);
    }
};

qint64 KernelCap() {
    QFile file(QStringLiteral("/proc/sys/net/core/wmem_max"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

TEST(DisplaySocket, TheSendBufferGrowsToWhatIsAskedAsFarAsTheKernelAllowsAndNeverShrinks) {
    const int usual = SocketPair().SendBuffer();
    const qint64 cap = KernelCap();
    ASSERT_GT(cap, 0);
    const qint64 asks[] = {1000, usual / 2, usual, 3 * qint64(usual), 8 << 20, qint64(1) << 40};
    for (const qint64 asked : asks) {
        SocketPair socket;
        const int after = qv::WidenSendBuffer(socket.Ends[0], asked);
        EXPECT_EQ(after, socket.SendBuffer()) << asked;
        EXPECT_GE(after, usual) << asked;
        EXPECT_GE(after, std::min(asked, cap)) << asked;
    }
}

// A picture larger than the usual buffer goes to the socket in one write once the buffer is widened for it.
TEST(DisplaySocket, APictureLargerThanTheUsualBufferGoesInOneWriteOnceWidenedForIt) {
    SocketPair usual, widened;
    const qint64 picture = usual.SendBuffer() * 3 / 2;
    qv::WidenSendBuffer(widened.Ends[0], picture);
    EXPECT_LT(usual.OneWrite(picture), picture);
    EXPECT_EQ(widened.OneWrite(picture), picture);
}

}  // namespace
