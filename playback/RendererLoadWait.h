// What the player's first load of the renderer module waits for. A start with something to play maps the
// module on another thread and starts its player core there, beside the window build; loaded sooner by
// the window, the window's first calls would take the module's engine first, and the core and the
// OpenGL driver meant to start ahead would start on the interface thread, at the open.
#pragma once

#include <functional>

namespace qv {

// Sets the wait; the first load runs it once and forgets it.
void SetRendererLoadWait(std::function<void()> wait);
// Runs the wait set, if any, once.
void WaitBeforeRendererLoad();

}  // namespace qv
