// The main window's tools. It owns the open dialogs' host (the Open URL window, the open dialogs and the
// sofa pickers), the playback dialogs, the playlist windows and the media information commands, and
// opens the application's dialogs (About, the first start's options, the shutdown countdown, the
// settings dialog). Each of the first three is made on first need; the media information commands live
// as long as the tools. Nothing else holds that state: the window and the core reach it through this
// class.
#pragma once

#include <QStringList>
#include <memory>

#include "core/CoreHost.h"

class QWidget;

namespace qv {

class TBrowseWindowsHost;
class TConfigHost;
class TMediaInfoCommands;
class TPlayListWindows;
class TPlaybackDialogs;

// What the tools need of the main window that no role of the core offers.
class TToolsWindow {
public:
    virtual ~TToolsWindow() = default;
    // The window the dialogs stand over.
    virtual QWidget& Widget() = 0;
    // The window's sides of the open dialogs, the playback dialogs, the playlist windows, the media
    // information and the settings dialog.
    virtual std::unique_ptr<TBrowseWindowsHost> MakeBrowse() = 0;
    virtual std::unique_ptr<TPlaybackDialogs> MakeDialogs() = 0;
    virtual std::unique_ptr<TPlayListWindows> MakePlayListWindows() = 0;
    virtual std::unique_ptr<TMediaInfoCommands> MakeInfoCommands() = 0;
    virtual std::unique_ptr<TConfigHost> MakeConfigHost() = 0;
    // The folder view's selected station is edited when there is one; false when there is none (a folder
    // view not made yet has none).
    virtual bool EditSelectedStation() = 0;
};

class TMainTools : public TToolsRole {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TPlaybackRole& Playback;
    };
    TMainTools(TToolsWindow& window, TRoles roles);
    ~TMainTools() override;

    // TToolsRole
    void FileInfo(int index) override;
    void FileInformation() override;
    bool ClosePicker() override;
    void AdvancedPlaylist() override;
    void DeleteFilesDialog(const QStringList& paths) override;
    void JumpToFile() override;
    void RenameFileName() override;
    void PlaylistManager() override;
    bool SettingsDialogOpen() const override;
    bool RunSettingsDialog() override;
    void ShowAbout() override;
    void ShowStartOptions(TStartChoices& choices) override;
    void ShowShutdownCountdown() override;
    bool AskYesNo(const QString& caption, const QString& text) override;
    void ShowNote(const QString& caption, const QString& text) override;
    void RunOpenDialog(bool openOrAdd) override;
    bool RunClassicWindow() override;
    bool RemotePickerCommand(int code) override;
    void SetOpenDialogCaption(const QString& text) override;
    bool PickerStepDrive(int delta) override;
    QString FileOSDInfo(const QString& addStr) override;
    void VideoProps() override;
    void SubtitleProps() override;
    void AudioProps() override;
    void CustomAspectRatioDialog() override;
    void ShowSubsPicker() override;

    // The open dialogs, the playback dialogs and the playlist windows, each made on first use.
    TBrowseWindowsHost& Browse();
    TPlaybackDialogs& Dialogs();
    TPlayListWindows& PlWindows();
    // The playlist windows when made; null before, and after the program's end let them go.
    TPlayListWindows* PlWindowsIfMade() const { return FPlWindows.get(); }
    // The media information commands; null only when the window gave none.
    TMediaInfoCommands* InfoIfMade() const { return FInfoCmds.get(); }
    TMediaInfoCommands& MediaInfo() const { return *FInfoCmds; }

    // The program ends: the separate playlist window stores its place and goes.
    void Finalize();
    // A media information reading still running is waited for (it uses the player).
    void WaitForReading();

private:
    TToolsWindow& Window;
    TRoles Roles;
    // In this order: the playlist windows go first, the open dialogs' host last.
    std::unique_ptr<TBrowseWindowsHost> FBrowse;
    std::unique_ptr<TPlaybackDialogs> FDialogs;
    std::unique_ptr<TMediaInfoCommands> FInfoCmds;
    std::unique_ptr<TPlayListWindows> FPlWindows;
};

}  // namespace qv
