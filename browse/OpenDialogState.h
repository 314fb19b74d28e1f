// What the open dialog keeps between openings, apart from its preferences: the recent folders offered in
// its path box ("LP.txt"), the favourite folders ("QV.favorites"), and the rules for paths the user
// types and for highlighting recently changed items.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// The recent folders, oldest first, each once; at most kMax.
class TLatestPathes {
public:
    static constexpr int kMax = 10;

    explicit TLatestPathes(QString fileName) : FFileName(std::move(fileName)) {}
    // Reads the file (created empty when missing); folders that no longer exist are dropped. False
    // when the file could neither be read nor created.
    bool Load();
    bool Save() const;
    // Records a shown folder as the newest; a folder shown before moves to the newest place.
    void AddToPath(const QString& folder);
    const QStringList& Pathes() const { return LastPathes; }
    // Newest first, as the path box offers them.
    QStringList Rows() const;

private:
    QString FFileName;
    QStringList LastPathes;
};

struct TFavorite {
    QString Name;
    QString Path;
};

// The favourite folders in the order they were added; a line is "name|path".
class TOpenFavorites {
public:
    explicit TOpenFavorites(QString fileName) : FFileName(std::move(fileName)) {}
    // Creates the file empty when missing; lines that are not "name|path" are skipped.
    bool Load();
    bool Save() const;
    // Adds an existing folder unless a favourite has exactly this path; false when nothing was added.
    bool Add(const QString& folder);
    void Delete(int row);
    const QList<TFavorite>& Items() const { return FItems; }
    static TFavorite FromFolder(const QString& folder);

private:
    QString FFileName;
    QList<TFavorite> FItems;
};

// What a path typed into the path box names: an existing folder (File empty), or an existing file and
// the folder it lies in.
struct TTypedPath {
    QString Folder;
    QString File;
};

// A path typed or pasted by the user made absolute: "~" is the home folder, a relative path is taken
// from `base` (refused when `base` is empty), "." and ".." are resolved, trailing separators dropped,
// symbolic links of folders followed. Nothing when it names nothing that exists.
std::optional<TTypedPath> ResolveTypedPath(const QString& typed, const QString& home, const QString& base);

// A folder path typed or pasted by the user made absolute: "~" is the home folder, "." and ".." are
// resolved, trailing separators dropped, symbolic links followed. Nothing when it is not an existing
// folder (a loop of symbolic links never resolves).
std::optional<QString> NormalizeTypedFolder(const QString& typed, const QString& home);

// An item changed less than `days` 24-hour days before `now` is highlighted; 0 days highlights nothing,
// an unknown time is never highlighted.
bool IsFileHighlited(const QDateTime& itemTime, const QDateTime& now, int days);

}  // namespace qv
