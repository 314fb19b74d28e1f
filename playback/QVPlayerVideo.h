#pragma once
// The playback facade: the one object through which the program reaches the renderer module.
// Every operation does nothing and returns its neutral value while the module is not bound, and no
// operation throws to its caller.
#include <QFont>
#include <QRect>
#include <QString>
#include <memory>

#include "playback/GraphBuilder.h"
#include "playback/ScreenshotDir.h"
#include "playback/ThumbnailSheets.h"
#include "renderer/WZRTypes.h"

class TPlayer;
#include "playback/PlayerHost.h"
class QWidget;

// The program's own copy of the renderer's audio parameters (the device as a managed string).
struct TAudioSetupVelko {
    bool use_strim_switcher = false;
    qint32 audio_time_shift = 0;
    bool normalize_recover = false;
    qint32 normalize_method = 0;
    qint32 norm_regain_step = 0;
    qint32 norm_regain_threshold = 0;
    qint32 norm_factor = 0;
    qint32 boost = 0;
    QString audio_out_device;
};

// A sound output: the name the renderer knows it by and its description for people.
struct TSoundDevice {
    QString Name;
    QString Description;
};

class CQVPlayerVideo {
public:
    // player may be null (the facade alone); resolver replaces loading the module file, for tests.
    CQVPlayerVideo(TPlayerRoles host, TPlayer* player, TSymbolResolver resolver = {});
    ~CQVPlayerVideo();
    CQVPlayerVideo(const CQVPlayerVideo&) = delete;
    CQVPlayerVideo& operator=(const CQVPlayerVideo&) = delete;

    // Binding. InitLibrary is false when the module or one of its functions is missing; the caller
    // then shows StartupError() and ends the start-up.
    bool InitRendDLL();
    bool InitLibrary();
    QString StartupError() const;
    static QString ModulePath(const QString& programDir);
    void ApplyEndSound();

    // Renderer settings file.
    void InitSetupParams(bool& RegAvailable, bool& UseIni);
    QString RendererIniPath() const;

    // Opening and stopping. LoadMedia is PrepareOpen, OpenInRenderer and FinishOpen in a row; the player
    // runs OpenInRenderer on a worker, so that the window never waits on it, for a network address and,
    // with a renderer that says when its video output is ready, for a local file.
    struct TOpenRequest {
        QString Name, Subtitle, SubtitleDirs;
        bool DvdISO = false;
        bool AudioSetupFailed = false;
        // How the open starts: paused where it loads (played, or not, once it is in place), and where
        // (ms, -1: at the file's start) when the renderer can say.
        bool StartPaused = false;
        qint64 StartMs = -1;
        // The subtitles it shows on its two tracks, chosen as the file loads (WZR_SUBS_* or a stream).
        int StartSubtitle = WZR_SUBS_OWN_CHOICE, StartSubtitle2 = WZR_SUBS_OWN_CHOICE;
        // The arrow keys seek to the very frame, not to key frames.
        bool PreciseSeeks = false;
    };
    // The renderer chooses the subtitles an open shows as the file loads.
    bool ChoosesSubtitlesAtOpen() const { return GrBuilder && GrBuilder->Playback_SetNextSubtitles; }
    bool LoadMedia(const QString& Filename, bool dvdISO);
    // subtitles: the subtitle files the renderer loads with the file (none: the folder of the last one
    // loaded is searched).
    TOpenRequest PrepareOpen(const QString& Filename, bool dvdISO, const QStringList& subtitles = {});
    // The renderer's open: returns when the file loaded, failed, timed out or AbortOpen was called.
    // Touches nothing of this object but the renderer: may run on any thread.
    WZRResult OpenInRenderer(const TOpenRequest& request) const;
    // False when the open failed (the entry is then marked broken and the renderer stopped).
    bool FinishOpen(const TOpenRequest& request, WZRResult status);
    // Whether the renderer's video output can be made at once: Ready, Loading (its OpenGL driver still
    // loads ahead) or Unknown (a renderer that cannot say, whose open may make its video window and must
    // then run on the interface thread). With wait, returns once it is ready; may run on any thread.
    // Asked without wait on the interface thread, a ready renderer makes its video window then.
    enum class TVideoReadiness { Unknown, Loading, Ready };
    TVideoReadiness VideoReadiness(bool wait) const;
    // Makes an OpenInRenderer that waits on another thread give up at once.
    void AbortOpen();
    // After an open given up: the renderer stopped and cleaned up, the entry left as it was.
    void DiscardOpen();
    void PlayMedia();
    void PauseMedia();
    bool StopMedia();
    void MIOpen(const QString& FileName);
    QString MIGet(TMIStreamKind StreamType, int StreamIndex, const QString& Param);
    void MIClose();
    QString GetMediaParam(TMIStreamKind StreamType, int StreamIndex, const QString& Param);
    void* GetGraph();

