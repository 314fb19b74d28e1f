#pragma once
// Short ways for the command handlers to reach the running core's window, preferences and player state.
#include "core/QVCore.h"
#include "core/SettingsSnapshot.h"

namespace qv {

// One reference per role of the program around the core.
inline const THostRoles& Roles() {
    return Core->Roles();
}
inline TCorePrefs& Prefs() {
    return *Core->Prefs();
}
inline TSettingsSnapshot& Snapshot() {
    return Core->Roles().Settings.Snapshot();
}
inline bool FileLoaded() {
    return !Roles().Playback.LoadedFileName().isEmpty();
}
inline bool IsPlaying(TPlayerState state) {
    return state == psPlaying || state == psSpeedPlay;
}

}  // namespace qv
