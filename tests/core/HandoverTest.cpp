#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <atomic>
#include <cstring>
#include <functional>

#include "core/CmdLine.h"
#include "core/HandoverListener.h"
#include "core/QVProxyWnd.h"
#include "kit/CapturedLog.h"
#include "kit/WaitUntil.h"

using namespace qv;

namespace {

// What the second start does when it ends: 0 when its command line was taken, 5 when it was too long to
// send, 4 when it was not taken, 3 when no running copy answered.
int ExitCodeOf(THandoverSent sent) {
    return sent == THandoverSent::Taken ? 0 : sent == THandoverSent::TooLong ? 5 : 4;
}

// Runs this test binary again as a second start that hands its arguments over (read from a file: they may
// hold line breaks). big: it hands over a command line longer than any the system passes instead.
int RunSecondStart(const QString& runtimeDir, const QString& workDir, const QStringList& args,
                   QByteArray* output = nullptr, bool big = false) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_HANDOVER_DIR", runtimeDir);
    const QString argsFile = runtimeDir + "/args.bin";
    QFile file(argsFile);
    if (!file.open(QIODevice::WriteOnly))
        return -2;
    QDataStream out(&file);
    out << args;
    file.close();
    env.insert("QV_HANDOVER_ARGS", argsFile);
    if (big)
        env.insert("QV_HANDOVER_BIG", "1");
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(workDir);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kHangMs, &loop, &QEventLoop::quit);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_HandoverChild.SecondStart"});
    loop.exec();
    if (output)
        *output = child.readAll();
    return child.state() == QProcess::NotRunning ? child.exitCode() : -1;
}

void Spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

// Body of the second process; run only through RunSecondStart.
TEST(DISABLED_HandoverChild, SecondStart) {
    CQVProxyWindow proxy(quint32(QCoreApplication::applicationPid()), "Qorvane",
                         qEnvironmentVariable("QV_HANDOVER_DIR"));
    if (!proxy.IsCopyExists())
        std::exit(3);
    THandoverRecord record;
    record.CurrentDir = QDir::currentPath();
    QFile args(qEnvironmentVariable("QV_HANDOVER_ARGS"));
    if (args.open(QIODevice::ReadOnly)) {
        QDataStream in(&args);
        in >> record.Arguments;
    }
    if (qEnvironmentVariableIsSet("QV_HANDOVER_BIG")) {
        // Paths of 4,000 characters, more of them than the longest command line holds.
        const qint64 count = CQVProxyWindow::MaxHandoverSize / 8000 + 10;
        for (qint64 i = 0; i < count; ++i)
            record.Arguments << QString("/%1").arg(i, 3999, 10, QChar('x'));
    }
    std::exit(ExitCodeOf(proxy.SendDataToCopy(record)));
}

TEST(Handover, SecondProcessHandsItsCommandLineToTheFirst) {
    QTemporaryDir runtime, media;
    QFile file(media.path() + "/clip one.mkv");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    CQVProxyWindow first(1, "Qorvane", runtime.path());
    ASSERT_FALSE(first.IsCopyExists());
    ASSERT_TRUE(first.OwnsLock());
    std::vector<THandoverRecord> received;
    ASSERT_TRUE(first.Listen([&](const THandoverRecord& r) { received.push_back(r); }));

    EXPECT_EQ(RunSecondStart(runtime.path(), media.path(), {"clip one.mkv", "/ADD"}), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Arguments, QStringList({"clip one.mkv", "/ADD"}));
    // The relative path resolves against the sender's folder, not the receiver's.
    EXPECT_EQ(GetFileListEx(ReadCmdLine(received[0].Arguments, QString()), received[0].CurrentDir),
              QStringList{media.path() + "/clip one.mkv"});

    // An empty command line is handed over too.
    EXPECT_EQ(RunSecondStart(runtime.path(), media.path(), {}), 0);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[1].Arguments.isEmpty());
}

