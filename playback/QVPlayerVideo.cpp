/*
 * Drives playback through a renderer module loaded at run time, whose functions are reached
 * through the table GrBuilder. InitLibrary binds that table, and without it most calls do nothing
 * or return a neutral value. An open runs PrepareOpen, OpenInRenderer and FinishOpen in that
 * order, with the request record carrying what the first step worked out to the other two.
 * StopMedia ends what was opened, and LoadedFileName on the player tells the methods between
 * whether there is a file to act on. Settings, messages, the window and the playlist are reached
 * through Host, while audioParams holds the sound setup that the volume, boost and shift code
 * share.
 */
#include "playback/QVPlayerVideo.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/FileNameBytes.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/SysHlp.h"
#include "playback/DShowHlp.h"
#include "playback/FacadeSupport.h"
#include "playback/Player.h"
#include "playback/PlayerHost.h"
#include "playback/RendererLoadWait.h"
#include "playback/RendererSettings.h"
#include "playback/TimeText.h"
#include "playlist/PlayListFileTypes.h"

namespace {

using namespace facade;

// Whole per cent, rounded down. The first second, and a duration of a second or less, give 0.
// Position 45,500 in a duration of 120,000 comes to 37.9 and is shown as 37.
int Percentage(qint64 pos, qint64 duration) {
    if (duration <= 1000 || pos <= 1000)
        return 0;
    const double p = std::floor(100.0 / static_cast<double>(duration) * static_cast<double>(pos));
    return std::isfinite(p) ? static_cast<int>(p) : 0;
}

const QString kModuleFile = QStringLiteral("WZRenderer.so");

}  // namespace

// A resolver passed in here takes the module's place: InitRendDLL finds it set and returns before
// any dlopen. The audio parameters are read now, so that SoundGetParams has the user's values
// before the first open.
CQVPlayerVideo::CQVPlayerVideo(TPlayerRoles host, TPlayer* player, TSymbolResolver resolver)
    : Host(host), Player(player), Resolver(std::move(resolver)) {
    FillAudioParams();
}

CQVPlayerVideo::~CQVPlayerVideo() {
    FSheets.reset();  // stops the sheets being made: the module must outlive them
    // StopMedia still works through the table, so it comes first. The notify callback is then
    // taken back before the shutdown, so that the module no longer holds the pointer to its
    // context.
    if (GrBuilder) {
        StopMedia();
        if (GrBuilder->System_SetNotify)
            GrBuilder->System_SetNotify(nullptr, nullptr);
        if (Module && GrBuilder->System_Shutdown)
            GrBuilder->System_Shutdown();
    }
    // The table holds addresses inside the module and has to go before the handle is closed.
    GrBuilder.reset();
    if (Module)
        dlclose(Module);
}

// ---- Binding ----

QString CQVPlayerVideo::ModulePath(const QString& programDir) {
    return QDir(programDir).filePath(kModuleFile);
}

// Leaves its result in Resolver, which InitLibrary hands to the table. On failure Resolver stays
// empty and LoadError holds the reason, so a later call tries the load again.
bool CQVPlayerVideo::InitRendDLL() {
    if (Resolver)
        return true;
    // A handle that has no resolver to go with it is closed first, or the dlopen below would
    // overwrite it and its reference would be lost.
    if (Module) {
        dlclose(Module);
        Module = nullptr;
    }
    const QString path = ModulePath(Host.Env.programDir());
    qv::WaitBeforeRendererLoad();
    // Kept mapped once loaded: the decoder library ends some of its script threads after its players are
    // destroyed, and unmapping its code under them crashes the program.
    Module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!Module) {
        // dlerror clears its message as it returns it, so the text is read once and kept for both
        // the log and StartupError.
        LoadError = QString::fromLocal8Bit(dlerror());
        Log("Unable to load " + path + ": " + LoadError);
        return false;
    }
    Log(" ...WZRenderer.so loaded SUCCESSFULLY");
    // A lambda cannot capture a member by value. The local copy gives the resolver the handle
    // itself, where capturing this would tie every copy of the resolver to the life of this
    // object.
    void* module = Module;
    Resolver = [module](const char* name) { return dlsym(module, name); };
    return true;
}

// GrBuilder is set only when MissingExports reports nothing, so a method that finds it set can
// call the required functions directly. The extra exports may still be null and are tested one by
// one where they are used.
bool CQVPlayerVideo::InitLibrary() {
    if (GrBuilder)
        return true;
    if (!Resolver && !InitRendDLL())
        return false;
    auto table = std::make_unique<TGraphBuilder>(Resolver);
    const QStringList missing = table->MissingExports();
    if (!missing.isEmpty()) {
        Log("ERROR: renderer module incomplete, missing " + missing.join(", "));
        // The message box names a few: a library that is no renderer module lacks all of them, and a box
        // listing every one grows past the screen with its button.
        constexpr qsizetype kNamed = 5;
        LoadError = "missing " + missing.mid(0, kNamed).join(", ");
        // With 12 names missing, five are listed and the text ends in "and 7 more"; with exactly
        // five nothing is added. The log line above has the full list.
        if (missing.size() > kNamed)
            LoadError += QString(" and %1 more").arg(missing.size() - kNamed);
        return false;
    }
    Log("WZRenderer.so proceed successfully");
    GrBuilder = std::move(table);
    if (GrBuilder->System_SetSettingsPath)
        GrBuilder->System_SetSettingsPath(Txt(RendererIniPath()));
    return true;
}

// LoadError comes from the step that failed: the loader's message from InitRendDLL or the missing
// names from InitLibrary. A translation that comes back empty is replaced by the English sentence,
// so the box is not left without text.
QString CQVPlayerVideo::StartupError() const {
    QString text = Host.Env.lang("UnableToInitializeWZRend");
    if (text.isEmpty())
        text = QStringLiteral(
            "Unable to initialize WZRenderer.so! The renderer module is missing or incomplete.");
    // The loader's reason (no such file, wrong architecture, a missing function) tells the user what to mend.
    return LoadError.isEmpty() ? text : text + "\n\n" + LoadError;
}

// Runs at construction and again in every PrepareOpen. What was changed in audioParams since, such
// as the boost SendVolume works out or a shift set by AudioChangeShift, is replaced by the
// settings' values at that point.
void CQVPlayerVideo::FillAudioParams() {
    const TAudioSwitchSettings sw = Host.Env.playerSettings().AudioSw;
    audioParams.use_strim_switcher = sw.Enabled;
    audioParams.normalize_method = sw.Norm;
    audioParams.normalize_recover = sw.Regain;
    audioParams.audio_time_shift = sw.Shift;
    audioParams.boost = sw.Boost;
    audioParams.norm_regain_step = sw.NormRegainStep;
    audioParams.norm_regain_threshold = sw.NormRegainThreshold;
    audioParams.norm_factor = sw.NormFactor;
    audioParams.audio_out_device = sw.OutDevice;
}

// Switches to the last audio stream. Streams count from 0, so of three streams index 2 is chosen
// and the message shows 3/3. With a single stream the switch is made without a message.
void CQVPlayerVideo::ApplyEndSound() {
    if (!GrBuilder)
        return;
    const int count = GetAudioStreamsCount();
    const int index = count - 1;
    PreviousFileName = Player ? Player->LoadedFileName : QString();
    if (count > 1) {
        Info(QStringLiteral("%1 %2 (%3/%4)")
                 .arg(Lang("OSD.AudioStream"), GetAudioStreamName(index))
                 .arg(index + 1)
                 .arg(count));
    }
    Log(QStringLiteral("CQVPlayerVideo.ApplyEndSound(%1)").arg(index));
    SwitchedAudioStream = index;
    GrBuilder->Sound_SwitchStream(index);
}

// ---- Small helpers ----

bool CQVPlayerVideo::MediaLoaded() const {
    // A file counts as loaded while the player holds its name, and StopMedia clears that name. A
    // true result also proves that Player is not null, which callers rely on when they use it
    // straight afterwards.
    return Player && !Player->LoadedFileName.isEmpty();
}

qint64 CQVPlayerVideo::PlayerDuration() const {
    return Player ? Player->FDur : 0;
}

void CQVPlayerVideo::Info(const QString& text, int additionalDur) {
    Host.Env.info(text, additionalDur);
}

QString CQVPlayerVideo::Lang(const QString& key) const {
    return Host.Env.lang(key);
}

void CQVPlayerVideo::Log(const QString& line) {
    Host.Env.log(line);
}

// The neutral value serves twice: as the answer without a library or getter, and as the starting
// value that remains if the getter writes nothing. The getter's status is not looked at.
int CQVPlayerVideo::LibInt(WZRResult (*get)(int32_t*), int neutral) {
    if (!GrBuilder || !get)
        return neutral;
    int32_t value = neutral;
    get(&value);
    return value;
}

// ---- Renderer settings ----

QString CQVPlayerVideo::RendererIniPath() const {
    return QDir(Host.Env.prefsDir()).filePath(QString::fromLatin1(RendererSettings::kFileName));
}

