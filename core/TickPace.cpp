/*
 * Judges from the time of the last wake whether polling goes on: Wake records that time and emits
 * Woken, and KeepRunning compares it with the clock, which is Qt's monotonic one unless the
 * constructor is given another.
 */
#include "core/TickPace.h"

#include <QDeadlineTimer>
#include <QEvent>

namespace qv {

namespace {
qint64 MonotonicMs() {
    return QDeadlineTimer::current().deadline();
}
}  // namespace

TTickPace::TTickPace(TClock clock) : FClock(clock ? std::move(clock) : TClock(MonotonicMs)) {
    FLastWake = FClock();
}

TTickPace& TTickPace::Instance() {
    static TTickPace pace;
    return pace;
}

void TTickPace::Wake() {
    FLastWake = FClock();
    emit Woken();
}

bool TTickPace::Wakes(const QEvent& e) {
    switch (e.type()) {
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationStateChange:
        case QEvent::WindowStateChange:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::Move:
        case QEvent::Resize:
            return e.spontaneous();
        default:
            return false;
    }
}

bool TTickPace::KeepRunning() const {
    // After a wake at 10000 ms a tick at 11499 goes on and one at 11500 does not, unless the busy
    // flag holds it.
    return FBusy || FClock() - FLastWake < kAwakeMs;
}

}  // namespace qv