namespace {

// count arguments as a file manager hands a selection over, with the names that are hard to carry among
// them: quotes, line breaks, a byte that is no UTF-8 (kept as the program keeps it), a path of 4,000 bytes.
QStringList Selection(int count) {
    const QStringList odd{"/m/say \"hi\" 'there'.mkv", "/m/two\nlines\r\n.mkv",
                          "/m/caf" + QString(QChar(0xDC00 + 0xE9)) + ".mkv",
                          "/m/" + QString(3990, QChar('d')) + ".mkv"};
    QStringList args{"/ADD"};
    for (int i = 0; args.size() < count + 1; ++i)
        args << (i % 997 < odd.size() ? odd[i % 997]
                                      : QString("/media/films/film %1.mkv").arg(i, 6, 10, QChar('0')));
    return args;
}

}  // namespace

// A selection longer than one record goes in several: it arrives whole, in its order, as one command line.
TEST(Handover, ALongCommandLineArrivesWholeAndInOrder) {
    QTemporaryDir runtime;
    CQVProxyWindow first(1, "Qorvane", runtime.path());
    ASSERT_FALSE(first.IsCopyExists());
    std::vector<THandoverRecord> received;
    ASSERT_TRUE(first.Listen([&](const THandoverRecord& r) { received.push_back(r); }));
    for (int count : {1, 700, 750, 5000}) {
        SCOPED_TRACE(count);
        received.clear();
        const QStringList args = Selection(count);
        EXPECT_EQ(RunSecondStart(runtime.path(), runtime.path(), args), 0);
        ASSERT_EQ(received.size(), 1u) << "one command line, processed once";
        EXPECT_TRUE(received[0].Arguments == args) << received[0].Arguments.size() << " arguments came";
        EXPECT_EQ(received[0].CurrentDir, runtime.path());
    }
}

// Longer than any command line the system passes: the files are not sent (the running copy would refuse
// them), the focus request is, and the sender knows.
TEST(Handover, ACommandLineLongerThanTheSystemPassesIsNotSent) {
    QTemporaryDir runtime;
    CQVProxyWindow first(1, "Qorvane", runtime.path());
    ASSERT_FALSE(first.IsCopyExists());
    std::vector<THandoverRecord> received;
    ASSERT_TRUE(first.Listen([&](const THandoverRecord& r) { received.push_back(r); }));
    EXPECT_EQ(RunSecondStart(runtime.path(), runtime.path(), {"/ADD"}, nullptr, true),
              ExitCodeOf(THandoverSent::TooLong));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].Arguments.isEmpty());
    EXPECT_TRUE(received[0].Focus);
}