// Writes the renderer's settings file afresh and tells through UseIni whether that worked.
// RegAvailable is false on every path. The lines depend on IsURLPlaying through the preview flag,
// so that must be set before the call.
void CQVPlayerVideo::InitSetupParams(bool& RegAvailable, bool& UseIni) {
    Log("+CQVPLayerVideo.InitSetupParams");
    RegAvailable = false;
    UseIni = false;
    const TRendererFileSettings settings = Host.Env.playerSettings().RendererFile;
    const bool preview = RendererSettings::PreviewAllowed(settings, IsURLPlaying);
    GlobalPreview = preview;
    const QString path = RendererIniPath();
    Log("Registry not Available, use INI: " + path);
    if (!QFileInfo::exists(path))
        Log("INI not exists, creating new one...");
    Log("Add parameters to INI");
    const QStringList lines =
        RendererSettings::BuildLines(settings, Host.Env.extraRendererSettings(), preview);
    Log("Done, Saving INI");
    UseIni = RendererSettings::Save(path, lines);
    if (!UseIni)
        Log("Exception when working with INI");
    Log("-CQVPLayerVideo.InitSetupParams");
}

// Tells whether the renderer has a settings source. A failed save leaves both flags false, so
// nothing is cached and the next open writes the file again. Stopping or giving up an address also
// clears the flags.
bool CQVPlayerVideo::LoadRendererSettings(bool& regAva, bool& useIni) {
    // The cached answer holds only for media of the same kind: the preview flag differs for URLs.
    if ((RegAvaCached || UseIniCached) && CachedForURL == IsURLPlaying) {
        Log("Use Cache for InitSetupParams");
        regAva = RegAvaCached;
        useIni = UseIniCached;
        return true;
    }
    InitSetupParams(regAva, useIni);
    RegAvaCached = regAva;
    UseIniCached = useIni;
    CachedForURL = IsURLPlaying;
    return regAva || useIni;
}

// ---- Opening and stopping ----

bool CQVPlayerVideo::LoadMedia(const QString& Filename, bool dvdISO) {
    // The three steps run back to back here and the caller waits for the renderer's answer. Only
    // the middle step makes the open call itself; it is const and takes its values from the
    // request.
    const TOpenRequest request = PrepareOpen(Filename, dvdISO);
    return FinishOpen(request, OpenInRenderer(request));
}

// Does everything that must be settled before the renderer opens the file: clean-up, settings
// file, setup, sound and subtitle preferences. It opens nothing itself. Without a library the
// request comes back without subtitle paths.
CQVPlayerVideo::TOpenRequest CQVPlayerVideo::PrepareOpen(const QString& Filename, bool dvdISO,
                                                         const QStringList& subtitles) {
    Log("+CQVPlayerVideo.LoadMedia");
    TOpenRequest request;
    request.Name = Filename;
    request.DvdISO = dvdISO;
    request.PreciseSeeks = !dvdISO && !Host.Env.playerSettings().KeyFrame;  // a disc's jumps go to key frames
    // Of several subtitles the first becomes SubtitleToLoad, the one FinishOpen records on the
    // player. The whole list goes to the renderer further down, joined with a bar.
    if (!subtitles.isEmpty())
        SubtitleToLoad = subtitles.first();
    // Must be set before LoadRendererSettings below: both the preview flag written to the settings
    // file and the test of its cache depend on whether this is an address.
    IsURLPlaying = Filename.contains("://");
    LoadedFileN = Filename;
    if (Player)
        Player->AngleX = Player->AngleY = Player->AngleZ = 0;

    if (GrBuilder) {
        GrBuilder->System_CleanUp();
        bool regAva = false;
        bool useIni = false;
        // The settings file has to be written before System_Setup, which is given the two flags
        // saying where settings are to be found.
        LoadRendererSettings(regAva, useIni);
        Log("RegAva: " + BoolText(regAva) + ", UseIni: " + BoolText(useIni));
        // System_Setup is handed the preview panel's handle (2) below, so the preview window is
        // asked for first.
        Host.View.ensurePreviewWindow();
        if (GrBuilder->System_SetSettingsPath)
            GrBuilder->System_SetSettingsPath(Txt(RendererIniPath()));
        GrBuilder->System_Setup(Host.View.windowHandle(0), Host.View.windowHandle(1),
                                Host.View.windowHandle(2), B32(regAva), B32(useIni));
        Log("Call UpdateRendererParams");
        UpdateRendererParams();
    }

    Log("Set audioParams");
    FillAudioParams();
    Log(" CQVPlayerVideo.LoadMedia: Renderer type - \"" +
        QString::number(Host.Env.playerSettings().RendererType) + "\"");
    const QString folders = SearchSubs();
    // A refusal is only noted here. FinishOpen forgets it when the open itself succeeds.
    // SoundSetPrms also answers with this code when it had nothing to send to, for example without
    // a library.
    if (SoundSetPrms(audioParams) == WZR_E_FAIL)
        request.AudioSetupFailed = true;
    Log(" CQVPlayerVideo.LoadMedia: Set subs");
    SetSubsPrefs();
    subsApplyStylesOnce_Red = false;
    subsApplyStylesOnce_Blue = false;

    Log(" CQVPlayerVideo.LoadMedia: Open file");
    if (GrBuilder) {
        const TPlayerSettings settings = Host.Env.playerSettings();
        SetDvdLangs(settings.DvdLangsMenu, settings.DvdLangsAudio, settings.DvdLangsSubs);
        Log("  ->SubtitleToLoad BEF: " + SubtitleToLoad);
        FJustLoadedExtSubs = false;
        // With no subtitle chosen, the folder of the last external one is searched for the new
        // file too: after "/subs/a.srt" this gives "/subs/". The slash at the end matters, since
        // QFileInfo::path() below would otherwise cut off the last folder.
        if (!PreviousSubtitle.isEmpty() && SubtitleToLoad.isEmpty()) {
            Log("  ->PreviousSubtitle: " + PreviousSubtitle);
            SubtitleToLoad = QFileInfo(PreviousSubtitle).absolutePath() + '/';
        }
        Log("  ->SubtitleToLoad AFT: " + SubtitleToLoad);
        Log("  ->FileN: " + Filename);
        const QString subtitleDir =
            SubtitleToLoad.isEmpty() ? QString() : QFileInfo(SubtitleToLoad).path() + '/';
        // Without an explicit list this is the single SubtitleToLoad, which may be just the folder
        // taken from the previous subtitle. Otherwise all the given files go in, separated by
        // bars.
        request.Subtitle = subtitles.isEmpty() ? SubtitleToLoad : subtitles.join(u'|');
        request.SubtitleDirs = folders + '|' + subtitleDir;
        Log("  ->SubtitleDirs: " + request.SubtitleDirs);
    }
    return request;
}

// The settings for the coming open are sent first and the open call comes last, since they must be
// in place when it starts. Without a library or a name the answer is 1, which is not negative and
// so does not read as a renderer failure.
WZRResult CQVPlayerVideo::OpenInRenderer(const TOpenRequest& request) const {
    if (!GrBuilder || request.Name.isEmpty())
        return 1;
    if (GrBuilder->Playback_SetNextSeeks)
        GrBuilder->Playback_SetNextSeeks(B32(request.PreciseSeeks));
    if (request.StartMs > 0 && GrBuilder->Playback_SetNextStart)
        GrBuilder->Playback_SetNextStart(request.StartMs);
    // One chosen stream is enough to send both values; the other then goes along as
    // WZR_SUBS_OWN_CHOICE, leaving that choice to the renderer.
    if ((request.StartSubtitle != WZR_SUBS_OWN_CHOICE || request.StartSubtitle2 != WZR_SUBS_OWN_CHOICE) &&
        GrBuilder->Playback_SetNextSubtitles)
        GrBuilder->Playback_SetNextSubtitles(request.StartSubtitle, request.StartSubtitle2);
    return GrBuilder->Playback_OpenFile(Txt(request.Name), Txt(request.Subtitle), Txt(request.SubtitleDirs),
                                        B32(request.DvdISO));
}

// Both are extra exports, looked up with the others when the module was bound: a look-up at the open
// itself waited for the dynamic loader's lock while the module's own libraries were still being mapped.
// A module without the export, or one that answers "not implemented", cannot say.
CQVPlayerVideo::TVideoReadiness CQVPlayerVideo::VideoReadiness(bool wait) const {
    if (!GrBuilder || !GrBuilder->System_VideoReady)
        return TVideoReadiness::Unknown;
    const WZRResult ready = GrBuilder->System_VideoReady(B32(wait));
    if (ready == WZR_E_NOTIMPL)
        return TVideoReadiness::Unknown;
    // Every answer other than OK and "not implemented" counts as still loading, error codes
    // included. A caller that polls needs its own end to the waiting.
    return ready == WZR_S_OK ? TVideoReadiness::Ready : TVideoReadiness::Loading;
}

