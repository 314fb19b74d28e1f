/*
 * Flattens a folder tree depth first, so a subfolder's files stand where its name sorts among its
 * siblings. Files and Walk both run on WalkInto with a visited set made for that call, and Walk
 * uses its top listing for the disc check as well. The first media file is found either from a
 * fresh listing or from the result of a finished walk.
 */
#include "playlist/FolderWalk.h"

#include <QSet>
#include <algorithm>

#include "foundation/FileNameBytes.h"
#include "foundation/LocalCaseFinder.h"

namespace FolderWalk {

namespace {

// Each folder once: a link back up the tree would make the walk endless.
void WalkInto(const QString& path, const QStringList& names, QStringList& files, QSet<QString>& visited,
              const std::function<void(const QString&)>& entering) {
    const QString folder = WithTrailingSlash(path);
    // Keyed by canonical path, a link and its target count as one folder; an empty canonical path
    // ends this branch too.
    const QString canonical = qv::LocalCanonicalPath(folder);
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);
    for (const QString& name : names) {
        const QString file = folder + name;
        if (qv::LocalIsDir(file)) {
            // Runs before the recursive call checks visited, so it also hears of a link whose
            // folder is then skipped.
            if (entering)
                entering(file);
            WalkInto(file + u'/', ListFolder(file + u'/'), files, visited, entering);
        } else {
            files << file;
        }
    }
}

}  // namespace

bool InFolderOrder(const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    // Names equal but for case still need a fixed order: "A.mp3" goes before "a.mp3".
    return folded != 0 ? folded < 0 : a < b;
}

QString WithTrailingSlash(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

QStringList ListFolder(const QString& folder) {
    QStringList names = qv::LocalFolderEntries(folder);
    std::sort(names.begin(), names.end(), InFolderOrder);
    return names;
}

TDiscFile DiscFileIn(qv::TLocalCaseFinder& folder) {
    // The shorter names serve a folder that is itself VIDEO_TS or AUDIO_TS.
    for (const char* relative :
         {"VIDEO_TS/VIDEO_TS.IFO", "VIDEO_TS.IFO", "AUDIO_TS/AUDIO_TS.IFO", "AUDIO_TS.IFO"}) {
        if (QString path = folder.Find(QLatin1String(relative)); !path.isEmpty())
            return {path, false};
    }
    for (const char* relative : {"BDMV/index.bdmv", "index.bdmv"}) {
        if (QString path = folder.Find(QLatin1String(relative)); !path.isEmpty())
            return {path, true};
    }
    return {};
}

QStringList Files(const QString& folder, const std::function<void(const QString&)>& entering) {
    QStringList files;
    QSet<QString> visited;
    WalkInto(folder, ListFolder(WithTrailingSlash(folder)), files, visited, entering);
    return files;
}

TWalked Walk(const QString& folder) {
    const QStringList names = ListFolder(WithTrailingSlash(folder));
    qv::TLocalCaseFinder finder(folder);
    finder.Know(folder, names);
    TWalked walked;
    walked.Disc = DiscFileIn(finder);
    QSet<QString> visited;
    WalkInto(folder, names, walked.Files, visited, {});
    return walked;
}

QString FirstMediaFileIn(const QString& folder, const TIsMedia& isMedia) {
    QStringList names = qv::LocalFolderEntries(folder);
    // Names are joined straight on, so folder must end with a slash.
    names.removeIf([&](const QString& name) { return !isMedia(folder + name); });
    while (!names.isEmpty()) {
        const auto first = std::min_element(names.begin(), names.end(), InFolderOrder);
        const QString path = folder + *first;
        // A subfolder can pass the media test by its name; it is dropped and the next smallest
        // name tried.
        if (!qv::LocalIsDir(path))
            return path;
        names.erase(first);
    }
    return QString();
}

// The folder's own files come in order among its subfolders' in the walk.
QString FirstMediaFileAmong(const QStringList& files, const QString& folder, const TIsMedia& isMedia) {
    for (const QString& path : files) {
        // With folder "/m/", "/m/a/b.mp3" has a slash at 4 and is a subfolder's; "/m/c.mp3" has
        // none past the prefix.
        const bool own = path.startsWith(folder) && path.indexOf(u'/', folder.size()) < 0;
        if (own && isMedia(path))
            return path;
    }
    return QString();
}

}  // namespace FolderWalk
