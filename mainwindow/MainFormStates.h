// The main window's side of its states: what the minimise rules, the tray icon and the desktop ask of
// the window, the player and the tool windows.
#pragma once

#include "mainwindow/MainDesktop.h"
#include "mainwindow/TrayIcon.h"
#include "mainwindow/WindowStates.h"

namespace qv {

class TfrMain;

class TMainFormStates : public TWindowStatesHost, public TTrayHost, public TDesktopWindow {
public:
    explicit TMainFormStates(TfrMain& form) : F(form) {}

    // TWindowStatesHost
    void Log(const QString& line) override;
    TPlayerState PlayerState() const override;
    bool FileLoaded() const override;
    bool HasVideo() const override;
    bool PauseOnMinimize() const override;
    bool RestorePlaybackOnRestore() const override;
    void Cmd(int code) override;
    bool WindowVisible() const override;
    bool WindowIconic() const override;
    void HideWindow() override;
    void IconifyWindow() override;
    void ShowWindow() override;
    void AddTrayIcon() override;
    void DeleteTrayIcon() override;
    void SecondWindowHide() override;
    void SecondWindowShow() override;
    void RestoreMinimizedWindows() override;

    // TTrayHost
    void ToggleMinimize() override;
    void DelayedToggleMinimize(bool on) override;
    bool SettingsDialogVisible() const override;
    void TrayPopup(const QPoint& globalPos) override;
    void BalloonClicked() override;
    void TrayWheel(bool up) override;
    void ReadActions(int& left, int& leftDbl, int& middle) const override;

    // TDesktopWindow
    QWidget* Widget() override;
    QString PlayingTitle() const override;
    QString Lang(const QString& key) const override;
    void SetTrayUse(int mode) override;
    void SetSchedulerButton(int value) override;
    void Command(int code) override;
    std::unique_ptr<TMainMpris> MakeMediaControls() override;

private:
    TfrMain& F;
};

}  // namespace qv
