#pragma once
// The heap's arenas. glibc's malloc takes a lock on an arena for each allocation and each free. A thread
// first gets an arena of its own; once the program has as many as its limit, a new thread shares one, the
// main thread's first. The interface thread allocates all the time (a long list's entries, each repaint),
// and on a busy machine a thread holding a shared arena's lock may itself wait for a core: the interface
// thread then waits with it. With the limit at two, half of the program's forty threads (the display
// connection's reader, the render loop, the player core's, the workers) shared the interface thread's
// arena, and a list's start beside busy processes held the window up to a quarter of a second in the lock.
namespace qv {

// Enough arenas for each of the program's threads to keep its own (about forty while a film plays and a
// list comes in). Memory was measured the same as with two: a film playing, and a list of a million
// entries in.
constexpr int kHeapArenas = 64;

// Sets the arenas' limit; called first thing in main, before any thread allocates.
void SetHeapArenas();

}  // namespace qv
