// The main window as the player's host: preferences, texts, messages, per-file records and the
// window states the player asks for.
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/VisualSwitch.h"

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
#include "core/SettingsByKey.h"
#include "core/SubsystemSettings.h"
#include "core/SysText.h"
#include "core/VirtualKeys.h"
#include "foundation/DialogRows.h"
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
#include "mainwindow/MainPlayControl.h"
#include "mainwindow/MainSkinHost.h"
#include "mainwindow/MainSnapshotHost.h"
#include "mainwindow/MainTickEnv.h"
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
#include "skin/OSDManager.h"
#include "skin/OptiButton.h"
#include "skin/OptiSeeker.h"
#include "skin/SkinHost.h"
#include "skin/SkinSetter.h"
#include "skin/SkinState.h"
#include "skin/TrackBars.h"

namespace qv {

// ---- Player host ----

TPlayerSettings TfrMain::playerSettings() const {
    return PlayerSettingsOf(st);
}

// Units that know a setting by its key only write through here: the snapshot follows the store.
void TfrMain::setPrefText(const QString& key, const QString& value) {
    if (TCorePrefs* prefs = RunningPrefs())
        StoreSettingByKey(*prefs, st, key, value);
}

std::optional<QList<TPrefListItem>> TfrMain::prefList(const QString& path) const {
    TCorePrefs* prefs = RunningPrefs();
    auto* store = prefs ? dynamic_cast<TXMLCorePrefs*>(prefs) : nullptr;
    const TXMLNode* node = store ? store->Store().Document().Root.get() : nullptr;
    const QStringList names = path.split('/', Qt::SkipEmptyParts);
    if (!node || names.isEmpty() || names.first().compare(node->Tag, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    for (qsizetype i = 1; node && i < names.size(); ++i)
        node = node->FindChild(names[i]);
    if (!node)
        return std::nullopt;
    QList<TPrefListItem> items;
    for (const auto& child : node->Nodes) {
        TPrefListItem item;
        for (const TXMLAttr& attr : child->Attrs)
            item.insert(attr.Name, attr.Value);
        items << item;
    }
    return items;
}

QString TfrMain::prefsDir() const {
    return Core ? Core->GetPrefsDir() : QDir::tempPath() + '/';
}

QString TfrMain::programDir() const {
    return ProgramFolder.isEmpty() ? QVProgramFolder() : QVWithTrailingSlash(ProgramFolder);
}

void TfrMain::log(const QString& line) {
    Log(line);
}

QString TfrMain::lang(const QString& key) const {
    return Core ? MS(key) : key;
}

void TfrMain::alert(const QString& text) {
    Log("Alert: " + text);
    if (isVisible() && QGuiApplication::platformName() != "offscreen")
        QMessageBox::warning(this, QStringLiteral("Qorvane"), text);
}

void TfrMain::putClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void TfrMain::showLogo() {
    if (!pnVideo)
        return;
    pnVideo->SetVideoShown(false);
    pnVideo->ShowLogo(st.stShowSkinLogo);
}

void TfrMain::refreshAfterStop() {
    RefreshPlaylistButtons();
}

// A subtitle the renderer takes only at open: the playing entry opens again at the same place, later, so
// that the open under way (if any) finishes first.
void TfrMain::postReloadMedia() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!FPlayback->LoadedFileName().isEmpty())
                List().replayPlayingEntry();
        },
        Qt::QueuedConnection);
}

void TfrMain::ensurePreviewWindow() {
    Preview();
}

void TfrMain::hidePreviewWindow() {
    if (frPreview)
        frPreview->hide();
}

void TfrMain::videoExpected() {
    if (!pnVideo->Surface() || pnVideo->isHidden())
        return;
    // The window may have been sized since its layout last ran: the picture is drawn at the panel's
    // final size before the event loop runs again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    pnVideo->HideImage();
    pnVideo->SetVideoShown(true);
}

// The window rules of the open, for the size and place only, made as soon as the size is known: the first
// frame is then drawn at the window's size, not at the panel's size before. The rules run again when the
// open has completed (ApplyOpenWindowRules) and find the window as they make it.
void TfrMain::videoOpened(const QSize& size) {
    if (!st.stOnOpenResize || Layout().FullScreen() || isMaximized() || pnVideo->isHidden())
        return;
    stOpenFile = true;
    ResizeToVideo(size, -1);
    CenterForm();
    stOpenFile = false;
}

void TfrMain::mediaLoaded(const QString& fileName, bool hasVideo) {
    Log("TfrMain.mediaLoaded: " + fileName);
    FPlayback->MediaLoaded(hasVideo);
    FPictureCrop = QRect();  // every media shows its whole frame first
    // Without a surface (no OpenGL) the picture cannot be shown: the idle picture stays.
    if (hasVideo && pnVideo->Surface()) {
        pnVideo->HideImage();
        pnVideo->SetVideoShown(true);
    } else {
        showLogo();
    }
    FVisual->SwitchVisualView(fileName, false);
}

