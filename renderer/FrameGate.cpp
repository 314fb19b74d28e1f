/*
 * Three states share one mutex: open, closed and waiting for the jump, and closed with the jump
 * begun. Only the waiting state can time out, which happens inside isOpen().
 */
#include "renderer/FrameGate.h"

#include <utility>

void FrameGate::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    begun_ = false;
    closedAt_ = Clock::now();
}

void FrameGate::jumpBegan() {
    std::lock_guard lock(mutex_);
    begun_ = closed_;
}

void FrameGate::open() {
    std::lock_guard lock(mutex_);
    begun_ = false;
    if (!std::exchange(closed_, false))
        return;
    // Runs under the lock, so the listener must not call back into the gate.
    if (opened_)
        opened_();
}

bool FrameGate::isOpen() {
    std::lock_guard lock(mutex_);
    if (closed_ && !begun_ && Clock::now() - closedAt_ > longest_)
        closed_ = false;
    return !closed_;
}

void FrameGate::listen(std::function<void()> opened) {
    std::lock_guard lock(mutex_);
    opened_ = std::move(opened);
}