    // Position, time, volume, rate, events.
    qint64 GetPlayingPos();
    qint64 GetDuration();
    void SetPosition(qint64 Pos);
    void JumpForward(qint64 Pos);
    void JumpBackward(qint64 Pos);
    // The last seek asked for has landed: the seek's message, while it is still the last one shown, says
    // where (a jump to key frames reads its target until it lands on the key frame past it).
    void SeekLanded();
    void FrameStep(int FramesCount);
    void SetVolume(int Vol);
    int GetVolume();
    float GetPlaybackRate();
    void SetPlaybackRate(float Rate, bool showInfo);
    void UpdateVideo();
    void DisplayChange();
    void GetRendererEvent(int& Val, int& SubVal);
    TPlayerState GetPlayerState();
    // The text of a seek: "OSD.Seek: {H}:{M}:{S}[ / total] (P%)".
    QString SeekMessage(qint64 pos, qint64 duration) const;

    // Picture geometry and adjustment.
    void SetPRZ(int X, int Y, TPreferAspectRatio ARType, int X2, int Y2, float X3, float Y3);
    void SetZoom(float X, float Y);
    void SetRatio(TPreferAspectRatio ARType, int X, int Y);
    void SetPan(int X, int Y);
    void GetPan(int& X, int& Y);
    QRect GetDrawRect(const QRect& VideoRect);
    void SetVideoBCS(int B, int C, int S);
    void VideoSetAngle(int X, int Y, int Z);
    // The picture's size and aspect; all 0 while unknown or without the renderer.
    TVideoFormat GetVideoImageInfo();
    // The picture part of the frame without its black bars (frame pixels); empty while not yet known or
    // without video. The first call starts the watch for the bars.
    QRect DetectBlackBars();
    // Shows only that part of the frame; an empty rectangle shows it whole.
    void SetPictureCrop(const QRect& picture);

    // Streams.
    int GetAudioStreamsCount();
    int GetAudioStreamIndex();
    QString GetAudioStreamName(int Idx);
    void SetAudioStream(int Idx, int Res);
    int GetSubsStreamsCount();
    int GetSubsStreamsCount2();
    int GetSubsStreamIndex();
    int GetSubsStreamIndex2();
    QString GetSubsStreamName(int Idx, bool FullName, int& SubsType, bool& IsAssSub);
    QString GetSubsStreamName2(int Idx, bool FullName, int& SubsType, bool& IsAssSub);
    void SetSubsStream(int Idx, int Cnt);
    void SetSubsStream2(int Idx, int Cnt);
    QString GetDXVADesc();
    int GetFiltersCount(bool countSkipped);
    QString GetFilterName(int Idx, bool countSkipped);
    bool FilterHasPropertyPage(int Idx, bool countSkipped);
    int FiltersSubProps_GetCount(int Idx);
    void FiltersSubProps_GetName(int FilterIdx, int StreamIdx, QString& FiltName, int& FiltGroup,
                                 int& StreamState);
    void FiltersSubsProps_SwitchStream(int NewStreamIdx, int FilterIdx);
    // Quick-menu handlers; the value is the menu item's HelpContext (and Tag).
    void SwitchAudioStream(int helpContext);
    void SwitchSubsStream(int helpContext);
    void SwitchSubs2Stream(int helpContext);
    void SwitchSubProps(int tag, int helpContext);
    void FiltersShowProps(int helpContext);
    // Asks the renderer to show an element's own settings, over `parent` (the main window when null);
    // false when it has none to show.
    bool FiltersShowProps2(const QString& FilterName, int FiltIndex, QWidget* parent, bool countSkipped);
    void SwitchBDPL(int helpContext);
    // Chapter helpContext of title (or Blu-ray playlist) tag; angle helpContext (from 0); Blu-ray
    // playlist helpContext.
    void SwitchToChapter(int helpContext, int tag);
    void SwitchToAngle(int helpContext);
    void SwitchToBDPL(int helpContext);
    // helpContext is ten times the rate.
    void SwitchPlaybackSpeed(int helpContext);

