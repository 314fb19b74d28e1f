#include "renderer/SeekRedraws.h"

void SeekRedraws::seekSent() {
    std::lock_guard lock(mutex_);
    seeking_ = true;
}

void SeekRedraws::seeksOver() {
    std::lock_guard lock(mutex_);
    seeking_ = false;
}

void SeekRedraws::setOtherClientDraws(bool draws) {
    std::lock_guard lock(mutex_);
    otherClientDraws_ = draws;
}

// A draw begun while a request is still on its way may or may not hold it: it holds what the last draw
// that began with none on its way held, at least.
void SeekRedraws::drawing() {
    const std::optional<uint64_t> run = requests_.allRun();
    std::lock_guard lock(mutex_);
    if (run)
        drawnWith_ = run;
}

bool SeekRedraws::redrawShowsNothingNew() {
    std::lock_guard lock(mutex_);
    return seeking_ && !otherClientDraws_ && drawnWith_ && *drawnWith_ >= requests_.asked();
}
