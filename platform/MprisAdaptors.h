// The two D-Bus interfaces of the media-player service, over the service's state and controls.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>

#include "platform/MprisService.h"

// QtDBus publishes the properties and public slots under the interface named in Q_CLASSINFO. The
// properties are fixed answers, so they need no change signal; the two slots go straight to the
// controls.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)
public:
    MprisRootAdaptor(MprisService* service, QObject* exported) : QDBusAbstractAdaptor(exported), S(service) {}
    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    bool HasTrackList() const { return false; }
    QString Identity() const { return QStringLiteral("Qorvane"); }
    QString DesktopEntry() const { return QStringLiteral("qorvane"); }
    QStringList SupportedUriSchemes() const { return {"file", "http", "https"}; }
    QStringList SupportedMimeTypes() const { return {"audio/mpeg", "video/mp4", "video/x-matroska"}; }
public slots:
    void Raise() { S->Controls().Raise(); }
    void Quit() { S->Controls().Quit(); }

private:
    MprisService* S;
};

// Most reads come from the service's stored state, but Position asks the controls each time.
// Commands go to the controls and leave the stored state alone, so a new status or volume shows
// here only after MprisService::Update has delivered it.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(double Rate READ Rate WRITE SetRate)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(double MinimumRate READ Rate)
    Q_PROPERTY(double MaximumRate READ Rate)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanPlay READ Yes)
    Q_PROPERTY(bool CanPause READ Yes)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ Yes)
public:
    // The exported object becomes the parent and deletes the adaptor. The service pointer is only
    // borrowed; MprisService::Start passes itself as both, so the pointer stays good for the
    // adaptor's life.
    MprisPlayerAdaptor(MprisService* service, QObject* exported)
        : QDBusAbstractAdaptor(exported), S(service) {}
    QString PlaybackStatus() const { return S->State().Status; }
    // MinimumRate and MaximumRate read this too, which gives clients a range of 1.0 to 1.0;
    // SetRate drops what they write.
    double Rate() const { return 1.0; }
    void SetRate(double) {}
    QVariantMap Metadata() const { return S->Metadata(); }
    double Volume() const { return S->State().Volume; }
    // Clients may send values outside the range: 1.5 becomes 1.0 and -0.2 becomes 0.0.
    void SetVolume(double v) { S->Controls().SetVolume(qBound(0.0, v, 1.0)); }
    qlonglong Position() const { return S->Controls().PositionUs(); }
    bool CanGoNext() const { return S->State().CanGoNext; }
    bool CanGoPrevious() const { return S->State().CanGoPrevious; }
    bool CanSeek() const { return S->State().LengthUs > 0; }
    bool Yes() const { return true; }
public slots:
    void Next() { S->Controls().Next(); }
    void Previous() { S->Controls().Previous(); }
    void Pause() { S->Controls().Pause(); }
    void PlayPause() { S->Controls().PlayPause(); }
    void Stop() { S->Controls().Stop(); }
    void Play() { S->Controls().Play(); }
    void Seek(qlonglong offsetUs) {
        // The offset is relative and may be negative: from 3 s, an offset of -5 s would give -2 s
        // and is raised to 0.
        const qint64 target = qMax<qint64>(0, S->Controls().PositionUs() + offsetUs);
        // With a length of 0 there is no end to compare with, so the target goes on unbounded.
        if (S->State().LengthUs > 0 && target > S->State().LengthUs) {
            S->Controls().Next();  // past the end: the desktop media-control interface defines this as Next
            return;
        }
        S->Controls().SetPositionUs(target);
        // The position is not part of MprisState, so Update never announces it; clients learn of
        // the jump from this signal.
        S->NotifySeeked(target);
    }
    void SetPosition(const QDBusObjectPath& track, qlonglong positionUs) {
        // The caller names the track it means. A request that arrives after another file was
        // opened carries the old id and is ignored, as is a position outside 0 to the length.
        const QVariant current = S->Metadata().value("mpris:trackid");
        if (track.path() != current.value<QDBusObjectPath>().path() || positionUs < 0 ||
            positionUs > S->State().LengthUs)
            return;
        S->Controls().SetPositionUs(positionUs);
        S->NotifySeeked(positionUs);
    }
    void OpenUri(const QString& uri) { S->Controls().OpenUri(uri); }
signals:
    void Seeked(qlonglong positionUs);

private:
    MprisService* S;
    friend class MprisService;
};