// The receiving end joins the parts of one connection to its record, and refuses a part it cannot read or
// parts past the longest command line: then nothing of that connection is taken.
TEST(Handover, PartsAreJoinedToTheirRecordAndBadOrOverlongOnesRefused) {
    QTemporaryDir runtime;
    CQVProxyWindow first(1, "Qorvane", runtime.path());
    ASSERT_FALSE(first.IsCopyExists());
    std::vector<THandoverRecord> received;
    ASSERT_TRUE(first.Listen([&](const THandoverRecord& r) { received.push_back(r); }));
    const auto frame = [](const QByteArray& body) {
        QByteArray data;
        QDataStream(&data, QIODevice::WriteOnly) << quint32(body.size());
        return data + body;
    };
    THandoverRecord last;
    last.Arguments = {"/c.mkv"};
    const QByteArray record = frame(CQVProxyWindow::EncodeRecord(last));
    const QByteArray part = frame(CQVProxyWindow::EncodePart({"/a.mkv", "/b.mkv"}));
    const QByteArray bigPart = frame(CQVProxyWindow::EncodePart(QStringList(60, QString(4000, QChar('x')))));
    QByteArray overlong;
    while (overlong.size() <= CQVProxyWindow::MaxHandoverSize)
        overlong += bigPart;
    const struct {
        const char* what;
        QByteArray bytes;
        bool taken;
    } cases[] = {
        {"two parts and the record", part + part + record, true},
        {"a part cut short", part.chopped(3) + record, false},
        {"a part that is no part", frame("QVHP and then nothing a list holds") + record, false},
        {"parts past the longest command line", overlong + record, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        received.clear();
        QLocalSocket socket;
        socket.connectToServer(first.SocketPath());
        ASSERT_TRUE(socket.waitForConnected(kHangMs));
        socket.write(c.bytes);
        EXPECT_TRUE(WaitUntil(
            [&] { return socket.bytesAvailable() > 0 || socket.state() != QLocalSocket::ConnectedState; }));
        EXPECT_EQ(socket.read(1) == "A", c.taken);
        ASSERT_EQ(received.size(), c.taken ? 1u : 0u);
        if (c.taken) {
            EXPECT_EQ(received[0].Arguments, QStringList({"/a.mkv", "/b.mkv", "/a.mkv", "/b.mkv", "/c.mkv"}));
        }
    }
}

TEST(Handover, SilentRunningCopyLetsTheSecondStartRunAsAnotherInstance) {
    QTemporaryDir runtime;
    CQVProxyWindow first(1, "Qorvane", runtime.path());
    ASSERT_FALSE(first.IsCopyExists());  // holds the lock but never listens
    CQVProxyWindow second(2, "Qorvane", runtime.path());
    EXPECT_FALSE(second.IsCopyExists());
    EXPECT_FALSE(second.OwnsLock());
}

TEST(Handover, LockOfADeadCopyIsTakenOver) {
    QTemporaryDir runtime;
    // A copy that ended without cleaning up leaves its lock and socket behind.
    EXPECT_EQ(RunSecondStart(runtime.path(), runtime.path(), {}), 3);  // no running copy found
    CQVProxyWindow next(1, "Qorvane", runtime.path());
    EXPECT_FALSE(next.IsCopyExists());
    EXPECT_TRUE(next.OwnsLock());
    EXPECT_TRUE(next.Listen([](const THandoverRecord&) {}));
}

TEST(Handover, MalformedAndOversizedRecordsAreRefused) {
    QTemporaryDir runtime;
    CQVProxyWindow first(1, "Qorvane", runtime.path());
    ASSERT_FALSE(first.IsCopyExists());
    int calls = 0;
    ASSERT_TRUE(first.Listen([&](const THandoverRecord&) { ++calls; }));

    // True when the record was answered; false when the server closed the connection instead.
    auto sendRaw = [&](const QByteArray& bytes) {
        QLocalSocket socket;
        socket.connectToServer(first.SocketPath());
        EXPECT_TRUE(socket.waitForConnected(kHangMs));
        socket.write(bytes);
        socket.flush();
        EXPECT_TRUE(WaitUntil(
            [&] { return socket.bytesAvailable() > 0 || socket.state() != QLocalSocket::ConnectedState; }));
        return socket.bytesAvailable() > 0;
    };
    auto framed = [](quint32 length, const QByteArray& body) {
        QByteArray data;
        QDataStream(&data, QIODevice::WriteOnly) << length;
        return data + body;
    };
    EXPECT_FALSE(sendRaw(framed(8, "garbage!")));
    EXPECT_FALSE(sendRaw(framed(quint32(CQVProxyWindow::MaxRecordSize + 1), "x")));
    THandoverRecord wrongKind;
    wrongKind.dwData = 7;
    const QByteArray body = CQVProxyWindow::EncodeRecord(wrongKind);
    EXPECT_FALSE(sendRaw(framed(quint32(body.size()), body)));
    EXPECT_EQ(calls, 0);

    THandoverRecord good;
    good.Arguments = {"http://example.invalid/a.mkv"};
    const QByteArray goodBody = CQVProxyWindow::EncodeRecord(good);
    EXPECT_TRUE(sendRaw(framed(quint32(goodBody.size()), goodBody)));
    EXPECT_EQ(calls, 1);
}

TEST(Handover, RecordsRoundTripAndTruncationIsDetected) {
    THandoverRecord record;
    record.CurrentDir = "/home/u";
    record.Arguments = {"a", QString(3000, QChar('x'))};  // longer than the old 2,048-character limit
    record.ActivationToken = "tok";
    const QByteArray data = CQVProxyWindow::EncodeRecord(record);
    THandoverRecord back;
    ASSERT_TRUE(CQVProxyWindow::DecodeRecord(data, back));
    EXPECT_EQ(back.Arguments, record.Arguments);
    EXPECT_EQ(back.CurrentDir, "/home/u");
    EXPECT_EQ(back.ActivationToken, "tok");
    EXPECT_FALSE(CQVProxyWindow::DecodeRecord(data.left(data.size() - 3), back));
    EXPECT_FALSE(CQVProxyWindow::DecodeRecord(data + "x", back));
}

TEST(Handover, CountsAndLengthsBeyondTheRecordAreRefusedBeforeAnythingIsReserved) {
    auto record = [](quint32 dirBytes, quint32 count) {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out << CQVProxyWindow::RecordMagic << quint32(0) << dirBytes << count;
        return data;
    };
    THandoverRecord back;
    back.CurrentDir = "kept";
    // 16 bytes: no folder, then an argument count of four thousand million.
    EXPECT_FALSE(CQVProxyWindow::DecodeRecord(record(0, 0xFFFFFFF0u), back));
    EXPECT_FALSE(
        CQVProxyWindow::DecodeRecord(record(0x7FFFFFF0u, 0), back));  // a folder longer than the record
    EXPECT_FALSE(CQVProxyWindow::DecodeRecord(record(3, 0), back));   // half a character
    EXPECT_EQ(back.CurrentDir, "kept");                               // a refused record changes nothing

    THandoverRecord empty;  // null texts and no arguments still decode
    ASSERT_TRUE(CQVProxyWindow::DecodeRecord(CQVProxyWindow::EncodeRecord(empty), back));
    EXPECT_TRUE(back.Arguments.isEmpty());
    EXPECT_TRUE(back.CurrentDir.isNull());
}

namespace {

// A raw client end, connected to the socket at path; -1 when the connect failed.
int RawConnect(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Whether the server has closed this client end (a read sees the end of the stream at once).
bool ClosedByServer(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    char byte = 0;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0 || (p.revents & POLLHUP);
}

// A whole good record handed over by a QLocalSocket; true when it was answered.
bool HandOver(const QString& path) {
    THandoverRecord good;
    good.Arguments = {"http://example.invalid/a.mkv"};
    const QByteArray body = CQVProxyWindow::EncodeRecord(good);
    QByteArray framed;
    QDataStream(&framed, QIODevice::WriteOnly) << quint32(body.size());
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kHangMs))
        return false;
    socket.write(framed + body);
    socket.flush();
    WaitUntil([&] { return socket.bytesAvailable() > 0 || socket.state() != QLocalSocket::ConnectedState; });
    return socket.read(1) == "A";
}

// Hands a record over once the socket file is there again; false when it never is.
bool HandOverOnceThere(const QString& path) {
    bool answered = false;
    return WaitUntil([&] { return QFile::exists(path) && (answered = HandOver(path)); }) && answered;
}

}  // namespace

