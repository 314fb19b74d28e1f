// Radio mode of the directory panel: station files (M3U, PLS, ".qvu") kept in one folder, the radio
// folder. Switching radio on remembers what the user was doing, shows the radio folder, selects the
// station played last and plays it; switching it off stops the radio and brings the earlier state back.
// Also takes a station address handed over on the command line while directory mode is on.
#pragma once

#include <QString>
#include <utility>

#include "playlist/OpenStart.h"
#include "renderer/WZRTypes.h"

namespace qv {

struct TSettingsSnapshot;

// What radio mode needs of the main window and its directory panel.
class TRadioFolderHost {
public:
    virtual ~TRadioFolderHost() = default;

    virtual TSettingsSnapshot& Snapshot() = 0;
    // The separate playlist window is the playlist.
    virtual bool PlaylistExternal() const = 0;

    // ---- The directory panel ----
    // Directory mode is on ("PLDir.AdvDir").
    virtual bool AdvDir() const = 0;
    // The panel has been built.
    virtual bool PanelBuilt() const = 0;
    // The folder the panel's file list shows, ending with '/'.
    virtual QString PanelFolder() const = 0;
    // The file the panel played last (empty when none).
    virtual QString PanelPlayedFile() const = 0;
    // Shows a file in the panel, selected.
    virtual void SelectFN(const QString& fileName) = 0;
    // Toggles between the panel and the playlist grid; true only leaves the panel.
    virtual void ChangePL_DIR(bool on) = 0;
    // Opens a folder in the panel, entering directory mode with every file listed.
    virtual void GoMyPath(const QString& folder) = 0;
    // Plays the panel's selected file, starting as `start` says.
    virtual void AdvDirPlay(TOpenStart start = {}) = 0;

    // ---- The main window ----
    virtual QString LoadedFileName() const = 0;
    virtual TPlayerState PlayerState() const = 0;
    // How the loaded file would start again as it is now: its place, paused, playing or at speed, its
    // streams. Plain when nothing is loaded.
    virtual TOpenStart StartOfLoaded() const = 0;
    // Runs the play command; what it opens starts as `start` says.
    virtual void PlayCommand(TOpenStart start) = 0;
    virtual bool PlaylistVisible() const = 0;
    // The main window is shown and not minimized.
    virtual bool WindowShown() const = 0;
    virtual void Stop() = 0;
    virtual void Cmd(int code) = 0;
    virtual void RefreshCaption() = 0;
};

// The radio folder of the preferences ("Radio.Play.PlayPath", Base64 of UTF-8), ending with '/'; empty
// when none is set.
QString RadioPlayPath(const TSettingsSnapshot& st);

class TRadioFolder {
public:
    enum TStatus { NeverUsed = 0, On = 1, Off = 2 };

    explicit TRadioFolder(TRadioFolderHost& host) : H(host) {}

    // Toggles radio mode; onRadio true only switches it on (the start-up switch).
    void RadioOnOff(bool onRadio);
    // Takes a station address out of a command-line argument: an address, or the first address of an
    // M3U or PLS file. False when there is none or the panel was never built.
    bool NewUrl(const QString& s);
    // The panel left directory mode or moved to a folder other than the radio folder.
    void RadioLeft() { FStatus = Off; }
    // The panel's folder changed (ending with '/'): browsing away from the radio folder ends radio mode.
    void PanelFolderChanged(const QString& folder);

    TStatus Status() const { return FStatus; }
    // The station address NewUrl took, for the station dialog; emptied by the next NewUrl.
    const QString& NameUrlAdvDir() const { return FNameUrl; }
    // The address for the station dialog, handed over once.
    QString TakeNameUrlAdvDir() { return std::exchange(FNameUrl, QString()); }

private:
    bool ShowsRadioFolder(const QString& radioPath) const;
    void SwitchOff();
    void SwitchOn(const QString& radioPath);
    void RestorePlayback();

    TRadioFolderHost& H;
    TStatus FStatus = NeverUsed;
    bool FPredAdvDir = false;
    TPlayerState FPredStatus = psStopped;
    TOpenStart FPredStart;  // how what played before radio comes back
    bool FPredPLVisible = false;
    QString FPredFN;
    QString FNameUrl;
};

}  // namespace qv
