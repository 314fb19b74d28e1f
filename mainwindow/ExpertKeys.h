// The settings of the expert numeric-keypad keys: the current adjustment mode, the user's list of
// modes, each mode's two steps for plus and minus, and the keys that pick modes and enter values.
#pragma once

#include <QString>
#include <functional>

namespace qv {

class TCorePrefs;

constexpr int kExpertModes = 19;

struct TExpertKeySettings {
    bool stNotebook = false;                 // the main-row digits enter values instead of the keypad
    int RejimNumKey = 0;                     // the current mode, 0 = none
    int UserRejim[kExpertModes + 1] = {};    // the mode at list positions 1..19; 0 leaves a position empty
    QString NameRejim[kExpertModes + 1];     // display names of modes 0..19
    int MasDelta[kExpertModes + 1][3] = {};  // per mode: [1] step without Ctrl, [2] with Ctrl
    int stHotKeyEnableExpert = 0;
    int stKeyMinus = 109, stKeyPlus = 107;
    int stHotkeyRejimsInc = 0, stHotkeyRejimsDec = 0;
    int keyRej[11] = {};       // 1..10: the main-row "1".."9", "0" that pick modes
    int stKeyNumPad[10] = {};  // the keys of the value digits 0..9
};

// Reads the expert-key preferences and the mode names (language texts "ExtHotKey.0".."ExtHotKey.19").
// Every mode's steps are clamped to the mode's range; a user list position above 255 holds no mode.
void LoadExpertHotKeyST(TExpertKeySettings& st, const TCorePrefs& prefs,
                        const std::function<QString(const QString&)>& lang);

}  // namespace qv
