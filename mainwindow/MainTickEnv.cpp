/*
 * Gives the tick steps their view of the running program: each method forwards to the form, one of
 * its collaborators, the skin state, Qt or a program-wide flag. TMainTimers decides what happens
 * and when; it calls in here through TTickEnv, first to read the state and then to act on it.
 * Since the calls come from timers, many of them arrive several times a second, also while no
 * player, playlist entry or window part exists. Several answers therefore have a neutral value for
 * a missing object, such as false, 0 or -1. The one thing remembered between calls is whether the
 * cursor is hidden.
 */
#include "mainwindow/MainTickEnv.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainLayout.h"

#include <dlfcn.h>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include "mainwindow/MainForm.h"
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
#include "mainwindow/KeyHost.h"
#include "mainwindow/LogFileSwitch.h"
#include "mainwindow/MainEvents.h"
#include "mainwindow/MainFormStates.h"
#include "mainwindow/MainHints.h"
#include "mainwindow/MainSnapshotHost.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListWindows.h"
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
#include "radio/RadioFormats.h"
#include "skin/BrandBorder.h"
#include "skin/HoverButtons.h"
#include "skin/OptiButton.h"
#include "skin/OptiSeeker.h"
#include "skin/SkinHost.h"
#include "skin/SkinSetter.h"
#include "skin/SkinState.h"
#include "skin/TrackBars.h"

