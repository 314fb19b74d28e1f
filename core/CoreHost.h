// What the core needs of the main window, the player, the playlist and the dialogs. The main window
// installs its implementation; every operation has a neutral default so that the core also runs
// before a subsystem is wired (its commands then log and do nothing) and under test.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include "foundation/NotBuilt.h"

#include "renderer/WZRTypes.h"

class QRect;
class TMediaSettings;
class TPlayList;
class TPlayer;
class TVideoPropsModel;
struct TQvpRead;

namespace qv {

struct TSettingsSnapshot;

// The preference store as the core uses it: dotted keys ("Playlist.Repeat"), values as text.
class TCorePrefs {
public:
    virtual ~TCorePrefs() = default;
    virtual QString ReadString(const QString& key) const = 0;
    virtual void WriteString(const QString& key, const QString& value) = 0;
    virtual bool KeyExists(const QString& key) const = 0;
    // False when the file is missing or broken.
    virtual bool LoadFromFile(const QString& fileName) = 0;
    virtual void LoadDefaults() = 0;
    // Lays every value still readable in a broken preference file over the store; how many were laid.
    virtual int SalvageFromFile(const QString& fileName) = 0;
    virtual bool SaveToFile(const QString& fileName) const = 0;
    // "version" and "build" of the root element.
    virtual QString RootAttr(const QString& name) const = 0;
    // Every dotted key of the store that holds a value.
    virtual QStringList Keys() const = 0;

    int ReadInteger(const QString& key) const;
    bool ReadBool(const QString& key) const;  // false for empty text or text beginning with "0"
    void WriteInteger(const QString& key, int value) { WriteString(key, QString::number(value)); }
    void WriteBool(const QString& key, bool value) { WriteString(key, value ? "1" : "0"); }
};

// The choices of the first start: filled with what the program guessed, changed by the user.
struct TStartChoices {
    QString ProgramFolder;  // with a trailing '/'; its "Langs/" and "Skins/" are offered
    QString PlayerVersion;  // "{maj}.{min}{ri}"
    QString Language;       // the language file's name without ".txt"
    bool Portable = false;  // the preferences are kept in the program folder
    bool InternalCodecs = true;
    QString Skin;  // the skin's identifier
    // A language chosen inside the dialog: stored, and its texts loaded at once.
    std::function<void(const QString& language)> SwitchLanguage;
};

// The folder when it exists, else the fallback.
QString ExistingFolderOr(const QString& folder, const QString& fallback);
// Where a file dialog opens: the folder asked for when it exists, else the home folder (a first start
// has no last folder, and a remembered one may be gone).
QString DialogStartFolder(const QString& folder);
// The extension of the first pattern of a dialog's name filter ("Lists (*.qvp *.m3u)" gives "qvp").
QString FilterSuffix(const QString& nameFilter);

class TCoreHost {
public:
    virtual ~TCoreHost() = default;

    // The running program's settings, typed and clamped; loaded when the main window is created and
    // again whenever the preferences change.
    virtual TSettingsSnapshot& Snapshot() = 0;

