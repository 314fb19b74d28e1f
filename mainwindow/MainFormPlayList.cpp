// The playlist side of the main window: the core's playlist calls and the playlist commands, which act
// on the grid's selection as its own keys do.
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainPlayControl.h"
#include "mainwindow/MainRadio.h"

#include <dlfcn.h>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/CorePrefs.h"
#include "core/MediaSettingsPrefs.h"
#include "core/QVCore.h"
#include "core/SysText.h"
#include "core/VirtualKeys.h"
#include "foundation/MediaSettings.h"
#include "foundation/ModelMgr.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVFolders.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/QVVerInfo.h"
#include "foundation/QVXMLPrefs.h"
#include "foundation/XML.h"
#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/InfoCommands.h"
#include "mainwindow/KeyHost.h"
#include "mainwindow/LogFileSwitch.h"
#include "mainwindow/MainEventEnv.h"
#include "mainwindow/MainEvents.h"
#include "mainwindow/MainFormStates.h"
#include "mainwindow/MainHints.h"
#include "mainwindow/MainHistoryEnv.h"
#include "mainwindow/MainMenuHost.h"
#include "mainwindow/MainNavigation.h"
#include "mainwindow/MainPanelHooks.h"
#include "mainwindow/MainSkinHost.h"
#include "mainwindow/MainSnapshotHost.h"
#include "mainwindow/MainTickEnv.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListSplitter.h"
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/Preview.h"
#include "mainwindow/RadioBrowserHost.h"
#include "mainwindow/RadioFolderHost.h"
#include "mainwindow/RadioRecording.h"
#include "mainwindow/TimelineHint.h"
#include "mainwindow/TimerSteps.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/WindowDrag.h"
#include "mediainfo/RecentMedia.h"
#include "mediainfo/uAutoSeek.h"
#include "menus/FullPopupMenu.h"
#include "platform/SessionEvents.h"
#include "playback/Player.h"
#include "playback/SoundGlobal.h"
#include "playback/TimeText.h"
#include "playback/VideoPropsModel.h"
#include "playlist/EndOfMedia.h"
#include "playlist/PlayList.h"
#include "playlist/ThreadDeleteFiles.h"
#include "radio/RadioFormats.h"
#include "skin/BrandBorder.h"
#include "skin/HoverButtons.h"
#include "skin/OptiButton.h"
#include "skin/OptiSeeker.h"
#include "skin/SkinHost.h"
#include "skin/SkinSetter.h"
#include "skin/SkinState.h"

