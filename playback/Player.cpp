/*
 * Opens one playlist entry at a time and keeps its streams, picture, sound and position in a
 * per-file record. PlayFile stops the file before, checks the entry and hands the blocking load to
 * FOpenWorker, or loads in place when the video readiness is unknown. The worker posts its result
 * to the interface thread, where ContinueOpen joins it, discards it if the open was given up, and
 * otherwise goes on to CompleteOpen. That applies the default streams, then the record, then the
 * start brought along. FOpeningInProgress spans the sequence; FOpenCancelled and FOpenRunning
 * carry its state between the threads.
 */
#include "playback/Player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QThreadPool>
#include <algorithm>

#include "foundation/FileNameBytes.h"
#include "foundation/InetDL.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "platform/HttpClient.h"
#include "playback/NetworkListProbe.h"
#include "playback/SubtitleFolders.h"
#include "playback/TimeText.h"
#include "playlist/NameSimilarity.h"
#include "playlist/PlayListFileTypes.h"
#include "playlist/PlayListText.h"

namespace {

// An address is ruled out first, because the caller goes on to look for a video beside the file on
// disk.
bool IsSubtitleFile(const QString& path) {
    return !path.contains("://") && PlayListFileTypes::IsSubtitle(path);
}

// Characters outside the alphabet are skipped by fromBase64, so damaged text gives a shorter or
// empty result instead of an error. The callers pass over an empty one.
QString DecodeBase64(const QString& text) {
    return QString::fromUtf8(QByteArray::fromBase64(text.trimmed().toLatin1()));
}

// Integers in a comma-separated text; a part that does not parse counts as 0.
QList<int> IntList(const QString& text) {
    QList<int> values;
    for (const QString& part : text.split(','))
        values << part.trimmed().toInt();
    return values;
}

// A number missing at the end of a stored text reads as 0: "110" asked for index 1 gives 0. The
// index must not be negative.
int IntAt(const QList<int>& values, int index) {
    return index < values.size() ? values[index] : 0;
}

QString PairText(int x, int y) {
    return QStringLiteral("%1,%2").arg(x).arg(y);
}

}  // namespace

