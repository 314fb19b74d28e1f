// Waiting in a test for a state that comes from other threads or the event loop.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <functional>

// How long a test waits for a state it needs before it gives up: a wait ends as soon as the state comes,
// so only a hang reaches this, however busy the machine is.
constexpr int kHangMs = 60000;

// Handles events until done() holds; false when timeoutMs passes first.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kHangMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // What was deleted later goes too, as it does when the event loop turns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(10);
    }
    return true;
}

// Handles events until actual() equals expected (or the hang limit passes) and gives actual()'s last value,
// so that an assertion on it shows what came: ASSERT_EQ(WaitForValue([&] { return x; }, want), want).
template <class Actual, class Expected>
auto WaitForValue(Actual actual, const Expected& expected, int timeoutMs = kHangMs) -> decltype(actual()) {
    WaitUntil([&] { return actual() == expected; }, timeoutMs);
    return actual();
}
