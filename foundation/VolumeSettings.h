// The volume's range and boost as the settings give them. The settings snapshot holds them; the skin's
// volume bar and the quick toggles read and switch them there, so no part keeps a copy of its own.
#pragma once

namespace qv {

struct TVolumeSettings {
    int MAX_VOLUME = 200;  // "Sound.max_Volume": the top of the volume with the boost, 100 to 500
    int max_Boost = 10;    // "Sound.max_Boost": 0 to 50
    bool stAudioSw_Enabled = true;
    bool stEnable_Boost = true;
    bool VolumeExt = false;  // the volume goes above 100

    // Above 100 only with a top above 100, the audio switcher and the boost on.
    void UpdateVolumeExt() { VolumeExt = MAX_VOLUME > 100 && stAudioSw_Enabled && stEnable_Boost; }
};

}  // namespace qv
