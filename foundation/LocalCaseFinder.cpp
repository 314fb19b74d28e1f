/*
 * Walks the relative path down from the base, trying each part's exact name first and listing a
 * folder only when that fails.
 */
#include "foundation/LocalCaseFinder.h"

#include <algorithm>

#include "foundation/FileNameBytes.h"

namespace qv {

QString TLocalCaseFinder::Find(const QString& relative) {
    QString current = FBase;
    for (const QStringView part : QStringView(relative).split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        const QString exact = PathInFolder(current, part.toString());
        if (LocalExists(exact)) {
            current = exact;
            continue;
        }
        // Refers into the hash, where a later insert may move it, so it is used up before the next
        // Listed call.
        const QStringList& names = Listed(current);
        const auto match = std::find_if(names.begin(), names.end(), [&](const QString& name) {
            return name.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == names.end())
            return QString();
        current = PathInFolder(current, *match);
    }
    return current;
}

const QStringList& TLocalCaseFinder::Listed(const QString& folder) {
    auto listed = FListed.find(folder);
    // A listing is taken once and reused, so entries created afterwards are found by exact name
    // only.
    if (listed == FListed.end())
        listed = FListed.insert(folder, LocalFolderEntries(folder));
    return *listed;
}

}  // namespace qv
