#pragma once
// The sound outputs for the device choosers: listed from the renderer, chosen by their description and
// stored in "Sound.OutDevice".
#include <QList>
#include <QString>
#include <QStringList>

#include "playback/QVPlayerVideo.h"

class TSoundOut {
public:
    explicit TSoundOut(CQVPlayerVideo& facade) : Facade(facade) {}

    // In the renderer's order.
    QList<TSoundDevice> Devices;

    // Lists the outputs again; SL (when given) receives their descriptions, the names people choose by.
    void EnumSoundDevices(QStringList* SL);
    // The renderer's name of the first output whose description is DeviceName, ignoring case; empty when
    // none matches (the renderer then plays to the default output).
    QString GetDeviceGUID(const QString& DeviceName) const;

private:
    CQVPlayerVideo& Facade;
};
