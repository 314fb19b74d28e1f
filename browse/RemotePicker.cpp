/*
 * Lists folders and mounted drives and keeps the position of a picker that is moved by a few keys.
 * A move goes through ChangeCurrPath, which empties the file list, marks a listing as pending and
 * returns its number. The caller then makes the listing with FindInFolder, which touches no member
 * and so can run elsewhere, and hands it to Listed with that number. Listed accepts it only if no
 * later move was made, and then puts the cursor on the folder just left.
 */
#include "browse/RemotePicker.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

#include "browse/PickerHandover.h"
#include "foundation/QVFolders.h"

namespace qv {

namespace {

QChar DriveType(const QStorageInfo& volume) {
    const QByteArray fs = volume.fileSystemType();
    // The disc test comes first, so a disc mounted under /media/ is 'D' and not 'U'.
    if (fs == "iso9660" || fs == "udf")
        return 'D';
    const QString root = volume.rootPath();
    const bool removable =
        root.startsWith("/media/") || root.startsWith("/run/media/") || root.startsWith("/mnt/");
    const bool network = fs.startsWith("nfs") || fs == "cifs" || fs == "smb3" || fs.startsWith("fuse.sshfs");
    return removable || network ? 'U' : 'H';
}

}  // namespace

// Row r takes the pixel at (0, r): a picture 5 pixels high gives rows 0 to 4 and the other 13 come
// from kOwn. QColor drops the alpha byte of a QRgb, so kOwn can leave it out.
TPickerPalette TPickerPalette::FromImage(const QImage& skinImage) {
    static const QRgb kOwn[Count] = {0xffffff, 0xf3d37a, 0xd7dbe0, 0x2d6cdf, 0x3a4250, 0x222831,
                                     0x222831, 0x1b1f25, 0x1b1f25, 0x15181d, 0x2a3039, 0xe8eaed,
                                     0x2d6cdf, 0x20252c, 0xe8eaed, 0x9ab8ff, 0x5fd38d, 0xf0b429};
    TPickerPalette palette;
    for (int r = 0; r < Count; ++r) {
        const bool fromSkin = !skinImage.isNull() && skinImage.width() > 0 && r < skinImage.height();
        palette.Colors[r] = fromSkin ? QColor(skinImage.pixel(0, r)).toRgb() : QColor(kOwn[r]);
    }
    return palette;
}

QColor TPickerPalette::DriveColor(QChar type) const {
    if (type == 'D')
        return Colors[DrivesDVD];
    return type == 'U' ? Colors[DrivesUSB] : Colors[DrivesHDD];
}

QStringList TRemotePickerState::FindInFolder(const QString& folder, const QString& mask,
                                             const std::atomic_bool* stop, std::atomic_int* seen) {
    if (folder.isEmpty())
        return {};
    const QString base = QVWithTrailingSlash(folder);
    const TFileMask takes(mask);
    // One pass over the folder: its entry types come with the names, a file is not asked twice. Hidden
    // names (beginning with a dot) stay out, as in the file dialogs.
    QList<std::pair<QString, QString>> dirs, files;  // the sort key (the name in lower case), the name
    QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        it.next();
        if (seen)
            seen->fetch_add(1, std::memory_order_relaxed);
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        if (info.isDir()) {
            dirs.append({name.toLower(), name});
        } else if (mask.isEmpty() || (!info.suffix().isEmpty() && takes.Takes(name))) {
            files.append({name.toLower(), name});
        }
    }
    QStringList result;
    result.reserve(dirs.size() + files.size() + 1);
    if (QDir::cleanPath(folder) != "/")
        result << base + "..";
    for (auto* names : {&dirs, &files}) {
        // Pairs sort by the lower-case key first and by the real name on a tie, so "A.avi" and
        // "a.avi" keep a fixed order.
        std::sort(names->begin(), names->end());
        for (const auto& [key, name] : *names)
            result << base + name;
    }
    return result;
}

QList<TPickerDrive> TRemotePickerState::MountedDrives() {
    QList<TPickerDrive> drives{{"/", 'H'}};
    const QString home = QVWithTrailingSlash(QDir::homePath());
    if (home != "/")
        drives << TPickerDrive{home, 'H'};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = QVWithTrailingSlash(volume.rootPath());
        if (!volume.isValid() || !volume.isReady() || root == "/" || root == home)
            continue;
        const QChar type = DriveType(volume);
        // Fixed disks count only inside the home folder: one at /data is left out, one at
        // /home/u/disk is kept when the home is /home/u/.
        if (type != 'H' || root.startsWith(home))
            drives << TPickerDrive{root, type};
    }
    return drives;
}

quint64 TRemotePickerState::ChangeCurrPath(const QString& newPath) {
    FLeft.clear();
    QString target = newPath;
    if (IsParentEntry(target)) {
        // Dropping the three characters of "/.." gives the folder being left: "/a/b/.." sets FLeft
        // to "/a/b" and CurrPath to "/a/". FLeft has no slash at its end, as the entries of a
        // listing have none.
        FLeft = QDir::cleanPath(target.chopped(3));
        target = FLeft == "/" ? QString("/") : QFileInfo(FLeft).absolutePath();
    }
    CurrPath = QVWithTrailingSlash(QDir::cleanPath(target));
    Files.clear();
    FileRow = 0;
    FPending = true;
    return ++FListing;
}

bool TRemotePickerState::Listed(quint64 listing, const QStringList& files) {
    // After two quick moves numbered 5 and 6, the listing of 5 is refused, and so is a second
    // delivery of 6, because FPending is clear by then.
    if (listing != FListing || !FPending)
        return false;
    FPending = false;
    Files = files;
    FileRow = 0;
    if (!FLeft.isEmpty()) {
        const qsizetype at = Files.indexOf(FLeft);
        if (at >= 0)
            FileRow = int(at);
    }
    return true;
}

void TRemotePickerState::SelectFile(int row) {
    if (!Files.isEmpty())
        FileRow = std::clamp(row, 0, int(Files.size()) - 1);
}

quint64 TRemotePickerState::SelectDrive(int row) {
    if (Drives.isEmpty())
        return FListing;
    DriveRow = std::clamp(row, 0, int(Drives.size()) - 1);
    return ChangeCurrPath(Drives[DriveRow].Root);
}

QString TRemotePickerState::RowText(const QString& entry) {
    if (IsParentEntry(entry))
        return "[..]";
    const QString name = QFileInfo(entry).fileName();
    return QFileInfo(entry).isDir() ? "[" + name + "]" : name;
}

int TRemotePickerState::DriveOf(const QString& folder) const {
    const QString path = QVWithTrailingSlash(folder);
    int best = -1;
    // Both sides end in '/', so /home/u/ does not claim /home/u2. For /home/u/Video both "/" and
    // "/home/u/" match and the longer one wins.
    for (int i = 0; i < Drives.size(); ++i)
        if (path.startsWith(Drives[i].Root) && (best < 0 || Drives[i].Root.size() > Drives[best].Root.size()))
            best = i;
    return best;
}

}  // namespace qv
