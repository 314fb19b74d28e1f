/*
 * Maps drive letters to the optical drives the system reports, asking the disc service anew on
 * each call.
 */
#include "core/DiscDrives.h"

#include "platform/OpticalDrives.h"

namespace qv {

QStringList OpticalDrives() {
    DiscDevices& devices = DiscService::Get();
    const QList<MountEntry> mounts = devices.Mounts();
    QStringList drives;
    for (const QString& device : devices.OpticalDevices()) {
        QString drive = device;
        for (const MountEntry& mount : mounts) {
            // When one device has several mounts, the last one listed wins.
            if (mount.Device == device)
                drive = mount.MountPoint;
        }
        drives << drive;
    }
    return drives;
}

QString OpticalDrive(QChar letter) {
    // 'D' gives 0 and 'e' gives 1; 'C' gives -1 and so no drive.
    const int index = letter.toUpper().unicode() - 'D';
    const QStringList drives = OpticalDrives();
    return index >= 0 && index < drives.size() ? drives[index] : QString();
}

QString ConfiguredDrive(const QString& setting) {
    if (setting.startsWith('/'))
        return setting;
    return setting.isEmpty() ? QString() : OpticalDrive(setting[0]);
}

}  // namespace qv
