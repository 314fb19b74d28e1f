// The seek bar's settings as the settings give them: its preview and its auto-seek intervals. The settings
// snapshot holds them; the skin's seek bar reads and switches them there, so it keeps no copy of its own.
#pragma once

namespace qv {

struct TSeekBarSettings {
    // "Mouse.Preview.Enabled": 0 off, 1 on hover, 2 while the middle button is held, 3 toggled by it
    int stMouseAllowPreview = 0;
    bool stMousePreviewOnOff = false;    // mode 3: switched on by a middle click
    bool stPreview_timeEnabled = false;  // the preview shows its time (Shift with the middle click)
    int Algoritm_Preview = 1;            // 0: the preview stays where it opened, its picture follows
    bool stPreview_DFPM = false;         // moves of up to stPreview_DFPM_Step pixels are ignored
    int stPreview_DFPM_Step = 2;
    bool stInversionOE = false;     // a marked stretch is the part kept, not the part skipped
    bool stDeleteAutoSeek = false;  // "Nastr.DeleteAutoSeek": a right click deletes an interval unasked
};

}  // namespace qv
