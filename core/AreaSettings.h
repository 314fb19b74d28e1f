// The looks and switches of the mouse areas along the video's edges, copied from the preferences while
// the areas are on, so the mouse handlers and the zone frame read them without the store.
#pragma once

#include <Qt>

namespace qv {

class TCorePrefs;

struct TAreaSettings {
    bool stGlobalAllRejim = false;  // the areas answer outside full screen too
    bool stFrame = false;
    int stDeltaShow = 0;  // s the zone frame stays up
    int stColorArea = 0;
    Qt::PenStyle stStyleArea = Qt::SolidLine;
    int stWidthArea = 0;
    int stColorZonaArea = 0;
    Qt::PenStyle stStyleZonaArea = Qt::SolidLine;
    int stWidthZonaArea = 0;
    bool stRamkaArea = false;
    bool stZonaArea = false;
    bool stHintLeft = false, stHintTop = false, stHintRight = false, stHintBottom = false;
    bool stMoveMin = false;
    bool stHintLeftTop = false, stHintRightTop = false;
    int stSpeedDelta1 = 0, stSpeedDelta2 = 0, stSpeedDelta3 = 0;  // tenths of normal speed
    // Which areas are live: 1 left, 2 top, 3 right, 4 bottom (time line), 5 top-left, 6 top-right.
    bool stArea1 = false, stArea2 = false, stArea3 = false, stArea4 = false, stArea5 = false, stArea6 = false;
    bool stShowAreaRC = false;
    bool stRejimWheel = false;
};

// Reads the area preferences; a stored pen style outside 0 (dash), 1 (dot), 2 (solid) keeps the style
// held before.
void LoadAreaST(TAreaSettings& st, const TCorePrefs& prefs);

}  // namespace qv