// The first extension of the list whose file exists wins. Just the last suffix is replaced, so
// "film.en.srt" looks for "film.en.avi" and so on, not for "film.avi". With no match the
// subtitle's own path comes back and is opened as it is.
QString RelatedVideoBySubs(const QString& subsPath) {
    static const QStringList kVideoExts = {"avi", "mkv", "mp4", "mpg", "ogm", "wmv"};
    const QFileInfo subs(subsPath);
    for (const QString& ext : kVideoExts) {
        const QString candidate = subs.absolutePath() + '/' + subs.completeBaseName() + '.' + ext;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return subsPath;
}

// Clears the open guard whichever way the open sequence ends.
struct TPlayer::OpenExit {
    // PlayFile sets this to false once a worker carries the open on. The flag then stays up after
    // PlayFile returns, until ContinueOpen, EndGivenUpOpen or AbandonOpen lowers it.
    bool Release = true;
    ~OpenExit() {
        if (Release)
            FOpeningInProgress = false;
    }
};

TPlayer::TPlayer(TPlayerRoles host, TSymbolResolver resolver) : Host(host) {
    Log("TPlayer.Create");
    // One abort can come before the worker has reached the renderer and would then stop nothing.
    // CancelOpen therefore starts this timer, which repeats the abort ten times a second until the
    // worker has left the renderer.
    FAbortRetry.setInterval(100);
    QObject::connect(&FAbortRetry, &QTimer::timeout, FOpenContext.get(), [this] {
        if (FOpenRunning)
            Video->AbortOpen();
        else
            FAbortRetry.stop();
    });
    // OpenExit clears this flag without a player at hand, so it is static and may still hold what
    // an earlier player left.
    FOpeningInProgress = false;
    Video = std::make_unique<CQVPlayerVideo>(host, this, std::move(resolver));
    DSH = std::make_unique<TDirectShowHelper>(host, *this);
    TubeParse = std::make_unique<TTubeParser>();
}

// The order matters. FAlive is lowered first, so a folder scan that ends later no longer touches
// the list; then the worker is stopped and joined, because it uses Video; after that the file can
// be stopped and Video destroyed.
TPlayer::~TPlayer() {
    *FAlive = false;
    Log("TPlayer.Destroy");
    AbandonOpen();
    FJustLoadedExtSubs = false;
    // Stopping saves the file's settings, which needs the player whole.
    Video->StopMedia();
    Video.reset();
}

bool TPlayer::Init() {
    if (!Video->InitLibrary())
        return false;
    Video->UpdateEqs();
    return true;
}

void TPlayer::Log(const QString& line) {
    Host.Env.log(line);
}

// Without this copy of the entry, SaveMediaSettings falls back on the entry the list says is
// playing.
void TPlayer::OnDSHComplete() {
    Log("OnDSHComplete");
    FEntry.reset();
}

// ---- Position and seeking ----

qint64 TPlayer::Pos() {
    return Video->GetPlayingPos();
}

void TPlayer::UpdateDuration() {
    FDur = Video->GetDuration();
}

void TPlayer::Rewind() {
    if (!LoadedFileName.isEmpty())
        Video->SetPosition(0);
}

void TPlayer::SeekTo(qint64 NewPos) {
    Video->SetPosition(NewPos);
}

// A few index values stand for a fixed step, such as 10 for 15000 ms. Any other index takes the
// step from SeekStepSeconds, so 7 seconds give 7000 ms; 1000LL makes the product 64 bits wide.
qint64 TPlayer::SeekStep() const {
    switch (Host.Env.playerSettings().SeekStepIndex) {
        case 2:
            return 60000;
        case 3:
            return 30000;
        case 4:
            return 10000;
        case 5:
            return 5000;
        case 6:
            return 1000;
        case 10:
            return 15000;
        default:
            return 1000LL * Host.Env.playerSettings().SeekStepSeconds;
    }
}

// Does nothing without a loaded file or for one that has sound alone. The target is not limited to
// the file here: at 3000 ms, a step back of 5000 hands JumpBackward -2000.
void TPlayer::Seek(TPlayerSeeking SeekType) {
    if (LoadedFileName.isEmpty() || FCurrMediaType == MT_AudioOnly || FCurrMediaType == MT_None)
        return;
    // From the target of a seek still on its way (the renderer reads it as the position until the seek
    // lands), not from the position the window last showed: presses quicker than the window's tick each
    // move the target on.
    const qint64 from = Pos();
    const qint64 jump = 1000LL * Host.Env.playerSettings().JumpSeconds;
    switch (SeekType) {
        case pskForward:
            Video->JumpForward(from + SeekStep());
            break;
        case pskBackward:
            Video->JumpBackward(from - SeekStep());
            break;
        case pskForwardJump:
            Video->JumpForward(from + jump);
            break;
        case pskBackwardJump:
            Video->JumpBackward(from - jump);
            break;
        default:
            break;
    }
}

void TPlayer::UpdateVideo() {
    if (!LoadedFileName.isEmpty() && FCurrMediaType != MT_AudioOnly && FCurrMediaType != MT_None) {
        Video->UpdateVideo();
    }
}

void TPlayer::DisplayChange() {
    if (!LoadedFileName.isEmpty() && FCurrMediaType != MT_AudioOnly && FCurrMediaType != MT_None) {
        Video->DisplayChange();
    }
}

// The limits also catch a stored text with parts missing: "10" is read as 10, 0, 0 and reaches the
// video as 10, 2, 0.
void TPlayer::SetBCS(int B, int C, int S) {
    Video->SetVideoBCS(std::clamp(B, -100, 100), std::clamp(C, 2, 200), std::clamp(S, 0, 300));
}

// ---- Pitch and forced aspect ratio ----

void TPlayer::ChangePitch(int delta) {
    // The new pitch starts from the stored preference, not from what sounds now, and stops at 100
    // at the low end: 150 with a delta of -100 gives 100. A delta of 0 applies the stored pitch
    // again.
    const int pitch = std::max(Host.Env.playerSettings().Pitch + delta, 100);
    Video->SoundAdjustPitch(pitch);
    // The rate that is playing stays: the pitch filter must not change the speed.
    const float rate = Video->GetPlaybackRate();
    if (rate > 0)
        Video->SetPlaybackRate(rate, false);
    Host.Env.info(Host.Env.lang("Sound.Pitch").arg(pitch));
    Host.Env.setPrefInt("Video.PitchList", pitch);
}

// The preference is written first because ChangePitch reads it back: 1000 plus a delta of 0 is
// then what gets applied, shown and stored.
void TPlayer::DefPitchOne() {
    Host.Env.setPrefInt("Video.PitchList", 1000);
    ChangePitch(0);
}

void TPlayer::DefPitchAll() {
    DefPitchOne();
}

// The choice is an index into the table, whose codes do not run in order: choice 3 is 314, choice
// 4 is 318 and choice 5 is 315. A choice outside the table gives 0, which RefreshAspectRatioForced
// takes as no command.
int TPlayer::ForcedAspectCommand(bool forced, int choice) {
    if (!forced)
        return 310;
    static const int kCommands[] = {311, 312, 313, 314, 318, 315, 317};
    return choice >= 0 && choice < int(std::size(kCommands)) ? kCommands[choice] : 0;
}

void TPlayer::RefreshAspectRatioForced() {
    if (!DSH->HasVideo)
        return;
    const TPlayerSettings settings = Host.Env.playerSettings();
    const int code = ForcedAspectCommand(settings.AspectRatioForced, settings.AspectRatio);
    if (code != 0)
        Host.Env.executeCommand(code);
}

// ---- The open sequence ----

bool TPlayer::MediaExists(const TPlayerEntryInfo& entry) const {
    // An address counts as present without being asked, so one that does not answer fails later,
    // in the open itself.
    return entry.isURL || qv::LocalExists(entry.fileName);
}

// Common end of an open that failed. It marks the entry broken, drops the start and frees the
// playlist, but neither tells the user nor lowers FOpeningInProgress: the callers show their own
// message, and their OpenExit guard clears the flag.
void TPlayer::FailOpen(const QString& logLine, bool showLogo) {
    FOpenStart = {};
    Host.List.setEntryBroken();
    Host.View.setCaption(QString());
    Host.List.clearPlaylistBusy();
    if (showLogo)
        Host.View.showLogo();
    Log(logLine);
}

// There are three answers while another open is about. The same name asked again just replaces the
// start of the open under way. Another name cancels that open and waits in FNextOpen until the
// worker has ended. A call that arrives while FOpeningInProgress is set with no open pending, for
// instance from inside the sequence, is ignored. A start made for another file is dropped before
// any of this.
void TPlayer::PlayFile(const QString& FileName, TOpenStart start) {
    if (!start.For(FileName))
        start = {};
    if (OpenPending() && !FOpenCancelled && FileName == FOpenAsked) {
        Log("TPlayer.PlayFile(" + FileName + "): already on its way");
        FOpenStart = std::move(start);
        return;
    }
    if (OpenPending()) {
        Log("TPlayer.PlayFile(" + FileName + "): supersedes the open on its way");
        // CancelOpen empties FNextOpen, so the new request has to be stored after it; the other
        // way round it would be lost.
        CancelOpen();
        FNextOpen = TNextOpen{FileName, std::move(start)};
        return;
    }
    if (FOpeningInProgress)
        return;
    Log("+TPlayer.PlayFile(" + FileName + ")");
    FOpeningInProgress = true;
    OpenExit guard;
    FOpenStart = std::move(start);
    FOpenStart.DropGoneSubtitleFiles();
    FOpenedStart.reset();
    Host.View.fileReleased();
    bufPg = -1;
    dxva_desc.clear();
    Host.View.setCaption(Host.Env.lang("AboutBox.Wait"));

    QString name = FileName.trimmed();
    // Stopped before the list selects the new entry. Stopping saves the old file's record, and for
    // that LoadedFileName and FEntry must still name the old file.
    if (!LoadedFileName.isEmpty()) {
        Log(" Calling StopMedia");
        Video->StopMedia();
    }
    if (IsSubtitleFile(name))
        name = RelatedVideoBySubs(name);

    if (!Host.List.selectEntryForOpen() || !Host.List.playingEntry()) {
        Log("-TPlayer.PlayFile(Entry is null)");
        return;
    }
    TPlayerEntryInfo entry = *Host.List.playingEntry();
    // This copy alone takes the path of the video found for a subtitle. The list's entry keeps its
    // own name, and that name is what OpenLeftBehind compares later.
    entry.fileName = name;
    if (!MediaExists(entry)) {
        Host.List.requestMissingFilePass();
        FailOpen("-TPlayer.PlayFile(not found)", false);
        Host.Env.info(
            Host.Env.lang("Command.Category.0") + " \"" + name + "\" " + Host.Env.lang("Core.Alert.NotFound"),
            2);
        return;
    }
    Log(" TPlayer.PlayFile: File is Exists or URL, continue...");
    // Raising the number makes the answer to an earlier link request stale, so ResolveLink's
    // callback ignores it instead of replaying a page the user has left.
    ++FLinkJob;
    FTubeTitle.clear();
    FListTitle.clear();
    // On the second pass for a page, after the service has answered, this swaps the page's address
    // for the media's and fetches the title. FLinkResolved then keeps the service from being asked
    // again.
    FLinkResolved = entry.isURL && TakeResolvedLink(name, FTubeTitle);
    if (entry.isURL && !FLinkResolved) {
        const QString service = Host.Env.playerSettings().TubeResolver;
        if (TTubeParser::NeedsService(name, service)) {
            // The service answers off the interface thread; the open goes on when it has.
            ResolveLink(name, service);
            // Returning lets the guard lower FOpeningInProgress. The replay that follows the
            // service's answer needs that, since it comes in through PlayFile again.
            Host.List.clearPlaylistBusy();
            Log("-TPlayer.PlayFile(resolving the link)");
            return;
        }
    }

    Log(" Calling LoadMedia");
    // From here there are three routes. An address is looked into and loaded on a worker. A local
    // file is loaded on a worker too when the video readiness is known. With Unknown readiness the
    // load runs right here and blocks this thread until the renderer answers.
    if (name.contains(QLatin1String("://"))) {
        guard.Release = false;  // the open goes on when the address answers
        FOpenAsked = FileName;
        FOpenEntryName = Host.List.playingEntry()->fileName;
        OpenNetworkAddress(name, entry);
        return;
    }
    if (PlayListFileTypes::NameSaysVideo(name))
        Host.View.videoExpected();
    const CQVPlayerVideo::TVideoReadiness readiness = Video->VideoReadiness(false);
    if (readiness != CQVPlayerVideo::TVideoReadiness::Unknown) {
        guard.Release = false;  // the open goes on when the renderer has loaded the file
        FOpenAsked = FileName;
        FOpenEntryName = Host.List.playingEntry()->fileName;
        OpenLocalFile(name, entry, readiness == CQVPlayerVideo::TVideoReadiness::Ready);
        return;
    }
    const CQVPlayerVideo::TOpenRequest request = PrepareOpen(name, entry);
    if (!Video->FinishOpen(request, Video->OpenInRenderer(request))) {
        Video->StopMedia();
        FailOpen("-TPlayer.PlayFile(loadmedia fail)", true);
        Host.Env.info(Host.Env.lang("Error.CantOpen"));
        return;
    }
    CompleteOpen(name, entry);
}

// Starts a local load whose end is ContinueOpen. FOpenCancelled is lowered here, since it still
// holds the outcome of the open before.
void TPlayer::OpenLocalFile(const QString& name, const TPlayerEntryInfo& entry, bool videoReady) {
    FOpenCancelled = false;
    FOpenNetwork = false;
    // Prepared here, on the interface thread: the renderer makes its video window in the setup, or, while
    // its OpenGL driver still loads ahead, once the driver is ready.
    const CQVPlayerVideo::TOpenRequest request = PrepareOpen(name, entry);
    if (videoReady) {
        StartLocalOpen(name, entry, request);
        return;
    }
    // The video window can be made on the interface thread only once the driver has loaded, so the wait
    // is made here, aside; the open's other steps are done meanwhile (above), not after it.
    Log(" TPlayer.PlayFile: waiting for the video output");
    CQVPlayerVideo* video = Video.get();
    QObject* context = FOpenContext.get();
    // This worker waits and loads nothing, so FOpenRunning is not raised for it. A cancel
    // meanwhile has no renderer open to abort and is noticed in ContinueWhenVideoReady;
    // AbandonOpen goes straight to the join and waits until VideoReadiness returns.
    FOpenWorker = std::thread([this, video, context, name, entry, request] {
        video->VideoReadiness(true);
        QMetaObject::invokeMethod(
            context, [this, name, entry, request] { ContinueWhenVideoReady(name, entry, request); },
            Qt::QueuedConnection);
    });
}

// Tells whether the list has moved on while the worker was busy: nothing is playing any more, or
// the playing entry has another name than at the start of the open. Two entries with the same name
// count as the same.
bool TPlayer::OpenLeftBehind() const {
    const std::optional<TPlayerEntryInfo> playing = Host.List.playingEntry();
    return !playing || playing->fileName != FOpenEntryName;
}

void TPlayer::ContinueWhenVideoReady(const QString& name, const TPlayerEntryInfo& entry,
                                     const CQVPlayerVideo::TOpenRequest& request) {
    // The waiting thread has to be joined before StartLocalOpen puts a new one in FOpenWorker,
    // because assigning to a std::thread that is still joinable ends the program.
    if (FOpenWorker.joinable())  // not when the open was abandoned meanwhile
        FOpenWorker.join();
    if (FOpenCancelled || OpenLeftBehind()) {
        EndGivenUpOpen();
        return;
    }
    Video->VideoReadiness(false);  // asked here, on the interface thread, it makes the video window
    StartLocalOpen(name, entry, request);
}

void TPlayer::StartLocalOpen(const QString& name, const TPlayerEntryInfo& entry,
                             const CQVPlayerVideo::TOpenRequest& request) {
    // Raised before the thread exists, so a cancel that comes at once already finds an open to
    // abort. The worker lowers it before posting its result: AbandonOpen blocks the interface
    // thread, where the posted call could not run, and can end its loop by this flag alone.
    FOpenRunning = true;
    CQVPlayerVideo* video = Video.get();
    QObject* context = FOpenContext.get();
    FOpenWorker = std::thread([this, video, context, request, name, entry] {
        const WZRResult status = video->OpenInRenderer(request);
        FOpenRunning = false;
        QMetaObject::invokeMethod(
            context, [this, request, name, entry, status] { ContinueOpen(name, entry, request, status); },
            Qt::QueuedConnection);
    });
}

// Prepares everything on the interface thread and gives the worker copies of the request, the
// limits and the list's state. The worker finds out what the address serves and loads it; the
// result comes back through ContinueOpen, as for a local file.
void TPlayer::OpenNetworkAddress(const QString& name, const TPlayerEntryInfo& entry) {
    Host.View.setCaption(PlayListText::FormatText(Host.Env.lang("Bass.Radio.Connecting"), name));
    const CQVPlayerVideo::TOpenRequest request = PrepareOpen(name, entry);
    FOpenCancelled = false;
    FOpenNetwork = true;
    FOpenRunning = true;
    QObject* context = FOpenContext.get();
    TNetworkProbeLimits limits;
    limits.ConnectTimeoutMs = Host.Env.playerSettings().ConnectTimeoutMs;
    limits.ReadTimeoutMs = Host.Env.playerSettings().ReadTimeoutMs;
    limits.MaxListBytes = InetDLLimits.MaxBytes;
    // The list this address named goes on with its next entry; any other open reads the address afresh.
    TListRun run;
    // TakeNextListEntry has filled Next when the loaded address is to go on with its list. Without
    // Next, or for another address, run stays empty and the address is read from the beginning.
    if (FListRun.Address == name && !FListRun.Next.isEmpty())
        run = FListRun;
    // Cleared until ContinueOpen stores the new state, so an open that fails or is cancelled
    // leaves no old entries to go on with.
    FListRun = {};
    FOpenWorker = std::thread([this, context, request, name, entry, limits, run]() mutable {
        // A playlist address is read here, within the download cap, and its stream opened instead.
        const auto cancelled = [this] { return FOpenCancelled.load(); };
        // Next is used up here. Were it to stay set, opening the address again would start at this
        // entry instead of reading the list.
        const QString first = run.Next.isEmpty() ? name : std::exchange(run.Next, QString());
        run.Address = name;
        QString opened;
        const WZRResult status =
            OpenPlanned(PlanNetworkOpen(first, limits, cancelled), request, limits, cancelled, run, opened);
        FOpenRunning = false;
        // Looked up by the address handed to the renderer last, which may be a list entry and not
        // name. It is empty when no list gave that address a title.
        const QString title = run.Titles.value(opened);
        QMetaObject::invokeMethod(
            context,
            [this, request, name, entry, status, run, title] {
                ContinueOpen(name, entry, request, status, run, title);
            },
            Qt::QueuedConnection);
    });
}

// Runs on the worker. It opens the plan's target and, when that fails or is refused, plans and
// opens the next entry of the list, until one opens, the open is cancelled, the entries run out or
// kMaxOtherEntries further ones were tried. With 8 of these, that is nine attempts at most. The
// entries not tried stay in run.Rest, from which TakeNextListEntry goes on later.
WZRResult TPlayer::OpenPlanned(TNetworkOpenPlan plan, const CQVPlayerVideo::TOpenRequest& request,
                               const TNetworkProbeLimits& limits, const std::function<bool()>& cancelled,
                               TListRun& run, QString& opened) {
    WZRResult status = WZR_E_FAIL;
    for (int tries = 0;; ++tries) {
        // Titles add up over all lists read. For the order, take Rest as c, x and the entry b as a
        // list of b1 and b2: b1 becomes the target and Rest becomes b2, c, x.
        run.Titles.insert(plan.Titles);
        // An entry that is a list itself plays its entries before the rest of the list around it.
        run.Rest = plan.Others + run.Rest;
        // A refusal leaves status as it was: the failure of the entry before, or WZR_E_FAIL when
        // nothing has reached the renderer.
        if (plan.What == TNetworkOpenPlan::Refused) {
            ::Log("Network open refused: " + plan.Reason);  // the log is safe from any thread
        } else {
            CQVPlayerVideo::TOpenRequest target = request;
            target.Name = plan.Target;
            status = Video->OpenInRenderer(target);
            opened = plan.Target;
        }
        if (status >= 0 || cancelled() || run.Rest.isEmpty() || tries >= kMaxOtherEntries)
            return status;
        ::Log("Network list: the entry did not open, trying " + RedactUrl(run.Rest.first()));
        plan = PlanNetworkOpen(run.Rest.takeFirst(), limits, cancelled);
    }
}

// Prepares the next entry and opens nothing itself. On true, the caller has to open the same
// address again; OpenNetworkAddress then finds the entry in FListRun.Next. The address is compared
// with LoadedFileName so that the list of one file is not continued in another.
bool TPlayer::TakeNextListEntry() {
    if (FListRun.Rest.isEmpty() || FListRun.Address != LoadedFileName)
        return false;
    FListRun.Next = FListRun.Rest.takeFirst();
    Log("Network list " + RedactUrl(FListRun.Address) + ": its next entry " + RedactUrl(FListRun.Next));
    return true;
}

// Asks for the end of the open and returns without waiting. The worker's posted call still
// arrives, sees FOpenCancelled and cleans up in EndGivenUpOpen. A request waiting in FNextOpen is
// dropped as well, also by a second call while the first cancel is still under way.
void TPlayer::CancelOpen() {
    FNextOpen.reset();
    FOpenStart = {};  // whatever comes of the open, nothing of it is brought back
    if (!FOpenWorker.joinable() || FOpenCancelled)
        return;
    Log("TPlayer.CancelOpen");
    FOpenCancelled = true;
    Video->AbortOpen();
    FAbortRetry.start();
}

// The blocking counterpart of CancelOpen, used when the player goes away. It repeats the abort
// every 20 ms until the worker has left the renderer, then joins it and discards what was loaded.
// FOpeningInProgress is lowered here, because the worker's posted call may no longer run.
void TPlayer::AbandonOpen() {
    FAbortRetry.stop();
    if (!FOpenWorker.joinable())
        return;
    Log("TPlayer.AbandonOpen");
    FOpenCancelled = true;
    while (FOpenRunning) {  // the open may not have reached the renderer yet
        Video->AbortOpen();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    FOpenWorker.join();
    Video->DiscardOpen();
    FOpeningInProgress = false;
}

// Second half of an open made on a worker, back on the interface thread. A load that was cancelled
// or left behind is discarded even when it succeeded. Otherwise FinishOpen takes it over, and
// either CompleteOpen or FailOpen ends the sequence.
void TPlayer::ContinueOpen(const QString& name, TPlayerEntryInfo entry,
                           const CQVPlayerVideo::TOpenRequest& request, WZRResult status, const TListRun& run,
                           const QString& listTitle) {
    if (FOpenWorker.joinable())
        FOpenWorker.join();
    FAbortRetry.stop();
    if (FOpenCancelled || OpenLeftBehind()) {
        Video->DiscardOpen();
        EndGivenUpOpen();
        return;
    }
    // Made after the branch for opens given up. EndGivenUpOpen may start the next open, which
    // raises the flag again; a guard made earlier would lower it on return, while that open is
    // still on its way.
    const OpenExit guard;
    const bool network = FOpenNetwork;
    // The file was asked for again while its open was on its way: the later start holds.
    CQVPlayerVideo::TOpenRequest finishing = request;
    finishing.StartPaused = FOpenStart.OpensPaused();
    if (!Video->FinishOpen(finishing, status)) {
        Video->StopMedia();
        FailOpen("-TPlayer.PlayFile(loadmedia fail)", true);
        Host.Env.info(network ? Host.Env.lang("Error.CantOpen") + " \"" + name + "\""
                              : Host.Env.lang("Error.CantOpen"));
        if (!network)
            Host.View.openFinished(false);
        return;
    }
    // Kept once the load has succeeded, and before CompleteOpen, which reads FListTitle when it
    // settles the entry's title.
    FListRun = run;
    FListTitle = listTitle;
    CompleteOpen(name, entry);
    // A local open is reported as finished even if CompleteOpen found the entry broken. In that
    // case CompleteOpen has cleared LoadedFileName, which keeps a network open from being reported
    // as completed.
    if (!network)
        Host.View.openFinished(false);
    else if (!LoadedFileName.isEmpty())
        Host.View.networkOpenCompleted();
}

// Ends an open that was cancelled or left behind. The flag has to go down before PlayFile is
// called, which would otherwise ignore the waiting request, and FNextOpen is emptied first so that
// PlayFile can store a new one there.
void TPlayer::EndGivenUpOpen() {
    FOpeningInProgress = false;
    if (std::optional<TNextOpen> next = std::exchange(FNextOpen, std::nullopt)) {
        Log("-TPlayer.PlayFile(superseded)");
        PlayFile(next->Name, std::move(next->Start));
        return;
    }
    FOpenStart = {};
    Host.View.setCaption(QString());
    Host.List.clearPlaylistBusy();
    Host.View.showLogo();
    Log("-TPlayer.PlayFile(cancelled)");
    if (!FOpenNetwork)
        Host.View.openFinished(true);
}

// Sets up the loaded file. The playing entry is read from the list again at several points,
// because the steps between may change it; the entry passed in serves when the list has none.
void TPlayer::CompleteOpen(const QString& name, TPlayerEntryInfo entry) {
    LoadedFileName = name;
    entry = Host.List.playingEntry().value_or(entry);
    if (entry.isBroken) {
        FOpenStart = {};
        LoadedFileName.clear();
        Log("-TPlayer.PlayFile(isbroken)");
        Host.View.setCaption(QString());
        Host.List.clearPlaylistBusy();
        if (!entry.hash.isEmpty())
            Host.Memory.markMediaBroken(entry.hash);
        Host.View.showLogo();
        Host.Env.info(Host.Env.lang("Error.CantOpen"));
        // The next entry starts from the event loop, so a run of broken entries cannot recurse.
        Host.List.postPlayNext();
        return;
    }

    Log("TPlayer.PlayFile: CheckForAV");
    DSH->CheckForAV();
    Host.View.mediaLoaded(name, entry.hasVideo);
    FDur = Video->GetDuration();
    // The hash is stored in the list's entry, so ApplyMediaSettings, which reads that entry again,
    // does not have to compute it a second time.
    if (entry.hash.isEmpty()) {
        const QString hash = Host.Memory.mediaHash(name);
        if (!hash.isEmpty())
            Host.List.setEntryHash(hash);
    }
    Log("TPlayer.PlayFile: FileHash64k - " + Host.List.playingEntry().value_or(entry).hash);

    Log("TPlayer.PlayFile: EnableControls");
    Host.View.enableControls(FDur);
    Log("TPlayer.PlayFile: Duration = " + QString::number(FDur));
    if (Host.Env.playerSettings().ExternalSoundFolders && Host.List.playingEntry().value_or(entry).hasVideo) {
        LoadExternalAudioFolders(name);
    }
    if (entry.isDVD)
        OpenDisc();
    Log("TPlayer.PlayFile: ApplyEQ");
    Video->SaveEq();
    Seek_A_B = 0;

    // Taken before any subtitle is chosen: SetExternalSubsActive, ChooseDefaultSubs and
    // ApplyRecordSubs use these counts as the bounds of the stream numbers.
    Subs1Count = Video->GetSubsStreamsCount();
    Subs2Count = Video->GetSubsStreamsCount2();
    // The streams the open's start brings win over the open's own choice, which is not made then: a
    // subtitle stream changed while the file waits paused would show its line only from the next one on.
    FStreamsOfStart = FOpenStart.Subtitles.has_value();
    if (Host.Env.playerSettings().ExternalSubtitlesActive && !FStreamsOfStart)
        SetExternalSubsActive();
    // For the sound stream the later step wins: first the preferred languages, then the file's
    // record in ApplyMediaSettings, then the default or remembered stream. A start that names a
    // stream skips the first and the last, and ApplyStart sets its stream after all of them.
    if (!FOpenStart.AudioStream)
        SetDefaultAudioLang();
    if (!FStreamsOfStart)
        SetDefaultSubsLang();
    RefreshAspectRatioForced();
    ApplyMediaSettings();
    if (!FOpenStart.AudioStream)
        ApplyDefaultAudioStream();
    // The mark holds for this open. Left set, it would keep a later ApplyMediaSettings from
    // applying the subtitles of the record.
    FStreamsOfStart = false;

    if (Host.Env.playerSettings().SearchForSimilarFiles == 2 && !entry.isURL)
        ScanForMediaFilesAndAddThem(name);
    Host.List.clearPlaylistBusy();
    Log("TPlayer.PlayFile: GetDXVADesc");
    dxva_desc = Video->GetDXVADesc();
    // ApplyMediaSettings has stored the position without arming the seek. A value of 0 or -1 needs
    // none, as the file starts at its beginning anyway.
    if (PostponedSeekToLastPos_Value > 0)
        PostponedSeekToLastPos_Enabled = true;
    SubsFontSzChange = 0;

    entry = Host.List.playingEntry().value_or(entry);
    Log("  ->TitleBefore: " + entry.title);
    Log("  ->AuthorBefore: " + entry.artist);
    // The resolver's title, or the title a network list the address named gave the entry that plays.
    QString title = !FTubeTitle.isEmpty() ? FTubeTitle : !FListTitle.isEmpty() ? FListTitle : entry.title;
    QString artist = entry.artist;
    if (title.isEmpty())
        title = Video->POssibleNewTitle();
    if (artist.isEmpty())
        artist = Video->POssibleNewArtist();
    // The list is written to when a text has really changed, so an entry with both texts set and
    // no title from a link or list is left alone.
    if (title != entry.title || artist != entry.artist)
        Host.List.setEntryTitles(title, artist);
    Log("  ->TitleAfter: " + title);
    Log("  ->AuthorAfter: " + artist);

    if (Host.List.playingEntry().value_or(entry).hasVideo) {
        const TPlayerSettings settings = Host.Env.playerSettings();
        Video->UpdateActiveShaders(settings.Shaders, settings.ShadersEnabled);
    }
    FOpeningInProgress = false;
    HideSubs = !Host.Env.playerSettings().ShowSubtitles;
    Video->ShowSubs(HideSubs);

    Log("TPlayer.PlayFile: Set playing title");
    FEntry = Host.List.playingEntry();
    // The division drops the fraction, so 200999 ms still counts as 200 and the test first holds
    // at 201000 ms.
    if (FEntry && FEntry->durationMs / 1000 > 200)
        FSeekerSkipPaints = 4;
    const QString playingTitle = Host.List.playingTitle();
    Log("Playing title: " + playingTitle);
    // Taken out of FOpenStart before it is applied, so the next open does not inherit it. A start
    // that is not plain is then kept in FOpenedStart, where TakeOpenedStart can fetch it.
    TOpenStart start = std::exchange(FOpenStart, TOpenStart());
    ApplyStart(start);
    if (!start.Plain())
        FOpenedStart = std::move(start);
    Host.View.openCompleted(playingTitle);
    Log("-TPlayer.PlayFile");
}

// Adds the start brought along to the renderer's request. StartMs is -1 when the start names no
// place. StartPaused is a first value, since ContinueOpen asks FOpenStart again before it
// finishes. FSubtitlesAtOpen records that the subtitles went into the request, so that
// ApplyStartSubtitle does not choose them a second time.
CQVPlayerVideo::TOpenRequest TPlayer::PrepareOpen(const QString& name, const TPlayerEntryInfo& entry) {
    CQVPlayerVideo::TOpenRequest request = Video->PrepareOpen(name, entry.isDVDISO, FOpenStart.SubtitleFiles);
    request.StartPaused = FOpenStart.OpensPaused();
    request.StartMs = FOpenStart.PlaceBefore(entry.durationMs).value_or(-1);
    // The subtitles are chosen as the file loads: chosen once it is there and paused, a stream of the file
    // would show its line only from the next one on. With the subtitle files it had, a stream keeps its
    // place. A disc chooses its own at each title.
    FSubtitlesAtOpen = FOpenStart.Subtitles && Video->ChoosesSubtitlesAtOpen() && !entry.isDVD;
    if (FSubtitlesAtOpen) {
        // A negative stream stands for no subtitle and becomes WZR_SUBS_NONE. Without a start's
        // choice, both fields keep what Video->PrepareOpen put there.
        const auto choice = [](const TOpenStart::TSubtitle& s) {
            return s.Stream >= 0 ? s.Stream : WZR_SUBS_NONE;
        };
        request.StartSubtitle = choice((*FOpenStart.Subtitles)[0]);
        request.StartSubtitle2 = choice((*FOpenStart.Subtitles)[1]);
    }
    return request;
}

// Hands the start over once; a second call before another open gets nothing.
std::optional<TOpenStart> TPlayer::TakeOpenedStart() {
    return std::exchange(FOpenedStart, std::nullopt);
}

// Covers all three places a start can be in: with the open under way, kept after an open that has
// completed, or waiting behind one being cancelled.
bool TPlayer::OpensInPlace() const {
    return FOpenStart.InPlace || (FOpenedStart && FOpenedStart->InPlace) ||
           (FNextOpen && FNextOpen->Start.InPlace);
}

// A waiting request comes first, because the open under way has been cancelled in its favour. A
// cancelled open with nothing waiting gives null. The pointer leads into a member, so it must not
// be kept past the next change of the open.
const TOpenStart* TPlayer::StartOnItsWay() const {
    if (FNextOpen)
        return &FNextOpen->Start;
    return FOpeningInProgress && !FOpenCancelled ? &FOpenStart : nullptr;
}

std::optional<bool> TPlayer::OpenStartsPaused() const {
    const TOpenStart* start = StartOnItsWay();
    if (!start)
        return std::nullopt;
    return start->StartsPaused();
}

void TPlayer::SetOpenStartsPaused(bool paused) {
    // Casting const away is allowed because the pointer leads to this player's own members, which
    // are not const. The change still reaches an open under way, as ContinueOpen reads FOpenStart
    // after the load.
    if (TOpenStart* start = const_cast<TOpenStart*>(StartOnItsWay()))
        start->SetStartsPaused(paused);
}

// Brings back the place, sound stream and subtitles of the start, after the defaults and the
// record have made their choice, so that these values hold.
void TPlayer::ApplyStart(const TOpenStart& start) {
    constexpr qint64 kWithinAFrameMs = 40;
    if (const std::optional<qint64> place = start.PlaceIn(FDur)) {
        // The place brought wins over the place the file's record resumes at. The renderer started the
        // file there when it could; else it is sought now, before anything plays.
        PostponedSeekToLastPos_Enabled = false;
        PostponedSeekToLastPos_Value = -1;
        // With a place of 60000 ms, a file standing at 60030 is left there, while one at 60050 is
        // sought.
        if (std::abs(Video->GetPlayingPos() - *place) > kWithinAFrameMs)
            SeekTo(*place);
    }
    const int audioStreams = Video->GetAudioStreamsCount();
    // The number comes from an earlier open and may not fit this one: stream 2 of a file with two
    // streams, 0 and 1, is passed over. The stream already playing is not set again.
    if (start.AudioStream && *start.AudioStream >= 0 && *start.AudioStream < audioStreams &&
        *start.AudioStream != Video->GetAudioStreamIndex())
        Video->SetAudioStream(*start.AudioStream, audioStreams);
    if (start.Subtitles) {
        ApplyStartSubtitle((*start.Subtitles)[0], false);
        ApplyStartSubtitle((*start.Subtitles)[1], true);
    }
}

// A file name wins over a stream number, since numbers can shift when other subtitle files are
// loaded. The file is looked for in the shown stream, then in all streams, and is then loaded from
// disk. If all three fail, the choice made so far stays.
void TPlayer::ApplyStartSubtitle(const TOpenStart::TSubtitle& subtitle, bool second) {
    if (FSubtitlesAtOpen && subtitle.File.isEmpty())
        return;  // chosen as the file loaded
    // A subtitle file is found by its name (a file read whole is shown at once, also paused). The stream
    // shown stays when it is the file's (listed twice, the file is two streams).
    const auto shownStream = [&] {
        return second ? Video->GetSubsStreamIndex2() : Video->GetSubsStreamIndex();
    };
    int stream = subtitle.Stream;
    if (!subtitle.File.isEmpty()) {
        const int shown = shownStream();
        stream =
            SubsStreamIsFile(shown, subtitle.File, second) ? shown : SubsStreamOfFile(subtitle.File, second);
        // Loaded now when its open did not take it (the second track's file, or a renderer that lists
        // what it was given only once asked); a file that has gone since leaves the open's own choice.
        if (stream < 0 && QFileInfo(subtitle.File).isFile())
            stream =
                second ? Video->SubsLoadExternal2(subtitle.File) : Video->SubsLoadExternalNow(subtitle.File);
        if (stream < 0) {
            Log(" The subtitle brought along is not there: " + subtitle.File);
            return;
        }
    }
    // Counted after the possible load, so that the number of a stream just added is within the
    // bound. There is no lower bound: -1, for no subtitle, is passed on when a stream is shown.
    const int count = second ? Video->GetSubsStreamsCount2() : Video->GetSubsStreamsCount();
    if (stream < count && stream != shownStream())
        second ? Video->SetSubsStream2(stream, count) : Video->SetSubsStream(stream, count);
}

// The first stream that matches is returned, or -1 when none does.
int TPlayer::SubsStreamOfFile(const QString& file, bool second) {
    const int count = second ? Video->GetSubsStreamsCount2() : Video->GetSubsStreamsCount();
    for (int i = 0; i < count; ++i) {
        if (SubsStreamIsFile(i, file, second))
            return i;
    }
    return -1;
}

// Compares file names without their folders and without regard to case: "/films/Movie.srt" matches
// a stream named "movie.srt [en, subrip]". Files of the same name in two folders therefore count
// as one. A negative number, as for no stream shown, matches nothing.
bool TPlayer::SubsStreamIsFile(int stream, const QString& file, bool second) {
    if (stream < 0)
        return false;
    int type = 0;
    bool isAss = false;
    const QString name = second ? Video->GetSubsStreamName2(stream, true, type, isAss)
                                : Video->GetSubsStreamName(stream, true, type, isAss);
    return !name.isEmpty() &&
           StreamFileName(name).compare(QFileInfo(file).fileName(), Qt::CaseInsensitive) == 0;
}

// Lists the folder on a pool thread, as that can take long, and adds the result on the
// application's thread. The task holds no pointer to the player. FAlive is shared with it and
// checked where the result arrives, because the player may be gone by then.
void TPlayer::ScanForMediaFilesAndAddThem(const QString& mediaPath) {
    const QFileInfo media(mediaPath);
    const QString folder = media.absolutePath();
    const QString playing = media.fileName();
    TPlayerList* host = &Host.List;
    std::shared_ptr<bool> alive = FAlive;
    QThreadPool::globalInstance()->start([host, alive, folder, playing] {
        const QStringList names = qv::LocalFolderFiles(folder, true);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [host, alive, folder, names, playing] {
                if (*alive)
                    host->addSimilarFiles(folder, names, playing);
            },
            Qt::QueuedConnection);
    });
}

// Keeps the order of names. The playing file is recognised by its exact name, case included, and
// audio files are taken when processAudio is set.
QStringList TPlayer::SimilarFilesToAdd(const QStringList& names, const QString& playingName,
                                       bool processAudio, const std::function<bool(const QString&)>& isVideo,
                                       const std::function<bool(const QString&)>& isAudio) {
    QStringList add;
    for (const QString& name : names) {
        if (name == "." || name == ".." || name == playingName)
            continue;
        if (isVideo(name) || (processAudio && isAudio(name)))
            add << name;
    }
    return add;
}

// Answers for one page and one time: a match hands out the media's address and title and forgets
// them, so a later open of the page asks the service again. Another page leaves the stored answer
// as it is.
bool TPlayer::TakeResolvedLink(QString& name, QString& title) {
    if (!FResolved || FResolved->Page != name)
        return false;
    name = FResolved->Media;
    title = FResolved->Title;
    FResolved.reset();
    return true;
}

// The answer counts while FLinkJob is unchanged, that is, while no other open has got that far. It
// is stored under the page's address, and the replay picks it up through TakeResolvedLink. The
// start is copied into the callback because FOpenStart may belong to another open by then.
void TPlayer::ResolveLink(const QString& page, const QString& service) {
    const quint64 job = FLinkJob;
    TubeParse->ProceedURL(
        page, service, Host.Env.playerSettings().TubePreferQuality,
        [this, page, job, start = FOpenStart](const QString& file, const QString& title) {
            if (job != FLinkJob)
                return;
            FResolved = TResolvedLink{page, file, title};
            Host.List.replayPlayingEntry(start);  // the page's open goes on with its start
        },
        [this](const QString& line) { Log(line); });
}

// Loads every audio file of the listed folders whose name contains the video's name. A listed
// folder is resolved against the video's own folder. The names are sorted first, so the streams
// are added in the same order at each open.
void TPlayer::LoadExternalAudioFolders(const QString& mediaPath) {
    Log("TPlayer.PlayFile: Get into folders with external sounds");
    const QList<TPrefListItem> folders =
        Host.Env.prefList("/APP/SOUND/EXTERNALFOLDERS").value_or(QList<TPrefListItem>{});
    if (folders.isEmpty()) {
        Log("   TPlayer.PlayFile: No folders were found.");
        return;
    }
    const QFileInfo media(mediaPath);
    const QString stem = media.completeBaseName().toLower();
    for (const TPrefListItem& item : folders) {
        const QString listed = DecodeBase64(item.value("dir"));
        Log(" path to check: " + listed);
        if (listed.isEmpty())
            continue;
        const QString path = SubtitleFolders::ResolveFolder(media.absolutePath(), listed);
        Log("   checking directory path: " + path);
        QStringList names = qv::LocalFolderFiles(path);
        names.sort();
        QStringList found;
        for (const QString& name : names) {
            // The extension is cut off and case ignored: "Show 01.mkv" finds "show 01
            // commentary.mp3". The match is a substring, so a short video name such as "1" also
            // finds "Part 11.mp3".
            if (PlayListFileTypes::NameSaysAudio(name) &&
                name.left(name.lastIndexOf('.')).toLower().contains(stem))
                found << qv::PathInFolder(path, name);
        }
        Log("   audioToLoad.Count: " + QString::number(found.size()));
        for (const QString& audio : found)
            Video->SoundLoadExternal(audio);
    }
}

// ---- Stream choice at open ----

void TPlayer::SetExternalSubsActive() {
    Log("TPlayer.PlayFile: stSubsSetExternalAsActive");
    for (int i = 0; i < Subs1Count; ++i) {
        int type = 0;
        bool isAss = false;
        // The call to GetSubsStreamName also fills type, so it has to stand before the test of
        // type. Type 1 is what SubtitleFiles takes for a subtitle file as well; the first such
        // stream is chosen.
        if (!Video->GetSubsStreamName(i, true, type, isAss).isEmpty() && type == 1) {
            Video->SetSubsStream(i, -1);
            return;
        }
    }
}

// Picks the first stream whose name contains one of the preferred languages. The order of the
// streams counts before that of the list: with streams "eng", "rus" and a list of "rus", "eng",
// stream 0 is chosen. Without a match the current stream stays. At most 256 streams and 256 list
// items are looked at.
void TPlayer::SetDefaultAudioLang() {
    Log("+TPlayer.SetDefaultAudioLang");
    const auto list = Host.Env.prefList("/APP/SOUND/DEFAULTAUDIOLANG");
    const int count = Video->GetAudioStreamsCount();
    if (!list) {
        Log(" Node not found");
    } else if (list->isEmpty()) {
        Log(" List is empty");
    } else if (count <= 0) {
        Log(" No audio streams");
    } else {
        for (int i = 0; i < std::min(count, 256); ++i) {
            const QString name = Video->GetAudioStreamName(i).toLower();
            for (const TPrefListItem& item : list->mid(0, 256)) {
                const QString lang = DecodeBase64(item.value("langstr")).toLower();
                if (lang.isEmpty() || !name.contains(lang))
                    continue;
                if (i == Video->GetAudioStreamIndex()) {
                    Log(" This audio stream is already selected");
                } else {
                    Log(QStringLiteral(" SetAudioStream: %1 (%2)").arg(i).arg(name));
                    Video->SetAudioStream(i, count);
                }
                Log("-TPlayer.SetDefaultAudiolang");
                return;
            }
        }
    }
    Log("-TPlayer.SetDefaultAudiolang");
}

// Every way out closes the log level it opened.
void TPlayer::SetDefaultSubsLang() {
    Log("+TPlayer.SetDefaultSubsLang");
    ChooseDefaultSubs();
    Log("-TPlayer.SetDefaultSubslang");
}

// Searches in the same way as SetDefaultAudioLang, stream by stream, so an earlier stream with a
// less preferred language wins. A missing or empty list goes to showMediaChoice; a filled list
// without a match leaves the current stream, except for the case at the end.
void TPlayer::ChooseDefaultSubs() {
    // No preferred language: the subtitle the media marks to be shown stays chosen, and without one the
    // first stream shows (a player that hid every subtitle of a new user's files would look broken).
    const auto showMediaChoice = [this] {
        if (Subs1Count >= 1 && Subs1Count <= 100 && Video->GetSubsStreamIndex() < 0)
            Video->SetSubsStream(0, Subs1Count);
    };
    const auto list = Host.Env.prefList("/APP/SUBTITLES/DEFAULTSUBSLANG");
    if (!list) {
        Log(" Node not found");
        showMediaChoice();
        return;
    }
    if (Subs1Count < 1 || Subs1Count > 100) {
        Log(" No subtitles streams");
        return;
    }
    if (list->isEmpty()) {
        Log(" List is empty");
        showMediaChoice();
        return;
    }
    Log(" Subs count: " + QString::number(Subs1Count));
    for (int i = 0; i < Subs1Count; ++i) {
        int type = 0;
        bool isAss = false;
        const QString name = Video->GetSubsStreamName(i, false, type, isAss).toLower();
        Log(" Subtitle: " + name);
        for (const TPrefListItem& item : *list) {
            const QString lang = DecodeBase64(item.value("langstr")).toLower();
            Log(" Preferred: " + lang);
            if (lang.isEmpty() || !name.contains(lang))
                continue;
            Log(" MATCH!");
            if (i == Video->GetSubsStreamIndex()) {
                Log(" This subtitle stream is already selected");
            } else {
                Log(QStringLiteral(" SetSubsStream: %1 (%2)").arg(i).arg(name));
                Video->SetSubsStream(i, Subs1Count);
            }
            return;
        }
    }
    const int kind = Host.Env.playerSettings().RendererType;
    // No language matched. A subtitle file just loaded is taken to be the last stream, so with
    // three streams number 2 is shown; this is done for renderer types 0, 2 and 4.
    if (FJustLoadedExtSubs && (kind == 0 || kind == 2 || kind == 4))
        Video->SetSubsStream(Subs1Count - 1, -1);
    Log(" No desired subtitle language found");
}

// A default stream in the settings wins over the stream the user switched to in the file before.
// Without a default, and without a switched stream to be remembered, the choice made so far stays.
void TPlayer::ApplyDefaultAudioStream() {
    const TPlayerSettings settings = Host.Env.playerSettings();
    const int ds = settings.DefaultAudioStream;
    const bool remember = settings.RememberStreamSwitch;
    if (!((SwitchedAudioStream >= 0 && remember) || ds >= 0)) {
        Log(QStringLiteral("TPlayer.PlayFile: RememberStreamSwitch NOT SET (SAS: %1, RSS: %2, DS: %3)")
                .arg(SwitchedAudioStream)
                .arg(remember ? "True" : "False")
                .arg(ds));
        return;
    }
    Log("TPlayer.PlayFile: RememberStreamSwitch SET");
    const int count = Video->GetAudioStreamsCount();
    int idx = 0;
    if (ds >= 0) {
        // The setting counts from 1 and the streams from 0, so a setting of 2 means stream 1. From
        // 6 on, the external sound stream is meant and its number is asked for.
        idx = ds - 1;
        if (idx >= 5)
            idx = Video->SoundGetExternal();
        Log("   use DefaultStream: " + QString::number(idx));
    } else if (SwitchedAudioStream >= 0 && remember) {
        // The switched stream is carried over between files with similar names, such as parts of a
        // series. A distance of 0.5 gives 50 and passes; 0.7 gives 30, and idx stays 0, the first
        // stream.
        const double likeness = (1.0 - NameSimilarity::SmartDist(PreviousFileName, LoadedFileName)) * 100.0;
        if (likeness > 35) {
            idx = SwitchedAudioStream;
            Log("   use RememberStreamSwitch: " + QString::number(idx));
        }
    }
    if (idx <= count && idx != Video->GetAudioStreamIndex()) {
        Video->SetAudioStream(idx, count);
    } else {
        Log(QStringLiteral("   Looks like, this audio stream is already selected(%1 / %2)")
                .arg(idx + 1)
                .arg(count));
    }
}

// ---- Per-file settings ----

void TPlayer::ApplyMediaSettings() {
    Log("+TPlayer.ApplyMediaSettings");
    // Each open decides its own resume: a position left from the file before is never sought in this one.
    PostponedSeekToLastPos_Value = -1;
    PostponedSeekToLastPos_Enabled = false;
    // Works on a copy of the entry, so a hash found below also has to be written back to the list.
    auto entry = LoadedFileName.isEmpty() ? std::nullopt : Host.List.playingEntry();
    if (!entry) {
        Log(" Entry is nil");
        Log("-TPlayer.ApplyMediaSettings");
        return;
    }
    if (entry->hash.isEmpty()) {
        Log(" FileHash64K is NULL");
        entry->hash = Host.Memory.mediaHash(entry->fileName);
        if (entry->hash.isEmpty()) {
            // Nothing remembers this file: it starts with the picture as a file without settings has it.
            ResetPicture();
            Log("-TPlayer.ApplyMediaSettings");
            return;
        }
        Host.List.setEntryHash(entry->hash);
        Log(" Successfully got FileHash = " + entry->hash);
    }
    const QString hash = entry->hash;
    if (!Host.Memory.ensureMediaRecord(hash)) {
        Log(" GetInfo failed for FileHash64k: \"" + hash + "\"");
        ResetPicture();
        Log("-TPlayer.ApplyMediaSettings");
        return;
    }
    Log(" Ent: " + entry->fileName);
    // An address gets a record but nothing is restored from it: neither the position nor the
    // picture, sound and subtitles.
    if (entry->isURL) {
        Log(" IsURL, leave.");
        Log("-TPlayer.ApplyMediaSettings");
        return;
    }

    qint64 curDur = FDur;
    const int buffering = Video->RequestBufferingData();
    if (buffering > 0)
        curDur = Video->GetDuration();
    Host.Memory.setMediaAttr(hash, "dur", QString::number(curDur));
    const qint64 minDur = 1000LL * Host.Env.playerSettings().MinMediaDurSeconds;
    Log(" BufProcess: " + QString::number(buffering));
    Log(QStringLiteral(" CurDur: %1 (%2)").arg(curDur).arg(TimeText::FormatHMS(curDur)));
    Log(QStringLiteral(" MinDur: %1 (%2)").arg(minDur).arg(TimeText::FormatHMS(minDur)));
    Log(QStringLiteral(" IsDVD: ") + (entry->isDVD ? "True" : "False"));

    // A disc is left out, as its place is kept as title, chapter and time. A file must be longer
    // than the set minimum to resume, unless it is buffering.
    if (Host.Env.playerSettings().SeekLastPos && !entry->isDVD && curDur > 0 &&
        (curDur > minDur || buffering > 0)) {
        const QString stored = Host.Memory.mediaAttr(hash, "PlayPos");
        Log(" PlayPos is \"" + stored + "\"");
        bool ok = false;
        qint64 pos = stored.trimmed().toLongLong(&ok);
        if (ok) {
            const qint64 margin = ResumeMarginMs();
            // The stored position is the stop less the margin, so pos + margin is where playing
            // stopped, and the test asks whether that was within the last two seconds. With a
            // margin of 5000 and a length of 100000, a stored 93000 starts over, while 92999 is
            // resumed.
            if (pos + margin + 2000 >= curDur && Host.Env.playerSettings().RewindAtEnd && buffering <= 0)
                pos = 0;
            Log(QStringLiteral(" Postponed seek to last pos: %1 (%2)")
                    .arg(pos)
                    .arg(TimeText::FormatHMS(pos)));
            // Stored without arming the seek; CompleteOpen does that, and a place brought by the
            // start can still cancel it.
            PostponedSeekToLastPos_Value = pos;
        }
    }

    // Tested after the resume position, so resuming also works with the other per-file settings
    // switched off.
    if (!Host.Env.playerSettings().ApplyFileSettings) {
        Log(" ApplyMediaSettings is OFF");
        ResetPicture();
        Log("-TPlayer.ApplyMediaSettings");
        return;
    }
    ApplyRecordPicture(hash);
    ApplyRecordSound(hash);
    // Subtitles brought by the start win, so those of the record are not even set; a change of
    // stream while paused would show late.
    if (!FStreamsOfStart) {
        ApplyRecordSubs(hash, "SubsStream", false);
        ApplyRecordSubs(hash, "SubsStream2", true);
    }

    const QString delay = Host.Memory.mediaAttr(hash, "SoundDelay").trimmed();
    if (!delay.isEmpty()) {
        // Negative delays are kept: the sound may need to come earlier as well as later.
        Video->audioParams.audio_time_shift = delay.toInt();
        Video->SoundSetPrms(Video->audioParams);
    }
    Log("-TPlayer.ApplyMediaSettings");
}

// Brightness, contrast and saturation back to 0, 100, 150, unless the settings keep them from file to file.
void TPlayer::ResetPicture() {
    if (Host.Env.playerSettings().SaveBCS || (GlobalBri == 0 && GlobalCon == 100 && GlobalSat == 150))
        return;
    SetBCS(0, 100, 150);
}

// SaveMediaSettings stores default values as empty text. For brightness, contrast and saturation
// an empty text therefore has to bring the defaults back, or the picture of the file before would
// stay. Zoom, aspect ratio and angles are left alone when their text is empty.
void TPlayer::ApplyRecordPicture(const QString& hash) {
    const QString bcs = Host.Memory.mediaAttr(hash, "BCS");
    if (!bcs.isEmpty()) {
        const QList<int> v = IntList(bcs);
        const int b = IntAt(v, 0), c = IntAt(v, 1), s = IntAt(v, 2);
        if (!(b == 0 && c == 100 && s == 150))
            SetBCS(b, c, s);
    } else {
        ResetPicture();
    }
    const QString zoom = Host.Memory.mediaAttr(hash, "Zoom");
    if (!zoom.isEmpty()) {
        Log(" Applying Zoom");
        const QList<int> v = IntList(zoom);
        Host.View.applyZoom(IntAt(v, 0), IntAt(v, 1));
    }
    const QString ar = Host.Memory.mediaAttr(hash, "AR");
    if (!ar.isEmpty()) {
        const QList<int> v = IntList(ar);
        Log(QStringLiteral(" Applying Aspect Ratio: %1 / %2").arg(IntAt(v, 0)).arg(IntAt(v, 1)));
        Host.View.applyAspectRatio(IntAt(v, 0), IntAt(v, 1));
    }
    const QString angles = Host.Memory.mediaAttr(hash, "AnglesXYZ");
    if (!angles.isEmpty()) {
        Log(" Applying AnglesXYZ");
        const QList<int> v = IntList(angles);
        Video->VideoSetAngle(IntAt(v, 0), IntAt(v, 1), IntAt(v, 2));
    }
}

// The external file is loaded before the stream number is applied, since that number was saved
// with the file among the streams.
void TPlayer::ApplyRecordSound(const QString& hash) {
    const QString external = Host.Memory.mediaAttr(hash, "SoundStreamEx");
    if (!external.isEmpty()) {
        Log(" Set SoundStreamEx: \"" + external + "\"");
        Video->SoundLoadExternal(external);
    }
    const QString boost = Host.Memory.mediaAttr(hash, "SoundBoost").trimmed();
    // Cleared for each record, because SaveRecordStreams prefers FileBoost over the preference and
    // would otherwise write the last file's boost into this one. A stored 80 is limited to 50.
    FileBoost.reset();
    if (!boost.isEmpty() && boost != "0") {
        Log(" Set SoundBoost: \"" + boost + "\"");
        bool ok = false;
        const int value = boost.toInt(&ok);
        if (ok) {
            // The file's own boost; the program-wide boost preference stays as it is.
            FileBoost = std::clamp(value, 0, 50);
            Video->audioParams.boost = *FileBoost;
            Video->SoundSetPrms(Video->audioParams);
        } else {
            Log(" Set SoundBoost: except");
        }
    }
    bool ok = false;
    const int stream = Host.Memory.mediaAttr(hash, "SoundStream").trimmed().toInt(&ok);
    // SaveRecordStreams writes -1 when no stream was chosen, and such a record leaves the current
    // stream.
    if (ok && stream >= 0) {
        Log(" Set SoundStream: " + QString::number(stream));
        if (Video->GetAudioStreamIndex() != stream)
            Video->SetAudioStream(stream, -1);
    }
    const QString subsDelay = Host.Memory.mediaAttr(hash, "SubsDelay").trimmed();
    if (!subsDelay.isEmpty() && subsDelay != "0") {
        Log(" Set SubsDelay: " + subsDelay);
        bool delayOk = false;
        const int value = subsDelay.toInt(&delayOk);
        if (delayOk) {
            // Unlike the boost, the delay goes into the program's own preference. It is written
            // before SetSubsPrefs is called, which gets no value passed.
            Host.Env.setPrefInt("Subtitles.View.Timing.Delay", value);
            Video->SetSubsPrefs();
        } else {
            Log(" Set SubsDelay: except");
        }
    }
}

namespace {

// The renderer's name of a stream without its bracketed details: the renderer ends a name with its
// language and format in brackets ("movie.srt [en, subrip]").
QString WithoutDetails(const QString& streamName) {
    QString name = streamName.trimmed();
    // The last " [" is used, and only for a name that ends in a bracket: "Movie [x].srt [en,
    // subrip]" becomes "Movie [x].srt", while "Movie [x].srt" stays whole.
    const qsizetype details = name.lastIndexOf(QLatin1String(" ["));
    if (details > 0 && name.endsWith(QLatin1Char(']')))
        name.truncate(details);
    return name;
}

}  // namespace

// The file-name part of a stream name.
QString TPlayer::StreamFileName(const QString& streamName) {
    return QFileInfo(WithoutDetails(streamName)).fileName();
}

// Lists the subtitle files among the streams in stream order. The file must still be on disk, and
// one listed as two streams appears twice.
QStringList TPlayer::SubtitleFiles() {
    QStringList files;
    const int count = Video->GetSubsStreamsCount();
    for (int i = 0; i < count; ++i) {
        int type = 0;
        bool isAss = false;
        const QString path = WithoutDetails(Video->GetSubsStreamName(i, true, type, isAss));
        if (type == 1 && QFileInfo(path).isFile())
            files << path;
    }
    return files;
}

// The stored text is either the path of a subtitle file or a stream number. The path is tried
// first: a file already among the streams is chosen there, which avoids loading it twice, and
// another one is loaded and then chosen.
void TPlayer::ApplyRecordSubs(const QString& hash, const QString& attr, bool second) {
    const QString value = Host.Memory.mediaAttr(hash, attr).trimmed();
    if (value.isEmpty())
        return;
    const int count = second ? Subs2Count : Subs1Count;
    if (QFileInfo(value).isFile()) {
        Log((second ? " SubsStream2 = " : " SubsStream = ") + value);
        if (const int i = SubsStreamOfFile(value, second); i >= 0) {
            Log((second ? " SwitchedSubsStream2 set to "
                        : " Subtitle found in list, so SwitchedSubsStream set to ") +
                QString::number(i));
            second ? Video->SetSubsStream2(i, -1) : Video->SetSubsStream(i, -1);
            return;
        }
        Log((second ? " Use External Sub2 - "
                    : " Subtitle NOT found in list, so Use External Sub (load file) - ") +
            value);
        const int index = second ? Video->SubsLoadExternal2(value) : Video->SubsLoadExternal(value);
        if (index >= 0)
            second ? Video->SetSubsStream2(index, -1) : Video->SetSubsStream(index, -1);
        return;
    }
    bool ok = false;
    const int index = value.toInt(&ok);
    // The digit test turns away signed numbers such as "-1", and front() may be called because the
    // text is not empty. With two streams "1" is chosen, while "2" is passed over, as the file may
    // have fewer streams than when it was saved.
    if (ok && value.front().isDigit() && index < count) {
        Log((second ? " Use Embedded Sub2 - " : " Use Embedded Sub - ") + value);
        second ? Video->SetSubsStream2(index, -1) : Video->SetSubsStream(index, -1);
    } else if (!ok) {
        Log(second ? " Exception when applying embedded sub #2" : " Exception when applying embedded sub #1");
    }
}

qint64 TPlayer::ResumeMarginMs() const {
    return Host.Env.playerSettings().ResumeMarginMs;
}

// Steps back a little so that playing resumes with some of what was already seen. A stop at 3000
// ms with a margin of 5000 gives 0, not -2000.
qint64 TPlayer::ResumePosition(qint64 stoppedAt) const {
    return std::max<qint64>(0, stoppedAt - ResumeMarginMs());
}

// Writes what ApplyMediaSettings reads at the next open, under the file's hash; an entry without a
// hash is not saved. It has to run while the media is still loaded, since position, streams and
// delays are asked from Video.
void TPlayer::SaveMediaSettings() {
    Log("+TPlayer.SaveMediaSettings");
    // The loaded file's own entry: when another entry is being opened, the play position has already
    // moved to it.
    const bool ownEntry = FEntry && FEntry->fileName == LoadedFileName && !FEntry->hash.isEmpty();
    const auto entry = LoadedFileName.isEmpty() ? std::nullopt : ownEntry ? FEntry : Host.List.playingEntry();
    if (!entry || entry->hash.isEmpty()) {
        Log(entry ? " FileHask64K is null" : " No entry loaded");
        Log("-TPlayer.SaveMediaSettings");
        return;
    }
    const QString& hash = entry->hash;
    Log(" Using FileHash64k: " + hash + " (" + entry->fileName + ")");
    const qint64 playPos = ResumePosition(Pos());
    Host.Memory.setMediaAttr(hash, "PlayPos", QString::number(playPos));
    Log(QStringLiteral(" PlayPos = %1 (%2)").arg(playPos).arg(TimeText::FormatHMS(playPos)));

    // A disc gets its title, chapter and time saved as well, for OpenDisc and SeekToLastDVDPos.
    if (entry->isDVD) {
        Log(" Saving DVD");
        int h = 0, m = 0, s = 0;
        Video->dvdGetPosition(h, m, s);
        Host.Memory.updateDiscPosition(Video->DvdSelectedChapter(ntTitle),
                                       Video->DvdSelectedChapter(ntChapter), h, m, s, Video->dvdGetDiscID());
    }
    Log(" GetBCS");
    // Default values are stored as empty text, here and for the zoom and aspect ratio below, so
    // the record tells a file without settings from one with its own.
    const bool defaultBCS = GlobalBri == 0 && GlobalCon == 100 && GlobalSat == 150;
    Host.Memory.setMediaAttr(
        hash, "BCS",
        defaultBCS ? QString() : QStringLiteral("%1,%2,%3").arg(GlobalBri).arg(GlobalCon).arg(GlobalSat));
    Log(" Zoom & AR");
    const auto zoom = Host.View.currentZoom();
    Host.Memory.setMediaAttr(
        hash, "Zoom",
        zoom.first == 100 && zoom.second == 100 ? QString() : PairText(zoom.first, zoom.second));
    const auto ar = Host.View.currentAspectRatio();
    Host.Memory.setMediaAttr(hash, "AR",
                             ar.first == 0 && ar.second == 0 ? QString() : PairText(ar.first, ar.second));
    Log(" Angles XYZ");
    Host.Memory.setMediaAttr(hash, "AnglesXYZ",
                             QStringLiteral("%1,%2,%3").arg(AngleX).arg(AngleY).arg(AngleZ));
    SaveRecordStreams(hash);
    Log("-TPlayer.SaveMediaSettings");
}

// Setting 1 runs a command instead. Setting 2 starts the first title that has more than one
// chapter, then moves to the saved place if resuming is on. Any other setting leaves the disc as
// it is.
void TPlayer::OpenDisc() {
    Log("TPlayer.PlayFile: IsDVD");
    const int action = Host.Env.playerSettings().DoDVD;
    if (action == 1) {
        Host.Env.executeCommand(501);
        return;
    }
    if (action != 2)
        return;
    const auto record = Host.Memory.discRecord();
    const int titles = Video->DvdGetTitlesCount();
    for (int t = 0; t < titles; ++t) {
        // Chapters are asked for with titles counted from 1, while DvdGotoChapter gets t counted
        // from 0. If the titles have 1, 1 and 12 chapters, title 3 is found with t = 2.
        if (Video->DvdGetChaptersCount(t + 1) <= 1)
            continue;
        Video->DvdGotoChapter(0, t);
        if (record && Host.Env.playerSettings().SeekLastPos &&
            RestoreDiscPosition(*record, false) == DiscRestore::BadNumbers) {
            Log("WMVideoEvent: Failed dvdSetPosition -- wrong StrToInt, I guess.");
        }
        return;
    }
}

// True means the position was really set; a missing record, resuming switched off, an empty
// position and unreadable numbers all give false.
bool TPlayer::SeekToLastDVDPos() {
    const auto record = Host.Memory.discRecord();
    if (!record || !Host.Env.playerSettings().SeekLastPos) {
        Log("SeekToLastDVDPos: X is null or stOnOpenSeekLastPos is disabled");
        return false;
    }
    Log("SeekToLastDVDPos: Seek Last Pos is enabled");
    return RestoreDiscPosition(*record, true) == DiscRestore::Restored;
}

// A title of -1 or an empty hour means no place was saved, which is told apart from numbers that
// cannot be read. Nothing is sent to the disc until all five numbers have been checked.
TPlayer::DiscRestore TPlayer::RestoreDiscPosition(const TPrefListItem& record, bool logged) {
    const QString title = record.value("dvd_Title").trimmed();
    if (title == "-1" || record.value("dvd_H").trimmed().isEmpty())
        return DiscRestore::Nothing;
    if (logged)
        Log("SeekToLastDVDPos: dvd_Title / dvd_H are not -1, lets dvdSetPosition");
    bool titleOk = false, chapterOk = false;
    const int t = title.toInt(&titleOk);
    const int c = record.value("dvd_Chapter").trimmed().toInt(&chapterOk);
    // Hours, minutes and seconds read as 0 when they are not numbers, but must fit 32 bits.
    const auto part = [&record](const char* name, bool& fits) {
        const qint64 v = record.value(name).trimmed().toLongLong();
        // The flag gathers over all three calls, so one bad part spoils the whole. 3000000000 is
        // read but does not fit, while "abc" counts as 0 and passes.
        fits = fits && v >= INT32_MIN && v <= INT32_MAX;
        return int(v);
    };
    bool fits = true;
    const int h = part("dvd_H", fits), m = part("dvd_M", fits), s = part("dvd_S", fits);
    if (!titleOk || !chapterOk || !fits) {
        if (logged)
            Log("SeekToLastDVDPos: Failed dvdSetPosition -- wrong StrToInt, I guess.");
        return DiscRestore::BadNumbers;
    }
    // The record counts titles and chapters from 0 and the call from 1: a stored title 2 and
    // chapter 0 become 3 and 1.
    Video->dvdSetPosition(t + 1, c + 1, h, m, s);
    return DiscRestore::Restored;
}

// Saves the chosen streams, boost and delays in the form that ApplyRecordSound and ApplyRecordSubs
// read. With a single sound stream there is no choice to remember, so the sound stream's attribute
// is left untouched.
void TPlayer::SaveRecordStreams(const QString& hash) {
    Log(" SoundStream & SubsStream");
    if (Video->GetAudioStreamsCount() > 1) {
        const int index = Video->GetAudioStreamIndex();
        Log("  ->Audio Stream Index: " + QString::number(index));
        Host.Memory.setMediaAttr(hash, "SoundStream", QString::number(std::max(index, -1)));
        if (!LoadedExternalAudioStream.isEmpty() && QFileInfo::exists(LoadedExternalAudioStream)) {
            Log("  ->External Audio Stream: " + LoadedExternalAudioStream);
            Host.Memory.setMediaAttr(hash, "SoundStreamEx", LoadedExternalAudioStream);
            // Forgotten once written, so that the same external file is not saved into the record
            // of the next one.
            LoadedExternalAudioStream.clear();
        }
    }
    // The file's own boost, when it has one, goes back into its record; otherwise the program's
    // current boost is stored.
    const int boost = FileBoost.value_or(Host.Env.playerSettings().AudioSw.Boost);
    Host.Memory.setMediaAttr(hash, "SoundBoost", QString::number(boost));
    const int shift = Video->audioParams.audio_time_shift;
    Host.Memory.setMediaAttr(hash, "SoundDelay", shift == 0 ? QString() : QString::number(shift));
    Host.Memory.setMediaAttr(hash, "SubsDelay", QString::number(Video->SubsCurrentDelay()));

    QString subs1 = Video->SubsGetCurrentLoadedExternal();
    if (!QFileInfo(subs1).isFile())
        subs1.clear();
    // The second file is asked for when the first track has one too; without that, the second
    // track is saved by its number below.
    QString subs2 = subs1.isEmpty() ? QString() : Video->SubsGetCurrentLoadedExternal2();
    if (!QFileInfo(subs2).isFile())
        subs2.clear();
    if (!subs1.isEmpty())
        Log(" ->subs_t: " + subs1);
    if (!subs2.isEmpty())
        Log(" ->subs_t2: " + subs2);
    const int subsCount = Video->GetSubsStreamsCount();
    // A loaded subtitle file is saved by path, because its stream number depends on which files
    // are loaded. With no subtitle streams both attributes are emptied. Otherwise the numbers are
    // saved, with empty text for a track that shows nothing.
    if (!subs1.isEmpty() && subsCount > 0) {
        Log("  subs_t check passed");
        Log("      use subs_t file");
        Host.Memory.setMediaAttr(hash, "SubsStream", subs1);
        if (!subs2.isEmpty()) {
            Log("      use subs_t2 file");
            Host.Memory.setMediaAttr(hash, "SubsStream2", subs2);
        }
    } else if (subsCount <= 0) {
        Log(" Nothing to save to SubsStream");
        Host.Memory.setMediaAttr(hash, "SubsStream", QString());
        Host.Memory.setMediaAttr(hash, "SubsStream2", QString());
    } else {
        const int index1 = Video->GetSubsStreamIndex();
        const int index2 = Video->GetSubsStreamIndex2();
        Log(" SubsStreamIndex 1: " + QString::number(index1));
        Host.Memory.setMediaAttr(hash, "SubsStream", index1 < 0 ? QString() : QString::number(index1));
        Log(" SubsStreamIndex 2: " + QString::number(index2));
        Host.Memory.setMediaAttr(hash, "SubsStream2", index2 < 0 ? QString() : QString::number(index2));
    }
}
