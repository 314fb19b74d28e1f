/*
 * Answers calls from the player's environment and view, the track bars and the play buttons by
 * passing them to the collaborators that the form F holds. Most methods are a single forward; the
 * logic lies in the null checks for parts that may not exist, in the steps recorded when an open
 * completes, and in a playlist start left waiting for that open. The object holds nothing but the
 * reference to F, so each answer is read afresh at the call and F must outlive it. Playback's
 * loaded file name is the shared test for a loaded file: empty means none.
 */
#include "mainwindow/MainPlayerWindow.h"

#include <QCoreApplication>
#include <algorithm>

#include "core/QVCore.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/InfoCommands.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainEvents.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainPlayControl.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainSeekPreview.h"
#include "mainwindow/MainSizing.h"
#include "mainwindow/MainTicks.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/Preview.h"
#include "mainwindow/VideoMouse.h"
#include "mainwindow/VisualSwitch.h"
#include "mainwindow/WindowStates.h"
#include "mediainfo/RecentMedia.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "playback/SoundGlobal.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"
#include "skin/TrackBars.h"

namespace qv {

QWidget* TMainPlayerWindow::Widget() {
    return &F;
}

// ---- TPlayerEnvWindow

QString TMainPlayerWindow::ProgramFolder() const {
    return F.ProgramFolder;
}

QStringList TMainPlayerWindow::RendererExtras() const {
    return F.RendererExtras;
}

void TMainPlayerWindow::Info(const QString& text, int additionalDur, int addToFontSize) {
    F.Messages().ShowInfo(text, additionalDur, addToFontSize);
}

QString TMainPlayerWindow::LastInfo() const {
    return F.Messages().LastInfo();
}

void TMainPlayerWindow::Command(int code) {
    F.onQvCommand(code);
}

// Both the tools and the report reader may be absent; the template then comes back with its tags
// unfilled, so a caller gets text in either case.
QString TMainPlayerWindow::FormatInfo(const QString& templ, bool ignorePositionDuration) {
    TMainTools* tools = F.Parts().Tools;
    TMediaInfoCommands* info = tools ? tools->InfoIfMade() : nullptr;
    return info ? info->FormatInfo(templ, ignorePositionDuration) : templ;
}

QImage TMainPlayerWindow::SkinImage(const QString& id) const {
    return F.SkinImage(id);
}

// ---- TPlayerViewWindow

TPlaybackRole& TMainPlayerWindow::Playback() const {
    return F.Playback();
}

TVideoPanel* TMainPlayerWindow::VideoPanel() const {
    return F.VideoPanel();
}

void TMainPlayerWindow::FileReleased() {
    F.Playback().FileReleased();
    F.MainMeters().Meters().FollowMedia(false);
}

// Playback takes the new file first, then the crop belonging to the previous picture is dropped,
// and only then do the meters start following. FileReleased is the counterpart that stops the
// meters.
void TMainPlayerWindow::MediaLoaded(bool hasVideo) {
    F.Playback().MediaLoaded(hasVideo);
    F.Sizing().ForgetPictureCrop();
    F.MainMeters().Meters().FollowMedia(true);
}

void TMainPlayerWindow::DiscPlaylistOpened() {
    F.Playback().DiscPlaylistOpened();
}

void TMainPlayerWindow::PressSpeedPlay() {
    F.Playback().SpeedPlayPressed();
}

int TMainPlayerWindow::NormalSpeedVolume() const {
    return F.Playback().NormalSpeedVolume();
}

void TMainPlayerWindow::SwitchVisualView(const QString& fileName) {
    F.Visual().SwitchVisualView(fileName, false);
}

void TMainPlayerWindow::FitOpenedVideo(const QSize& size) {
    if (!F.Playback().Reopening())  // a reload in place keeps the window as it is
        F.Layout().FitOpenedVideo(size);
}

// The end of a successful open: the loaded file becomes the newest recent media.
void TMainPlayerWindow::AddToMediaHistory() {
    const QString loaded = F.Playback().LoadedFileName();
    TMHList* recent = F.Parts().RecentMedia;
    // The list is kept only while it is switched on (off by default): no claim in the log, no empty file.
    if (loaded.isEmpty() || !recent || !F.st.stEnableHistory)
        return;
    // Past the checks above, so the log names this step only when an entry is really added.
    Log("TPlayer.PlayFile: PostponedPlay: AddToMH");
    TMHSettings settings;
    settings.Enabled = true;
    settings.Max = F.st.stMediaHistoryMax;
    recent->AddToMH(loaded, settings);
    // A failed save is only logged: the entry stays in the list in memory and the open carries on.
    if (!recent->SaveMH())
        Log("ERROR: SaveMH exception");
}

void TMainPlayerWindow::ApplyOpenWindowRules() {
    F.Layout().ApplyOpenWindowRules();
}

// Runs from the view's openCompleted, after a reload in place has had its chance to take its place
// back. The loaded file name must already be set, since both the viewing history and the recent
// media are keyed on it.
void TMainPlayerWindow::RecordOpened() {
    TPlayList& list = F.PlayList();
    // The play position may point at no entry; the viewing history is then skipped while the later
    // steps still run.
    if (const TPlayEntry* e = list.GetEntryByIndex(list.GetPlayPos()))
        F.History().FileOpened(F.Playback().LoadedFileName(), e->Hash64k, F.Playback().HasVideo());
    F.Tools().MediaInfo().FileOpened();
    AddToMediaHistory();
    if (const TPlayEntry* playing = F.List().PlayingEntry())
        F.Visual().LoadCover(QString(), playing->PathFileName);
    // Each open decides its own resume: a seek the file before left waiting is not made in this one.
    F.Timers().PostponedSeek = -1;
    // The global request is good for one open. With a value of 90000 and the flag set,
    // PostponedSeek becomes 90000 and the flag is cleared, so the next open leaves it at -1 unless
    // the flag is set again. Without a player the flag is kept.
    if (F.Player() && PostponedSeekToLastPos_Enabled) {
        F.Timers().PostponedSeek = PostponedSeekToLastPos_Value;
        PostponedSeekToLastPos_Enabled = false;
    }
}

bool TMainPlayerWindow::ReopenCompleted() {
    return F.Playback().ReopenCompleted();
}

void TMainPlayerWindow::PlayOpened() {
    F.Playback().PlayOpened();
}

void TMainPlayerWindow::ReopenEnded() {
    F.Playback().ReopenEnded();
}

void TMainPlayerWindow::WakeInterfaceTick() {
    F.Ticks().StartInterfaceTick();
}

void TMainPlayerWindow::RefreshTrayIcon(const QString& playingTitle) {
    if (F.States().TrayUsed > 0)
        F.Desktop().RefreshTrayIcon(playingTitle);
}

void TMainPlayerWindow::ShowNotice(const QString& text) {
    F.Messages().ShowNotice(text);
}

void TMainPlayerWindow::EndNotice(const QString& text) {
    F.Messages().EndNotice(text);
}

void TMainPlayerWindow::EnableControls() {
    F.Buttons().EnableControls(true);
}

void TMainPlayerWindow::SetSeekBarLength(qint64 durationMs) {
    F.Bars().PositionBar()->SetMax(durationMs);
}

qint64 TMainPlayerWindow::ShownPosition() const {
    return F.Timers().FGlobalPos;
}

int TMainPlayerWindow::VolumeBarPosition() const {
    return F.Bars().VolumeBar()->Position();
}

int TMainPlayerWindow::VolumeBarMax() const {
    return F.Bars().VolumeBar()->Max();
}

void TMainPlayerWindow::ShowVolume(int max, int pos) {
    F.Bars().ShowVolume(max, pos);
}

// Without a mouse handler for the video there can be no drag, so the answer is false.
bool TMainPlayerWindow::UserDraggingPicture() const {
    return F.VideoMouse() && F.VideoMouse()->Buttons().Action() == maMoveMovie;
}

void TMainPlayerWindow::RadioChecksAfterOpen() {
    F.RadioChecksAfterOpen();
}

// The renderer's events held back while the open was on its way, once the open's own steps have run.
void TMainPlayerWindow::DrainRendererEventsSoon() {
    // Posted, not sent: the call returns at once and the event is handled when the event loop next
    // runs, after the caller's remaining steps. Qt's queue owns the event and deletes it, so it
    // must be made with new.
    QCoreApplication::postEvent(&F, new RendererWakeEvent(WZR_CHANNEL_VIDEO));
}

void TMainPlayerWindow::FinishWaitingStart(bool givenUp) {
    TMainPlayControl& control = *F.Parts().PlayControl;
    // The slot is emptied before FinishStart runs, so a waiting start is taken at most once and a
    // new one stored during FinishStart is not wiped afterwards. A given-up open empties it too,
    // which keeps the old start from running after some later open.
    const std::optional<TPlayStartRest> rest = std::exchange(control.WaitingStart, std::nullopt);
    if (rest && !givenUp)
        TPlayControl(control, control.Settings()).FinishStart(*rest);
}

void TMainPlayerWindow::ReadAllMediaSettings() {
    F.List().ReadAllMediaSettings();
}

void TMainPlayerWindow::SaveWatchedTime() {
    F.History().SaveWatched();
}

void TMainPlayerWindow::EnsurePreview() {
    F.SeekPreview().Preview();
}

void TMainPlayerWindow::HidePreview() {
    F.SeekPreview().HidePreview();
}

QString TMainPlayerWindow::DiscTitle() const {
    const TRendererEventRouter* events = F.Parts().Events;
    return events ? events->dvdCurrentTitle : QString();
}

// ---- TTrackBarsWindow

bool TMainPlayerWindow::FileLoaded() const {
    return !F.Playback().LoadedFileName().isEmpty();
}

void TMainPlayerWindow::SeekTo(qint64 ms) {
    F.Playback().SeekTo(ms);
}

// The mute button's state is copied to the sound object before the volume is set, so SetVolume
// runs with the state the button shows.
void TMainPlayerWindow::PlayAtVolume(int volume, bool showInfo) {
    TSoundGlobal& sound = F.Playback().SoundGlobal();
    sound.Muted = F.Playback().MuteDown();
    sound.SetVolume(volume, showInfo);
}

void TMainPlayerWindow::VolumeFollowers() {
    if (TPlayListWindows* windows = F.Tools().PlWindowsIfMade())
        windows->VolumeChanged();
}

// The top of the volume range is 100 unless the preferences read through the player's environment
// allow the extended range.
int TMainPlayerWindow::VolumeLimit() const {
    return TSoundGlobal::VolumeExtended(F.PlayerEnv()) ? TSoundGlobal::MaxVolume() : 100;
}

qint64 TMainPlayerWindow::ShownDuration() const {
    return F.Timers().FGlobalDur;
}

bool TMainPlayerWindow::PlayerExists() const {
    return F.Player() != nullptr;
}

bool TMainPlayerWindow::ControlPanelVisible() const {
    return F.Layout().ControlPanelVisible();
}

// Before the player exists there is no counter to read, and 2 is answered instead.
int TMainPlayerWindow::SeekerSkipPaints() const {
    return F.Player() ? int(F.Player()->FSeekerSkipPaints) : 2;
}

// The video object is asked only with a player and a loaded file. A negative answer counts as
// nothing buffered: -1 gives 0, while 40 stays 40.
int TMainPlayerWindow::BufferPercent() const {
    return F.Player() && !F.Playback().LoadedFileName().isEmpty()
               ? std::max(F.Player()->Video->RequestBufferingData(), 0)
               : 0;
}

// The null widget lies within no area, so OnFullPopup takes neither its folder view branch nor its
// speed range branch and opens the menu directly at the given point.
void TMainPlayerWindow::ShowTimelineMenu(const QPoint& globalPos) {
    F.Popup().OnFullPopup(globalPos, nullptr);
}

void TMainPlayerWindow::SliderMiddle() {
    F.Radio().AdvDirHost().SliderMiddle();
}

// ---- TButtonsWindow

TLoadedMedia TMainPlayerWindow::LoadedMedia() const {
    TLoadedMedia media;
    CQVPlayerVideo* video = F.Player() ? F.Player()->Video.get() : nullptr;
    media.PlayerMade = video != nullptr;
    media.FileLoaded = !F.Playback().LoadedFileName().isEmpty();
    // The streams are asked about only when the video object exists and a file is loaded;
    // otherwise both flags keep the values TLoadedMedia starts with.
    if (video && media.FileLoaded) {
        media.HasVideo = video->HasVideo();
        media.HasAudio = video->HasAudio();
    }
    return media;
}

bool TMainPlayerWindow::PlayListEmpty() const {
    return F.List().PlCount() <= 0;
}

TModelManager* TMainPlayerWindow::Models() const {
    // Null until the core exists, so callers must check before using the models.
    return Core ? Core->MdlMgr() : nullptr;
}

QList<QWidget*> TMainPlayerWindow::StepButtonPanels() const {
    return {F.ControlPanel(), F.PlayListBottom()};
}

}  // namespace qv