    // ---- Main window life cycle ----
    virtual void CreateMainWindow() { NotBuilt(QStringLiteral("TCoreHost::CreateMainWindow")); }
    // Why the program cannot run, once the main window was created (the renderer module could not be
    // loaded or bound); empty when it can.
    virtual QString StartupError() const = 0;
    virtual void LoadSkin(const QString& /*name*/) { NotBuilt(QStringLiteral("TCoreHost::LoadSkin")); }
    virtual void PosingWindow(bool /*center*/) { NotBuilt(QStringLiteral("TCoreHost::PosingWindow")); }
    virtual void ShowMainWindow() { NotBuilt(QStringLiteral("TCoreHost::ShowMainWindow")); }
    virtual void HideMainWindow() { NotBuilt(QStringLiteral("TCoreHost::HideMainWindow")); }
    virtual void Initialize() { NotBuilt(QStringLiteral("TCoreHost::Initialize")); }
    virtual void Finalize() { NotBuilt(QStringLiteral("TCoreHost::Finalize")); }
    virtual void DestroyMainWindow() { NotBuilt(QStringLiteral("TCoreHost::DestroyMainWindow")); }
    virtual void SetCaption(const QString& /*text*/) { NotBuilt(QStringLiteral("TCoreHost::SetCaption")); }
    virtual void PopupWindow() {
        NotBuilt(QStringLiteral("TCoreHost::PopupWindow"));
    }  // restore when minimised and bring to the front
    virtual bool IsMinimized() const {
        NotBuilt(QStringLiteral("TCoreHost::IsMinimized"));
        return false;
    }
    virtual void Info(const QString& /*text*/) {
        NotBuilt(QStringLiteral("TCoreHost::Info"));
    }  // on-screen message
    virtual void ClsAltCtrlShift() { NotBuilt(QStringLiteral("TCoreHost::ClsAltCtrlShift")); }
    virtual void StartMissingFileCheck() { NotBuilt(QStringLiteral("TCoreHost::StartMissingFileCheck")); }
    // The exit began: the missing-file check ends its worker without waiting for it.
    virtual void EndMissingFileCheck() { NotBuilt(QStringLiteral("TCoreHost::EndMissingFileCheck")); }
    virtual void RegisterGlobalKeys() { NotBuilt(QStringLiteral("TCoreHost::RegisterGlobalKeys")); }
    virtual void FreeGlobalKeys() { NotBuilt(QStringLiteral("TCoreHost::FreeGlobalKeys")); }
    virtual void AddTrayIcon() { NotBuilt(QStringLiteral("TCoreHost::AddTrayIcon")); }
    virtual void ShowIdleCover() { NotBuilt(QStringLiteral("TCoreHost::ShowIdleCover")); }
    // The modules are loaded: the window reads the system's power settings it follows.
    virtual void PostponedPowerInit() { NotBuilt(QStringLiteral("TCoreHost::PostponedPowerInit")); }
    // Records the current file in the viewing history when it was watched long enough.
    virtual void RecordHistory() { NotBuilt(QStringLiteral("TCoreHost::RecordHistory")); }
    // The latched state of the skin buttons bound to the command (menus show it as a check mark).
    virtual bool CommandButtonDown(int /*code*/) const {
        NotBuilt(QStringLiteral("TCoreHost::CommandButtonDown"));
        return false;
    }
    // The picture's aspect ratio (X, Y) of the video model; nothing when there is no video model.
    virtual std::optional<std::pair<int, int>> VideoRatio() const {
        NotBuilt(QStringLiteral("TCoreHost::VideoRatio"));
        return std::nullopt;
    }
    virtual bool SelectedEntrySkipped() const {
        NotBuilt(QStringLiteral("TCoreHost::SelectedEntrySkipped"));
        return false;
    }
    // The media information window of an entry, and the one-line information on screen.
    virtual void FileInfo(int /*index*/) { NotBuilt(QStringLiteral("TCoreHost::FileInfo")); }
    // The skin's information button: closes the information window when it is open, else opens it.
    virtual void FileInformation() { NotBuilt(QStringLiteral("TCoreHost::FileInformation")); }

    // ---- Radio recording ----
    virtual bool RadioIsShoutcast() const {
        NotBuilt(QStringLiteral("TCoreHost::RadioIsShoutcast"));
        return false;
    }
    // Starts recording the stream into a file named after its title.
    virtual void RadioRecStart() { NotBuilt(QStringLiteral("TCoreHost::RadioRecStart")); }
    virtual void RadioRecStop() { NotBuilt(QStringLiteral("TCoreHost::RadioRecStop")); }
    virtual bool RadioRecordDown() const {
        NotBuilt(QStringLiteral("TCoreHost::RadioRecordDown"));
        return false;
    }
    virtual void SetRadioRecordDown(bool /*down*/) {
        NotBuilt(QStringLiteral("TCoreHost::SetRadioRecordDown"));
    }
    // Stores the playing entry's position in its per-file settings.
    virtual void RememberPlayPosition() { NotBuilt(QStringLiteral("TCoreHost::RememberPlayPosition")); }
    // Closes an open remote-control picker; false when none is open.
    virtual bool ClosePicker() {
        NotBuilt(QStringLiteral("TCoreHost::ClosePicker"));
        return false;
    }

