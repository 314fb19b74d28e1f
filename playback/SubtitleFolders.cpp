#include "playback/SubtitleFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include "foundation/FileNameBytes.h"
#include "foundation/QVFolders.h"

namespace SubtitleFolders {
namespace {

constexpr int kDeepestLevel = 6;

bool IsAbsolute(const QString& path) {
    return path.startsWith('/') || path.startsWith('~');
}

// Depth-first, in name order. A matching file ends the listing of its folder; a later find in the
// folders above replaces an earlier one.
void Search(const QString& dir, const QString& baseName, int level, QString& found) {
    if (level > kDeepestLevel)
        return;
    // By the names' own bytes: the toolkit's listing leaves out names that are no UTF-8 text.
    QStringList names = qv::LocalFolderEntries(dir);
    names.sort(Qt::CaseInsensitive);
    for (const QString& name : names) {
        if (name.startsWith('.'))
            continue;
        const qv::TLocalEntry entry = qv::LocalEntryInfo(qv::PathInFolder(dir, name));
        if (!entry.Exists)
            continue;
        if (entry.IsDir) {
            if (!entry.IsLink)
                Search(qv::PathInFolder(dir, name), baseName, level + 1, found);
            continue;
        }
        const int dot = name.lastIndexOf('.');
        const QString stem = dot < 0 ? name : name.left(dot);
        if (stem.compare(baseName, Qt::CaseInsensitive) == 0) {
            found = QVWithTrailingSlash(dir);
            return;
        }
    }
}

}  // namespace

QString ResolveFolder(const QString& mediaDir, const QString& listed) {
    if (IsAbsolute(listed)) {
        const QString path = listed.startsWith('~') ? QDir::homePath() + listed.mid(1) : listed;
        return QDir::cleanPath(path);
    }
    // Relative: ".\Subs", "..\Subs", "\Subs" and "Subs" all lie below or beside the media's folder.
    QString path = listed;
    path.replace('\\', '/');
    if (path.startsWith("./"))
        path = path.mid(2);
    while (path.startsWith('/'))
        path = path.mid(1);
    return QDir::cleanPath(QVWithTrailingSlash(mediaDir) + path);
}

QString FindFolderWith(const QString& root, const QString& baseName) {
    QString found;
    if (qv::LocalIsDir(root))
        Search(QDir::cleanPath(root), baseName, 0, found);
    return found;
}

QString SearchSubs(const QString& mediaPath, const QList<TSubsFolder>& folders, bool searchOn) {
    if (!searchOn || folders.isEmpty())
        return QStringLiteral(".");
    const QFileInfo media(mediaPath);
    const QString mediaDir = media.absolutePath();
    const QString baseName = media.completeBaseName();
    QStringList result;
    QSet<QString> seen;
    for (const TSubsFolder& folder : folders) {
        if (folder.path.isEmpty())
            continue;
        const QString root = ResolveFolder(mediaDir, folder.path);
        const QString place = root + (folder.recursive ? "|r" : "");
        if (seen.contains(place))
            continue;
        if (seen.size() == kMaxSearchFolders)
            break;
        seen.insert(place);
        QString listed = folder.path;
        listed.replace('\\', '/');
        result << listed;
        // Every recursive entry adds its own find, or an empty entry when nothing matched.
        if (folder.recursive)
            result << FindFolderWith(root, baseName);
    }
    return result.isEmpty() ? QStringLiteral(".") : result.join('|');
}

}  // namespace SubtitleFolders
