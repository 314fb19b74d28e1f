#pragma once
// The player: stands between the playlist and the playback facade, runs the open sequence, applies
// and saves each file's remembered settings and chooses the streams at open.
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "playback/DShowHlp.h"
#include "playback/GraphBuilder.h"
#include "playback/NetworkListProbe.h"
#include "playback/PlayerHost.h"
#include "playback/QVPlayerVideo.h"
#include "playback/TubeParser.h"
#include "playlist/OpenStart.h"

// The video that belongs to a subtitle file (same name, the first of .avi, .mkv, .mp4, .mpg, .ogm and
// .wmv that exists), or the subtitle path itself when there is none.
QString RelatedVideoBySubs(const QString& subsPath);

class TPlayer {
public:
    // resolver replaces loading the renderer module file (tests).
    explicit TPlayer(TPlayerRoles host, TSymbolResolver resolver = {});
    ~TPlayer();
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    // Binds the renderer module; false with Video->StartupError() when the program cannot run.
    bool Init();

    // Opens the file. A network address, and a local file with a renderer that says when its video
    // output is ready, are opened on a worker: PlayFile returns at once with the window showing that it
    // connects or waits, and the open goes on as a posted step when the renderer answers (the host's
    // networkOpenCompleted or openFinished follow). A PlayFile while an open is on its way supersedes it:
    // that one is given up, and this one starts once it has; asked again for the file on its way, the
    // open goes on with the later start. The start (a plain one for another file) is applied once the
    // open has completed, before the host's openCompleted; its play is the host's (TakeOpenedStart).
    void PlayFile(const QString& FileName, TOpenStart start = {});
    // The start of the open that completed last, once, for the play that follows it; none when that
    // open had none to bring (it plays as every open does).
    std::optional<TOpenStart> TakeOpenedStart();
    // The open on its way, or the one that completed and waits for its play, is a reload in place.
    bool OpensInPlace() const;
    // While a file's open is on its way (or waits for the one it gives up): whether the file starts paused.
    // None when no open is on its way.
    std::optional<bool> OpenStartsPaused() const;
    // Play or Pause pressed while the open is on its way: the file starts paused, or playing, with the rest
    // of its start (its place, its streams) as it was.
    void SetOpenStartsPaused(bool paused);
    // True while an open is on its way; CancelOpen gives it up (Stop does).
    bool OpenPending() const { return FOpenWorker.joinable(); }
    // True while a local file's open is on its way.
    bool LocalOpenPending() const { return OpenPending() && !FOpenNetwork; }
    void CancelOpen();
    // Gives up an open on its way and waits for its worker to leave the renderer (the video surface
    // goes next, or the player).
    void AbandonOpen();
    void OnDSHComplete();
    // When the loaded address named a network list whose entries after the one that played are left:
    // true, and the next open of that address opens the list's next entry (the entry plays on in its
    // row, under the list's title for it).
    bool TakeNextListEntry();

    qint64 Pos();
    qint64 MaxPos() const { return FDur; }
    void UpdateDuration();
    void Rewind();
    void SeekTo(qint64 NewPos);
    void Seek(TPlayerSeeking SeekType);
    void UpdateVideo();
    void DisplayChange();
    TMediaType GetMediaType() const { return FCurrMediaType; }
    const std::optional<TPlayerEntryInfo>& GetFEntry() const { return FEntry; }
    // The seek step of "Seek.KeySeekItemIndex" in milliseconds.
    qint64 SeekStep() const;

    // The playing entry is a page the link resolver turned into a media address: its title is the
    // resolver's (or the entry's own), never the media address's file name that the stream reports.
    bool LinkResolved() const { return FLinkResolved; }

