// A main window, player and playlist in memory that record what the core asks of them.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRect>
#include <QStringList>
#include <QTextStream>
#include <functional>

#include "core/CoreHost.h"
#include "core/QVCore.h"
#include "core/SettingsSnapshot.h"
#include "playlist/QvpFile.h"

// Commands append a line to calls, and those whose outcome later code may ask about also change
// the plain fields, which a test can set beforehand and read afterwards. The const queries answer
// from these fields or with a constant and log nothing, so asking does not disturb the order of
// the log. Two things reach outside the object: Snapshot reads the global qv::Core, and PlLoad and
// PlSaveQVP use real files.
class FakeCoreHost : public qv::TCoreHost {
public:
    QStringList calls;
    QStringList entries;
    int playPos = -1;
    int selIndex = -1;
    QString loaded;
    TPlayerState state = psStopped;
    std::optional<bool> openStartsPaused;  // an open on its way, and whether it starts paused
    bool playlistVisible = false;
    bool repeat = false;
    bool busy = false;
    QStringList nextOpenFiles;                          // what the open dialog returns
    std::function<void(bool openOrAdd)> ownOpenDialog;  // what the program's own open dialog does
    QHash<QString, QStringList> lists;                  // playlist files and the entries they hold
    QString openTitle;
    QString openFolder;  // the title the last open dialog had

    void CreateMainWindow() override { calls << "CreateMainWindow"; }
    // The settings as the window holds them: loaded again from the running core's store at each look, as
    // the window does after every change of the preferences (tests write the store directly).
    qv::TSettingsSnapshot settings;
    // Without a running core or its store the settings stay as they were last filled, so this can
    // be called before the core exists. The reference is to the member, so a caller that keeps it
    // sees the values of later reloads too.
    qv::TSettingsSnapshot& Snapshot() override {
        if (qv::Core && qv::Core->Prefs())
            qv::UpdateSettings(settings, *qv::Core->Prefs(), qv::TSnapshotContext());
        return settings;
    }
    QString startupError;
    QString StartupError() const override { return startupError; }
    void LoadSkin(const QString& name) override { calls << "LoadSkin " + name; }
    void ShowMainWindow() override { calls << "ShowMainWindow"; }
    void HideMainWindow() override { calls << "HideMainWindow"; }
    void Initialize() override { calls << "Initialize"; }
    void Finalize() override { calls << "Finalize"; }
    void DestroyMainWindow() override { calls << "DestroyMainWindow"; }
    void RegisterGlobalKeys() override { calls << "RegisterGlobalKeys"; }
    void FreeGlobalKeys() override { calls << "FreeGlobalKeys"; }
    void PopupWindow() override { calls << "PopupWindow"; }
    void StopPowerOffTimer() override { calls << "StopPowerOffTimer"; }
    void Info(const QString& text) override { calls << "Info " + text; }
    // The flag is logged as 1 or 0, for example "ShowPlayList 1". The second argument is not
    // logged.
    void ShowPlayList(bool show, bool) override {
        playlistVisible = show;
        calls << QString("ShowPlayList %1").arg(show);
    }
    void ShowPlayListAfterFullScreen() override { calls << "ShowPlayListAfterFullScreen"; }
    void SubsLoadExternal(const QString& file) override { calls << "SubsLoadExternal " + file; }
    bool PlayListVisible() const override { return playlistVisible; }
    void AdvancedPlaylist() override { calls << "AdvancedPlaylist"; }
    void TogglePlaylistSize() override { calls << "TogglePlaylistSize"; }
    void DeleteFilesDialog(const QStringList& paths) override {
        calls << "DeleteFilesDialog " + paths.join('|');
    }
    void JumpToFile() override { calls << "JumpToFile"; }
    void RenameFileName() override { calls << "RenameFileName"; }
    void PlaylistManager() override { calls << "PlaylistManager"; }

