// The monitor layer on a real X display: the user's idle time and the display's power-down time-out
// are read from the server's extensions.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <dlfcn.h>

#include "platform/MonitorPower.h"

namespace {

// The number the toolkit's display connection gives its next request.
unsigned long NextToolkitRequest() {
    using NextRequest = unsigned long (*)(void*);
    static const auto next =
        reinterpret_cast<NextRequest>(dlsym(dlopen("libX11.so.6", RTLD_NOW), "XNextRequest"));
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return next && x11 ? next(x11->display()) : 0;
}

}  // namespace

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

// The time-out's round trips go on a connection of their own, from any thread: the toolkit's connection,
// which the interface thread waits on, carries none of them.
TEST(MonitorPowerX11, TheTimeOutIsReadOnAConnectionOfItsOwn) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    DpmsMonitorPower monitor;
    DpmsMonitorPower::MapLibraries();
    const unsigned long before = NextToolkitRequest();
    ASSERT_GT(before, 0u);
    const int onThisThread = monitor.PowerDownTimeOut();
    const int onAWorker = QtConcurrent::run([&monitor] { return monitor.PowerDownTimeOut(); }).result();
    EXPECT_EQ(NextToolkitRequest(), before);
    EXPECT_EQ(onAWorker, onThisThread);
}
