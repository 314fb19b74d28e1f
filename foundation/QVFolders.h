// Where the program and the user's preferences live.
#pragma once

#include <QString>

// The folder of the running executable, with a trailing '/'.
QString QVProgramFolder();

// What starts the program as a user's start does: the launcher "qorvane" beside the executable, else the
// executable itself.
QString QVStartPath();

// $XDG_DATA_HOME/Qorvane/ (or ~/.local/share/Qorvane/), with a trailing '/'.
QString QVUserDataFolder();

// True when the marker file "QV.portable" lies in the program folder.
bool QVHasPortableMarker(const QString& programFolder);

// The preference folder: the program folder when it holds "QV.portable" and can be written to,
// else the user data folder. The folder is created when missing (a failure is logged, not fatal).
// Always ends with '/'.
QString QVPrefsFolder(const QString& programFolder, const QString& userDataFolder);
QString QVPrefsFolder();

// Appends a '/' when the path does not end with one.
QString QVWithTrailingSlash(const QString& path);
