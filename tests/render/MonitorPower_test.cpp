// The monitor layer on a real X display: the user's idle time and the display's power-down time-out
// are read from the server's extensions.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include "platform/MonitorPower.h"

TEST(MonitorPowerX11, ReadsIdleTimeAndTimeOutFromTheServer) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    DpmsMonitorPower monitor;
    const qint64 first = monitor.UserIdleMs();
    ASSERT_GE(first, 0);
    QTest::qWait(300);
    EXPECT_GE(monitor.UserIdleMs(), first + 200);  // nobody touches the virtual display
    const int timeOut = monitor.PowerDownTimeOut();
    EXPECT_TRUE(timeOut == -1 || timeOut > 0) << timeOut;
}
