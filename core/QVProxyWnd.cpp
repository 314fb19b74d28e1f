/*
 * Finds out at start-up whether another copy already answers on the local socket, then either
 * hands it the command line or becomes the copy that listens. IsCopyExists comes first: it
 * prepares the folder, tries the socket, then the lock, and Listen refuses to work unless that
 * left the lock held. On the sending side SendDataToCopy encodes, frames, connects and waits for a
 * one-byte answer. On the receiving side OnAccepted admits a connection, OnReadyRead cuts the
 * stream into length-prefixed bodies, and TakeBody gathers parts until a full record ends the
 * hand-over. FInProgress and FPartsIn hold the state of connections still being read.
 */
#include "core/QVProxyWnd.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include "core/CmdLine.h"
#include "core/HandoverListener.h"
#include "core/InstanceLock.h"
#include "foundation/MultiLogEx.h"

namespace qv {

namespace {

constexpr int kConnectWaitMs = 500;
constexpr int kRetryMs = 20;
// Bounds each wait for the sender's bytes to drain and the wait for the answer. The answer comes
// only after the receiver's handler returns, so a slow handler counts against it.
constexpr int kAnswerWaitMs = 30000;
constexpr char kAck = 'A';
// TakeBody finds a connection's timer among the socket's children by this name.
const QString kDeadlineName = QStringLiteral("handoverDeadline");

// Puts a 4-byte big-endian length in front of the body, which OnReadyRead uses to find where it
// ends. A 5-byte body becomes 9 bytes starting 00 00 00 05.
QByteArray WithLength(const QByteArray& body) {
    QByteArray framed;
    QDataStream out(&framed, QIODevice::WriteOnly);
    out << quint32(body.size());
    return framed + body;
}

}  // namespace

// Asks the kernel for the peer's credentials, so the answer does not depend on anything the peer
// sends. A failed query counts as a different user.
bool PeerIsSameUser(qintptr socketDescriptor) {
    struct ucred cred {};
    socklen_t len = sizeof(cred);
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == getuid();
}

CQVProxyWindow::CQVProxyWindow(quint32 pid, const QString& appName, const QString& runtimeDir)
    : AppName(appName), PID(pid), FFolder(runtimeDir.isEmpty() ? DefaultFolder() : runtimeDir) {}

CQVProxyWindow::~CQVProxyWindow() {
    // The listener goes first because its callback KeepFolderAndLock uses FLock, and so that the
    // lock is not released while this copy still listens.
    FListener.reset();
    FLock.reset();
}

QString CQVProxyWindow::DefaultFolder() {
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // PrepareFolder's mkdir makes only the last path component, so the base must already exist.
    // Otherwise the temporary folder is used, with the user id in the name to keep users who share
    // it apart, as in /tmp/qorvane-1000.
    if (base.isEmpty() || !QFileInfo(base).isDir()) {
        base = QDir::tempPath() + "/qorvane-" + QString::number(getuid());
        return base;
    }
    return base + "/qorvane";
}

QString CQVProxyWindow::SocketPath() const {
    return FFolder + "/instance.sock";
}

// The result is whether why is still empty at the end, so callers must pass an empty string.
bool CQVProxyWindow::PrepareFolder(QString& why) {
    const QByteArray path = QFile::encodeName(FFolder);
    // Creating first and inspecting afterwards avoids a gap between a check and the creation.
    // EEXIST is not an error here: the checks below decide whether what is there will do.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st {};
    // lstat looks at the entry itself; stat would follow a symbolic link and report on its target.
    if (::lstat(path.constData(), &st) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
    } else if (S_ISLNK(st.st_mode)) {
        why = QStringLiteral("it is a symbolic link");
    } else if (!S_ISDIR(st.st_mode)) {
        why = QStringLiteral("it is not a folder");
    } else if (st.st_uid != getuid()) {
        why = QStringLiteral("it belongs to another user");
    } else {
        // The owner needs all three bits: mode 0500 is refused. Extra bits for others are taken
        // away instead, so 0755 becomes 0700.
        if ((st.st_mode & 0700) != 0700)
            why = QStringLiteral("it is read-only");
        else if ((st.st_mode & 0077) != 0)
            ::chmod(path.constData(), 0700);
    }
    return why.isEmpty();
}

// On true FPeer is connected and its peer's user has been checked; on false FPeer is null. Callers
// use FPeer without testing it again.
bool CQVProxyWindow::ConnectToRunning() {
    FPeer = std::make_unique<QLocalSocket>();
    FPeer->connectToServer(SocketPath());
    if (!FPeer->waitForConnected(kConnectWaitMs)) {
        // The folder may be gone, with a running copy that did not make it again yet.
        const int fd = THandoverListener::ConnectWithoutAFile(SocketPath());
        // Once setSocketDescriptor succeeds the socket owns the descriptor; until then it has to
        // be closed by hand.
        if (fd < 0 || !FPeer->setSocketDescriptor(fd)) {
            if (fd >= 0)
                ::close(fd);
            FPeer.reset();
            return false;
        }
    }
    if (!PeerIsSameUser(FPeer->socketDescriptor())) {
        Log("CQVProxyWindow: the socket is another user's: " + SocketPath());
        FPeer.reset();
        return false;
    }
    return true;
}

// The lock's holder is starting, or making its socket again.
bool CQVProxyWindow::WaitForRunning(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!ConnectToRunning()) {
        // Time is checked only after a failed attempt, so there is at least one attempt, and a
        // slow last one can run past ms.
        if (timer.elapsed() >= ms)
            return false;
        QThread::msleep(kRetryMs);
    }
    return true;
}

