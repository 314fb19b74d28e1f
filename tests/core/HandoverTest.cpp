#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "core/CmdLine.h"
#include "core/QVProxyWnd.h"

using namespace qv;

namespace {

// Runs this test binary again as a second start that hands its arguments over.
int RunSecondStart(const QString& runtimeDir, const QString& workDir, const QStringList& args,
                   QByteArray* output = nullptr) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_HANDOVER_DIR", runtimeDir);
    env.insert("QV_HANDOVER_ARGS", args.join('\n'));
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(workDir);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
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
    record.Arguments = qEnvironmentVariable("QV_HANDOVER_ARGS").split('\n', Qt::SkipEmptyParts);
    std::exit(proxy.SendDataToCopy(record) ? 0 : 4);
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

    auto sendRaw = [&](const QByteArray& bytes) {
        QLocalSocket socket;
        socket.connectToServer(first.SocketPath());
        EXPECT_TRUE(socket.waitForConnected(1000));
        socket.write(bytes);
        socket.flush();
        Spin(150);
        return socket.state() == QLocalSocket::ConnectedState && socket.bytesAvailable() > 0;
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
