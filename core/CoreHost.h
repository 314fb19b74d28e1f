// What the core needs of the main window, the player, the playlist and the dialogs. The main window
// installs its implementation; every operation has a neutral default so that the core also runs
// before a subsystem is wired (its commands then log and do nothing) and under test.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "renderer/WZRTypes.h"

class QRect;
class TMediaSettings;
class TPlayList;
class TPlayer;
class TVideoPropsModel;

namespace qv {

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

class TCoreHost {
public:
    virtual ~TCoreHost() = default;

    // ---- Main window life cycle ----
    virtual void CreateMainWindow() {}
    virtual void LoadSkin(const QString& /*name*/) {}
    virtual void PosingWindow(bool /*center*/) {}
    virtual void ShowMainWindow() {}
    virtual void HideMainWindow() {}
    virtual void Initialize() {}
    virtual void Finalize() {}
    virtual void DestroyMainWindow() {}
    virtual void SetCaption(const QString& /*text*/) {}
    virtual void PopupWindow() {}  // restore when minimised and bring to the front
    virtual bool IsMinimized() const { return false; }
    virtual void Info(const QString& /*text*/) {}  // on-screen message
    virtual void ClsAltCtrlShift() {}
    virtual void StartMissingFileCheck() {}
    virtual void RegisterGlobalKeys() {}
    virtual void FreeGlobalKeys() {}
    virtual void AddTrayIcon() {}
    virtual void ShowIdleCover() {}
    // The modules are loaded: the window reads the system's power settings it follows.
    virtual void PostponedPowerInit() {}
    // Records the current file in the viewing history when it was watched long enough.
    virtual void RecordHistory() {}
    // The latched state of the skin buttons bound to the command (menus show it as a check mark).
    virtual bool CommandButtonDown(int /*code*/) const { return false; }
    // The picture's aspect ratio (X, Y) of the video model; nothing when there is no video model.
    virtual std::optional<std::pair<int, int>> VideoRatio() const { return std::nullopt; }
    virtual bool SelectedEntrySkipped() const { return false; }
    // The media information window of an entry, and the one-line information on screen.
    virtual void FileInfo(int /*index*/) {}

    // ---- Radio recording ----
    virtual bool RadioIsShoutcast() const { return false; }
    // Starts recording the stream into a file named after its title.
    virtual void RadioRecStart() {}
    virtual void RadioRecStop() {}
    virtual bool RadioRecordDown() const { return false; }
    virtual void SetRadioRecordDown(bool /*down*/) {}
    // Stores the playing entry's position in its per-file settings.
    virtual void RememberPlayPosition() {}
    // Closes an open remote-control picker; false when none is open.
    virtual bool ClosePicker() { return false; }

    // ---- Panels and window states ----
    virtual void ShowPlayList(bool /*show*/, bool /*align*/) {}
    virtual bool PlayListVisible() const { return false; }
    virtual int PlayListWidth() const { return 0; }
    virtual void SetPlayListWidth(int /*width*/) {}
    virtual int MainWindowWidth() const { return 0; }
    // The main window's width margin beside the video panel.
    virtual int VideoWidthMargin() const { return 13; }
    virtual bool FullScreen() const { return false; }
    virtual bool FullScreenEnabled() const { return true; }
    virtual void ResizeFullScreen() {}
    virtual void ResizeUser() {}
    virtual void ResizeOriginal() {}  // video at its own size, window centred
    virtual void ToggleCPanel() {}
    virtual bool ControlPanelVisible() const { return false; }
    virtual void SetStayOnTop(bool /*on*/) {}
    virtual bool StayOnTop() const { return false; }
    virtual void ToggleMinimize() {}
    virtual void ToggleMaximize() {}
    // The separate playlist window: shown when hidden or missing, else hidden and freed.
    virtual void AdvancedPlaylist() = 0;
    // The playlist panel at its widest, or back to the width it had.
    virtual void TogglePlaylistSize() = 0;

    // ---- Playback (the main window's playback actions and the player) ----
    virtual QString LoadedFileName() const { return {}; }
    virtual TPlayerState GetPlayerState() const { return psStopped; }
    virtual bool PlayerReady() const { return false; }
    virtual bool IsRadio() const { return false; }
    virtual void Play() {}
    virtual void Pause() {}
    virtual void Stop() {}
    virtual void StopMedia() {}
    virtual void SpeedPlay(bool /*restart*/) {}
    virtual void FrameStep() {}
    virtual void FrameBack() {}
    virtual qint64 Position() const { return 0; }
    virtual qint64 Duration() const { return 0; }
    virtual void SeekTo(qint64 /*ms*/) {}
    // kind: 0 forward, 1 backward, 2 jump forward, 3 jump backward
    virtual void Seek(int /*kind*/) {}
    virtual bool FrameStepHeld() const { return false; }  // frame-step button down
    virtual bool SpeedPlayHeld() const { return false; }  // speed-play button down
    virtual bool MuteDown() const { return false; }
    virtual void SetVolumeMuted(bool /*muted*/) {}
    virtual int Volume() const { return 0; }
    virtual void SetVolume(int /*v*/) {}