bool CQVProxyWindow::IsCopyExists() {
    PrevParWnd = -1;
    FRefusal.clear();
    bool exists = false;
    QString why;
    if (!PrepareFolder(why)) {
        FRefusal = why;
        Log("CQVProxyWindow: the runtime folder is refused (" + why + "): " + FFolder);
    } else {
        FLock = std::make_unique<TInstanceLock>(FFolder + "/instance.lock");
        // A running copy answers whatever became of its lock file.
        exists = ConnectToRunning();
        if (!exists) {
            // The lock decides between copies starting together when nobody answers on the socket.
            // Only the Taken case can set FLockHeld; a refusal leaves exists false, so this copy
            // goes on without the lock.
            switch (FLock->Take(&why)) {
                case TInstanceLock::TTake::Taken:
                    // A running copy that lost its files may have made its socket again meanwhile.
                    exists = ConnectToRunning();
                    if (exists)
                        FLock->Release();
                    FLockHeld = !exists;
                    break;
                case TInstanceLock::TTake::HeldElsewhere:
                    // The holder may not have its socket up yet, so it is given a while to answer
                    // before this copy goes on as a further instance.
                    exists = WaitForRunning(kConnectWaitMs);
                    break;
                case TInstanceLock::TTake::Refused:
                    FRefusal = why;
                    Log("CQVProxyWindow: the lock is refused (" + why + "): " + FLock->Path());
                    break;
            }
        }
        if (exists)
            PrevParWnd = qint32(FLock->OwnerPid());
        FPeer.reset();  // the hand-over connects again once its record is made
    }
    if (exists) {
        Log(QString("IsCopyExists: TRUE(parWnd: 0, prevParWnd: %1, PID: %2)").arg(PrevParWnd).arg(PID));
    } else {
        Log(QString("IsCopyExists: FALSE(0, %1, PID: %2)").arg(PrevParWnd).arg(PID));
    }
    return exists;
}

// Called back by the listener. FLock is set by then, because Listen creates the listener only when
// IsCopyExists left the lock held.
bool CQVProxyWindow::KeepFolderAndLock() {
    QString why;
    if (PrepareFolder(why) && FLock->Take(&why) != TInstanceLock::TTake::Refused) {
        if (!FRefusal.isEmpty())
            Log("CQVProxyWindow: the runtime folder is fine again: " + FFolder);
        FRefusal.clear();
        return true;  // the socket is made again even while a starting copy holds the lock
    }
    // FRefusal doubles as the "already told" mark: the log line and FRefusedSaid come on the first
    // failure, then not again until a success clears it.
    if (FRefusal.isEmpty()) {
        FRefusal = why;
        Log("CQVProxyWindow: the runtime folder is refused (" + why + "): " + FFolder);
        if (FRefusedSaid)
            FRefusedSaid(why);
    }
    return false;
}

QByteArray CQVProxyWindow::EncodeRecord(const THandoverRecord& record) {
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    // Pins the stream format so that both copies agree on the layout whatever Qt version each runs
    // with. The field order must match DecodeRecord.
    out.setVersion(QDataStream::Qt_6_0);
    out << RecordMagic << record.dwData << record.CurrentDir << record.Arguments << record.Focus
        << record.ActivationToken;
    return body;
}

namespace {

// Reads the fields EncodeRecord writes (big-endian numbers, texts as a byte length and UTF-16), checking
// every count and length against the bytes that are left before anything is allocated for it.
class TRecordReader {
public:
    // Keeps a reference, not a copy: the array must outlive the reader.
    explicit TRecordReader(const QByteArray& data) : FData(data) {}

