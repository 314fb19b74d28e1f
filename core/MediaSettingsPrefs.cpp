/*
 * Copies six snapshot fields one for one into the options of the per-file store, with no range
 * check: stMediaMaxCount reaches MaxCount as it stands.
 */
#include "core/MediaSettingsPrefs.h"

#include "core/SettingsSnapshot.h"

namespace qv {

TMediaSettingsOptions MediaSettingsOptionsOf(const TSettingsSnapshot& st) {
    TMediaSettingsOptions options;
    options.SeekLastPos = st.stOnOpenSeekLastPos;
    options.ApplySettings = st.stOnOpenApplySettings;
    options.MediaHistory = st.stEnableHistory;
    options.ReadHashOnAdd = st.stPlaylistReadHashOnAdd;
    options.UseBytes = st.stUseBytes;
    options.MaxCount = st.stMediaMaxCount;
    return options;
}

}  // namespace qv
