/*
 * Loads the regulator strip's preferences from the store into the settings structure in one pass.
 * Slot sizes and modes are held to their ranges, colours and zoom limits are taken as stored, and
 * the scales are read as text and turned into numbers by MyStrToInt.
 */
#include "core/RegulatorSettings.h"

#include <algorithm>

#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"

namespace qv {

void ReadRegSettings(TRegSettings& st, const TCorePrefs& prefs) {
    const int background = prefs.ReadInteger("Mouse.Reg.Background");
    // RegSlots[0] is not touched: the array index is the number at the end of the key.
    for (int n = 1; n <= 4; ++n) {
        const QString i = QString::number(n);
        TRegSlot& slot = st.RegSlots[n];
        slot.color1 = prefs.ReadInteger("Mouse.Reg.Color" + i);
        slot.color2 = background;
        // A strip thicker than the settings allow would take the whole picture as its zone.
        slot.Size_Win = std::clamp(prefs.ReadInteger("Mouse.Reg.Win" + i), 0, 50);
        slot.Size_Full = std::clamp(prefs.ReadInteger("Mouse.Reg.Ful" + i), 0, 50);
        slot.Mode = std::clamp(prefs.ReadInteger("Mouse.Reg.Mode" + i), 0, 7);
        slot.Enabled = prefs.ReadBool("Mouse.Reg.En" + i);
    }
    st.RegWheelChange = prefs.ReadBool("Mouse.Reg.WheelChange");
    st.RegPopUp = prefs.ReadBool("Mouse.Reg.PopUp");
    st.MaxZoom = prefs.ReadInteger("Mouse.WheelChange.MaxZoom");
    st.MinZoom = prefs.ReadInteger("Mouse.WheelChange.MinZoom");
    st.RegEnable1 = prefs.ReadBool("Mouse.Reg.Enable1");
    st.RegEnable2 = prefs.ReadBool("Mouse.Reg.Enable2");
    st.stRegGroupMode = prefs.ReadBool("Mouse.Reg.GroupMode");
    st.stRegGroupPos = prefs.ReadBool("Mouse.Reg.GroupPos");
    st.RegSpeedScale = MyStrToInt(prefs.ReadString("Mouse.Reg.SpeedScale"), 0, 2);
    st.RegJumpScale = MyStrToInt(prefs.ReadString("Mouse.Reg.JumpScale"), 0, 5);
    st.RegJumpTmrInterval = MyStrToInt(prefs.ReadString("Mouse.Reg.JumpTmrInterval"), 100, 5000);
    // Five ticks of 200 ms make a second, so a DeltaTime of 3 gives 15 ticks.
    st.RegMaxTick = 5 * MyStrToInt(prefs.ReadString("Mouse.Reg.DeltaTime"), 1, 9);
}

}  // namespace qv
