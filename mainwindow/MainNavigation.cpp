/*
 * Answers the end-of-media logic's questions about the window and carries out its decisions. Calls
 * are passed to the list, playback, desktop and view parts reached through the form, so positions,
 * entries and flags live there and the class holds nothing but the form reference. Yes-or-no
 * queries about an entry go through Entry(), which makes a missing entry answer false, and player
 * queries fall back to a fixed value when there is no player. Settings() gathers the switches into
 * one copy, and StoreScheduler() writes scheduler changes into the snapshot that the next
 * Settings() reads.
 */
#include "mainwindow/MainNavigation.h"
#include "foundation/FileNameBytes.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainDesktop.h"
#include "playlist/stShuffle.h"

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
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainTools.h"

#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CmdExec.h"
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
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/KeyHost.h"
#include "mainwindow/LogFileSwitch.h"
#include "mainwindow/MainEvents.h"
#include "mainwindow/MainFormStates.h"
#include "mainwindow/MainHints.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainSnapshotHost.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/Preview.h"
#include "mainwindow/RadioRecording.h"
#include "mainwindow/TimelineHint.h"
#include "mainwindow/TimerSteps.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/VideoPanel.h"
#include "mediainfo/RecentMedia.h"
#include "mediainfo/uAutoSeek.h"
#include "platform/SessionEvents.h"
#include "playback/Player.h"
#include "playback/SoundGlobal.h"
#include "playback/TimeText.h"
#include "playback/VideoPropsModel.h"
#include "playlist/EndOfMedia.h"
#include "playlist/PlayList.h"
#include "playlist/PlayListSort.h"
#include "radio/RadioFormats.h"
#include "skin/BrandBorder.h"
#include "skin/HoverButtons.h"
#include "skin/OptiButton.h"
#include "skin/OptiSeeker.h"
#include "skin/SkinHost.h"
#include "skin/SkinSetter.h"
#include "skin/SkinState.h"

