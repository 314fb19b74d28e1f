#include "browse/RemotePicker.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "browse/PickerHandover.h"
#include "foundation/QVFolders.h"

namespace qv {

namespace {

QChar DriveType(const QStorageInfo& volume) {
    const QByteArray fs = volume.fileSystemType();
    if (fs == "iso9660" || fs == "udf")
        return 'D';
    const QString root = volume.rootPath();
    const bool removable =
        root.startsWith("/media/") || root.startsWith("/run/media/") || root.startsWith("/mnt/");
    const bool network = fs.startsWith("nfs") || fs == "cifs" || fs == "smb3" || fs.startsWith("fuse.sshfs");
    return removable || network ? 'U' : 'H';
}

}  // namespace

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

QStringList TRemotePickerState::FindInFolder(const QString& folder, const QString& mask) {
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    QStringList result;
    const QDir::Filters common = QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& name : dir.entryList(QDir::Dirs | common, QDir::Name | QDir::IgnoreCase))
        result << QVWithTrailingSlash(folder) + name;
    if (QDir::cleanPath(folder) != "/")
        result.prepend(QVWithTrailingSlash(folder) + "..");
    const TFileMask takes(mask);
    for (const QString& name : dir.entryList(QDir::Files | common, QDir::Name | QDir::IgnoreCase)) {
        if (mask.isEmpty() || (!QFileInfo(name).suffix().isEmpty() && takes.Takes(name)))
            result << QVWithTrailingSlash(folder) + name;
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
        if (type != 'H' || root.startsWith(home))
            drives << TPickerDrive{root, type};
    }
    return drives;
}

void TRemotePickerState::ChangeCurrPath(const QString& newPath) {
    QString left;
    QString target = newPath;
    if (IsParentEntry(target)) {
        left = QDir::cleanPath(target.chopped(3));
        target = left == "/" ? QString("/") : QFileInfo(left).absolutePath();
    }
    CurrPath = QVWithTrailingSlash(QDir::cleanPath(target));
    Files = FindInFolder(CurrPath, Mask);
    FileRow = 0;
    if (!left.isEmpty()) {
        const qsizetype at = Files.indexOf(left);
        if (at >= 0)
            FileRow = int(at);
    }
}

void TRemotePickerState::SelectFile(int row) {
    if (!Files.isEmpty())
        FileRow = std::clamp(row, 0, int(Files.size()) - 1);
}

void TRemotePickerState::SelectDrive(int row) {
    if (Drives.isEmpty())
        return;
    DriveRow = std::clamp(row, 0, int(Drives.size()) - 1);
    ChangeCurrPath(Drives[DriveRow].Root);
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
    for (int i = 0; i < Drives.size(); ++i)
        if (path.startsWith(Drives[i].Root) && (best < 0 || Drives[i].Root.size() > Drives[best].Root.size()))
            best = i;
    return best;
}

}  // namespace qv
