/*
 * Joins the folder view's logic, FDir, to the main window. Commands, timer ticks and panel signals
 * arrive here, act on FDir and usually end in Refresh, which has the panel draw what FDir now
 * holds. In the other direction FDir calls back through the TAdvDirHost overrides in the second
 * half, which forward to the playlist, playback, layout and core. The panel widget is built on
 * first need, so FPanel is null until Build has run. ModeChanged is where both directions meet: it
 * records the mode, starts the timer and shows or hides the panel.
 */
#include "mainwindow/AdvDirHost.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScreen>

#include "browse/AdvDirPanel.h"
#include "browse/AdvDirSetings.h"
#include "browse/AdvDirSizes.h"
#include "browse/PickerHandover.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/AdvDirKeys.h"
#include "mainwindow/AdvDirStations.h"
#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainNavigation.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/RadioBrowserHost.h"
#include "mainwindow/RadioFolderHost.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/VisualSwitch.h"
#include "mediainfo/formZakladki.h"
#include "menus/FullPopupMenu.h"
#include "platform/DesktopShell.h"
#include "playlist/EndOfMedia.h"
#include "playlist/PlayList.h"
#include "playlist/WindowSnap.h"
#include "radio/RadioPlay.h"
#include "radio/StationFiles.h"
#include "radio/formRadioStations.h"
#include "skin/SkinState.h"

