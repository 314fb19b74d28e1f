// The main window's side of its states: what the minimise rules, the tray icon, the desktop and the
// layout ask of the window, the player and the tool windows.
#pragma once

#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/TrayIcon.h"
#include "mainwindow/WindowStates.h"

namespace qv {

class TfrMain;

// One object implements four interfaces, so the minimise rules, the tray, the desktop and the
// layout all act on the same window. Where two of the interfaces declare the same method, such as
// ToggleMinimize or HasVideo, a single override answers both, and a change made for one user also
// reaches the other.
class TMainFormStates : public TWindowStatesHost,
                        public TTrayHost,
                        public TDesktopWindow,
                        public TLayoutWindow {
public:
    // Only stores the reference, so it can run while the form is still creating its other parts.
    // The form must outlive this object, which holds because TfrMain owns it.
    explicit TMainFormStates(TfrMain& form) : F(form) {}

    // TWindowStatesHost
    void Log(const QString& line) override;
    TPlayerState PlayerState() const override;
    bool FileLoaded() const override;
    bool HasVideo() const override;
    bool PauseOnMinimize() const override;
    bool RestorePlaybackOnRestore() const override;
    // Ends in the same TfrMain::onQvCommand as Command below; the two names exist because
    // different interfaces ask for them.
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
    // True sets the double-click timer's counter to 1 and false sets it back to 0, which withdraws
    // a toggle still waiting.
    void DelayedToggleMinimize(bool on) override;
    bool SettingsDialogVisible() const override;
    void TrayPopup(const QPoint& globalPos) override;
    void BalloonClicked() override;
    void TrayWheel(bool up) override;
    // Fills all three arguments with command settings; whatever they held before is overwritten.
    void ReadActions(int& left, int& leftDbl, int& middle) const override;

    // TDesktopWindow
    QWidget* Widget() override;
    QString PlayingTitle() const override;
    QString Lang(const QString& key) const override;
    void SetTrayUse(int mode) override;
    void SetSchedulerButton(int value) override;
    void Command(int code) override;
    // Builds a new object at each call and hands its ownership to the caller.
    std::unique_ptr<TMainMpris> MakeMediaControls() override;

    // TLayoutWindow (MainFormLayout.cpp; Widget, Command, HasVideo and ToggleMinimize above)
    QList<TMonitor> Monitors() const override;
    QWidget* CaptionBar() const override;
    QWidget* ControlPanel() const override;
    int PlayListHeight() const override;
    int PlayListBottomWidth() const override;
    QSize VideoPanelSize() const override;
    void FitVideoPanel() override;
    void ClearVideoNotice() override;
    void FitToVideo() override;
    void FitToPicture(const QSize& video) override;
    void CenterWindow() override;
    bool VideoPanelHidden() const override;
    bool LookReloadPending() const override;
    void FitOwnSize() override;
    void ResetPictureGeometry() override;
    void ResetMouseTimeOut() override;
    void SetModel(const QString& name, int value) override;
    bool FullScreenButtonEnabled() const override;
    bool HasPlayListPanel() const override;
    bool PlayListVisible() const override;
    int PlayListWidth() const override;
    void ShowPlayListPanel(bool show, bool align, bool scrollToPlaying) override;
    void SetPlayListPanelWidth(int width) override;
    void TogglePlaylistSize() override;
    void GetUserSize() override;
    void SetUserSize() override;
    void ResizeScaled(int percent, bool showInfo) override;
    void MapOSD() override;

private:
    // The form's parts are looked up through this at each call and not cached, so a replaced part
    // is picked up without telling this class.
    TfrMain& F;
};

}  // namespace qv
