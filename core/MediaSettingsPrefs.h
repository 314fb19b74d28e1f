// The per-file settings store's options, taken from the preferences whenever the settings change.
#pragma once

#include "foundation/MediaSettings.h"

namespace qv {

class TCorePrefs;

// "OnOpen.SeekLastPos", "OnOpen.ApplySettings", "MediaHistory.Enabled", "Playlist.ReadHashOnAdd",
// "Media.UseBytes" (at least TMediaSettings::MinUseBytes) and "Media.MaxCount" (the built-in value when
// not positive).
TMediaSettingsOptions ReadMediaSettingsOptions(const TCorePrefs& prefs);

}  // namespace qv
