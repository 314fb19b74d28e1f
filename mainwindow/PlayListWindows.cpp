/*
 * Opens the playlist's secondary windows and serves the separate playlist window by passing its
 * requests to the main form's list, playback, bars and core. Changes made in a dialog are followed
 * by a refresh of the grid and, when it exists, of the separate window through OnPlayListChange.
 * The separate window is owned here and can exist while hidden, so some updates test only for its
 * existence and others for visibility. The jump and manager windows delete themselves on close and
 * are watched through QPointer.
 */
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainLayout.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <climits>

#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "core/StatusText.h"
#include "core/VirtualKeys.h"
#include "foundation/MultiLogEx.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainSizing.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListWidths.h"
#include "menus/FullPopupMenu.h"
#include "platform/DesktopShell.h"
#include "playback/Player.h"
#include "playback/SoundGlobal.h"
#include "playlist/DeleteFiles.h"
#include "playlist/JumpToFile.h"
#include "playlist/PlManager.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"
#include "playlist/RenameFile.h"
#include "skin/HoverButtons.h"

namespace qv {

// ---- windows ----

TPlayListWindows::TPlayListWindows(TfrMain& form) : F(form) {}

// A dialog that has deleted itself on close reads as null here, and deleting null does nothing.
// The manager window has to go in this body because it was built on *FManager, which is destroyed
// with the members afterwards.
TPlayListWindows::~TPlayListWindows() {
    delete FJump;
    delete FManagerWindow;
}

// The skin button can be absent, but the Window.PlayList model gets the state either way.
void TPlayListWindows::SetPlayListButton(bool down) {
    if (THoverButton* button = HoverButtons[hiPlayList])
        button->SetDown(down);
    F.Buttons().SetModel("Window.PlayList", down ? 1 : 0);
}

void TPlayListWindows::AdvancedPlaylist() {
    // Works as a toggle. A visible window is destroyed, and the button then shows whether the
    // panel is visible, since it stands for both. A window that exists but is hidden is not
    // rebuilt: its texts and selection are brought up to date and it is shown again.
    if (FAdv && FAdv->isVisible()) {
        FAdv.reset();
        SetPlayListButton(F.PlayListVisible());
        return;
    }
    if (!FAdv)
        FAdv = std::make_unique<TfrAdvPList>(F.PlayList(), *this, &F);
    FAdv->UpdateLang();
    FAdv->UpdateSelected(false);
    FAdv->show();
    FAdv->raise();
    FAdv->activateWindow();
    SetPlayListButton(true);
}

// Without panel hooks the result is a null image, just as SkinPlaylistFont gives an empty string.
QImage TPlayListWindows::SkinPlaylistColors() const {
    return F.ListView().PanelHooks() ? F.ListView().PanelHooks()->SkinImage("Color.PL") : QImage();
}

QString TPlayListWindows::SkinPlaylistFont() const {
    return F.ListView().PanelHooks() ? F.ListView().PanelHooks()->SkinPlaylistAttr("font") : QString();
}

void TPlayListWindows::ApplyPlaylistLook() {
    F.UpdateSettings();
    if (F.ListView().Grid()) {
        F.ListView().Grid()->NewFont();
        F.ListView().Grid()->NewColors();
    }
    F.ListView().ApplySkinColors();
    // The panel is hidden and shown again once the new font and colours are in place. A hidden
    // panel stays hidden.
    if (F.PlayListVisible()) {
        F.Layout().ShowPlayList(false, true);
        F.Layout().ShowPlayList(true, true);
    }
    if (FAdv)
        FAdv->OnPlayListChange();
}

// Reaches the separate window even while it is hidden, unlike the selection and time updates
// below, which skip a hidden window.
void TPlayListWindows::VolumeChanged() {
    if (FAdv)
        FAdv->SyncButtons();
}

// The window's old selection is dropped first, so that the grid's entry replaces it and does not
// join it.
void TPlayListWindows::GridSelected(int entry) {
    if (FAdv && FAdv->isVisible()) {
        FAdv->PlayView->ClearSelection();
        FAdv->PlayView->SelectItem(entry);
    }
}

void TPlayListWindows::GridChanged() {
    if (FAdv && FAdv->isVisible())
        FAdv->UpdateSelected(true);
}

void TPlayListWindows::PlaybackChanged() {
    if (FAdv && FAdv->isVisible())
        FAdv->UpdateSelected(false);
}

void TPlayListWindows::ShowTime(qint64 pos, qint64 dur) {
    if (FAdv && FAdv->isVisible())
        FAdv->ShowTime(pos, dur, SeparateWindowTimeText(pos, dur));
}

// Collects the state of the window, panel and player for PlaylistSizeStep, which gives the next
// width or nothing when the width should stay. FSize is a member because the toggle's state has to
// last from one call to the next; PlayListMax reads it too. The new width goes through Set, so in
// the video look it is also kept for the skin.
void TPlayListWindows::TogglePlaylistSize() {
    TPlayListPanel* panel = F.ListView().PlayListPanel();
    if (!panel)
        return;
    TPlaylistSizeInput in;
    in.WindowWidth = F.width();
    in.PanelWidth = F.PlayListWidth();
    in.PanelVisible = F.PlayListVisible();
    in.HasVideo = F.Playback().HasVideo();
    in.FullScreen = F.Layout().FullScreen();
    in.AudioList = F.Sizing().MinAudioListApplies();
    in.FileLoaded = !F.Playback().LoadedFileName().isEmpty();
    in.LoadedIsAudio = in.FileLoaded && F.PlayList().IsAudioFile(F.Playback().LoadedFileName(), true, false);
    if (const auto width = PlaylistSizeStep(in, FSize))
        F.Layout().PlayListWidths().Set(*width);
}

// A visible dialog is only brought forward, so there is one at a time. The dialog is modal but
// show returns at once, so the chosen entry comes back through the callback and not as a result
// here.
void TPlayListWindows::JumpToFile() {
    if (FJump && FJump->isVisible()) {
        FJump->raise();
        FJump->activateWindow();
        return;
    }
    FJump = new TfrJumpToFile(
        F.PlayList(), F.ListView().PanelHooks(), [this](int entry) { F.List().PlPlayEntry(entry); }, &F);
    FJump->setAttribute(Qt::WA_DeleteOnClose);
    FJump->setWindowModality(Qt::ApplicationModal);
    FJump->show();
}

void TPlayListWindows::RenameFileName() {
    const int index = F.List().PlSelIndex();
    if (index < 0)
        return;
    // RenameEntry does the renaming and reaches the form only through these callbacks: asking the
    // user, stopping playback, warning and looking up texts. The views are refreshed only when it
    // reports success.
    TRenameEnv env;
    env.MS = [this](const QString& key) { return F.PlayerEnv().lang(key); };
    // Acceptance alone is not enough: the dialog must also have set flOk.
    env.Run = [](TfrmRename& dialog) { return dialog.exec() == QDialog::Accepted && dialog.flOk; };
    env.StopPlaying = [this] { F.onQvCommand(QVC_PLAYBACK_REAL_STOP); };
    env.Warn = [this](const QString& text) { QMessageBox::information(&F, "Qorvane", text); };
    env.LoadedFileName = F.Playback().LoadedFileName();
    env.Parent = &F;
    if (RenameEntry(F.PlayList(), index, env)) {
        F.ListView().PlRepaint();
        if (FAdv)
            FAdv->OnPlayListChange();
    }
}

void TPlayListWindows::DeleteFilesDialog(const QStringList& paths) {
    TDeleteEnv env;
    // A loaded file counts as playing only while the list has a playing entry, that is, PlPlayPos
    // is 0 or more. Case is ignored, so D:/Clips/A.MP4 matches d:/clips/a.mp4.
    env.IsPlaying = [this](const QString& path) {
        return !F.Playback().LoadedFileName().isEmpty() && F.List().PlPlayPos() >= 0 &&
               path.compare(F.Playback().LoadedFileName(), Qt::CaseInsensitive) == 0;
    };
    env.StopPlayback = [this] { F.Playback().Stop(); };
    env.MoveToTrash = [](const QString& path) { return ShellService::Get().MoveToTrash(path); };
    env.Log = [](const QString& line) { ::Log(line); };
    env.HistoryLog = F.st.stHistoryDeleteFile;
    env.HistoryUnicode = F.st.stHistoryUnicode;
    TfrmDelFiles dialog(F.PlayList(), env, &F);
    dialog.PrepareFiles(paths);
    // The missing-file check must not mark the files while they go.
    F.ListView().PanelHooks()->PauseMissingFileCheck();
    const int result = dialog.exec();
    // Resumed before the result is looked at, so that cancelling the dialog does not leave the
    // check paused.
    F.ListView().PanelHooks()->ResumeMissingFileCheck();
    if (result != QDialog::Accepted)
        return;
    // A negative NextSelection means there is no entry to select.
    if (dialog.NextSelection() >= 0)
        F.List().PlSelect(dialog.NextSelection());
    F.ListView().RefreshPlaylistButtons();
    F.List().PlEdited();
    if (FAdv)
        FAdv->OnPlayListChange();
    // Comes last, after the selection and the views have been updated, and only if entries remain.
    // Deleting files that were not playing leaves playback as it is.
    if (dialog.Result().PlayingDeleted && F.List().PlCount() > 0)
        F.onQvCommand(QVC_PLAYLIST_PLAY);
}

void TPlayListWindows::PlaylistManager() {
    if (FManagerWindow && FManagerWindow->isVisible()) {
        FManagerWindow->raise();
        return;
    }
    TPlManagerEnv env;
    // Without a core the folder is empty.
    env.PrefsDir = Core ? Core->GetPrefsDir() : QString();
    env.ActivePath = [this] { return F.st.stLatestPlaylist; };
    // Nothing is stored when no preferences are running. StoreSetting gets the snapshot field
    // along with the key, as in KeepPlace below.
    env.SetActivePath = [this](const QString& path) {
        if (TCorePrefs* prefs = RunningPrefs())
            StoreSetting(*prefs, "Playlist.LatestActivePlaylist", F.st.stLatestPlaylist, path);
    };
    env.StopIfLoaded = [this] {
        if (!F.Playback().LoadedFileName().isEmpty())
            F.Playback().Stop();
    };
    env.Changed = [this] {
        F.ListView().PlRepaint();
        F.ListView().RefreshPlaylistButtons();
        if (FAdv)
            FAdv->OnPlayListChange();
        // The command is sent only while the panel is hidden, so that a list changed in the
        // manager comes into view.
        if (!F.PlayListVisible())
            F.onQvCommand(QVC_WINDOW_PLAYLIST);
    };
    // FManagerWindow is still unset or stale when this lambda is made. Capturing this means the
    // pointer is read when the warning appears, so the message box gets the current window as its
    // parent.
    env.Warn = [this](const QString& text) { QMessageBox::information(FManagerWindow, "Qorvane", text); };
    env.MS = [this](const QString& key) { return F.PlayerEnv().lang(key); };
    env.KeptPlace = [this] {
        const TSettingsSnapshot& st = F.st;
        return QRect(st.stPlManagerLeft, st.stPlManagerTop, st.stPlManagerWidth, st.stPlManagerHeight);
    };
    env.KeepPlace = [this](const QRect& place) {
        TCorePrefs* prefs = RunningPrefs();
        if (!prefs)
            return;
        TSettingsSnapshot& st = F.st;
        StoreSetting(*prefs, "Playlist.List.L_PL_Left", st.stPlManagerLeft, place.x());
        StoreSetting(*prefs, "Playlist.List.L_PL_Top", st.stPlManagerTop, place.y());
        StoreSetting(*prefs, "Playlist.List.L_PL_Width", st.stPlManagerWidth, place.width());
        StoreSetting(*prefs, "Playlist.List.L_PL_Height", st.stPlManagerHeight, place.height());
    };
    // Falls back from the form's screen to the primary one, and to an empty rectangle when there
    // is no screen at all.
    env.WorkArea = [this] {
        const QScreen* screen = F.screen() ? F.screen() : QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    };
    if (F.ListView().PlayListPanel())
        env.ListFont = F.ListView().PlayListPanel()->PlayGrid->font();
    // Held as a member because show below returns at once: a local manager would be gone while the
    // window built on it is still open.
    FManager = std::make_unique<TPlaylistManager>(F.PlayList(), env);
    FManagerWindow = new TfrPlManager(*FManager, env, &F);
    FManagerWindow->setAttribute(Qt::WA_DeleteOnClose);
    FManagerWindow->setWindowModality(Qt::ApplicationModal);
    FManagerWindow->show();
}

// ---- the separate window's host ----

void TPlayListWindows::AddFiles() {
    // Does nothing until both the core and its application logic exist; the three methods after it
    // keep the same rule.
    if (Core && Core->AppLogic())
        Core->AppLogic()->PlayListAddFiles();
}

void TPlayListWindows::AddFolder() {
    if (Core && Core->AppLogic())
        Core->AppLogic()->PlayListAddFolder();
}

void TPlayListWindows::SaveAs() {
    if (Core && Core->AppLogic())
        Core->AppLogic()->PlayListSaveAs();
}

void TPlayListWindows::OpenFiles() {
    if (Core && Core->AppLogic())
        Core->AppLogic()->PlayListOpenFiles();
}

bool TPlayListWindows::FileLoaded() {
    return !F.Playback().LoadedFileName().isEmpty();
}

bool TPlayListWindows::Paused() {
    return F.Playback().GetPlayerState() == psPaused;
}

// Speed play counts as playing too.
bool TPlayListWindows::Playing() {
    const TPlayerState s = F.Playback().GetPlayerState();
    return s == psPlaying || s == psSpeedPlay;
}

void TPlayListWindows::Play() {
    F.Playback().Play();
}

void TPlayListWindows::Pause() {
    F.Playback().Pause();
}

void TPlayListWindows::Stop() {
    F.Playback().Stop();
}

void TPlayListWindows::PlayEntry(int index) {
    F.List().PlPlayEntry(index);
}

void TPlayListWindows::Next() {
    F.List().PlNext();
}

void TPlayListWindows::Prev() {
    F.List().PlPrev();
}

bool TPlayListWindows::Muted() {
    return F.Playback().MuteDown();
}

void TPlayListWindows::ToggleMute() {
    F.Playback().SoundMute();
}

int TPlayListWindows::Volume() {
    return F.Bars().Volume();
}

// The upper end of the separate window's volume bar: 100 unless extended volume is on.
int TPlayListWindows::VolumeMax() {
    return TSoundGlobal::VolumeExtended(F.PlayerEnv()) ? TSoundGlobal::MaxVolume() : 100;
}

void TPlayListWindows::SetVolume(int volume) {
    F.Bars().MoveVolumeBar(volume);
}

void TPlayListWindows::SeekTo(qint64 ms) {
    F.Playback().SeekTo(ms);
}

bool TPlayListWindows::Busy() {
    return F.List().PlBusy();
}

int TPlayListWindows::GridSelIndex() {
    return F.List().PlSelIndex();
}

void TPlayListWindows::SetGridSelIndex(int index) {
    F.List().PlSelect(index);
}

void TPlayListWindows::LoadSubtitles(const QString& path) {
    F.SubsLoadExternal(path);
}

bool TPlayListWindows::LoadedHasVideo() {
    return F.Playback().HasVideo();
}

// Translates the key into a command and runs it only if it is in the list below. False tells the
// caller that the key was not used, which is also the answer while there is no Center.
bool TPlayListWindows::RunKeyCommand(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (!Center)
        return false;
    const int code = Center->GetCommandID(KeyNameOf(qtKey, modifiers));
    static const int kWindowCommands[] = {
        QVC_WINDOW_PLAYLIST, QVC_PLAYBACK_STOP_PLAY, QVC_PLAYLIST_PLAY,
        QVC_SEEK_BACKWARD,   QVC_SEEK_FORWARD,       QVC_PLAYLIST_NEXT,
        QVC_PLAYLIST_PREV,   QVC_PLAYLIST_MOVE_UP,   QVC_PLAYLIST_MOVE_DOWN};
    if (std::find(std::begin(kWindowCommands), std::end(kWindowCommands), code) == std::end(kWindowCommands))
        return false;
    F.onQvCommand(code);
    // Tested after the command and not before it, so the check sees whatever window the command
    // left. The refresh shows changes such as an entry moved up or down.
    if (FAdv)
        FAdv->OnPlayListChange();
    return true;
}

void TPlayListWindows::ContextMenu(const QPoint& globalPos) {
    TFullPopupMenu* menu = F.Popup().FullMenu();
    if (menu && Core) {  // the menu reads the core's preferences
        // An open menu is closed first, so that it comes up afresh at the new position.
        if (menu->IsOpen())
            menu->CloseMenu();
        menu->PopupPlayList(globalPos);
    }
}

// When the separate window is visible this destroys it before returning, so code running inside
// that window must not touch its members after the call.
void TPlayListWindows::ToggleWindow() {
    AdvancedPlaylist();
}

// The opposite direction to GridChanged: the separate window edited the list and the main form's
// views follow. Nothing is sent back to the separate window, which keeps the two from notifying
// each other in a circle.
void TPlayListWindows::ListChanged() {
    F.ListView().RefreshPlaylistButtons();
    F.ListView().PlRepaint();
    F.SetCaption(QString());
}

void TPlayListWindows::WritePref(const QString& key, const QString& value) {
    F.PlayerEnv().setPrefText(key, value);
}

// Position and size are read from the settings snapshot, while WritePref writes through the player
// environment.
QString TPlayListWindows::KeptPos() const {
    return F.st.stPlayListPos;
}

QString TPlayListWindows::KeptSize() const {
    return F.st.stPlayListSize;
}

}  // namespace qv
