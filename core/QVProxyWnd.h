// Single-instance handover: the first copy holds a lock file and listens on a local
// socket in the user's runtime folder; a second start hands its command line (with its
// current folder) to the first copy and ends.
#pragma once

#include <QList>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace qv {

class THandoverListener;

// One handed-over command line.
struct THandoverRecord {
    quint32 dwData = 0;
    QString CurrentDir;       // the sender's current folder, for relative paths
    QStringList Arguments;    // the sender's arguments, without the program path
    bool Focus = true;        // bring the window to the front afterwards
    QString ActivationToken;  // XDG_ACTIVATION_TOKEN / DESKTOP_STARTUP_ID of the sender
};

class CQVProxyWindow : public QObject {
    Q_OBJECT
public:
    // Records above this size are refused by both sides.
    static constexpr qint64 MaxRecordSize = 64 * 1024;
    static constexpr quint32 RecordMagic = 0x51564831;  // "QVH1"
    // Connections being read at once; a new one past this closes the oldest.
    static constexpr int MaxConnectionsInProgress = 16;
    // A connection that has not sent a whole record by then is closed.
    int RecordDeadlineMs = 5000;

    using THandler = std::function<void(const THandoverRecord&)>;

    // runtimeDir: where the lock and the socket live; empty for the user's runtime folder.
    CQVProxyWindow(quint32 PID, const QString& AppName, const QString& runtimeDir = QString());
    ~CQVProxyWindow() override;

    // True when a running copy answers; false makes this copy the running one
    // (it holds the lock) or, when the running copy does not answer within 500 ms,
    // a further instance.
    bool IsCopyExists();
    // Sends the record to the running copy and waits until it has been processed.
    bool SendDataToCopy(const THandoverRecord& record);
    // Starts accepting handovers; the handler runs on this object's thread.
    bool Listen(THandler handler);

    bool OwnsLock() const { return FLockHeld; }
    QString Folder() const { return FFolder; }
    QString SocketPath() const;

    QString AppName;
    qint32 PrevParWnd = -1;
    quint32 PID = 0;

    static QByteArray EncodeRecord(const THandoverRecord& record);
    // False for a malformed record (wrong magic, truncated, trailing bytes).
    static bool DecodeRecord(const QByteArray& data, THandoverRecord& record);
    // The user-only runtime folder ($XDG_RUNTIME_DIR/qorvane), created with mode 0700.
    static QString DefaultFolder();

private:
    void OnAccepted(int fd);
    void OnReadyRead(QLocalSocket* socket);
    void LeaveInProgress(QLocalSocket* socket);
    bool PrepareFolder();

    QString FFolder;
    std::unique_ptr<QLockFile> FLock;
    bool FLockHeld = false;
    std::unique_ptr<THandoverListener> FListener;
    QList<QLocalSocket*> FInProgress;  // oldest first
    int FClosedInBurst = 0;            // connections closed past the cap since none was in progress
    std::unique_ptr<QLocalSocket> FPeer;
    THandler FHandler;
};

// Checks that the process at the other end of a local socket runs as this user.
bool PeerIsSameUser(qintptr socketDescriptor);

}  // namespace qv
