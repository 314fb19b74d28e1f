/*
 * Hands the questions and orders of the sizing code on to the parts of the main window that can
 * answer them. It keeps no state but the reference to the form, so an answer is read anew at every
 * call and never cached here. The calls about the picture fall in two groups: HasPlayer and
 * RendererImageSize cope with a missing player, while VideoImageInfo, DetectBlackBars,
 * SetPictureCrop and SetRendererZoom go straight through the player pointer and need HasPlayer to
 * have been true.
 */
#include "mainwindow/MainSizingWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/PlayListWidths.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/VisualSwitch.h"
#include "playback/Player.h"
#include "skin/BrandBorder.h"

namespace qv {

QWidget& TMainSizingWindow::Widget() {
    return F;
}

QList<TMonitor> TMainSizingWindow::Monitors() const {
    QList<TMonitor> monitors;
    // The list is built from Qt's screens at each call, so a monitor plugged in or removed shows
    // at the next one. Each entry holds the whole area, the area left free by the desktop's bars,
    // and whether it is the primary screen.
    for (QScreen* s : QGuiApplication::screens())
        monitors.append({s->geometry(), s->availableGeometry(), s == QGuiApplication::primaryScreen()});
    return monitors;
}

QWidget* TMainSizingWindow::CaptionBar() const {
    return F.CaptionBar();
}
QWidget* TMainSizingWindow::ControlPanel() const {
    return F.ControlPanel();
}
QWidget* TMainSizingWindow::VideoPanel() const {
    return F.VideoPanel();
}
QWidget* TMainSizingWindow::PlayListBottom() const {
    return F.PlayListBottom();
}
bool TMainSizingWindow::PlayListVisible() const {
    return F.PlayListVisible();
}
int TMainSizingWindow::PlayListWidth() const {
    return F.PlayListWidth();
}
bool TMainSizingWindow::HasVideo() const {
    return F.Playback().HasVideo();
}
int TMainSizingWindow::MediaGeneration() const {
    return F.Playback().MediaGeneration();
}
bool TMainSizingWindow::LookReloadPending() const {
    // Taken as a pointer, because a look that is not there yet counts as having no reload pending.
    const TVisualSwitch* visual = F.Parts().Visual;
    return visual && visual->ReloadPending();
}
int TMainSizingWindow::AudioListWidth() const {
    return F.Visual().AudioListWidth();
}

// ---- The layout's

bool TMainSizingWindow::FullScreen() const {
    return F.Layout().FullScreen();
}
bool TMainSizingWindow::PlacingForOpen() const {
    return F.Layout().PlacingForOpen();
}
bool TMainSizingWindow::PlayListFillsWindow() const {
    return F.Layout().PlayListFillsWindow();
}
void TMainSizingWindow::SetStoredPlayListWidth(int width) {
    F.Layout().PlayListWidths().Set(width);
}
void TMainSizingWindow::FollowPlayListShare() {
    F.Layout().FollowPlayListShare();
}
void TMainSizingWindow::LeaveFullScreen() {
    F.Layout().ResizeUser();
}
void TMainSizingWindow::ApplyStayOnTop() {
    // Setting the present value once more applies it again without changing the choice.
    F.Layout().SetStayOnTop(F.Layout().StayOnTop());
}

// ---- The renderer's picture

bool TMainSizingWindow::HasPlayer() const {
    return F.Player() != nullptr;
}

TVideoFormat TMainSizingWindow::VideoImageInfo() const {
    return F.Player()->Video->GetVideoImageInfo();
}

QSize TMainSizingWindow::RendererImageSize() const {
    // A missing player, a missing function in the table and a failed call all end in the same
    // empty size.
    TGraphBuilder* table = F.Player() ? F.Player()->Video->Table() : nullptr;
    TVideoFormat format{};
    if (!table || !table->Video_GetFormat || table->Video_GetFormat(&format) != WZR_S_OK)
        return QSize();
    // Both sides must be positive: 1920x0 counts as unknown, not as a flat picture.
    return format.width > 0 && format.height > 0 ? QSize(format.width, format.height) : QSize();
}

QRect TMainSizingWindow::DetectBlackBars() {
    return F.Player()->Video->DetectBlackBars();
}

void TMainSizingWindow::SetPictureCrop(const QRect& picture) {
    F.Player()->Video->SetPictureCrop(picture);
}

void TMainSizingWindow::SetRendererZoom(int percent, const QPoint& panPerMille) {
    TGraphBuilder* table = F.Player()->Video->Table();
    if (!table || !table->Video_GetParams || !table->Video_SetParams)
        return;
    // The present setup is read first, so that the fields not set below go back to the renderer as
    // they were.
    TVideoSetup setup{};
    table->Video_GetParams(&setup);
    // Per cent becomes a factor, the same on both axes: 150 gives 1.5. The pan is passed on in per
    // mille, unscaled.
    setup.x_zoom = setup.y_zoom = percent / 100.0f;
    setup.x_pan = panPerMille.x();
    setup.y_pan = panPerMille.y();
    table->Video_SetParams(&setup);
}

// ---- The rest

QString TMainSizingWindow::Lang(const QString& key) const {
    return F.PlayerEnv().lang(key);
}
void TMainSizingWindow::Command(int code) {
    F.onQvCommand(code);
}
void TMainSizingWindow::SetVideoRect(const QRect& rect) {
    F.VideoRect = rect;
}
void TMainSizingWindow::BringToolWindowsToFront() {
    TToolWindows::Get().BringFormsToFront();
}

}  // namespace qv
