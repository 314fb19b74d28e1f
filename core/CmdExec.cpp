/*
 * Carries out commands: ExecuteQVCommand takes a code, offers it to the remote picker, then routes
 * it by numeric range to the arm of its category. The arms act through Roles(), the settings
 * snapshot, the button models and shared globals, and pass codes they do not handle to Delegate,
 * which asks the main window. Compound commands send simpler codes through Core->Cmd or Center, so
 * leaving full screen, for instance, is done in one place. The arms here return true even when a
 * precondition made them do nothing, so true means taken, not done. IsCMDActive answers the
 * opposite question: whether a command's state is on now.
 */
#include "core/CmdExec.h"

#include <limits>

#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CmdExecArms.h"
#include "core/CoreAccess.h"
#include "core/DiscDrives.h"
#include "core/QVCore.h"
#include "core/TickPace.h"
#include "foundation/MediaSettings.h"
#include "foundation/ModelMgr.h"
#include "foundation/MultiLogEx.h"
#include "foundation/NotBuilt.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"

namespace qv {

// Set just before PlNext or PlPrev is called, so it already holds while the list changes entry.
bool NextByHotkey = false;
// True when the last pause interrupted speed play with stAlterSpeedPause off; the next play/pause
// then resumes at speed instead of at normal pace.
bool flPauseSpeed = false;
// The volume to go back to after a quick-seek mute. 0 means no such mute is in force, which is why
// a volume of 0 is not saved here.
int SeekVolume = 0;
// Put back to 0 by each forward or backward seek while stAdvSpeedVolume is on; a value under 4 at
// the next seek makes it a quick one.
qint64 countSeek = 0;
// var_X1 and var_X2 are the two marks set by the SET_O, SET_E, SET_OE and SET_EO commands, stored
// as 32-bit positions that are never negative.
qint32 var_X1 = 0;
qint32 var_X2 = 0;

namespace {

// Does nothing without a model manager, but Core itself must exist.
void SetModel(const QString& name, int value) {
    if (Core->MdlMgr())
        Core->MdlMgr()->SetSInt32(name, value);
}

// Flips a Boolean setting and shows the matching on-screen text.
bool ToggleSetting(const QString& key, bool& field, const QString& onText, const QString& offText) {
    const bool value = FlipSetting(Prefs(), key, field);
    Core->Info(MS(value ? onText : offText));
    return value;
}

// Clamping comes before the cast, so a large position cannot wrap to a negative one: -5 gives 0
// and 3000000000 gives 2147483647.
qint32 Narrow(qint64 position) {
    return qint32(std::clamp<qint64>(position, 0, std::numeric_limits<qint32>::max()));
}

// Decides in three steps: change how a pending opening will start, else pause, else resume. The
// order matters, because while an opening is pending the player's state does not yet speak for the
// new file.
void PlayPauseToggle() {
    // A value here means an opening is pending. Only its starting state is flipped, so two presses
    // cancel out.
    if (const std::optional<bool> paused = Roles().Playback.OpenStartsPaused()) {
        Roles().Playback.SetOpenStartsPaused(!*paused);
        return;
    }
    const TPlayerState state = Roles().Playback.GetPlayerState();
    const bool alter = Snapshot().stAlterSpeedPause;
    if (PlayPauseChoosesPause(state, alter, Roles().Playback.FrameStepHeld(),
                              Roles().Playback.SpeedPlayHeld())) {
        if (!Roles().Playback.PlayerReady())
            return;
        // Noted on each pause, so an ordinary pause also clears an earlier true.
        flPauseSpeed = state == psSpeedPlay && !alter;
        // A radio stream is stopped, not paused; the next toggle finds it stopped and goes down
        // the play path.
        if (Roles().Playback.IsRadio()) {
            Roles().Playback.Stop();
        } else {
            Roles().Playback.Pause();
        }
        return;
    }
    if (Roles().List.PlBusy())
        return;
    // Resumes the speed play that the pause cut short. With stAlterSpeedPause on, the toggle goes
    // to normal play instead.
    if (flPauseSpeed && !alter) {
        Roles().Playback.SpeedPlay(true);
        return;
    }
    // At the very end, playing on would have nothing left, so it starts over. The test for a
    // duration above 0 keeps an unknown length, where 0 equals 0, from causing a seek.
    if (Roles().Playback.Duration() > 0 && Roles().Playback.Position() == Roles().Playback.Duration())
        Roles().Playback.SeekTo(0);
    Roles().Playback.Play();
}

void ChangeSpeedRate(int code) {
    // A reference to the snapshot's field, not a copy, so the lines below work on the setting
    // itself.
    int& rate = Snapshot().stSpeedPlayRate;
    StoreSetting(Prefs(), "Video.SpeedPlayRate", rate,
                 code == QVC_PLAYBACK_SPEED_PLAY_UP ? SpeedRateUp(rate) : SpeedRateDown(rate));
    // The rate counts tenths: 15 is shown as x1.5.
    Core->Info(MS("Config.Mouse.WheelType.10") + " - " + QString::asprintf("x%1.1f", rate / 10.0));
    const TPlayerState state = Roles().Playback.GetPlayerState();
    // A running speed play is restarted so that it picks up the new rate, passing through normal
    // play first unless stAdvSpeedVolume is on. Normal playback goes over to speed play at once.
    // In other states, such as paused, only the setting changes.
    if (state == psSpeedPlay) {
        if (!Snapshot().stAdvSpeedVolume)
            Core->Cmd(QVC_PLAYBACK_PLAY);
        Roles().Playback.SpeedPlay(true);
    } else if (state == psPlaying) {
        Roles().Playback.SpeedPlay(true);
    }
}

// Mutes while seeks follow each other quickly; the main window's timer restores the volume.
void MuteQuickSeeks() {
    if (!Snapshot().stAdvSpeedVolume)
        return;
    // Volume 80 on a quick seek: SeekVolume becomes 80, then the sound is muted. The next quick
    // seek finds SeekVolume at 80, not 0, and skips, so the saved level is not overwritten by the
    // muted one. A mute the user set is left alone.
    if (countSeek < 4 && Roles().Playback.Volume() > 0 && SeekVolume == 0 && !Roles().Playback.MuteDown()) {
        SeekVolume = Roles().Playback.Volume();
        Roles().Playback.SetVolumeMuted(true);
    }
    // Reset whether or not this seek muted, so the gap is measured from the latest seek.
    countSeek = 0;
}

// Starts or stops recording a SHOUTcast stream; nothing for anything else.
void RadioRecord(bool start) {
    if (!FileLoaded() || !Roles().Radio.RadioIsShoutcast())
        return;
    if (start) {
        Roles().Radio.RadioRecStart();
    } else {
        Roles().Radio.RadioRecStop();
    }
    // The flag, the button and the model change together, after the role was told to start or
    // stop. A new way to record must keep all three in step.
    RecordRadioStatus = start;
    Roles().Radio.SetRadioRecordDown(start);
    SetModel("Player.RadioRecord", start ? 1 : 0);
    Roles().Window.SetCaption(QString());
}

bool FileArm(int code) {
    // May be null, so each use below is checked; the command then counts as taken without effect.
    TAppLogic* logic = Core->AppLogic();
    switch (code) {
        case QVC_FILE_INFO:
            Roles().Window.ClsAltCtrlShift();
            // Describes the playing file only while the playlist is hidden. Otherwise
            // QVC_FILE_INFO_PLAYLIST takes over, which prefers the selected entry.
            if (Roles().Playback.PlayerReady() && !Roles().Layout.PlayListVisible() && FileLoaded()) {
                Roles().Tools.FileInfo(Roles().List.PlPlayPos());
            } else if (Center) {
                Center->ProcessCommand(QVC_FILE_INFO_PLAYLIST);
            }
            return true;
        case QVC_FILE_OSD_INFO:
            if (Snapshot().stOsdInfoStrEnabled)
                Roles().Tools.FileOSDInfo(QString());
            return true;
        case QVC_FILE_INFO_PLAYLIST:
            Roles().Window.ClsAltCtrlShift();
            // A selected index of 0 or more wins; a negative one means no selection, and the
            // playing entry is used.
            if (Roles().List.PlCount() > 0)
                Roles().Tools.FileInfo(Roles().List.PlSelIndex() >= 0 ? Roles().List.PlSelIndex()
                                                                      : Roles().List.PlPlayPos());
            return true;
        case QVC_FILE_OPEN_RADIOVIEWER:
            Roles().Window.ClsAltCtrlShift();
            // With the external playlist the radio browser is not opened.
            if (Snapshot().stPlaylistExternal)
                return true;
            if (Snapshot().stAdvDir)
                Delegate(code);  // the folder view gives the playlist back
            Roles().Radio.OpenRadioBrowser();
            return true;
        case QVC_FILE_RADIO_ON_OFF:
            Roles().Radio.RadioOnOff(false);
            return true;
        case QVC_FILE_RADIO_RECSTART:
        case QVC_FILE_RADIO_RECSTOP:
            RadioRecord(code == QVC_FILE_RADIO_RECSTART);
            return true;
        case QVC_FILE_RADIO_REC_START_STOP:
            // The command is posted and runs after the current event, so RadioRecordDown below
            // still gives the state before it.
            if (Center)
                Center->PostCommand(Roles().Radio.RadioRecordDown() ? QVC_FILE_RADIO_RECSTOP
                                                                    : QVC_FILE_RADIO_RECSTART);
            // Puts the model back in line with the real button state. RadioRecord sets it again if
            // it does start or stop; if it declines, the model is already right.
            SetModel("Player.RadioRecord", Roles().Radio.RadioRecordDown() ? 1 : 0);
            return true;
        case QVC_FILE_PLAY_DVD_DISC:
        case QVC_FILE_PLAY_CDDVD:
        case QVC_FILE_PLAY_BD_DISC:
        case QVC_FILE_PLAY_AUD_DISC:
            Roles().Window.ClsAltCtrlShift();
            // Kinds passed on: 52 gives 0, 56 gives 1, 57 gives 2 and 58 gives 3.
            if (logic)
                logic->PlayDVDDisc(code == QVC_FILE_PLAY_DVD_DISC ? 0 : code - QVC_FILE_PLAY_CDDVD + 1);
            return true;
        case QVC_FILE_OPEN:
            if (Snapshot().stAdvDir)
                Delegate(code);  // the folder view gives the playlist back
            if (Core->AppLogic())
                Core->AppLogic()->PlayListOpenFiles();
            return true;
        case QVC_FILE_OPEN_DVD_FOLDER:
            Roles().Window.ClsAltCtrlShift();
            if (Core->AppLogic())
                Core->AppLogic()->PlayDVDfromHDD();
            return true;
        case QVC_FILE_OPEN_DVD_FOLDER_NO_MENU:
            Roles().Window.ClsAltCtrlShift();
            if (Core->AppLogic())
                Core->AppLogic()->PlayDVDfromHDDWithoutMenu();
            return true;
        // Codes 51, 55 and 59 end up here and go to the main window.
        default:
            Delegate(code);
            return true;
    }
}

bool PlaybackArm(int code) {
    switch (code) {
        case QVC_PLAYBACK_PLAY:
            PlayCommand({});
            return true;
        // Unlike the toggle this only moves towards pause: a pending opening is told to start
        // paused, and a player that is not playing is left as it is.
        case QVC_PLAYBACK_STOP:
            if (Roles().Playback.OpenStartsPaused())
                Roles().Playback.SetOpenStartsPaused(true);
            else if (Roles().Playback.PlayerReady() && IsPlaying(Roles().Playback.GetPlayerState()))
                Roles().Playback.Pause();
            return true;
        case QVC_PLAYBACK_STOP_PLAY:
            PlayPauseToggle();
            return true;
        case QVC_PLAYBACK_REAL_STOP:
            Roles().Playback.Stop();
            // Runs after the stop; in full screen the window keeps its size.
            if (!Roles().Layout.FullScreen() && Snapshot().stOnOpenResize)
                Core->Cmd(QVC_WINDOW_ORIGINAL);
            return true;
        case QVC_PLAYBACK_SPEED_PLAY:
            if (Roles().Playback.PlayerReady() && !Roles().List.PlBusy())
                Roles().Playback.SpeedPlay(false);
            return true;
        case QVC_PLAYBACK_SPEED_PLAY_UP:
        case QVC_PLAYBACK_SPEED_PLAY_DN:
            ChangeSpeedRate(code);
            return true;
        case QVC_PLAYBACK_TIME_REVERSE:
            FlipSetting(Prefs(), "FrontEnd.ReversePlayTime", Snapshot().stReversePlayTime);
            return true;
        default:
            Delegate(code);
            return true;
    }
}

bool SeekArm(int code) {
    // Read once for the whole arm. The commands that move the player do nothing when it is not
    // ready.
    const bool ready = Roles().Playback.PlayerReady();
    switch (code) {
        case QVC_SEEK_FRAME_STEP:
            if (ready)
                Roles().Playback.FrameStep();
            return true;
        case QVC_SEEK_FRAME_BACK:
            if (ready)
                Roles().Playback.FrameBack();
            return true;
        case QVC_SEEK_FORWARD:
        case QVC_SEEK_BACKWARD:
            if (!ready)
                return true;
            // Seek takes a kind, not a distance: 0 forward, 1 backward, 2 jump forward, 3 jump
            // backward. Only kinds 0 and 1 count towards the quick-seek mute.
            Roles().Playback.Seek(code == QVC_SEEK_FORWARD ? 0 : 1);
            MuteQuickSeeks();
            return true;
        case QVC_SEEK_JUMP_FORWARD:
        case QVC_SEEK_JUMP_BACKWARD:
            if (ready)
                Roles().Playback.Seek(code == QVC_SEEK_JUMP_FORWARD ? 2 : 3);
            return true;
        case QVC_SEEK_SET_BOOKMARK:
            Roles().ListView.PlSetCurrentBookmark();
            return true;
        case QVC_SEEK_REWIND:
            if (ready)
                Roles().Playback.SeekTo(0);
            return true;
        case QVC_SEEK_LAST_POS:
            Roles().List.SeekToLastPosition();
            return true;
        case QVC_SEEK_A_B:
            if (FileLoaded())
                StepABRepeat(Roles().Playback.Position());
            return true;
        case QVC_SEEK_SET_O:
        case QVC_SEEK_SET_E:
        case QVC_SEEK_SET_OE:
        case QVC_SEEK_SET_EO: {
            if (!FileLoaded())
                return true;
            // Position 60000 in a file of 5400000: SET_O puts 60000 in var_X1, SET_E puts it in
            // var_X2, SET_OE gives 60000 and 5400000, and SET_EO gives 0 and 60000. SET_O and
            // SET_E leave the other mark alone, and the two are not put in order here.
            const qint32 pos = Narrow(Roles().Playback.Position());
            if (code == QVC_SEEK_SET_O)
                var_X1 = pos;
            if (code == QVC_SEEK_SET_E)
                var_X2 = pos;
            if (code == QVC_SEEK_SET_OE)
                var_X1 = pos, var_X2 = Narrow(Roles().Playback.Duration());
            if (code == QVC_SEEK_SET_EO)
                var_X1 = 0, var_X2 = pos;
            // Called after the marks are stored, so the main window finds the new values.
            Delegate(code);
            return true;
        }
        case QVC_SEEK_SUBTITLE_NEXT:
        case QVC_SEEK_SUBTITLE_PREV:
            if (ready)
                SubtitleLineArm(code == QVC_SEEK_SUBTITLE_NEXT);
            return true;
        case QVC_SEEK_INVERSION:
            ToggleSetting("OnOpen.Inversion", Snapshot().stInversionOE, "OSD.OE.InverOn", "OSD.OE.InverOff");
            return true;
        case QVC_SEEK_ENABLE_OE:
            ToggleSetting("OnOpen.EnableOE", Snapshot().stEnableOE, "OSD.EnableOE.On", "OSD.EnableOE.Off");
            return true;
        default:
            Delegate(code);
            return true;
    }
}

// QVC_WINDOW_MINIMIZE is a toggle, so it is sent only when the window is minimized, to bring it
// back before its size changes.
void FullScreenToggle() {
    if (Roles().Window.IsMinimized())
        Core->Cmd(QVC_WINDOW_MINIMIZE);
    if (Roles().Layout.FullScreenEnabled()) {
        if (!Roles().Layout.FullScreen()) {
            Log("To Fullscreen");
            // The playlist width is kept apart for windowed and full-screen mode. It has to be
            // saved before the resize, while it still belongs to the mode being left; the other
            // branch does the same under its own key.
            Prefs().WriteInteger("Nastr.Size.WidthPLOkno", Roles().Layout.KeptPlayListWidth());
            Roles().Layout.ResizeFullScreen();
        } else {
            Log("To Windowed");
            Prefs().WriteInteger("Nastr.Size.WidthPLFS", Roles().Layout.KeptPlayListWidth());
            Roles().Layout.ResizeUser();
        }
    }
    // Also reached when full screen is disabled, in which case only the size display and the list
    // are refreshed.
    Roles().Layout.ShowVideoSize();
    Roles().ListView.PlRepaint();
}

void PlayListPanelToggle() {
    Roles().Window.ClsAltCtrlShift();
    // Kept in a local so that the test at the end uses the state from before the panels were
    // switched.
    const bool shownByHover = hoverCPanel;
    if (shownByHover)
        WasHoverCPanel = true;
    if (Snapshot().stPlaylistExternal) {
        Roles().Tools.AdvancedPlaylist();
    } else {
        // Records who opened the list as well as the state wanted: true when this command shows
        // it, false when it hides it.
        PlayListShownByCmd = !Roles().Layout.PlayListVisible();
        Roles().Layout.ShowPlayList(PlayListShownByCmd, true);
    }
    // While the control panel is shown by hovering the model is left alone.
    if (!shownByHover)
        SetModel("Window.PlayList", Roles().Layout.PlayListVisible() ? 1 : 0);
}

// The bar hidden (or in a hidden playlist, which comes with it) is shown with a new search in its box. The
// bar shown is hidden, but not by the key while the user is typing in the box: there the key begins a new
// search, so that a search is never ended by the key that asks for one.
void SearchBoxCommand() {
    // False without a command centre, so the command then acts as if it came from a menu.
    const bool byKey = Center && Center->RunningKey();
    const bool listShown = Snapshot().stPlaylistExternal || Roles().Layout.PlayListVisible();
    // The external playlist counts as shown, so the built-in panel is not opened for it below.
    const bool barShown = listShown && Snapshot().stSearchBoxVisible;
    const bool show = !barShown || (byKey && Roles().ListView.SearchBoxInUse());
    // The list is opened first because the box is part of it. stSearchBoxVisible may be true at
    // this point while the bar is still out of sight.
    if (show && !listShown)
        PlayListPanelToggle();
    // Stores what ShowSearchBox returns, not what was asked for, so the setting follows the real
    // outcome.
    StoreSetting(Prefs(), "Playlist.SearchBoxVisible", Snapshot().stSearchBoxVisible,
                 Roles().ListView.ShowSearchBox(show));
}

bool WindowArm(int code) {
    switch (code) {
        case QVC_WINDOW_CONTROL_PANEL:
            // Worked out before the toggle, while the panel still has its old state: it becomes
            // true only if the panel was hidden and the flag was clear. Without hoverCPanel it is
            // dropped again just below.
            CPanelWasShowedManually = !(Roles().Layout.ControlPanelVisible() || CPanelWasShowedManually);
            Roles().Layout.ToggleCPanel();
            if (!hoverCPanel)
                CPanelWasShowedManually = false;
            return true;
        case QVC_WINDOW_STAY_ON_TOP: {
            const bool on = !Roles().Layout.StayOnTop();
            // With stOnTopIdx at 1 or more this command may not change the state; it only sets the
            // model back to the real one, so that a clicked button does not show a change that
            // never happened.
            if (Snapshot().stOnTopIdx < 1) {
                OnTop_Manually_Turned = on;
                StoreSetting(Prefs(), "FrontEnd.StayOnTop", Snapshot().stStayOnTop, on);
                Roles().Layout.SetStayOnTop(on);
                SetModel("App.StayOnTop", on ? 1 : 0);
                Core->Info(MS(on ? "OSD.StayOnTop.On" : "OSD.StayOnTop.Off"));
            } else {
                SetModel("App.StayOnTop", Roles().Layout.StayOnTop() ? 1 : 0);
            }
            return true;
        }
        case QVC_WINDOW_MINIMIZE:
            // A window hidden by QVC_WINDOW_HIDE_FROM_BOSS cannot be brought back by this toggle,
            // only by that command.
            if (hideFromBoss == 1)
                return true;
            originMinimizeActivate = true;
            Roles().Layout.ToggleMinimize();
            return true;
        case QVC_WINDOW_MAXIMIZE:
            if (Roles().Window.IsMinimized())
                Core->Cmd(QVC_WINDOW_MINIMIZE);
            Roles().Layout.ToggleMaximize();
            return true;
        case QVC_WINDOW_FULLSCREEN:
            FullScreenToggle();
            return true;
        case QVC_WINDOW_ORIGINAL:
            if (Roles().Window.IsMinimized())
                Core->Cmd(QVC_WINDOW_MINIMIZE);
            // Full screen is left first, so the original size is applied to a normal window.
            if (Roles().Layout.FullScreen())
                Core->Cmd(QVC_WINDOW_FULLSCREEN);
            Roles().Layout.ResizeOriginal();
            return true;
        case QVC_WINDOW_GET_USER_SIZE:
            // Ignored in full screen, so a full-screen size is not taken as the user's, whereas
            // QVC_WINDOW_SET_USER_SIZE leaves full screen and then applies its size.
            if (!Roles().Layout.FullScreen())
                Roles().Layout.GetUserSize();
            return true;
        case QVC_WINDOW_SET_USER_SIZE:
            if (Roles().Layout.FullScreen())
                Core->Cmd(QVC_WINDOW_FULLSCREEN);
            Roles().Layout.SetUserSize();
            return true;
        case QVC_WINDOW_PLAYLIST:
            PlayListPanelToggle();
            return true;
        case QVC_WINDOW_EX_PLAYLIST:
            Roles().Window.ClsAltCtrlShift();
            if (Snapshot().stAdvDir && !Snapshot().stPlaylistExternal) {
                Delegate(code);  // the directory panel
                return true;
            }
            Roles().Tools.AdvancedPlaylist();  // the window sets the playlist button and its model
            return true;
        case QVC_WINDOW_PLAYLIST_SIZE:
            Roles().Layout.TogglePlaylistSize();
            return true;
        case QVC_WINDOW_HIDE_FROM_BOSS: {
            // hideFromBoss is 1 while hidden and 2 once shown again; any value but 1 means the
            // next call hides.
            const bool hiding = hideFromBoss != 1;
            hideFromBoss = hiding ? 1 : 2;
            // The player state is saved before the window goes away and cleared only after it is
            // back, so it can be read during both toggles. ToggleMinimize is called directly
            // because QVC_WINDOW_MINIMIZE is refused while hideFromBoss is 1.
            if (hiding)
                HideFromBossStatus = Roles().Playback.GetPlayerState();
            Roles().Layout.ToggleMinimize();
            if (!hiding)
                HideFromBossStatus = psNone;
            return true;
        }
        default:
            Delegate(code);
            return true;
    }
}

// Removes every entry but the one playing.
void ClearKeepingPlaying() {
    // Runs from the end, so a deletion does not shift entries still to be visited. With 5 entries
    // and number 2 playing, 4 and 3 go, 2 stays, then 1 and 0 go. The playing position is read
    // anew each round because deletions in front of it move it.
    for (int i = Roles().List.PlCount() - 1; i >= 0; --i) {
        if (i != Roles().List.PlPlayPos())
            Roles().List.PlDelete(i);
    }
    // With no entry playing the list ends up empty, and nothing is selected.
    if (Roles().List.PlCount() == 1)
        Roles().List.PlSelect(0);
}

bool PlaylistArm(int code) {
    TAppLogic* logic = Core->AppLogic();
    // While the folder view is open, the commands that add, clear, move or search entries do
    // nothing, as they would change a list the user is not looking at.
    const bool advDir = Snapshot().stAdvDir;
    switch (code) {
        case QVC_PLAYLIST_PLAY:
            // The folder view's selected file, else the playlist's selected entry (an address once it
            // answers).
            Delegate(code);
            return true;
        case QVC_PLAYLIST_NEXT:
        case QVC_PLAYLIST_PREV:
            // Tested before NextByHotkey is set, so a refused command leaves no trace.
            if (Roles().List.PlBusy())
                return true;
            NextByHotkey = true;
            if (code == QVC_PLAYLIST_NEXT) {
                Roles().List.PlNext();
            } else {
                Roles().List.PlPrev();
            }
            return true;
        case QVC_PLAYLIST_ADD_FILES:
            if (advDir)
                return true;
            Roles().Window.ClsAltCtrlShift();
            if (logic)
                logic->PlayListAddFiles();
            return true;
        case QVC_PLAYLIST_ADD_FOLDER:
            if (advDir)
                return true;
            Roles().Window.ClsAltCtrlShift();
            if (logic)
                logic->PlayListAddFolder();
            return true;
        case QVC_PLAYLIST_DELETE:
            if (advDir) {
                // In the folder view there is no list entry to remove, so the command moves on to
                // the selected file itself.
                Core->Cmd(QVC_PLAYLIST_DELETE_FILE);
            } else {
                Roles().ListView.PlDeleteSelected();
            }
            return true;
        case QVC_PLAYLIST_CLEAR:
            if (advDir)
                return true;
            // The playing entry is spared only if the setting asks for it and a file is loaded;
            // otherwise the whole list goes.
            if (Snapshot().stNotDeletePlayFile && FileLoaded()) {
                ClearKeepingPlaying();
            } else {
                Roles().List.PlClear();
            }
            return true;
        case QVC_PLAYLIST_SAVE:
            Roles().Window.ClsAltCtrlShift();
            if (logic)
                logic->PlayListSaveAs();
            return true;
        case QVC_PLAYLIST_SHOW_HIDE_SEARCH:
            if (!advDir)
                SearchBoxCommand();
            return true;
        case QVC_PLAYLIST_DELETE_FILE: {
            if (advDir) {
                Delegate(code);  // the directory panel's selected file
                return true;
            }
            const QStringList paths = Roles().ListView.PlSelectedPaths();
            // Without a selection no dialog is opened.
            if (paths.isEmpty())
                return true;
            Roles().Tools.DeleteFilesDialog(paths);
            Roles().Window.ClsAltCtrlShift();
            Roles().ListView.PlRepaint();
            return true;
        }
        case QVC_PLAYLIST_JUMP:
            Roles().Window.ClsAltCtrlShift();
            Roles().Tools.JumpToFile();
            return true;
        case QVC_PLAYLIST_RENAME_FILE:
            Roles().Tools.RenameFileName();
            return true;
        case QVC_PLAYLIST_MANAGER:
            Roles().Window.ClsAltCtrlShift();
            Roles().Tools.PlaylistManager();
            return true;
        case QVC_PLAYLIST_MOVE_UP:
            if (!advDir)
                Roles().ListView.PlMoveUp();
            return true;
        case QVC_PLAYLIST_MOVE_DOWN:
            if (!advDir)
                Roles().ListView.PlMoveDown();
            return true;
        case QVC_PLAYLIST_SORT:
            Roles().ListView.PlSortByTitle();
            return true;
        case QVC_PLAYLIST_VISUALSHUFFLE:
            Roles().ListView.PlVisualShuffle();
            return true;
        case QVC_PLAYLIST_SEARCH_FILE:
            Roles().ListView.PlSearchFilesSelected();
            return true;
        case QVC_PLAYLIST_SKIP_FILE:
            Roles().ListView.PlSetSkippedSelected();
            return true;
        case QVC_PLAYLIST_SELECT_ALL:
            Roles().ListView.PlSelectAll();
            return true;
        case QVC_PLAYLIST_SHUFFLE:
            Roles().ListView.PlShuffle();
            return true;
        case QVC_PLAYLIST_REPEAT: {
            // The new state comes from the list's button, and the setting is written to match.
            // QVC_PLAYLIST_REPEAT_FILE goes the other way: it flips the setting and then tells the
            // list.
            const bool down = !Roles().List.RepeatDown();
            Roles().List.SetRepeatDown(down);
            StoreSetting(Prefs(), "Playlist.Repeat", Snapshot().stRepeat, down);
            SetModel("PList.Repeat", down ? 1 : 0);
            Core->Info(MS(down ? "OSD.RepeatList.On" : "OSD.RepeatList.Off"));
            return true;
        }
        case QVC_PLAYLIST_REPEAT_FILE: {
            const bool on = FlipSetting(Prefs(), "Playlist.RepeatOneFile", Snapshot().stRepeatOneFile);
            Roles().List.SetRepeatOneFile(on);
            Core->Info(MS(on ? "OSD.RepeatOneFile.On" : "OSD.RepeatOneFile.Off"));
            Roles().ListView.PlRepaint();
            return true;
        }
        case QVC_PLAYLIST_BOOKMARKS: {
            const bool on = FlipSetting(Prefs(), "Playlist.ShowBookmarks", Snapshot().stShowBookmarks);
            SetModel("PList.ShowMarks", on ? 1 : 0);
            Roles().ListView.SetShowBookmarks(on);
            Core->Info(MS(on ? "OSD.BookmarksOn" : "OSD.BookmarksOff"));
            return true;
        }
        default:
            Delegate(code);
            return true;
    }
}

// One helper for the whole run: it remembers whether this program switched the monitor off.
TSystemHelper& PowerHelper() {
    static TSystemHelper helper;
    // Set again on each call. The callback captures nothing and looks the role up only when it
    // runs.
    helper.StopPowerOffTimer = [] { Roles().Desktop.StopPowerOffTimer(); };
    return helper;
}

bool ApplicationArm(int code) {
    switch (code) {
        case QVC_APPLICATION_MONITOR_OFF:
            PowerHelper().ToggleMonitorPower();
            return true;
        case QVC_APPLICATION_HIBERNATE:
            PowerHelper().Hibernate();
            return true;
        case QVC_APPLICATION_SLEEP:
            PowerHelper().SleepPC();
            return true;
        case QVC_APPLICATION_EXIT:
            Log("QVC_APPLICATION_EXIT");
            // An open picker is closed first, and that uses up the command; the application exits
            // only when there was none to close.
            if (!Roles().Tools.ClosePicker())
                Core->OnAppExit();
            return true;
        case QVC_APPLICATION_HELP:
            if (Core->AppLogic())
                Core->AppLogic()->OnHelp();
            return true;
        case QVC_APPLICATION_PREFERENCES:
            if (Core->AppLogic())
                Core->AppLogic()->OnPrefs();
            return true;
        case QVC_APPLICATION_POW_ONPLDONE:
        case QVC_APPLICATION_HIB_ONPLDONE: {
            // Power off, or hibernate, when the playlist has played to its end; never both.
            bool& flag =
                code == QVC_APPLICATION_POW_ONPLDONE ? SPlowerOffOnPlayListDone : SHibernateOnPlayListDone;
            bool& other =
                code == QVC_APPLICATION_POW_ONPLDONE ? SHibernateOnPlayListDone : SPlowerOffOnPlayListDone;
            // With hibernate on, the power-off command turns power off on and hibernate off. Sent
            // again it turns power off off, and hibernate stays off.
            flag = !flag;
            if (flag)
                other = false;
            // Shows the command's own name when the flag went on and the cancel text when it went
            // off.
            Roles().Window.Info(
                Core->MS(flag ? TCommandCenter::GetCommandName(code) : QString("Common.Cancel")));
            Roles().Window.SetCaption(QString());
            return true;
        }
        case QVC_APPLICATION_CLEAR_MEDIA_SETTINGS:
            if (TMediaSettings* settings = Roles().List.MediaSettings())
                settings->Forget();
            return true;
        case QVC_APPLICATION_POWER_OFF:
            if (Core->AppLogic())
                Core->AppLogic()->OnShutDown();
            return true;
        case QVC_APPLICATION_ABOUT:
            if (Core->AppLogic())
                Core->AppLogic()->About();
            return true;
        case QVC_REQUIRE_RELOAD_APP:
            // Set before the alert, so the flag already holds while the message is shown.
            NeedAppReload = true;
            Core->Alert(Core->MS("Core.Alert.Restart.String1") + "\n" +
                        Core->MS("Core.Alert.Restart.String2"));
            return true;
        default:
            Delegate(code);
            return true;
    }
}

bool InRange(int code, int first, int last) {
    return code >= first && code <= last;
}

}  // namespace

// Starts playback for a given kind of start. The plain start, with nothing filled in, is what
// QVC_PLAYBACK_PLAY passes.
void PlayCommand(const TOpenStart& start) {
    TListRole& list = Roles().List;
    if (list.PlBusy()) {
        // The list's open is posted: a plain Play says that film starts playing.
        if (start.Plain() && Roles().Playback.OpenStartsPaused())
            Roles().Playback.SetOpenStartsPaused(false);
        return;
    }
    // With entry 3 selected and entry 1 playing, entry 3 is opened. If the selection is the
    // playing entry, or there is none, the player starts what it has.
    if (list.PlCount() > 0 && list.PlSelIndex() >= 0 && list.PlSelIndex() != list.PlPlayPos())
        list.PlPlayEntry(list.PlSelIndex(), start);
    else
        Roles().Playback.PlayStarting(start);
}

void Delegate(int code) {
    // A code the main window does not know either is reported with its number instead of vanishing
    // silently.
    if (!Roles().Window.ExecuteOther(code))
        NotBuilt(QStringLiteral("command %1").arg(code));
}

// Rates are tenths of normal speed. Steps are fine up to 20 and then widen: 19, 20, 30, 40, 80,
// 160, 320, where it stays.
int SpeedRateUp(int rate) {
    if (rate <= 19)
        return rate + 1;
    if (rate <= 39)
        return rate + 10;
    if (rate <= 79)
        return rate + 40;
    if (rate <= 159)
        return 160;
    return 320;
}

// Walks the same ladder back: 320, 160, 80, 40, 30, 20, 19 and so on down to 1, the lowest rate,
// so the speed never reaches 0.
int SpeedRateDown(int rate) {
    if (rate <= 1)
        return 1;
    if (rate <= 20)
        return rate - 1;
    if (rate <= 40)
        return rate - 10;
    switch (rate) {
        case 80:
            return 40;
        case 160:
            return 80;
        case 320:
            return 160;
        // A rate above 40 that is not on the ladder, such as 50, is left unchanged.
        default:
            return rate;
    }
}

// One command walks through three states: mark A, mark B, off. The marks and the state change even
// without Core; only the on-screen text is skipped.
void StepABRepeat(qint64 position) {
    switch (Seek_A_B) {
        case 0:
            Seek_A = position;
            if (Core)
                Core->Info(MS("OSD.Seek.A"));
            Seek_A_B = 1;
            break;
        case 1:
            Seek_B = position;
            // The user may mark the end first: A at 90 and B at 30 become 30 and 90, so A is never
            // after B once both are set.
            if (Seek_B < Seek_A)
                std::swap(Seek_A, Seek_B);
            if (Core)
                Core->Info(MS("OSD.Seek.B"));
            Seek_A_B = 2;
            break;
        // Switches the repeat off from state 2. Seek_A and Seek_B keep their values; state 0 is
        // what ends it, and the next round overwrites them.
        default:
            if (Core)
                Core->Info(MS("OSD.Seek.Off"));
            Seek_A_B = 0;
            break;
    }
}

// True if play/pause should pause, false if it should play. With stAlterSpeedPause on, the toggle
// leaves speed play for normal play, so psSpeedPlay or a held speed key gives false. A held frame
// step gives false whatever that setting says.
bool PlayPauseChoosesPause(int state, bool alterSpeedPause, bool frameStepHeld, bool speedPlayHeld) {
    if (state == psStopped || state == psPaused || state == psNone)
        return false;
    if (state == psSpeedPlay && alterSpeedPause)
        return false;
    if (frameStepHeld)
        return false;
    return !(speedPlayHeld && alterSpeedPause);
}

// Starts from the state of the command's button, lets the first switch replace it where a better
// source exists, and lets the second decide the ratio commands. Without Core or its preferences
// nothing counts as active.
bool IsCMDActive(int code) {
    if (!Core || !Core->Prefs())
        return false;
    bool active = Roles().Window.CommandButtonDown(code);
    switch (code) {
        case QVC_WINDOW_CONTROL_PANEL:
            active = Roles().Layout.ControlPanelVisible();
            break;
        case QVC_WINDOW_FULLSCREEN:
            active = Roles().Layout.FullScreen();
            break;
        case QVC_SUBTITLES_SHOW:
            active = !HideSubs;
            break;
        case QVC_APPLICATION_HIB_ONPLDONE:
            active = SHibernateOnPlayListDone;
            break;
        case QVC_APPLICATION_POW_ONPLDONE:
            active = SPlowerOffOnPlayListDone;
            break;
        case QVC_PLAYLIST_REPEAT_FILE:
            active = Snapshot().stRepeatOneFile;
            break;
        case QVC_PLAYLIST_SKIP_FILE:
            active = Roles().ListView.SelectedEntrySkipped();
            break;
        case QVC_PLAYLIST_SHOW_HIDE_SEARCH:
            active = Snapshot().stSearchBoxVisible;
            break;
        case QVC_APPLICATION_SCHEDULER:
            active = Snapshot().stSchedulerPowerOffEnabled || Snapshot().stSchedulerAlarmaEnabled;
            break;
        default:
            break;
    }
    const std::optional<std::pair<int, int>> ratio = Roles().Playback.VideoRatio();
    // Without a ratio the ratio commands keep the button's state too.
    if (!ratio)
        return active;
    const auto [x, y] = *ratio;
    // The pair is a real ratio only when both numbers are positive. 0 and 0 is as is, 1 and 0 fits
    // the width, 0 and 1 the height, and negative numbers stand for the free and pixel modes.
    switch (code) {
        case QVC_VIDEO_RATIO_ASIS:
            return x == 0 && y == 0;
        case QVC_VIDEO_RATIO_16_9:
            return x == 16 && y == 9;
        case QVC_VIDEO_RATIO_4_3:
            return x == 4 && y == 3;
        case QVC_VIDEO_RATIO_WIDTH:
            return x == 1 && y == 0;
        case QVC_VIDEO_RATIO_HEIGHT:
            return x == 0 && y == 1;
        case QVC_VIDEO_RATIO_FREE:
            // -10 is reserved for pixel mode, so -1 and -1 is free while -10 and -10 is not.
            return x < 0 && y < 0 && x != -10 && y != -10;
        case QVC_VIDEO_RATIO_PIXEL:
            return x == -10 && y == -10;
        case QVC_VIDEO_RATIO_CUSTOM:
            // 21 and 9 counts as custom; 16:9 and 4:3 are excluded because they have commands of
            // their own, so only one ratio command is marked at a time.
            return x > 0 && y > 0 && !(x == 16 && y == 9) && !(x == 4 && y == 3);
        default:
            return active;
    }
}

bool ExecuteQVCommand(quint32 code) {
    if (!Core || !Core->Prefs())
        return false;
    TTickPace::Instance().Wake();
    // A code above 2147483647 becomes negative here and matches none of the ranges below.
    const int c = int(code);
    // The picker comes first: while it takes commands, they must not reach the player as well.
    if (Roles().Tools.RemotePickerCommand(c))
        return true;
    if (InRange(c, 50, 67))
        return FileArm(c);
    if (InRange(c, 100, 108))
        return PlaybackArm(c);
    if (InRange(c, 150, 168))
        return SeekArm(c);
    // Covers 213 too, which cannot carry a key. These ranges say what can run, not what can be
    // bound, and a new code needs its range widened here.
    if (InRange(c, 200, 213))
        return WindowArm(c);
    if (InRange(c, 250, 276))
        return PlaylistArm(c);
    if (InRange(c, 450, 464) || c == QVC_REQUIRE_RELOAD_APP)
        return ApplicationArm(c);
    if (c == QVC_UPDATE_VIDEO) {
        UpdateVideoArm();
        return true;
    }
    // Code 860 is 857 + 3, which gives drive G.
    if (InRange(c, QVC_CD_PLAYDISC_D, QVC_CD_PLAYDISC_Z)) {
        if (Core->AppLogic())
            Core->AppLogic()->FilesScanAddPlay(OpticalDrive(QChar('D' + (c - QVC_CD_PLAYDISC_D))));
        return true;
    }
    if (InRange(c, 300, 347) && c != QVC_VIDEO_SUBS_DEBUG_OSD)
        return VideoArm(c);
    if (InRange(c, 350, 361))
        return SubtitleArm(c);
    if (InRange(c, 400, 411))
        return SoundArm(c);
    if (InRange(c, 500, 507))
        return NavigationArm(c);
    // Tells the caller that no arm took the code.
    return false;
}

}  // namespace qv
