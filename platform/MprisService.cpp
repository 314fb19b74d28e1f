/*
 * Publishes the player on the session bus and keeps the desktop's picture of it current. Start
 * attaches the two adaptors and registers the object and the name; from then on bus calls reach
 * the controls through the adaptors. In the other direction Update compares each new state with
 * the stored one and sends the differences in one signal. Until Start has succeeded, Update only
 * stores the state and the other notifications send nothing.
 */
#include "platform/MprisService.h"
#include "platform/MprisAdaptors.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include "platform/PlatformLog.h"

const QString MprisService::kServiceName = QStringLiteral("org.mpris.MediaPlayer2.qorvane");
const QString MprisService::kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

namespace {

const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

}  // namespace

// The controls are kept by reference and must outlive the service. Nothing goes onto the bus
// before Start.
MprisService::MprisService(MprisControls& controls, QDBusConnection bus) : FControls(controls), FBus(bus) {}

MprisService::~MprisService() {
    // A failed Start leaves neither object nor name registered, so there is nothing to undo.
    if (!FStarted)
        return;
    FBus.unregisterObject(kObjectPath);
    FBus.unregisterService(kServiceName);
}

bool MprisService::Start() {
    if (FStarted)
        return true;
    if (!FBus.isConnected()) {
        PlatformLog("MPRIS: no session bus; the desktop's media controls are not served");
        return false;
    }
    // Being children of the service is what lets ExportAdaptors find the adaptors, and it gives
    // the service ownership, so no pointers are kept.
    new MprisRootAdaptor(this, this);
    new MprisPlayerAdaptor(this, this);
    if (!FBus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        PlatformLog("MPRIS: cannot register the player object");
        return false;
    }
    // The name comes after the object, so a client that sees the name appear can call the object
    // at once.
    if (!FBus.registerService(kServiceName)) {
        PlatformLog("MPRIS: the name " + kServiceName + " is taken: " + FBus.lastError().message());
        FBus.unregisterObject(kObjectPath);
        return false;
    }
    FStarted = true;
    return true;
}

QVariantMap MprisService::Metadata() const {
    QVariantMap m;
    // TrackNo 7 gives "/org/qorvane/track/7". SetPosition compares a caller's id with this path,
    // so it must change with each file.
    const QString track = QString("/org/qorvane/track/%1").arg(FState.TrackNo);
    m.insert("mpris:trackid", QVariant::fromValue(QDBusObjectPath(track)));
    // From here on, fields that are zero or empty are left out instead of being sent blank.
    if (FState.LengthUs > 0)
        m.insert("mpris:length", qlonglong(FState.LengthUs));
    if (!FState.Title.isEmpty())
        m.insert("xesam:title", FState.Title);
    // The xesam convention makes the artist a list of strings, hence the list of one.
    if (!FState.Artist.isEmpty())
        m.insert("xesam:artist", QStringList{FState.Artist});
    if (!FState.Album.isEmpty())
        m.insert("xesam:album", FState.Album);
    if (!FState.Url.isEmpty())
        m.insert("xesam:url", FState.Url);
    if (!FState.ArtUrl.isEmpty())
        m.insert("mpris:artUrl", FState.ArtUrl);
    return m;
}

void MprisService::Update(const MprisState& state) {
    if (state == FState)
        return;
    const MprisState old = FState;
    // Stored before the started check, so a state given early is served once Start succeeds, and
    // before Metadata() is called below, which reads FState.
    FState = state;
    if (!FStarted)
        return;
    QVariantMap changed;
    if (old.Status != state.Status)
        changed.insert("PlaybackStatus", state.Status);
    if (old.Volume != state.Volume)
        changed.insert("Volume", state.Volume);
    if (old.CanGoNext != state.CanGoNext)
        changed.insert("CanGoNext", state.CanGoNext);
    if (old.CanGoPrevious != state.CanGoPrevious)
        changed.insert("CanGoPrevious", state.CanGoPrevious);
    if (old.Title != state.Title || old.Artist != state.Artist || old.Album != state.Album ||
        old.Url != state.Url || old.ArtUrl != state.ArtUrl || old.LengthUs != state.LengthUs ||
        old.TrackNo != state.TrackNo) {
        // The map travels whole even if only the title changed. CanSeek goes with it because it is
        // derived from the length.
        changed.insert("Metadata", Metadata());
        changed.insert("CanSeek", state.LengthUs > 0);
    }
    if (!changed.isEmpty())
        EmitChanged(kPlayerInterface, changed);
}

void MprisService::NotifySeeked(qint64 positionUs) {
    if (!FStarted)
        return;
    QDBusMessage m = QDBusMessage::createSignal(kObjectPath, kPlayerInterface, "Seeked");
    m << qlonglong(positionUs);
    FBus.send(m);
}

void MprisService::SetLauncherProgress(double progress, bool visible) {
    progress = qBound(0.0, progress, 1.0);
    // The comparison is with the last value sent, so small steps add up: after 0.500, 0.5005 is
    // skipped and 0.502 goes out. While the progress stays hidden, its value does not matter.
    if (!FStarted || (visible == FProgressVisible && (!visible || qAbs(progress - FProgress) < 0.001)))
        return;
    FProgress = progress;
    FProgressVisible = visible;
    QDBusMessage m =
        QDBusMessage::createSignal("/org/qorvane/launcher", "com.canonical.Unity.LauncherEntry", "Update");
    QVariantMap props{{"progress", progress}, {"progress-visible", visible}};
    m << QString("application://qorvane.desktop") << props;
    FBus.send(m);
}

void MprisService::EmitChanged(const QString& interface, const QVariantMap& changed) {
    QDBusMessage m =
        QDBusMessage::createSignal(kObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    // The empty list names properties that changed without a value; here the values are always
    // sent along.
    m << interface << changed << QStringList();
    FBus.send(m);
}
