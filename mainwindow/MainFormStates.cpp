/*
 * Joins the main window to the objects that hold its minimise, tray, desktop, layout and sizing
 * rules. Those objects ask through the TMainFormStates adapter, which keeps no state of its own
 * and passes each call to a part of TfrMain, the settings or the tool windows. In the other
 * direction TfrMain's Qt event handlers report minimising, resizing, activation and showing to
 * them. CreateStates has to run before a state change or a resize arrives, since StateChanged and
 * resizeEvent use FSizing and FStates without a null test.
 */
#include "mainwindow/MainFormStates.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>
#include <utility>

#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVVerInfo.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/HoverPanels.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainMpris.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainSizing.h"
#include "mainwindow/MainSizingWindow.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListWidths.h"
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/PlaylistSize.h"
#include "mainwindow/StayOnTop.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/VideoMouse.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/VisualSwitch.h"
#include "platform/TaskbarHint.h"
#include "playback/Player.h"
#include "playback/VideoPropsModel.h"
#include "skin/BrandBorder.h"
#include "skin/HoverButtons.h"
#include "skin/SkinState.h"

namespace qv {

// ---- TMainFormStates

void TMainFormStates::Log(const QString& line) {
    ::Log(line);
}
TPlayerState TMainFormStates::PlayerState() const {
    return F.Playback().GetPlayerState();
}
// A file counts as loaded when the player has a name for it, so an empty name means nothing is
// loaded.
bool TMainFormStates::FileLoaded() const {
    return !F.Playback().LoadedFileName().isEmpty();
}
bool TMainFormStates::HasVideo() const {
    return F.Playback().HasVideo();
}
bool TMainFormStates::PauseOnMinimize() const {
    return F.st.stOnMinimizePause;
}
bool TMainFormStates::RestorePlaybackOnRestore() const {
    return F.st.stOnMinimizeRestorePlayback;
}
void TMainFormStates::Cmd(int code) {
    F.onQvCommand(code);
}
bool TMainFormStates::WindowVisible() const {
    return F.isVisible();
}
// Qt still reports an iconified window as visible, so WindowVisible alone cannot tell a window on
// screen from a minimised one.
bool TMainFormStates::WindowIconic() const {
    return F.isMinimized();
}
void TMainFormStates::HideWindow() {
    F.hide();
}
void TMainFormStates::IconifyWindow() {
    F.showMinimized();
}
void TMainFormStates::ShowWindow() {
    // Only the minimised flag is cleared, so a window that was maximised before it was iconified
    // comes back maximised.
    F.setWindowState(F.windowState() & ~Qt::WindowMinimized);
    F.show();
    F.raise();
    F.activateWindow();
}
void TMainFormStates::AddTrayIcon() {
    F.Desktop().AddTrayIcon();
}
void TMainFormStates::DeleteTrayIcon() {
    F.Desktop().DeleteTrayIcon();
}
void TMainFormStates::SecondWindowHide() {
    TToolWindows::Get().SecondWindowHide();
}
void TMainFormStates::SecondWindowShow() {
    TToolWindows::Get().SecondWindowShow();
}
void TMainFormStates::RestoreMinimizedWindows() {
    TToolWindows::Get().RestoreMinimizedWindows();
}
// The request goes to the TWindowStates object, which was built on this same host and calls back
// into it to do the hiding or showing.
void TMainFormStates::ToggleMinimize() {
    F.States().ToggleMinimize();
}
void TMainFormStates::DelayedToggleMinimize(bool on) {
    F.Timers().TimerDbl = on ? 1 : 0;
}
// The settings may be open in either of two places, the tools' own dialog or the "frConfig" tool
// window. The latter may be null, hence the test before isVisible.
bool TMainFormStates::SettingsDialogVisible() const {
    const QWidget* config = TToolWindows::Get().Window("frConfig");
    return F.Tools().SettingsDialogOpen() || (config && config->isVisible());
}
void TMainFormStates::TrayPopup(const QPoint& globalPos) {
    // Only a window already shown is brought to the front; one hidden to the tray stays hidden
    // while the popup opens.
    if (F.isVisible()) {
        F.raise();
        F.activateWindow();
    }
    // Set before the popup opens, so that code run by OnFullPopup already finds it true.
    trayClicked = true;
    F.Popup().OnFullPopup(globalPos, nullptr);
}
void TMainFormStates::BalloonClicked() {
    OpenOfficialHomepage();
}
// Through the command centre, as a key would send it; "Mouse.WheelInvert" swaps the directions.
void TMainFormStates::TrayWheel(bool up) {
    // The inequality acts as an exclusive or: wheel up with the inversion on gives true != true,
    // that is false, and so counts as down. A code of 0 stands for no command and is not sent.
    const int code = TrayWheelCommand(F.st.stMiddle_Wheel, up != F.st.stWheelInvert);
    if (code && Center)
        Center->ProcessCommand(code);
}

// Read from the settings at each call, so a changed tray action is seen at the next read.
void TMainFormStates::ReadActions(int& left, int& leftDbl, int& middle) const {
    left = F.st.TrayLC;
    leftDbl = F.st.TrayLDC;
    middle = F.st.TrayMID;
}

// ---- TDesktopWindow

QWidget* TMainFormStates::Widget() {
    return &F;
}
QString TMainFormStates::PlayingTitle() const {
    return F.List().playingTitle();
}
QString TMainFormStates::Lang(const QString& key) const {
    return F.PlayerEnv().lang(key);
}
// The mode is kept in TWindowStates, where showEvent looks for the value 3 to drop the taskbar
// button.
void TMainFormStates::SetTrayUse(int mode) {
    F.States().TrayUsed = mode;
}
void TMainFormStates::SetSchedulerButton(int value) {
    F.Buttons().SetModel(QStringLiteral("Application.Scheduler"), value);
}
void TMainFormStates::Command(int code) {
    F.onQvCommand(code);
}
std::unique_ptr<TMainMpris> TMainFormStates::MakeMediaControls() {
    return std::make_unique<TMainMpris>(F);
}

// ---- Minimising

bool TfrMain::IsMinimized() const {
    return FStates->IsMinimized();
}

// The maximised and minimised flags are compared separately because Qt lets both be set at once.
// Only a real change of the minimised flag is passed on, so going from normal to maximised calls
// MaximizeChanged but neither OnAppMinimize nor OnAppRestore.
void TfrMain::StateChanged(Qt::WindowStates old) {
    if ((old & Qt::WindowMaximized) != (windowState() & Qt::WindowMaximized))
        FSizing->MaximizeChanged();
    const bool was = old & Qt::WindowMinimized, now = windowState() & Qt::WindowMinimized;
    if (now && !was)
        FStates->OnAppMinimize();
    else if (was && !now)
        FStates->OnAppRestore();
}

void TfrMain::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FSizing->Resized();
    // The audio look's playlist follows the window's width.
    if (FVisual)
        FVisual->FitVideoPanel();
}

