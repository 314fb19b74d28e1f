/*
 * Holds the station flag and the announced sound kind, set by pictureless stream reports and
 * cleared together.
 */
#include "mainwindow/PlayingStation.h"

namespace qv {

void TPlayingStation::Forget() {
    FStation = false;
    FStreamKind.clear();
}

bool TPlayingStation::StreamKindReported(const QString& kind, bool showsPicture) {
    if (showsPicture)
        return false;
    // An empty kind keeps the one named earlier, yet the file still becomes a station.
    if (!kind.isEmpty())
        FStreamKind = kind;
    FStation = true;
    return true;
}

}  // namespace qv
