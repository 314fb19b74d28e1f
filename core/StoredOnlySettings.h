// The settings snapshot's fields that no running code reads through the snapshot, each with why. The
// settings-read check of the tests holds every other field read outside the snapshot's own files.
#pragma once

#include <QString>
#include <span>

namespace qv {

struct TSettingNote {
    const char* Field;   // the member of TSettingsSnapshot
    const char* Reason;  // one line: why nothing reads it
};

// A field that cannot act, with the preference key that the snapshot's load copies into it.
struct TStoredOnlySetting {
    const char* Field;
    const char* Key;
    const char* Reason;
};

// A stored value that cannot act and that the snapshot does not hold: Key is a preference key, or
// "<section>/<name>" of a value in the renderer's settings file that the renderer over mpv does not read.
struct TStoredOnlyValue {
    const char* Key;
    const char* Reason;
};

// A field whose setting acts, but not through the snapshot: Read is a text of File (relative to the
// source folder) that shows the road, e.g. the key read by name there.
struct TSettingRoad {
    const char* Field;
    const char* File;
    const char* Read;
    const char* Reason;
};

// Settings that cannot act in this player: each tunes a component (a Windows filter or renderer, a second
// sound engine) that playback over mpv does not have, or has no behaviour of its own. Nothing may read
// them; the settings pages show their controls disabled, with the reason as the hint.
std::span<const TStoredOnlySetting> StoredOnlySettings();
// Values outside the snapshot that cannot act, shown as those settings are.
std::span<const TStoredOnlyValue> StoredOnlyValues();
// The reason of the stored-only setting or value under a key (in any letter case, as the store's keys);
// empty for one that acts.
QString StoredOnlyReason(const QString& key);

// Settings that act, but are read by another road than the snapshot (mostly by key name). This list only
// shrinks: an entry leaves when its reader takes the value from the snapshot.
std::span<const TSettingRoad> SettingsReadElsewhere();

// Settings that should act and that nothing reads yet. This list only shrinks: an entry leaves when the
// code it belongs to reads the field.
std::span<const TSettingNote> SettingsNotYetWired();

}  // namespace qv
