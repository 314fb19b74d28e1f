// The window's panels and its side of their layout.
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWindowStateChangeEvent>
#include <utility>

#include "core/CmdCodes.h"
#include "foundation/OtherGlobalVars.h"

#include "foundation/MultiLogEx.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/HoverPanels.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormStates.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainSizing.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListWidths.h"
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/PlaylistSize.h"
#include "mainwindow/StayOnTop.h"
#include "mainwindow/VideoMouse.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/VisualSwitch.h"
#include "playback/Player.h"
#include "playback/VideoPropsModel.h"
#include "skin/BrandBorder.h"
#include "skin/HoverButtons.h"
#include "skin/SkinState.h"

namespace qv {

// ---- TLayoutWindow: the window's side of its layout

QList<TMonitor> TMainFormStates::Monitors() const {
    return F.Sizing().Monitors();
}
QWidget* TMainFormStates::CaptionBar() const {
    return F.CaptionBar();
}
QWidget* TMainFormStates::ControlPanel() const {
    return F.ControlPanel();
}
// Goes through Parts() because the window has no accessor for this panel; the height is 0 while
// the panel does not exist.
int TMainFormStates::PlayListHeight() const {
    const QWidget* panel = F.Parts().PlayListPanel;
    return panel ? panel->height() : 0;
}
int TMainFormStates::PlayListBottomWidth() const {
    return F.PlayListBottom() ? F.PlayListBottom()->width() : 0;
}
// Without a video panel the result is a default QSize, which is -1 by -1 and so invalid, not 0 by
// 0.
QSize TMainFormStates::VideoPanelSize() const {
    return F.VideoPanel() ? F.VideoPanel()->size() : QSize();
}
void TMainFormStates::FitVideoPanel() {
    F.Visual().FitVideoPanel();
}
void TMainFormStates::ClearVideoNotice() {
    F.VideoPanel()->SetNotice(QString());
}
void TMainFormStates::FitToVideo() {
    // Sizing comes first, so that the centring works with the new size.
    F.Sizing().FitWindowToVideo();
    F.Sizing().CenterForm();
}
void TMainFormStates::FitToPicture(const QSize& video) {
    F.Sizing().ResizeToVideo(video, -1);
}
void TMainFormStates::CenterWindow() {
    F.Sizing().CenterForm();
}
// isHidden() tells of the panel's own hidden state: a panel that was not itself hidden gives false
// even while the main window is not shown, where !isVisible() would give true.
bool TMainFormStates::VideoPanelHidden() const {
    return F.VideoPanel()->isHidden();
}
bool TMainFormStates::LookReloadPending() const {
    // Parts() hands out a pointer that may be null, while Visual() dereferences it at once.
    // FVisual is the last member of TfrMain and so is destroyed before the layout; with no switch,
    // no reload is pending.
    const TVisualSwitch* visual = F.Parts().Visual;
    return visual && visual->ReloadPending();
}
void TMainFormStates::FitOwnSize() {
    F.Sizing().FitOwnSize();
}
void TMainFormStates::ResetPictureGeometry() {
    // Acts only with a video model, a picture and a loaded file name; a file that plays sound
    // alone leaves the geometry as it is.
    if (F.Playback().VideoModel() && F.Playback().HasVideo() && !F.Playback().LoadedFileName().isEmpty())
        F.Sizing().ResetPictureGeometry();
}
void TMainFormStates::ResetMouseTimeOut() {
    F.Timers().ResetMouseTimeOut();
}
void TMainFormStates::SetModel(const QString& name, int value) {
    F.Buttons().SetModel(name, value);
}
bool TMainFormStates::FullScreenButtonEnabled() const {
    // A missing button counts as enabled, so only a button that exists and is disabled gives
    // false.
    return !HoverButtons[hiFullScreen] || HoverButtons[hiFullScreen]->Enabled();
}
// ShowPlayListPanel and SetPlayListPanelWidth use the panel unchecked, so this must be true before
// either is called.
bool TMainFormStates::HasPlayListPanel() const {
    return F.ListView().PlayListPanel() != nullptr;
}
void TMainFormStates::ShowPlayListPanel(bool show, bool align, bool scrollToPlaying) {
    F.ListView().PlayListPanel()->ShowPlayList(show, align);
    // Activating the layout applies the new geometry now instead of at a later layout event, so
    // the grid scrolls at its final size. Hiding skips both steps.
    if (show && F.layout())
        F.layout()->activate();
    if (show && scrollToPlaying)
        F.ListView().Grid()->Scrolling();
}
bool TMainFormStates::PlayListVisible() const {
    return F.PlayListVisible();
}
int TMainFormStates::PlayListWidth() const {
    return F.PlayListWidth();
}
void TMainFormStates::SetPlayListPanelWidth(int width) {
    // A fixed width sets the minimum and the maximum together, so the layout can neither stretch
    // nor squeeze the panel.
    F.ListView().PlayListPanel()->setFixedWidth(width);
}
void TMainFormStates::TogglePlaylistSize() {
    F.Tools().PlWindows().TogglePlaylistSize();
}
void TMainFormStates::GetUserSize() {
    F.Radio().AdvDirHost().GetUserSize();
}
void TMainFormStates::SetUserSize() {
    F.Radio().AdvDirHost().SetUserSize();
}
void TMainFormStates::ResizeScaled(int percent, bool showInfo) {
    F.Sizing().ResizeScaled(percent, showInfo);
}
void TMainFormStates::MapOSD() {
    F.MapOSD();
}

}  // namespace qv
