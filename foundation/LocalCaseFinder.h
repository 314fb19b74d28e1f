#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace qv {

// Finds paths below one base whose parts match a relative path ("VIDEO_TS/VIDEO_TS.IFO") without regard
// to letter case, by the names' own bytes. Each folder is listed at most once, however many paths look in
// it: a folder of many files read once per candidate name held the window.
class TLocalCaseFinder {
public:
    explicit TLocalCaseFinder(QString base) : FBase(std::move(base)) {}
    // The path found; empty when a part has no match.
    QString Find(const QString& relative);
    // A folder's entries listed already (the base is named as it was given).
    void Know(const QString& folder, QStringList names) { FListed.insert(folder, std::move(names)); }

private:
    const QStringList& Listed(const QString& folder);
    QString FBase;
    QHash<QString, QStringList> FListed;
};

}  // namespace qv
