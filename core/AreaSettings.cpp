/*
 * Copies the mouse area preferences into a plain struct, key by key. The two pen styles go through
 * a decoder that edits the field in place, and the other fields are simply assigned. Calling it
 * again refreshes the whole struct, so earlier contents matter only where a stored pen style is
 * unknown.
 */
#include "core/AreaSettings.h"

#include "core/CoreHost.h"

namespace qv {

namespace {

// Stored numbers differ from Qt's own enum, where SolidLine is 1 and DashLine is 2, so a cast
// can't replace this switch. With a fresh TAreaSettings, a stored 7 leaves Qt::SolidLine.
void ReadPenStyle(Qt::PenStyle& style, int stored) {
    switch (stored) {
        case 0:
            style = Qt::DashLine;
            break;
        case 1:
            style = Qt::DotLine;
            break;
        case 2:
            style = Qt::SolidLine;
            break;
        default:
            break;
    }
}

}  // namespace

void LoadAreaST(TAreaSettings& st, const TCorePrefs& prefs) {
    // The preference has the opposite sense of the field: a stored true gives false here.
    st.stGlobalAllRejim = !prefs.ReadBool("Mouse.Area.AllRejim");
    st.stFrame = prefs.ReadBool("Mouse.Area.ShowFrame");
    st.stDeltaShow = prefs.ReadInteger("Mouse.Area.DeltaShow");
    st.stColorArea = prefs.ReadInteger("Mouse.AreaStyle.ColorArea");
    ReadPenStyle(st.stStyleArea, prefs.ReadInteger("Mouse.AreaStyle.StyleArea"));
    st.stWidthArea = prefs.ReadInteger("Mouse.AreaStyle.WidthArea");
    st.stColorZonaArea = prefs.ReadInteger("Mouse.AreaStyle.ColorZonaArea");
    ReadPenStyle(st.stStyleZonaArea, prefs.ReadInteger("Mouse.AreaStyle.StyleZonaArea"));
    st.stWidthZonaArea = prefs.ReadInteger("Mouse.AreaStyle.WidthZonaArea");
    st.stRamkaArea = prefs.ReadBool("Mouse.AreaStyle.RamkaArea");
    st.stZonaArea = prefs.ReadBool("Mouse.AreaStyle.ZonaArea");
    st.stHintLeft = prefs.ReadBool("Mouse.AreaHint.HintLeft");
    st.stHintTop = prefs.ReadBool("Mouse.AreaHint.HintTop");
    st.stHintRight = prefs.ReadBool("Mouse.AreaHint.HintRight");
    st.stHintBottom = prefs.ReadBool("Mouse.AreaHint.HintBottom");
    st.stMoveMin = prefs.ReadBool("Mouse.AreaTL.MoveMin");
    st.stHintLeftTop = prefs.ReadBool("Mouse.AreaHint.HintLeftTop");
    st.stHintRightTop = prefs.ReadBool("Mouse.AreaHint.HintRightTop");
    st.stSpeedDelta1 = prefs.ReadInteger("Mouse.AreaSpeed.Delta1");
    st.stSpeedDelta2 = prefs.ReadInteger("Mouse.AreaSpeed.Delta2");
    st.stSpeedDelta3 = prefs.ReadInteger("Mouse.AreaSpeed.Delta3");
    // These areas are stored as numbers, and any value from 1 up switches the area on; the number
    // itself isn't kept. The bottom area is a plain boolean.
    st.stArea1 = prefs.ReadInteger("Mouse.Area.AreaLeft") >= 1;
    st.stArea3 = prefs.ReadInteger("Mouse.Area.AreaRight") >= 1;
    st.stArea2 = prefs.ReadInteger("Mouse.Area.AreaTop") >= 1;
    st.stArea4 = prefs.ReadBool("Mouse.Area.AreaBottom");
    st.stArea5 = prefs.ReadInteger("Mouse.Area.AreaLeftTopN") >= 1;
    st.stArea6 = prefs.ReadInteger("Mouse.Area.AreaRightTopN") >= 1;
    st.stShowAreaRC = prefs.ReadBool("Mouse.Area.ShowAreaRC");
    st.stRejimWheel = prefs.ReadBool("Mouse.Area.RejimWheel");
}

}  // namespace qv
