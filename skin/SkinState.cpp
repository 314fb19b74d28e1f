#include "skin/SkinState.h"

SkinState& SkinState::Get() {
    static SkinState s;
    return s;
}
