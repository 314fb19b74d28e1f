/*
 * Edits GLIBC_TUNABLES on the two sides of a program start. AskForHugePageHeap saves the old value
 * in a second variable before writing the new one; PutTunablesBack acts only if that variable
 * exists, then removes it.
 */
#include "platform/HugePageHeap.h"

#include <cstdlib>

namespace qv {
namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePages = "glibc.malloc.hugetlb";
// Set by the launcher: GLIBC_TUNABLES's value before its ask (empty when it was not set).
constexpr const char* kTunablesBefore = "QORVANE_TUNABLES_BEFORE";

}  // namespace

std::optional<std::string> TunablesForHugePageHeap(const char* tunables) {
    const std::string setting = std::string(kHugePages) + "=1";
    if (!tunables || !*tunables)
        return setting;
    const std::string now = tunables;
    const std::string name = std::string(kHugePages) + '=';
    // Compares only at the start of each colon-separated entry: in "a=1:b=2" that is at 0 and 4,
    // where ++at steps past the colon.
    for (size_t at = 0;; ++at) {
        if (now.compare(at, name.size(), name) == 0)
            return std::nullopt;
        at = now.find(':', at);
        if (at == std::string::npos)
            return now + ':' + setting;
    }
}

void AskForHugePageHeap() {
    const char* tunables = std::getenv(kTunables);
    const std::optional<std::string> wanted = TunablesForHugePageHeap(tunables);
    if (!wanted)
        return;
    ::setenv(kTunablesBefore, tunables ? tunables : "", 1);
    ::setenv(kTunables, wanted->c_str(), 1);
}

void PutTunablesBack() {
    const char* was = std::getenv(kTunablesBefore);
    if (!was)
        return;
    // Copied because the calls below change the environment it points into.
    const std::string before = was;
    if (before.empty())
        ::unsetenv(kTunables);
    else
        ::setenv(kTunables, before.c_str(), 1);
    ::unsetenv(kTunablesBefore);
}

}  // namespace qv
