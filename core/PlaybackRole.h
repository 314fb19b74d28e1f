// Playback: the player, its state, which file is a station, the volume and the loaded file's extras.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include "foundation/NotBuilt.h"
#include "playlist/OpenStart.h"
#include "renderer/WZRTypes.h"

class TPlayer;
class TVideoPropsModel;

namespace qv {

// What a reload in place does beyond bringing the file back as it was (its place, paused or playing, its
// sound and subtitle streams, the picture's zoom and offset).
struct TReloadOptions {
    // A subtitle file loaded on the file at its open and shown instead of the subtitle shown before.
    QString Subtitle;
    // Runs once the file is back where it was (playing or paused); not when its open fails.
    std::function<void()> Reopened;
};

class TPlaybackRole {
public:
    virtual ~TPlaybackRole() = default;

    // Records the current file in the viewing history when it was watched long enough.
    virtual void RecordHistory() { NotBuilt(QStringLiteral("TPlaybackRole::RecordHistory")); }
    // The picture's aspect ratio (X, Y) of the video model; nothing when there is no video model.
    virtual std::optional<std::pair<int, int>> VideoRatio() const {
        NotBuilt(QStringLiteral("TPlaybackRole::VideoRatio"));
        return std::nullopt;
    }
    // Stores the playing entry's position in its per-file settings.
    virtual void RememberPlayPosition() { NotBuilt(QStringLiteral("TPlaybackRole::RememberPlayPosition")); }
    virtual QString LoadedFileName() const {
        NotBuilt(QStringLiteral("TPlaybackRole::LoadedFileName"));
        return {};
    }
    virtual TPlayerState GetPlayerState() const {
        NotBuilt(QStringLiteral("TPlaybackRole::GetPlayerState"));
        return psStopped;
    }
    virtual bool PlayerReady() const {
        NotBuilt(QStringLiteral("TPlaybackRole::PlayerReady"));
        return false;
    }
    virtual bool IsRadio() const {
        NotBuilt(QStringLiteral("TPlaybackRole::IsRadio"));
        return false;
    }
    // Counts the opens of media and the stops the user asked for so far: a change tells that something
    // else was chosen since. The playlist's own steps (at a file's end) are no choice of the user's.
    virtual int OpensAsked() const {
        NotBuilt(QStringLiteral("TPlaybackRole::OpensAsked"));
        return 0;
    }
    // Whether the opens and stops asked for now are the playlist's own steps.
    virtual bool StepsByItself() const {
        NotBuilt(QStringLiteral("TPlaybackRole::StepsByItself"));
        return false;
    }
    // Runs steps as the playlist's own: the opens and stops they ask for do not count in OpensAsked.
    virtual void RunByItself(const std::function<void()>& steps) {
        NotBuilt(QStringLiteral("TPlaybackRole::RunByItself"));
        steps();
    }
    virtual void Play() { NotBuilt(QStringLiteral("TPlaybackRole::Play")); }
    // Play; where nothing is loaded, the playlist opens its entry (its play position, or the selection),
    // which starts as `start` says.
    virtual void PlayStarting(TOpenStart start) = 0;
    virtual void Pause() { NotBuilt(QStringLiteral("TPlaybackRole::Pause")); }
    // While a file's open is on its way: whether it starts paused (Play and Pause then say how it starts).
    // None when no open is on its way.
    virtual std::optional<bool> OpenStartsPaused() const {
        NotBuilt(QStringLiteral("TPlaybackRole::OpenStartsPaused"));
        return std::nullopt;
    }
    virtual void SetOpenStartsPaused(bool) { NotBuilt(QStringLiteral("TPlaybackRole::SetOpenStartsPaused")); }
    virtual void Stop() { NotBuilt(QStringLiteral("TPlaybackRole::Stop")); }
    virtual void StopMedia() { NotBuilt(QStringLiteral("TPlaybackRole::StopMedia")); }
    // Opens the loaded file again (a changed setting takes effect): it comes back at its position, paused
    // or playing as it was, with the picture's zoom and offset, and the window stays as it is. A stream
    // or a disc has no position to take along. Nothing when no file is loaded.
    virtual void ReloadInPlace(const TReloadOptions& options) = 0;
    virtual void SpeedPlay(bool /*restart*/) { NotBuilt(QStringLiteral("TPlaybackRole::SpeedPlay")); }
    virtual void FrameStep() { NotBuilt(QStringLiteral("TPlaybackRole::FrameStep")); }
    virtual void FrameBack() { NotBuilt(QStringLiteral("TPlaybackRole::FrameBack")); }
    virtual qint64 Position() const {
        NotBuilt(QStringLiteral("TPlaybackRole::Position"));
        return 0;
    }
    virtual qint64 Duration() const {
        NotBuilt(QStringLiteral("TPlaybackRole::Duration"));
        return 0;
    }
    virtual void SeekTo(qint64 /*ms*/) { NotBuilt(QStringLiteral("TPlaybackRole::SeekTo")); }
    // kind: 0 forward, 1 backward, 2 jump forward, 3 jump backward
    virtual void Seek(int /*kind*/) { NotBuilt(QStringLiteral("TPlaybackRole::Seek")); }
    virtual bool FrameStepHeld() const {
        NotBuilt(QStringLiteral("TPlaybackRole::FrameStepHeld"));
        return false;
    }  // frame-step button down
    virtual bool SpeedPlayHeld() const {
        NotBuilt(QStringLiteral("TPlaybackRole::SpeedPlayHeld"));
        return false;
    }  // speed-play button down
    virtual bool MuteDown() const {
        NotBuilt(QStringLiteral("TPlaybackRole::MuteDown"));
        return false;
    }
    virtual void SetVolumeMuted(bool /*muted*/) { NotBuilt(QStringLiteral("TPlaybackRole::SetVolumeMuted")); }
    virtual int Volume() const {
        NotBuilt(QStringLiteral("TPlaybackRole::Volume"));
        return 0;
    }
    virtual void SetVolume(int /*v*/) { NotBuilt(QStringLiteral("TPlaybackRole::SetVolume")); }
    // Play and speed buttons up, stop button down.
    virtual void ShowStoppedButtons() { NotBuilt(QStringLiteral("TPlaybackRole::ShowStoppedButtons")); }
    // The two settings-snapshot values the playlist's settings own.
    // The position the seek bar shows (ms).
    virtual qint64 SeekBarPosition() const {
        NotBuilt(QStringLiteral("TPlaybackRole::SeekBarPosition"));
        return Position();
    }
    virtual void SubsLoadExternal(const QString& /*fileName*/) {
        NotBuilt(QStringLiteral("TPlaybackRole::SubsLoadExternal"));
    }
    virtual void ClearSeekBarMarks() { NotBuilt(QStringLiteral("TPlaybackRole::ClearSeekBarMarks")); }
    virtual void SetSeekBarMark(int /*index*/, qint64 /*pos*/) {
        NotBuilt(QStringLiteral("TPlaybackRole::SetSeekBarMark"));
    }
    // The player and the picture model of the open media; null while there is none.
    virtual TPlayer* Player() const = 0;
    virtual TVideoPropsModel* VideoModel() const = 0;
    // The skin's screenshot action is enabled (a video is loaded).
    virtual bool ScreenShotEnabled() const = 0;
    // A screenshot into the screenshot folder, or onto the clipboard.
    virtual void ScreenShot(bool toClipboard) = 0;
    virtual void SaveThumbnails() = 0;
    // Flips the mute button, stores it and applies the volume.
    virtual void SoundMute() = 0;
    // Moves the volume bar to pos (clamped to its range) and applies it with the volume on screen.
    virtual void MoveVolumeBar(int pos) = 0;
};

}  // namespace qv
