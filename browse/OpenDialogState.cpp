/*
 * Keeps the recent folders and the favourites in step with two small text files, and turns typed
 * text into paths that exist. Load replaces a list in memory, the methods that change it touch
 * memory alone, and the disk sees nothing of it until Save. Both lists share one reader, which
 * caps the file size and creates a missing file.
 */
#include "browse/OpenDialogState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "playlist/PlayListText.h"

namespace qv {

namespace {
constexpr qint64 kMaxListFile = 1024 * 1024;

bool IsFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Reads a small list file, creating it empty when it is missing.
bool ReadListFile(const QString& fileName, QStringList& lines) {
    lines.clear();
    if (!QFileInfo::exists(fileName))
        return PlayListText::WriteLinesUtf8Bom(fileName, {});
    // A file that is not text counts as read but empty, so loading still succeeds; other failures
    // return false, also with no lines.
    const auto result = PlayListText::ReadTextLines(fileName, lines, kMaxListFile);
    if (result != PlayListText::ReadResult::Ok)
        lines.clear();
    return result == PlayListText::ReadResult::Ok || result == PlayListText::ReadResult::NotText;
}
}  // namespace

bool TLatestPathes::Load() {
    QStringList lines;
    const bool ok = ReadListFile(FFileName, lines);
    LastPathes.clear();
    for (const QString& line : lines) {
        if (IsFolder(line) && !LastPathes.contains(line))
            LastPathes << line;
    }
    while (LastPathes.size() > kMax)
        LastPathes.removeFirst();
    return ok;
}

bool TLatestPathes::Save() const {
    return PlayListText::WriteLinesUtf8Bom(FFileName, LastPathes);
}

void TLatestPathes::AddToPath(const QString& folder) {
    if (!IsFolder(folder))
        return;
    // Removing before appending moves a known folder to the end: A, B, C with A shown again
    // becomes B, C, A. The oldest stands first, so trimming takes from the front.
    LastPathes.removeAll(folder);
    LastPathes << folder;
    while (LastPathes.size() > kMax)
        LastPathes.removeFirst();
}

QStringList TLatestPathes::Rows() const {
    QStringList rows = LastPathes;
    std::reverse(rows.begin(), rows.end());
    return rows;
}

TFavorite TOpenFavorites::FromFolder(const QString& folder) {
    return {QDir(folder).dirName(), folder};
}

bool TOpenFavorites::Load() {
    QStringList lines;
    const bool ok = ReadListFile(FFileName, lines);
    FItems.clear();
    for (const QString& line : lines) {
        const qsizetype bar = line.indexOf('|');
        if (bar < 0 || bar == line.size() - 1)
            continue;
        QString path = line.mid(bar + 1);
        // Without a second bar indexOf gives -1, and left(-1) keeps the whole string.
        // "Films|/data/films|3" gives "/data/films".
        path = path.left(path.indexOf('|'));  // a third field is the row's icon, which we do not use
        if (!path.isEmpty())
            FItems << TFavorite{line.left(bar), path};
    }
    return ok;
}

bool TOpenFavorites::Save() const {
    QStringList lines;
    for (const TFavorite& f : FItems)
        lines << PlayListText::StripLineBreaks(f.Name + '|' + f.Path);
    return PlayListText::WriteLinesUtf8Bom(FFileName, lines);
}

bool TOpenFavorites::Add(const QString& folder) {
    if (!IsFolder(folder))
        return false;
    for (const TFavorite& f : FItems)
        if (f.Path == folder)
            return false;
    FItems << FromFolder(folder);
    return true;
}

void TOpenFavorites::Delete(int row) {
    if (row >= 0 && row < FItems.size())
        FItems.removeAt(row);
}

std::optional<TTypedPath> ResolveTypedPath(const QString& typed, const QString& home, const QString& base) {
    QString path = typed.trimmed();
    if (path.isEmpty() || path.contains(QChar(0)))
        return std::nullopt;
    // mid(1) keeps the slash, so "~/Films" becomes the home folder plus "/Films". "~name" is not
    // expanded and counts as a relative path.
    if (path == "~" || path.startsWith("~/"))
        path = home + path.mid(1);
    if (!QDir::isAbsolutePath(path)) {
        if (base.isEmpty())
            return std::nullopt;
        path = base + '/' + path;
    }
    // Cleaning works on the text alone: ".." is taken away before symbolic links are followed.
    path = QDir::cleanPath(path);
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();  // empty for a loop or a missing target
    if (canonical.isEmpty())
        return std::nullopt;
    if (QFileInfo(canonical).isDir())
        return TTypedPath{canonical, QString()};
    // A file is shown in the folder it was typed in, under the name it was typed with.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || !QFileInfo(canonical).isFile())
        return std::nullopt;
    return TTypedPath{folder, QDir(folder).filePath(info.fileName())};
}

std::optional<QString> NormalizeTypedFolder(const QString& typed, const QString& home) {
    // The empty base makes relative paths fail here.
    const std::optional<TTypedPath> path = ResolveTypedPath(typed, home, QString());
    if (!path || !path->File.isEmpty())
        return std::nullopt;
    return path->Folder;
}

bool IsFileHighlited(const QDateTime& itemTime, const QDateTime& now, int days) {
    if (days <= 0 || !itemTime.isValid() || itemTime.toMSecsSinceEpoch() <= 0)
        return false;
    // The product is 64-bit because 25 days already make 2,160,000,000 ms, more than a 32-bit int
    // holds. With one day, an item exactly 86,400,000 ms old is no longer highlighted, while a
    // time after now gives a negative difference and is.
    return itemTime.msecsTo(now) < qint64(days) * 24 * 3600 * 1000;
}

}  // namespace qv
