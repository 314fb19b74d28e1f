/*
 * Keeps the single shared state and supplies default settings until real ones are bound.
 */
#include "skin/SkinState.h"

SkinState& SkinState::Get() {
    static SkinState s;
    return s;
}

qv::TVolumeSettings& SkinState::Volume() const {
    static qv::TVolumeSettings unbound;
    return BoundVolume ? *BoundVolume : unbound;
}

qv::TSeekBarSettings& SkinState::SeekBar() const {
    static qv::TSeekBarSettings unbound;
    return BoundSeekBar ? *BoundSeekBar : unbound;
}

// Assigning a fresh state nulls both bindings, so they are saved before and restored after.
void SkinState::Reset() {
    qv::TVolumeSettings* volume = BoundVolume;
    qv::TSeekBarSettings* seekBar = BoundSeekBar;
    *this = SkinState();
    BoundVolume = volume;
    BoundSeekBar = seekBar;
}