namespace qv {

TMainNavigation::TMainNavigation(TfrMain& form) : F(form) {}

void TMainNavigation::Log(const QString& line) {
    F.PlayerEnv().log(line);
}

int TMainNavigation::Count() const {
    return F.List().PlCount();
}

int TMainNavigation::PlayPos() const {
    return F.List().PlPlayPos();
}

// Moves only the list's play position and opens nothing; PlayEntry() is the call that starts a
// file.
void TMainNavigation::SetPlayPos(int index) {
    F.List().PlSetPlayPos(index);
}

// The list gives -1 while it is empty, without asking the grid.
int TMainNavigation::SelIndex() const {
    return F.List().PlSelIndex();
}

// False stands both for an entry that is not broken and for an index with no entry, so compare the
// index with Count() where the difference matters. IsSkipped(), IsURL() and FileExists() answer
// the same way.
bool TMainNavigation::IsBroken(int index) const {
    return Entry(index) && Entry(index)->IsBroken;
}

bool TMainNavigation::IsSkipped(int index) const {
    return Entry(index) && Entry(index)->IsSkipped;
}

bool TMainNavigation::IsURL(int index) const {
    return Entry(index) && Entry(index)->IsURL;
}

bool TMainNavigation::FileExists(int index) const {
    return Entry(index) && LocalExists(Entry(index)->PathFileName);
}

QString TMainNavigation::Path(int index) const {
    return F.List().PlPath(index);
}

int TMainNavigation::IndexOfPath(const QString& path) const {
    return F.List().PlIndexOf(path);
}

// The second and third arguments are ignored here. The list drops an index outside its range and
// posts the open to the event loop, so on return the file is not open yet and its state must not
// be read as if it were.
void TMainNavigation::PlayEntry(int index, int, bool, TOpenStart start) {
    F.List().PlPlayEntry(index, std::move(start));
}

bool TMainNavigation::NextOfOpenedList() {
    return F.Player() && F.Player()->TakeNextListEntry();
}

// The list repaints and renews the caption after the removal. SwapEntries() goes straight to the
// playlist and asks for neither.
void TMainNavigation::DeleteEntry(int index) {
    F.List().PlDelete(index);
}

void TMainNavigation::SwapEntries(int a, int b) {
    F.PlayList().SwapEntries(a, b);
}

// The file joins the end of the list, then moves to the index (AddList's second argument says where
// to place, not an index).
void TMainNavigation::InsertPath(int index, const QString& path) {
    const QStringList one{path};
    const int before = F.PlayList().Count();
    F.PlayList().AddList(&one, -1, QString(), true);
    const int last = F.PlayList().Count() - 1;
    // The list grew only if last has reached the old count. With 5 entries before and 6 after,
    // last is 5 and the swap may run; if nothing was added, last is 4 and the order stays. An
    // index equal to last needs no move, and a negative one leaves the file at the end.
    if (last >= before && index >= 0 && index < last)
        F.PlayList().SwapEntries(last, index);
}

bool TMainNavigation::Busy() const {
    return F.List().PlBusy();
}

int TMainNavigation::GetRandomPlayPos(int count, bool forward) {
    return F.PlayList().GetRandomPlayPos(count, forward, false);
}

// -1 means that no shuffle object exists, so callers must test for it before using the value as a
// position.
int TMainNavigation::ShuffleCursor() const {
    return F.PlayList().qvShuffle ? F.PlayList().qvShuffle->ECurrent() : -1;
}

bool TMainNavigation::SpeedPlayOn() const {
    return F.Playback().SpeedPlayHeld();
}

void TMainNavigation::UpdateVideo() {
    if (F.Player())
        F.Player()->Video->UpdateVideo();
}

// Only three of the fields in settings are kept; the rest, such as the power-off action, are not
// written back. The snapshot is changed first because Settings() reads it, so the new values count
// at once even when no preferences are running. The desktop is told last, when the new state is in
// place.
void TMainNavigation::StoreScheduler(const TEndOfMediaSettings& settings) {
    F.st.stSchedulerPowerOffEnabled = settings.SchedulerPowerOffEnabled;
    F.st.stSchedulerPowerOffOnFileEnd = settings.SchedulerPowerOffOnFileEnd;
    F.st.stPlaylistOnPlayListEnd = settings.OnPlayListEnd;
    if (TCorePrefs* prefs = RunningPrefs()) {
        prefs->WriteBool("Scheduler.PowerOff.Enabled", settings.SchedulerPowerOffEnabled);
        prefs->WriteBool("Scheduler.PowerOff.OnFileEnd", settings.SchedulerPowerOffOnFileEnd);
        prefs->WriteInteger("Playlist.OnPlayListEnd", settings.OnPlayListEnd);
    }
    F.Desktop().ShowSchedulerState();
}

// A file counts as loaded while playback has a name for it, whether it is playing, paused or
// stopped.
bool TMainNavigation::FileLoaded() const {
    return !F.Playback().LoadedFileName().isEmpty();
}

TPlayerState TMainNavigation::PlayerState() const {
    return F.Playback().GetPlayerState();
}

void TMainNavigation::Stop() {
    F.Playback().Stop();
}

void TMainNavigation::Pause() {
    F.Playback().Pause();
}

void TMainNavigation::Play() {
    F.Playback().Play();
}

void TMainNavigation::SeekTo(qint64 ms) {
    F.Playback().SeekTo(ms);
}

// Goes through the global command centre and is dropped when there is none. Cmd() hands its code
// directly to the form instead.
void TMainNavigation::SendCommand(int code) {
    if (Center)
        Center->ProcessCommand(code);
}

void TMainNavigation::Cmd(int code) {
    F.onQvCommand(code);
}

// Changes only what is shown, the button states and the logo. Playback itself is ended by Stop().
void TMainNavigation::ShowStoppedState() {
    F.Buttons().ApplyMirrors(TPlayAction::Stop);
    F.PlayerView().showLogo();
}

// Playback is stopped before the position moves, so the file being stopped is still the list's
// playing entry at that moment.
void TMainNavigation::StopAtFirstEntry() {
    F.Playback().Stop();
    F.List().PlSetPlayPos(0);
    F.List().PlSelect(0);
}

// Takes the same posted road as PlayEntry(), with a start that asks for a pause at the beginning
// of the file.
void TMainNavigation::ReopenPaused(int index) {
    F.List().PlPlayEntry(index, TOpenStart::PausedAtItsStart());
}

void TMainNavigation::SupressScreenSaver(bool on) {
    F.Desktop().SupressScreenSaver(on);
}

// Blocks the calling thread, so the wait is held to 0 to 1000 ms: 2500 becomes 1000. The lower
// bound matters because a negative number such as -5 would turn into a huge one in the cast to
// ulong.
void TMainNavigation::Sleep(int ms) {
    QThread::msleep(ulong(std::clamp(ms, 0, 1000)));
}

// The list gives no playing entry while no file is loaded, so the answer is then false even if the
// play position rests on a Blu-ray entry.
bool TMainNavigation::PlayingIsBD() const {
    return F.List().PlayingEntry() && F.List().PlayingEntry()->IsBD;
}

int TMainNavigation::BDPlaylistCount() const {
    return F.Player() ? F.Player()->Video->DvdGetTitlesCount() : 0;
}

// Without a player this gives -1 where BDPlaylistCount() gives 0, so the pair cannot be taken for
// a valid first playlist.
int TMainNavigation::BDCurrentPlaylist() const {
    return F.Player() ? F.Player()->Video->DvdSelectedChapter(ntBDPlaylist) : -1;
}

void TMainNavigation::GotoBDPlaylist(int index) {
    if (F.Player())
        F.Player()->Video->DvdGotoChapter(0, index);
}

// Builds a fresh copy on each call. Changes made afterwards do not reach a copy already taken, so
// take a new one for each decision.
TEndOfMediaSettings TMainNavigation::Settings() const {
    TEndOfMediaSettings s;
    const TSettingsSnapshot& st = F.st;
    // Repeat comes from the list's own switch, while shuffle, the two on-playlist-done actions and
    // NextByHotkey are globals; the other fields come from the form's snapshot. A new field has to
    // be filled in here or it keeps its default.
    s.Repeat = F.List().RepeatDown();
    s.RepeatOneFile = st.stRepeatOneFile;
    s.Shuffle = isShuffleActivated;
    s.OnPlayListEnd = F.st.stPlaylistOnPlayListEnd;
    s.SchedulerPowerOffEnabled = F.st.stSchedulerPowerOffEnabled;
    s.SchedulerPowerOffOnFileEnd = F.st.stSchedulerPowerOffOnFileEnd;
    s.SchedulerPowerOffAction = F.st.stSchedulerPowerOffAction;
    s.SchedulerSaveState = st.stSchedulerSaveState;
    s.StopFileDone = st.stStopFileDone;
    s.StopFile = st.stStopFile;
    s.SizeSleep = F.st.SizeSleep;
    s.PlayDoneOnFileEnd = st.stPlayDoneOnFileEnd;
    s.OnDoneRewind = st.stOnDoneRewind;
    s.OnDoneAndPause = st.stOnDoneAndPause;
    s.OnDoneFsOut = st.stOnDoneFsOut;
    s.SwitchToNextBDPL = st.stSwitchToNextBDPL;
    s.AdvDir = F.st.stAdvDir;
    s.SearchForNewFiles = F.st.stOnOpenSearchForNewFiles;
    s.AddDoublet = F.st.stAddDoublet;
    s.OsdInfoStrEnabled = F.st.stOsdInfoStrEnabled;
    s.OnlyOneFile = st.stPL_DeletePrevFile;
    s.HibernateOnPlayListDone = SHibernateOnPlayListDone;
    s.PowerOffOnPlayListDone = SPlowerOffOnPlayListDone;
    s.NextByHotkey = NextByHotkey;
    return s;
}

// Null for an index without an entry. The playlist owns the object, so use the pointer at once and
// do not keep it across edits of the list.
TPlayEntry* TMainNavigation::Entry(int index) const {
    return F.PlayList().GetEntryByIndex(index);
}

void TMainNavigation::FileOSDInfo() {
    F.Tools().FileOSDInfo(QString());
}

void TMainNavigation::RefreshPlaylistButtons() {
    F.ListView().RefreshPlaylistButtons();
}

// The files the playlist's folder search takes with the playing file, it among them, in natural order.
QStringList TMainNavigation::SortedSimilarFiles(const QString& path) const {
    QStringList files = F.PlayList().SimilarFolderFiles(path, true);
    // The stable sort leaves names that compare equal in the order in which the folder search
    // returned them.
    std::stable_sort(files.begin(), files.end(),
                     [](const QString& a, const QString& b) { return CompareDel0(a, b) < 0; });
    return files;
}

// Does nothing until the folder view has been built, since Dir() is used only behind that test.
// The refresh comes after the step so that the view shows its result; AdvDirNext() follows the
// same order.
void TMainNavigation::AdvDirDone() {
    if (!F.Radio().AdvDirHost().Built())
        return;
    F.Radio().AdvDirHost().Dir().AdvDirDone();
    F.Radio().AdvDirHost().Refresh();
}

void TMainNavigation::AdvDirNext() {
    if (!F.Radio().AdvDirHost().Built())
        return;
    F.Radio().AdvDirHost().Dir().AdvDirNext();
    F.Radio().AdvDirHost().Refresh();
}

}  // namespace qv
