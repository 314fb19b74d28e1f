/*
 * Hands events from the thread that pushes them to the thread that pops them, waking the reader
 * through a callback after each push. The queues and the callback have separate locks.
 */
#include "renderer/EventQueues.h"

void EventQueues::setNotify(WZRNotifyCallback callback, void* context) {
    // Holding the lock while clearing guarantees no callback runs after this returns.
    std::lock_guard lock(notifyMutex_);
    callback_ = callback;
    context_ = context;
}

void EventQueues::pushVideo(int32_t code, int32_t param, int32_t generation) {
    {
        std::lock_guard lock(mutex_);
        // A full queue drops its oldest event to make room for the new one.
        if (video_.size() >= kMaxQueued)
            video_.pop_front();
        video_.push_back({code, param, generation});
    }
    // mutex_ is released before the wake, so the callback may pop at once without a deadlock.
    wake(WZR_CHANNEL_VIDEO);
}

void EventQueues::pushRadio(int32_t event, int32_t value, const QString& text, int32_t generation) {
    {
        std::lock_guard lock(mutex_);
        if (radio_.size() >= kMaxQueued)
            radio_.pop_front();
        radio_.push_back({event, value, text, generation});
    }
    wake(WZR_CHANNEL_RADIO);
}

bool EventQueues::popVideo(int32_t currentGeneration, VideoEvent* out) {
    std::lock_guard lock(mutex_);
    // With generations 3, 3, 4 queued and 4 current, both 3s are discarded and the 4 is returned.
    // On false, *out is left untouched.
    while (!video_.empty()) {
        VideoEvent event = video_.front();
        video_.pop_front();
        if (event.generation == currentGeneration) {
            *out = event;
            return true;
        }
    }
    return false;
}

bool EventQueues::popRadio(int32_t currentGeneration, RadioEvent* out) {
    std::lock_guard lock(mutex_);
    while (!radio_.empty()) {
        RadioEvent event = std::move(radio_.front());
        radio_.pop_front();
        if (event.generation == currentGeneration) {
            *out = std::move(event);
            return true;
        }
    }
    return false;
}

void EventQueues::clear() {
    std::lock_guard lock(mutex_);
    video_.clear();
    radio_.clear();
}

void EventQueues::wake(int32_t channel) {
    // The lock is held during the callback, so the callback must not call setNotify.
    std::lock_guard lock(notifyMutex_);
    if (callback_)
        callback_(context_, channel);
}
