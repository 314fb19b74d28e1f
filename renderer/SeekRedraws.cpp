#include "renderer/SeekRedraws.h"

#include <algorithm>

void SeekRedraws::seekSent(uint64_t requestsGone) {
    std::lock_guard lock(mutex_);
    unanswered_.push_back(requestsGone);
    seeking_ = true;
}

void SeekRedraws::seekNotSent() {
    std::lock_guard lock(mutex_);
    if (!unanswered_.empty())
        unanswered_.pop_back();
}

void SeekRedraws::seekAnswered() {
    std::lock_guard lock(mutex_);
    if (unanswered_.empty())
        return;
    run_ = std::max(run_, unanswered_.front());
    unanswered_.pop_front();
}

void SeekRedraws::seeksOver() {
    std::lock_guard lock(mutex_);
    seeking_ = false;
}

void SeekRedraws::forgetSeeks() {
    std::lock_guard lock(mutex_);
    unanswered_.clear();
    seeking_ = false;
}

void SeekRedraws::setOtherClientDraws(bool draws) {
    std::lock_guard lock(mutex_);
    otherClientDraws_ = draws;
}

void SeekRedraws::drawing() {
    std::lock_guard lock(mutex_);
    drawnWith_ = run_;
}

bool SeekRedraws::redrawShowsNothingNew() {
    std::lock_guard lock(mutex_);
    return seeking_ && !otherClientDraws_ && drawnWith_ >= requestsAsked_();
}
