#pragma once
#include <vector>

namespace qv {

struct HookRow {
    const char* Name;  // "Interface::hook", as its default reports it
    bool Implemented;  // by the real host of the running program
};

// Every hook whose default reports "not built", with whether the running program implements it.
const std::vector<HookRow>& HookTable();

}  // namespace qv
