#pragma once
// Writing a setting by its key alone, for the units that know it by no other name (the player, the keys,
// the mouse, the playback windows). Defined with the settings snapshot's tables of keys.
#include <QString>

namespace qv {

class TCorePrefs;
struct TSettingsSnapshot;

// The store takes the value, and the snapshot's field that holds the key takes what a fresh load would
// read from it, so the snapshot never lags the store.
void StoreSettingByKey(TCorePrefs& prefs, TSettingsSnapshot& st, const QString& key, const QString& value);

}  // namespace qv
