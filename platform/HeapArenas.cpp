/*
 * Caps how many arenas glibc's malloc may create, through mallopt.
 */
#include "platform/HeapArenas.h"

#include <malloc.h>

namespace qv {

void SetHeapArenas() {
    mallopt(M_ARENA_MAX, kHeapArenas);
}

}  // namespace qv
