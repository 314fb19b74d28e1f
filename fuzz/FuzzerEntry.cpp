// The libFuzzer entry of one target (QV_FUZZ_TARGET_NAME): runs that target's harness.
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::TTarget* const target = fuzz::Find(QV_FUZZ_TARGET_NAME);
    if (!target) {
        std::fprintf(stderr, "no fuzz target %s\n", QV_FUZZ_TARGET_NAME);
        std::abort();
    }
    return (*target)(data, size);
}
