#pragma once
// The files under a folder, in the order a folder is added to the playlist, and what the add needs to know
// of the folder besides: whether it holds a disc, and its first media file. All of it comes from one
// listing of the folder, so that a walk made on a worker leaves nothing to list on the interface thread.
#include <QString>
#include <QStringList>
#include <functional>

namespace qv {
class TLocalCaseFinder;
}

namespace FolderWalk {

// By name without regard to letter case, then by the names' own order.
bool InFolderOrder(const QString& a, const QString& b);
QString WithTrailingSlash(const QString& path);
// The folder's entries in that order (by the names' own bytes).
QStringList ListFolder(const QString& folder);

// A DVD's or a Blu-ray's index file below the folder, found without regard to letter case; empty when
// the folder holds no disc.
struct TDiscFile {
    QString Path;
    bool BluRay = false;
};
TDiscFile DiscFileIn(qv::TLocalCaseFinder& folder);

struct TWalked {
    QStringList Files;  // the files under the folder (its subfolders' too, each folder once)
    TDiscFile Disc;
};
// entering: told of each subfolder before it is walked. Safe on any thread.
QStringList Files(const QString& folder, const std::function<void(const QString& subfolder)>& entering = {});
// The files and the disc check from one listing of the folder. Safe on any thread.
TWalked Walk(const QString& folder);

using TIsMedia = std::function<bool(const QString& path)>;
// The folder's own first media file (not one in a subfolder) in the order the folder is added, found
// without sorting the whole folder.
QString FirstMediaFileIn(const QString& folder, const TIsMedia& isMedia);
// The same, read from the folder's files as Walk or Files gave them.
QString FirstMediaFileAmong(const QStringList& files, const QString& folder, const TIsMedia& isMedia);

}  // namespace FolderWalk
