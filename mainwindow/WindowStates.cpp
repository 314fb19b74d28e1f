/*
 * Takes the main window out of sight and back, pausing playback on the way out and resuming it on
 * return. Minimize and Restore carry out the program's own requests, while OnAppMinimize and
 * OnAppRestore follow up what the desktop has already done to the window. Both pairs share
 * playStateToMinimize, which remembers that playback was running. Pause and resume use the same
 * toggling command, so the player's state is generally checked before it is sent.
 */
#include "mainwindow/WindowStates.h"

#include "core/CmdCodes.h"
#include "foundation/OtherGlobalVars.h"

namespace qv {

void TWindowStates::Minimize() {
    Host.Log("TfrMain.Minimize");
    originalMinimize = true;
    // The state is read before the pause command can change it; PredState later tells OnAppRestore
    // whether to return to speed play.
    const TPlayerState state = Host.PlayerState();
    playStateToMinimize = Playing(state);
    PredState = state;
    // Hiding with hideFromBoss at 1 pauses whatever the setting says, and also a file without
    // video.
    if (((Host.PauseOnMinimize() && Host.HasVideo()) || hideFromBoss == 1) && Playing(state))
        Host.Cmd(QVC_PLAYBACK_STOP_PLAY);
    // Minimising takes the tool windows along, as the whole application goes.
    Host.SecondWindowHide();
    if (TrayUsed <= 0) {
        if (hideFromBoss == 1)
            Host.HideWindow();
        else
            Host.IconifyWindow();
        return;
    }
    if (TrayUsed == 1)
        Host.AddTrayIcon();
    AppInTrayNow = true;
    Host.HideWindow();
    // With hideFromBoss at 1 the tray icon goes as well, including the one just added for mode 1.
    if (hideFromBoss == 1)
        Host.DeleteTrayIcon();
}

void TWindowStates::Restore() {
    Host.Log("TfrMain.Restore");
    originalMinimize = false;
    // This has to run before ShowWindow, which would make the visibility test fail and leave the
    // icons as they were.
    if (TrayUsed > 0 && !Host.WindowVisible()) {
        if (hideFromBoss != 0 && (TrayUsed == 2 || TrayUsed == 3))
            Host.AddTrayIcon();
        if (TrayUsed == 1)
            Host.DeleteTrayIcon();
    }
    Host.ShowWindow();
    Host.SecondWindowShow();
    Host.RestoreMinimizedWindows();
    hideFromBoss = 2;
    if (!Host.FileLoaded())
        return;
    // The psPaused test keeps the toggle from pausing a film that is already playing again.
    if (Host.RestorePlaybackOnRestore() && Host.HasVideo() && playStateToMinimize &&
        Host.PlayerState() == psPaused)
        Host.Cmd(QVC_PLAYBACK_STOP_PLAY);
    else if (HideFromBossStatus == psPlaying || HideFromBossStatus == psSpeedPlay)
        Host.Cmd(QVC_PLAYBACK_STOP_PLAY);
}

void TWindowStates::ToggleMinimize() {
    Host.Log("TfrMain.ToggleMinimize");
    if (Host.WindowVisible() && !Host.WindowIconic()) {
        Minimize();
    } else {
        Restore();
        // Restore leaves this flag alone, so it is cleared here.
        AppInTrayNow = false;
    }
}

bool TWindowStates::IsMinimized() const {
    // With a tray mode the window is hidden, not iconified, so visibility is what counts.
    return TrayUsed > 0 ? !Host.WindowVisible() : Host.WindowIconic();
}

void TWindowStates::OnAppMinimize() {
    Host.Log("TfrMain.OnAppMinimize");
    const TPlayerState state = Host.PlayerState();
    // Only running playback is paused: the play/pause command would start a stopped file.
    if (Playing(state) && Host.PauseOnMinimize() && Host.FileLoaded() && Host.HasVideo()) {
        playStateToMinimize = true;
        Host.Cmd(QVC_PLAYBACK_STOP_PLAY);
    }
    // Minimised by the desktop too, the window takes its tool windows along and brings them back.
    Host.SecondWindowHide();
}

void TWindowStates::OnAppRestore() {
    Host.Log("TfrMain.OnAppRestore");
    if (Host.PlayerState() == psPaused && playStateToMinimize && Host.RestorePlaybackOnRestore()) {
        Host.Cmd(QVC_PLAYBACK_STOP_PLAY);
        // The toggle may bring back normal playback only, so the state is read again before speed
        // play is requested.
        if (PredState == psSpeedPlay && Host.PlayerState() != psSpeedPlay)
            Host.Cmd(QVC_PLAYBACK_SPEED_PLAY);
        // Cleared so that a second restore notice does not resume a film the user has paused
        // since.
        playStateToMinimize = false;
    }
    if (TrayUsed <= 0)
        originalMinimize = false;
    Host.SecondWindowShow();
}

}  // namespace qv