    QString LoadedFileName() const override { return loaded; }
    TPlayerState GetPlayerState() const override { return state; }
    bool PlayerReady() const override { return true; }
    std::optional<bool> OpenStartsPaused() const override { return openStartsPaused; }
    void SetOpenStartsPaused(bool paused) override { openStartsPaused = paused; }
    void Play() override {
        state = psPlaying;
        calls << "Play";
    }
    // A plain start is logged as "Play", the same as a direct call. Otherwise the line carries the
    // position, or -1 when none was given: a paused start at 5000 reads "Play from 5000, paused".
    // Any start state other than Paused leaves the player in psPlaying.
    void PlayStarting(TOpenStart start) override {
        if (start.Plain())
            return Play();
        state = start.State == TOpenStart::TState::Paused ? psPaused : psPlaying;
        calls << QStringLiteral("Play from %1%2")
                     .arg(start.Position.value_or(-1))
                     .arg(start.State == TOpenStart::TState::Paused ? ", paused" : "");
    }
    void Pause() override {
        state = psPaused;
        calls << "Pause";
    }
    void Stop() override {
        state = psStopped;
        calls << "Stop";
    }
    // Unlike Stop, this leaves state untouched; a test that needs the player stopped afterwards
    // has to set it.
    void StopMedia() override { calls << "StopMedia"; }
    void ReloadInPlace(const qv::TReloadOptions&) override { calls << "ReloadInPlace"; }
    bool fullScreen = false;
    bool onTop = false;
    void ResizeFullScreen() override {
        fullScreen = true;
        calls << "ResizeFullScreen";
    }
    void ResizeUser() override {
        fullScreen = false;
        calls << "ResizeUser";
    }
    void ResizeOriginal() override { calls << "ResizeOriginal"; }
    void GetUserSize() override { calls << "GetUserSize"; }
    void SetUserSize() override { calls << "SetUserSize"; }
    void ShowVideoSize() override { calls << "ShowVideoSize"; }
    bool FullScreen() const override { return fullScreen; }
    // The two widths differ so that the value read tells whether the window was in full screen at
    // that moment.
    int KeptPlayListWidth() const override { return fullScreen ? 210 : 230; }
    void ToggleMinimize() override { calls << "ToggleMinimize"; }
    void SetStayOnTop(bool on) override {
        onTop = on;
        calls << QString("SetStayOnTop %1").arg(on);
    }
    bool StayOnTop() const override { return onTop; }

