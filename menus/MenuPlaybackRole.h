// What the menus read and change of playback beyond the loaded media's facade: the file loaded, its
// state and position, the sound devices and drives, and the reload in place.
#pragma once

#include <QList>
#include <QString>

#include "core/PlaybackRole.h"
#include "renderer/WZRTypes.h"

namespace qv {

class TMenuPlayer;

// An optical or removable drive the disc submenu offers.
struct TMenuDrive {
    QString Path;
    QString Label;
};

// A sound output device: the name the renderer takes, the text a menu shows (the name when empty).
struct TMenuDevice {
    QString Name;
    QString Description;
};

class TMenuPlaybackRole {
public:
    virtual ~TMenuPlaybackRole() = default;

    virtual QString LoadedFileName() const = 0;
    virtual bool HasVideo() const = 0;
    virtual TPlayerState PlayerState() = 0;
    // Changes with every open and close of media: items of the file a menu was built for do not act
    // on another one.
    virtual int MediaGeneration() const = 0;
    // The loaded media's facade; null while no player runs over the renderer.
    virtual TMenuPlayer* MenuPlayer() = 0;
    virtual QList<TMenuDrive> Drives() = 0;
    virtual QList<TMenuDevice> SoundDevices() = 0;

    virtual qint64 Position() const = 0;
    virtual void SeekTo(qint64 ms) = 0;
    // The loaded file opens again where it is (see TPlaybackRole).
    virtual void ReloadInPlace(const TReloadOptions& options) = 0;
    // The on-screen message drawn again.
    virtual void OSDTick() = 0;
    // The sound takes the volume bar's volume, announced on screen when asked.
    virtual void ApplyVolume(bool showInfo) = 0;
};

}  // namespace qv
