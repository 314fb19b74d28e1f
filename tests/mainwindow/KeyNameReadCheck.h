// The key-name check: outside the code that edits preferences and the settings snapshot's load, the
// program reads its preferences through the snapshot, never by key name; the files that still do are
// on one list with their exact count of such reads.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>

namespace qv {

// A file that still reads preferences by key name, with its count of such reads and why it may.
struct TKeyNameReads {
    const char* File;  // relative to the source folder
    int Reads;
    const char* Reason;
};

// The files of the running program that still read preferences by key name. The counts are exact and
// only go down: a file leaves when its reads take their values from the settings snapshot.
std::span<const TKeyNameReads> FilesReadingByKeyName();

// The lines (1-based) of `code` that read a preference by its key name: a call of the store's readers
// (ReadBool, ReadInteger, ReadString, ReadInt64 with the key as their one argument) or of a host's
// (PrefBool, PrefInt, prefText, ...) whose key holds a text, a key constant (kName), a name ending in
// "key", or is the lone name k. A line is listed once per read on it. Declarations, comments, texts and
// the three-argument reads of other INI files (section, key, default) do not count.
QList<int> KeyNameReadLines(const QString& code);

// The files that may read by key name: those that edit the preferences (the settings pages and dialogs,
// the hidden-settings editor, the first-start options), the store itself and the snapshot's load.
bool MayReadByKeyName(const QString& file);

// One line per breach: a file that reads by key name, may not and is not listed; a listed file whose
// count differs from its reads (`found`: file -> the lines of its reads); a listed file that may read
// by name anyway, or that is listed twice.
QStringList KeyNameReadFaults(const QHash<QString, QList<int>>& found, std::span<const TKeyNameReads> listed);

}  // namespace qv