namespace qv {

// FDir receives this object while it is still under construction. FDir is declared right after F,
// so the members below it, such as FPanel and the timer, do not exist yet while its constructor
// runs; a callback made from there must not reach them.
TMainAdvDirHost::TMainAdvDirHost(TfrMain& form) : F(form), FDir(*this) {
    // 10 * 60 * 1000 = 600000 milliseconds, which is ten minutes. The timer is only prepared here;
    // ModeChanged starts it.
    FRefreshTimer.setInterval(10 * 60 * 1000);
    QObject::connect(&FRefreshTimer, &QTimer::timeout, [this] { PeriodicRefresh(); });
}

// Defined here because the classes held by the unique_ptr members are only forward declared in the
// header, and deleting them needs their full definitions.
TMainAdvDirHost::~TMainAdvDirHost() = default;

TDirPanelKeys* TMainAdvDirHost::Keys() {
    if (!Built())
        return nullptr;
    // Made on the first call after the panel exists and kept from then on. The caller gets a
    // borrowed pointer; this host owns the object.
    if (!FKeys)
        FKeys = std::make_unique<TAdvDirKeys>(F, *this);
    return FKeys.get();
}

void TMainAdvDirHost::PeriodicRefresh() {
    // ModeChanged starts the timer but does not stop it when the mode is left, so ticks also
    // arrive outside the folder view. This test drops them, and those that come while the playlist
    // is hidden and nobody would see the result.
    if (!FDir.AdvDir() || !FPanel || !PlayListVisible())
        return;
    // The logic reads the folder first; Refresh then shows the new contents. In the other order
    // the panel would stay one tick behind.
    FDir.FileUpdate();
    Refresh();
}

void TMainAdvDirHost::Grab(const QPoint& globalPos) {
    // For a window at (100, 50) pressed at (130, 90) the offset is (30, 40). A later drag to (200,
    // 200) then asks for (170, 160), so the pressed point stays under the cursor until snapping
    // shifts it.
    FGrab = globalPos - F.pos();
}

// Alt with the left button on a list moves the window, snapped to the work area as the playlist's drag is.
void TMainAdvDirHost::DragWindow(const QPoint& globalPos) {
    // A full-screen or maximized window has no position of its own to change, so the drag is
    // ignored.
    if (F.Layout().FullScreen() || F.isMaximized())
        return;
    TWindowSnap snap;
    snap.Sticky = F.st.stSticky;
    snap.Inside = F.st.stDoNotAcrossWA;
    const QScreen* screen = F.screen();
    // Without a screen ScreenWidth keeps its default, and the work area below is an empty
    // rectangle.
    if (screen)
        snap.ScreenWidth = screen->geometry().width();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // The size includes the window frame because the position does too: both pos() and move()
    // speak of the frame's corner, not of the client area.
    F.move(SnapWindow(globalPos - FGrab, F.frameGeometry().size(), area, snap));
}

void TMainAdvDirHost::Build() {
    // Makes repeated calls harmless, so Show, StartUp and ShowSettings can each call Build without
    // asking first. FPanel is a QPointer and turns null if the widget is destroyed elsewhere.
    if (FPanel)
        return;
    TPlayListPanel* list = F.ListView().PlayListPanel();
    FPanel = new TAdvDirPanel(
        FDir, [this](const QString& key) { return F.PlayerEnv().lang(key); }, list);
    FPanel->IsAudio = [this](const QString& path) { return F.PlayList().IsAudioFile(path, true, false); };
    // Build only prepares the panel. Show gives it its geometry and makes it visible, so opening
    // the settings dialog in playlist mode does not cover the list.
    FPanel->hide();
    // The panel is also the context object of these connections, so they end together with it.
    QObject::connect(FPanel, &TAdvDirPanel::MenuRequested, FPanel,
                     [this](const QPoint& at) { F.Popup().FolderViewPopup(at); });
    QObject::connect(FPanel, &TAdvDirPanel::CommandRequested, FPanel, [](int code) { Core->Cmd(code); });
    QObject::connect(FPanel, &TAdvDirPanel::Played, FPanel, [this] { F.SetCaption(QString()); });
    // The press records the offset that DragWindow subtracts later, so a drag relies on
    // ListPressed having come first.
    QObject::connect(FPanel, &TAdvDirPanel::ListPressed, FPanel, [this](const QPoint& at) { Grab(at); });
    QObject::connect(FPanel, &TAdvDirPanel::ListDraggedWithAlt, FPanel,
                     [this](const QPoint& at) { DragWindow(at); });
    FPanel->SetMinCountItemDir(F.st.stMinCountItemDir);
    FPanel->SetDeleteButton(F.st.stAdvDirShowDelBut);
    FPanel->SetDriveColumn(F.st.stAdvDirDriveLeft);
    FPanel->SetFolderPaneWidth(F.st.stAdvDirPnLeftW);
    ApplyLook();
}

// Restores the directory mode that the settings say was on at the last exit: the panel is built,
// the real playlist is secured in the park file, the last folder and file are selected, and the
// mode is switched on as if the user had done it.
void TMainAdvDirHost::StartUp() {
    if (!FDir.AdvDir())
        return;
    Build();
    // The real playlist was parked when the mode was entered; a missing park file gets it now.
    if (!QFileInfo::exists(FDir.ParkFile()) && PlCount() > 0 && !PlSaveQVP(FDir.ParkFile())) {
        // When the save fails, start-up ends here, before PlClear below could empty a playlist
        // that has no parked copy.
        Log("ERROR: the playlist cannot be parked in " + FDir.ParkFile());
        FDir.ChangePL_DIR(true);
        return;
    }
    // Copied before SetDir and SelectFN run, so the name stays the same whatever those calls do to
    // the snapshot.
    const QString last = F.st.stAdvDirLastOpenFile;
    FDir.SetDir(F.st.stAdvDirLastOpenDir);
    FDir.SelectFN(last);
    // An empty name, a folder or a file that is gone fails this test, and the playlist then keeps
    // its rows.
    if (QFileInfo(last).isFile()) {
        PlClear();
        PlAddList({last});
        PlSetPlayPos(0);
    }
    // The setting already says directory mode, so no switch takes place; this call does the work
    // that goes with one, starting the timer and showing the panel.
    ModeChanged(true);
}

// Collects the grid's font and colours and the folder view's own colour settings into one
// TAdvDirLook. It reads the snapshot, so after a settings change F.UpdateSettings must run first.
void TMainAdvDirHost::ApplyLook() {
    if (!FPanel)
        return;
    TAdvDirLook look;
    TPlayGrid* grid = F.ListView().Grid();
    look.Font = grid->CellFont();  // the font the list is drawn in (the skin's, when it colours the list)
    look.Text = grid->TextColor;
    look.Background = grid->BackgroundColor;
    look.SelBackground = grid->SelBGColor;
    look.Playing = grid->TextSelColor;
    // A skin may leave the sound colour unset, which shows as an invalid QColor; white stands in
    // for it.
    look.Sound = grid->SoundColor.isValid() ? grid->SoundColor : QColor(Qt::white);
    look.Broken = grid->BrokenFileColor;
    const TSettingsSnapshot& st = F.st;
    look.StrikeOutBroken = st.stPlaylistStrikeOutDeleted;
    look.OwnColors = st.stUserAdvDirColor;
    look.PathHints = st.stShowHintPL;
    // The user's colour table is counted from 1 to 9; entry 0 is left at its default.
    for (int i = 1; i <= 9; ++i)
        look.Table[i] = quint32(st.stAdvDirUserColor[i]);
    look.Ages.On = st.stAdvDirDaysColor;
    // Each of the three age steps pairs a number of days with the colour of the same index.
    for (int i = 0; i < 3; ++i) {
        look.Ages.Days[i] = st.stAdvDirLastDays[i];
        look.Ages.Colors[i] = quint32(st.stAdvDirAgeColor[i]);
    }
    FPanel->ApplyLook(look);
}

void TMainAdvDirHost::Show(bool on) {
    TPlayListPanel* list = F.ListView().PlayListPanel();
    if (on) {
        Build();
        // This may change the playlist's width, so it runs before list->rect() is read for the
        // panel's geometry.
        CheckMinWidth();
        FPanel->setGeometry(list->rect());
        FPanel->show();
        // The panel lies over the playlist's own widgets, so it has to be on top of them.
        FPanel->raise();
        Refresh();
        // The file list takes the focus only when it can be seen; a mode change in a hidden or
        // minimized window leaves the focus alone.
        if (F.PlayListVisible() && F.isVisible() && !F.isMinimized())
            FPanel->FocusFiles();
    } else if (FPanel) {
        FPanel->hide();
    }
    // The playlist's bottom strips give way to the panel. On the way back the second one returns
    // only if the search box is switched on in the settings.
    list->pnPlayListBottom->setVisible(!on);
    list->pnPlayListBottom2->setVisible(!on && F.st.stSearchBoxVisible);
}

void TMainAdvDirHost::PlayFile(const QString& path) {
    // AdvDirPlay takes no path, so the file has to be selected before it is called.
    FDir.SelectFN(path);
    FDir.AdvDirPlay();
    Refresh();
}

void TMainAdvDirHost::Refresh() {
    if (FPanel)
        FPanel->Refresh();
}

void TMainAdvDirHost::RepaintFiles() {
    if (FPanel)
        FPanel->RepaintFiles();
}

void TMainAdvDirHost::Close() {
    // If the panel was never built there are no widths to read, and the stored state remains as it
    // was.
    if (!FPanel)
        return;
    // The widths are taken from the panel because the user can change them there without the
    // snapshot knowing. StoreSetting gets both the stored name and the snapshot's field.
    StoreSetting(Prefs(), "PLDir.DriveLeft", F.st.stAdvDirDriveLeft, FPanel->DriveColumn());
    StoreSetting(Prefs(), "PLDir.PnLeftW", F.st.stAdvDirPnLeftW, FPanel->FolderPaneWidth());
    FDir.StoreState();
}

void TMainAdvDirHost::GetUserSize() {
    const QRect window = F.geometry();
    TSettingsSnapshot& st = F.st;
    StoreSetting(Prefs(), "OnUserSize.USLeft", st.stUSLeft, window.left());
    StoreSetting(Prefs(), "OnUserSize.USTop", st.stUSTop, window.top());
    StoreSetting(Prefs(), "OnUserSize.USWidth", st.stUSWidth, window.width());
    StoreSetting(Prefs(), "OnUserSize.USHeight", st.stUSHeight, window.height());
    StoreSetting(Prefs(), "OnUserSize.USPLWidth", st.stUSPLWidth, F.PlayListWidth());
    // The folder pane has a live width only while the folder view is in use. With the pane at 200
    // pixels 200 is stored; in playlist mode with a setting of 180, 180 is stored.
    const bool shown = FDir.AdvDir() && Built();
    StoreSetting(Prefs(), "OnUserSize.USPnLeftW", st.stUSPnLeftW,
                 shown ? FPanel->FolderPaneWidth() : st.stAdvDirPnLeftW);
}

void TMainAdvDirHost::SetUserSize() {
    const TSettingsSnapshot& st = F.st;
    // Works from the outside in: the window's rectangle, the playlist's width within it, then the
    // folder pane within that. CheckMinWidth comes last because it judges all three together.
    F.Layout().SetUserGeometry(QRect(st.stUSLeft, st.stUSTop, st.stUSWidth, st.stUSHeight));
    F.Layout().SetPlayListWidth(st.stUSPLWidth);
    if (FDir.AdvDir() && Built()) {
        FPanel->SetFolderPaneWidth(st.stUSPnLeftW);
        CheckMinWidth();
    }
}

// The file pane keeps 160 pixels beside the folder pane, the video area its minimum.
void TMainAdvDirHost::CheckMinWidth() {
    // Needs a built panel: Show calls Build first and SetUserSize asks Built().
    // AdvDirCheckMinWidth works out the playlist width from the current ones, leaving out the
    // video area's rule when stMinAudioList is set.
    TAdvDirWidths w;
    w.MainWidth = F.width();
    w.PlayListWidth = F.PlayListWidth();
    w.FolderWidth = FPanel->FolderPaneWidth();
    w.VideoRule = !F.st.stMinAudioList;
    const int width = AdvDirCheckMinWidth(w);
    // An unchanged width is not set again, which spares a needless layout pass.
    if (width != w.PlayListWidth)
        F.Layout().SetPlayListWidth(width);
}

// The compact view: the folder pane folds to a line, or comes back, within the window's width rules.
void TMainAdvDirHost::ToggleCompact() {
    // Runs only from Command, and only while the folder view is shown, so FPanel can be used
    // without a test.
    TAdvDirWidths w;
    w.MainWidth = F.width();
    w.PlayListWidth = F.PlayListWidth();
    w.FolderWidth = FPanel->FolderPaneWidth();
    w.VideoRule = !F.st.stMinAudioList;
    const TAdvDirFold fold = AdvDirShowDir(w, FPredW, F.st.stMinWidthPL, FPanel->width());
    // A folder width of 1 means the pane has just been folded, and the width to come back to is
    // remembered. If PredW is 220, the next toggle passes 220 in as FPredW. When the pane unfolds,
    // the remembered width is left alone.
    if (fold.FolderWidth == 1)
        FPredW = fold.PredW;
    F.Layout().SetPlayListWidth(fold.PlayListWidth);
    FPanel->SetFolderPaneWidth(fold.FolderWidth);
}

void TMainAdvDirHost::ShowSettings() {
    Build();
    if (!FSettings)
        FSettings = std::make_unique<TfrmAdvDirSetings>(
            Prefs(), [this](const QString& key) { return F.PlayerEnv().lang(key); }, &F);
    // The dialog edits settings by name, as a settings page does: the snapshot is reloaded after it wrote.
    FSettings->Bind(
        [this] {
            // The snapshot is reloaded before ApplyLook, which takes its colours from it.
            F.UpdateSettings();
            ApplyLook();
        },
        [this](bool driveLeft) {
            // The drive column follows the dialog at once, while it is still open.
            if (FPanel)
                FPanel->SetDriveColumn(driveLeft);
        },
        [this] { return FDir.Folder(); });
    FSettings->exec();
    F.UpdateSettings();  // the dialog wrote its settings to the store
    ApplyLook();
    // Unlike the colours, this count reaches the panel only after the dialog has closed.
    if (FPanel)
        FPanel->SetMinCountItemDir(F.st.stMinCountItemDir);
    Refresh();
}

TAdvDirStations& TMainAdvDirHost::Stations() {
    if (!FStations)
        FStations = std::make_unique<TAdvDirStations>(F, *this);
    return *FStations;
}

bool TMainAdvDirHost::EditSelectedStation() {
    // False tells the caller that the rename is not handled here. Once the dialog has opened the
    // answer is true, even if the user cancels it.
    if (!FDir.AdvDir() || !Built() || !IsStationFile(FDir.FileName()))
        return false;
    Stations().EditStation();
    Refresh();
    return true;
}

void TMainAdvDirHost::SliderMiddle() {
    if (FDir.AdvDir() && Built())
        FPanel->ToggleBottomStrip();
}

// Judges by the code alone, whatever the current mode; Command may still turn the same code down.
// A new command needs a case in both switches.
bool TMainAdvDirHost::Takes(int code) {
    switch (code) {
        case QVC_WINDOW_ADVDIR:
        case QVC_WINDOW_ADVDIR_DIR_SIZE:
        case QVC_PLAYLIST_ADVDIR_FAVORITE:
        case QVC_PLAYLIST_ADVDIR_GO_MYPATH:
        case QVC_WINDOW_EX_PLAYLIST:
        case QVC_PLAYLIST_PLAY:
        case QVC_PLAYLIST_DELETE_FILE:
        case QVC_FILE_OPEN:
        case QVC_FILE_OPEN_RADIOVIEWER:
        case QVC_FILE_OPEN_URL:
            return true;
        default:
            return false;
    }
}

bool TMainAdvDirHost::Command(int code) {
    // Taken before the switch, so a case that changes the mode must ask FDir and Built() again
    // afterwards.
    const bool shown = FDir.AdvDir() && Built();
    switch (code) {
        case QVC_WINDOW_ADVDIR:
            // The folder view lies inside the main window's playlist, so with an external playlist
            // the mode is not toggled, yet the command counts as taken.
            if (!PlaylistExternal())
                FDir.ChangePL_DIR(false);
            break;
        case QVC_WINDOW_ADVDIR_DIR_SIZE:
            // Outside the folder view this does nothing but still counts as handled, unlike play
            // and delete below, which return false.
            if (shown)
                ToggleCompact();
            break;
        case QVC_PLAYLIST_ADVDIR_FAVORITE: {
            // The favourites act on the folder view, so it is opened first if need be. The switch
            // may not have come about, which is why the state is asked again below.
            if (!shown && !PlaylistExternal())
                FDir.ChangePL_DIR(false);
            if (!FDir.AdvDir() || !Built())
                break;
            TFavoriteOpener opener{[this] { return FDir.Folder(); },
                                   [this](const QString& folder) {
                                       FDir.SetDir(folder);
                                       Refresh();
                                   },
                                   [this](const QPoint& at) { F.Tools().Browse().PopupFavoriteFiles(at); },
                                   [](const QString& text) { Core->Alert(text); }};
            TfrmZakladki favourites(
                Prefs(), F.st, PrefsDir(), [this](const QString& key) { return F.PlayerEnv().lang(key); },
                opener, &F);
            // exec blocks until the dialog closes, so the dialog and its opener can live on the
            // stack.
            favourites.exec();
            break;
        }
        case QVC_PLAYLIST_ADVDIR_GO_MYPATH:
            FDir.GoMyPath(QString(), false);
            break;
        case QVC_WINDOW_EX_PLAYLIST:
            if (!FDir.AdvDir() || PlaylistExternal())
                return false;
            Show(true);
            break;
        case QVC_PLAYLIST_PLAY:
            // False leaves the command to the normal playlist handling.
            if (!shown)
                return false;
            FDir.AdvDirPlay();
            break;
        case QVC_PLAYLIST_DELETE_FILE:
            if (!shown)
                return false;
            FDir.DeleteFile();
            break;
        // The open picker and the radio browser work on the playlist: the folder view gives it back first.
        case QVC_FILE_OPEN:
            FDir.ChangePL_DIR(true);
            break;
        case QVC_FILE_OPEN_RADIOVIEWER: {
            const TfrmAddRadio* browser = F.Radio().RadioBrowser().Browser();
            // The mode is left only when the radio browser is about to appear; if it is already
            // visible the folder view stays.
            if (shown && !(browser && browser->isVisible()))
                FDir.ChangePL_DIR(true);
            break;
        }
        case QVC_FILE_OPEN_URL:
            if (!shown)
                return false;
            Stations().NewStation(F.Radio().RadioFolder() ? F.Radio().RadioFolder()->TakeNameUrlAdvDir()
                                                          : QString());
            break;
        default:
            return false;
    }
    // Every command taken ends here, so the cases need not refresh the panel themselves.
    Refresh();
    return true;
}

// ---- The window's side ----

TCorePrefs& TMainAdvDirHost::Prefs() {
    return *Core->Prefs();
}

TSettingsSnapshot& TMainAdvDirHost::Snapshot() {
    return F.st;
}

QString TMainAdvDirHost::MS(const QString& key) const {
    return F.PlayerEnv().lang(key);
}

void TMainAdvDirHost::Log(const QString& line) {
    F.PlayerEnv().log(line);
}

QString TMainAdvDirHost::PrefsDir() const {
    return Core->GetPrefsDir();
}

int TMainAdvDirHost::PlCount() const {
    return F.List().PlCount();
}

int TMainAdvDirHost::PlPlayPos() const {
    return F.List().PlPlayPos();
}

void TMainAdvDirHost::PlSetPlayPos(int index) {
    F.List().PlSetPlayPos(index);
}

QString TMainAdvDirHost::PlPath(int index) const {
    return F.List().PlPath(index);
}

void TMainAdvDirHost::PlClear() {
    F.List().PlClear();
}

int TMainAdvDirHost::PlAddList(const QStringList& paths) {
    // Read before the add, so that lists requested by this add count as new. If 3 were asked for
    // earlier and the add asks for one more, the mark stays 3 and PlWhenListIn can tell that one
    // from the older ones.
    FAddMark = Core ? Core->NetworkListsAsked() : 0;
    return F.List().PlAddList(paths);
}

int TMainAdvDirHost::PlIndexOf(const QString& path) const {
    return F.List().PlIndexOf(path);
}

void TMainAdvDirHost::PlPlayEntry(int index, TOpenStart start) {
    F.List().PlPlayEntry(index, std::move(start));
}

bool TMainAdvDirHost::PlWhenListIn(TNetListWait wait) {
    // Refers to the latest PlAddList, since each add overwrites the mark. False means that no wait
    // was set up.
    return Core && Core->PlayWhenListIn(FAddMark, std::move(wait));
}

void TMainAdvDirHost::ProbeStation(const QString& url, std::function<void(bool answers)> done) {
    // Qt stacks override cursors, so this one needs exactly one restore, which the probe's
    // callback makes.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    TSystemHelper::IsURLAliveAsync(url, F.st.stCodecs_SCConnTimeOut, &F,
                                   [done](const TUrlProbeResult& probe) {
                                       // Restored before done runs, so that a message or dialog
                                       // opened by done does not appear under a busy cursor.
                                       QApplication::restoreOverrideCursor();
                                       done(StationAnswers(probe));
                                   });
}

