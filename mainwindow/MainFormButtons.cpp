// The latched play, stop, speed-play and frame-step buttons of the main window, and the questions and
// pickers the core asks the window about.
#include <QApplication>
#include <QMessageBox>

#include "foundation/ModelMgr.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/VideoMouse.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"
#include "skin/HoverButtons.h"
#include "skin/TrackBars.h"

namespace qv {

namespace {

void SetButtonDown(THButtonId id, bool down) {
    if (THoverButton* button = HoverButtons[id])
        button->SetDown(down);
}

bool ButtonDown(THButtonId id) {
    return HoverButtons[id] && HoverButtons[id]->Down();
}

}  // namespace

void TfrMain::ApplyPlayButtons(TPlayAction action, const TPlayMirrors& m) {
    SetButtonDown(hiPlay, m.PlayDown);
    SetButtonDown(hiStop, m.StopDown);
    SetButtonDown(hiSpeedPlay, m.SpeedPlayDown);
    if (action != TPlayAction::FrameStep)
        SetButtonDown(hiRadioRecord, false);
    if (action == TPlayAction::FrameStep)
        SetButtonDown(hiFrameStep, true);
    else if (action == TPlayAction::PlayLoaded)
        SetButtonDown(hiFrameStep, false);
}

void TfrMain::EnableControls(bool enable) {
    auto enableButton = [](THButtonId id, bool on) {
        if (THoverButton* button = HoverButtons[id])
            button->SetFEnabled(on);
    };
    CQVPlayerVideo* video = Player() ? Player()->Video.get() : nullptr;
    const bool hasVideo = video && !FPlayback->LoadedFileName().isEmpty() && video->HasVideo();
    enableButton(hiPlay, true);
    enableButton(hiStop, enable);
    enableButton(hiSpeedPlay, enable);
    tbPos->setEnabled(enable);
    if (!video) {
        enableButton(hiAudioDec, true);
        enableButton(hiVideoDec, true);
    } else if (FPlayback->LoadedFileName().isEmpty()) {
        enableButton(hiAudioDec, true);
        enableButton(hiVideoDec, hasVideo);
    } else {
        enableButton(hiAudioDec, video->HasAudio());
        enableButton(hiVideoDec, hasVideo);
    }
    enableButton(hiSubtitles, enable);
    enableButton(hiFilters, enable);
    enableButton(hiInfo, List().PlCount() > 0);
    enableButton(hiFrameStep, hasVideo);
    enableButton(hiScreenShot, hasVideo);
}

bool TfrMain::ButtonEnabled(int id) const {
    return HoverButtons[id] && HoverButtons[id]->Enabled();
}

bool TfrMain::FrameStepHeld() const {
    return ButtonDown(hiFrameStep);
}

void TfrMain::ShowStoppedButtonsOnly() {
    SetButtonDown(hiPlay, false);
    SetButtonDown(hiStop, true);
    SetButtonDown(hiSpeedPlay, false);
    SetButtonDown(hiRadioRecord, false);
    SetModel("App.SuperPlay", 0);
}

}  // namespace qv