    // ---- Playlist ----
    virtual int PlCount() const { return 0; }
    virtual int PlPlayPos() const { return -1; }
    virtual void PlSetPlayPos(int /*index*/) {}
    virtual int PlSelIndex() const { return -1; }
    virtual void PlSelect(int /*index*/) {}
    virtual bool PlBusy() const { return false; }
    virtual QString PlPath(int /*index*/) const { return {}; }
    virtual int PlIndexOf(const QString& /*path*/) const { return -1; }
    // Adds files, folders or playlists at the end; the index of the first added entry, or -1.
    virtual int PlAddList(const QStringList& /*paths*/) { return -1; }
    virtual void PlAddFolder(const QString& /*folder*/) {}
    virtual void PlPlayEntry(int /*index*/) {}
    virtual void PlClear() {}
    virtual void PlDelete(int /*index*/) {}
    virtual void PlDeleteSelected() {}
    virtual void PlNext() {}
    virtual void PlPrev() {}
    virtual void PlShuffle() {}
    virtual void PlRepaint() {}
    virtual bool PlLoad(const QString& /*qvpFile*/) { return false; }
    virtual bool PlSaveQVP(const QString& /*file*/, bool /*ignoreEraseOnExit*/) { return false; }
    virtual bool PlSaveM3U(const QString& /*file*/) { return false; }
    virtual void PlMoveUp() {}
    virtual void PlMoveDown() {}
    virtual void PlSortByTitle() {}
    virtual void PlVisualShuffle() {}
    virtual void PlSetSkippedSelected() {}
    virtual void PlSelectAll() {}
    virtual void PlSetCurrentBookmark() {}
    virtual void PlSearchFilesSelected() {}
    virtual QStringList PlSelectedPaths() const { return {}; }
    // The delete-files dialog for these files.
    virtual void DeleteFilesDialog(const QStringList& paths) = 0;
    virtual void JumpToFile() = 0;
    // Renames the selected entry's file, title or selected bookmark.
    virtual void RenameFileName() = 0;
    virtual void PlaylistManager() = 0;
    // Shows or hides the playlist's search bar; its new visibility.
    virtual bool ToggleSearchBox() { return false; }
    virtual void SetRepeatOneFile(bool /*on*/) {}
    virtual void SetShowBookmarks(bool /*on*/) {}
    virtual bool RepeatDown() const { return false; }
    virtual void SetRepeatDown(bool /*down*/) {}

    // ---- Application windows ----
    virtual bool SettingsDialogOpen() const { return false; }
    // Runs the settings dialog; true when the media must be reopened for the new settings.
    virtual bool RunSettingsDialog() { return false; }
    virtual void UpdateSettings() {}
    virtual void ShowAbout() {}
    // The radio browser: brought to the front when it is open, else opened.
    virtual void OpenRadioBrowser() = 0;
    // Radio mode of the directory panel; onRadio true only switches it on.
    virtual void RadioOnOff(bool onRadio) = 0;
    virtual void ShowShutdownCountdown() {}
    // A sleep or hibernation asked for by hand ends a pending timed power action.
    virtual void StopPowerOffTimer() {}
    // Play and speed buttons up, stop button down.
    virtual void ShowStoppedButtons() {}
    virtual bool AskYesNo(const QString& /*caption*/, const QString& /*text*/) { return false; }

    // ---- The program's own pickers ----
    // Shows the explorer-style open dialog modally; openOrAdd: opened by the Open command.
    virtual void RunOpenDialog(bool openOrAdd) = 0;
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
    virtual TPlayList* PlayListModel() { return nullptr; }
    virtual TMediaSettings* MediaSettings() { return nullptr; }
    // The two settings-snapshot values the playlist's settings own.
    virtual void SetPlaylistSnapshotFields(bool /*notDeletePlayFile*/, int /*searchForSimilarFiles*/) {}
    // The position the seek bar shows (ms).
    virtual qint64 SeekBarPosition() const { return Position(); }
    virtual void SubsLoadExternal(const QString& /*fileName*/) {}
    // The video a subtitle file belongs to, or the subtitle's own name when there is none.
    virtual QString FindRelatedVideoBySubs(const QString& subsFileName) { return subsFileName; }
    virtual bool PlGridExists() const { return false; }
    virtual void PlGridClear() {}
    virtual void RefreshPlaylistButtons() {}
    virtual void SetOpenDialogCaption(const QString& /*text*/) {}
    // Brings the scheduler window up when it is showing; true when it was.
    virtual bool BringSchedulerUp() { return false; }
    virtual void ClearSeekBarMarks() {}
    virtual void SetSeekBarMark(int /*index*/, qint64 /*pos*/) {}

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
    virtual void CustomAspectRatioDialog() = 0;
    virtual void ShowSubsPicker() = 0;

    // Arms of subsystems wired by their own owners (video, subtitles, sound, application and
    // navigation commands); true when the host ran it.
    virtual bool ExecuteOther(int /*code*/) { return false; }
};

}  // namespace qv