TEST(Handover, SilentDrippingAndSurplusConnectionsAreClosed) {
    QTemporaryDir runtime;
    CQVProxyWindow first(1, "Qorvane", runtime.path());
    ASSERT_FALSE(first.IsCopyExists());
    first.RecordDeadlineMs = 300;
    int calls = 0;
    ASSERT_TRUE(first.Listen([&](const THandoverRecord&) { ++calls; }));

    const int silent = RawConnect(first.SocketPath());
    const int dripping = RawConnect(first.SocketPath());
    ASSERT_GE(silent, 0);
    ASSERT_GE(dripping, 0);
    // A byte every 50 ms, each sooner than the deadline: were the deadline counted from the last byte,
    // the dripping would keep the connection forever.
    bool dripClosed = false;
    EXPECT_TRUE(WaitUntil([&] {
        dripClosed = dripClosed || ClosedByServer(dripping) ||
                     ::send(dripping, "\0", 1, MSG_NOSIGNAL) != 1;  // a length that never completes
        Spin(50);
        return dripClosed;
    }));
    EXPECT_TRUE(WaitUntil([&] { return ClosedByServer(silent); }));
    ::close(silent);
    ::close(dripping);

    // Past the cap the oldest idle connections go; a sender that writes at once is still answered.
    first.RecordDeadlineMs = kHangMs;  // what is closed now is closed for the cap alone
    std::vector<int> idle;
    for (int i = 0; i < CQVProxyWindow::MaxConnectionsInProgress + 10; ++i)
        idle.push_back(RawConnect(first.SocketPath()));
    EXPECT_TRUE(WaitUntil([&] { return ClosedByServer(idle.front()); }));
    EXPECT_FALSE(ClosedByServer(idle.back()));
    EXPECT_TRUE(HandOver(first.SocketPath()));
    EXPECT_EQ(calls, 1);
    for (int fd : idle)
        ::close(fd);
}

