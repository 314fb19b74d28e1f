// The window's side of playback: the play buttons and their models mirror the player's state, and the
// playback collaborator is given the buttons, bars and timers it asks for.
#include "core/CmdC.h"
#include "core/QVCore.h"
#include "foundation/ModelMgr.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainCaption.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainIntervals.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainPlayControl.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/PlaybackDialogs.h"
#include "mainwindow/VideoPanel.h"
#include "playlist/PlayEntry.h"
#include "skin/HoverButtons.h"
#include "skin/TrackBars.h"

namespace qv {

// ---- What playback asks of the window

class TfrMain::TPlaybackAdapter : public TPlaybackWindow {
public:
    explicit TPlaybackAdapter(TfrMain& form) : F(form) {}

    void ShowPlayAction(TPlayAction action) override { F.ApplyMirrors(action); }
    void SetModel(const QString& name, int value) override { F.SetModel(name, value); }
    void ShowStoppedButtons() override { F.ShowStoppedButtonsOnly(); }
    void ShowMuteButton(bool down) override {
        if (THoverButton* button = HoverButtons[hiMute])
            button->SetDown(down);
    }
    void ShowNothingLoaded() override {
        F.EnableControls(false);
        if (HoverButtons[hiAudioDec])
            HoverButtons[hiAudioDec]->SetFEnabled(true);
        if (HoverButtons[hiVideoDec])
            HoverButtons[hiVideoDec]->SetFEnabled(false);
    }
    void ForgetShownPosition() override {
        F.FTimers->FGlobalPos = F.FTimers->FGlobalDur = 0;
        F.tbPos->SetPosition(0);
    }
    qint64 ShownPosition() const override { return F.FTimers->FGlobalPos; }
    void DisarmExitOnPause() override { F.FTimers->ExitOnPause = false; }
    void PauseBegins(bool exitOnPause) override {
        F.FTimers->KolSecPause = 0;
        F.FTimers->ExitOnPause = exitOnPause;
    }
    bool FrameStepEnabled() const override { return F.ButtonEnabled(hiFrameStep); }
    bool FrameStepHeld() const override { return F.FrameStepHeld(); }
    void PlaybackChanged() override { F.ListView().FollowInSeparateWindow(); }
    void DropForeignIntervals() override { F.Intervals().DropForeign(); }
    void KeepScreenAwake(bool on) override { F.FDesktop->SupressScreenSaver(on); }
    void LeaveStayOnTop() override { F.Layout().SetStayOnTop(false); }
    QString TagsTitle(const QString& loadedFileName) const override {
        const TPlayEntry* e = F.List().PlayingEntry();
        if (!e || e->PathFileName != loadedFileName)
            return {};
        return TagsCaption(F.st.stCaptionFromTags, F.PlayList(), *e);
    }
    const TPlayEntry* PlayingEntry() const override { return F.List().PlayingEntry(); }
    TPlaybackDialogs& Dialogs() override { return F.Tools().Dialogs(); }
    void RepaintVideo() override { F.pnVideo->update(); }
    int Volume() const override { return F.Volume(); }
    void SetVolume(int volume) override { F.SetVolume(volume); }
    void MoveVolumeBar(int pos) override { F.MoveVolumeBar(pos); }
    void ApplyVolume(bool showInfo) override { F.ApplyVolume(showInfo); }
    qint64 SeekBarPosition() const override { return F.SeekBarPosition(); }
    void ClearSeekBarMarks() override { F.ClearSeekBarMarks(); }
    void SetSeekBarMark(int index, qint64 pos) override { F.SetSeekBarMark(index, pos); }
    void SubsLoadExternal(const QString& fileName) override { F.SubsLoadExternal(fileName); }
    void RecordHistory() override { F.History().SaveOnExit(); }
    void RememberPlayPosition() override { F.List().RememberPlayPosition(); }

private:
    TfrMain& F;
};

std::unique_ptr<TPlaybackWindow> TfrMain::MakePlaybackWindow() {
    return std::make_unique<TPlaybackAdapter>(*this);
}

// ---- The player's questions the playback collaborator answers

TPlayer* TfrMain::Player() const {
    return FPlayback->Player();
}

TVideoPropsModel* TfrMain::VideoModel() const {
    return FPlayback->VideoModel();
}

bool TfrMain::ScreenShotEnabled() const {
    return FPlayback->ScreenShotEnabled();
}

void TfrMain::ScreenShot(bool toClipboard) {
    FPlayback->ScreenShot(toClipboard);
}

void TfrMain::SaveThumbnails() {
    FPlayback->SaveThumbnails();
}

void TfrMain::SoundMute() {
    FPlayback->SoundMute();
}

// ---- The buttons and models that mirror the player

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

}  // namespace qv
