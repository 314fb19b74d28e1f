#pragma once
// The paths of a list's entries, in order.
#include <QStringList>

#include "playlist/PlayList.h"

inline QStringList ListPaths(const TPlayList& list) {
    QStringList paths;
    for (const auto& e : list.Entries)
        paths.append(e->PathFileName);
    return paths;
}