int TMainAdvDirHost::GridSelIndex() const {
    return F.List().PlSelIndex();
}

void TMainAdvDirHost::GridSelect(int index) {
    F.List().PlSelect(index);
}

bool TMainAdvDirHost::PlSaveQVP(const QString& fileName) {
    return F.PlayList().SaveToQVP(fileName, true);
}

void TMainAdvDirHost::PlLoadQVP(const QString& fileName) {
    F.PlayList().AddFromQVP(fileName);
    F.ListView().PlRepaint();
}

void TMainAdvDirHost::FirstAdd() {
    // The open dialogs work with this same picker state, so clearing the flag here reaches them
    // too.
    ThePickerState().OneAdd = false;
}

QString TMainAdvDirHost::LoadedFileName() const {
    return F.Playback().LoadedFileName();
}

bool TMainAdvDirHost::Opening() const {
    return F.List().PlBusy();
}

bool TMainAdvDirHost::PlaylistExternal() const {
    return F.st.stPlaylistExternal;
}

bool TMainAdvDirHost::PlayListVisible() const {
    return F.PlayListVisible();
}

void TMainAdvDirHost::TogglePlayList() {
    Core->Cmd(QVC_WINDOW_PLAYLIST);
}

void TMainAdvDirHost::PlayLoaded() {
    F.Playback().Play();
}

