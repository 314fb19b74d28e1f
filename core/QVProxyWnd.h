// Single-instance handover: the first copy holds a lock file and listens on a local
// socket in the user's runtime folder; a second start hands its command line (with its
// current folder) to the first copy and ends.
#pragma once

#include <QHash>
#include <QList>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace qv {

class THandoverListener;
class TInstanceLock;

// One handed-over command line.
struct THandoverRecord {
    quint32 dwData = 0;
    QString CurrentDir;       // the sender's current folder, for relative paths
    QStringList Arguments;    // the sender's arguments, without the program path
    bool Focus = true;        // bring the window to the front afterwards
    QString ActivationToken;  // XDG_ACTIVATION_TOKEN / DESKTOP_STARTUP_ID of the sender
};

// How a hand-over ended for the sender.
enum class THandoverSent {
    Taken,     // the running copy processed the whole command line
    TooLong,   // longer than a command line can be: only the focus request was sent
    NotTaken,  // the running copy did not answer, or refused it
};

class CQVProxyWindow : public QObject {
    Q_OBJECT
public:
    // Records above this size are refused by both sides: one argument of the longest the system passes
    // (128 KiB of bytes) fits in one.
    static constexpr qint64 MaxRecordSize = 512 * 1024;
    // A longer command line goes in several records of about this size: part records with its arguments
    // in order, then the record itself.
    static constexpr qint64 PartSize = 64 * 1024;
    // A whole hand-over above this size is refused by both sides. The arguments and environment of a
    // program started on Linux hold 6 MiB of bytes at most; an argument takes up to three times its bytes
    // here (a one-byte argument: its length, a UTF-16 character, no terminating zero).
    static constexpr qint64 MaxHandoverSize = 24 * 1024 * 1024;
    static constexpr quint32 RecordMagic = 0x51564831;  // "QVH1"
    static constexpr quint32 PartMagic = 0x51564850;    // "QVHP"
    // Connections being read at once; a new one past this closes the oldest.
    static constexpr int MaxConnectionsInProgress = 16;
    // A connection that has not sent a whole record by then is closed.
    int RecordDeadlineMs = 5000;

    using THandler = std::function<void(const THandoverRecord&)>;

    // runtimeDir: where the lock and the socket live; empty for the user's runtime folder.
    CQVProxyWindow(quint32 PID, const QString& AppName, const QString& runtimeDir = QString());
    ~CQVProxyWindow() override;

    // True when a running copy answers, whatever became of its lock file; false makes this copy the
    // running one (it holds the lock) or, when the lock's holder does not answer within 500 ms or the
    // folder is refused (see Refusal), a further instance.
    bool IsCopyExists();
    // Sends the record to the running copy and waits until it has been processed.
    THandoverSent SendDataToCopy(const THandoverRecord& record);
    // Starts accepting handovers; the handler runs on this object's thread. From then on the folder, the
    // lock and the socket are made again whenever they go, unless another copy answers there meanwhile.
    bool Listen(THandler handler);
    // Told when the runtime folder is refused while this copy runs (once until it is fine again).
    void OnRefused(std::function<void(const QString&)> said) { FRefusedSaid = std::move(said); }

    bool OwnsLock() const { return FLockHeld; }
    // Why the runtime folder was refused (empty when it was not): not a folder of this user's own.
    QString Refusal() const { return FRefusal; }
    QString Folder() const { return FFolder; }
    // Whether this copy takes hand-overs now (another copy may answer at the socket meanwhile).
    bool Listening() const;
    QString SocketPath() const;

    QString AppName;
    qint32 PrevParWnd = -1;
    quint32 PID = 0;

    static QByteArray EncodeRecord(const THandoverRecord& record);
    // False for a malformed record (wrong magic, truncated, trailing bytes).
    static bool DecodeRecord(const QByteArray& data, THandoverRecord& record);
    // The bodies a record is sent in: the record alone when it fits in PartSize, else part records with
    // its arguments in order and the record without them last.
    static QList<QByteArray> EncodeHandover(const THandoverRecord& record);
    static QByteArray EncodePart(const QStringList& arguments);
    // False for a malformed part record.
    static bool DecodePart(const QByteArray& data, QStringList& arguments);
    // The user-only runtime folder ($XDG_RUNTIME_DIR/qorvane), created with mode 0700.
    static QString DefaultFolder();

private:
    // The parts of a hand-over that came so far on one connection.
    struct TPartsIn {
        QStringList Arguments;
        qint64 Bytes = 0;
    };
    void OnAccepted(int fd);
    void OnReadyRead(QLocalSocket* socket);
    // Takes one whole record's body; false when the connection was closed for it, or is done.
    bool TakeBody(QLocalSocket* socket, const QByteArray& body);
    void Refuse(QLocalSocket* socket, const QString& why);
    void LeaveInProgress(QLocalSocket* socket);
    // Makes the folder when it is missing; false (with the reason) when it is not this user's own.
    bool PrepareFolder(QString& why);
    // Connects to the copy listening on the socket, when one of this user's answers there.
    bool ConnectToRunning();
    bool WaitForRunning(int ms);
    // The running copy's folder and lock, made again when they went; false while refused.
    bool KeepFolderAndLock();

    QString FFolder;
    QString FRefusal;
    std::function<void(const QString&)> FRefusedSaid;
    std::unique_ptr<TInstanceLock> FLock;
    bool FLockHeld = false;
    std::unique_ptr<THandoverListener> FListener;
    QList<QLocalSocket*> FInProgress;  // oldest first
    QHash<QLocalSocket*, TPartsIn> FPartsIn;
    int FClosedInBurst = 0;  // connections closed past the cap since none was in progress
    std::unique_ptr<QLocalSocket> FPeer;
    THandler FHandler;
};

// Checks that the process at the other end of a local socket runs as this user.
bool PeerIsSameUser(qintptr socketDescriptor);

}  // namespace qv
