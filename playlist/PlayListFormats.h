#pragma once
// Path and time rules shared by the playlist file readers and writers.
#include <QString>

namespace PlayListFormats {

// Whole seconds of a time in milliseconds, halves rounded to the even second.
qint64 RoundHalfEvenSeconds(qint64 ms);

// The path a line of a playlist file names. base is the playlist's folder with its trailing "/".
// A line beginning with one "\" is relative to the playlist; other relative lines (also "..") are resolved
// against the playlist's folder, never the process's; "/" paths, drive paths, network paths and URLs stay,
// except a "file:" address of this computer, which becomes its local name byte for byte.
QString ResolveListPath(const QString& line, const QString& base);
// Like ResolveListPath, but a relative line whose file is missing is also looked for by its bare file name in
// the playlist's folder.
QString ResolveM3ULine(const QString& line, const QString& base);
// The path line written for an entry: files below base become "\" + relative path with "\" separators;
// a name that a line cannot hold as it stands (see StorableFileName) is written as its file address.
QString RelativeListPath(const QString& path, const QString& base);
// The line written for an entry without a relative form: addresses without line breaks, local names as
// StorableFileName gives them.
QString StoredListPath(const QString& path);

// The folder of a list file, ending in "/": the base its relative lines name files from.
QString ListFolderOf(const QString& fileName);

// True for schemes that address a network stream (what a downloaded list may name).
bool IsNetworkUrl(const QString& url);

}  // namespace PlayListFormats
