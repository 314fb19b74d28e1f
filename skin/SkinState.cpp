#include "skin/SkinState.h"

SkinState& SkinState::Get() {
    static SkinState s;
    return s;
}

qv::TVolumeSettings& SkinState::Volume() const {
    static qv::TVolumeSettings unbound;
    return BoundVolume ? *BoundVolume : unbound;
}

void SkinState::Reset() {
    qv::TVolumeSettings* bound = BoundVolume;
    *this = SkinState();
    BoundVolume = bound;
}
