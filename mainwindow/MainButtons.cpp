/*
 * Shows the playback state on the hover buttons and in the named models. ApplyMirrors asks
 * MirrorsAfter what an action leaves behind, latches the buttons first and then writes the same
 * state to the models through SetModel. Enabled states take a separate path: EnableControls reads
 * what the window reports as loaded and sets the buttons and the position bar from it. The buttons
 * come from the global HoverButtons table, whose empty slots are passed over.
 */
#include "mainwindow/MainButtons.h"

#include <QWidget>

#include "foundation/ModelMgr.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainTrackBars.h"
#include "skin/HoverButtons.h"
#include "skin/OptiButton.h"
#include "skin/TrackBars.h"

namespace qv {

namespace {

void SetButtonDown(THButtonId id, bool down) {
    if (THoverButton* button = HoverButtons[id])
        button->SetDown(down);
}

void SetButtonEnabled(THButtonId id, bool on) {
    if (THoverButton* button = HoverButtons[id])
        button->SetFEnabled(on);
}

bool ButtonDown(THButtonId id) {
    return HoverButtons[id] && HoverButtons[id]->Down();
}

}  // namespace

TMainButtons::TMainButtons(TButtonsWindow& window, TMainTrackBars& bars) : Window(window), Bars(bars) {}

void TMainButtons::ApplyMirrors(TPlayAction action) {
    const TPlayMirrors m = MirrorsAfter(action);
    ApplyPlayButtons(action, m);
    SetModel("App.SuperPlay", m.SuperPlay);
    SetModel("Playback.Play", m.PlaybackPlay);
    SetModel("Playback.Stop", m.PlaybackStop);
    SetModel("Player.SpeedPlay", m.SpeedPlay);
}

void TMainButtons::ApplyPlayButtons(TPlayAction action, const TPlayMirrors& m) {
    SetButtonDown(hiPlay, m.PlayDown);
    SetButtonDown(hiStop, m.StopDown);
    SetButtonDown(hiSpeedPlay, m.SpeedPlayDown);
    // A frame step leaves the radio record button as it is; the other actions release it.
    if (action != TPlayAction::FrameStep)
        SetButtonDown(hiRadioRecord, false);
    // Only two actions touch this latch: a frame step sets it and PlayLoaded releases it. After
    // any other action it stays as it was.
    if (action == TPlayAction::FrameStep)
        SetButtonDown(hiFrameStep, true);
    else if (action == TPlayAction::PlayLoaded)
        SetButtonDown(hiFrameStep, false);
}

void TMainButtons::SetModel(const QString& name, int value) {
    TModelManager* models = Window.Models();
    if (!models)
        return;
    // The flag is raised only around the write, so a handler run by SetSInt32 can tell a mirrored
    // value from a click. The former value is put back instead of false, because a nested call
    // would otherwise clear the flag for the outer one.
    const bool wasUnpressing = JustUnpress;
    JustUnpress = true;
    models->SetSInt32(name, value);
    JustUnpress = wasUnpressing;
}

void TMainButtons::ShowStoppedButtons() {
    SetButtonDown(hiPlay, false);
    SetButtonDown(hiStop, true);
    SetButtonDown(hiSpeedPlay, false);
    SetButtonDown(hiRadioRecord, false);
    SetModel("App.SuperPlay", 0);
}

void TMainButtons::ShowMuteButton(bool down) {
    SetButtonDown(hiMute, down);
}

void TMainButtons::EnableControls(bool enable) {
    const TLoadedMedia media = Window.LoadedMedia();
    // HasVideo counts only together with a player and a loaded file, so a leftover value cannot
    // enable the video buttons.
    const bool hasVideo = media.PlayerMade && media.FileLoaded && media.HasVideo;
    SetButtonEnabled(hiPlay, true);
    SetButtonEnabled(hiStop, enable);
    SetButtonEnabled(hiSpeedPlay, enable);
    Bars.PositionBar()->setEnabled(enable);
    if (!media.PlayerMade) {
        SetButtonEnabled(hiAudioDec, true);
        SetButtonEnabled(hiVideoDec, true);
    } else if (!media.FileLoaded) {
        SetButtonEnabled(hiAudioDec, true);
        // No file is loaded in this branch, so hasVideo is false and the video decoder button goes
        // off, while the audio one stays usable.
        SetButtonEnabled(hiVideoDec, hasVideo);
    } else {
        SetButtonEnabled(hiAudioDec, media.HasAudio);
        SetButtonEnabled(hiVideoDec, hasVideo);
    }
    SetButtonEnabled(hiSubtitles, enable);
    SetButtonEnabled(hiFilters, enable);
    SetButtonEnabled(hiInfo, !Window.PlayListEmpty());
    SetButtonEnabled(hiFrameStep, hasVideo);
    SetButtonEnabled(hiScreenShot, hasVideo);
}

void TMainButtons::ShowNothingLoaded() {
    // Must come first: without a player EnableControls turns the video decoder button on, and the
    // lines after it settle both decoder buttons the same way for every case.
    EnableControls(false);
    SetButtonEnabled(hiAudioDec, true);
    SetButtonEnabled(hiVideoDec, false);
}

bool TMainButtons::ButtonEnabled(int id) const {
    return HoverButtons[id] && HoverButtons[id]->Enabled();
}

bool TMainButtons::FrameStepHeld() const {
    return ButtonDown(hiFrameStep);
}

void TMainButtons::SetPrevNextEnabled(bool prev, bool next) {
    for (QWidget* panel : Window.StepButtonPanels()) {
        if (!panel)
            continue;
        // The search goes through nested children too, and buttons are told apart by the name of
        // their link, so several buttons with one link all follow.
        for (TOptiButton* button : panel->findChildren<TOptiButton*>()) {
            if (button->Link.Name() == QLatin1String("PlayList.Prev"))
                button->setEnabled(prev);
            else if (button->Link.Name() == QLatin1String("PlayList.Next"))
                button->setEnabled(next);
        }
    }
}

}  // namespace qv
