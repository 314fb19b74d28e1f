// Playback as the context menus read and change it.
#include "mainwindow/MainPlayback.h"

#include <QStorageInfo>

#include "core/DiscDrives.h"
#include "mainwindow/MainMenuPlayer.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"

namespace qv {

// The wrapper is kept between calls and made again only when it wraps another video object than
// the player's present one. Null until the player has a video whose library is loaded, so a caller
// checks before use.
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
        // A drive whose volume is not valid still gets its row, with an empty name.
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
    // The list returned is never empty: with no player, no video or no device reported, "auto"
    // stands alone.
    if (devices.isEmpty())
        devices << TMenuDevice{QStringLiteral("auto"), QString()};
    return devices;
}

void TMainPlayback::OSDTick() {
    if (FPlayer && FPlayer->Video)
        FPlayer->Video->UpdateMessage();
}

}  // namespace qv