void TMainAdvDirHost::Stop() {
    F.Playback().Stop();
}

bool TMainAdvDirHost::Repeat() const {
    return F.List().RepeatDown();
}

bool TMainAdvDirHost::RepeatOneFile() const {
    return F.st.stRepeatOneFile;
}

bool TMainAdvDirHost::Shuffle() const {
    return isShuffleActivated;
}

void TMainAdvDirHost::PlayListDone(bool ended) {
    // TEndOfMedia works on the second copy while this one keeps the values from before.
    // KeepSpentOneShots needs both to see which one-time actions were used up.
    const TEndOfMediaSettings before = F.Parts().Navigation->Settings();
    TEndOfMediaSettings settings = before;
    TEndOfMedia end(*F.Parts().Navigation, settings);
    if (ended)
        end.FolderEnds();
    else
        end.OnPlayerDoneExecute();
    KeepSpentOneShots(before, settings, F.st.stPlaylistOnPlayListEnd);
}

QString TMainAdvDirHost::Background() const {
    return F.Visual().FN_Background;
}

void TMainAdvDirHost::SetBackground(const QString& path) {
    F.Visual().FN_Background = path;
    F.Visual().LoadCover(path, QString());
}

void TMainAdvDirHost::ModeChanged(bool advDir) {
    // Recorded first, so code reached through the calls below already sees the new mode.
    F.st.stAdvDir = advDir;
    if (TRadioFolder* radio = F.Radio().RadioFolder(); radio && !advDir)
        radio->RadioLeft();
    // Calling start on a running QTimer would begin the ten minutes anew, so switching back and
    // forth would keep delaying the refresh.
    if (advDir && !FRefreshTimer.isActive())
        FRefreshTimer.start();
    Show(advDir);
}

bool TMainAdvDirHost::Confirm(const QString& caption, const QString& text) {
    // No is the default button, and closing the box does not count as Yes either.
    return QMessageBox::question(&F, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void TMainAdvDirHost::Alert(const QString& text) {
    Core->Alert(text);
}

void TMainAdvDirHost::Info(const QString& text) {
    Core->Info(text);
}

bool TMainAdvDirHost::MoveToTrash(const QString& path) {
    return ShellService::Get().MoveToTrash(path);
}

void TMainAdvDirHost::RefreshCaption() {
    F.SetCaption(QString());
}

void TMainAdvDirHost::FolderChanged(const QString& folder) {
    if (TRadioFolder* radio = F.Radio().RadioFolder())
        radio->PanelFolderChanged(folder);
}

int TMainAdvDirHost::Random(int n) {
    // bounded(n) yields 0 to n - 1, so 5 gives 0 to 4. It has no valid range for zero or less,
    // hence the fixed 0, which a caller with an empty list must not use as an index.
    return n > 0 ? int(QRandomGenerator::global()->bounded(n)) : 0;
}

}  // namespace qv