    bool ReadU32(quint32& value) {
        if (Left() < 4)
            return false;
        const auto* p = reinterpret_cast<const uchar*>(FData.constData() + FPos);
        // The first byte is the highest: 51 56 48 31 gives 0x51564831, which is RecordMagic.
        value = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
        FPos += 4;
        return true;
    }

    bool ReadBool(bool& value) {
        if (Left() < 1)
            return false;
        value = FData[FPos++] != 0;
        return true;
    }

    bool ReadText(QString& text) {
        quint32 bytes = 0;
        if (!ReadU32(bytes))
            return false;
        // QDataStream writes this length for a null QString, with no characters after it. It must
        // be tested before the parity check, which would refuse it as odd.
        if (bytes == 0xFFFFFFFFu) {
            text = QString();
            return true;
        }
        // The length counts bytes, two for each UTF-16 unit, so an odd one is malformed. The text
        // "ab" arrives as 00 00 00 04 00 61 00 62.
        if (bytes % 2 != 0 || bytes > Left())
            return false;
        text.resize(bytes / 2);
        const auto* p = reinterpret_cast<const uchar*>(FData.constData() + FPos);
        for (quint32 i = 0; i < bytes / 2; ++i)
            text[i] = QChar(char16_t(p[2 * i] << 8 | p[2 * i + 1]));
        FPos += bytes;
        return true;
    }

    bool ReadTextList(QStringList& list) {
        quint32 count = 0;
        // With 12 bytes left a count above 3 is refused, so a made-up count cannot make reserve
        // ask for a huge block.
        if (!ReadU32(count) || count > Left() / 4)  // every text takes at least its 4-byte length
            return false;
        list.clear();
        list.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            QString text;
            if (!ReadText(text))
                return false;
            list.append(text);
        }
        return true;
    }

    bool AtEnd() const { return Left() == 0; }

private:
    qsizetype Left() const { return FData.size() - FPos; }

    const QByteArray& FData;
    qsizetype FPos = 0;
};

}  // namespace

bool CQVProxyWindow::DecodeRecord(const QByteArray& data, THandoverRecord& record) {
    TRecordReader in(data);
    quint32 magic = 0;
    // Fields are read into a local and moved out only at the end, so the caller's record is
    // unchanged on failure.
    THandoverRecord read;
    if (!in.ReadU32(magic) || magic != RecordMagic)
        return false;
    if (!in.ReadU32(read.dwData) || !in.ReadText(read.CurrentDir) || !in.ReadTextList(read.Arguments) ||
        !in.ReadBool(read.Focus) || !in.ReadText(read.ActivationToken) || !in.AtEnd()) {
        return false;
    }
    record = std::move(read);
    return true;
}

QByteArray CQVProxyWindow::EncodePart(const QStringList& arguments) {
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << PartMagic << arguments;
    return body;
}

// Tells part records from full ones by the magic, which is how TakeBody picks its path. The
// caller's list changes only on success.
bool CQVProxyWindow::DecodePart(const QByteArray& data, QStringList& arguments) {
    TRecordReader in(data);
    quint32 magic = 0;
    QStringList read;
    if (!in.ReadU32(magic) || magic != PartMagic || !in.ReadTextList(read) || !in.AtEnd())
        return false;
    arguments = std::move(read);
    return true;
}

QList<QByteArray> CQVProxyWindow::EncodeHandover(const THandoverRecord& record) {
    QByteArray whole = EncodeRecord(record);
    if (whole.size() <= PartSize)
        return {whole};
    constexpr qint64 kPartStart = 2 * sizeof(quint32);  // the magic and the count
    QList<QByteArray> bodies;
    QStringList part;
    qint64 partBytes = kPartStart;
    for (const QString& argument : record.Arguments) {
        // Mirrors the stream format: a 4-byte length plus two bytes for each UTF-16 unit.
        const qint64 bytes = qint64(sizeof(quint32)) + 2 * argument.size();
        // Arguments of 10000 characters take 20004 bytes each, so three make a part of 60020 bytes
        // and a fourth would pass 65536. An argument too big for PartSize still gets a part to
        // itself, because an empty part is not flushed.
        if (!part.isEmpty() && partBytes + bytes > PartSize) {
            bodies << EncodePart(part);
            part.clear();
            partBytes = kPartStart;
        }
        part << argument;
        partBytes += bytes;
    }
    if (!part.isEmpty())
        bodies << EncodePart(part);
    // The record without arguments goes last because the receiver takes a full record as the end
    // of the hand-over.
    THandoverRecord last = record;
    last.Arguments.clear();
    bodies << EncodeRecord(last);
    return bodies;
}

