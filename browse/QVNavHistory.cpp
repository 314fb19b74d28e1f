#include "browse/QVNavHistory.h"

namespace qv {

void TQVNavigatorHistory::OnChangeFolder(const QString& shown) {
    if (!bUseNavigator) {
        while (slHistoryStack.size() > iHistoryStackIndex + 1)
            slHistoryStack.removeLast();
        const QString current = iHistoryStackIndex >= 0 && iHistoryStackIndex < slHistoryStack.size()
                                    ? slHistoryStack[iHistoryStackIndex]
                                    : QString();
        if (shown != current) {
            slHistoryStack << shown;
            ++iHistoryStackIndex;
        }
    }
    bUseNavigator = false;
}

// A step that moves nothing leaves the flag clear, so the next folder the user opens is recorded.
std::optional<QString> TQVNavigatorHistory::BackNavigator() {
    if (!CanGoBack())
        return std::nullopt;
    bUseNavigator = true;
    return slHistoryStack[--iHistoryStackIndex];
}

std::optional<QString> TQVNavigatorHistory::ForwardNavigator() {
    if (!CanGoForward())
        return std::nullopt;
    bUseNavigator = true;
    return slHistoryStack[++iHistoryStackIndex];
}

}  // namespace qv
