// A value the program changes itself (a menu toggle, a window's place, a last folder) goes to the store
// and to its field of the settings snapshot in one step, so that the snapshot's readers never see an
// older value than the store holds.
#pragma once

#include <QString>

#include "core/CoreHost.h"

namespace qv {

inline void StoreSetting(TCorePrefs& prefs, const QString& key, bool& field, bool value) {
    field = value;
    prefs.WriteBool(key, value);
}

inline void StoreSetting(TCorePrefs& prefs, const QString& key, int& field, int value) {
    field = value;
    prefs.WriteInteger(key, value);
}

inline void StoreSetting(TCorePrefs& prefs, const QString& key, QString& field, const QString& value) {
    field = value;
    prefs.WriteString(key, value);
}

// Flips a stored switch; the new value.
inline bool FlipSetting(TCorePrefs& prefs, const QString& key, bool& field) {
    StoreSetting(prefs, key, field, !field);
    return field;
}

}  // namespace qv
