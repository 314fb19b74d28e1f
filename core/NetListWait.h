// What a road that opened a network playlist does once the list comes in (the core waits for it).
#pragma once

#include <functional>

namespace qv {

// Each step may be left empty.
struct TNetListWait {
    // Runs with the list's first entry once it is in; empty: the entry is played from its start.
    std::function<void(int first)> Play;
    // Runs when the list gave nothing to play (the road says it); empty: the core says it.
    std::function<void()> Nothing;
    // Runs when the user chose something else meanwhile and the list's entries were only added.
    std::function<void()> Passed;
};

}  // namespace qv
