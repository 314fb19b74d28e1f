#include "renderer/FrameGate.h"

#include <utility>

void FrameGate::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    closedAt_ = Clock::now();
}

void FrameGate::open() {
    std::lock_guard lock(mutex_);
    if (!std::exchange(closed_, false))
        return;
    if (opened_)
        opened_();
}

bool FrameGate::isOpen() {
    std::lock_guard lock(mutex_);
    if (closed_ && Clock::now() - closedAt_ > kLongest)
        closed_ = false;
    return !closed_;
}

void FrameGate::listen(std::function<void()> opened) {
    std::lock_guard lock(mutex_);
    opened_ = std::move(opened);
}
