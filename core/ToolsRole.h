// The tool windows, pickers and dialogs the core opens.
#pragma once

#include <QString>
#include <QStringList>
#include "foundation/NotBuilt.h"

namespace qv {

struct TStartChoices;

class TToolsRole {
public:
    virtual ~TToolsRole() = default;

    // The media information window of an entry, and the one-line information on screen.
    virtual void FileInfo(int /*index*/) { NotBuilt(QStringLiteral("TToolsRole::FileInfo")); }
    // The skin's information button: closes the information window when it is open, else opens it.
    virtual void FileInformation() { NotBuilt(QStringLiteral("TToolsRole::FileInformation")); }
    // Closes an open remote-control picker; false when none is open.
    virtual bool ClosePicker() {
        NotBuilt(QStringLiteral("TToolsRole::ClosePicker"));
        return false;
    }
    // The separate playlist window: shown when hidden or missing, else hidden and freed.
    virtual void AdvancedPlaylist() = 0;
    // The delete-files dialog for these files.
    virtual void DeleteFilesDialog(const QStringList& paths) = 0;
    virtual void JumpToFile() = 0;
    // Renames the selected entry's file, title or selected bookmark.
    virtual void RenameFileName() = 0;
    virtual void PlaylistManager() = 0;
    virtual bool SettingsDialogOpen() const {
        NotBuilt(QStringLiteral("TToolsRole::SettingsDialogOpen"));
        return false;
    }
    // Runs the settings dialog; true when the media must be reopened for the new settings.
    virtual bool RunSettingsDialog() {
        NotBuilt(QStringLiteral("TToolsRole::RunSettingsDialog"));
        return false;
    }
    virtual void ShowAbout() { NotBuilt(QStringLiteral("TToolsRole::ShowAbout")); }
    // The first start's options, shown modally; the choices come back in choices.
    virtual void ShowStartOptions(TStartChoices& /*choices*/) {
        NotBuilt(QStringLiteral("TToolsRole::ShowStartOptions"));
    }
    virtual void ShowShutdownCountdown() { NotBuilt(QStringLiteral("TToolsRole::ShowShutdownCountdown")); }
    virtual bool AskYesNo(const QString& /*caption*/, const QString& /*text*/) {
        NotBuilt(QStringLiteral("TToolsRole::AskYesNo"));
        return false;
    }
    // A note over the window that stays until the user closes it, its text selectable so that it can be
    // copied; the window goes on meanwhile.
    virtual void ShowNote(const QString& /*caption*/, const QString& /*text*/) {
        NotBuilt(QStringLiteral("TToolsRole::ShowNote"));
    }
    // Shows the explorer-style open dialog modally; openOrAdd: opened by the Open command.
    virtual void RunOpenDialog(bool openOrAdd) = 0;
    // Shows the classic add-files window modally; true when its play button started playback.
    virtual bool RunClassicWindow() = 0;
    // While a sofa picker is open it takes the playback commands that move through it; true when it did.
    virtual bool RemotePickerCommand(int code) = 0;
    virtual QStringList AskOpenFiles(const QString& title, const QString& folder, const QString& filter,
                                     int& filterIndex);
    virtual QString AskFolder(const QString& title, const QString& folder);
    virtual QString AskSaveFile(const QString& title, const QString& folder, const QString& name,
                                const QString& filter);
    virtual void SetOpenDialogCaption(const QString& /*text*/) {
        NotBuilt(QStringLiteral("TToolsRole::SetOpenDialogCaption"));
    }
    // Moves an open remote-control picker's drive selection by delta; false when none is open.
    virtual bool PickerStepDrive(int delta) = 0;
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
};

}  // namespace qv