// A flood of idle connections past the cap is said once a burst, with the count of those closed unread
// when the burst is over; a second burst is said again.
TEST(Handover, ABurstPastTheCapIsLoggedOnce) {
    constexpr int kPast = 40;
    CapturedLog log;
    QTemporaryDir runtime;
    CQVProxyWindow first(1, "Qorvane", runtime.path());
    ASSERT_FALSE(first.IsCopyExists());
    first.RecordDeadlineMs = 2000;
    ASSERT_TRUE(first.Listen([](const THandoverRecord&) {}));
    for (int burst = 1; burst <= 2; ++burst) {
        std::vector<int> idle;
        for (int i = 0; i < CQVProxyWindow::MaxConnectionsInProgress + kPast; ++i)
            idle.push_back(RawConnect(first.SocketPath()));
        ASSERT_GE(idle.back(), 0);
        EXPECT_TRUE(WaitUntil([&] { return ClosedByServer(idle.back()); }, 60000));  // its deadline
        for (int fd : idle)
            ::close(fd);
        const QString summary = QString("%1 handovers were closed unread in that burst").arg(kPast);
        EXPECT_TRUE(WaitUntil([&] { return log.Text().count(summary) == burst; }, 10000)) << burst;
        EXPECT_EQ(log.Text().count("too many handovers at once"), burst);
    }
}

TEST(Handover, ListeningGoesOnWhenDescriptorsRunOutAndWhenTheSocketFileIsRemoved) {
    QTemporaryDir runtime;
    CQVProxyWindow first(1, "Qorvane", runtime.path());
    ASSERT_FALSE(first.IsCopyExists());
    first.RecordDeadlineMs = 60000;
    ASSERT_TRUE(first.Listen([](const THandoverRecord&) {}));

    // Clients made first; then the process may open no more descriptors, so the server's accepts fail
    // for want of one.
    std::vector<int> clients;
    for (int i = 0; i < 40; ++i)
        clients.push_back(RawConnect(first.SocketPath()));
    ASSERT_GE(clients.back(), 0);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    int open = 0;
    for (int fd = 0; fd < 65536 && open < 100000; ++fd)
        open = fcntl(fd, F_GETFD) != -1 ? fd : open;
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(open + 4);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::vector<int> fillers;  // every descriptor left, the free ones below the highest too
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        fillers.push_back(fd);
    // Meanwhile the waiting connections are taken with the spare descriptor and closed, not left waiting
    // to wake the listener again and again.
    const auto closedClients = [&] {
        int closed = 0;
        for (int fd : clients) {
            char byte;
            closed += ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0 ? 1 : 0;
        }
        return closed;
    };
    const bool halfClosed = WaitUntil([&] { return closedClients() >= int(clients.size()) / 2; });
    for (int fd : fillers)
        ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_TRUE(halfClosed) << closedClients() << " of " << clients.size() << " closed";
    for (int fd : clients)
        ::close(fd);
    Spin(100);
    EXPECT_TRUE(QFile::exists(first.SocketPath()));
    EXPECT_TRUE(HandOver(first.SocketPath()));

    // Someone removes the socket file: it is made again (the watch looks for it now and then).
    QFile::remove(first.SocketPath());
    EXPECT_TRUE(HandOverOnceThere(first.SocketPath()));
}

// While all is well nothing looks for the socket file now and then (an idle program would wake for it):
// the kernel's word on its folder has it made again, whatever took its place.
TEST(Handover, ASocketFileRemovedOrReplacedIsMadeAgainWithoutAWatchThatLooksNowAndThen) {
    QTemporaryDir runtime;
    const QString path = runtime.filePath("instance.sock");
    int accepted = 0;
    THandoverListener listener(path, [&accepted](int fd) {
        ++accepted;
        ::close(fd);
    });
    ASSERT_TRUE(listener.Listen());
    EXPECT_FALSE(listener.Watching());
    const auto connects = [&] {
        const int fd = RawConnect(path);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    };
    for (const bool replaced : {false, true}) {
        QFile::remove(path);
        if (replaced) {
            QFile plain(path);
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        }
        const int before = accepted;
        EXPECT_TRUE(WaitUntil([&] { return connects() && accepted > before; })) << "replaced: " << replaced;
        EXPECT_FALSE(listener.Watching()) << "replaced: " << replaced;
    }
}

