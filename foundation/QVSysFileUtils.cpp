/*
 * Wraps Qt's queries about files and volumes. The drive list is the only state: the constructor
 * fills it from the volumes mounted at that moment, and DriveIsExists looks only in that list, so
 * a volume mounted later stays unknown until FillAvailableDrives runs again.
 */
#include "foundation/QVSysFileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

#include <cerrno>

#include "foundation/MultiLogEx.h"

CSysFileUtilsHelper::CSysFileUtilsHelper() {
    Log("CSysFileUtilsHelper.Create");
    FillAvailableDrives();
}

CSysFileUtilsHelper::~CSysFileUtilsHelper() {
    Log("CSysFileUtilsHelper.Destroy");
}

void CSysFileUtilsHelper::FillAvailableDrives() {
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        QString root = volume.rootPath();
        // DriveIsExists compares whole strings, so roots are stored in one form: "/mnt/a" becomes
        // "/mnt/a/", while "/" stays as it is.
        if (!root.endsWith('/'))
            root += '/';
        Drives << root;
    }
}

qint64 CSysFileUtilsHelper::GetFileSize(const QString& fileName) {
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return 0;
    const qint64 size = file.size();
    if (size < 0) {
        Log(QString::asprintf("!LastError=%.8x", errno));
        return 0;
    }
    return size;
}

QString CSysFileUtilsHelper::BytesToStr(qint64 i64Size) {
    static const char* const units[] = {"kB", "MB", "GB", "TB", "PB"};
    if (i64Size < 1024)
        return QString("%1 %2").arg(i64Size).arg("bytes");
    double value = double(i64Size);
    int unit = -1;
    // For 1536 one division gives 1.5 with unit 0, shown as 1.50 kB. The limit on unit keeps the
    // index inside the table, so larger sizes stay in PB.
    while (value >= 1024.0 && unit < 4) {
        value /= 1024.0;
        ++unit;
    }
    return QString("%1 %2").arg(QLocale().toString(value, 'f', 2), units[unit]);
}

bool CSysFileUtilsHelper::RmDir(const QString& path) {
    QDir dir(path);
    // removeRecursively reports success for a folder that does not exist, so the test before it
    // makes a missing folder return false.
    return dir.exists() && dir.removeRecursively();
}

QDateTime CSysFileUtilsHelper::FileTime2DateTime(qint64 secondsSinceEpoch) {
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toLocalTime();
}

bool CSysFileUtilsHelper::DriveIsExists(const QString& driveName) const {
    return Drives.contains(driveName, Qt::CaseSensitive);
}
