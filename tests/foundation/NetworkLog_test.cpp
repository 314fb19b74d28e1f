#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/InetDL.h"
#include "foundation/MultiLogEx.h"
#include "foundation/SysHlp.h"
#include "platform/LocalHttpServer.h"

// Addresses with a user name and password are probed and downloaded, but the password never reaches
// the log, not even in error lines.
TEST(NetworkLog, CredentialsInAddressesStayOutOfTheLog) {
    QTemporaryDir dir;
    QFile created(dir.path() + "/QV.log");
    ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    created.close();
    InitLogging(dir.path(), dir.path());
    ASSERT_TRUE(LogEnabled());

    LocalHttpServer server;
    const QString base = QString("http://listener:Pa55word@127.0.0.1:%1").arg(server.Port());
    TSystemHelper helper;
    QString redirect;
    EXPECT_TRUE(helper.IsURLAlive(base + "/r1", 1000, redirect));
    EXPECT_TRUE(helper.IsURLAlive(base + "/404", 1000, redirect));
    QByteArray body;
    QBuffer buffer(&body);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(inetDL(base + "/404", QString(), &buffer, QString()));
    EXPECT_FALSE(inetDL(base + "/cut", dir.path() + "/x.m3u", nullptr, QString()));
    EXPECT_NE(server.LastRequest().find("Authorization: Basic"),
              std::string::npos);  // still sent to the server
    StopLogging();

    QFile log(dir.path() + "/QV.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray raw = log.readAll();
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2);
    EXPECT_TRUE(text.contains("IsURLAlive(")) << text.toStdString();
    EXPECT_TRUE(text.contains("InetDL:"));
    EXPECT_FALSE(text.contains("Pa55word")) << text.toStdString();
}
