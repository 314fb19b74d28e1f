/*
 * Finds out what lies under a right click and gives the context menu access to the main window.
 * PopupTargetOf climbs from the clicked widget towards the window, and Target feeds it the current
 * playlist areas. The rest hands settings, texts, commands and window state on to the form and its
 * parts. Some changes must reach several places, such as the snapshot, the store and the timers'
 * own copy, and are then applied by a last call.
 */
#include "mainwindow/MainMenuHost.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/PlaybackDialogs.h"

#include <QApplication>

#include "core/CmdC.h"
#include "core/CmdExec.h"
#include "core/ExpertKeys.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/VisualSwitch.h"
#include "mediainfo/RecentMedia.h"
#include "mediainfo/formZakladki.h"
#include "playlist/PlayGrid.h"
#include "skin/HoverButtons.h"
#include "skin/OptiBuilder.h"

namespace qv {

TPopupTarget PopupTargetOf(QWidget* underCursor, const TPopupAreas& areas) {
    TPopupTarget target;
    // The innermost match wins, as the climb starts at the clicked widget. A hover button in the
    // bottom bar is thus reported as a control, while the bar's bare background gives
    // PlayListBottom and the rest of the panel PlayListArea. Areas that are null match nothing,
    // because w is never null inside the loop.
    for (QWidget* w = underCursor; w && w != areas.Window; w = w->parentWidget()) {
        if (w == areas.PlayListBottom) {
            target.Kind = TPopupTarget::PlayListBottom;
            return target;
        }
        if (w == areas.PlayListPanel) {
            target.Kind = TPopupTarget::PlayListArea;
            return target;
        }
        if (auto* button = qobject_cast<THoverButton*>(w)) {
            target.Kind = TPopupTarget::Control;
            target.IsHoverButton = true;
            target.ButtonCommand = button->Command;
            return target;
        }
        if (auto* control = qobject_cast<TOptiControl*>(w)) {
            target.Kind = TPopupTarget::Control;
            target.Hint = control->Hint();
            return target;
        }
    }
    // A plain part of the window (the video, a panel's background): a control without a hint.
    if (underCursor)
        target.Kind = TPopupTarget::Control;
    // With no widget under the cursor the target keeps its default kind.
    return target;
}

// ---------------------------------------------------------------------------------------------
// The window

TMainMenuHost::TMainMenuHost(TfrMain& form) : F(form), FQuick(form) {}

TMainMenuHost::~TMainMenuHost() = default;

TCorePrefs& TMainMenuHost::Prefs() {
    // Needs a running core with its store; a caller that may come earlier has to test for both
    // first, as LoadExpertHotKeys does.
    return *Core->Prefs();
}
TSettingsSnapshot& TMainMenuHost::Snapshot() {
    return F.st;
}
QString TMainMenuHost::Lang(const QString& key) {
    return F.PlayerEnv().lang(key);
}
QString TMainMenuHost::CommandKey(int code) {
    return Center ? Center->GetCommandKey(code) : QString();
}
bool TMainMenuHost::IsCMDActive(int code) {
    // The qualifier picks the free function; without it the name would find this method and call
    // itself without end.
    return qv::IsCMDActive(code);
}
void TMainMenuHost::Log(const QString& line) {
    F.PlayerEnv().log(line);
}
void TMainMenuHost::PostCommand(int code) {
    F.PostCommand(code);
}
void TMainMenuHost::Cmd(int code) {
    F.onQvCommand(code);
}
void TMainMenuHost::Info(const QString& text) {
    F.Info(text);
}
QString TMainMenuHost::PrefsDir() {
    return F.PlayerEnv().prefsDir();
}
QString TMainMenuHost::ProgramDir() {
    return F.PlayerEnv().programDir();
}

bool TMainMenuHost::TrayMode() {
    // A minimised window counts as tray mode just like a hidden one.
    return !F.isVisible() || F.isMinimized();
}
bool TMainMenuHost::PlayListVisible() {
    return F.PlayListVisible();
}
TPopupTarget TMainMenuHost::Target(QWidget* underCursor) {
    // The areas are collected anew for each click, since the panel may not have been made at an
    // earlier one.
    TPopupAreas areas;
    areas.PlayListPanel = PlayListArea();
    areas.PlayListBottom = PlayListBottom();
    areas.Window = &F;
    return PopupTargetOf(underCursor, areas);
}
QImage TMainMenuHost::SkinImage(const QString& id) {
    return F.SkinImage(id);
}

QStringList TMainMenuHost::MediaHistory() {
    return F.MH().Items();
}
QStringList TMainMenuHost::ReloadMediaHistory() {
    // The list has to be loaded again before it is read, or the menu would get the old items.
    F.MH().LoadMH();
    return F.MH().Items();
}

void TMainMenuHost::UpdateSettings() {
    F.UpdateSettings();
}
void TMainMenuHost::SetSchedulerModel(int value) {
    F.Buttons().SetModel(QStringLiteral("Application.Scheduler"), value);
}
void TMainMenuHost::StartPowerOffTimer() {
    F.Desktop().StartPowerOffTimer();
}
// The favourites window open now (it is modal: at most one) reads the file just chosen.
void TMainMenuHost::LoadFavorite() {
    // The application's top-level widgets include hidden ones, hence the test for visibility after
    // the cast.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* favorites = qobject_cast<TfrmZakladki*>(window); favorites && favorites->isVisible())
            favorites->LoadFavorite();
    }
}

