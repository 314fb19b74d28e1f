/*
 * Keeps the listing from EnumSoundDevices in Devices, where GetDeviceGUID looks descriptions up
 * without asking the renderer again, so a description is found only after the outputs were listed.
 */
#include "playback/SoundOut.h"

void TSoundOut::EnumSoundDevices(QStringList* SL) {
    if (SL)
        SL->clear();
    Devices = Facade.SoundDevices();
    if (!SL)
        return;
    for (const TSoundDevice& device : Devices)
        SL->append(device.Description.isEmpty() ? device.Name : device.Description);
}

QString TSoundOut::GetDeviceGUID(const QString& DeviceName) const {
    for (const TSoundDevice& device : Devices) {
        if (device.Description.compare(DeviceName, Qt::CaseInsensitive) == 0)
            return device.Name;
    }
    return {};
}