THandoverSent CQVProxyWindow::SendDataToCopy(const THandoverRecord& record) {
    Log(QString("SendDataToCopy (parWnd: 0, prevParWnd: %1, PID: %2): %3")
            .arg(PrevParWnd)
            .arg(PID)
            .arg(CmdLineText(record.Arguments)));
    // Made before connecting: a long command line takes a while to encode on a busy machine, longer than
    // the running copy waits for a connection's record.
    QList<QByteArray> bodies = EncodeHandover(record);
    qint64 total = 0;
    // Counts the length prefixes too, as TakeBody does, so both sides measure MaxHandoverSize
    // alike.
    for (const QByteArray& body : bodies)
        total += qint64(sizeof(quint32)) + body.size();
    THandoverSent sent = THandoverSent::Taken;
    if (total > MaxHandoverSize) {
        Log(QString("SendDataToCopy: the command line is too long to hand over (%1 bytes); only the focus "
                    "request is sent")
                .arg(total));
        THandoverRecord focusOnly = record;
        focusOnly.Arguments.clear();
        bodies = {EncodeRecord(focusOnly)};
        // Provisional: it is returned only if the answer arrives, otherwise the result is
        // NotTaken.
        sent = THandoverSent::TooLong;
    }
    QByteArray frames;
    for (const QByteArray& body : bodies)
        frames += WithLength(body);
    if (!ConnectToRunning()) {
        Log("SendDataToCopy: the running copy does not answer any more");
        return THandoverSent::NotTaken;
    }
    FPeer->write(frames);
    while (FPeer->bytesToWrite() > 0) {
        if (!FPeer->waitForBytesWritten(kAnswerWaitMs)) {
            Log("SendDataToCopy: the running copy does not read the command line");
            return THandoverSent::NotTaken;
        }
    }
    QElapsedTimer timer;
    timer.start();
    while (FPeer->bytesAvailable() < 1 && timer.elapsed() < kAnswerWaitMs) {
        if (!FPeer->waitForReadyRead(int(kAnswerWaitMs - timer.elapsed())))
            break;
    }
    // After a time-out or a closed connection read gives an empty array, which does not match, so
    // silence counts as a refusal.
    const bool acknowledged = FPeer->read(1) == QByteArray(1, kAck);
    FPeer->disconnectFromServer();
    if (!acknowledged) {
        Log("SendDataToCopy: the running copy did not take the command line");
        return THandoverSent::NotTaken;
    }
    return sent;
}

bool CQVProxyWindow::Listening() const {
    return FListener && FListener->IsListening();
}

bool CQVProxyWindow::Listen(THandler handler) {
    // The handler is stored even when the lock is not held, but without a listener no connection
    // reaches it.
    FHandler = std::move(handler);
    if (!FLockHeld)
        return false;
    FListener = std::make_unique<THandoverListener>(
        SocketPath(), [this](int fd) { OnAccepted(fd); }, [this] { return KeepFolderAndLock(); });
    return FListener->Listen();
}