namespace {

// A running copy in this process: it listens and counts what it takes.
struct RunningCopy {
    explicit RunningCopy(const QString& folder) : Proxy(1, "Qorvane", folder) {
        Started = !Proxy.IsCopyExists() && Proxy.OwnsLock() &&
                  Proxy.Listen([this](const THandoverRecord& r) { Received.push_back(r); });
    }
    // Its lock file and socket are there and its own.
    bool HoldsItsFiles() const {
        return Proxy.Listening() && QFile::exists(Proxy.Folder() + "/instance.lock") &&
               QFile::exists(Proxy.SocketPath());
    }
    CQVProxyWindow Proxy;
    std::vector<THandoverRecord> Received;
    bool Started = false;
};

}  // namespace

// Whatever goes of the running copy's folder, it is made again: a later start hands its files over instead
// of becoming a second running copy.
TEST(Handover, TheRunningCopyMakesItsFolderLockAndSocketAgain) {
    const struct {
        const char* what;
        std::function<void(const QString& folder)> remove;
    } cases[] = {
        {"the lock file", [](const QString& folder) { QFile::remove(folder + "/instance.lock"); }},
        {"the socket", [](const QString& folder) { QFile::remove(folder + "/instance.sock"); }},
        {"the lock and the socket",
         [](const QString& folder) {
             QFile::remove(folder + "/instance.lock");
             QFile::remove(folder + "/instance.sock");
         }},
        {"the whole folder", [](const QString& folder) { QDir(folder).removeRecursively(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir runtime;
        const QString folder = runtime.filePath("qorvane");
        RunningCopy first(folder);
        ASSERT_TRUE(first.Started);
        for (int round = 0; round < 2; ++round) {
            c.remove(folder);
            EXPECT_TRUE(WaitUntil([&] { return first.HoldsItsFiles(); }));
            const size_t before = first.Received.size();
            EXPECT_EQ(RunSecondStart(folder, runtime.path(), {"/ADD", "/m/clip.mkv"}), 0)
                << "round " << round;
            ASSERT_EQ(first.Received.size(), before + 1) << "round " << round;
            EXPECT_EQ(first.Received.back().Arguments, QStringList({"/ADD", "/m/clip.mkv"}));
        }
    }
}

// A start that comes while the running copy's folder is gone, before the running copy made it again, still
// finds it and hands its files over.
TEST(Handover, AStartWhileTheFolderIsGoneFindsTheRunningCopy) {
    QTemporaryDir runtime;
    const QString folder = runtime.filePath("qorvane");
    RunningCopy first(folder);
    ASSERT_TRUE(first.Started);
    QDir(folder).removeRecursively();
    // No event is handled meanwhile: the first copy has not noticed, and makes nothing again.
    CQVProxyWindow second(2, "Qorvane", folder);
    ASSERT_TRUE(second.IsCopyExists());
    EXPECT_FALSE(second.OwnsLock());
    std::atomic<int> sent{-1};
    QThread* sender = QThread::create([&] {
        THandoverRecord record;
        record.Arguments = {"/m/one.mkv"};
        sent = int(second.SendDataToCopy(record));
    });
    sender->start();
    EXPECT_TRUE(WaitUntil([&] { return sender->isFinished(); }));
    sender->wait();
    delete sender;
    EXPECT_EQ(sent, int(THandoverSent::Taken));
    ASSERT_EQ(first.Received.size(), 1u);
    EXPECT_EQ(first.Received[0].Arguments, QStringList({"/m/one.mkv"}));
    EXPECT_TRUE(WaitUntil([&] { return first.HoldsItsFiles(); }));
}

// Two listeners on one path do not fight over it: the one whose socket was replaced by the other's waits
// while the other answers (one line in the log, not one a look), and listens again once the other ends.
TEST(Handover, TwoListenersDoNotFightOverTheSocket) {
    CapturedLog log;
    QTemporaryDir runtime;
    const QString path = runtime.filePath("instance.sock");
    int firstTook = 0, secondTook = 0;
    THandoverListener first(path, [&](int fd) {
        ++firstTook;
        ::close(fd);
    });
    ASSERT_TRUE(first.Listen());
    QFile::remove(path);
    auto second = std::make_unique<THandoverListener>(path, [&](int fd) {
        ++secondTook;
        ::close(fd);
    });
    ASSERT_TRUE(second->Listen());
    const auto inode = [&] {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    };
    const ino_t secondSocket = inode();
    EXPECT_TRUE(WaitUntil([&] { return first.Yielded(); }));
    Spin(2500);  // past the first listener's look now and then
    EXPECT_FALSE(first.IsListening());
    EXPECT_EQ(inode(), secondSocket) << "the socket was made again over the other's";
    EXPECT_LE(log.Text().count("Handover:"), 3) << log.Text().toStdString();
    const auto connects = [&] {
        const int fd = RawConnect(path);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    };
    EXPECT_TRUE(connects());
    EXPECT_TRUE(WaitUntil([&] { return secondTook > 0; }));

    second.reset();  // the other ends: the first listens on the path again
    EXPECT_TRUE(WaitUntil([&] { return first.IsListening(); }));
    EXPECT_TRUE(WaitUntil([&] { return connects() && firstTook > 0; }));
}

// A folder or lock that is not this user's own is not used, and the start says why.
TEST(Handover, AFolderNotTheUsersOwnIsRefusedWithItsReason) {
    const struct {
        const char* what;
        std::function<bool(const QString& runtime, const QString& folder)> make;
        const char* reason;
    } cases[] = {
        {"a symbolic link",
         [](const QString& runtime, const QString& folder) {
             return QDir().mkpath(runtime + "/elsewhere") && QFile::link(runtime + "/elsewhere", folder);
         },
         "symbolic link"},
        {"read-only",
         [](const QString&, const QString& folder) {
             return QDir().mkpath(folder) &&
                    QFile::setPermissions(
                        folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
         },
         "read-only"},
        {"a file",
         [](const QString&, const QString& folder) {
             QFile file(folder);
             return file.open(QIODevice::WriteOnly);
         },
         "not a folder"},
        {"the lock a directory",
         [](const QString&, const QString& folder) { return QDir().mkpath(folder + "/instance.lock"); },
         "the lock is a directory"},
        {"another user's",
         [](const QString&, const QString& folder) {
             // Only a start as the superuser can give a folder away.
             return QDir().mkpath(folder) &&
                    ::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0;
         },
         "another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir runtime;
        const QString folder = runtime.filePath("qorvane");
        if (!c.make(runtime.path(), folder)) {
            EXPECT_EQ(::getuid() == 0, false) << "the case could not be made";
            continue;
        }
        CQVProxyWindow start(1, "Qorvane", folder);
        EXPECT_FALSE(start.IsCopyExists());
        EXPECT_FALSE(start.OwnsLock());
        EXPECT_TRUE(start.Refusal().contains(c.reason)) << start.Refusal().toStdString();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A second start's record is made before it connects: one that takes longer than the running copy waits
// for a connection's record (a long command line on a busy machine) is still taken.
TEST(Handover, ASlowSecondStartIsStillTaken) {
    QTemporaryDir runtime;
    RunningCopy first(runtime.path());
    ASSERT_TRUE(first.Started);
    first.Proxy.RecordDeadlineMs = 500;
    std::atomic<int> sent{-1};
    QThread* second = QThread::create([&] {
        CQVProxyWindow proxy(2, "Qorvane", runtime.path());
        if (!proxy.IsCopyExists())
            return;
        QThread::msleep(2000);  // as long as encoding takes on a loaded machine
        THandoverRecord record;
        record.Arguments = {"/m/late.mkv"};
        sent = int(proxy.SendDataToCopy(record));
    });
    second->start();
    EXPECT_TRUE(WaitUntil([&] { return second->isFinished(); }));
    second->wait();
    delete second;
    EXPECT_EQ(sent, int(THandoverSent::Taken));
    ASSERT_EQ(first.Received.size(), 1u);
    EXPECT_EQ(first.Received[0].Arguments, QStringList({"/m/late.mkv"}));
}