    int PlCount() const override { return entries.size(); }
    int PlPlayPos() const override { return playPos; }
    // Moves the mark without a line in calls, so a test checks playPos itself. The index is stored
    // unchecked.
    void PlSetPlayPos(int index) override { playPos = index; }
    int PlSelIndex() const override { return selIndex; }
    void PlSelect(int index) override {
        selIndex = index;
        calls << QString("Select %1").arg(index);
    }
    bool PlBusy() const override { return busy; }
    QString PlPath(int index) const override { return entries.value(index); }
    int PlIndexOf(const QString& path) const override { return entries.indexOf(path); }
    // A path found in lists stands for the entries held there, any other path for itself. With
    // entries {x} and a list file holding x and y, only y is appended and the result is 0, the
    // place of the first item of the first path, even though it was there before. No paths give
    // -1.
    int PlAddList(const QStringList& paths) override {
        for (const QString& path : paths) {
            for (const QString& item : lists.value(path, {path})) {
                if (!entries.contains(item))
                    entries << item;  // no doublets
            }
        }
        calls << "Add " + paths.join('|');
        return paths.isEmpty() ? -1 : int(entries.indexOf(lists.value(paths[0], {paths[0]}).value(0)));
    }
    // The open completes at once: position, loaded name and playing state change together, and the
    // requested start is ignored. An index outside the list gives an empty loaded name.
    void PlPlayEntry(int index, TOpenStart = {}) override {
        playPos = index;
        loaded = entries.value(index);
        state = psPlaying;
        calls << "PlayEntry " + entries.value(index);
    }
    // Only the entries and the play position are reset. The loaded name, the player state and the
    // selection stay, so clearing the list does not stop what plays.
    void PlClear() override {
        entries.clear();
        playPos = -1;
        calls << "Clear";
    }
    // Not logged, and index must be valid. With playPos 2, deleting 0 gives 1; deleting entry 2
    // itself leaves 2, now the entry that followed.
    void PlDelete(int index) override {
        entries.removeAt(index);
        if (playPos > index)
            --playPos;
    }
    void PlNext() override { calls << "Next"; }
    void PlPrev() override { calls << "Prev"; }
    void PlShuffle() override { calls << "Shuffle"; }
    // Adds one entry for each non-empty line to those already held, without clearing them and
    // without the check for doublets that PlAddList makes. A file that cannot be opened gives
    // false and no line in calls. The log has the bare file name, so it does not depend on the
    // test's folder.
    bool PlLoad(const QString& file) override {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (!line.isEmpty())
                entries << line;
        }
        calls << "PlLoad " + QFileInfo(file).fileName();
        return true;
    }
    bool PlAddKept(const QString& file, const TQvpRead& read, int) override {
        // Counting up while inserting keeps the order of the file: items a and b put before x give
        // a, b, x.
        int at = 0;  // before what was added meanwhile
        for (const TQvpItem& item : read.Items)
            entries.insert(at++, item.Path);
        calls << "PlAddKept " + QFileInfo(file).fileName();
        return true;
    }
    int saveSlicesLeft = 0;  // calls of PlSaveQVPOnWorker that say a slice is left
    bool PlSaveQVPOnWorker(const QString& file) override {
        calls << "PlSaveQVPOnWorker " + QFileInfo(file).fileName();
        // The test on the left keeps the counter from going below zero. With 2 slices left the
        // calls answer true, true, false, and each of them is logged, the last one included.
        return saveSlicesLeft > 0 && saveSlicesLeft-- > 0;
    }
    bool PlSaveQVP(const QString& file, bool) override {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        // Plain text with one entry to a line, the form PlLoad reads back. The temporary stream is
        // flushed at the end of this statement, before the file closes on return.
        QTextStream(&f) << entries.join('\n');
        calls << "PlSave " + QFileInfo(file).fileName();
        return true;
    }
    bool RepeatDown() const override { return repeat; }
    void SetRepeatDown(bool down) override { repeat = down; }
    // Keeps the title, folder and filter for the test to read and answers with the prepared files.
    // Nothing goes into calls, and the last argument is left as the caller set it.
    QStringList AskOpenFiles(const QString& title, const QString& folder, const QString& filter,
                             int&) override {
        openFolder = folder;
        lastOpenFilter = filter;
        openTitle = title;
        return nextOpenFiles;
    }
    void OpenRadioBrowser() override { calls << "OpenRadioBrowser"; }
    void RadioOnOff(bool onRadio) override { calls << QString("RadioOnOff %1").arg(onRadio); }
    // Refuses the path after logging it, so the caller has to handle the path itself.
    bool AdvDirTakesPath(const QString& path) override {
        calls << "AdvDirTakesPath " + path;
        return false;
    }
    QString lastOpenFilter;
    bool RemotePickerCommand(int) override { return false; }
    std::function<bool()> classicWindow;
    // Logged before the callback runs, so whatever the callback causes comes later in calls. An
    // unset callback counts as false; calling an empty std::function would throw.
    bool RunClassicWindow() override {
        calls << "ClassicWindow";
        return classicWindow && classicWindow();
    }
    void RunOpenDialog(bool openOrAdd) override {
        calls << QString("OpenDialog %1").arg(openOrAdd);
        if (ownOpenDialog)
            ownOpenDialog(openOrAdd);
    }
    // Accepts any code, so a command that ends up here counts as handled, and the log line is the
    // only trace of it.
    bool ExecuteOther(int code) override {
        calls << QString("Other %1").arg(code);
        return true;
    }

    // Picture, subtitle and sound commands.
    TPlayer* player = nullptr;
    // Like player, null until a test sets it, and not deleted here: the test keeps the object
    // alive as long as the core may ask for it.
    TVideoPropsModel* videoModel = nullptr;
    bool screenshotEnabled = false;
    bool pickerOpen = false;
    QRect bounds{100, 100, 640, 480};
    int volumeBar = 50;
    TPlayer* Player() const override { return player; }
    TVideoPropsModel* VideoModel() const override { return videoModel; }
    bool ScreenShotEnabled() const override { return screenshotEnabled; }
    void ScreenShot(bool toClipboard) override { calls << QString("ScreenShot %1").arg(toClipboard); }
    void SaveThumbnails() override { calls << "SaveThumbnails"; }
    void ResizeScaled(int percent, bool showInfo) override {
        calls << QString("ResizeScaled %1 %2").arg(percent).arg(showInfo);
    }
    QRect WindowBounds() const override { return bounds; }
    // Stores the rectangle for the next WindowBounds and logs position before size; the starting
    // bounds would read "SetWindowBounds 100,100 640x480".
    void SetWindowBounds(const QRect& r) override {
        bounds = r;
        calls << QString("SetWindowBounds %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    void SoundMute() override { calls << "SoundMute"; }
    int Volume() const override { return volumeBar; }
    // The position is stored as given, without a limit, so a value out of range from the caller
    // stays visible in volumeBar and in the log.
    void MoveVolumeBar(int pos) override {
        volumeBar = pos;
        calls << QString("MoveVolumeBar %1").arg(pos);
    }
    // The result tells whether an open picker took the step. With the picker closed nothing is
    // logged, so a line in calls means that the step arrived.
    bool PickerStepDrive(int delta) override {
        if (pickerOpen)
            calls << QString("PickerStepDrive %1").arg(delta);
        return pickerOpen;
    }
    void MapOSD() override { calls << "MapOSD"; }
    void MHPlaySel(int index) override { calls << QString("MHPlaySel %1").arg(index); }
    QString infoLine;  // what the information line holds
    // Only the log shows addStr; the returned text is whatever the test put into infoLine.
    QString FileOSDInfo(const QString& addStr) override {
        calls << "FileOSDInfo " + addStr;
        return infoLine;
    }
    void VideoProps() override { calls << "VideoProps"; }
    void SubtitleProps() override { calls << "SubtitleProps"; }
    void AudioProps() override { calls << "AudioProps"; }
    void CustomAspectRatioDialog() override { calls << "CustomAspectRatioDialog"; }
    void ShowSubsPicker() override { calls << "ShowSubsPicker"; }

    // Finds the first line equal to the whole text, or -1. When two results are compared to check
    // an order, the earlier one must also be checked against -1, since a call that was never made
    // would otherwise seem to come first.
    int IndexOfCall(const QString& call) const { return calls.indexOf(call); }
};