    // ---- Panels and window states ----
    virtual void ShowPlayList(bool /*show*/, bool /*align*/) {
        NotBuilt(QStringLiteral("TCoreHost::ShowPlayList"));
    }
    // The playlist panel shows once full screen ends (asked for while the window fills the screen).
    virtual void ShowPlayListAfterFullScreen() {
        NotBuilt(QStringLiteral("TCoreHost::ShowPlayListAfterFullScreen"));
    }
    virtual bool PlayListVisible() const {
        NotBuilt(QStringLiteral("TCoreHost::PlayListVisible"));
        return false;
    }
    virtual int PlayListWidth() const {
        NotBuilt(QStringLiteral("TCoreHost::PlayListWidth"));
        return 0;
    }
    virtual void SetPlayListWidth(int /*width*/) { NotBuilt(QStringLiteral("TCoreHost::SetPlayListWidth")); }
    // The playlist's width in the video look, in the mode the window is in: the one stored.
    virtual int KeptPlayListWidth() const = 0;
    virtual int MainWindowWidth() const {
        NotBuilt(QStringLiteral("TCoreHost::MainWindowWidth"));
        return 0;
    }
    // The main window's width margin beside the video panel.
    virtual int VideoWidthMargin() const {
        NotBuilt(QStringLiteral("TCoreHost::VideoWidthMargin"));
        return 13;
    }
    virtual bool FullScreen() const {
        NotBuilt(QStringLiteral("TCoreHost::FullScreen"));
        return false;
    }
    virtual bool FullScreenEnabled() const {
        NotBuilt(QStringLiteral("TCoreHost::FullScreenEnabled"));
        return true;
    }
    virtual void ResizeFullScreen() { NotBuilt(QStringLiteral("TCoreHost::ResizeFullScreen")); }
    virtual void ResizeUser() { NotBuilt(QStringLiteral("TCoreHost::ResizeUser")); }
    virtual void ResizeOriginal() {
        NotBuilt(QStringLiteral("TCoreHost::ResizeOriginal"));
    }  // video at its own size, window centred
    // The window's place and size, the playlist's and the folder pane's widths: stored as the user's
    // size, and applied again.
    virtual void GetUserSize() = 0;
    virtual void SetUserSize() = 0;
    // After a full-screen switch: the video's size on screen, when the preferences ask for it.
    virtual void ShowVideoSize() = 0;
    virtual void ToggleCPanel() { NotBuilt(QStringLiteral("TCoreHost::ToggleCPanel")); }
    virtual bool ControlPanelVisible() const {
        NotBuilt(QStringLiteral("TCoreHost::ControlPanelVisible"));
        return false;
    }
    virtual void SetStayOnTop(bool /*on*/) { NotBuilt(QStringLiteral("TCoreHost::SetStayOnTop")); }
    virtual bool StayOnTop() const {
        NotBuilt(QStringLiteral("TCoreHost::StayOnTop"));
        return false;
    }
    virtual void ToggleMinimize() { NotBuilt(QStringLiteral("TCoreHost::ToggleMinimize")); }
    virtual void ToggleMaximize() { NotBuilt(QStringLiteral("TCoreHost::ToggleMaximize")); }
    // The separate playlist window: shown when hidden or missing, else hidden and freed.
    virtual void AdvancedPlaylist() = 0;
    // The playlist panel at its widest, or back to the width it had.
    virtual void TogglePlaylistSize() = 0;

