#pragma once
// Where the renderer looks for subtitle files of a media: the folders the user listed, plus, for
// folders marked recursive, the subfolder (up to six levels down) that holds a file with the media's
// base name.
#include <QList>
#include <QString>

struct TSubsFolder {
    QString path;  // absolute, or relative to the media's folder (".\Subs", "../Subs", "Subs")
    bool recursive = false;
};

namespace SubtitleFolders {

// The most folders searched, as many as the folder list holds.
constexpr int kMaxSearchFolders = 256;

// The folder list joined by "|"; "." when the search is off or no folder is listed. A folder listed
// twice (the same place, however written) is searched once; entries past the limit are not searched.
QString SearchSubs(const QString& mediaPath, const QList<TSubsFolder>& folders, bool searchOn);

// The folder under root (root itself included) whose listing holds a file named like baseName with
// any one extension, ignoring case; empty when none. The result ends with "/".
QString FindFolderWith(const QString& root, const QString& baseName);

// The search root of a listed folder for the media in mediaDir; ".." steps are resolved.
QString ResolveFolder(const QString& mediaDir, const QString& listed);

}  // namespace SubtitleFolders