void CQVPlayerVideo::AbortOpen() {
    // A renderer without it lets the open run to its time-out.
    if (GrBuilder && GrBuilder->System_AbortOpen)
        GrBuilder->System_AbortOpen();
}

// Takes back what PrepareOpen set up for an open that is not to be finished. The chosen subtitle
// is dropped so that it does not slip into the next open, and the renderer is stopped before its
// clean-up.
void CQVPlayerVideo::DiscardOpen() {
    Log("Open given up");
    SubtitleToLoad.clear();
    // Tested before IsURLPlaying is reset just below; after the reset the cached settings answer
    // would be kept for an address too.
    if (IsURLPlaying)
        RegAvaCached = UseIniCached = false;  // as a stopped stream does
    IsURLPlaying = false;
    if (!GrBuilder)
        return;
    GrBuilder->Playback_SetState(psStopped);
    GrBuilder->System_CleanUp();
}

// Turns the renderer's status into a playing or paused file, or into a clean stop. It returns
// false only when the open or the start of playback failed; an external audio file that is not
// found leaves the result true.
bool CQVPlayerVideo::FinishOpen(const TOpenRequest& request, WZRResult openStatus) {
    const QString nameToOpen = request.Name;
    bool failed = request.AudioSetupFailed;
    WZRResult status = 0;
    if (GrBuilder) {
        status = openStatus;
        // A rejected audio setup does not fail an open that succeeded.
        if (failed && status >= 0)
            failed = false;
        if (!failed && status >= 0) {
            // The window is fitted before the calls below, which wait while the first frames are decoded.
            const TVideoFormat format = GetVideoImageInfo();
            if (format.width > 0 && format.height > 0)
                Host.View.videoOpened(QSize(format.width, format.height));
            Host.List.setEntryAV(HasVideo(), HasAudio());
        }
    }
    // The subtitle is handed to the player and then cleared, also after a failed open, so that it
    // serves this one open. The next PrepareOpen then starts from its own list or from
    // PreviousSubtitle.
    if (Player)
        Player->LoadedExternalSubtitle = SubtitleToLoad;
    SubtitleToLoad.clear();

    if (status < 0)
        failed = true;
    if (!failed && GrBuilder) {
        ApplySoundLevels();
        Log(request.StartPaused ? "Set psPaused state" : "Set psPlaying state");
        // Only WZR_E_FAIL counts as a failed start here, whereas any negative status from the open
        // itself does.
        status = GrBuilder->Playback_SetState(request.StartPaused ? psPaused : psPlaying);
        if (status == WZR_E_FAIL)
            failed = true;
    }
    if (failed) {
        // The renderer is stopped here and not left to StopMedia, which returns before its own
        // stop when the player has no loaded file name.
        Log("Set psStopped state");
        if (GrBuilder)
            GrBuilder->Playback_SetState(psStopped);
        if (Host.List.playingEntry())
            Host.List.setEntryBroken();
        StopMedia();
        Log("-CQVPlayerVideo.LoadMedia");
        return false;
    }

    Log(" CQVPlayerVideo.LoadMedia: Audio Switcher Enabled - " + BoolText(audioParams.use_strim_switcher));
    Log(" CQVPlayerVideo.LoadMedia: Update pos, set bcs");
    UpdateVideo();
    // Brightness, contrast and saturation live in the Global members and not in the file, so they
    // are sent again for each file that opens.
    SetVideoBCS(GlobalBri, GlobalCon, GlobalSat);
    Log("-CQVPlayerVideo.LoadMedia");

    // An external audio file used earlier makes the next file look for its own in the same folder.
    // After "/audio/ep1.mka", opening "/films/ep2.mkv" gives the candidate "/audio/ep2.mkv", and
    // the search is for audio whose name starts with "ep2". The candidate itself need not exist.
    if (!PreviousExternalAudio.isEmpty()) {
        Log("  ->PreviousExternalAudio: " + PreviousExternalAudio);
        const QString candidate =
            QFileInfo(PreviousExternalAudio).absolutePath() + '/' + QFileInfo(nameToOpen).fileName();
        Log("  -->tempS: " + candidate);
        const QString audio = FindRelatedAudio(candidate);
        Log("  -->AudioToLoad: " + audio);
        if (audio.isEmpty()) {
            Log("  -->No suitable External Audio was found");
        } else {
            SoundLoadExternal(audio);
        }
    }
    return true;
}

// The given path supplies just a folder and a name without its last extension. The first audio
// file there whose name starts with that stem is returned, with case taken into account; an empty
// string means none was found.
QString CQVPlayerVideo::FindRelatedAudio(const QString& videoPath) {
    const QFileInfo video(videoPath);
    const QString stem = video.completeBaseName();
    const QString folder = video.absolutePath();
    if (stem.isEmpty())
        return {};
    QStringList names = qv::LocalFolderFiles(folder);
    // Sorting makes the choice independent of the order in which the folder is listed. For the
    // stem "ep1" both "ep1.mka" and "ep10.mka" match, and the first wins because a dot sorts
    // before a digit.
    names.sort();
    for (const QString& name : names) {
        if (name.startsWith(stem) && PlayListFileTypes::NameSaysAudio(name))
            return qv::PathInFolder(folder, name);
    }
    return {};
}

void CQVPlayerVideo::PlayMedia() {
    if (GrBuilder)
        GrBuilder->Playback_SetState(psPlaying);
}

void CQVPlayerVideo::PauseMedia() {
    if (GrBuilder)
        GrBuilder->Playback_SetState(psPaused);
}

// Returns false when no file was loaded, though the preview is hidden and the view told of the
// release even then. While an open is pending it only cancels that open and returns true, so the
// file is not yet cleaned up at that moment.
bool CQVPlayerVideo::StopMedia() {
    if (Player && Player->OpenPending()) {
        // Stop while an address is being reached gives the open up; its end cleans up.
        Player->CancelOpen();
        return true;
    }
    Host.View.hidePreviewWindow();
    Host.View.fileReleased();
    RecordRadioStatus = false;
    FSeekMessage.clear();
    if (!MediaLoaded())
        return false;
    Log("+CQVPlayerVideo.StopMedia");
    Log("Playing: " + Player->LoadedFileName);
    // What depends on the loaded file, from the stream count to the history and the media
    // settings, is taken before the name is cleared and the renderer is cleaned up.
    prevAudioStreamCount = GetAudioStreamsCount();
    DebugOSD = false;
    Host.View.saveHistory();
    if (GrBuilder) {
        const auto entry = Host.List.playingEntry();
        if (entry && entry->isURL)
            RegAvaCached = UseIniCached = false;
        Player->SaveMediaSettings();
        Player->OnDSHComplete();
        // The two saved delays go back to 0 at a stop, after SaveMediaSettings has run. Set
        // earlier, the zeros would already stand in the preferences while the file's own settings
        // were being saved.
        Host.Env.setPrefText("AudioSw.Shift", "0");
        Host.Env.setPrefText("Subtitles.View.Timing.Delay", "0");
        // From here on MediaLoaded() is false, so a call that needs a file, such as SetVolume or
        // FrameStep, no longer reaches the renderer while it is being stopped.
        Player->LoadedFileName.clear();
        // At the program's end the core is only paused: its stop and clean-up ready it for a next file
        // that does not come, and took the exit tens of milliseconds on a busy machine.
        const bool ending = TerminateEventSigned;
        Log(ending ? " Pausing for the end" : " Set psStopped state");
        if (GrBuilder->Playback_SetState(ending ? psPaused : psStopped) < 0)
            Log(" Failed at Playback_setState(psStopped)");
        Log(" Stopped fine!");
        dxva_desc.clear();
        IsURLPlaying = false;
        Player->AngleX = Player->AngleY = Player->AngleZ = 0;
        Player->DSH->ClearAV();
        if (!ending) {
            Log(" Trying CleanUp");
            if (GrBuilder->System_CleanUp() < 0)
                Log(" Unable to CleanUp GrBuilder ;(");
        }
        dvdIsRootDomainChecked = false;
        dvdCurrentTitle.clear();
        Log(" RefreshPlaylistButtons");
        Host.View.refreshAfterStop();
    }
    Log("-CQVPlayerVideo.StopMedia");
    return true;
}

// MIOpen, MIGet and MIClose belong together in that order: a file is named once and then asked for
// single values. GetMediaParam names no file and goes through a separate call, so it needs no
// MIOpen.
void CQVPlayerVideo::MIOpen(const QString& FileName) {
    if (GrBuilder)
        GrBuilder->System_ExtMediaInfoOpen(Txt(FileName));
}

QString CQVPlayerVideo::MIGet(TMIStreamKind StreamType, int StreamIndex, const QString& Param) {
    if (!GrBuilder)
        return {};
    // The module never writes more than the documented size, so cover art needs no larger buffer.
    return OutText(WZR_TEXT_EXTMEDIAINFO, [&](char16_t* buf) {
        return GrBuilder->System_GetExtMediaInfo(StreamType, StreamIndex, Txt(Param), buf);
    });
}