    // ---- Playback (the main window's playback actions and the player) ----
    virtual QString LoadedFileName() const {
        NotBuilt(QStringLiteral("TCoreHost::LoadedFileName"));
        return {};
    }
    virtual TPlayerState GetPlayerState() const {
        NotBuilt(QStringLiteral("TCoreHost::GetPlayerState"));
        return psStopped;
    }
    virtual bool PlayerReady() const {
        NotBuilt(QStringLiteral("TCoreHost::PlayerReady"));
        return false;
    }
    virtual bool IsRadio() const {
        NotBuilt(QStringLiteral("TCoreHost::IsRadio"));
        return false;
    }
    virtual void Play() { NotBuilt(QStringLiteral("TCoreHost::Play")); }
    virtual void Pause() { NotBuilt(QStringLiteral("TCoreHost::Pause")); }
    virtual void Stop() { NotBuilt(QStringLiteral("TCoreHost::Stop")); }
    virtual void StopMedia() { NotBuilt(QStringLiteral("TCoreHost::StopMedia")); }
    virtual void SpeedPlay(bool /*restart*/) { NotBuilt(QStringLiteral("TCoreHost::SpeedPlay")); }
    virtual void FrameStep() { NotBuilt(QStringLiteral("TCoreHost::FrameStep")); }
    virtual void FrameBack() { NotBuilt(QStringLiteral("TCoreHost::FrameBack")); }
    virtual qint64 Position() const {
        NotBuilt(QStringLiteral("TCoreHost::Position"));
        return 0;
    }
    virtual qint64 Duration() const {
        NotBuilt(QStringLiteral("TCoreHost::Duration"));
        return 0;
    }
    virtual void SeekTo(qint64 /*ms*/) { NotBuilt(QStringLiteral("TCoreHost::SeekTo")); }
    // kind: 0 forward, 1 backward, 2 jump forward, 3 jump backward
    virtual void Seek(int /*kind*/) { NotBuilt(QStringLiteral("TCoreHost::Seek")); }
    virtual bool FrameStepHeld() const {
        NotBuilt(QStringLiteral("TCoreHost::FrameStepHeld"));
        return false;
    }  // frame-step button down
    virtual bool SpeedPlayHeld() const {
        NotBuilt(QStringLiteral("TCoreHost::SpeedPlayHeld"));
        return false;
    }  // speed-play button down
    virtual bool MuteDown() const {
        NotBuilt(QStringLiteral("TCoreHost::MuteDown"));
        return false;
    }
    virtual void SetVolumeMuted(bool /*muted*/) { NotBuilt(QStringLiteral("TCoreHost::SetVolumeMuted")); }
    virtual int Volume() const {
        NotBuilt(QStringLiteral("TCoreHost::Volume"));
        return 0;
    }
    virtual void SetVolume(int /*v*/) { NotBuilt(QStringLiteral("TCoreHost::SetVolume")); }

