// Minimising and restoring the main window: to the taskbar, hidden in the tray, or hidden from the
// boss, with the playback paused and resumed around it and the tool windows going along.
#pragma once

#include <QString>
#include "foundation/MultiLogEx.h"

#include "renderer/WZRTypes.h"

namespace qv {

// What the minimise rules ask of the window, the player and the tray.
class TWindowStatesHost {
public:
    virtual ~TWindowStatesHost() = default;
    virtual void Log(const QString& line) { ::Log(line); }
    virtual TPlayerState PlayerState() const = 0;
    virtual bool FileLoaded() const = 0;
    virtual bool HasVideo() const = 0;
    // The settings: a film pauses when the window is minimized, and plays again when it comes back.
    virtual bool PauseOnMinimize() const = 0;
    virtual bool RestorePlaybackOnRestore() const = 0;
    virtual void Cmd(int code) = 0;
    // The main window: shown (not hidden), iconified.
    virtual bool WindowVisible() const = 0;
    virtual bool WindowIconic() const = 0;
    virtual void HideWindow() = 0;
    virtual void IconifyWindow() = 0;
    // Shown, de-iconified and made the active window.
    virtual void ShowWindow() = 0;
    virtual void AddTrayIcon() = 0;
    virtual void DeleteTrayIcon() = 0;
    // The tool windows that go and come back with the main window.
    virtual void SecondWindowHide() = 0;
    virtual void SecondWindowShow() = 0;
    virtual void RestoreMinimizedWindows() = 0;
};

class TWindowStates {
public:
    explicit TWindowStates(TWindowStatesHost& host) : Host(host) {}

    void Minimize();
    void Restore();
    void ToggleMinimize();
    bool IsMinimized() const;
    // The window was iconified or de-iconified by the desktop (taskbar button, window manager).
    void OnAppMinimize();
    void OnAppRestore();

    // "FrontEnd.MinimizeToTray": 0 no tray, 1 an icon only while minimised, 2 an icon always, 3 an
    // icon always and no taskbar button.
    int TrayUsed = 0;
    bool AppInTrayNow = false;
    TPlayerState PredState = psNone;

private:
    bool Playing(TPlayerState s) const { return s == psPlaying || s == psSpeedPlay; }
    TWindowStatesHost& Host;
};

}  // namespace qv