namespace qv {

TMainTickEnv::TMainTickEnv(TfrMain& form) : F(form) {}

bool TMainTickEnv::ShuttingDown() const {
    // The leading :: reaches the global flag; the bare name would mean this method.
    return ::ShuttingDown;
}

QString TMainTickEnv::MS(const QString& key) const {
    return F.PlayerEnv().lang(key);
}

void TMainTickEnv::Log(const QString& line) {
    F.PlayerEnv().log(line);
}

bool TMainTickEnv::WindowActive() const {
    return F.isActiveWindow();
}

bool TMainTickEnv::FullScreen() const {
    return F.Layout().FullScreen();
}

bool TMainTickEnv::PlayListVisible() const {
    return F.PlayListVisible();
}

bool TMainTickEnv::ControlPanelVisible() const {
    return F.Layout().ControlPanelVisible();
}

bool TMainTickEnv::CaptionVisible() const {
    // Without a caption bar the answer is false, so it cannot keep the cursor visible in
    // CursorTick.
    return F.CaptionBar() && F.CaptionBar()->isVisible();
}

bool TMainTickEnv::PanelsHovered() const {
    return hoverCPanel || hoverCCaption;
}

void TMainTickEnv::SetCursorVisible(bool visible) {
    // CursorTick calls this at every interface tick, so an unchanged state ends here. With
    // FCursorHidden false, a call with true compares true to true and returns; a call with false
    // goes on and hides the cursor.
    if (visible == !FCursorHidden)
        return;
    FCursorHidden = !visible;
    F.VideoPanel()->setCursor(visible ? Qt::ArrowCursor : Qt::BlankCursor);
    // The surface is a widget of its own with its own cursor shape, and there may be none, so it
    // is set apart from the panel.
    if (QWidget* surface = F.VideoPanel()->Surface())
        surface->setCursor(visible ? Qt::ArrowCursor : Qt::BlankCursor);
}

void TMainTickEnv::ToggleMinimize() {
    F.Layout().ToggleMinimize();
}

void TMainTickEnv::Cmd(int code) {
    F.onQvCommand(code);
}

bool TMainTickEnv::FileLoaded() const {
    // The file name decides, not the player's state or the playlist: a paused file counts as
    // loaded, and so does one whose entry has been removed from the list.
    return !F.Playback().LoadedFileName().isEmpty();
}

bool TMainTickEnv::ReopeningInPlace() const {
    return F.Playback().Reopening();
}

bool TMainTickEnv::EntryExists() const {
    return F.List().PlayingEntry() != nullptr;
}

bool TMainTickEnv::EntryIsURL() const {
    // With no playing entry the answer is false, so PlaybackTick skips its title step for a file
    // that is no longer in the list.
    return F.List().PlayingEntry() && F.List().PlayingEntry()->IsURL;
}

bool TMainTickEnv::EntryIsDVD() const {
    return F.List().PlayingEntry() && F.List().PlayingEntry()->IsDVD;
}

TPlayerState TMainTickEnv::PlayerState() const {
    return F.Playback().GetPlayerState();
}

int TMainTickEnv::RequestBufferingData() {
    // -1 stands for no buffering figure. PlaybackTick then neither shows a percentage nor, for an
    // entry that is no URL, asks for the duration on that account.
    return F.Player() ? F.Player()->Video->RequestBufferingData() : -1;
}

qint64 TMainTickEnv::Position() {
    return F.Playback().Position();
}

void TMainTickEnv::UpdateDuration() {
    if (F.Player())
        F.Player()->UpdateDuration();
}

qint64 TMainTickEnv::CachedDuration() const {
    return F.Playback().Duration();
}

bool TMainTickEnv::EntryTitleFromResolver() const {
    return F.Player() && F.Player()->LinkResolved();
}

QString TMainTickEnv::PossibleNewTitle() {
    // An empty title makes PlaybackTick leave the entry's title as it is, so a missing player
    // never blanks it.
    return F.Player() ? F.Player()->Video->StreamTitle() : QString();
}

void TMainTickEnv::SetEntryTitle(const QString& title) {
    // The playing entry is passed on without a null test. PlaybackTick gets here after EntryIsURL
    // has answered true, which needs an entry; another caller must make sure of the same.
    F.PlayList().EditEntry(
        F.List().PlayingEntry(), [&](TPlayEntry& e) { e.Title = title; }, TPlayList::TEntryEdit::Learned);
}

void TMainTickEnv::RefreshCaption() {
    F.SetCaption(QString());
}

bool TMainTickEnv::EntryCaptionShowsBookmarks() const {
    const TPlayEntry* e = F.List().PlayingEntry();
    // The entry is tested first because the last condition reads it. While all three hold,
    // PlaybackTick refreshes the caption at each tick, so that it can follow the position from one
    // bookmark to the next.
    return e && !F.Playback().HasVideo() && !e->Bookmarks.isEmpty();
}

void TMainTickEnv::Info(const QString& text) {
    F.Info(text);
}

void TMainTickEnv::SeekTo(qint64 ms) {
    F.Playback().SeekTo(ms);
}

QString TMainTickEnv::ClipboardText() const {
    return QGuiApplication::clipboard()->text();
}

void TMainTickEnv::BringToFront() {
    F.PopupWindow();
}

bool TMainTickEnv::AppActive() const {
    // This asks about the whole application, unlike WindowActive: with the focus in another window
    // of this program it is still true, and the inactive seconds are not those of a program left
    // in the background.
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool TMainTickEnv::CanMinimize() const {
    // A hidden or already minimised window is refused, so the inactivity step does not send the
    // minimise command again.
    return F.isVisible() && !F.isMinimized();
}

bool TMainTickEnv::HasVideo() const {
    return F.Playback().HasVideo();
}

QVector<TSeek> TMainTickEnv::AutoSeekIntervals() const {
    return SkinState::Get().mSeek;
}

void TMainTickEnv::PlayNext() {
    F.List().PlNext();
}

qint64 TMainTickEnv::SeekBarMax() const {
    return F.Bars().PositionBar()->Max();
}

void TMainTickEnv::SetSeekBarMax(qint64 max) {
    F.Bars().PositionBar()->SetMax(max);
}

// The skin's seek bar reads the position through its own host on its own tick.
void TMainTickEnv::SetSeekBarPosition(qint64 pos) {
    F.Bars().PositionBar()->SetPosition(pos);
}

void TMainTickEnv::ShowSeparateWindowTime(qint64 pos, qint64 dur) {
    // Null means there is no separate playlist window, and the times are dropped.
    if (TPlayListWindows* windows = F.Tools().PlWindowsIfMade())
        windows->ShowTime(pos, dur);
}

bool TMainTickEnv::FlagTL() const {
    return F.st.flagTL;
}

int TMainTickEnv::VideoPanelWidth() const {
    return F.VideoPanel() ? F.VideoPanel()->width() : 0;
}

int TMainTickEnv::TimeLineWidth() const {
    // The strip may not exist; its width is then 0, which TimeLineTick passes on to its
    // calculation.
    const QWidget* timeLine = F.Parts().SnapshotHost->pnTL();
    return timeLine ? timeLine->width() : 0;
}

void TMainTickEnv::PlaceTimeLine(int width, int leftWidth, bool visible) {
    F.Parts().SnapshotHost->UpdateMinTimeLine(width, leftWidth, visible);
}

void TMainTickEnv::HideTimeLine() {
    F.Parts().SnapshotHost->HideMinTimeLine();
}

TABLoop TMainTickEnv::ABLoop() const {
    // The values fill TABLoop in the order of its fields: A, B, State. Seek_A_B is thus the state
    // that ABLoopTick compares with 2, and reordering the struct would silently change the meaning
    // here.
    return {Seek_A, Seek_B, Seek_A_B};
}

bool TMainTickEnv::PrefsExist() const {
    return RunningPrefs() != nullptr;
}

bool TMainTickEnv::IsOnTop() const {
    return ::IsOnTop;
}

void TMainTickEnv::SetStayOnTop(bool on) {
    F.Layout().SetStayOnTop(on);
    // The button's model is set together with the window, 1 for on and 0 for off, so that the
    // button keeps showing the real state when a tick changes it.
    F.Buttons().SetModel("App.StayOnTop", on ? 1 : 0);
}

TOnTopBlock TMainTickEnv::OnTopBlock() const {
    // Collects what is open at this moment into a plain struct and leaves the verdict to
    // OnTopBlocking, which also supplies the causes that StayOnTopTick logs.
    const TToolWindows& tools = TToolWindows::Get();
    TOnTopBlockers b;
    for (const QString& name : OnTopBlockingWindows())
        if (tools.Window(name))
            b.OpenWindows << name;
    const QWidget* url = tools.Window("frOpenURL");
    // Existing and visible are separate facts: a window that was made and then hidden gives true
    // and false.
    b.OpenURLExists = url != nullptr;
    b.OpenURLVisible = url && url->isVisible();
    // The callback may be unset, so it is tested before it is called; unset counts as not visible.
    b.SchedulerVisible = tools.IsSchedulerVisible && tools.IsSchedulerVisible();
    b.PopupMenuOpen = QApplication::activePopupWidget() != nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    // A modal window falls into exactly one of the two flags: a QFileDialog sets this one, another
    // modal widget sets OtherModal. With no modal widget the cast of null gives null and both stay
    // false.
    b.ModalFileDialog = qobject_cast<QFileDialog*>(modal) != nullptr;
    b.OtherModal = modal && !b.ModalFileDialog;
    b.SelectFolderDialogIsVisible = SelectFolderDialogIsVisible;
    b.PlaylistSaveASDialogIsVisible = PlaylistSaveASDialogIsVisible;
    b.ReportDialogIsVisible = ReportDialogIsVisible;
    b.AltIsPressed = F.Keys().AltIsPressed;
    return OnTopBlocking(b);
}

bool TMainTickEnv::DisableMouseHide() const {
    return ::DisableMouseHide;
}

// The seek bar holds the mouse while its thumb is dragged: the timer leaves its position alone then.
bool TMainTickEnv::SeekBarDragging() const {
    // With no grabber the cast gets null and yields null, so the position bar is asked next. The
    // first test accepts any TOptiSeeker that holds the mouse, not just the position bar's.
    return dynamic_cast<TOptiSeeker*>(QWidget::mouseGrabber()) != nullptr ||
           F.Bars().PositionBar()->Captured();
}

}  // namespace qv