    // ---- Playlist ----
    virtual int PlCount() const {
        NotBuilt(QStringLiteral("TCoreHost::PlCount"));
        return 0;
    }
    virtual int PlPlayPos() const {
        NotBuilt(QStringLiteral("TCoreHost::PlPlayPos"));
        return -1;
    }
    virtual void PlSetPlayPos(int /*index*/) { NotBuilt(QStringLiteral("TCoreHost::PlSetPlayPos")); }
    virtual int PlSelIndex() const {
        NotBuilt(QStringLiteral("TCoreHost::PlSelIndex"));
        return -1;
    }
    virtual void PlSelect(int /*index*/) { NotBuilt(QStringLiteral("TCoreHost::PlSelect")); }
    virtual bool PlBusy() const {
        NotBuilt(QStringLiteral("TCoreHost::PlBusy"));
        return false;
    }
    virtual QString PlPath(int /*index*/) const {
        NotBuilt(QStringLiteral("TCoreHost::PlPath"));
        return {};
    }
    virtual int PlIndexOf(const QString& /*path*/) const {
        NotBuilt(QStringLiteral("TCoreHost::PlIndexOf"));
        return -1;
    }
    // Adds files, folders or playlists at the end. The index of the first path's entry (for a playlist
    // file, of the list's first entry), whether it was added now or was there already; -1 when none.
    virtual int PlAddList(const QStringList& /*paths*/) {
        NotBuilt(QStringLiteral("TCoreHost::PlAddList"));
        return -1;
    }
    virtual void PlAddFolder(const QString& /*folder*/) {
        NotBuilt(QStringLiteral("TCoreHost::PlAddFolder"));
    }
    virtual void PlPlayEntry(int /*index*/) { NotBuilt(QStringLiteral("TCoreHost::PlPlayEntry")); }
    virtual void PlClear() { NotBuilt(QStringLiteral("TCoreHost::PlClear")); }
    virtual void PlDelete(int /*index*/) { NotBuilt(QStringLiteral("TCoreHost::PlDelete")); }
    virtual void PlDeleteSelected() { NotBuilt(QStringLiteral("TCoreHost::PlDeleteSelected")); }
    virtual void PlNext() { NotBuilt(QStringLiteral("TCoreHost::PlNext")); }
    virtual void PlPrev() { NotBuilt(QStringLiteral("TCoreHost::PlPrev")); }
    virtual void PlShuffle() { NotBuilt(QStringLiteral("TCoreHost::PlShuffle")); }
    virtual void PlRepaint() { NotBuilt(QStringLiteral("TCoreHost::PlRepaint")); }
    virtual void PlRowsAppended() { NotBuilt(QStringLiteral("TCoreHost::PlRowsAppended")); }
    // The playlist reads the preferences from now on: its view takes the look they give.
    virtual void PlSettingsRead() { NotBuilt(QStringLiteral("TCoreHost::PlSettingsRead")); }
    virtual bool PlLoad(const QString& /*qvpFile*/) {
        NotBuilt(QStringLiteral("TCoreHost::PlLoad"));
        return false;
    }
    // Adds the list kept from the last run, read on a worker while the window went on, `count` entries
    // at a time (the same read each call); true once it is all in.
    virtual bool PlAddKept(const QString& file, const TQvpRead& read, int count) = 0;
    // Writes the list to the file on a worker when it changed (not while the list shows a folder); true
    // while a long list is still being copied for it: call again on the next turn of the event loop.
    virtual bool PlSaveQVPOnWorker(const QString& file) = 0;
    virtual bool PlSaveQVP(const QString& /*file*/, bool /*ignoreEraseOnExit*/) {
        NotBuilt(QStringLiteral("TCoreHost::PlSaveQVP"));
        return false;
    }
    virtual bool PlSaveM3U(const QString& /*file*/) {
        NotBuilt(QStringLiteral("TCoreHost::PlSaveM3U"));
        return false;
    }
    virtual void PlMoveUp() { NotBuilt(QStringLiteral("TCoreHost::PlMoveUp")); }
    virtual void PlMoveDown() { NotBuilt(QStringLiteral("TCoreHost::PlMoveDown")); }
    virtual void PlSortByTitle() { NotBuilt(QStringLiteral("TCoreHost::PlSortByTitle")); }
    virtual void PlVisualShuffle() { NotBuilt(QStringLiteral("TCoreHost::PlVisualShuffle")); }
    virtual void PlSetSkippedSelected() { NotBuilt(QStringLiteral("TCoreHost::PlSetSkippedSelected")); }
    virtual void PlSelectAll() { NotBuilt(QStringLiteral("TCoreHost::PlSelectAll")); }
    virtual void PlSetCurrentBookmark() { NotBuilt(QStringLiteral("TCoreHost::PlSetCurrentBookmark")); }
    // Resumes the playing file where its per-file record says it stopped; plays the selection when
    // nothing plays.
    virtual void SeekToLastPosition() { NotBuilt(QStringLiteral("TCoreHost::SeekToLastPosition")); }
    virtual void PlSearchFilesSelected() { NotBuilt(QStringLiteral("TCoreHost::PlSearchFilesSelected")); }
    virtual QStringList PlSelectedPaths() const {
        NotBuilt(QStringLiteral("TCoreHost::PlSelectedPaths"));
        return {};
    }
    // The delete-files dialog for these files.
    virtual void DeleteFilesDialog(const QStringList& paths) = 0;
    virtual void JumpToFile() = 0;
    // Renames the selected entry's file, title or selected bookmark.
    virtual void RenameFileName() = 0;
    virtual void PlaylistManager() = 0;
    // Shows or hides the playlist's search bar; its new visibility.
    virtual bool ToggleSearchBox() {
        NotBuilt(QStringLiteral("TCoreHost::ToggleSearchBox"));
        return false;
    }
    virtual void SetRepeatOneFile(bool /*on*/) { NotBuilt(QStringLiteral("TCoreHost::SetRepeatOneFile")); }
    virtual void SetShowBookmarks(bool /*on*/) { NotBuilt(QStringLiteral("TCoreHost::SetShowBookmarks")); }
    virtual bool RepeatDown() const {
        NotBuilt(QStringLiteral("TCoreHost::RepeatDown"));
        return false;
    }
    virtual void SetRepeatDown(bool /*down*/) { NotBuilt(QStringLiteral("TCoreHost::SetRepeatDown")); }

