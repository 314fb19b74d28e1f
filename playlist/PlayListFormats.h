#pragma once
// Path and time rules shared by the playlist file readers and writers.
#include <QString>

namespace PlayListFormats {

// Whole seconds of a time in milliseconds, halves rounded to the even second.
qint64 RoundHalfEvenSeconds(qint64 ms);

// The path a line of a playlist file names. base is the playlist's folder with its trailing "/".
// A line beginning with one "\" is relative to the playlist; other relative lines (also "..") are resolved
// against the playlist's folder, never the process's; "/" paths, drive paths, network paths and URLs stay.
QString ResolveListPath(const QString& line, const QString& base);
// Like ResolveListPath, but a relative line whose file is missing is also looked for by its bare file name in
// the playlist's folder.
QString ResolveM3ULine(const QString& line, const QString& base);
// The path line written for an entry: files below base become "\" + relative path with "\" separators.
QString RelativeListPath(const QString& path, const QString& base);

// True for schemes that address a network stream (what a downloaded list may name).
bool IsNetworkUrl(const QString& url);

}  // namespace PlayListFormats
