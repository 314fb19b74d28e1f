// Small file-system services: mounted volumes, file sizes, size texts, folder removal, file times.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class CSysFileUtilsHelper {
public:
    CSysFileUtilsHelper();
    ~CSysFileUtilsHelper();
    CSysFileUtilsHelper(const CSysFileUtilsHelper&) = delete;
    CSysFileUtilsHelper& operator=(const CSysFileUtilsHelper&) = delete;

    // Root folders of the mounted volumes (each ending with '/'), in the order the system lists them.
    QStringList Drives;

    void FillAvailableDrives();
    // Size in bytes; 0 when the file is missing or cannot be read.
    static qint64 GetFileSize(const QString& fileName);
    // "512 bytes", "1.00 kB", "1.50 MB" ... up to "PB", with the locale's decimal separator.
    static QString BytesToStr(qint64 i64Size);
    // Deletes the folder with everything in it.
    static bool RmDir(const QString& path);
    // Seconds since 1970 (UTC) as local date and time.
    static QDateTime FileTime2DateTime(qint64 secondsSinceEpoch);
    bool DriveIsExists(const QString& driveName) const;
};
