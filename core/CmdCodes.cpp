/*
 * Tests and lists the codes that can carry a key, both worked out from QVC_CAT_SIZE.
 */
#include "core/CmdCodes.h"

namespace qv {

bool IsAssignableCode(int code) {
    const int category = code / 50;
    if (category < 1 || category > QVC_CAT_NUMBER)
        return false;
    return code % 50 < QVC_CAT_SIZE[category - 1];
}

std::array<int, 180> AssignableCodes() {
    // The sizes must add up to exactly 180: a larger sum would write past the array, a smaller one
    // would leave zeros at its end.
    std::array<int, 180> codes{};
    std::size_t n = 0;
    for (int category = 1; category <= QVC_CAT_NUMBER; ++category) {
        for (int i = 0; i < QVC_CAT_SIZE[category - 1]; ++i)
            codes[n++] = category * 50 + i;
    }
    return codes;
}

}  // namespace qv
