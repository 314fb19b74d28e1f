/*
 * Builds the main window's playlist panel and carries the core's playlist commands to its grid or
 * to the list's model. Until MakePanel has run, FPanel and FGrid are null, and the methods that
 * use them skip that step. Deleting, moving, sorting and the visual shuffle end by telling the
 * playlist driver through PlEdited, while the plain shuffle and the skip marks ask for a repaint
 * instead. The panel's own requests take the opposite way, through the hooks back to the window.
 * DetachFromModels ends the grid's tie to the core's models.
 */
#include "mainwindow/MainListView.h"

#include "core/SettingsSnapshot.h"
#include "mainwindow/MainPlayList.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListWindows.h"
#include "playback/Player.h"
#include "playlist/AdvPList.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"
#include "skin/SkinSetter.h"

namespace qv {

// The store is reached through a function that is called at each use, so no pointer to it is kept
// here and a null answer can be handled on the spot.
TMainListView::TMainListView(TListViewWindow& window, TRoles roles, TCorePrefs* (*prefs)())
    : Window(window), Roles(roles), FPrefs(prefs) {}

// Defined here because the header only declares TPlayListPanelHooks, and the unique_ptr needs the
// full type to delete it.
TMainListView::~TMainListView() = default;

// ---- The panel and its grid ----

TPlayListPanel* TMainListView::MakePanel(QWidget* parent) {
    // The hooks must exist and be wired before the panel is built, since its constructor takes a
    // plain pointer to them. They stay owned by this view.
    FPanelHooks = Window.MakePanelHooks();
    WirePanelHooks();
    TSettingsSnapshot& st = Roles.Settings.Snapshot();
    FPanel = new TPlayListPanel(&Window.List().Model(), FPanelHooks.get(), nullptr, parent);
    FPanel->BindSettings(&st);
    FPanel->GridKeysToCommands = false;
    FGrid = FPanel->PlayGrid;
    // The grid takes the keys only once it was clicked: until then the arrows are the window's (volume,
    // seeking), not the selection's.
    FGrid->setFocusPolicy(Qt::ClickFocus);
    // The manager is remembered so that DetachFromModels can later tell whether the grid is still
    // attached to the one that runs.
    FGridModels = Window.RunningModels();
    FGrid->AttachToModels(FGridModels);
    FGrid->NewFont();
    FGrid->NewColors();
    return FPanel;
}

// Each callback captures this view and asks the window for its collaborator only when it is
// called. The playlist driver and playback may therefore be made after the view, but the view has
// to outlive any call through the hooks.
void TMainListView::WirePanelHooks() {
    TPlayListPanelHooks& h = *FPanelHooks;
    h.playEntry = [this](int entry, int, bool) { Window.List().PlPlayEntry(entry); };
    h.stopMedia = [this] { Window.Playback().Stop(); };
    h.rewind = [this] {
        if (TPlayer* player = Window.Playback().Player())
            player->Rewind();
    };
    h.seekTo = [this](qint64 ms) { Window.Playback().SeekTo(ms); };
    h.subsLoadExternal = [this](const QString& path) { Window.SubsLoadExternal(path); };
    h.soundLoadExternal = [this](const QString& path) { Window.SoundLoadExternal(path); };
    h.prefs = [this] { return FPrefs(); };
    h.fullScreen = [this] { return Window.FullScreen(); };
    h.loadedHasVideo = [this] { return Window.LoadedHasVideo(); };
    h.refreshButtons = [this] { RefreshPlaylistButtons(); };
    h.fileOSDInfo = [this] { Window.FileOSDInfo(); };
}

void TMainListView::DetachFromModels() {
    if (!FGrid)
        return;
    // Only the two addresses are compared, so the remembered manager is not touched if it is
    // already gone. While it is still the running one the grid is detached from it in the regular
    // way; otherwise the grid just drops its pointers.
    if (Window.RunningModels() == FGridModels)
        FGrid->AttachToModels(nullptr);
    else
        FGrid->ForgetModels();
    FGridModels = nullptr;
}

void TMainListView::ApplySkinPlaylistSettings(const PlaylistSkinSettings& s) {
    if (!FGrid)
        return;
    FGrid->skin_SetTimeBold(s.DurBold);
    FGrid->skin_SetDefaultFont(s.Font);
    // A size of zero or less means the skin sets none, and the user's size is taken: with 0 in the
    // skin and 11 in the settings the grid gets 11.
    FGrid->skin_SetDefaultFontSz(s.FontSize > 0 ? s.FontSize : Roles.Settings.Snapshot().stPlaylistFontSize);
    FGrid->skin_SetRowHeightCalcMode(s.LineHeightCalc);
    FGrid->skin_SetRowHeight(s.LineSpacing);
    FGrid->skin_SetTextOutAdd1(s.TextOutAdd);
    FGrid->skin_SetBmkMarkerPos(s.BmkMarkerPos);
    // Comes last, so that the font is renewed with all the values set above.
    FGrid->NewFont();
}

void TMainListView::ApplySkinColors() {
    if (!FGrid)
        return;
    FGrid->NewColors();  // the panel follows through the grid's host
}

void TMainListView::FollowInSeparateWindow() {
    // Windows that are not made yet are left unmade; there is nothing in them to update.
    if (TPlayListWindows* windows = Window.PlayListWindowsIfMade())
        windows->PlaybackChanged();
}

void TMainListView::ToggleExtensionColumn() {
    TCorePrefs* prefs = FPrefs();
    if (!prefs)
        return;
    // The grid reads the column's switch by key.
    TSettingsSnapshot& st = Roles.Settings.Snapshot();
    // The new value is the opposite of the snapshot's, so the snapshot must hold the current state
    // before the call. Without a store the method has already returned and the column stays as it
    // is.
    StoreSetting(*prefs, "Nastr.Pl.ShowPlExt", st.stPL_ShowPlExt, !st.stPL_ShowPlExt);
    PlRepaint();
}

// ---- The core's playlist view ----

bool TMainListView::SelectedEntrySkipped() const {
    const TMainPlayList& list = Window.List();
    const TPlayEntry* entry = list.Model().GetEntryByIndex(list.PlSelIndex());
    // With no entry at the selected index the answer is false.
    return entry && entry->IsSkipped;
}

void TMainListView::PlDeleteSelected() {
    if (FGrid)
        FGrid->Delete();
    // The driver is told even when there is no grid and nothing was deleted; the two moves below
    // do the same.
    Window.List().PlEdited();
}

void TMainListView::PlMoveUp() {
    if (FGrid)
        FGrid->MoveUp();
    Window.List().PlEdited();
}

void TMainListView::PlMoveDown() {
    if (FGrid)
        FGrid->MoveDown();
    Window.List().PlEdited();
}

void TMainListView::PlSortByTitle() {
    // Sorting works on the model alone, so it also takes effect before the panel is made.
    Window.List().Model().SortByTitle();
    Window.List().PlEdited();
}

void TMainListView::PlVisualShuffle() {
    Window.List().Model().VisualShuffle();
    Window.List().PlEdited();
}

void TMainListView::PlShuffle() {
    Window.List().Model().Shuffle();
    PlRepaint();
    // This has to follow Shuffle, because the window reads the state that the call has just
    // changed.
    if (TfrAdvPList* window = Window.AdvancedPlayList())
        window->OnPlayListChange();  // its shuffle switch shows the new state
}

void TMainListView::PlSetSkippedSelected() {
    Window.List().Model().SetSkippedSelected();
    PlRepaint();
}

void TMainListView::PlSelectAll() {
    if (FGrid)
        FGrid->SelectAll();
}

void TMainListView::PlSetCurrentBookmark() {
    Window.List().Model().SetCurrentBookmark();
}

void TMainListView::PlSearchFilesSelected() {
    Window.List().Model().SearchFilesSelected();
}

QStringList TMainListView::PlSelectedPaths() const {
    const TPlayList& list = Window.List().Model();
    QStringList paths;
    // Paths come in list order, not in the order of selecting: if entries 3 and 1 were picked, the
    // path of entry 1 is first. An empty selection gives an empty list.
    for (int i = 0; i < list.Count(); ++i)
        if (const TPlayEntry* e = list.GetEntryByIndex(i); e && e->Selected)
            paths << e->PathFileName;
    return paths;
}

bool TMainListView::ShowSearchBox(bool show) {
    // The box counts as shown only if there is a panel to hold it. A request to show it without
    // one stores and returns false.
    const bool shown = show && FPanel;
    Roles.Settings.Snapshot().stSearchBoxVisible = shown;
    if (FPanel)
        FPanel->ShowSearchBar(show);
    return shown;
}

bool TMainListView::SearchBoxInUse() const {
    return FPanel && FPanel->Searching();
}

void TMainListView::SetShowBookmarks(bool on) {
    // The snapshot takes the switch even when there is no grid to pass it to.
    Roles.Settings.Snapshot().stShowBookmarks = on;
    if (FGrid)
        FGrid->SetShowBookmarks(on);
}

void TMainListView::PlSettingsRead() {
    if (!FGrid)
        return;
    FGrid->NewFont();
    FGrid->NewColors();
}

void TMainListView::PlRepaint() {
    if (!FGrid)
        return;
    // The flag is set before Invalidate, so that the call already runs with it.
    FGrid->SetManualInvalidate(true);
    FGrid->Invalidate();
}

void TMainListView::PlRowsAppended() {
    if (FGrid)
        FGrid->RowsAppended();
}

void TMainListView::PlGridClear() {
    if (FGrid)
        FGrid->Clear();
}

void TMainListView::RefreshPlaylistButtons() {
    if (FPanel)
        FPanel->RefreshPlaylistButtons();
}

}  // namespace qv
