// Playback as the context menus read and change it.
#include "mainwindow/MainPlayback.h"

#include <QPoint>
#include <QStorageInfo>

#include "core/AppLogic.h"
#include "core/DiscDrives.h"
#include "core/QVCore.h"
#include "mainwindow/MainMenuPlayer.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "playback/VideoPropsModel.h"

namespace qv {

TMenuPlayer* TMainPlayback::MenuPlayer() {
    if (!FPlayer || !FPlayer->Video || !FPlayer->Video->HasLibrary())
        return nullptr;
    if (!FMenuPlayer || !FMenuPlayer->Wraps(*FPlayer->Video))
        FMenuPlayer = std::make_unique<TMainMenuPlayer>(*FPlayer->Video);
    return FMenuPlayer.get();
}

QList<TMenuDrive> TMainPlayback::Drives() {
    QList<TMenuDrive> drives;
    for (const QString& path : OpticalDrives()) {
        const QStorageInfo volume(path);
        drives << TMenuDrive{path, volume.isValid() ? volume.displayName() : QString()};
    }
    return drives;
}

QList<TMenuDevice> TMainPlayback::SoundDevices() {
    QList<TMenuDevice> devices;
    if (FPlayer && FPlayer->Video) {
        for (const TSoundDevice& d : FPlayer->Video->SoundDevices())
            devices << TMenuDevice{d.Name, d.Description};
    }
    if (devices.isEmpty())
        devices << TMenuDevice{QStringLiteral("auto"), QString()};
    return devices;
}

void TMainPlayback::ReloadMedia() {
    if (Core && Core->AppLogic())
        Core->AppLogic()->ReloadMedia();
}

TVideoGeometry TMainPlayback::Geometry() {
    TVideoGeometry g;
    if (FVideoModel) {
        g.Ofs = QPointF(FVideoModel->Ofs);
        g.Zoom = QPointF(FVideoModel->Zoom);
    }
    return g;
}

void TMainPlayback::SetGeometry(const TVideoGeometry& geometry) {
    if (!FVideoModel)
        return;
    FVideoModel->Ofs = geometry.Ofs.toPoint();
    FVideoModel->SetZoom(geometry.Zoom.toPoint());
    FVideoModel->GeometryChanged();
}

void TMainPlayback::OSDTick() {
    if (FPlayer && FPlayer->Video)
        FPlayer->Video->UpdateMessage();
}

}  // namespace qv
