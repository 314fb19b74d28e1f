// Play, pause, stop, speed play and seeking as the window runs them.
#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "foundation/ModelMgr.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainCaption.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainPlayControl.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/PlayListWindows.h"
#include "playback/Player.h"
#include "playback/TimeText.h"
#include "playlist/PlayEntry.h"
#include "skin/HoverButtons.h"
#include "skin/TrackBars.h"

namespace qv {

QString TfrMain::LoadedFileName() const {
    return FPlayer ? FPlayer->LoadedFileName : QString();
}

TPlayerState TfrMain::GetPlayerState() const {
    if (!FPlayer || FPlayer->LoadedFileName.isEmpty())
        return psStopped;
    const TPlayerState state = FPlayer->Video->GetPlayerState();
    return state == psPlaying && FSpeedOn ? psSpeedPlay : state;
}

bool TfrMain::PlayerReady() const {
    return FPlayer && FPlayer->Video->HasLibrary();
}

bool TfrMain::IsRadio() const {
    return FStation.IsStation();
}

// Mirrors a state in a model; the model's own handler must not act on it as on a click.
void TfrMain::SetModel(const QString& name, int value) {
    if (!Core || !Core->MdlMgr())
        return;
    const bool wasUnpressing = JustUnpress;
    JustUnpress = true;
    Core->MdlMgr()->SetSInt32(name, value);
    JustUnpress = wasUnpressing;
}

void TfrMain::ApplyMirrors(TPlayAction action) {
    const TPlayMirrors m = MirrorsAfter(action);
    ApplyPlayButtons(action, m);
    SetModel("App.SuperPlay", m.SuperPlay);
    SetModel("Playback.Play", m.PlaybackPlay);
    SetModel("Playback.Stop", m.PlaybackStop);
    SetModel("Player.SpeedPlay", m.SpeedPlay);
}

void TfrMain::Play() {
    Log("+TfrMain.Play");
    OS_IsDrag = false;
    FTimers->ExitOnPause = false;
    if (!FPlayer) {
        Log("-TfrMain.Play");
        return;
    }
    if (LoadedFileName().isEmpty()) {
        if (PlCount() == 0) {
            Log("PlaylistOpenFiles");
            if (Core && Core->AppLogic())
                Core->AppLogic()->PlayListOpenFiles();
        } else {
            if (PlSelIndex() >= 0 && PlPlayPos() < 0)
                PlSetPlayPos(PlSelIndex());
            PlPlayEntry(std::max(PlPlayPos(), 0));
        }
        Log("-TfrMain.Play");
        return;
    }
    DropForeignIntervals();
    if (FSpeedOn && st.stAdvSpeedVolume && Volume() != FNormSpeedVol)
        SetVolume(FNormSpeedVol);
    FSpeedOn = false;
    FPlayer->Video->SetPlaybackRate(1.0f, false);
    FPlayer->Video->PlayMedia();
    ApplyMirrors(TPlayAction::PlayLoaded);
    if (FHasVideo) {
        FDesktop->SupressScreenSaver(true);
        StartPosDurInfoTimer();
    }
    SetCaption(QString());
    FollowInSeparateWindow();
    Log("-TfrMain.Play");
}

void TfrMain::Pause() {
    Log("TfrMain.Pause");
    tmrPosDurInfo.stop();
    FDesktop->SupressScreenSaver(false);
    FTimers->ExitOnPause = false;
    const TPlayerState state = GetPlayerState();
    if (!FPlayer || state == psPaused || state == psStopped)
        return;
    FPlayer->Video->PauseMedia();
    FSpeedOn = false;
    FTimers->KolSecPause = 0;
    FTimers->ExitOnPause = st.stExitOnPause > 0;
    ApplyMirrors(TPlayAction::Pause);
    TPauseMessageInput in;
    in.CommandText = lang(TCommandCenter::GetCommandName(QVC_PLAYBACK_STOP));
    in.LoadedFileName = LoadedFileName();
    in.Pos = Position();
    in.Dur = Duration();
    in.ShowPauseTime = st.stShowPauseTime;
    in.ShowTotalTime = st.stShowOSDTotalTime;
    in.ShowNamePause = st.stShowNamePause;
    if (const TPlayEntry* e = PlayingEntry(); e && e->PathFileName == in.LoadedFileName)
        in.TagsName = TagsCaption(st.stCaptionFromTags, *FPlayList, *e);
    const QString message = PauseMessage(in);
    if (!message.isEmpty())
        Info(message);
    FollowInSeparateWindow();
}

void TfrMain::Stop() {
    Log("+TfrMain.Stop");
    FTimers->ExitOnPause = false;
    FSpeedOn = false;
    dxva_desc.clear();
    tmrPosDurInfo.stop();
    FDesktop->SupressScreenSaver(false);
    if (FPlayer)
        FPlayer->Video->StopMedia();
    setPrefText("Last.PlayListIdx", QString::number(PlPlayPos()));
    if (FPlayer)
        FPlayer->LoadedFileName.clear();
    ++FMediaGeneration;
    FHasVideo = false;
    FTimers->FGlobalPos = FTimers->FGlobalDur = 0;
    tbPos->SetPosition(0);  // the next file's open may take a while: its bar starts at the start
    EnableControls(false);
    if (HoverButtons[hiAudioDec])
        HoverButtons[hiAudioDec]->SetFEnabled(true);
    if (HoverButtons[hiVideoDec])
        HoverButtons[hiVideoDec]->SetFEnabled(false);
    ApplyMirrors(TPlayAction::Stop);
    showLogo();
    if (st.stOnTopIdx == 2)
        Layout().SetStayOnTop(false);
    SetCaption(QString());
    FollowInSeparateWindow();
    Log("-TfrMain.Stop");
}

void TfrMain::StopMedia() {
    if (!FPlayer)
        return;
    FPlayer->Video->StopMedia();
    FPlayer->LoadedFileName.clear();
    ++FMediaGeneration;
    FHasVideo = false;
    FTimers->FGlobalPos = FTimers->FGlobalDur = 0;
    tbPos->SetPosition(0);
}

void TfrMain::SpeedPlay(bool restart) {
    Log("TfrMain.SpeedPlay");
    if (!FPlayer || LoadedFileName().isEmpty())
        return;
    FTimers->ExitOnPause = false;
    if (!restart && FSpeedOn) {
        Play();
        Info(lang(TCommandCenter::GetCommandName(QVC_PLAYBACK_PLAY)));
        return;
    }
    const TPlayerState state = FPlayer->Video->GetPlayerState();
    FSpeedRate = st.stSpeedPlayRate;
    const float rate = FSpeedRate / 10.0f;
    FPlayer->Video->SetPlaybackRate(rate, true);
    if (state == psPaused)
        FPlayer->Video->PlayMedia();
    if (!FSpeedOn)
        FNormSpeedVol = Volume();
    FSpeedOn = true;
    ApplyMirrors(TPlayAction::SpeedPlayOn);
    SetModel("Player.RadioRecord", 0);
    if (st.stAdvSpeedVolume)
        SetVolume(SpeedPlayVolume(rate, FNormSpeedVol, st.stProcVolSpeed));
    Info(lang(TCommandCenter::GetCommandName(QVC_PLAYBACK_SPEED_PLAY)) + ": " + SpeedRateText(FSpeedRate));
    StartPosDurInfoTimer();
    FollowInSeparateWindow();
}

void TfrMain::FollowInSeparateWindow() {
    if (FPlWindows)
        FPlWindows->PlaybackChanged();
}

void TfrMain::FrameStep() {
    if (!FPlayer || !ButtonEnabled(hiFrameStep))
        return;
    const TFrameStepChoice choice =
        FrameStepChoice(st.stFrameStepMenu, st.stKeySeekItemIndex, st.stKeySeekTyp, st.stSeriesSeek);
    if (choice.SeekCommand) {
        const int code = choice.SeekCommand;
        const int generation = FMediaGeneration;
        auto seek = [this, code, generation] {
            if (Center && generation == FMediaGeneration)
                Center->ProcessCommand(code);
        };
        seek();
        for (int n = 1; n < choice.Seeks; ++n)
            QTimer::singleShot(300 * n, this, seek);
        return;
    }
    FPlayer->Video->FrameStep(choice.Frames);
    ApplyMirrors(TPlayAction::FrameStep);
}

void TfrMain::FrameBack() {
    if (!FPlayer || !ButtonEnabled(hiFrameStep))
        return;
    FPlayer->Video->FrameStep(-1);
    ApplyMirrors(TPlayAction::FrameStep);
}

qint64 TfrMain::Position() const {
    return FPlayer && !FPlayer->LoadedFileName.isEmpty() ? FPlayer->Video->GetPlayingPos() : 0;
}

qint64 TfrMain::Duration() const {
    return FPlayer ? FPlayer->FDur : 0;
}

void TfrMain::SeekTo(qint64 ms) {
    if (!FPlayer || LoadedFileName().isEmpty())
        return;
    FPlayer->SeekTo(ms);
    StartPosDurInfoTimer();
}

void TfrMain::Seek(int kind) {
    if (!FPlayer || LoadedFileName().isEmpty())
        return;
    FPlayer->Seek(TPlayerSeeking(kind));
    StartPosDurInfoTimer();
}

void TfrMain::StartPosDurInfoTimer() {
    const qint64 length = Duration();
    if (!st.stShowPosDurInfO || !FHasVideo || length <= st.stMinDuration) {
        tmrPosDurInfo.stop();
        return;
    }
    tmrPosDurInfo.start(PosDurInfoInterval(length, Position()));
}

void TfrMain::ShowPosDurInfo() {
    const qint64 length = Duration(), pos = Position();
    if (!FHasVideo || length <= 0 || 100 * pos / length >= 95)
        return;
    const QString a = TimeText::FormatHMS(pos) + " (" + QString::number(101 * pos / length) + "%)";
    const QString b =
        TimeText::FormatHMS(length - pos) + " (" + QString::number(101 * (length - pos) / length) + "%)";
    QString text = lang("OSD.PosDurInfo");
    text.replace(text.indexOf("%s"), 2, a);
    if (text.contains("%s"))
        text.replace(text.indexOf("%s"), 2, b);
    Info(text);
    StartPosDurInfoTimer();
}

}  // namespace qv