    // Per-file settings.
    void ApplyMediaSettings();
    void SaveMediaSettings();
    // The file-name part of the renderer's name of a stream, without its bracketed details.
    static QString StreamFileName(const QString& streamName);
    // The subtitle files loaded on the file, in the order of its subtitle streams.
    QStringList SubtitleFiles();
    // Hands the playing disc's remembered position to the renderer; true when it was.
    bool SeekToLastDVDPos();
    // How far before the stop position a file resumes ("Nastr.DeltaPos" seconds, at most 10).
    qint64 ResumeMarginMs() const;
    // The place kept for a file stopped at `stoppedAt`: the resume margin before it, never before the
    // start (a file left in its first seconds, or played out, which reports 0).
    qint64 ResumePosition(qint64 stoppedAt) const;

    // Lists the folder of the playing file on a worker and hands its entries to the host, which adds
    // the media among them to the playlist.
    void ScanForMediaFilesAndAddThem(const QString& mediaPath);
    // The names of a similar-files scan to add: media by the typing tests, never the playing file.
    static QStringList SimilarFilesToAdd(const QStringList& names, const QString& playingName,
                                         bool processAudio,
                                         const std::function<bool(const QString&)>& isVideo,
                                         const std::function<bool(const QString&)>& isAudio);

    // Loads the audio files named like the media from the external audio folders.
    void LoadExternalAudioFolders(const QString& mediaPath);

    // Stream choice at open.
    void SetExternalSubsActive();
    void SetDefaultAudioLang();
    void SetDefaultSubsLang();
    void ApplyDefaultAudioStream();

    // Picture adjustment through the helper: clamped, sent and remembered.
    void SetBCS(int B, int C, int S);

    // Pitch steps ("Video.PitchList", 1000 is the natural pitch, never below 100), shown on screen.
    void ChangePitch(int delta);
    void DefPitchOne();
    void DefPitchAll();
    // Runs the aspect-ratio command that "Video.AspectRatioForced" and "Video.AspectRatio" choose (the
    // picture's own ratio when not forced); nothing for media without video.
    void RefreshAspectRatioForced();
    // The command of a forced aspect-ratio choice, 0 for none.
    static int ForcedAspectCommand(bool forced, int choice);