void TMainMenuHost::RefreshCaption() {
    F.SetCaption(QString());
}
void TMainMenuHost::LoadCover() {
    F.Visual().RefreshIdlePicture();
}
void TMainMenuHost::LoadExpertHotKeys() {
    if (Core && Core->Prefs())
        LoadExpertHotKeyST(F.st, *Core->Prefs(),
                           [this](const QString& key) { return F.PlayerEnv().lang(key); });
}
void TMainMenuHost::UpdateOnTopState(int mode) {
    // The mode is kept in three places: the snapshot, the store and the timers' settings. All
    // three are written before the layout refreshes, so that it and the next tick work with the
    // same mode.
    F.st.stOnTopIdx = mode;
    Prefs().WriteInteger(QStringLiteral("Video.OnTop.Index"), mode);
    F.Timers().Settings.OnTopIdx = mode;
    // The interface tick keeps the state of modes 1 to 3 from now on.
    F.Layout().RefreshStayOnTopUsingCurrentState();
}
void TMainMenuHost::ReloadSkin() {
    if (Core)
        Core->ReloadSkin();
}
void TMainMenuHost::SkinChosen(bool newVideoSkin) {
    // The grid's font is renewed only for a new video skin, and only once the grid exists.
    if (newVideoSkin && F.ListView().Grid())
        F.ListView().Grid()->NewFont();
}
void TMainMenuHost::ApplyMinTimeLine(bool on) {
    // The timers' switch is set first, so that it is already in place when the settings are
    // updated.
    F.Timers().Settings.MinTL = on;
    F.UpdateSettings();
}

TvirtAdvDir* TMainMenuHost::AdvDir() {
    return &F.Radio().AdvDirHost().Dir();
}

void TMainMenuHost::ShowAdvDirSettings() {
    F.Radio().AdvDirHost().ShowSettings();
}

void TMainMenuHost::RefreshAdvDir() {
    F.Radio().AdvDirHost().Refresh();
}

void TMainMenuHost::ShowAutoSeek() {
    F.Tools().Dialogs().AutoSeek();
}

QWidget& TMainMenuHost::Widget() {
    return F;
}

TMenuRoles TMainMenuHost::MenuRoles() {
    // The host passes itself twice, for the settings and for the window; the list and playback
    // come from the form. The order must match the fields of TMenuRoles.
    return {*this, F.List(), F.Playback(), *this};
}

QWidget* TMainMenuHost::VideoArea() const {
    return F.VideoPanel();
}

QWidget* TMainMenuHost::PlayListArea() const {
    return F.ListView().PlayListPanel();
}

QWidget* TMainMenuHost::PlayListBottom() const {
    TPlayListPanel* panel = F.ListView().PlayListPanel();
    // The bar belongs to the panel, so without a panel the answer is null.
    return panel ? panel->pnPlayListBottom : nullptr;
}

QWidget* TMainMenuHost::FolderViewArea() const {
    // Looks only at a host that already exists. The panel is returned when that host also has its
    // folder view; otherwise the answer is null.
    TMainAdvDirHost* dir = F.Radio().AdvDirIfMade();
    return dir && dir->Dir().AdvDir() ? dir->Panel() : nullptr;
}

bool TMainMenuHost::BookmarksShown() const {
    // Before the grid is made, bookmarks count as not shown.
    return F.ListView().Grid() && F.ListView().Grid()->FShowBookmarks;
}

}  // namespace qv
