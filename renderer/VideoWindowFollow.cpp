/*
 * Works out from its arguments alone how long a window resize is put off.
 */
#include "renderer/VideoWindowFollow.h"

namespace VideoWindowFollow {

std::chrono::milliseconds Wait(const QRect& window, const QRect& panel, bool framesComing,
                               std::chrono::milliseconds sinceLastFollow) {
    const bool staysInside = panel.contains(window);
    if (!framesComing || !staysInside || window.isEmpty() || sinceLastFollow >= kGrowEvery)
        return std::chrono::milliseconds(0);
    // Always above zero here: 100 ms after the last follow leaves 150 ms.
    return kGrowEvery - sinceLastFollow;
}

}  // namespace VideoWindowFollow