    TMediaType FCurrMediaType = MT_VideoOnly;
    qint64 FDur = 0;
    quint32 FSeekerSkipPaints = 2;
    int Subs1Count = 0;
    int Subs2Count = 0;
    QString LoadedFileName;
    QString LoadedExternalSubtitle;
    std::unique_ptr<CQVPlayerVideo> Video;
    std::unique_ptr<TDirectShowHelper> DSH;
    std::unique_ptr<TTubeParser> TubeParse;
    // Rotation angles of the picture, saved with the file's settings.
    int AngleX = 0, AngleY = 0, AngleZ = 0;

private:
    struct OpenExit;
    void OpenNetworkAddress(const QString& name, const TPlayerEntryInfo& entry);
    // A local file's open: prepared at once; after the renderer's video output is ready (waited for on
    // the worker while its OpenGL driver loads), the renderer's open runs on the worker.
    void OpenLocalFile(const QString& name, const TPlayerEntryInfo& entry, bool videoReady);
    void ContinueWhenVideoReady(const QString& name, const TPlayerEntryInfo& entry,
                                const CQVPlayerVideo::TOpenRequest& request);
    void StartLocalOpen(const QString& name, const TPlayerEntryInfo& entry,
                        const CQVPlayerVideo::TOpenRequest& request);
    // The network list an address named, as far as it was played: the entries after the one playing,
    // in the order they play, and the titles the list gave them; Next, the entry its next open opens.
    struct TListRun {
        QString Address;
        QStringList Rest;
        QHash<QString, QString> Titles;
        QString Next;
    };
    // Opens the plan's target, or when it fails the next of its list's entries (a few at most); what is
    // left of the list after the one that opened goes to run. On the open worker.
    WZRResult OpenPlanned(TNetworkOpenPlan plan, const CQVPlayerVideo::TOpenRequest& request,
                          const TNetworkProbeLimits& limits, const std::function<bool()>& cancelled,
                          TListRun& run, QString& opened);
    void ContinueOpen(const QString& name, TPlayerEntryInfo entry,
                      const CQVPlayerVideo::TOpenRequest& request, WZRResult status, const TListRun& run = {},
                      const QString& listTitle = {});
    // The end of an open given up: the open that superseded it starts, or the window goes back to idle.
    void EndGivenUpOpen();
    // The playlist's playing entry is no longer the one the open on its way is for (the user moved on
    // before its next open reached the player): that open's end must not act on this entry.
    bool OpenLeftBehind() const;
    // The open sequence after the renderer opened the file.
    void CompleteOpen(const QString& name, TPlayerEntryInfo entry);
    // The renderer's request for the open of the file: with its start's subtitle file, paused when the
    // start has something to bring, and told where to start when the place is known before the open.
    CQVPlayerVideo::TOpenRequest PrepareOpen(const QString& name, const TPlayerEntryInfo& entry);
    // The open's start, applied once it has completed: its place (over the place the file's record
    // resumes at), its sound and subtitle streams.
    void ApplyStart(const TOpenStart& start);
    void ApplyStartSubtitle(const TOpenStart::TSubtitle& subtitle, bool second);
    // The stream of a subtitle track whose name is the file's; -1 when none is.
    int SubsStreamOfFile(const QString& file, bool second);
    // Whether the stream of the track shows the file (found by its name).
    bool SubsStreamIsFile(int stream, const QString& file, bool second);
    void ChooseDefaultSubs();
    QString FTubeTitle;          // the title the link resolver gave the address being opened
    QString FListTitle;          // the title a network list gave the entry opened for the address
    TListRun FListRun;           // the list the loaded address named
    bool FLinkResolved = false;  // the playing address is the media address the link resolver gave
    std::thread FOpenWorker;
    std::atomic<bool> FOpenRunning{false};  // the worker is inside the renderer's open
    std::atomic<bool> FOpenCancelled{false};
    bool FOpenNetwork = false;  // the open on its way is a network address's
    QString FOpenAsked;         // the file of the open on its way, as PlayFile was given it
    QString FOpenEntryName;     // the playlist entry that open is for
    // A PlayFile that came while an open was on its way, and its start.
    struct TNextOpen {
        QString Name;
        TOpenStart Start;
    };
    std::optional<TNextOpen> FNextOpen;
    TOpenStart FOpenStart;                   // the start of the open on its way
    std::optional<TOpenStart> FOpenedStart;  // the completed open's, until its play takes it
    bool FStreamsOfStart = false;            // the open's start chooses its subtitle streams
    bool FSubtitlesAtOpen = false;           // the renderer chose them as the file loaded
    std::unique_ptr<QObject> FOpenContext = std::make_unique<QObject>();
    // The start of the open that will complete next, if one is on its way.
    const TOpenStart* StartOnItsWay() const;
    // A Stop may come before the renderer has started the open it would end: asked again until it ends.
    QTimer FAbortRetry;
    bool MediaExists(const TPlayerEntryInfo& entry) const;
    void FailOpen(const QString& logLine, bool showLogo);
    void ResetPicture();
    void ApplyRecordPicture(const QString& hash);
    void ApplyRecordSound(const QString& hash);
    void ApplyRecordSubs(const QString& hash, const QString& attr, bool second);
    void SaveRecordStreams(const QString& hash);
    enum class DiscRestore { Restored, Nothing, BadNumbers };
    DiscRestore RestoreDiscPosition(const TPrefListItem& record, bool logged);
    void OpenDisc();
    void Log(const QString& line);
    // The media address and title the resolver gave for this page address, once; false when none is
    // waiting for it.
    bool TakeResolvedLink(QString& name, QString& title);
    void ResolveLink(const QString& page, const QString& service);

    TPlayerRoles Host;
    std::optional<TPlayerEntryInfo> FEntry;
    // The last answer of the link resolver, waiting for the open it belongs to.
    struct TResolvedLink {
        QString Page, Media, Title;
    };
    std::optional<TResolvedLink> FResolved;
    // Every open invalidates the resolutions still running.
    quint64 FLinkJob = 0;
    // Cleared when the player goes: a scan's late answer is dropped then.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
    // The boost this file brought from its settings; none means the program-wide boost.
    std::optional<int> FileBoost;
};
