// Presses on the control panel, the skin's texts and the caption bar: the window drag, the title
// ticker, the right click's skin and extension-column switches, the middle click's full screen or
// playlist.
#pragma once

namespace qv {

struct TControlPressInput {
    enum TButton { Left, Right, Middle, Other };
    TButton Button = Left;
    bool Ctrl = false;
    bool OnControlPanel = false;   // the press is on the control panel itself (not its texts or the caption)
    bool OnTitleText = false;      // on a skin text whose template shows the title
    bool SkinDouble = false;       // a second skin is set ("Nastr.Skin.SkinDouble")
    bool AudioListSkin = false;    // the minimal audio list with the audio skin worn
    bool ExtensionSwitch = false;  // "Nastr.Pl.EnableExt"
};

struct TControlPress {
    bool DragWindow = false;
    bool ToggleTicker = false;
    bool SwitchSkin = false;
    bool SwitchExtension = false;
    bool NoMenu = false;  // the context menu of this right click does not open
    int Command = 0;
};

TControlPress ControlPress(const TControlPressInput& in);

}  // namespace qv