void CQVPlayerVideo::MIClose() {
    if (GrBuilder)
        GrBuilder->System_ExtMediaInfoClose();
}

QString CQVPlayerVideo::GetMediaParam(TMIStreamKind StreamType, int StreamIndex, const QString& Param) {
    if (!GrBuilder)
        return {};
    return OutText(WZR_TEXT_MEDIAINFO, [&](char16_t* buf) {
        return GrBuilder->System_GetMediaInfo(StreamType, StreamIndex, Txt(Param), buf);
    });
}

void* CQVPlayerVideo::GetGraph() {
    if (!GrBuilder)
        return nullptr;
    void* graph = nullptr;
    return GrBuilder->System_GetGraph(&graph) >= 0 ? graph : nullptr;
}

// ---- Position, time, volume, rate, events ----

qint64 CQVPlayerVideo::GetPlayingPos() {
    if (!GrBuilder)
        return 0;
    int64_t pos = 0;
    // A failed call gives 0, which a caller cannot tell from the start of the file. GetDuration
    // does the same.
    if (GrBuilder->Playback_GetPosition(&pos) < 0)
        return 0;
    return pos;
}

qint64 CQVPlayerVideo::GetDuration() {
    if (!GrBuilder)
        return 0;
    int64_t duration = 0;
    if (GrBuilder->Playback_GetDuration(&duration) < 0)
        return 0;
    return duration;
}

// A file without a known length, such as a live stream with duration 0, cannot be sought, nor can
// a disc while its menu is up. A true result also proves that GrBuilder is set, and the seek
// methods use it without another test.
bool CQVPlayerVideo::SeekAllowed() {
    return GrBuilder && !dvdIsMenuActive() && PlayerDuration() > 0;
}

// std::clamp requires an upper bound no lower than the lower one. The seek methods check
// SeekAllowed() first, which guarantees a duration above 0.
qint64 CQVPlayerVideo::ClampToDuration(qint64 pos) const {
    return std::clamp<qint64>(pos, 0, PlayerDuration());
}

QString CQVPlayerVideo::SeekMessage(qint64 pos, qint64 duration) const {
    QString text = Lang("OSD.Seek") + ": " + TimeText::FormatHMS(pos);
    if (Host.Env.playerSettings().ShowTotalTime)
        text += " / " + TimeText::FormatHMS(duration);
    // Only %1 is a place marker; the last per cent sign stays as it is, so 37 gives "(37%)".
    return text + QStringLiteral(" (%1%)").arg(Percentage(pos, duration));
}

// Keeps the text it shows in FSeekMessage, so that SeekLanded can later tell whether that message
// is still the last one and put the position right.
void CQVPlayerVideo::ShowSeekMessage() {
    if (FOpeningInProgress)
        return;
    FSeekMessage = SeekMessage(GetPlayingPos(), PlayerDuration());
    Host.Env.info(FSeekMessage);
}

// Corrects the seek message once the real position is known, for instance when a jump to 60,000
// landed on a key frame at 58,000. The exchange empties FSeekMessage, so each message is corrected
// at most once. If another message has been shown since, it is left alone.
void CQVPlayerVideo::SeekLanded() {
    const QString shown = std::exchange(FSeekMessage, QString());
    if (shown.isEmpty() || FOpeningInProgress || Host.Env.lastInfo() != shown)
        return;
    const QString landed = SeekMessage(GetPlayingPos(), PlayerDuration());
    if (landed != shown)
        Host.Env.info(landed);
}

void CQVPlayerVideo::SetPosition(qint64 Pos) {
    if (!SeekAllowed())
        return;
    Pos = ClampToDuration(Pos);
    // After the clamp a target past the end equals the duration: with 90,000 long, 95,000 becomes
    // 90,000. Such a seek is dropped here, while the two jump methods go on to the next entry.
    if (MediaLoaded() && Pos >= PlayerDuration())
        return;
    const bool keyFrame = Host.Env.playerSettings().KeyFrameTimeLine;
    GrBuilder->Playback_SetPosition(Pos, B32(keyFrame));
    ShowSeekMessage();
    if (Host.Env.playerSettings().KeyDouble)
        GrBuilder->Playback_SetPosition(Pos, B32(keyFrame));
}

void CQVPlayerVideo::JumpForward(qint64 Pos) {
    if (!SeekAllowed())
        return;
    Pos = ClampToDuration(Pos);
    if (MediaLoaded() && Pos >= PlayerDuration()) {
        const QString title = Host.List.playingTitle();
        // PredFile remembers the entry for which the next one was already requested. Repeated
        // jumps past the end of the same entry, before the playlist has moved on, therefore post
        // one request and do not skip several entries.
        if (title != PredFile) {
            PredFile = title;
            Host.List.postPlayNext();
        }
        return;
    }
    const qint64 globalPos = Host.View.globalPos();
    const bool maxTest = Host.Env.playerSettings().KeyMaxTest;
    // With KeyMaxTest on, a forward jump whose target lies behind the present position is not made
    // at all.
    if (globalPos > Pos && maxTest)
        return;
    const bool stKeyFrame = Host.Env.playerSettings().KeyFrame;
    // A DVD is sought by key frames whatever the setting says. The repeated jump for KeyDouble
    // below goes by the setting alone.
    const bool keyFrame = (Player && Player->GetMediaType() == MT_DVD) || stKeyFrame;
    GrBuilder->Playback_JumpForward(Pos, B32(keyFrame));
    // Example: from 60,000 a jump to 65,000 lands on a key frame at 58,000. Left there, each
    // further press could fall back to the same place and the user would not get forward.
    if (maxTest && Pos > globalPos && GetPlayingPos() <= globalPos) {
        // The key frame lay behind the old position: jump again without the key-frame rule.
        GrBuilder->Playback_JumpForward(Pos, WZR_FALSE);
        ShowSeekMessage();
        return;
    }
    if (Host.Env.playerSettings().KeyDouble)
        GrBuilder->Playback_JumpForward(Pos, B32(stKeyFrame));
    ShowSeekMessage();
}

void CQVPlayerVideo::JumpBackward(qint64 Pos) {
    if (!SeekAllowed())
        return;
    Pos = ClampToDuration(Pos);
    if (MediaLoaded() && Pos >= PlayerDuration()) {
        Host.List.postPlayNext();
        return;
    }
    const bool stKeyFrame = Host.Env.playerSettings().KeyFrame;
    const bool keyFrame = (Player && Player->GetMediaType() == MT_DVD) || stKeyFrame;
    GrBuilder->Playback_JumpBackward(Pos, B32(keyFrame));
    if (Host.Env.playerSettings().KeyDouble)
        GrBuilder->Playback_JumpBackward(Pos, B32(stKeyFrame));
    ShowSeekMessage();
}

void CQVPlayerVideo::FrameStep(int FramesCount) {
    if (GrBuilder && MediaLoaded())
        GrBuilder->Playback_FrameStep(FramesCount);
}

// The slider's range is 100, or MAX_VOLUME held within 100 to 500 when extended volume is on. The
// slider keeps its own position, cut to that range, and is not moved to Vol. This happens without
// a loaded file too; the renderer is told only when there is one.
void CQVPlayerVideo::SetVolume(int Vol) {
    Log("CQVPlayerVideo.SetVolume: " + QString::number(Vol));
    const int maxVolume = std::clamp(MAX_VOLUME, 100, 500);
    const bool volumeExt = Host.Env.playerSettings().VolumeExtended;
    const int sliderMax = volumeExt ? maxVolume : 100;
    const int sliderPos = std::min(Host.View.volumeSliderPos(), sliderMax);
    if (Host.View.volumeSliderMax() != sliderMax || Host.View.volumeSliderPos() != sliderPos) {
        Host.View.setVolumeSlider(sliderMax, sliderPos);
    }
    if (GrBuilder && MediaLoaded())
        SendVolume(Vol, volumeExt, maxVolume);
}

// The remembered volume and mute reach the renderer while a new file is still paused, before its
// first sample plays.
void CQVPlayerVideo::ApplySoundLevels() {
    const int maxVolume = std::clamp(MAX_VOLUME, 100, 500);
    const TPlayerSettings settings = Host.Env.playerSettings();
    const bool volumeExt = settings.VolumeExtended;
    // Mute is sent as volume 0 and the slider stays where it is, so the former level is still
    // there to return to.
    const int volume = settings.Mute ? 0 : Host.View.volumeSliderPos();
    Log("CQVPlayerVideo.ApplySoundLevels: " + QString::number(volume));
    SendVolume(volume, volumeExt, maxVolume);
}

