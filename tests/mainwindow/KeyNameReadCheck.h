// The key-name check: outside the code that edits preferences, the store and the settings snapshot's
// load, the program reads its preferences through the snapshot, never by key name.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

// The lines (1-based) of `code` that read a preference by its key name: a call of the store's readers
// (ReadBool, ReadInteger, ReadString, ReadInt64 with the key as their one argument) or of a host's
// (PrefBool, PrefInt, prefText, ...) whose key holds a text, a key constant (kName), a name ending in
// "key", or is the lone name k. A line is listed once per read on it. Declarations, comments, texts and
// the three-argument reads of other INI files (section, key, default) do not count.
QList<int> KeyNameReadLines(const QString& code);

// The files that may read by key name: those that edit the preferences (the settings pages and dialogs,
// the hidden-settings editor, the first-start options), the store itself and the snapshot's load.
bool MayReadByKeyName(const QString& file);

// One line per file that reads preferences by key name and may not, with the lines of its reads
// (`found`: file -> those lines).
QStringList KeyNameReadFaults(const QHash<QString, QList<int>>& found);

}  // namespace qv
