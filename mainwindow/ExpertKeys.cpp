/*
 * Fills the expert-key settings from the preferences and brings the stored numbers into usable
 * ranges. A fixed table gives each mode its preference element and step limits, and the loader
 * walks it once for the plain step and once for the Ctrl step. The digit key codes are not stored
 * but computed, and they depend on the notebook setting, which is therefore read first.
 */
#include "mainwindow/ExpertKeys.h"

#include <algorithm>

#include "core/CoreHost.h"

namespace qv {

namespace {

// Several modes may name the same element and so share stored steps, as modes 2, 12 and 18 do;
// their limits are still given row by row.
struct TModeSteps {
    const char* Key;  // the element holding "delta1" and "delta2"; none for mode 14
    int Min, Max;
};

// Modes 1..19 in order.
constexpr TModeSteps kModeSteps[kExpertModes] = {
    {"ExtHotKey.HotKeyVolume", 1, 50},
    {"ExtHotKey.HotKeyJump", 100, 300000},
    {"ExtHotKey.HotKeySpeed", 1, 10},
    {"ExtHotKey.HotKeyMove", 1, 50},
    {"ExtHotKey.HotKeySize", 1, 50},
    {"ExtHotKey.HotKeyZoom", 1, 50},
    {"ExtHotKey.HotKeyB", 1, 50},
    {"ExtHotKey.HotKeyC", 1, 50},
    {"ExtHotKey.HotKeyS", 1, 50},
    {"ExtHotKey.HotKeyADelay", 100, 300000},
    {"ExtHotKey.HotKeySDelay", 100, 300000},
    {"ExtHotKey.HotKeyJump", 100, 300000},
    {"ExtHotKey.HotKeySpeed", 1, 10},
    {nullptr, 1, 10},
    {"ExtHotKey.HotKeyAngle", 1, 90},
    {"ExtHotKey.HotKeyAngle", 1, 90},
    {"ExtHotKey.HotKeyAngle", 1, 90},
    {"ExtHotKey.HotKeyJump", 100, 300000},
    {"ExtHotKey.HotKeySize", 1, 50},
};

}  // namespace

void LoadExpertHotKeyST(TExpertKeySettings& st, const TCorePrefs& prefs,
                        const std::function<QString(const QString&)>& lang) {
    st.stNotebook = prefs.ReadBool("ExtHotKey.Notebook");
    st.RejimNumKey = prefs.ReadInteger("ExtHotKey.RejimNumKey");
    for (int i = 1; i <= kExpertModes; ++i) {
        const int mode = prefs.ReadInteger("ExtHotKey.User" + QString::number(i));
        // A value outside 0..255 empties the position instead of being clamped: 300 and -1 both
        // become 0, while 5 stays 5.
        st.UserRejim[i] = mode >= 0 && mode <= 255 ? mode : 0;
    }
    // Starts at 0, unlike the loops around it, because "no mode" has a display name too. Without a
    // language function the names are empty.
    for (int i = 0; i <= kExpertModes; ++i)
        st.NameRejim[i] = lang ? lang("ExtHotKey." + QString::number(i)) : QString();
    for (int mode = 1; mode <= kExpertModes; ++mode) {
        // Modes count from 1 and the table from 0, so the rows must stay in mode order.
        const TModeSteps& steps = kModeSteps[mode - 1];
        for (int n = 1; n <= 2; ++n) {
            const int stored =
                steps.Key ? prefs.ReadInteger(QString(steps.Key) + ".delta" + QString::number(n)) : 1;
            // With limits 100 to 300000, a stored 0 for mode 2 becomes 100; with limits 1 to 50, a
            // stored 80 for mode 1 becomes 50. Mode 14 has no element and gets 1 for both steps.
            st.MasDelta[mode][n] = std::clamp(stored, steps.Min, steps.Max);
        }
    }
    st.stHotKeyEnableExpert = prefs.ReadInteger("ExtHotKey.HotKeyEnableExpert");
    st.stKeyMinus = prefs.ReadInteger("ExtHotKey.KodNumPad.KeyMinus");
    st.stKeyPlus = prefs.ReadInteger("ExtHotKey.KodNumPad.KeyPlus");
    st.stHotkeyRejimsInc = prefs.ReadInteger("ExtHotKey.HotkeyRejimsInc");
    st.stHotkeyRejimsDec = prefs.ReadInteger("ExtHotKey.HotkeyRejimsDec");
    for (int i = 1; i <= 9; ++i)
        st.keyRej[i] = '0' + i;
    st.keyRej[10] = '0';
    // Digit 7 becomes 55 on the main row and 103 on the keypad.
    const int firstDigit = st.stNotebook ? '0' : 96;  // the keypad's "0" is 96
    for (int d = 0; d <= 9; ++d)
        st.stKeyNumPad[d] = firstDigit + d;
}

}  // namespace qv
