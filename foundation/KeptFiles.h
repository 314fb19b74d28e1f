// Files our saves leave behind: copies of files that could not be read, kept for the user, and the
// temporary files of saves that a kill interrupted.
#pragma once

#include <QString>
#include <QStringList>

// How many copies of a broken file are kept: "<name>.broken" (the newest), then "<name>.broken.1" ...
constexpr int kKeptBrokenCopies = 5;

enum class TKeepMode { Move, Copy };

// Keeps fileName as "<fileName>.broken", moving older copies one number up and dropping the oldest past
// kKeptBrokenCopies. Returns the path of the copy; empty when it could not be kept, in which case the
// caller must not write over fileName.
QString KeepBrokenFile(const QString& fileName, TKeepMode mode = TKeepMode::Move);

// Removes, in folder, the temporary files that interrupted saves left: "<name>.XXXXXX" (six letters or
// digits) after a saved name ending in .xml, .qvp, .ini, .txt or .dir. Returns how many were removed.
// Call it only while this process is the one instance that saves there.
int RemoveStaleSaveTemporaries(const QString& folder);
