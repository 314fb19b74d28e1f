// Uses of the preference store as a store rather than reads of single settings: the carry-over of every
// key into the file a new version imports, and the store of the key bindings ("Command.c050"), which the
// keyboard page edits and the command centre loads and saves as one list.
#pragma once

#include <QString>

namespace qv {

class TCorePrefs;
struct TCommandStore;

// Every key with its text in the carry-over form; false when the file cannot be written whole.
bool ExportAllPrefs(const TCorePrefs& prefs, const QString& fileName);

// The key bindings kept in `prefs`, which must outlive the result.
TCommandStore CommandBindingStore(TCorePrefs& prefs);

}  // namespace qv
