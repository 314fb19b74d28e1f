/*
 * Gives the playlist panel access to the main window: playback times, skin data, the window's
 * geometry, keys and stored durations. Each hook passes its call to the responsible part of the
 * form, and the object keeps no state besides the form reference. Skin hooks and the duration
 * lookup return an empty result when their source is absent, so the panel can call them before a
 * skin or the per-file store is there.
 */
#include "mainwindow/MainPanelHooks.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainLayout.h"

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
#include "mainwindow/PlayListWindows.h"
#include "playlist/ThreadDeleteFiles.h"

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
#include "mainwindow/VisualSwitch.h"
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

TMainPanelHooks::TMainPanelHooks(TfrMain& form) : F(form) {}

bool TMainPanelHooks::PlaylistPanelVisible() {
    return F.PlayListVisible();
}

bool TMainPanelHooks::MainFormActive() {
    return F.isActiveWindow();
}

void TMainPanelHooks::SetPrevNextEnabled(bool prev, bool next) {
    F.Buttons().SetPrevNextEnabled(prev, next);
}

// The video area is refitted to the space the playlist leaves or takes, and the button model then
// follows the new state. The second argument is not used.
void TMainPanelHooks::PlayListShown(bool shown, bool) {
    F.Visual().FitVideoPanel();
    F.Buttons().SetModel("Window.PlayList", shown ? 1 : 0);
}

// Sent as a command instead of changing the layout here, so the form's command handling stays in
// charge of the switch.
void TMainPanelHooks::ToggleFullScreen() {
    F.onQvCommand(QVC_WINDOW_FULLSCREEN);
}

qint64 TMainPanelHooks::PlayerDuration() {
    return F.Playback().Duration();
}

qint64 TMainPanelHooks::PlayerPos() {
    return F.Playback().Position();
}

// Both conditions are needed: the setter may exist while the shared skin state does not report a
// good skin.
bool TMainPanelHooks::SkinLoaded() {
    return F.Parts().SkinSetter && SkinState::Get().QvsOK;
}

QString TMainPanelHooks::SkinName() {
    return SkinState::Get().SkinName;
}

QImage TMainPanelHooks::SkinImage(const QString& id) {
    TSkinSetter* skin = F.Parts().SkinSetter;
    return skin ? skin->GetImage(id) : QImage();
}

// Walks from the setter to the playlist element and its node, any of which may be null. An empty
// string therefore also covers a skin without a playlist element.
QString TMainPanelHooks::SkinPlaylistAttr(const QString& name) {
    const TSkinSetter* skin = F.Parts().SkinSetter;
    const TOptiWrapper* playlist = skin ? skin->PlOW : nullptr;
    return playlist && playlist->Node ? playlist->Node->Attr(name) : QString();
}

void TMainPanelHooks::PauseMissingFileCheck() {
    F.List().MissingFileCheck().PauseMissingFileCheck();
}

void TMainPanelHooks::ResumeMissingFileCheck() {
    F.List().MissingFileCheck().ResumeMissingFileCheck();
}

void TMainPanelHooks::TogglePlaylistSize() {
    F.Layout().TogglePlaylistSize();
}

void TMainPanelHooks::AdvWindowSelect(int entry) {
    F.Tools().PlWindows().GridSelected(entry);
}

void TMainPanelHooks::AdvWindowUpdateSelected() {
    F.Tools().PlWindows().GridChanged();
}

bool TMainPanelHooks::IsRepeatOneFile() {
    return F.st.stRepeatOneFile;
}

// Keeps two cases apart: no record or no "dur" attribute gives nullopt, while an attribute that is
// not a number gives 0. So "5400000" yields 5400000, "abc" yields 0, and a file without a record
// yields no value.
std::optional<qint64> TMainPanelHooks::StoredDuration(const QString& hash) {
    const TXMLNode* record =
        F.List().MediaSettings() ? F.List().MediaSettings()->FindInfoByHash(hash) : nullptr;
    if (!record || !record->IsAttrExists("dur"))
        return std::nullopt;
    bool ok = false;
    const qint64 duration = record->Attr("dur").trimmed().toLongLong(&ok);
    return ok ? duration : 0;
}

// The result says whether the key was taken. Events other than key events are refused, a release
// is reported as taken once passed on, and for the remaining key events KeyDown() decides.
bool TMainPanelHooks::SendToMainWindow(QEvent* event) {
    auto* key = dynamic_cast<QKeyEvent*>(event);
    if (!key)
        return false;
    if (event->type() == QEvent::KeyRelease) {
        F.KeyRoad().KeyUp(key->key(), key->modifiers());
        return true;
    }
    // Releases have returned above, so they cannot reach the key-down handling and run a command a
    // second time.
    return F.KeyRoad().KeyDown(key->key(), key->modifiers());
}

void TMainPanelHooks::SetPanelHint(const QString& hint) {
    if (QWidget* panel = F.Parts().PlayListPanel)
        panel->setToolTip(hint);
}

void TMainPanelHooks::SetCaption() {
    F.SetCaption(QString());
}

// Skipped while the panel does not exist; colours sent before that are not stored here for later.
void TMainPanelHooks::PanelColorsChanged(const QColor& background, const QFont& font,
                                         const QColor& textSelColor) {
    if (TPlayListPanel* panel = F.ListView().PlayListPanel())
        panel->FollowGridColors(background, font, textSelColor);
}

// Writes to the skin state shared by the whole program, not to the panel alone.
void TMainPanelHooks::SetTextSelColorGlobal(const QColor& color) {
    SkinState::Get().TextSelColorGlobal = color;
}

QPoint TMainPanelHooks::WindowPos() {
    return F.pos();
}

// The size includes the window frame, to match pos() and move(), which also count from the frame's
// corner. Using the client size would make the rectangle too small by the title bar and borders.
QSize TMainPanelHooks::WindowSize() {
    return F.frameGeometry().size();
}

// Moves without asking whether it may; WindowMovable() is the question to put first, since a
// full-screen or maximized window should stay in place.
void TMainPanelHooks::MoveWindow(const QPoint& topLeft) {
    F.move(topLeft);
}

bool TMainPanelHooks::WindowMovable() {
    return !F.Layout().FullScreen() && !F.isMaximized();
}

// The screen the window is on, less the space reserved by panels and docks. A null rectangle means
// no screen is known, so test it before clamping a position to it.
QRect TMainPanelHooks::WorkArea() {
    const QScreen* screen = F.screen();
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace qv
