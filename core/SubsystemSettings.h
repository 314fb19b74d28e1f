// The settings of the playlist, the player and the skins: copied from the snapshot whenever it is loaded
// or changed, so those libraries act on checked values without knowing the preference keys.
#pragma once

#include "playback/PlayerSettings.h"
#include "playlist/PlayListSettings.h"

namespace qv {

struct TSettingsSnapshot;

TPlayListSettings PlayListSettingsOf(const TSettingsSnapshot& st);
TPlayerSettings PlayerSettingsOf(const TSettingsSnapshot& st);

}  // namespace qv