void CQVProxyWindow::OnAccepted(int fd) {
    // The user is checked before the cap, so another user's connections cannot push out this
    // user's.
    if (!PeerIsSameUser(fd)) {
        Log("CQVProxyWindow: handover from another user refused");
        ::close(fd);
        return;
    }
    if (FInProgress.size() >= MaxConnectionsInProgress) {
        // Said once a burst: a flood of idle connections would otherwise write a line for each.
        if (FClosedInBurst++ == 0)
            Log("CQVProxyWindow: too many handovers at once; the oldest are closed");
        // With 16 connections open the 17th closes the first. It is taken off the list here; its
        // parts go when the destroyed signal runs LeaveInProgress.
        QLocalSocket* oldest = FInProgress.takeFirst();
        oldest->abort();
        oldest->deleteLater();
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(fd)) {
        ::close(fd);
        delete socket;
        return;
    }
    FInProgress.append(socket);
    // Covers every way a socket can end, including time-out and hang-up, so no list or hash keeps
    // a pointer to a deleted socket.
    connect(socket, &QObject::destroyed, this, [this, socket] { LeaveInProgress(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    // A sender writes its record at once: one that is silent or drips is not waited for.
    auto* deadline = new QTimer(socket);
    // The timer is the socket's child and dies with it.
    deadline->setObjectName(kDeadlineName);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    deadline->start(RecordDeadlineMs);
    // Handles bytes that are already buffered, for which no further readyRead might come.
    if (socket->bytesAvailable() > 0)
        OnReadyRead(socket);
}

// The burst of connections ends when none is in progress any more.
void CQVProxyWindow::LeaveInProgress(QLocalSocket* socket) {
    // Runs twice for a completed hand-over, from TakeBody and again when the socket is destroyed;
    // the second removal finds nothing.
    FInProgress.removeOne(socket);
    FPartsIn.remove(socket);
    if (!FInProgress.isEmpty() || FClosedInBurst == 0)
        return;
    // Twenty idle connections at once mean 4 closed and one summary line. A single closure was
    // already covered by the line OnAccepted wrote.
    if (FClosedInBurst > 1)
        Log(QString("CQVProxyWindow: %1 handovers were closed unread in that burst").arg(FClosedInBurst));
    FClosedInBurst = 0;
}

void CQVProxyWindow::Refuse(QLocalSocket* socket, const QString& why) {
    Log("CQVProxyWindow: " + why);
    FPartsIn.remove(socket);
    // Aborting emits disconnected, which schedules the socket's deletion, so it is not deleted
    // here while callers are still using it.
    socket->abort();
}

// Several records may have come in one read: each whole one is taken.
void CQVProxyWindow::OnReadyRead(QLocalSocket* socket) {
    const QPointer<QLocalSocket> alive(socket);
    while (alive && socket->bytesAvailable() >= qint64(sizeof(quint32))) {
        // The length is only peeked at, so an incomplete record stays whole in the buffer and the
        // next readyRead starts again from its prefix. A 100-byte body is taken once 104 bytes are
        // there.
        QDataStream lengthIn(socket->peek(sizeof(quint32)));
        quint32 length = 0;
        lengthIn >> length;
        // Tested before waiting for the body, so an oversized one is refused on its prefix alone.
        if (length > MaxRecordSize) {
            Refuse(socket, QString("oversized handover refused (%1 bytes)").arg(length));
            return;
        }
        if (socket->bytesAvailable() < qint64(sizeof(quint32)) + length)
            return;
        socket->read(sizeof(quint32));
        if (!TakeBody(socket, socket->read(length)))
            return;
    }
}

bool CQVProxyWindow::TakeBody(QLocalSocket* socket, const QByteArray& body) {
    auto* deadline = socket->findChild<QTimer*>(kDeadlineName, Qt::FindDirectChildrenOnly);
    // Creates an empty entry for the connection's first record. The reference is valid only until
    // Refuse or LeaveInProgress removes that entry.
    TPartsIn& in = FPartsIn[socket];
    in.Bytes += qint64(sizeof(quint32)) + body.size();
    // The running total stops a sender from getting past the limit with many parts that are each
    // small enough.
    if (in.Bytes > MaxHandoverSize) {
        Refuse(socket, QString("oversized handover refused (over %1 bytes)").arg(in.Bytes));
        return false;
    }
    QStringList part;
    if (DecodePart(body, part)) {
        in.Arguments += part;
        // A long command line is given its time part by part.
        if (deadline)
            deadline->start(RecordDeadlineMs);
        return true;
    }
    THandoverRecord record;
    if (!DecodeRecord(body, record) || record.dwData != 0) {
        Refuse(socket, "malformed handover refused");
        return false;
    }
    // Parts came first, so their arguments go in front of the record's own. They are moved out
    // before LeaveInProgress drops the entry they live in.
    if (!in.Arguments.isEmpty())
        record.Arguments = std::move(in.Arguments) + record.Arguments;
    // Leaving the list before the handler runs keeps new connections from closing this one as the
    // oldest.
    LeaveInProgress(socket);
    // The handler may take longer than RecordDeadlineMs, and the timer would then abort the socket
    // before the answer is written.
    if (deadline)
        deadline->stop();
    // The handler may run the event loop, where the sender's time-out can close the socket.
    const QPointer<QLocalSocket> alive(socket);
    if (FHandler)
        FHandler(record);
    if (!alive)
        return false;
    // Written only after the handler has returned, so the sender's Taken means the command line
    // was processed, not just received.
    socket->write(QByteArray(1, kAck));
    socket->flush();
    // The sender hangs up once it has read the answer; one that does not is not waited for either.
    if (deadline)
        deadline->start(RecordDeadlineMs);
    return false;  // one hand-over a connection
}

}  // namespace qv