void TfrMain::enableControls(qint64 durationMs) {
    EnableControls(true);
    tbPos->SetMax(durationMs);
}

void TfrMain::openCompleted(const QString& playingTitle) {
    Log("TfrMain.openCompleted: " + playingTitle);
    if (const TPlayEntry* e = PlayList().GetEntryByIndex(PlayList().GetPlayPos()))
        FHistory->FileOpened(FPlayback->LoadedFileName(), e->Hash64k, FPlayback->HasVideo());
    FTools->MediaInfo().FileOpened();
    AddToMediaHistory();
    if (const TPlayEntry* playing = List().PlayingEntry())
        FVisual->LoadCover(QString(), playing->PathFileName);
    if (Player() && PostponedSeekToLastPos_Enabled) {
        FTimers->PostponedSeek = PostponedSeekToLastPos_Value;
        PostponedSeekToLastPos_Enabled = false;
    }
    ApplyOpenWindowRules();
    Timer.start();
    // The seek bar shows the bookmarks of the entry now playing, none of the previous one.
    ClearSeekBarMarks();
    PlayList().RefreshBookmarksData();
    PlRepaint();
    // The open's own text ends with it: the caption names what plays at once, not when the text's time
    // is up.
    if (!FOpenNotice.isEmpty() && FCaptionNotice == FOpenNotice)
        FCaptionNotice.clear();
    FOpenNotice.clear();
    SetCaption(QString());
    if (States().TrayUsed > 0)
        FDesktop->RefreshTrayIcon(playingTitle);
}

void TfrMain::networkOpenCompleted() {
    if (TPlayEntry* e = PlayList().GetEntryByIndex(PlayList().GetPlayPos())) {
        e->Duration = std::max<qint64>(FPlayback->Duration(), 0);
        PlayList().EntryFactsChanged();
    }
    EnableControls(true);
    if (!ItWasPausedBeforeNMR)
        FPlayback->Play();
    // An address opens after the entry's own steps ran: its radio checks wait for it.
    RadioChecksAfterOpen();
    PlRepaint();
    PlayList().OpenEnded();
    DrainRendererEventsSoon();
}

void TfrMain::openFinished(bool givenUp) {
    const std::optional<TPlayStartRest> rest = std::exchange(FPlayControl->WaitingStart, std::nullopt);
    if (rest && !givenUp)
        TPlayControl(*FPlayControl, FPlayControl->Settings()).FinishStart(*rest);
    PlayList().OpenEnded();
    DrainRendererEventsSoon();
}

// The renderer's events held back while the open was on its way, once the open's own steps have run.
void TfrMain::DrainRendererEventsSoon() {
    QCoreApplication::postEvent(this, new RendererWakeEvent(WZR_CHANNEL_VIDEO));
}

void TfrMain::ApplyOpenWindowRules() {
    // A film opened in full screen sizes the window once full screen ends.
    Layout().FitToVideoAfterFullScreen(FPlayback->HasVideo() && st.stOnOpenResize);
    // Sound without a picture places the window only when the settings ask for it.
    const bool placed = FPlayback->HasVideo() || st.stResizePlayMp3;
    stOpenFile = true;
    if (FPlayback->HasVideo() && st.stOnOpenResize)
        FitWindowToVideo();
    if (!Layout().FullScreen() && placed)
        CenterForm();
    stOpenFile = false;
    if (st.stOnOpen_FullScreen && placed && !Layout().FullScreen())
        Layout().ResizeFullScreen();
    else if (!st.stOnOpen_FullScreen && st.stHidePanels && FPlayback->HasVideo() &&
             Layout().ControlPanelVisible())
        Layout().ToggleCPanel();
}

void* TfrMain::windowHandle(int which) const {
    switch (which) {
        case 0:
            return const_cast<TfrMain*>(this);
        case 1:
            return pnVideo;
        default:
            return nullptr;
    }
}

void TfrMain::executeCommand(int code) {
    onQvCommand(code);
}

std::optional<TOsdMessageColors> TfrMain::skinOsdColors() const {
    if (!FSkinSetter || !SkinState::Get().stLoadQvs)
        return std::nullopt;
    const QImage colors = FSkinSetter->GetImage(QStringLiteral("Color.OSD"));
    if (colors.height() < 4)
        return std::nullopt;
    const osd::Colors picked = osd::PickColors(colors, true, {});
    return TOsdMessageColors{ColorToRef(picked.Font), ColorToRef(picked.Background),
                             ColorToRef(picked.Outline)};
}

}  // namespace qv