// Uses GrBuilder without testing it: SetVolume and FinishOpen, which lead here, have already done
// so. Without extended volume the level is cut to 0 to 100 and the boost stays as it was.
void CQVPlayerVideo::SendVolume(int Vol, bool volumeExt, int maxVolume) {
    const int stream = GetAudioStreamIndex();
    if (!volumeExt) {
        GrBuilder->Sound_SetStreamVolume(stream, std::clamp(Vol, 0, 100));
        return;
    }
    const int boostMax = std::clamp(max_Boost, 0, 50);
    if (Vol <= 100) {
        GrBuilder->Sound_SetStreamVolume(stream, std::max(Vol, 0));
        // The boost must be set back to 0 and sent, or a boost from an earlier level above 100
        // would stay on at the lower volume.
        audioParams.boost = 0;
    } else {
        GrBuilder->Sound_SetStreamVolume(stream, 100);
        // The part above 100 is spread over the boost range. With maxVolume 300 and boostMax 50, a
        // volume of 200 gives 100 * 50 / 200 = 25, and 300 or more gives the full 50.
        audioParams.boost = static_cast<int>(
            std::lround(double(std::min(Vol, maxVolume) - 100) * boostMax / double(maxVolume - 100)));
    }
    SoundSetPrms(audioParams);
}

int CQVPlayerVideo::GetVolume() {
    if (!GrBuilder || !MediaLoaded())
        return 0;
    int32_t volume = 0;
    GrBuilder->Sound_GetStreamVolume(GetAudioStreamIndex(), &volume);
    return volume;
}

float CQVPlayerVideo::GetPlaybackRate() {
    if (!GrBuilder)
        return 0;
    float rate = 0;
    GrBuilder->Playback_GetRate(&rate);
    return rate;
}

QString CQVPlayerVideo::RateMessage(float rate) const {
    // Two kinds of format meet here: the first %1 is Qt's place marker, while in the second text
    // "%1.1f" is printf's number with one decimal, so a rate of 1.5 reads "x1.5".
    return Lang(QStringLiteral("Command.%1").arg(104)) + ": " + QString::asprintf("x%1.1f", double(rate));
}

void CQVPlayerVideo::SetPlaybackRate(float Rate, bool showInfo) {
    if (!GrBuilder)
        return;
    GrBuilder->Playback_SetRate(Rate);
    if (showInfo)
        Info(RateMessage(Rate));
}

void CQVPlayerVideo::UpdateVideo() {
    if (GrBuilder)
        GrBuilder->Video_UpdatePosition();
}

void CQVPlayerVideo::DisplayChange() {
    if (!GrBuilder)
        return;
    GrBuilder->Video_DisplayModeChanged();
    Log("CQVPlayerVideo.DisplayModeChanged sent");
}

// Both values are -1 without a library, and stay so when the call writes nothing. The locals have
// the fixed width the module writes, and are copied out afterwards.
void CQVPlayerVideo::GetRendererEvent(int& Val, int& SubVal) {
    Val = -1;
    SubVal = -1;
    if (!GrBuilder)
        return;
    int32_t v = -1, s = -1;
    GrBuilder->System_GetNotify(&v, &s);
    Val = v;
    SubVal = s;
}

TPlayerState CQVPlayerVideo::GetPlayerState() {
    if (!GrBuilder)
        return psStopped;
    // The speed-play button outranks the renderer, which is not asked while it is down. Without a
    // library the state is psStopped, and a failed query gives psNone.
    if (Host.View.speedPlayDown())
        return psSpeedPlay;
    TPlayerState state = psNone;
    if (GrBuilder->Playback_GetState(&state) < 0) {
        Log("CQVPlayerVideo.GetPlayerState: Failed");
        return psNone;
    }
    return state;
}

// ---- Picture geometry and adjustment ----

void CQVPlayerVideo::SetPRZ(int X, int Y, TPreferAspectRatio ARType, int X2, int Y2, float X3, float Y3) {
    if (!GrBuilder)
        return;
    // Starts from an empty setup and so replaces the pan, the ratio and the zoom together.
    // SetZoom, SetRatio and SetPan read the present setup first and change their own part of it.
    TVideoSetup setup{};
    setup.x_pan = X;
    setup.y_pan = Y;
    setup.pref_aspect_ratio = ARType;
    // Without a height there is no ratio: 0 leaves the picture's own.
    setup.aspect_ratio = Y2 != 0 ? float(X2) / float(Y2) : 0.0f;
    // Zoom arrives in per cent and the renderer takes a factor: 150 becomes 1.5.
    setup.x_zoom = X3 / 100.0f;
    setup.y_zoom = Y3 / 100.0f;
    GrBuilder->Video_SetParams(&setup);
}

void CQVPlayerVideo::SetZoom(float X, float Y) {
    if (!GrBuilder)
        return;
    TVideoSetup setup{};
    GrBuilder->Video_GetParams(&setup);
    setup.x_zoom = X / 100.0f;
    setup.y_zoom = Y / 100.0f;
    GrBuilder->Video_SetParams(&setup);
}

void CQVPlayerVideo::SetRatio(TPreferAspectRatio ARType, int X, int Y) {
    if (!GrBuilder)
        return;
    TVideoSetup setup{};
    GrBuilder->Video_GetParams(&setup);
    setup.pref_aspect_ratio = ARType;
    // A height of 0 keeps the ratio already in force, unlike SetPRZ, which then sends 0.
    if (Y != 0)
        setup.aspect_ratio = float(X) / float(Y);
    GrBuilder->Video_SetParams(&setup);
}

void CQVPlayerVideo::SetPan(int X, int Y) {
    if (!GrBuilder)
        return;
    TVideoSetup setup{};
    GrBuilder->Video_GetParams(&setup);
    setup.x_pan = X;
    setup.y_pan = Y;
    if (HasVideo() && Host.View.userDraggingPicture())
        Info(QStringLiteral("X: %1, Y: %2").arg(X).arg(Y));
    GrBuilder->Video_SetParams(&setup);
}

void CQVPlayerVideo::GetPan(int& X, int& Y) {
    X = 0;
    Y = 0;
    if (!GrBuilder)
        return;
    TVideoSetup setup{};
    GrBuilder->Video_GetParams(&setup);
    X = setup.x_pan;
    Y = setup.y_pan;
}

QRect CQVPlayerVideo::GetDrawRect(const QRect& VideoRect) {
    if (!GrBuilder)
        return QRect(0, 0, 0, 0);
    // QRect::right() is the last pixel inside, while TRect's right edge lies one past it. For left
    // 0 and width 1920 right() would give 1919, so the edge is worked out as left plus width,
    // 1920.
    const TRect in{VideoRect.left(), VideoRect.top(), VideoRect.left() + VideoRect.width(),
                   VideoRect.top() + VideoRect.height()};
    TRect out{0, 0, 0, 0};
    GrBuilder->Video_CulcDrawRect(in, &out);
    return QRect(QPoint(out.left, out.top), QSize(out.right - out.left, out.bottom - out.top));
}

void CQVPlayerVideo::SetVideoBCS(int B, int C, int S) {
    if (!GrBuilder)
        return;
    // The values are kept even if the call below fails, so FinishOpen tries them again with the
    // next file. Without a library they are not taken over.
    GlobalBri = B;
    GlobalCon = C;
    GlobalSat = S;
    Log(QStringLiteral("CQVPlayerVideo.SetVideoBCS(Bri: %1, Con: %2, Sat: %3)").arg(B).arg(C).arg(S));
    if (GrBuilder->Video_ColorControl(B, C, 0, S) < 0)
        Log(" SetVideoBCS - FAIL!");
}

void CQVPlayerVideo::VideoSetAngle(int X, int Y, int Z) {
    if (Player) {
        Player->AngleX = X;
        Player->AngleY = Y;
        Player->AngleZ = Z;
    }
    if (!GrBuilder)
        return;
    GrBuilder->Video_SetAngle(X, Y, Z);
    Info(QStringLiteral("X=%1 Y=%2 Z=%3").arg(X).arg(Y).arg(Z));
    UpdateVideo();
}

TVideoFormat CQVPlayerVideo::GetVideoImageInfo() {
    TVideoFormat format{};
    // A failed call may have filled part of the record, so it is emptied. Width and height are
    // then 0, and FinishOpen does not size the window by them.
    if (GrBuilder && GrBuilder->Video_GetFormat(&format) < 0)
        format = TVideoFormat{};
    return format;
}

