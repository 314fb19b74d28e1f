#pragma once
// Short ways for the command handlers to reach the running core's window, preferences and player state.
#include "core/QVCore.h"
#include "core/SettingsSnapshot.h"

namespace qv {

inline TCoreHost& Host() {
    return Core->Host();
}
inline TCorePrefs& Prefs() {
    return *Core->Prefs();
}
inline TSettingsSnapshot& Snapshot() {
    return Core->Host().Snapshot();
}
inline bool FileLoaded() {
    return !Host().LoadedFileName().isEmpty();
}
inline bool IsPlaying(TPlayerState state) {
    return state == psPlaying || state == psSpeedPlay;
}

}  // namespace qv