    // ---- Application windows ----
    virtual bool SettingsDialogOpen() const {
        NotBuilt(QStringLiteral("TCoreHost::SettingsDialogOpen"));
        return false;
    }
    // Runs the settings dialog; true when the media must be reopened for the new settings.
    virtual bool RunSettingsDialog() {
        NotBuilt(QStringLiteral("TCoreHost::RunSettingsDialog"));
        return false;
    }
    virtual void UpdateSettings() { NotBuilt(QStringLiteral("TCoreHost::UpdateSettings")); }
    virtual void ShowAbout() { NotBuilt(QStringLiteral("TCoreHost::ShowAbout")); }
    // The first start's options, shown modally; the choices come back in choices.
    virtual void ShowStartOptions(TStartChoices& /*choices*/) {
        NotBuilt(QStringLiteral("TCoreHost::ShowStartOptions"));
    }
    // The radio browser: brought to the front when it is open, else opened.
    virtual void OpenRadioBrowser() = 0;
    // Radio mode of the directory panel; onRadio true only switches it on.
    virtual void RadioOnOff(bool onRadio) = 0;
    // A path of the command line while the directory panel is shown: a station address is taken into the
    // station dialog (true: nothing else is to be done with it); anything else leaves directory mode, so that
    // the caller opens it in the playlist (false).
    virtual bool AdvDirTakesPath(const QString& path) = 0;
    // Directory mode was on at the last exit: the directory panel takes the playlist's place at once.
    virtual void AdvDirStart() { NotBuilt(QStringLiteral("TCoreHost::AdvDirStart")); }
    virtual void ShowShutdownCountdown() { NotBuilt(QStringLiteral("TCoreHost::ShowShutdownCountdown")); }
    // A sleep or hibernation asked for by hand ends a pending timed power action.
    virtual void StopPowerOffTimer() { NotBuilt(QStringLiteral("TCoreHost::StopPowerOffTimer")); }
    // Play and speed buttons up, stop button down.
    virtual void ShowStoppedButtons() { NotBuilt(QStringLiteral("TCoreHost::ShowStoppedButtons")); }
    virtual bool AskYesNo(const QString& /*caption*/, const QString& /*text*/) {
        NotBuilt(QStringLiteral("TCoreHost::AskYesNo"));
        return false;
    }

    // ---- The program's own pickers ----
    // Shows the explorer-style open dialog modally; openOrAdd: opened by the Open command.
    virtual void RunOpenDialog(bool openOrAdd) = 0;
    // Shows the classic add-files window modally; true when its play button started playback.
    virtual bool RunClassicWindow() = 0;
    // While a sofa picker is open it takes the playback commands that move through it; true when it did.
    virtual bool RemotePickerCommand(int code) = 0;

    // ---- Dialogs (empty result = cancelled) ----
    virtual QStringList AskOpenFiles(const QString& title, const QString& folder, const QString& filter,
                                     int& filterIndex);
    virtual QString AskFolder(const QString& title, const QString& folder);
    virtual QString AskSaveFile(const QString& title, const QString& folder, const QString& name,
                                const QString& filter);

