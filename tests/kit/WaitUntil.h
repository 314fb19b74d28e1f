// Waiting in a test for a state that comes from other threads or the event loop.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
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
        QThread::msleep(10);
    }
    return true;
}