    // Subtitle style and folders.
    void SetSubsPrefs();
    void SubsSetPrms(const TSubsSetup& prms);
    void Subs_GetParams(TSubsSetup& Prms);
    QString SearchSubs();

    // On-screen messages.
    void DisplayMessage(const QString& Msg, quint8 AdditionalDur = 0, quint8 AddToFontSize = 0);
    // Messages at the top keep this many pixels free above them (0: their usual place).
    void SetMessageTopMargin(int pixels);
    void UpdateMessage();
    void UpdateMessagePreview();
    void ShowDebugOSD(bool Val);
    void ShowStats(bool Val);
    void ShowSubs(bool Hide);
    void ShowSubs2(bool Hide);
    // The renderer's own picture for sound without one (the embedded cover or its plain cover).
    void VideoShowBuiltInCover(bool Value);
    // The sound has an embedded picture the renderer shows as that cover.
    bool HasBuiltInCover();
    void SetBatteryCharge(qint8 lvl);
    TOSDMessagePos GetOSDAlign() const;
    TOSDMessagePos GetBatteryAlign() const;

    // Sound.
    void SoundLoadExternal(const QString& FileName);
    int SoundGetExternal();
    void SoundSetBalance(int Bal);
    int SoundGetBalance();
    int SoundCurrentDelay();
    WZRResult SoundSetPrms(const TAudioSetupVelko& prms);
    TAudioSetupVelko SoundGetParams();
    void UpdateEqs();
    void SaveEq();
    void SoundAdjustPitch(int Value);
    // The outputs the renderer can play to, in its order; empty without the renderer.
    QList<TSoundDevice> SoundDevices();
    void AudioChangeShift(int NewShift);
    QString GetFFMpegVer();
    QString GetLibAVCVer();
    void SendEvent(TRendererEvents Value);

    // External subtitles and lines.
    // Loads a subtitle file on the loaded file and shows it: its stream, or -1. A renderer that takes
    // subtitles only at open has the file reloaded in place with it, later; SubsLoadExternalNow leaves it.
    int SubsLoadExternal(const QString& FileName);
    int SubsLoadExternalNow(const QString& FileName);
    int SubsLoadExternal2(const QString& FileName);
    QString SubsGetCurrentLoadedExternal();
    QString SubsGetCurrentLoadedExternal2();
    int SubsCurrentDelay();
    void SubSeekToNextLine();
    void SubSeekToPrevLine();
    void SubsFontInc();
    void SubsFontDec();
    bool SubsHasExternalVobSub();
    void SubsCopyCurrentLinesCB();

    // Screenshots, packs of screenshots and thumbnail sheets. A screenshot for the clipboard is always
    // a bitmap and is not announced; true when the renderer wrote the file.
    bool SaveScreenshot(const QString& FileName, bool CB);
    // Takes the picture shown now for the next SaveScreenshot: its own time in milliseconds, -1 when the
    // renderer cannot tell it (the picture shown at the save is written then).
    qint64 TakeScreenshot();
    void SaveScreenshotsPack(const QString& FileName);
    // The sheet's file name is announced when it was written, else why it was not.
    void SaveThumbs(const QString& fn);
    QString ThumbnailFailure(WZRResult result) const;
    // Thumbnail sheets still being made.
    int ThumbnailSheetsMaking() const;
    // The screenshot preferences, the Pictures folder and the position, for DetermineScreenshotDir.
    TScreenshotSettings ScreenshotSettings();
    static TImageFormat ScreenshotFormat(int formatPref);
    // The JPEG quality, or for PNG the compression level: round(quality / 10) - 1, at least 0.
    static int ScreenshotQuality(TImageFormat format, int quality);

    // Disc menus and chapter steps (on an ordinary file with bookmarks, bookmark steps).
    void DvdMenu(TDVDMenu lvl);
    void dvdMenuSelectButton(TDVDMenuDirection dir);
    void dvdMenuActivateSelectedButton();
    void dvdMenuReturnFromSubMenu();
    void DvdNavPrev();
    void DvdNavNext();
    // The languages the renderer knows for discs.
    int internal_DvdLangsCount();
    QString internal_DvdLangsName(int Idx);