    // ---- What the playlist needs of the main window ----
    // The one playlist of the program and the per-file settings store; nullptr while there is none.
    virtual TPlayList* PlayListModel() {
        NotBuilt(QStringLiteral("TCoreHost::PlayListModel"));
        return nullptr;
    }
    virtual TMediaSettings* MediaSettings() {
        NotBuilt(QStringLiteral("TCoreHost::MediaSettings"));
        return nullptr;
    }
    // The two settings-snapshot values the playlist's settings own.
    // The position the seek bar shows (ms).
    virtual qint64 SeekBarPosition() const {
        NotBuilt(QStringLiteral("TCoreHost::SeekBarPosition"));
        return Position();
    }
    virtual void SubsLoadExternal(const QString& /*fileName*/) {
        NotBuilt(QStringLiteral("TCoreHost::SubsLoadExternal"));
    }
    // The video a subtitle file belongs to, or the subtitle's own name when there is none.
    virtual QString FindRelatedVideoBySubs(const QString& subsFileName) {
        NotBuilt(QStringLiteral("TCoreHost::FindRelatedVideoBySubs"));
        return subsFileName;
    }
    virtual bool PlGridExists() const {
        NotBuilt(QStringLiteral("TCoreHost::PlGridExists"));
        return false;
    }
    virtual void PlGridClear() { NotBuilt(QStringLiteral("TCoreHost::PlGridClear")); }
    virtual void RefreshPlaylistButtons() { NotBuilt(QStringLiteral("TCoreHost::RefreshPlaylistButtons")); }
    virtual void SetOpenDialogCaption(const QString& /*text*/) {
        NotBuilt(QStringLiteral("TCoreHost::SetOpenDialogCaption"));
    }
    // Brings the scheduler window up when it is showing; true when it was.
    virtual bool BringSchedulerUp() {
        NotBuilt(QStringLiteral("TCoreHost::BringSchedulerUp"));
        return false;
    }
    virtual void ClearSeekBarMarks() { NotBuilt(QStringLiteral("TCoreHost::ClearSeekBarMarks")); }
    virtual void SetSeekBarMark(int /*index*/, qint64 /*pos*/) {
        NotBuilt(QStringLiteral("TCoreHost::SetSeekBarMark"));
    }

    // ---- Picture, subtitle and sound commands ----
    // The player and the picture model of the open media; null while there is none.
    virtual TPlayer* Player() const = 0;
    virtual TVideoPropsModel* VideoModel() const = 0;
    // The skin's screenshot action is enabled (a video is loaded).
    virtual bool ScreenShotEnabled() const = 0;
    // A screenshot into the screenshot folder, or onto the clipboard.
    virtual void ScreenShot(bool toClipboard) = 0;
    virtual void SaveThumbnails() = 0;
    // Sizes the window so the picture shows at percent of its own size; the size on screen.
    virtual void ResizeScaled(int percent, bool showInfo) = 0;
    virtual QRect WindowBounds() const = 0;
    virtual void SetWindowBounds(const QRect& bounds) = 0;
    // Flips the mute button, stores it and applies the volume.
    virtual void SoundMute() = 0;
    // Moves the volume bar to pos (clamped to its range) and applies it with the volume on screen.
    virtual void MoveVolumeBar(int pos) = 0;
    // Moves an open remote-control picker's drive selection by delta; false when none is open.
    virtual bool PickerStepDrive(int delta) = 0;
    // Places the on-screen display again after the panels moved.
    virtual void MapOSD() = 0;
    // Plays the recent-media list's item: from the playlist when it holds that path (letter case aside),
    // else added at the end.
    virtual void MHPlaySel(int index) = 0;
    // Shows the playing file's information line on the video, with addStr below it when given; the
    // line's text without addStr, empty when nothing was shown.
    virtual QString FileOSDInfo(const QString& addStr) = 0;
    // The settings windows of the picture, the subtitles and the sound, the custom aspect ratio dialog
    // and the subtitle picker: each opens, or comes to the front when it is open.
    virtual void VideoProps() = 0;
    virtual void SubtitleProps() = 0;
    virtual void AudioProps() = 0;
    // Only while a file with a picture is loaded; held keys are released when the dialog closes.
    virtual void CustomAspectRatioDialog() = 0;
    virtual void ShowSubsPicker() = 0;

    // Arms of subsystems wired by their own owners (video, subtitles, sound, application and
    // navigation commands); true when the host ran it.
    virtual bool ExecuteOther(int /*code*/) {
        NotBuilt(QStringLiteral("TCoreHost::ExecuteOther"));
        return false;
    }
};

}  // namespace qv
