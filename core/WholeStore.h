// Uses of the preference store as a store rather than reads of single settings: the carry-over of every
// key into the file a new version imports, a save with some values of the user's own, and the store of the
// key bindings ("Command.c050"), which the keyboard page edits and the command centre loads and saves as one
// list.
#pragma once

#include <QHash>
#include <QMap>
#include <QString>

namespace qv {

class TCorePrefs;
struct TCommandStore;

// Every key with its text in the carry-over form; false when the file cannot be written whole.
bool ExportAllPrefs(const TCorePrefs& prefs, const QString& fileName);

// Saves the store into fileName with these values in place of its own for the keys named; the store
// keeps its own values. False when the file is not written.
bool SavePrefsWith(TCorePrefs& prefs, const QString& fileName, const QMap<QString, QString>& instead);

// Every key of the store with its value (the first, for a key the store holds more than once).
QHash<QString, QString> PrefValues(const TCorePrefs& prefs);

// The keys of `now` whose values differ from `before` (or that `before` lacks), with their values now.
QMap<QString, QString> ChangedPrefValues(const QHash<QString, QString>& before,
                                         const QHash<QString, QString>& now);

// The key bindings kept in `prefs`, which must outlive the result.
TCommandStore CommandBindingStore(TCorePrefs& prefs);

}  // namespace qv