    // Media facts and extras used by the open sequence.
    bool HasVideo();
    bool HasAudio();
    int RequestBufferingData();
    QString POssibleNewTitle();
    QString POssibleNewArtist();
    QString StreamTitle();  // "artist - title" as the stream announced it
    // Recording of a SHOUTcast radio stream.
    bool RadioIsShoutcast();
    void RadioRecStart(const QString& Path);
    void RadioRecStop();
    QString RadioWritingName();
    QString GetStationName();
    // The recording path as the recording message shows it: on lines of its own (folder, then name) when
    // the message would not fit the video panel and the path lies in the recording folder.
    static QString TestSizeRadio(const QString& st, const QString& messageTemplate, const QFont& font,
                                 int panelWidth, const QString& saveFolder);
    void UpdateRendererParams();
    void UpdateActiveShaders(const QString& shaders, bool enabled);
    void SetDvdLangs(const QString& menu, const QString& audio, const QString& subs);
    bool dvdIsMenuActive();
    // Disc position and parts as the renderer reports them.
    void dvdGetPosition(int& h, int& m, int& s);
    qint64 dvdGetDiscID();
    int DvdSelectedChapter(TNavType kind);
    void dvdSetPosition(int title, int chapter, int h, int m, int s);
    int DvdGetTitlesCount();
    int DvdGetChaptersCount(int title);
    // The chapter's name with a position in milliseconds between brackets written as [H:MM:SS].
    QString DvdGetChapterName(int Idx, int PrntIdx);
    static QString ChapterNameWithTime(const QString& name);
    // On a Blu-ray the title is the playlist; an ordinary file's bookmarks stand for its chapters.
    void DvdGotoChapter(int chapter, int title);
    QString BDGetPlaylistName(int Idx);
    void DvdGetAngles(int& AnglesCount, int& CurrentAngle);
    QString DvdGetAngleName(int Idx);
    void DvdGotoAngle(int Idx);
    // The position of a Blu-ray chapter name that begins "[H:MM:SS]": milliseconds, 0 when those are
    // not digits; -1 for a name of another shape.
    static qint64 BDChapterNamePos(const QString& name);
    // An audio file beside videoPath with the same base name, or empty.
    static QString FindRelatedAudio(const QString& videoPath);
    // Registers the callback that wakes the main window when the renderer queued an event.
    void SetNotify(WZRNotifyCallback callback, void* context);

    bool HasLibrary() const { return GrBuilder != nullptr; }
    TGraphBuilder* Table() const { return GrBuilder.get(); }

    // Fields.
    QString LoadedFileN;
    bool IsURLPlaying = false;
    TAudioSetupVelko audioParams;

private:
    int SubsLoadExternal(const QString& FileName, bool reloadWhenOnlyAtOpen);
    void FillAudioParams();
    void ApplySoundLevels();
    void SendVolume(int Vol, bool volumeExt, int maxVolume);
    bool MediaLoaded() const;
    qint64 PlayerDuration() const;
    bool SeekAllowed();
    qint64 ClampToDuration(qint64 pos) const;
    void ShowSeekMessage();
    QString RateMessage(float rate) const;
    int LibInt(WZRResult (*get)(int32_t*), int neutral);
    void Info(const QString& text, int additionalDur = 0);
    QString Lang(const QString& key) const;
    void Log(const QString& line);
    bool LoadRendererSettings(bool& regAva, bool& useIni);
    int SubsStreamLoaded(bool second);
    int DiscChapterCount(bool bluray);
    void AddBDChapterBookmarks();
    void SeekLineMessage();
    void SetSubsStreamOn(bool second, int Idx, int Cnt);
    QString StampText();
    void AnnounceChapter();
    void StepChapter(bool forward);
    QString SubsStreamName(bool second, int Idx, bool FullName, int& SubsType, bool& IsAssSub);

    TPlayerRoles Host;
    TPlayer* Player;
    TSymbolResolver Resolver;
    std::unique_ptr<TGraphBuilder> GrBuilder;
    std::unique_ptr<TThumbnailSheets> FSheets;
    void ThumbsMade(const QString& fn, WZRResult result);
    void* Module = nullptr;
    QString LoadError;
    bool CachedForURL = false;
    // The equalizer as UpdateEqs last read it; the gain is fixed.
    static constexpr int kEqGain = 12;
    bool EqEnabled = false;
    int EqBands[10] = {};
    // The entry for which a forward jump past the end last moved to the next entry.
    QString PredFile = QStringLiteral("0");
    // The seek message last shown, until its seek lands.
    QString FSeekMessage;
};
