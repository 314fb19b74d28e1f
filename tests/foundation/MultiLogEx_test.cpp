#include "foundation/MultiLogEx.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <future>
#include <thread>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        programFolder = dir.filePath("prog") + "/";
        userFolder = dir.filePath("user") + "/";
        QDir().mkpath(programFolder);
        QDir().mkpath(userFolder);
    }
    void TearDown() override { StopLogging(); }

    static void Touch(const QString& path, const QByteArray& content = "old content") {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    static QByteArray ReadBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The lines of a log file, decoded, without CR LF.
    static QStringList ReadLines(const QString& path) {
        QByteArray bytes = ReadBytes(path);
        if (!bytes.startsWith("\xFF\xFE"))
            return {};
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                          (bytes.size() - 2) / 2);
        QStringList lines = text.split("\r\n");
        if (lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    static QString WithoutHeader(const QString& line) {
        static const QRegularExpression header("^\\d+ \\[\\d\\d:\\d\\d\\.\\d\\d\\d\\] ");
        QString copy = line;
        return copy.remove(header);
    }

    QTemporaryDir dir;
    QString programFolder;
    QString userFolder;
};

TEST_F(LogTest, NoLogFileMeansNoLogging) {
    InitLogging(programFolder, userFolder);
    EXPECT_FALSE(LogEnabled());
    Log("hello");
    EXPECT_FALSE(QFile::exists(userFolder + "QV.log"));
    EXPECT_FALSE(QFile::exists(programFolder + "QV.log"));
}

TEST_F(LogTest, ExistingFileIsEmptiedAndStartsWithBomAndSessionLine) {
    Touch(userFolder + "QV.log");
    InitLogging(programFolder, userFolder);
    ASSERT_TRUE(LogEnabled());
    QByteArray bytes = ReadBytes(userFolder + "QV.log");
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_FALSE(bytes.contains("old content"));
    QStringList lines = ReadLines(userFolder + "QV.log");
    ASSERT_EQ(lines.size(), 1);
    QRegularExpression header(
        QString("^%1 \\[\\d\\d:\\d\\d\\.\\d\\d\\d\\] = Session Start =$").arg(getpid()));
    EXPECT_TRUE(header.match(lines[0]).hasMatch()) << lines[0].toStdString();
}

TEST_F(LogTest, IndentationFollowsPlusAndMinus) {
    Touch(userFolder + "QV.log");
    InitLogging(programFolder, userFolder);
    for (const char* msg : {"-Z", "+A", "x", "+B", "y", "-B", "-A", "", "-Z"})
        Log(msg);
    LogInt(42);
    QStringList lines = ReadLines(userFolder + "QV.log");
    QStringList bodies;
    for (int i = 1; i < lines.size(); ++i)
        bodies << WithoutHeader(lines[i]);
    EXPECT_EQ(bodies, QStringList({"-Z", "+A", "   x", "   +B", "      y", "   -B", "-A", "-Z", "42"}));
}

// A worker holds a level open while the interface thread logs a routine of its own: neither indents the
// other's lines, so each entry line stands at the depth of its exit line.
TEST_F(LogTest, EachThreadHasLevelsOfItsOwn) {
    Touch(userFolder + "QV.log");
    InitLogging(programFolder, userFolder);
    std::promise<void> opened, interfaceDone;
    std::thread worker([&] {
        Log("+W");
        opened.set_value();
        interfaceDone.get_future().wait();
        Log("w");
        Log("-W");
    });
    opened.get_future().wait();
    for (const char* msg : {"+A", "x", "-A"})
        Log(msg);
    interfaceDone.set_value();
    worker.join();
    QStringList lines = ReadLines(userFolder + "QV.log");
    QStringList bodies;
    for (int i = 1; i < lines.size(); ++i)
        bodies << WithoutHeader(lines[i]);
    EXPECT_EQ(bodies, QStringList({"+W", "+A", "   x", "-A", "   w", "-W"}));
}

TEST_F(LogTest, NonAsciiTextIsWrittenAsUtf16) {
    Touch(userFolder + "QV.log");
    InitLogging(programFolder, userFolder);
    Log(QString::fromUtf8("Файл ♪"));
    QStringList lines = ReadLines(userFolder + "QV.log");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(WithoutHeader(lines[1]), QString::fromUtf8("Файл ♪"));
}

TEST_F(LogTest, PortableMarkerChoosesProgramFolder) {
    Touch(programFolder + "QV.portable", "");
    Touch(userFolder + "QV.log");
    InitLogging(programFolder, userFolder);
    EXPECT_FALSE(LogEnabled());
    EXPECT_EQ(ReadBytes(userFolder + "QV.log"), QByteArray("old content"));

    Touch(programFolder + "QV.log");
    InitLogging(programFolder, userFolder);
    EXPECT_TRUE(LogEnabled());
    EXPECT_EQ(ReadLines(programFolder + "QV.log").size(), 1);
}

TEST_F(LogTest, MarkerFilesDeleteLogAndPreferences) {
    Touch(programFolder + "QV.portable", "");
    Touch(programFolder + "QV.log");
    Touch(programFolder + "QV_video.log");
    Touch(programFolder + "QV_log_del.txt");
    Touch(userFolder + "QV.xml");
    Touch(userFolder + "QV_xml_to_del.txt");
    SetToNOPortable = false;
    InitLogging(programFolder, userFolder);
    EXPECT_FALSE(LogEnabled());
    for (const QString& gone :
         {programFolder + "QV.log", programFolder + "QV_video.log", programFolder + "QV_log_del.txt",
          userFolder + "QV.xml", userFolder + "QV_xml_to_del.txt"})
        EXPECT_FALSE(QFile::exists(gone)) << gone.toStdString();
    EXPECT_TRUE(SetToNOPortable);
    SetToNOPortable = false;
}

TEST_F(LogTest, CredentialsInUrlsAreNotLogged) {
    Touch(userFolder + "QV.log");
    InitLogging(programFolder, userFolder);
    Log("Open http://bob:s3cret@radio.example.org:8000/live?x=1 and ftp://anna@host/f, mail a@b.c");
    QStringList lines = ReadLines(userFolder + "QV.log");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(WithoutHeader(lines[1]),
              "Open http://radio.example.org:8000/live?x=1 and ftp://host/f, mail a@b.c");
    EXPECT_EQ(StripUrlCredentials("http://host/path@2x.png"), "http://host/path@2x.png");
}

TEST_F(LogTest, LinesFromManyThreadsStayWhole) {
    Touch(userFolder + "QV.log");
    InitLogging(programFolder, userFolder);
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Log(QString("thread %1 line %2 end").arg(t).arg(i));
        });
    for (auto& th : threads)
        th.join();
    QStringList lines = ReadLines(userFolder + "QV.log");
    ASSERT_EQ(lines.size(), 1 + kThreads * kLines);
    QRegularExpression whole("^thread \\d+ line \\d+ end$");
    for (int i = 1; i < lines.size(); ++i)
        ASSERT_TRUE(whole.match(WithoutHeader(lines[i])).hasMatch());
}

TEST_F(LogTest, StopLoggingWritesEndLineAndCloses) {
    Touch(userFolder + "QV.log");
    InitLogging(programFolder, userFolder);
    StopLogging();
    EXPECT_FALSE(LogEnabled());
    Log("after");
    QStringList lines = ReadLines(userFolder + "QV.log");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(WithoutHeader(lines[1]), "= Session End =");
}

}  // namespace
