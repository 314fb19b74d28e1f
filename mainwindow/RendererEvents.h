// What the main window does with the renderer's video events and the internet-radio events. Every
// event carries the generation of the open it belongs to; events of an earlier open are dropped so
// that the end of a closed file never skips or renames the next one.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// Station information of a radio stream, in the order the library sends it.
struct TRadioInfo {
    QStringList Fields;  // name, desc, genre, bitrate, url, audio info, content type, server, kind
};

class TRendererEventEnv {
public:
    virtual ~TRendererEventEnv() = default;
    virtual void Log(const QString&) {}
    virtual QString MS(const QString& key) const { return key; }
    // The core, the playlist, the player and the facade all exist.
    virtual bool Ready() const = 0;
    virtual bool FileLoaded() const = 0;
    virtual int CurrentGeneration() const = 0;
    virtual bool PlayingIsDVD() const { return false; }
    virtual bool PlayingExists() const = 0;
    virtual bool IsPlaying() const { return true; }
    // End of the file: the playlist decides what comes next.
    virtual void PlayerDone() = 0;
    virtual void RefreshCaption() = 0;
    virtual void RefreshDuration() {}
    virtual void Play() {}
    virtual void Stop() {}
    virtual bool LoadedIsFile() const { return true; }
    // "Nav.Title" with the title number, ": " and the name of the disc's selected chapter.
    virtual QString DvdTitleText(int title) const { return QString::number(title); }
    virtual int DvdCurrentTitle() const { return 0; }
    // Going back to where the disc was left.
    virtual bool SeekLastPosEnabled() const { return false; }
    virtual bool SeekToLastDVDPos() { return false; }
    // The position stored for the disc (ms) when its record holds a title and an hour.
    virtual std::optional<qint64> DiscLastPos() const { return std::nullopt; }
    virtual void SeekTo(qint64 /*ms*/) {}
    virtual bool SubsHidden() const { return false; }
    virtual void ShowSubs() {}
    virtual bool FullScreenDown() const { return false; }
    virtual void Cmd(int /*code*/) {}
    // On-screen message over the video.
    virtual void Info(const QString& text) = 0;
    virtual void SetCaptionText(const QString& text) = 0;
    virtual QString LinkToPlay() const { return QString(); }
    virtual void SetPlayingTitle(const QString& title) = 0;
    virtual QString StationName() const { return QString(); }
    virtual bool PlayPosTitleBlocked() const { return false; }
    virtual void SetPlayPosTitle(const QString&) {}
    virtual void SetPlayPosRadioInfo(const QStringList& fields, bool hasInfo) = 0;
    virtual void SwitchToAudioView() {}
    virtual bool ShoutcastSplitRecording() const { return false; }
    virtual void StartRecording(const QString&) {}
};

class TRendererEventRouter {
public:
    explicit TRendererEventRouter(TRendererEventEnv& env) : Env(env) {}

    void OnVideoEvent(int code, int param, int generation);
    void OnRadioEvent(int event, int value, const QString& text, int generation);

    QString dvdCurrentTitle;
    int bassBufPg = -1;
    int prevBassBufPg = -1;
    QString GlobalicyStreamKind;
    bool LoadFileIsRadio = false;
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
    void OnDomainChange(int domain);
    void OnMenuDomain(int domain);
    void OnTitleDomain();

    TRendererEventEnv& Env;
};

// Trimmed and cut to 255 characters.
QString myTrim(const QString& text);

}  // namespace qv
