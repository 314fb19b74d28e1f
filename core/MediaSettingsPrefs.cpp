#include "core/MediaSettingsPrefs.h"

#include <algorithm>

#include "core/CoreHost.h"

namespace qv {

TMediaSettingsOptions ReadMediaSettingsOptions(const TCorePrefs& prefs) {
    TMediaSettingsOptions options;
    options.SeekLastPos = prefs.ReadBool("OnOpen.SeekLastPos");
    options.ApplySettings = prefs.ReadBool("OnOpen.ApplySettings");
    options.MediaHistory = prefs.ReadBool("MediaHistory.Enabled");
    options.ReadHashOnAdd = prefs.ReadBool("Playlist.ReadHashOnAdd");
    options.UseBytes = std::max<qint64>(prefs.ReadInteger("Media.UseBytes"), TMediaSettings::MinUseBytes);
    const int maxCount = prefs.ReadInteger("Media.MaxCount");
    if (maxCount > 0)
        options.MaxCount = maxCount;
    return options;
}

}  // namespace qv
