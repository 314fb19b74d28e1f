/*
 * Keeps one callback in a function-local static; running it empties the slot first, so a later
 * call finds nothing to run.
 */
#include "playback/RendererLoadWait.h"

#include <utility>

namespace qv {

namespace {

std::function<void()>& PendingWait() {
    static std::function<void()> wait;
    return wait;
}

}  // namespace

void SetRendererLoadWait(std::function<void()> wait) {
    PendingWait() = std::move(wait);
}

void WaitBeforeRendererLoad() {
    if (const std::function<void()> wait = std::exchange(PendingWait(), {}))
        wait();
}

}  // namespace qv
