// The preferences of the on-screen regulator strip: its four slots (edges), colours, sizes, modes, the
// wheel and menu switches, the speed and jump scales, the zoom range and how long it stays up.
#pragma once

namespace qv {

class TCorePrefs;

struct TRegSlot {
    int color1 = 0;  // the filled part
    int color2 = 0;  // the background
    int Size_Win = 20, Size_Full = 5;
    int Mode = 0;
    bool Enabled = true;
};

struct TRegSettings {
    TRegSlot RegSlots[5];  // 1..4
    bool RegWheelChange = true;
    bool RegPopUp = true;
    int MaxZoom = 300, MinZoom = 100;  // percent
    bool RegEnable1 = true, RegEnable2 = true;
    bool stRegGroupMode = true, stRegGroupPos = true;
    int RegSpeedScale = 0;          // 0..2
    int RegJumpScale = 4;           // 0..5
    int RegJumpTmrInterval = 1000;  // ms, 100..5000: the repeat timer
    int RegMaxTick = 10;            // 200 ms ticks of idleness before it hides
    int NumReg = 1;                 // the slot armed or shown last (the quick menu's subject)
};

void ReadRegSettings(TRegSettings& st, const TCorePrefs& prefs);

}  // namespace qv
