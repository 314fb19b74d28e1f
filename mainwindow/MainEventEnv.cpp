/*
 * Answers the renderer event router's questions and carries out its requests by passing them on to
 * the main window's parts: the player, the playlist, the playback, the surface and the messages.
 * It keeps no state but the reference to the window, so each answer is the state at the moment of
 * the call. Questions that need a player mostly test for one first and fall back to a neutral
 * answer such as 0, false or an empty text. Changes to playlist entries go through the playlist's
 * EditEntry, marked as learned from the media.
 */
#include "mainwindow/MainEventEnv.h"

#include <QTimer>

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
#include "foundation/FileNameBytes.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainSurface.h"
#include "mainwindow/VisualSwitch.h"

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
#include "radio/RadioFormats.h"
#include "skin/BrandBorder.h"
#include "skin/HoverButtons.h"
#include "skin/OptiButton.h"
#include "skin/OptiSeeker.h"
#include "skin/SkinHost.h"
#include "skin/SkinSetter.h"
#include "skin/SkinState.h"

namespace qv {

TMainEventEnv::TMainEventEnv(TfrMain& form) : F(form) {}

void TMainEventEnv::Log(const QString& line) {
    F.PlayerEnv().log(line);
}

QString TMainEventEnv::MS(const QString& key) const {
    return F.PlayerEnv().lang(key);
}

// True only with a player whose video library is loaded and while the program is not shutting
// down. The order matters: the library is asked only once the player is known to exist.
bool TMainEventEnv::Ready() const {
    return F.Player() && F.Player()->Video->HasLibrary() && !::ShuttingDown;
}

bool TMainEventEnv::FileLoaded() const {
    return !F.Playback().LoadedFileName().isEmpty();
}

// The number comes from the renderer's function table. Both the table and this one entry may be
// absent, and then the generation stays 0.
int TMainEventEnv::CurrentGeneration() const {
    TGraphBuilder* table = F.Player() ? F.Player()->Video->Table() : nullptr;
    int32_t generation = 0;
    if (table && table->System_GetGeneration)
        table->System_GetGeneration(&generation);
    return generation;
}

// False when nothing plays, because the entry pointer is tested before its disc mark is read.
bool TMainEventEnv::PlayingIsDVD() const {
    return F.List().PlayingEntry() && F.List().PlayingEntry()->IsDVD;
}

bool TMainEventEnv::PlayingExists() const {
    return F.List().PlayingEntry() != nullptr;
}

bool TMainEventEnv::IsPlaying() const {
    return F.Playback().GetPlayerState() == psPlaying;
}

void TMainEventEnv::PlayerDone() {
    F.Surface().OnPlayerDone();
}

void TMainEventEnv::RefreshCaption() {
    F.SetCaption(QString());
}

void TMainEventEnv::RefreshDuration() {
    if (F.Player())
        F.Player()->UpdateDuration();
}

void TMainEventEnv::Play() {
    F.Playback().Play();
}

void TMainEventEnv::Stop() {
    F.Playback().Stop();
}

bool TMainEventEnv::LoadedIsFile() const {
    return LocalIsFile(F.Playback().LoadedFileName());
}

void TMainEventEnv::Info(const QString& text) {
    F.Info(text);
}

// Shows the message from the event loop's next turn instead of inside the current event. The text
// is captured by value, since the caller's string may be gone by then, and the window is the
// timer's context object, so Qt drops the call if the window is destroyed first.
void TMainEventEnv::PostInfo(const QString& text) {
    QTimer::singleShot(0, &F, [form = &F, text] { form->Messages().ShowInfo(text); });
}

void TMainEventEnv::SetCaptionText(const QString& text) {
    F.SetCaption(text);
}

QString TMainEventEnv::LinkToPlay() const {
    return F.Playback().LoadedFileName();
}

// An address may report its stream while its open is still on the way, before the window has taken
// the media's streams: the renderer is asked then.
bool TMainEventEnv::LoadedHasPicture() const {
    return F.Playback().HasVideo() || (F.Player() && F.Player()->Video->HasVideo());
}

void TMainEventEnv::SwitchToAudioView() {
    F.Visual().SwitchVisualView(LinkToPlay(), true);
}

// Edits the entry that is playing. SetPlayPosTitle edits the entry at the play position instead,
// and the two are looked up in different ways.
void TMainEventEnv::SetPlayingTitle(const QString& title) {
    F.PlayList().EditEntry(
        F.List().PlayingEntry(), [&](TPlayEntry& e) { e.Title = title; }, TPlayList::TEntryEdit::Learned);
}

// A play position without an entry counts as blocked, so a caller that asks first does not try to
// set a title on nothing.
bool TMainEventEnv::PlayPosTitleBlocked() const {
    const TPlayEntry* e = F.PlayList().GetEntryByIndex(F.List().PlPlayPos());
    return !e || e->BlockedTitle;
}

void TMainEventEnv::SetPlayPosTitle(const QString& title) {
    F.PlayList().EditEntry(
        F.PlayList().GetEntryByIndex(F.List().PlPlayPos()), [&](TPlayEntry& e) { e.Title = title; },
        TPlayList::TEntryEdit::Learned);
}

QString TMainEventEnv::StationName() const {
    return F.Player() ? F.Player()->Video->GetStationName() : QString();
}

// Three things must hold together: a player exists, the station is a Shoutcast one and the setting
// for it is on.
bool TMainEventEnv::ShoutcastSplitRecording() const {
    return F.Player() && F.Player()->Video->RadioIsShoutcast() && F.st.stCodecs_QVBB_RecSS;
}

// The recording's name is built from the title and the stream kind learned for the playing entry.
// With no playing entry the kind is taken to be MP3.
void TMainEventEnv::StartRecording(const QString& title) {
    TPlayEntry* e = F.List().PlayingEntry();
    F.Player()->Video->RadioRecStart(
        F.Radio().RecordName(title, e ? CheckMimeToString(e->Info().icyStreamKind) : QStringLiteral("MP3")));
}

// Titles are counted from 0 here and shown from 1, so index 0 reads as 1. The chapter name belongs
// to the chapter now selected, and it is empty without a player.
QString TMainEventEnv::DvdTitleText(int titleIndex) const {
    const QString chapter = F.Player() ? F.Player()->Video->DvdGetChapterName(
                                             F.Player()->Video->DvdSelectedChapter(ntChapter), titleIndex)
                                       : QString();
    QString text = F.PlayerEnv().lang("Nav.Title");
    // Each pass fills the text left by the pass before, so the order of the list is the order of
    // the placeholders: number, separator, chapter name.
    for (const QString& arg : {QString::number(titleIndex + 1), QStringLiteral(": "), chapter})
        text = FillPlaceholder(text, arg);
    return text;
}

int TMainEventEnv::DvdCurrentTitle() const {
    return F.Player() ? F.Player()->Video->DvdSelectedChapter(ntTitle) : 0;
}

bool TMainEventEnv::SeekLastPosEnabled() const {
    return F.st.stOnOpenSeekLastPos;
}

bool TMainEventEnv::SeekToLastDVDPos() {
    return F.Player() && F.Player()->SeekToLastDVDPos();
}

// Gives the stored position of the disc only if its record is usable: a title of -1 or an empty
// hour field means there is nothing to return to. A PlayPos that is not a number reads as 0, as
// toLongLong returns 0 on failure.
std::optional<qint64> TMainEventEnv::DiscLastPos() const {
    const std::optional<TPrefListItem> record = F.List().discRecord();
    if (!record || record->value("dvd_Title").trimmed() == "-1" || record->value("dvd_H").trimmed().isEmpty())
        return std::nullopt;
    return record->value("PlayPos").toLongLong();
}

void TMainEventEnv::SeekTo(qint64 ms) {
    F.Playback().SeekTo(ms);
}

void TMainEventEnv::SeekLanded() {
    if (F.Player())
        F.Player()->Video->SeekLanded();
}

bool TMainEventEnv::SubsHidden() const {
    return ::HideSubs;
}

void TMainEventEnv::ShowSubs() {
    if (F.Player())
        F.Player()->Video->ShowSubs(false);
}

bool TMainEventEnv::FullScreenDown() const {
    return F.Layout().FullScreen();
}

// Runs the command at once, before this call returns. The window's PostCommand is the way to queue
// one.
void TMainEventEnv::Cmd(int code) {
    F.onQvCommand(code);
}

// Stores what a station reported about itself in the entry at the play position.
void TMainEventEnv::SetPlayPosRadioInfo(const QStringList& fields, bool hasInfo) {
    const auto learn = [&](TPlayEntry& e) {
        // The order of this table is the contract with the caller: fields[0] is the station's
        // name, fields[3] its bitrate, fields[8] its stream kind. Moving a row would put texts
        // into the wrong places.
        QString* targets[] = {&e.icyName,
                              &e.Info().icyDesc,
                              &e.Info().icyGenre,
                              &e.Info().icyBitrate,
                              &e.Info().icyUrl,
                              &e.Info().icyAudioInfo,
                              &e.Info().icyContentType,
                              &e.Info().icyServer,
                              &e.Info().icyStreamKind};
        // A shorter list leaves the remaining texts as they were, and anything past the ninth
        // field is ignored. Three fields set name, description and genre only.
        for (int i = 0; i < fields.size() && i < 9; ++i)
            *targets[i] = fields[i];
        e.HasRadioInfo = hasInfo;
    };
    F.PlayList().EditEntry(F.PlayList().GetEntryByIndex(F.List().PlPlayPos()), learn,
                           TPlayList::TEntryEdit::Learned);
}

}  // namespace qv
