// What the main window does with the renderer's video events and the internet-radio events. Every
// event carries the generation of the open it belongs to; events of an earlier open are dropped so
// that the end of a closed file never skips or renames the next one.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include "foundation/MultiLogEx.h"
#include "foundation/NotBuilt.h"
#include "mainwindow/PlayingStation.h"

namespace qv {

// Station information of a radio stream, in the order the library sends it.
struct TRadioInfo {
    QStringList Fields;  // name, desc, genre, bitrate, url, audio info, content type, server, kind
};

class TRendererEventEnv {
public:
    virtual ~TRendererEventEnv() = default;
    virtual void Log(const QString& line) { ::Log(line); }
    virtual QString MS(const QString& key) const {
        NotBuilt(QStringLiteral("TRendererEventEnv::MS"));
        return key;
    }
    // The core, the playlist, the player and the facade all exist.
    virtual bool Ready() const = 0;
    virtual bool FileLoaded() const = 0;
    virtual int CurrentGeneration() const = 0;
    virtual bool PlayingIsDVD() const {
        NotBuilt(QStringLiteral("TRendererEventEnv::PlayingIsDVD"));
        return false;
    }
    virtual bool PlayingExists() const = 0;
    virtual bool IsPlaying() const {
        NotBuilt(QStringLiteral("TRendererEventEnv::IsPlaying"));
        return true;
    }
    // End of the file: the playlist decides what comes next.
    virtual void PlayerDone() = 0;
    virtual void RefreshCaption() = 0;
    virtual void RefreshDuration() { NotBuilt(QStringLiteral("TRendererEventEnv::RefreshDuration")); }
    virtual void Play() { NotBuilt(QStringLiteral("TRendererEventEnv::Play")); }
    virtual void Stop() { NotBuilt(QStringLiteral("TRendererEventEnv::Stop")); }
    virtual bool LoadedIsFile() const {
        NotBuilt(QStringLiteral("TRendererEventEnv::LoadedIsFile"));
        return true;
    }
    // "Nav.Title" with the number of the title (its index from 0, numbered from 1), ": " and the name of
    // the disc's selected chapter in that title.
    virtual QString DvdTitleText(int titleIndex) const {
        NotBuilt(QStringLiteral("TRendererEventEnv::DvdTitleText"));
        return QString::number(titleIndex + 1);
    }
    // The index of the disc's title that plays, from 0.
    virtual int DvdCurrentTitle() const {
        NotBuilt(QStringLiteral("TRendererEventEnv::DvdCurrentTitle"));
        return 0;
    }
    // Going back to where the disc was left.
    virtual bool SeekLastPosEnabled() const {
        NotBuilt(QStringLiteral("TRendererEventEnv::SeekLastPosEnabled"));
        return false;
    }
    virtual bool SeekToLastDVDPos() {
        NotBuilt(QStringLiteral("TRendererEventEnv::SeekToLastDVDPos"));
        return false;
    }
    // The position stored for the disc (ms) when its record holds a title and an hour.
    virtual std::optional<qint64> DiscLastPos() const {
        NotBuilt(QStringLiteral("TRendererEventEnv::DiscLastPos"));
        return std::nullopt;
    }
    virtual void SeekTo(qint64 /*ms*/) { NotBuilt(QStringLiteral("TRendererEventEnv::SeekTo")); }
    // The last seek asked for has landed.
    virtual void SeekLanded() = 0;
    virtual bool SubsHidden() const {
        NotBuilt(QStringLiteral("TRendererEventEnv::SubsHidden"));
        return false;
    }
    virtual void ShowSubs() { NotBuilt(QStringLiteral("TRendererEventEnv::ShowSubs")); }
    virtual bool FullScreenDown() const {
        NotBuilt(QStringLiteral("TRendererEventEnv::FullScreenDown"));
        return false;
    }
    virtual void Cmd(int /*code*/) { NotBuilt(QStringLiteral("TRendererEventEnv::Cmd")); }
    // On-screen message over the video.
    virtual void Info(const QString& text) = 0;
    // The message once the events already posted ran (after the next entry's open and its messages).
    virtual void PostInfo(const QString& text) = 0;
    virtual void SetCaptionText(const QString& text) = 0;
    virtual QString LinkToPlay() const {
        NotBuilt(QStringLiteral("TRendererEventEnv::LinkToPlay"));
        return QString();
    }
    virtual void SetPlayingTitle(const QString& title) = 0;
    virtual QString StationName() const {
        NotBuilt(QStringLiteral("TRendererEventEnv::StationName"));
        return QString();
    }
    virtual bool PlayPosTitleBlocked() const {
        NotBuilt(QStringLiteral("TRendererEventEnv::PlayPosTitleBlocked"));
        return false;
    }
    virtual void SetPlayPosTitle(const QString&) {
        NotBuilt(QStringLiteral("TRendererEventEnv::SetPlayPosTitle"));
    }
    virtual void SetPlayPosRadioInfo(const QStringList& fields, bool hasInfo) = 0;
    // Whether the loaded media shows a picture (a network film reports its stream as radio does).
    virtual bool LoadedHasPicture() const = 0;
    // A stream turned out to be sound: the window wears the audio look.
    virtual void SwitchToAudioView() { NotBuilt(QStringLiteral("TRendererEventEnv::SwitchToAudioView")); }
    virtual bool ShoutcastSplitRecording() const {
        NotBuilt(QStringLiteral("TRendererEventEnv::ShoutcastSplitRecording"));
        return false;
    }
    virtual void StartRecording(const QString&) {
        NotBuilt(QStringLiteral("TRendererEventEnv::StartRecording"));
    }
};

class TRendererEventRouter {
public:
    // The stream's report of its sound kind decides whether the file is a station; `station` keeps it.
    TRendererEventRouter(TRendererEventEnv& env, TPlayingStation& station) : Env(env), Station(station) {}

    void OnVideoEvent(int code, int param, int generation);
    void OnRadioEvent(int event, int value, const QString& text, int generation);

    QString dvdCurrentTitle;
    int bassBufPg = -1;
    int prevBassBufPg = -1;
    bool NewRadioInfo = false;
    // Disc navigation, reset when a disc is opened.
    bool dvdIsRootDomain = false;
    bool dvdIsRootDomainChecked = false;
    bool dvdIsVMMDomainChecked = false;
    bool dvdIsVTSDomainChecked = false;
    bool waitForTitleStart = false;
    bool LateDVDFUllscreenSwitch = false;
    void ResetDiscState();

private:
    bool Stale(int generation) const;
    QString AbortText(int why) const;
    void OnDomainChange(int domain);
    void OnMenuDomain(int domain);
    void OnTitleDomain();

    TRendererEventEnv& Env;
    TPlayingStation& Station;
};

// Trimmed and cut to 255 characters.
QString myTrim(const QString& text);

}  // namespace qv
