#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// What the desktop's media controls ask of the player.
class MprisControls {
public:
    virtual ~MprisControls() = default;
    virtual void PlayPause() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void Next() = 0;
    virtual void Previous() = 0;
    virtual void SetPositionUs(qint64 us) = 0;
    virtual qint64 PositionUs() = 0;
    virtual void SetVolume(double volume) = 0;  // 0..1
    virtual void Raise() = 0;
    virtual void Quit() = 0;
    // Opens a file or an address as if named on the command line.
    virtual void OpenUri(const QString& uri) = 0;
};

// The player as the desktop shows it.
struct MprisState {
    QString Status = QStringLiteral("Stopped");  // "Playing", "Paused" or "Stopped"
    QString Title;
    QString Artist;
    QString Album;
    QString Url;     // the playing file or address
    QString ArtUrl;  // a cover picture as a file:// address
    qint64 LengthUs = 0;
    int TrackNo = 0;  // makes the track id: a new number for each file opened
    double Volume = 1.0;
    bool CanGoNext = true;
    bool CanGoPrevious = true;
    bool operator==(const MprisState&) const = default;
};

// The media-player service on the session bus ("org.mpris.MediaPlayer2.qorvane"): the desktop's media
// keys, its sound menu and lock screen control the player through it and show the title and cover.
class MprisService : public QObject {
    Q_OBJECT
public:
    static const QString kServiceName;
    static const QString kObjectPath;

    MprisService(MprisControls& controls, QDBusConnection bus);
    ~MprisService() override;
    // Registers the object and the name; false without a bus or when the name is taken.
    bool Start();
    bool Started() const { return FStarted; }

    // Takes the new state and tells the desktop what changed.
    void Update(const MprisState& state);
    const MprisState& State() const { return FState; }
    MprisControls& Controls() { return FControls; }
    QVariantMap Metadata() const;
    // Tells the desktop that the position jumped.
    void NotifySeeked(qint64 positionUs);
    // The playback progress (0..1) on the launcher's icon, or no progress; sent only when it changed.
    void SetLauncherProgress(double progress, bool visible);
    bool LauncherProgressVisible() const { return FProgressVisible; }

private:
    void EmitChanged(const QString& interface, const QVariantMap& changed);

    MprisControls& FControls;
    QDBusConnection FBus;
    MprisState FState;
    bool FStarted = false;
    double FProgress = -1;
    bool FProgressVisible = false;
};