// ---- Creation and settings

void TfrMain::CreateStates() {
    // The order matters: the host comes first because the states, the desktop and the layout take
    // a reference to it, and FSizingWindow comes before FSizing for the same reason. FPlayback,
    // FList and FListView are dereferenced here and must already exist.
    FStatesHost = std::make_unique<TMainFormStates>(*this);
    FStates = std::make_unique<TWindowStates>(*FStatesHost);
    FDesktop = std::make_unique<TMainDesktop>(
        *FStatesHost, *FStatesHost, TMainDesktop::TRoles{*this, *this, *FPlayback, *FList}, &RunningPrefs);
    FLayout = std::make_unique<TMainLayout>(*FStatesHost, TMainLayout::TRoles{*this, *this, *FPlayback});
    FSizingWindow = std::make_unique<TMainSizingWindow>(*this);
    FSizing = std::make_unique<TMainSizing>(*FSizingWindow,
                                            TMainSizing::TRoles{*this, *this, *FListView, *FPlayback});
}

// Tests isHidden rather than isVisible, so a panel that was not itself hidden still counts while
// the main window is hidden to the tray.
bool TfrMain::PlayListVisible() const {
    return pnPlayList && !pnPlayList->isHidden();
}

// Gives 0 without a panel, but a hidden panel still reports its width; ask PlayListVisible as well
// when only the space in use matters.
int TfrMain::PlayListWidth() const {
    return pnPlayList ? pnPlayList->width() : 0;
}

// Qt can send change events while the form is still being built, so the members used directly here
// are tested for null first.
void TfrMain::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && QVCaption)
        QVCaption->SetActive(isActiveWindow());
    if (e->type() == QEvent::ActivationChange && FSystem)
        FSystem->Messages().Activation(isActiveWindow());
    // A window left while a button is held forgets the press; the regulator ends its display.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && FVideoMouse) {
        FVideoMouse->Buttons().Reset();
        FVideoMouse->Regulator().Off();
    }
    if (e->type() == QEvent::WindowStateChange)
        StateChanged(static_cast<QWindowStateChangeEvent*>(e)->oldState());
    QWidget::changeEvent(e);
}

// Each pointer is dereferenced, so this may be called only after all these parts have been
// created, among them FLayout and FDesktop from CreateStates.
THostRoles TfrMain::Roles() {
    return {*this, *this, *FLayout, *FPlayback, *FList, *FListView, *FTools, *FRadio, *FDesktop};
}

// With the tray only, the window has no taskbar button: the state goes with every showing, as a window
// hidden to the tray loses it.
void TfrMain::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (FStates && FStates->TrayUsed == 3)
        SetSkipTaskbar(this, true);
}

}  // namespace qv
