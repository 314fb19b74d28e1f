/*
 * Turns the play, pause, stop, speed, step, seek and mute commands into calls on the player's
 * Video, then passes the outcome to the window, the caption and the on-screen notes. PlayStarting
 * either lets an open already on its way start playing, opens an entry through the list, or
 * resumes the loaded file. An empty LoadedFileName means nothing is loaded, and the state,
 * position and seek methods test it before they ask Video. FSpeedOn marks speed play on top of
 * Video's own state, and FMediaGeneration changes whenever a file is loaded or forgotten, so
 * delayed steps can tell that theirs is gone. The player is created separately, so the methods
 * have to cope with a null FPlayer.
 */
#include "mainwindow/MainPlayback.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "core/SettingsSnapshot.h"
#include "foundation/FileNameBytes.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "mainwindow/MainMenuPlayer.h"
#include "mainwindow/PlaybackDialogs.h"
#include "playback/Player.h"
#include "playback/ScreenshotDir.h"
#include "playback/SoundGlobal.h"
#include "playback/TimeText.h"
#include "playback/VideoPropsModel.h"
#include "playlist/PlayEntry.h"

namespace qv {

TMainPlayback::TMainPlayback(TPlaybackWindow& window, TRoles roles, TPlayerRoles player,
                             SystemVolume& systemVolume, TCorePrefs* (*prefs)())
    : Window(window), Roles(roles), Host(player), SystemVol(systemVolume), Prefs(prefs) {
    // One shot at a time: StartPosDurInfoTimer works out a new interval from the current position
    // for each round.
    FPosDurInfo.setSingleShot(true);
    QObject::connect(&FPosDurInfo, &QTimer::timeout, &FContext, [this] { ShowPosDurInfo(); });
}

// The models go before the player, because the video model was made with a reference to it and the
// sound object was handed its Video pointer.
TMainPlayback::~TMainPlayback() {
    ReleaseModels();
    ReleasePlayer();
}

// ---- The player and its models ----

TPlayer& TMainPlayback::CreatePlayer(TSymbolResolver resolver) {
    // Assigning here destroys an earlier player, so models made from that one have to be released
    // first.
    FPlayer = std::make_unique<TPlayer>(Host, std::move(resolver));
    return *FPlayer;
}

void TMainPlayback::Initialize() {
    FMuted = St().stVolumeMute;
}

void TMainPlayback::Finalize() {
    // The picture model's named models live in the core's manager, which outlives this call only.
    FVideoModel.reset();
    // The window's volume is capped at 100 before it becomes a fraction: 60 gives 0.6, and 130
    // gives 1.0. Without both settings the master volume is restored instead, and nothing happens
    // if the sound object was never made.
    if (FSoundGlobal && St().stVolumeMaster && St().stVolumeMasterUseSystemVol)
        FSoundGlobal->SetGlobalVolume(float(std::min(Window.Volume(), 100)) / 100.0f);
    else if (FSoundGlobal)
        FSoundGlobal->RestoreMasterVolume();
}

void TMainPlayback::ReleaseModels() {
    FVideoModel.reset();
    FSoundGlobal.reset();
}

void TMainPlayback::ReleasePlayer() {
    FPlayer.reset();
}

void TMainPlayback::MediaLoaded(bool hasVideo) {
    // The new number makes seeks still queued by FrameStep for the previous file do nothing.
    ++FMediaGeneration;
    FHasVideo = hasVideo;
    if (!FPlayer)
        return;
    // The model is made at the first load and kept for later files, so its states have to be reset
    // for each one.
    if (!FVideoModel)
        FVideoModel = std::make_unique<TVideoPropsModel>(Core ? Core->MdlMgr() : nullptr, Host, *FPlayer);
    FVideoModel->ResetStates();
}

void TMainPlayback::DiscPlaylistOpened() {
    if (FPlayer)
        FHasVideo = FPlayer->Video->HasVideo();
}

// Empty until a file has been loaded while a player exists, since MediaLoaded makes the model.
std::optional<std::pair<int, int>> TMainPlayback::VideoRatio() const {
    if (!FVideoModel)
        return std::nullopt;
    return std::make_pair(FVideoModel->Ratio.x(), FVideoModel->Ratio.y());
}

TSoundGlobal& TMainPlayback::SoundGlobal() {
    if (!FSoundGlobal)
        FSoundGlobal = std::make_unique<TSoundGlobal>(Host, SystemVol);
    // Set at every call, not just at creation, because the player may have been made or released
    // since; without a player the facade is null.
    FSoundGlobal->SetFacade(FPlayer ? FPlayer->Video.get() : nullptr);
    return *FSoundGlobal;
}

// ---- The state of what plays ----

QString TMainPlayback::LoadedFileName() const {
    return FPlayer ? FPlayer->LoadedFileName : QString();
}

// The loaded name decides about stopped before Video is asked. Speed play replaces only psPlaying,
// so a paused file reports psPaused whatever FSpeedOn says.
TPlayerState TMainPlayback::GetPlayerState() const {
    if (!FPlayer || FPlayer->LoadedFileName.isEmpty())
        return psStopped;
    const TPlayerState state = FPlayer->Video->GetPlayerState();
    return state == psPlaying && FSpeedOn ? psSpeedPlay : state;
}

bool TMainPlayback::PlayerReady() const {
    return FPlayer && FPlayer->Video->HasLibrary();
}

qint64 TMainPlayback::Position() const {
    return FPlayer && !FPlayer->LoadedFileName.isEmpty() ? FPlayer->Video->GetPlayingPos() : 0;
}

// Unlike Position, this does not depend on a loaded name: it gives whatever FDur holds, and 0 only
// without a player.
qint64 TMainPlayback::Duration() const {
    return FPlayer ? FPlayer->FDur : 0;
}

bool TMainPlayback::ScreenShotEnabled() const {
    return !LoadedFileName().isEmpty() && FHasVideo;
}

// ---- Play, pause, stop, speed play ----

void TMainPlayback::ApplyMirrors(TPlayAction action) {
    Window.ShowPlayAction(action);
}

void TMainPlayback::PlayStarting(TOpenStart start) {
    Log("+TfrMain.Play");
    OS_IsDrag = false;
    Window.DisarmExitOnPause();
    if (!FPlayer) {
        Log("-TfrMain.Play");
        return;
    }
    // The optional is tested for holding a value, not for the bool inside. An open on its way is
    // therefore caught here even if it is already set to start playing, and a second press of play
    // does not open the entry again. A start that is not Plain() goes on to OpenFromList with its
    // own wishes.
    if (LoadedFileName().isEmpty() && start.Plain() && OpenStartsPaused()) {
        // The list's file is on its way: it starts playing, with the rest of its start.
        SetOpenStartsPaused(false);
        Log("-TfrMain.Play");
        return;
    }
    if (LoadedFileName().isEmpty()) {
        OpenFromList(std::move(start));
        Log("-TfrMain.Play");
        return;
    }
    Window.DropForeignIntervals();
    // Has to run before FSpeedOn is cleared, as the flag tells that FNormSpeedVol holds the volume
    // from before speed play.
    if (FSpeedOn && St().stAdvSpeedVolume && Volume() != FNormSpeedVol)
        SetVolume(FNormSpeedVol);
    FSpeedOn = false;
    FPlayer->Video->SetPlaybackRate(1.0f, false);
    FPlayer->Video->PlayMedia();
    ApplyMirrors(TPlayAction::PlayLoaded);
    if (FHasVideo) {
        Window.KeepScreenAwake(true);
        StartPosDurInfoTimer();
    }
    Roles.Window.SetCaption(QString());
    Window.PlaybackChanged();
    Log("-TfrMain.Play");
}

// The list's open posted and not yet begun is newer than the player's own on its way, and replaces it.
std::optional<bool> TMainPlayback::OpenStartsPaused() const {
    if (const TOpenStart* posted = Window.ListOpenOnItsWay())
        return posted->StartsPaused();
    return FPlayer ? FPlayer->OpenStartsPaused() : std::nullopt;
}

// Uses the same precedence as OpenStartsPaused, so the open that was asked about is the one
// changed.
void TMainPlayback::SetOpenStartsPaused(bool paused) {
    if (TOpenStart* posted = Window.ListOpenOnItsWay())
        posted->SetStartsPaused(paused);
    else if (FPlayer)
        FPlayer->SetOpenStartsPaused(paused);
}

void TMainPlayback::OpenFromList(TOpenStart start) {
    TListRole& list = Roles.List;
    // With an empty list the user is asked for files through the application logic, and the given
    // start is not passed on.
    if (list.PlCount() == 0) {
        Log("PlaylistOpenFiles");
        if (Core && Core->AppLogic())
            Core->AppLogic()->PlayListOpenFiles();
        return;
    }
    // The selection counts only while there is no play position; an existing play position wins
    // over it.
    if (list.PlSelIndex() >= 0 && list.PlPlayPos() < 0)
        list.PlSetPlayPos(list.PlSelIndex());
    // With neither a play position nor a selection, -1 becomes 0 and the first entry opens.
    list.PlPlayEntry(std::max(list.PlPlayPos(), 0), std::move(start));
}

void TMainPlayback::Pause() {
    Log("TfrMain.Pause");
    // These steps come before the state check, so the timer stops and the screen may sleep even
    // when the file is already paused or nothing is loaded.
    FPosDurInfo.stop();
    Window.KeepScreenAwake(false);
    Window.DisarmExitOnPause();
    // Read before PauseMedia, since afterwards it could not tell a fresh pause from a repeated
    // one. Speed play passes this check and is paused like normal play.
    const TPlayerState state = GetPlayerState();
    if (!FPlayer || state == psPaused || state == psStopped)
        return;
    FPlayer->Video->PauseMedia();
    FSpeedOn = false;
    Window.PauseBegins(St().stExitOnPause > 0);
    ApplyMirrors(TPlayAction::Pause);
    TPauseMessageInput in;
    in.CommandText = Lang(TCommandCenter::GetCommandName(QVC_PLAYBACK_STOP));
    in.LoadedFileName = LoadedFileName();
    in.Pos = Position();
    in.Dur = Duration();
    in.ShowPauseTime = St().stShowPauseTime;
    in.ShowTotalTime = St().stShowOSDTotalTime;
    in.ShowNamePause = St().stShowNamePause;
    in.TagsName = Window.TagsTitle(in.LoadedFileName);
    const QString message = PauseMessage(in);
    if (!message.isEmpty())
        Roles.Window.Info(message);
    Window.PlaybackChanged();
}

// The loaded file is let go: its name, its picture and its place are forgotten (the place shown stays for
// a reload in place, which brings the file back there).
void TMainPlayback::ForgetLoadedFile() {
    if (FPlayer)
        FPlayer->LoadedFileName.clear();
    // Counted here as well as on loading, so queued seeks are dropped even if no other file
    // follows.
    ++FMediaGeneration;
    FHasVideo = false;
    if (!Reopening())
        Window.ForgetShownPosition();  // the next file's open may take a while: its bar starts at the start
}

void TMainPlayback::RunByItself(const std::function<void()>& steps) {
    // A depth rather than a flag, so nested calls keep the mark until the outermost one ends. The
    // destructor takes it back even when steps throws.
    struct TDepth {
        int& depth;
        explicit TDepth(int& d) : depth(d) { ++depth; }
        ~TDepth() { --depth; }
    } scope(FByItself);
    steps();
}

void TMainPlayback::Stop() {
    Log("+TfrMain.Stop");
    CountChoice();
    FReloadAgain.reset();
    if (FPlayer)
        FPlayer->TakeOpenedStart();  // nothing of an open is brought back after the stop
    Window.DisarmExitOnPause();
    FSpeedOn = false;
    dxva_desc.clear();
    FPosDurInfo.stop();
    Window.KeepScreenAwake(false);
    if (FPlayer)
        FPlayer->Video->StopMedia();
    Host.Env.setPrefText("Last.PlayListIdx", QString::number(Roles.List.PlPlayPos()));
    // Comes before the window is told, so that whoever asks for the state from there on gets
    // psStopped and position 0.
    ForgetLoadedFile();
    Window.ShowNothingLoaded();
    ApplyMirrors(TPlayAction::Stop);
    Host.View.showLogo();
    if (St().stOnTopIdx == 2)
        Window.LeaveStayOnTop();
    Roles.Window.SetCaption(QString());
    Window.PlaybackChanged();
    Log("-TfrMain.Stop");
}

// The bare stop: the media ends and the file is forgotten, but the logo, buttons, caption and
// stored list index that Stop handles are left alone.
void TMainPlayback::StopMedia() {
    if (!FPlayer)
        return;
    FPlayer->Video->StopMedia();
    ForgetLoadedFile();
}

void TMainPlayback::SpeedPlay(bool restart) {
    Log("TfrMain.SpeedPlay");
    if (!FPlayer || LoadedFileName().isEmpty())
        return;
    Window.DisarmExitOnPause();
    // Without restart the command is a toggle, and a second press returns to normal play. With
    // restart the rate is read from the settings again and applied while speed play goes on.
    if (!restart && FSpeedOn) {
        Play();
        Roles.Window.Info(Lang(TCommandCenter::GetCommandName(QVC_PLAYBACK_PLAY)));
        return;
    }
    const TPlayerState state = FPlayer->Video->GetPlayerState();
    FSpeedRate = St().stSpeedPlayRate;
    // The setting counts tenths: 25 gives a rate of 2.5.
    const float rate = FSpeedRate / 10.0f;
    FPlayer->Video->SetPlaybackRate(rate, true);
    if (state == psPaused)
        FPlayer->Video->PlayMedia();
    // Saved only on entering speed play. On a restart the current volume may already be the
    // adjusted one, and saving that would lose the normal volume, from which the adjusted one is
    // computed below.
    if (!FSpeedOn)
        FNormSpeedVol = Volume();
    FSpeedOn = true;
    ApplyMirrors(TPlayAction::SpeedPlayOn);
    Window.SetModel("Player.RadioRecord", 0);
    if (St().stAdvSpeedVolume)
        SetVolume(SpeedPlayVolume(rate, FNormSpeedVol, St().stProcVolSpeed));
    Roles.Window.Info(Lang(TCommandCenter::GetCommandName(QVC_PLAYBACK_SPEED_PLAY)) + ": " +
                      SpeedRateText(FSpeedRate));
    StartPosDurInfoTimer();
    Window.PlaybackChanged();
}

// Marks speed play and keeps the normal volume without setting a rate. As the flag is then on, a
// following SpeedPlay needs restart to apply the rate; without it, it would go back to normal
// play.
void TMainPlayback::SpeedPlayPressed() {
    if (!FSpeedOn)
        FNormSpeedVol = Volume();
    FSpeedOn = true;
    ApplyMirrors(TPlayAction::SpeedPlayOn);
}

void TMainPlayback::ShowStoppedButtons() {
    FSpeedOn = false;
    Window.ShowStoppedButtons();
}

// ---- Frames and seeking ----

void TMainPlayback::FrameStep() {
    if (!FPlayer || !Window.FrameStepEnabled())
        return;
    const TSettingsSnapshot& st = St();
    // The settings decide whether a step is a seek command, perhaps repeated, or a number of
    // frames for Video.
    const TFrameStepChoice choice =
        FrameStepChoice(st.stFrameStepMenu, st.stKeySeekItemIndex, st.stKeySeekTyp, st.stSeriesSeek);
    if (choice.SeekCommand) {
        const int code = choice.SeekCommand;
        const int generation = FMediaGeneration;
        auto seek = [this, code, generation] {
            // The file may have changed during the wait; the generation captured at the press
            // keeps a late seek from moving another file.
            if (Center && generation == FMediaGeneration)
                Center->ProcessCommand(code);
        };
        seek();
        // The first seek has already run, so three seeks come at 0, 300 and 600 ms. FContext as
        // receiver cancels those still waiting when this object goes.
        for (int n = 1; n < choice.Seeks; ++n)
            QTimer::singleShot(300 * n, &FContext, seek);
        return;
    }
    FPlayer->Video->FrameStep(choice.Frames);
    ApplyMirrors(TPlayAction::FrameStep);
}

void TMainPlayback::FrameBack() {
    if (!FPlayer || !Window.FrameStepEnabled())
        return;
    // Always a single frame back; the settings that can turn a forward step into a seek are not
    // consulted.
    FPlayer->Video->FrameStep(-1);
    ApplyMirrors(TPlayAction::FrameStep);
}

void TMainPlayback::SeekTo(qint64 ms) {
    if (!FPlayer || LoadedFileName().isEmpty())
        return;
    FPlayer->SeekTo(ms);
    // The jump makes the pending interval stale, so it is computed again from the new position.
    StartPosDurInfoTimer();
}

void TMainPlayback::Seek(int kind) {
    if (!FPlayer || LoadedFileName().isEmpty())
        return;
    // The number is cast without a range check, so callers must pass a value of TPlayerSeeking.
    FPlayer->Seek(TPlayerSeeking(kind));
    StartPosDurInfoTimer();
}

void TMainPlayback::StartPosDurInfoTimer() {
    const qint64 length = Duration();
    // The film has to be longer than stMinDuration; one of exactly that length gets no notes.
    // Stopping here also cancels a note left from before the setting or the file changed.
    if (!St().stShowPosDurInfO || !FHasVideo || length <= St().stMinDuration) {
        FPosDurInfo.stop();
        return;
    }
    FPosDurInfo.start(PosDurInfoInterval(length, Position()));
}

void TMainPlayback::ShowPosDurInfo() {
    const qint64 length = Duration(), pos = Position();
    // The length check also guards the divisions below. From 95% on, the note is neither shown nor
    // armed again: in a film of 7200000 ms that is from 6840000 ms. A later seek or play can start
    // the round anew.
    if (!FHasVideo || length <= 0 || 100 * pos / length >= 95)
        return;
    // The factor 101 makes up for integer division cutting off both shares: at 2400000 of 7200000
    // ms they come out as 33 and 67, where 100 would give 33 and 66.
    const QString a = TimeText::FormatHMS(pos) + " (" + QString::number(101 * pos / length) + "%)";
    const QString b =
        TimeText::FormatHMS(length - pos) + " (" + QString::number(101 * (length - pos) / length) + "%)";
    QString text = Host.Env.lang("OSD.PosDurInfo");
    text.replace(text.indexOf("%s"), 2, a);
    // The translated text may have one place only; the remaining time is then left out.
    if (text.contains("%s"))
        text.replace(text.indexOf("%s"), 2, b);
    Host.Env.info(text, St().stPlusDelay, 10);
    // Arms the next note, which keeps the round going until one of the checks ends it.
    StartPosDurInfoTimer();
}

// ---- Mute ----

void TMainPlayback::SetVolumeMuted(bool muted) {
    FMuted = muted;
    Window.ApplyVolume(false);
    Window.SetModel("Audio.Mute", muted ? 1 : 0);
}

void TMainPlayback::SoundMute() {
    FMuted = !FMuted;
    Window.ShowMuteButton(FMuted);
    // Without preferences the mute still takes effect, but is not stored.
    if (TCorePrefs* prefs = Prefs())
        StoreSetting(*prefs, "FrontEnd.Mute", Roles.Settings.Snapshot().stVolumeMute, FMuted);
    Window.ApplyVolume(true);
    Window.SetModel("Audio.Mute", FMuted ? 1 : 0);
}

// ---- Screenshots and thumbnails ----

void TMainPlayback::ScreenShot(bool toClipboard) {
    const TPlayEntry* e = Window.PlayingEntry();
    if (!FPlayer || !e)
        return;
    const QString flag = toClipboard ? QStringLiteral("True") : QStringLiteral("False");
    Log("+TfrMain.ScreenShot(" + flag + ")");
    // The name carries the time of the picture it holds, which the seek bar may show late.
    const qint64 frameTime = FPlayer->Video->TakeScreenshot();
    // A negative frame time means none was given, and the position shown by the window stands in.
    const qint64 position = frameTime >= 0 ? frameTime : Window.ShownPosition();
    QString title = e->FileName.isEmpty() ? QFileInfo(e->PathFileName).fileName() : e->FileName;
    // A title that is only the file name again (the renderer's fallback) is no tag.
    if (!e->Title.isEmpty() && e->Title != title && St().stScreenShotUseTags)
        title = TSystemHelper::GetValidFileName(e->Title, true);
    Log(" ->Pos: " + QString::number(position));
    TScreenshotSettings settings = FPlayer->Video->ScreenshotSettings();
    settings.PositionMs = position;
    // A picture for the clipboard goes through a private temporary folder, never the user's.
    QTemporaryDir scratch;
    if (toClipboard)
        settings.Folder = scratch.path();
    settings.RelatedFolder = settings.RelatedFolder && !toClipboard;
    const QString file =
        DetermineScreenshotDir(title, e->FileName, true, toClipboard, true, false, true, settings);
    Log(" ->SSFN: " + file);
    const bool saved = FPlayer->Video->SaveScreenshot(file, toClipboard);
    if (toClipboard) {
        // The picture is read back from the file just written, so the clipboard gets it only if
        // both the saving and the reading worked.
        const QImage picture(file);
        if (saved && !picture.isNull()) {
            QApplication::clipboard()->setImage(picture);
            Roles.Window.Info(Lang("OSD.ScreenshotClipbrd"));
        } else {
            Roles.Window.Info(Lang("Screenshot.Err.CB"));
        }
        // The image already holds its own pixels, so the file can go; the temporary folder is
        // removed when scratch leaves scope.
        QFile::remove(file);
    } else if (!saved) {
        Roles.Window.Info(Lang("Screenshot.Err.Save"));
    }
    Window.RepaintVideo();
    FPlayer->Video->UpdateVideo();
    Log("-TfrMain.ScreenShot(" + flag + ")");
}

void TMainPlayback::SaveThumbnails() {
    const TPlayEntry* e = Window.PlayingEntry();
    if (LoadedFileName().isEmpty() || !e || !FPlayer)
        return;
    // The options come first, and if the dialog returns false nothing is written.
    if (!Window.Dialogs().ThumbnailOptions())
        return;
    QString title = e->FileName.isEmpty() ? QFileInfo(e->PathFileName).fileName() : e->FileName;
    if (!e->Title.isEmpty())
        title = TSystemHelper::GetValidFileName(e->Title, true);
    // A new user's folders may not exist yet: they are made, as for a screenshot.
    QString folder = St().stScreenShotDir;
    if (!EnsureFolder(folder))
        folder = TSystemHelper().GetMyDocsFolder();
    // Needed for the documents folder chosen as the fallback; the configured folder was already
    // ensured above.
    EnsureFolder(folder);
    const int format = St().stScreenShotFormat;
    // A title "Film" gives "Film_thumbnail" plus the extension of the screenshot format, so the
    // sheet shares the screenshots' folder and format settings.
    const QString file =
        QDir(folder).filePath(ConfineFileName(title, true) + "_thumbnail" + ScreenshotExtension(format));
    // The player announces the sheet, or why it was not written.
    FPlayer->Video->SaveThumbs(file);
    Window.Dialogs().ThumbnailMade();
}

}  // namespace qv
