/*
 * Passes the requests of the skin, the control panel and the seek preview on to the parts of the
 * main form that do the work. Calls come in through three interfaces and go out through the form's
 * accessors; the object keeps no state besides the form reference, so answers reflect the form at
 * the moment of the call. The work done here itself is mostly panel sizing, the choice of a
 * monitor and checks for parts that may not exist. A window drag runs as DragWindow,
 * MoveWindowDrag, EndWindowDrag on one shared drag object.
 */
#include "mainwindow/MainSkinWindow.h"

#include <QScreen>

#include "core/QVCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainHints.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainSizing.h"
#include "mainwindow/MainTicks.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/VisualSwitch.h"
#include "mainwindow/WindowDrag.h"
#include "menus/FullPopupMenu.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "skin/BrandBorder.h"
#include "skin/SkinState.h"
#include "skin/TrackBars.h"

namespace qv {

// ---- SkinWindow

QWidget* TMainSkinWindow::CaptionPanel() {
    return F.CaptionBar();
}

QWidget* TMainSkinWindow::ControlPanel() {
    return F.ControlPanel();
}

QWidget* TMainSkinWindow::PlayListBottom() {
    return F.PlayListBottom();
}

TBrandBorder* TMainSkinWindow::Border() {
    return F.Border();
}

TQVCaption* TMainSkinWindow::CaptionBar() {
    return F.CaptionBar();
}

void TMainSkinWindow::HideLegacy(bool hide) {
    QList<QWidget*> legacy = F.LegacyRows();
    // The position bar joins a local copy of the list, so the form's own rows are unchanged. Null
    // entries are skipped in the loop.
    legacy << F.Bars().PositionBar();
    for (QWidget* panel : legacy)
        if (panel)
            panel->setVisible(!hide);
}

void TMainSkinWindow::SetMinSize(int w, int h) {
    F.Sizing().SetSkinMinimum(w, h);
}

bool TMainSkinWindow::MinAudioList() {
    return F.Sizing().MinAudioListApplies();
}

void TMainSkinWindow::ResetPanelSizes() {
    // Going through ApplyPanelHeights also resizes the skin widgets inside the panels, which
    // setting the heights alone would not do.
    ApplyPanelHeights(TfrMain::kCaptionHeight, TfrMain::kControlHeight, TfrMain::kPlayListBottomHeight);
}

void TMainSkinWindow::ApplyPanelHeights(int caption, int control, int playListBottom) {
    // All three panels are used without a null check, so they must have been built before a skin
    // sets heights.
    QWidget* panels[] = {F.CaptionBar(), F.ControlPanel(), F.PlayListBottom()};
    panels[0]->setFixedHeight(caption);
    panels[1]->setFixedHeight(control);
    panels[2]->setFixedHeight(playListBottom);
    for (QWidget* panel : panels) {
        // Only direct children are stretched to the panel; widgets nested deeper keep their own
        // geometry. setFixedHeight made minimum and maximum equal, so minimumHeight is the height
        // just set: with control = 60 the control panel's children become 60 high.
        for (QWidget* skin : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            skin->resize(panel->width(), panel->minimumHeight());
    }
}

void TMainSkinWindow::SetSkinLogo(const QImage& logo) {
    // The second argument tells whether the current skin is the built-in one. The name is read at
    // this moment, so SkinState must already hold the new skin's name.
    F.VideoPanel()->SetSkinLogo(logo, SkinState::Get().SkinName == TSkinSetter::BuiltinName);
}

void TMainSkinWindow::SetMenuImages(const QImage&, const QImage&) {
    // The two images passed in are not used; the full menu is told to prepare its bitmaps itself.
    F.Popup().FullMenu()->PostponedBmpsInit();
}

void TMainSkinWindow::SetHintImages(const QImage& left, const QImage& right) {
    // Without a hints object the images are dropped, not kept for later.
    if (TMainHints* hints = F.Hints())
        hints->SetImages(left, right);
}

void TMainSkinWindow::ApplyPlaylistSettings(const PlaylistSkinSettings& s) {
    F.ListView().ApplySkinPlaylistSettings(s);
}

void TMainSkinWindow::ApplyColors() {
    F.ListView().ApplySkinColors();
}

bool TMainSkinWindow::FullScreen() {
    return F.Layout().FullScreen();
}

bool TMainSkinWindow::ShowSkinLogo() {
    return F.st.stShowSkinLogo;
}

void TMainSkinWindow::SkinApplied() {
    // The panel is fitted first; update only queues a repaint, which then paints the new layout.
    F.Visual().FitVideoPanel();
    F.update();
}

// ---- TControlPanelWindow

QObject& TMainSkinWindow::Context() {
    return F;
}

void TMainSkinWindow::ResetMouseTimeOut() {
    F.Timers().ResetMouseTimeOut();
}

void TMainSkinWindow::DragWindow(const QPoint& globalPos) {
    // Starts the drag that MoveWindowDrag continues and EndWindowDrag finishes.
    F.WindowDrag().Press(globalPos, true);
}

void TMainSkinWindow::MoveWindowDrag(const QPoint& globalPos) {
    F.WindowDrag().Move(globalPos);
}

void TMainSkinWindow::EndWindowDrag() {
    F.WindowDrag().Release();
}

void TMainSkinWindow::SetTickerMoves(bool on) {
    // Only stores the flag; waking the ticks is the separate call WakeTicks.
    F.Timers().Settings.PathTicker = on;
}

void TMainSkinWindow::WakeTicks() {
    F.Ticks().Wake();
}

void TMainSkinWindow::ToggleExtensionColumn() {
    F.ListView().ToggleExtensionColumn();
}

bool TMainSkinWindow::SkinInstalled(const QString& name) const {
    return Core && Core->SkinInstalled(name);
}

bool TMainSkinWindow::ReloadSkin() {
    if (!Core)
        return false;
    Core->ReloadSkin();
    // True means that Core was there and the reload was called; it does not report how the reload
    // went.
    return true;
}

void TMainSkinWindow::PostCommand(int code) {
    F.PostCommand(code);
}

// ---- TSeekPreviewWindow

QRect TMainSkinWindow::NearestMonitorBounds() const {
    // The list is fetched once, so the index found below refers to the same list it is used on.
    const QList<TMonitor> monitors = F.Sizing().Monitors();
    const int nearest = NearestMonitor(F.frameGeometry(), monitors);
    // Index 0 is a valid monitor, hence >= 0. A negative index falls back to the geometry of the
    // screen Qt assigns to the form.
    return nearest >= 0 ? monitors[nearest].Bounds : F.screen()->geometry();
}

QRect TMainSkinWindow::WindowFrame() const {
    return F.frameGeometry();
}

QWidget* TMainSkinWindow::SeekBarPanel() const {
    return F.ControlPanel();
}

TGraphBuilder* TMainSkinWindow::RendererTable() const {
    // Null without a player, so callers must check the result. An existing player is expected to
    // have its Video object.
    return F.Player() ? F.Player()->Video->Table() : nullptr;
}

bool TMainSkinWindow::HasVideo() const {
    return F.Playback().HasVideo();
}

const TPlayEntry* TMainSkinWindow::PlayingEntry() const {
    return F.List().PlayingEntry();
}

}  // namespace qv