QRect CQVPlayerVideo::DetectBlackBars() {
    TRect r{};
    if (!GrBuilder || !GrBuilder->Video_DetectBlackBars || GrBuilder->Video_DetectBlackBars(&r) != WZR_S_OK)
        return {};
    // This QRect constructor takes the last pixel inside as its corner, hence the minus one: an
    // edge at 1920 becomes pixel 1919. SetPictureCrop adds the one back.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

void CQVPlayerVideo::SetPictureCrop(const QRect& picture) {
    if (!GrBuilder || !GrBuilder->Video_SetPictureCrop)
        return;
    // An empty picture is sent as an all-zero rectangle. Computing it from the corners would not
    // give that, since an empty QRect has its right edge left of its left one.
    const TRect r = picture.isEmpty()
                        ? TRect{}
                        : TRect{picture.left(), picture.top(), picture.right() + 1, picture.bottom() + 1};
    GrBuilder->Video_SetPictureCrop(r);
}

// ---- On-screen messages ----

TOSDMessagePos CQVPlayerVideo::GetOSDAlign() const {
    switch (Host.Env.playerSettings().Osd.Pos) {
        case 0:
            return OSD_TOPLEFT;
        case 1:
            return OSD_TOPCENTER;
        case 2:
            return OSD_TOPRIGHT;
        case 3:
            return OSD_BOTTOMLEFT;
        case 4:
            return OSD_BOTTOMCENTER;
        case 5:
            return OSD_BOTTOMRIGHT;
        default:
            return OSD_TOPCENTER;
    }
}

TOSDMessagePos CQVPlayerVideo::GetBatteryAlign() const {
    // The numbers do not mean the same as in Osd.Pos: 2 is bottom left here and top right there.
    // The value 1 and unknown values both give the top right corner.
    switch (Host.Env.playerSettings().Osd.BatteryPos) {
        case 0:
            return OSD_TOPLEFT;
        case 2:
            return OSD_BOTTOMLEFT;
        case 3:
            return OSD_BOTTOMRIGHT;
        default:
            return OSD_TOPRIGHT;
    }
}

void CQVPlayerVideo::DisplayMessage(const QString& Message, quint8 AdditionalDur, quint8 AddToFontSize) {
    if (!GrBuilder)
        return;
    const QString Msg = QVCapOsdText(Message);  // tags and stream titles reach the display through here
    const TOsdLook look = Host.Env.playerSettings().Osd;
    // With messages over the picture switched off, the text goes to the host's own display, with
    // the extra duration and size passed on unchanged. The colours and fonts below play no part
    // then.
    if (!look.WithVideo) {
        Log("CQVPlayerVideo.DisplayMessage: redirect to Core.Info");
        Host.Env.info(Msg, AdditionalDur, AddToFontSize);
        return;
    }
    TOsdMessageColors colors{look.TextColor, look.BackColor, look.OutlineColor};
    // A skin that defines no message colours leaves the user's own in place.
    if (look.UseSkinColor)
        colors = Host.Env.skinOsdColors().value_or(colors);
    // A background or outline of 0 tells the renderer to draw none, but 0 is also black. A black
    // that is wanted is therefore sent as 1, the darkest red, which the eye cannot tell from
    // black.
    const auto nonBlack = [](quint32 c) { return c == 0 ? 1u : c; };
    const quint32 back = look.Background ? nonBlack(colors.Background) : 0;
    const quint32 outline = look.Outline ? nonBlack(colors.Outline) : 0;
    const quint32 text = colors.Text;
    const QString font = look.FontFamily.isEmpty() ? QStringLiteral("Sans") : look.FontFamily;
    // Seconds from the settings plus the caller's extra ones, in milliseconds: 3 and 2 give 5000.
    const int duration = (look.DurationSeconds + AdditionalDur) * 1000;
    const int size = look.FontSize + AddToFontSize + 5;
    GrBuilder->Video_DisplayMessage(GetOSDAlign(), Txt(Msg), duration, size, Txt(font), text, outline,
                                    B32(look.FontBold), back);
}

void CQVPlayerVideo::SetMessageTopMargin(int pixels) {
    if (GrBuilder && GrBuilder->Video_SetMessageTopMargin)
        GrBuilder->Video_SetMessageTopMargin(pixels);
}

void CQVPlayerVideo::UpdateMessage() {
    if (GrBuilder)
        GrBuilder->Video_UpdateMessage();
}

void CQVPlayerVideo::UpdateMessagePreview() {
    if (GrBuilder)
        GrBuilder->Video_PreviewUpdateMessage();
}

void CQVPlayerVideo::ShowDebugOSD(bool Val) {
    if (!GrBuilder || !MediaLoaded())
        return;
    GrBuilder->System_ShowDebugInfo(B32(Val));
    // Player needs no test of its own, because MediaLoaded() is false without one.
    Player->UpdateVideo();
}

void CQVPlayerVideo::ShowStats(bool Val) {
    // Every kind of presentation can show the statistics overlay here.
    if (!GrBuilder || !MediaLoaded())
        return;
    GrBuilder->System_ShowStats(B32(Val));
    Player->UpdateVideo();
}

void CQVPlayerVideo::ShowSubs(bool Hide) {
    if (GrBuilder && MediaLoaded())
        GrBuilder->Subs_ShowHideStream(B32(Hide));
}

void CQVPlayerVideo::ShowSubs2(bool Hide) {
    if (GrBuilder && MediaLoaded())
        GrBuilder->Subs_ShowHideStream2(B32(Hide));
}

void CQVPlayerVideo::VideoShowBuiltInCover(bool Value) {
    if (GrBuilder && GrBuilder->Video_ShowBuiltInCover)
        GrBuilder->Video_ShowBuiltInCover(B32(Value));
}

bool CQVPlayerVideo::HasBuiltInCover() {
    if (!GrBuilder || !GrBuilder->Video_HasCover)
        return false;
    bool32 cover = 0;
    return GrBuilder->Video_HasCover(&cover) >= 0 && cover != 0;
}

void CQVPlayerVideo::SetBatteryCharge(qint8 lvl) {
    if (!GrBuilder || !MediaLoaded() || Host.List.playlistBusy())
        return;
    const TPlayerSettings settings = Host.Env.playerSettings();
    // A negative level hides the battery, as do the user's switch and the vrMADVR renderer. Hiding
    // is still sent to the renderer, with level -1, so that a battery already on the picture goes
    // away.
    const bool show = settings.Osd.BatteryEnabled && settings.RendererType != vrMADVR && lvl >= 0;
    GrBuilder->System_ShowBattery(B32(show), show ? lvl : -1, settings.Osd.BatteryTrans, GetBatteryAlign());
}

// ---- Sound ----

void CQVPlayerVideo::SoundLoadExternal(const QString& FileName) {
    if (!GrBuilder)
        return;
    Log("+SoundLoadExternal: " + FileName);
    const int count = GetAudioStreamsCount();
    // A file already among the streams is not loaded a second time. The test compares stream names
    // with the path given, ignoring case, so it finds those streams whose name is that path.
    for (int i = 0; i < count; ++i) {
        if (GetAudioStreamName(i).compare(FileName, Qt::CaseInsensitive) == 0) {
            Log("Already present, so skip it.");
            return;
        }
    }
    GrBuilder->Sound_LoadExternal(Txt(FileName));
    LoadedExternalAudioStream = FileName;
    // Remembered beyond this file: FinishOpen uses its folder to find audio that goes with the
    // next file opened.
    PreviousExternalAudio = FileName;
    Info(Lang("Sound.LoadedExternal").arg(FileName));
    Log("-SoundLoadExternal");
}

int CQVPlayerVideo::SoundGetExternal() {
    return GrBuilder ? LibInt(GrBuilder->Sound_GetExternalStreamIndex, 0) : 0;
}

void CQVPlayerVideo::SoundSetBalance(int Bal) {
    if (GrBuilder)
        GrBuilder->Sound_SetStreamBallance(GetAudioStreamIndex(), Bal);
}

int CQVPlayerVideo::SoundGetBalance() {
    if (!GrBuilder)
        return 0;
    int32_t balance = 0;
    GrBuilder->Sound_GetStreamBallance(GetAudioStreamIndex(), &balance);
    return balance;
}

// Asks the renderer for the shift in force and does not read audioParams, which holds just what
// was last requested.
int CQVPlayerVideo::SoundCurrentDelay() {
    if (!GrBuilder)
        return 0;
    TAudioSetup setup{};
    GrBuilder->Sound_GetParams(&setup);
    return setup.audio_time_shift;
}

// Sends the whole sound setup at once, so callers change one field of audioParams and pass all of
// it. The renderer must have a file loaded or an open under way; otherwise nothing is sent and
// WZR_E_FAIL comes back.
WZRResult CQVPlayerVideo::SoundSetPrms(const TAudioSetupVelko& prms) {
    Log("+CQVPlayerVideo.SoundSetPrms");
    WZRResult result = WZR_E_FAIL;
    if (GrBuilder && (MediaLoaded() || Host.List.playlistBusy() || FOpeningInProgress)) {
        // The output device is read from the settings at each call; the audio_out_device in prms
        // is not used.
        const QString device = Host.Env.playerSettings().AudioSw.OutDevice;
        const TAudioSetup setup{B32(prms.use_strim_switcher),
                                prms.audio_time_shift,
                                B32(prms.normalize_recover),
                                prms.normalize_method,
                                prms.norm_regain_step,
                                prms.norm_regain_threshold,
                                prms.norm_factor,
                                prms.boost,
                                Txt(device)};
        result = GrBuilder->Sound_SetParams(&setup);
    } else {
        Log("Nothing to do");
    }
    Log("-CQVPlayerVideo.SoundSetPrms");
    return result;
}

TAudioSetupVelko CQVPlayerVideo::SoundGetParams() {
    Log("+CQVPlayerVideo.SoundGetParams");
    TAudioSetupVelko copy = audioParams;
    Log("-CQVPlayerVideo.SoundGetParams");
    return copy;
}

void CQVPlayerVideo::UpdateEqs() {
    const TAudioSwitchSettings sw = Host.Env.playerSettings().AudioSw;
    EqEnabled = sw.EqEnabled;
    std::copy(std::begin(sw.EqBands), std::end(sw.EqBands), std::begin(EqBands));
}

// Sends the equaliser members to the renderer; it writes no setting. UpdateEqs copies the other
// way, from the settings to the members, so it must run first for changed settings to be heard.
// With the audio switcher off nothing is sent.
void CQVPlayerVideo::SaveEq() {
    if (!GrBuilder || !Host.Env.playerSettings().AudioSw.Enabled)
        return;
    TEQParams eq{};
    eq.enabled = B32(EqEnabled);
    eq.gain = kEqGain;
    std::copy(std::begin(EqBands), std::end(EqBands), std::begin(eq.band));
    GrBuilder->Sound_SetEqParams(&eq);
}

void CQVPlayerVideo::SoundAdjustPitch(int Value) {
    if (GrBuilder)
        GrBuilder->Sound_AdjustPitch(Value);
}

QList<TSoundDevice> CQVPlayerVideo::SoundDevices() {
    QList<TSoundDevice> devices;
    if (!GrBuilder || !GrBuilder->Sound_GetDevicesCount || !GrBuilder->Sound_GetDevice)
        return devices;
    int32_t count = 0;
    if (GrBuilder->Sound_GetDevicesCount(&count) < 0)
        return devices;
    // The cap keeps an absurd count from turning into an endless run of calls, and a negative
    // count gives an empty list. A device that cannot be read is left out, so a position in the
    // list need not equal the module's index.
    for (int i = 0; i < std::min(count, 256); ++i) {
        // The text sizes are in bytes and a char16_t takes two, so the buffers have half as many
        // elements while the call is given the full size.
        std::vector<char16_t> name(WZR_TEXT_512 / 2, u'\0'), description(WZR_TEXT_512 / 2, u'\0');
        if (GrBuilder->Sound_GetDevice(i, name.data(), WZR_TEXT_512, description.data(), WZR_TEXT_512) < 0)
            continue;
        // fromUtf16 reads up to a zero, so one is forced into the last element in case a text
        // fills its whole buffer.
        name.back() = description.back() = u'\0';
        devices.append({QString::fromUtf16(name.data()), QString::fromUtf16(description.data())});
    }
    return devices;
}

void CQVPlayerVideo::AudioChangeShift(int NewShift) {
    if (!Host.Env.playerSettings().AudioSw.Enabled) {
        Host.Env.alert(Lang("Warning.AudioSwitcher"));
        return;
    }
    // The shift is sent first and then read back, so the saved preference and the message show
    // what the renderer holds and not just what was asked for.
    audioParams.audio_time_shift = NewShift;
    SoundSetPrms(audioParams);
    Host.Env.setPrefInt("AudioSw.Shift", SoundCurrentDelay());
    Info(Lang("OSD.AudioShift").arg(SoundCurrentDelay()));
}

QString CQVPlayerVideo::GetFFMpegVer() {
    if (!GrBuilder)
        return {};
    return OutText(WZR_TEXT_512, [&](char16_t* buf) { return GrBuilder->System_GetFFMpegCompiler(buf); });
}

QString CQVPlayerVideo::GetLibAVCVer() {
    if (!GrBuilder)
        return {};
    return OutText(WZR_TEXT_512, [&](char16_t* buf) { return GrBuilder->System_GetLibAVCVersion(buf); });
}

void CQVPlayerVideo::SendEvent(TRendererEvents Value) {
    if (GrBuilder)
        GrBuilder->System_SendEvent(Value);
}

// ---- External subtitles and lines ----

int CQVPlayerVideo::SubsLoadExternal(const QString& FileName) {
    return SubsLoadExternal(FileName, true);
}

int CQVPlayerVideo::SubsLoadExternalNow(const QString& FileName) {
    return SubsLoadExternal(FileName, false);
}

// Returns the index of the new stream, or -1. When the renderer can take the subtitle only at an
// open, a reload is posted and the answer is still -1, so -1 does not mean that the subtitle will
// not appear. SubsLoadExternalNow passes false and gets no reload.
int CQVPlayerVideo::SubsLoadExternal(const QString& FileName, bool reloadWhenOnlyAtOpen) {
    if (!GrBuilder)
        return -1;
    Log(" SubsLoadExternal: " + FileName);
    // Noted before the result is known, so even a subtitle that failed to load makes PrepareOpen
    // search its folder for the next file.
    PreviousSubtitle = FileName;
    const WZRResult result = GrBuilder->Subs_LoadExternal(Txt(FileName));
    if (result == WZR_S_OK) {
        // The subtitle just loaded is taken to be the last stream: with three streams now present
        // its index is 2.
        const int index = GetSubsStreamsCount() - 1;
        SetSubsStream(index, -1);
        return index;
    }
    if ((result == WZR_S_FALSE || result == WZRResult(0x80004002u)) && reloadWhenOnlyAtOpen) {
        Log(" the renderer takes the subtitle at open: the file is reloaded with it");
        if (Player && Player->LoadedExternalSubtitle.isEmpty())
            Player->LoadedExternalSubtitle = FileName;
        // The file is reloaded in place later, from the event loop, never inside an open under way.
        Host.View.postReloadMedia(FileName);
        Info(Lang("Subs.LoadedExternal").arg(FileName));
    }
    return -1;
}

// Loads with the same call as the first subtitle but selects the result as the second one. It has
// no reload to fall back on, so every answer other than OK ends in -1.
int CQVPlayerVideo::SubsLoadExternal2(const QString& FileName) {
    if (!GrBuilder)
        return -1;
    Log(" SubsLoadExternal2: " + FileName);
    PreviousSubtitle = FileName;
    if (GrBuilder->Subs_LoadExternal(Txt(FileName)) != WZR_S_OK)
        return -1;
    const int index = GetSubsStreamsCount2() - 1;
    SetSubsStream2(index, -1);
    return index;
}

QString CQVPlayerVideo::SubsGetCurrentLoadedExternal() {
    if (!GrBuilder)
        return {};
    WZRResult result = 0;
    const QString name = OutText(
        WZR_TEXT_512, [&](char16_t* buf) { return GrBuilder->Subs_GetExternalFileName(buf); }, &result);
    return result == WZR_E_FAIL ? QString() : name;
}

QString CQVPlayerVideo::SubsGetCurrentLoadedExternal2() {
    if (!GrBuilder)
        return {};
    WZRResult result = 0;
    const QString name = OutText(
        WZR_TEXT_512, [&](char16_t* buf) { return GrBuilder->Subs_GetExternalFileName2(buf); }, &result);
    return result == WZR_E_FAIL ? QString() : name;
}

int CQVPlayerVideo::SubsCurrentDelay() {
    if (!GrBuilder)
        return 0;
    TSubsSetup setup{};
    GrBuilder->Subs_GetParams(&setup);
    return setup.delay;
}

// Shown without setting FSeekMessage, so SeekLanded does not correct this message later.
void CQVPlayerVideo::SeekLineMessage() {
    Info(SeekMessage(GetPlayingPos(), PlayerDuration()));
}

void CQVPlayerVideo::SubSeekToNextLine() {
    if (!GrBuilder)
        return;
    GrBuilder->Playback_SubNext();
    SeekLineMessage();
}

void CQVPlayerVideo::SubSeekToPrevLine() {
    if (!GrBuilder)
        return;
    GrBuilder->Playback_SubPrev();
    SeekLineMessage();
}

// The renderer is told just the direction. SubsFontSzChange is a running total kept here for the
// message, 2 for each step: two steps up and one down show 2.
void CQVPlayerVideo::SubsFontInc() {
    if (!GrBuilder || GetSubsStreamsCount() <= 0)
        return;
    GrBuilder->Subs_FontIncDec(sfsInc);
    SubsFontSzChange += 2;
    Info(Lang("OSD.FontIncDec").arg(SubsFontSzChange));
}

void CQVPlayerVideo::SubsFontDec() {
    if (!GrBuilder || GetSubsStreamsCount() <= 0)
        return;
    GrBuilder->Subs_FontIncDec(sfsDec);
    SubsFontSzChange -= 2;
    Info(Lang("OSD.FontIncDec").arg(SubsFontSzChange));
}

bool CQVPlayerVideo::SubsHasExternalVobSub() {
    if (!GrBuilder)
        return false;
    bool32 value = 0;
    GrBuilder->Subs_HasExternalVobSub(&value);
    return value == 1;
}

void CQVPlayerVideo::SubsCopyCurrentLinesCB() {
    if (!GrBuilder)
        return;
    // The call is given no sizes, so both buffers must have the full WZR_TEXT_1024 bytes, which is
    // half as many char16_t.
    std::vector<char16_t> line1(WZR_TEXT_1024 / 2, u'\0');
    std::vector<char16_t> line2(WZR_TEXT_1024 / 2, u'\0');
    if (GrBuilder->Subs_CopyCurrentLine(line1.data(), line2.data()) < 0)
        return;
    line1.back() = line2.back() = u'\0';
    // The marker text compared here counts as no line at all. "\N" is the line break inside
    // subtitle text and becomes a Windows line end for the clipboard; the match ignores case, so
    // "\n" written out is replaced too.
    const auto clean = [](const std::vector<char16_t>& buf) {
        QString text = QString::fromUtf16(buf.data());
        if (text.compare("@CRASHPROOF@", Qt::CaseInsensitive) == 0)
            return QString();
        return text.replace("\\N", "\r\n", Qt::CaseInsensitive);
    };
    const QString first = clean(line1);
    const QString second = clean(line2);
    // Text counts only while its subtitle stream is chosen, which means an index of 0 or more. If
    // neither line counts, the clipboard keeps what it had.
    const bool firstOn = !first.isEmpty() && GetSubsStreamIndex() >= 0;
    const bool secondOn = !second.isEmpty() && GetSubsStreamIndex2() >= 0;
    if (firstOn && secondOn) {
        Host.Env.putClipboard(first + "\r\n" + second);
    } else if (firstOn) {
        Host.Env.putClipboard(first);
    } else if (secondOn) {
        Host.Env.putClipboard(second);
    }
}

// ---- Media facts and extras ----

bool CQVPlayerVideo::HasVideo() {
    if (!GrBuilder)
        return false;
    bool32 connected = 0;
    GrBuilder->Video_StreamConnected(&connected);
    return connected != 0;
}

bool CQVPlayerVideo::HasAudio() {
    return GetAudioStreamsCount() > 0;
}

int CQVPlayerVideo::RequestBufferingData() {
    if (!GrBuilder)
        return -1;
    TBufType kind = btNone;
    int32_t progress = -1;
    // The kind has to be received but is not passed on. The progress stays -1 when the call writes
    // nothing, the same answer as without a library.
    GrBuilder->Playback_GetBufferingStatus(&kind, &progress);
    return progress;
}

QString CQVPlayerVideo::POssibleNewTitle() {
    if (!GrBuilder)
        return QStringLiteral("undefined");
    return OutText(WZR_TEXT_1024, [&](char16_t* buf) { return GrBuilder->Playback_PossibleNewTitle(buf); });
}

QString CQVPlayerVideo::POssibleNewArtist() {
    if (!GrBuilder)
        return QStringLiteral("undefined");
    return OutText(WZR_TEXT_1024, [&](char16_t* buf) { return GrBuilder->Playback_PossibleNewArtist(buf); });
}

// The renderer reads a stream's announced title as artist and title; shown, it is whole again.
QString CQVPlayerVideo::StreamTitle() {
    const QString artist = POssibleNewArtist().trimmed();
    const QString title = POssibleNewTitle().trimmed();
    // With one part missing the other stands alone, without a dash; with both missing the result
    // is empty. Trimming first makes a part of mere blanks count as missing.
    if (artist.isEmpty() || title.isEmpty())
        return artist.isEmpty() ? title : artist;
    return artist + " - " + title;
}

void CQVPlayerVideo::UpdateRendererParams() {
    if (!GrBuilder)
        return;
    const TRendererSwitches r = Host.Env.playerSettings().Renderer;
    // The values are matched to the record's fields by position, and all are of one type, so a
    // swapped pair would compile without complaint. The order must follow TVideoRendererParams.
    // The setup in SoundSetPrms is filled by position too.
    const TVideoRendererParams params{B32(r.VSync),
                                      B32(r.AccurateVSync),
                                      B32(r.AlternativeVSync),
                                      B32(r.FlushBeforeVSync),
                                      B32(r.FlushAfterPresent),
                                      B32(r.FlushWait),
                                      B32(r.FrameTimeCorrection),
                                      B32(r.DisableComposition),
                                      B32(r.Use16235OutputRange)};
    GrBuilder->VIdeo_UpdateRendererParams(&params);
}

void CQVPlayerVideo::UpdateActiveShaders(const QString& shaders, bool enabled) {
    if (!GrBuilder)
        return;
    Log("UpdateActiveShaders(" + shaders + ", " + BoolText(enabled) + ")");
    GrBuilder->Video_UpdateActiveShaders(Txt(shaders), B32(enabled));
}

// The order changes on the way: this takes menu, audio, subtitles, while the module's function
// takes audio, subtitles, menu.
void CQVPlayerVideo::SetDvdLangs(const QString& menu, const QString& audio, const QString& subs) {
    if (GrBuilder)
        GrBuilder->DVD_SetDefaultLangs(Txt(audio), Txt(subs), Txt(menu));
}

void CQVPlayerVideo::SetNotify(WZRNotifyCallback callback, void* context) {
    if (GrBuilder && GrBuilder->System_SetNotify)
        GrBuilder->System_SetNotify(callback, context);
}

// ---- Radio recording ----

namespace {

// Translations may use either marker, so "%s" is looked for first and then "%1". Both are two
// characters long, hence the 2. One occurrence is replaced, and a template without a marker comes
// back unchanged.
QString FillFirstPlaceholder(const QString& templ, const QString& arg) {
    for (const char* placeholder : {"%s", "%1"}) {
        const qsizetype at = templ.indexOf(QLatin1String(placeholder));
        if (at >= 0)
            return QString(templ).replace(at, 2, arg);
    }
    return templ;
}

}  // namespace

bool CQVPlayerVideo::RadioIsShoutcast() {
    if (!GrBuilder)
        return false;
    bool32 value = 0;
    GrBuilder->Playback_RadioIsShoutcast(&value);
    return value == 1;
}

QString CQVPlayerVideo::RadioWritingName() {
    if (!GrBuilder)
        return QString();
    return OutText(WZR_TEXT_1024,
                   [&](char16_t* buf) { return GrBuilder->Playback_RadioRecGetWritingName(buf); });
}

QString CQVPlayerVideo::GetStationName() {
    if (!GrBuilder)
        return QStringLiteral("undefined");
    return OutText(WZR_TEXT_1024, [&](char16_t* buf) { return GrBuilder->Playback_GetStationName(buf); });
}

void CQVPlayerVideo::RadioRecStart(const QString& Path) {
    if (!GrBuilder)
        return;
    if (GrBuilder->Playback_RadioRecStart(Txt(Path)) < 0) {
        RecordRadioStatus = false;
        Host.Env.info(QStringLiteral("No QVBS available? Stream not a shoutcast?"));
        return;
    }
    const TPlayerSettings settings = Host.Env.playerSettings();
    // The font is built from the on-screen message settings, because TestSizeRadio measures with
    // it whether the message fits the video panel.
    QFont font(settings.Osd.FontFamily);
    font.setPointSize(settings.Osd.FontSize);
    font.setBold(settings.Osd.FontBold);
    // The cast is right only while the view returns a QWidget pointer for handle 1. Without a
    // panel the width counts as 0.
    const auto* panel = static_cast<const QWidget*>(Host.View.windowHandle(1));
    const QString folder =
        settings.RadioRecordingFolder.isEmpty() ? Host.Env.prefsDir() : settings.RadioRecordingFolder;
    const QString templ = Lang("Bass.Radio.Recording");
    Host.Env.info(FillFirstPlaceholder(
        templ, TestSizeRadio(RadioWritingName(), templ, font, panel ? panel->width() : 0, folder)));
}

// GrBuilder needs no test before the stop call: RadioIsShoutcast() is false without it. An empty
// writing name means nothing is being recorded, and no message is shown.
void CQVPlayerVideo::RadioRecStop() {
    if (!RadioIsShoutcast() || RadioWritingName().isEmpty())
        return;
    if (GrBuilder->Playback_RadioRecStop() >= 0)
        Host.Env.info(Lang("Bass.Radio.Stopped"));
}

// Breaks a long recording path after its folder so that the message fits. With folder
// "/music/rec", the path "/music/rec/a.mp3" becomes a line break, "/music/rec", another break and
// "/a.mp3".
QString CQVPlayerVideo::TestSizeRadio(const QString& st, const QString& messageTemplate, const QFont& font,
                                      int panelWidth, const QString& saveFolder) {
    const int width = QFontMetrics(font).horizontalAdvance(FillFirstPlaceholder(messageTemplate, st));
    // The 20 is a margin within the panel's width. A panel width of 0 makes the limit negative, so
    // the path is then broken whenever it starts with the folder. A path from elsewhere has no
    // known place to break and is returned whole.
    if (width <= panelWidth - 20 || saveFolder.isEmpty() || !st.startsWith(saveFolder))
        return st;
    return "\r\n" + st.left(saveFolder.size()) + "\r\n" + st.mid(saveFolder.size());
}