namespace qv {

// Carries out the main window's playlist commands by handing them to the grid or to the list
// behind it, then bringing the display up to date. Deleting, moving and sorting end in PlEdited,
// which repaints the grid and refreshes the caption; adding, loading and changes of look end in
// PlRepaint alone. Opening an entry takes two steps: PlPlayEntry posts the request, and OpenEntry
// checks it again before the play control takes over. The seek preview, made on first use, and the
// loading of external tracks are handled here too. The grid may be absent, so its users test
// PlayGrid first.
void TfrMain::PlDeleteSelected() {
    if (PlayGrid)
        PlayGrid->Delete();
    // Runs without a grid as well: PlEdited's repaint then drops out by itself and the caption is
    // still refreshed.
    PlEdited();
}

void TfrMain::PlMoveUp() {
    if (PlayGrid)
        PlayGrid->MoveUp();
    PlEdited();
}

void TfrMain::PlMoveDown() {
    if (PlayGrid)
        PlayGrid->MoveDown();
    PlEdited();
}

// The command stored the switch; the snapshot takes it with the playlist.
void TfrMain::SetRepeatOneFile(bool on) {
    st.stRepeatOneFile = on;
    // The snapshot is written before the repaint, so a paint that reads it finds the new value.
    PlRepaint();
}

void TfrMain::PlSortByTitle() {
    FPlayList->SortByTitle();
    // Sorting can give an entry another number in the list, so the caption is refreshed along with
    // the grid.
    PlEdited();
}

void TfrMain::PlVisualShuffle() {
    FPlayList->VisualShuffle();
    PlEdited();
}

void TfrMain::PlSetSkippedSelected() {
    FPlayList->SetSkippedSelected();
    PlRepaint();
}

void TfrMain::PlSelectAll() {
    if (PlayGrid)
        PlayGrid->SelectAll();
}

void TfrMain::PlSearchFilesSelected() {
    FPlayList->SearchFilesSelected();
}

// Walks the list from the top and tests each entry's Selected flag, so the paths come in list
// order, not in the order of selecting. With the first and third of three entries selected, the
// result holds those two paths; with none selected it is empty.
QStringList TfrMain::PlSelectedPaths() const {
    QStringList paths;
    for (int i = 0; i < FPlayList->Count(); ++i)
        if (const TPlayEntry* e = FPlayList->GetEntryByIndex(i); e && e->Selected)
            paths << e->PathFileName;
    return paths;
}

// The command stores the answer; the snapshot takes it here.
bool TfrMain::ToggleSearchBox() {
    TPlayListPanel* panel = PlayListPanel();
    // isHidden asks for the box's own state. isVisible would also be false while a parent is
    // hidden, and the toggle would then keep choosing to show a box that is already switched on.
    const bool show = panel && panel->pnPlayListBottom2 && panel->pnPlayListBottom2->isHidden();
    // When the panel or its box is missing, show is already false, so the snapshot records a
    // closed box and agrees with the false returned below.
    st.stSearchBoxVisible = show;
    if (!panel || !panel->pnPlayListBottom2)
        return false;
    panel->pnPlayListBottom2->setVisible(show);
    if (show && panel->edtSearch)
        panel->edtSearch->setFocus();
    return show;
}

// ---- Playlist ----

TPlayListPanel* TfrMain::PlayListPanel() const {
    // The cast gives null when pnPlayList is unset or is another kind of widget, so callers must
    // test the result.
    return qobject_cast<TPlayListPanel*>(pnPlayList);
}

// A play position can be set while nothing is loaded, so the loaded file name decides first.
// Callers must be ready for null.
TPlayEntry* TfrMain::PlayingEntry() const {
    if (FPlayback->LoadedFileName().isEmpty())
        return nullptr;
    return FPlayList->GetEntryByIndex(FPlayList->GetPlayPos());
}

int TfrMain::PlCount() const {
    return FPlayList->Count();
}

int TfrMain::PlPlayPos() const {
    return FPlayList->GetPlayPos();
}

void TfrMain::PlSetPlayPos(int index) {
    FPlayList->SetPlayPos(index);
}

// Gives -1 without a grid or with an empty list, whatever SelIndex still holds in the latter case.
int TfrMain::PlSelIndex() const {
    return PlayGrid && PlCount() > 0 ? PlayGrid->SelIndex : -1;
}

void TfrMain::PlSelect(int index) {
    if (!PlayGrid)
        return;
    PlayGrid->SelectItem(index);
    PlRepaint();
    PlayGrid->ScrollToEntry(index);
}

// An index without an entry gives an empty string, so callers can ask without a range check of
// their own.
QString TfrMain::PlPath(int index) const {
    const TPlayEntry* entry = FPlayList->GetEntryByIndex(index);
    return entry ? entry->PathFileName : QString();
}

int TfrMain::PlIndexOf(const QString& path) const {
    return FPlayList->GetEntryIndex(path, false);
}

// Returns the index of an entry that stands for what was added, or -1 when there is none. Three
// answers are tried in turn: the first path looked up by name, the index reported by the add, and
// the place where the list ended before.
int TfrMain::PlAddList(const QStringList& paths) {
    if (paths.isEmpty())
        return -1;
    const int before = FPlayList->Count();
    const int added = FPlayList->AddList(&paths, -1, QString(), false);
    PlRepaint();
    // The lookup does not depend on growth: a first path that is found in the list gives its index
    // even if the count stayed the same.
    if (const int first = PlIndexOf(paths.first()); first >= 0)
        return first;
    // A playlist file is no entry itself: the add reports the entry of its first line.
    if (paths.size() == 1 && added >= 0 && added < FPlayList->Count())
        return added;
    // With 5 entries before and 8 after, the answer is 5, the index just past the old end. If the
    // count did not grow, nothing can be pointed at and the answer is -1.
    return FPlayList->Count() > before ? before : -1;
}

void TfrMain::PlAddFolder(const QString& folder) {
    FPlayList->AddFolder(folder, QString());
    PlRepaint();
}

// An index below 0 or at the count and beyond is ignored, and FOpening then keeps its value. With
// 4 entries, 0 to 3 are accepted.
void TfrMain::PlPlayEntry(int index) {
    if (index < 0 || index >= PlCount())
        return;
    // The open runs from the event loop, never inside the caller (an open may lead to the next one).
    FOpening = true;
    // The index is captured by value and the list may change before the timer fires, which is why
    // OpenEntry tests the range again. Passing this as context drops the call if the window is
    // destroyed first.
    QTimer::singleShot(0, this, [this, index] { OpenEntry(index); });
}

void TfrMain::OpenEntry(int index) {
    // Cleared ahead of the checks, so a request that turns out to be void cannot leave the flag
    // set.
    FOpening = false;
    if (!Player() || index < 0 || index >= PlCount())
        return;
    TPlayControl(*FPlayControl, FPlayControl->Settings()).PlayEntry(index, -1, true);
}

// A stream that opened keeps the stream kind last announced; the radio may start recording it.
void TfrMain::RadioChecksAfterOpen() {
    Log("Radio-related checks");
    // PlayingEntry is null when nothing is loaded; the kind is then stored nowhere, but the radio
    // is told about the stream all the same.
    if (TPlayEntry* e = PlayingEntry())
        e->Info().icyStreamKind = FPlayback->Station().StreamKind();
    FRadio->StreamOpened();
}

void TfrMain::PlClear() {
    FPlayList->Clear();
    PlEdited();
}

void TfrMain::PlDelete(int index) {
    FPlayList->DeleteEntry(index);
    PlEdited();
}

// The grid shows the change and the caption's "[position/count]" follows it.
void TfrMain::PlEdited() {
    PlRepaint();
    SetCaption(QString());
}

void TfrMain::PlNext() {
    // The settings are asked for at each step rather than kept between steps.
    TEndOfMediaSettings settings = FNav->Settings();
    TEndOfMedia(*FNav, settings).Next();
}

void TfrMain::PlPrev() {
    TMainAdvDirHost* dir = FRadio->AdvDirIfMade();
    // With the folder view on and built, the step back is taken in the folder and the function
    // returns before the playlist's own step. If one of the three conditions fails, the playlist
    // steps instead.
    if (st.stAdvDir && dir && dir->Built()) {
        dir->Dir().AdvDirPrev();
        dir->Refresh();
        return;
    }
    TEndOfMediaSettings settings = FNav->Settings();
    TEndOfMedia(*FNav, settings).Prev();
}

void TfrMain::PlShuffle() {
    FPlayList->Shuffle();
    PlRepaint();
    if (TfrAdvPList* window = FTools->PlWindows().AdvWindow())
        window->OnPlayListChange();  // its shuffle switch shows the new state
}

void TfrMain::PlSetCurrentBookmark() {
    FPlayList->SetCurrentBookmark();
}

void TfrMain::PlGridClear() {
    if (PlayGrid)
        PlayGrid->Clear();
}

void TfrMain::RefreshPlaylistButtons() {
    if (TPlayListPanel* panel = PlayListPanel())
        panel->RefreshPlaylistButtons();
}

// The skin's playlist step buttons follow the playlist; disabled buttons take no clicks.
void TfrMain::SetPrevNextEnabled(bool prev, bool next) {
    // Both panels are searched, since the step buttons may sit in either one, and a missing panel
    // is passed over.
    for (QWidget* panel : {pnControl, pnPlayListBottom}) {
        if (!panel)
            continue;
        // findChildren goes down through all levels, so buttons nested in inner widgets are
        // reached too. Those with other link names are left as they are.
        for (TOptiButton* button : panel->findChildren<TOptiButton*>()) {
            if (button->Link.Name() == QLatin1String("PlayList.Prev"))
                button->setEnabled(prev);
            else if (button->Link.Name() == QLatin1String("PlayList.Next"))
                button->setEnabled(next);
        }
    }
}

// This is the position the timers last noted; the player is not asked.
qint64 TfrMain::SeekBarPosition() const {
    return FTimers->FGlobalPos;
}

QRect TfrMain::NearestMonitorBounds() const {
    const QList<TMonitor> monitors = Monitors();
    const int nearest = NearestMonitor(frameGeometry(), monitors);
    // A negative index means that no monitor was picked, as could happen with an empty list; the
    // screen Qt assigns to the window then supplies the bounds.
    return nearest >= 0 ? monitors[nearest].Bounds : screen()->geometry();
}

// The seek preview is created on first use; the renderer draws its frames into the preview panel.
TfrPreview& TfrMain::Preview() {
    if (frPreview)
        return *frPreview;
    // The hooks look up the player and its table each time they run instead of keeping a pointer
    // from here, because the player can be absent at one call and present at another. An entry of
    // the table can be null as well, so it is tested before the call.
    TPreviewHooks hooks;
    hooks.SetPosition = [this](qint64 posMs) { return PreviewSetPosition(posMs); };
    hooks.UpdateVideo = [this] {
        if (TGraphBuilder* table = Player() ? Player()->Video->Table() : nullptr;
            table && table->Video_PreviewUpdatePosition)
            table->Video_PreviewUpdatePosition();
    };
    // The shared skin state is reset first and in every case; the renderer is told only if it
    // offers the function.
    hooks.FormHide = [this] {
        SkinState::Get().PredXPrew = 10000;
        SkinState::Get().StatusPreview = 0;
        if (TGraphBuilder* table = Player() ? Player()->Video->Table() : nullptr;
            table && table->Video_PreviewFormHide)
            table->Video_PreviewFormHide();
    };
    // A default QSize is invalid in Qt, which lets the preview tell an unknown picture size from a
    // real one.
    hooks.VideoSize = [this] {
        TGraphBuilder* table = Player() ? Player()->Video->Table() : nullptr;
        TVideoFormat format{};
        if (!table || !table->Video_GetFormat || table->Video_GetFormat(&format) != WZR_S_OK)
            return QSize();
        return QSize(format.width, format.height);
    };
    hooks.CursorOnSeekBar = [this] {
        // The cursor is read once, so all seekers are tested against the same point, each in its
        // own coordinates.
        const QPoint cursor = QCursor::pos();
        for (TOptiSeeker* seeker : pnControl->findChildren<TOptiSeeker*>())
            if (seeker->isVisible() && seeker->rect().contains(seeker->mapFromGlobal(cursor)))
                return true;
        return false;
    };
    // Both must hold: the seeker's flag and the right button being down at this moment. A flag
    // left over from an earlier press is therefore not enough.
    hooks.WheelResizes = [] {
        return TOptiSeeker::DownRight && (QGuiApplication::mouseButtons() & Qt::RightButton);
    };
    hooks.Monitor = [this] { return NearestMonitorBounds(); };
    hooks.Form = [this] { return frameGeometry(); };
    hooks.SizeChanged = [this](QSize size) {
        SkinState::Get().NotTimelineWheel = false;
        // Without running preferences the new size is not stored, and ClientSize goes on giving
        // the old one.
        if (TCorePrefs* prefs = RunningPrefs()) {
            StoreSetting(*prefs, "Mouse.Preview.WinW", st.stMousePreviewWinW, size.width());
            StoreSetting(*prefs, "Mouse.Preview.WinH", st.stMousePreviewWinH, size.height());
        }
    };
    hooks.ClientSize = [this] { return QSize(st.stMousePreviewWinW, st.stMousePreviewWinH); };
    // This copy only sets the size at creation. The ClientSize hook reads the snapshot at each
    // call and so follows later changes.
    const QSize size(st.stMousePreviewWinW, st.stMousePreviewWinH);
    // The form must exist before the surface is requested, since the renderer is given its
    // pnPreview panel.
    frPreview = std::make_unique<TfrPreview>(std::move(hooks), size);
    if (TGraphBuilder* table = Player() ? Player()->Video->Table() : nullptr;
        table && table->Video_CreateSurface) {
        void* created = nullptr;
        table->Video_CreateSurface(frPreview->pnPreview, WZR_TRUE, &created);
    }
    return *frPreview;
}

bool TfrMain::PreviewSetPosition(qint64 posMs) {
    TGraphBuilder* table = Player() ? Player()->Video->Table() : nullptr;
    if (!table || !table->Playback_PreviewSetPosition || FPlayback->LoadedFileName().isEmpty() || !FPlayback->HasVideo())
        return false;
    auto b32 = [](bool on) { return on ? bool32(WZR_TRUE) : bool32(WZR_FALSE); };
    // Starts at 0, so a call that fails without writing to it counts as nothing shown.
    int32_t shown = 0;
    // The background switch is stored as transparent but passed on inverted: a stored true goes
    // out as WZR_FALSE.
    table->Playback_PreviewSetPosition(posMs, b32(st.stPreview_timeEnabled), st.stPreviewFontSize,
                                       st.stPreview_timeTxtClr, b32(st.stPreview_timeTxtBold),
                                       st.stPreview_timeTxtBrdClr, st.stPreview_timeBgClr,
                                       b32(!st.stPreview_timeBgTrans), b32(st.stPreview_timeTxtBrdClrUse),
                                       &shown, WZR_TRUE, b32(st.varPreview_KeyFrame));
    return shown != 0;
}

void TfrMain::RepaintSeekers() {
    if (!pnControl)
        return;
    // update only schedules a paint, so several calls before the next pass of the event loop cost
    // one repaint per seeker.
    for (TOptiSeeker* seeker : pnControl->findChildren<TOptiSeeker*>())
        seeker->update();
}

// An external track belongs to loaded media, so the request is dropped, without a log line, when
// there is no player or no loaded file.
void TfrMain::SubsLoadExternal(const QString& fileName) {
    if (!Player() || FPlayback->LoadedFileName().isEmpty())
        return;
    Log("TfrMain.SubsLoadExternal: " + fileName);
    Player()->Video->SubsLoadExternal(fileName);
}

void TfrMain::SoundLoadExternal(const QString& fileName) {
    if (!Player() || FPlayback->LoadedFileName().isEmpty())
        return;
    Log("TfrMain.SoundLoadExternal: " + fileName);
    Player()->Video->SoundLoadExternal(fileName);
}

void TfrMain::PlSettingsRead() {
    if (!PlayGrid)
        return;
    PlayGrid->NewFont();
    PlayGrid->NewColors();
}

void TfrMain::PlRepaint() {
    if (!PlayGrid)
        return;
    // The flag goes up before Invalidate, so that call already finds it set.
    PlayGrid->SetManualInvalidate(true);
    PlayGrid->Invalidate();
}

void TfrMain::PlRowsAppended() {
    if (PlayGrid)
        PlayGrid->RowsAppended();
}

bool TfrMain::PlLoad(const QString& qvpFile) {
    // Zero counts as success; only a negative result means that the file could not be added.
    const bool loaded = FPlayList->AddFromQVP(qvpFile) >= 0;
    PlRepaint();
    return loaded;
}

bool TfrMain::PlAddKept(const QString& file, const TQvpRead& read, int count) {
    // The kept list goes before what the list got meanwhile (a file named on the command line, say): the
    // grid's current entry is still that entry, and it comes into view.
    const TPlayEntry* current = PlayGrid ? FPlayList->GetEntryByIndex(PlayGrid->SelIndex) : nullptr;
    const bool done = FPlayList->AddKeptQVP(file, read, count);
    RefreshPlaylistButtons();
    // The entry is found again by its pointer. If the grid stood on index 0 and three kept entries
    // went in before it, moved is 3 and the selection follows. An unchanged index skips PlSelect,
    // so the grid does not scroll.
    const int moved = current && done ? FPlayList->Entries.IndexOf(current) : -1;
    if (moved >= 0 && moved != PlayGrid->SelIndex)
        PlSelect(moved);
    PlRepaint();
    return done;
}

bool TfrMain::PlSaveQVPOnWorker(const QString& file) {
    // The folder view fills the list with a folder; the list it replaced is parked elsewhere.
    return !st.stAdvDir && FPlayList->SaveToQVPOnWorker(file);
}

bool TfrMain::PlSaveQVP(const QString& file, bool ignoreEraseOnExit) {
    return FPlayList->SaveToQVP(file, ignoreEraseOnExit);
}

bool TfrMain::PlSaveM3U(const QString& file) {
    return FPlayList->SaveToM3U(file);
}

// At start and from the command that stores the switch.
void TfrMain::SetShowBookmarks(bool on) {
    // Stored even without a grid, so the snapshot holds the switch in either case.
    st.stShowBookmarks = on;
    if (PlayGrid)
        PlayGrid->SetShowBookmarks(on);
}

// From the command that stores the switch.
void TfrMain::SetRepeatDown(bool down) {
    // FRepeat and the snapshot hold the same switch and must change together.
    FRepeat = down;
    st.stRepeat = down;
    SetCaption(QString());
}

}  // namespace qv
