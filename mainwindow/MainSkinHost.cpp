/*
 * Lets the skin's parts see and steer the main window: the seek bar, the messages over the
 * picture, the time hint, the preview, the panels and the colours all come through here. Questions
 * are answered from the timers' position and length, the playback, the layout and the settings
 * snapshot, and orders are passed on to the form's parts. Besides the form it reads the shared
 * SkinState and some globals, such as the hover flags and Core. Several of the form's parts may
 * not exist when the skin calls, so those are tested before use.
 */
#include "mainwindow/MainSkinHost.h"
#include "mainwindow/MainLayout.h"

#include <algorithm>
#include <utility>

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
#include "mainwindow/MainForm.h"
#include "mainwindow/MainIntervals.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainTicks.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/Regulator.h"
#include "mainwindow/VideoMouse.h"
#include "mainwindow/WindowDrag.h"
#include "menus/FullPopupMenu.h"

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
#include "mainwindow/MainSizing.h"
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
#include "skin/TrackBars.h"

namespace qv {

TMainSkinHost::TMainSkinHost(TfrMain& form) : F(form) {}

void TMainSkinHost::Cmd(int code) {
    F.onQvCommand(code);
}

QString TMainSkinHost::SysText(const QString& tmpl) {
    TSysTextState state;
    // One visible panel is enough, be it the control panel or the caption bar.
    state.PanelsVisible = F.Layout().ControlPanelVisible() || (F.QVCaption && F.QVCaption->isVisible());
    state.PlayerExists = F.Player() != nullptr;
    state.FileLoaded = !F.Playback().LoadedFileName().isEmpty();
    // A stream without a length shows its running time as a station does.
    const TPlayEntry* playing = F.List().PlayingEntry();
    state.Radio = F.Playback().IsRadio() || (F.FTimers->FGlobalDur <= 0 && playing && playing->IsURL);
    // The position never passes the length: 61000 of 60000 ms gives 60000. With a length of 0 this
    // would hold a running stream at 0, which is why RadioElapsed below carries the position
    // uncut.
    state.Position = std::min(F.FTimers->FGlobalPos, F.FTimers->FGlobalDur);
    state.Duration = F.FTimers->FGlobalDur;
    state.RadioElapsed = F.FTimers->FGlobalPos;
    state.ReversePlayTime = F.st.stReversePlayTime;
    state.RemoveZerosOfTime = F.st.stRemoveZeroesOfTime;
    state.SkinName = SkinState::Get().SkinName;
    state.AudioSkinName = F.st.stSkinA;
    state.Caption = F.Messages().GetCaption().trimmed();
    // A template that yields no text becomes an empty string, so the caller needs no case of its
    // own for it.
    return qv::SysText(tmpl, state, QTime::currentTime()).value_or(QString());
}

QString TMainSkinHost::LangText(const QString& key) {
    return F.PlayerEnv().lang(key);
}

void TMainSkinHost::Info(const QString& text) {
    F.Info(text);
}

bool TMainSkinHost::PlayerExists() {
    return F.Player() != nullptr;
}

bool TMainSkinHost::FileLoaded() {
    return !F.Playback().LoadedFileName().isEmpty();
}

bool TMainSkinHost::ControlPanelVisible() {
    return F.Layout().ControlPanelVisible();
}

qint64 TMainSkinHost::PositionMs() {
    // This is the position the timers hold. ReloadMediaInPlace asks the playback itself instead,
    // as it has to return to that very place.
    return F.FTimers->FGlobalPos;
}

qint64 TMainSkinHost::DurationMs() {
    return F.FTimers->FGlobalDur;
}

void TMainSkinHost::SeekTo(qint64 ms) {
    F.Playback().SeekTo(ms);
}

QVector<qint64> TMainSkinHost::PlayingBookmarks() {
    return F.Bars().SeekBarMarks();
}

int TMainSkinHost::Volume() {
    return F.Bars().Volume();
}

void TMainSkinHost::SetVolume(int percent) {
    F.Bars().SetVolume(percent);
}

// The skin switched the boost in the snapshot it shares: the volume follows (without the boost its
// maximum is 100 again).
void TMainSkinHost::ApplyBoost(bool /*on*/) {
    F.Bars().SetVolume(F.Bars().Volume());
}

bool TMainSkinHost::ConfirmDeleteInterval() {
    return F.Tools().AskYesNo(F.PlayerEnv().lang("HiddenSet.warning"),
                              F.PlayerEnv().lang("uAutoSeek.btnDel.Hint"));
}

// The preview needs the renderer set up anew: the file is opened again where it was, as it was.
void TMainSkinHost::ReloadMediaInPlace() {
    if (F.Playback().LoadedFileName().isEmpty())
        return;
    RegAvaCached = false;
    UseIniCached = false;
    // Everything to be restored is read before the file is opened again. Without a video model the
    // picture counts as unmoved and at 100 per cent on both axes.
    const bool paused = F.Playback().GetPlayerState() == psPaused;
    const qint64 pos = F.Playback().Position();
    const QPoint ofs = F.Playback().VideoModel() ? F.Playback().VideoModel()->Ofs : QPoint();
    const QPoint zoom = F.Playback().VideoModel() ? F.Playback().VideoModel()->Zoom : QPoint(100, 100);
    // The option is off only while the file is opened again, so the window keeps the size it has.
    // The user's own value is put back straight after the call, before the early return below.
    const bool resize = F.st.stOnOpenResize;
    F.st.stOnOpenResize = false;
    F.List().replayPlayingEntry();
    F.st.stOnOpenResize = resize;
    // The file may have failed to open again; then there is nothing to seek, zoom or pause.
    if (F.Playback().LoadedFileName().isEmpty())
        return;
    F.Playback().SeekTo(pos);
    // The model is asked for anew, since the one read before the reopening need not be the one in
    // use now. Offset and zoom are both set before GeometryChanged, so they take effect in one
    // step.
    if (F.Playback().VideoModel()) {
        F.Playback().VideoModel()->Ofs = ofs;
        F.Playback().VideoModel()->Zoom = zoom;
        F.Playback().VideoModel()->GeometryChanged();
    }
    // Pausing comes last, after the place and the picture are restored.
    if (paused)
        F.Playback().Pause();
}

OSDTopInfo TMainSkinHost::OSDTop() {
    OSDTopInfo top;
    // A hovered caption counts as shown even when its widget is not visible.
    top.CaptionShown = (F.QVCaption && F.QVCaption->isVisible()) || hoverCCaption;
    top.FullScreen = F.Layout().FullScreen();
    top.PanelsHovered = hoverCPanel || hoverCCaption;
    top.CaptionHeight = F.QVCaption ? F.QVCaption->height() : 0;
    // Without the regulator option or the video mouse the height stays at the default of
    // OSDTopInfo.
    if (F.st.stEnableReg && F.FVideoMouse)
        top.RegulatorHeight = F.FVideoMouse->Regulator().TopStripHeight();
    return top;
}

// A picture of fewer than five rows has no row 4, so the background falls back to black.
void TMainSkinHost::SetVideoPanelColorImage(const QImage& colors) {
    // Pixel (0, 4) of the skin's colour picture is the idle background of the video panel.
    F.pnVideo->SetBgColor(colors.height() >= 5 ? colors.pixelColor(0, 4) : QColor(Qt::black));
    F.pnVideo->update();
}

TOSDSettings TMainSkinHost::OSDSettings() {
    const TSettingsSnapshot& st = F.st;
    TOSDSettings s;
    s.Enabled = st.stOSDEnabled;
    s.WithVideo = st.stOSDWithVideo;
    s.Shadow = st.stShad;
    s.Antialiasing = st.stAA;
    s.Outline = st.stOL;
    // The setting holds the opposite, a transparent background, and is turned round here.
    s.BackgroundIsColor = !st.stOSDBGIsTrans;
    s.UseSkinColor = st.stOSDUseSkinColor;
    s.FontFamily = st.stFntFam;
    s.FontSize = st.stFntSz;
    s.FontBold = st.stFntBld;
    s.Duration = st.stOSDDur;
    s.Position = st.stOSDPos;
    s.FontColor = quint32(st.stFntClr);
    s.BackgroundColor = quint32(st.stClr);
    s.ShadowColor = quint32(st.stShadClr);
    s.OutlineColor = quint32(st.stOLClr);
    return s;
}

void TMainSkinHost::NoteActivePaint() {
    F.Messages().NoteActivePaint();
}

void TMainSkinHost::NoteInactivePaint() {
    F.Messages().NoteInactivePaint();
}

void TMainSkinHost::HideLegacy(bool hide) {
    // Panels that do not exist are skipped. The cast brings the position bar to the type of the
    // other two, so that one list can hold all three.
    for (QWidget* panel : {F.pnStandard, F.pnAdvanced, static_cast<QWidget*>(F.Bars().PositionBar())})
        if (panel)
            panel->setVisible(!hide);
}

void TMainSkinHost::SetHintImages(const QImage& left, const QImage& right) {
    if (F.FHints)
        F.FHints->SetImages(left, right);
}

// The seek preview's video: not of a stream, and not of a disc when the settings turn it off there.
bool TMainSkinHost::HasVideo() {
    if (!F.Playback().HasVideo() || F.Playback().LoadedFileName().contains(QLatin1String("://")))
        return false;
    const TPlayEntry* playing = F.List().PlayingEntry();
    // Without a playing entry the file cannot be told to be a disc, so the preview stays on.
    return !(F.st.stOffPreviewInDVD && playing && playing->IsDVD);
}

bool TMainSkinHost::ShuttingDown() {
    return ::ShuttingDown;
}

QWidget* TMainSkinHost::VideoPanel() {
    return F.pnVideo;
}

void TMainSkinHost::ShowTimeHint(const QPoint& globalPos, const QString& text) {
    // The hint window is made at its first use and kept. Its colours are set at every showing, so
    // it follows a change of skin.
    if (!F.frTimeline_Hint)
        F.frTimeline_Hint = std::make_unique<TfrTimeline_Hint>();
    const SkinState& skin = SkinState::Get();
    F.frTimeline_Hint->SetColors(skin.stHintBg, skin.stHintFontClr);
    const QRect monitor = F.NearestMonitorBounds();
    F.frTimeline_Hint->ShowAt(globalPos, text, monitor);
}

void TMainSkinHost::HideTimeHint() {
    if (F.frTimeline_Hint)
        F.frTimeline_Hint->hide();
}

void TMainSkinHost::ShowPreview(qint64 posMs, const QPoint& globalCursor, bool nearCursor) {
    TfrPreview& preview = F.Preview();
    const QRect monitor = F.NearestMonitorBounds();
    // Near the cursor the preview ends 5 pixels above it: a cursor at y = 700 gives 695. Otherwise
    // the bottom is worked out from the control panel's top edge in screen coordinates and from
    // full screen.
    const int bottom =
        nearCursor ? globalCursor.y() - 5
                   : PreviewBottom(F.pnControl->mapToGlobal(QPoint(0, 0)).y(), F.Layout().FullScreen());
    preview.ShowAt(globalCursor.x(), bottom, monitor, F.frameGeometry());
    preview.SeekTo(false, posMs);
}

void TMainSkinHost::UpdatePreview(qint64 posMs) {
    // Only a preview that already exists is moved on; ShowPreview is the one that brings it up.
    // The flag is true here and false there, which tells a following seek from the first one.
    if (F.frPreview)
        F.frPreview->SeekTo(true, posMs);
}

void TMainSkinHost::ResetMouseTimeOut() {
    F.FTimers->ResetMouseTimeOut();
}

void TMainSkinHost::SliderMiddle() {
    F.Radio().AdvDirHost().SliderMiddle();
}

void TMainSkinHost::SetPref(const QString& key, const QString& value) {
    F.PlayerEnv().setPrefText(key, value);
}

QString TMainSkinHost::ProgramDir() {
    return F.PlayerEnv().programDir();
}

void TMainSkinHost::IntervalsChanged() {
    F.Intervals().TableEdited();
}

void TMainSkinHost::AddInvertedInterval(qint64 t1Ms, qint64 t2Ms) {
    SkinState& skin = SkinState::Get();
    // The media's length is stored in the skin's state first, because the call below takes it from
    // there along with the two times.
    skin.EtalonDurAutoSeek = F.Playback().Duration();
    AddInverOE(skin.mSeek, t1Ms, t2Ms, skin.EtalonDurAutoSeek);
}

QWidget* TMainSkinHost::CaptionPanel() {
    return F.QVCaption;
}

QWidget* TMainSkinHost::ControlPanel() {
    return F.pnControl;
}

QWidget* TMainSkinHost::PlayListBottom() {
    return F.pnPlayListBottom;
}

TBrandBorder* TMainSkinHost::Border() {
    return F.FBorder;
}

TQVCaption* TMainSkinHost::CaptionBar() {
    return F.QVCaption;
}

void TMainSkinHost::SetMinSize(int w, int h) {
    // Passing through the sizing code makes the window's limits follow the new least size at once.
    F.Sizing().SetSkinMinimum(w, h);
}

bool TMainSkinHost::MinAudioList() {
    return F.Sizing().MinAudioListApplies();
}

void TMainSkinHost::ResetPanelSizes() {
    // The built-in heights take the same way as a skin's own, so the skin widgets inside the
    // panels are resized with them.
    ApplyPanelHeights(TfrMain::kCaptionHeight, TfrMain::kControlHeight, TfrMain::kPlayListBottomHeight);
}

void TMainSkinHost::ApplyPanelHeights(int caption, int control, int playListBottom) {
    F.QVCaption->setFixedHeight(caption);
    F.pnControl->setFixedHeight(control);
    F.pnPlayListBottom->setFixedHeight(playListBottom);
    // The fixed height set above is also the panel's minimum height, so a caption of 30 gives its
    // skin widget 30. Only direct children are resized; widgets deeper down are left to their
    // parents.
    for (QWidget* panel : {static_cast<QWidget*>(F.QVCaption), F.pnControl, F.pnPlayListBottom}) {
        for (QWidget* skin : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            skin->resize(panel->width(), panel->minimumHeight());
    }
}

void TMainSkinHost::SetSkinLogo(const QImage& logo) {
    // The second argument tells the video panel whether the built-in skin is the one worn.
    F.pnVideo->SetSkinLogo(logo, SkinState::Get().SkinName == TSkinSetter::BuiltinName);
}

void TMainSkinHost::ApplyPlaylistSettings(const PlaylistSkinSettings& s) {
    F.ListView().ApplySkinPlaylistSettings(s);
}

void TMainSkinHost::ApplyColors() {
    F.ListView().ApplySkinColors();
}

bool TMainSkinHost::FullScreen() {
    return F.Layout().FullScreen();
}

bool TMainSkinHost::ShowSkinLogo() {
    return F.st.stShowSkinLogo;
}

void TMainSkinHost::SkinApplied() {
    // The video panel is fitted again before the repaint, as the new skin may have changed the
    // heights of the panels around it.
    F.Visual().FitVideoPanel();
    F.update();
}

void TMainSkinHost::ControlMouseDown(QWidget* sender, QMouseEvent* e) {
    // The press goes to the control mouse, while the moves and the release go straight to the
    // window drag.
    F.FControlMouse->Press(sender, e);
}

void TMainSkinHost::ControlMouseMove(QWidget*, QMouseEvent* e) {
    // Moves without the left button held are plain hovering and must not reach the drag.
    if (e->buttons() & Qt::LeftButton)
        F.FWindowDrag->Move(e->globalPosition().toPoint());
}

void TMainSkinHost::ControlMouseUp(QWidget*, QMouseEvent*) {
    F.FWindowDrag->Release();
}

void TMainSkinHost::ShowTimelineMenu(const QPoint& globalPos) {
    F.Popup().OnFullPopup(globalPos, nullptr);
}

void TMainSkinHost::SetMenuImages(const QImage&, const QImage&) {
    // The images passed in are not used; the call only starts the full menu's own bitmap setup.
    F.Popup().FullMenu()->PostponedBmpsInit();
}

OSDRouteInput TMainSkinHost::OSDRouteState() {
    OSDRouteInput in;
    in.PlayerExists = F.Player() != nullptr;
    in.HasVideo = F.Playback().HasVideo();
    in.RendererType = F.st.stRendererType;
    in.VmrMixer = F.st.stRendVmrMix;
    in.VmrYUV = F.st.stRendVidVMRYUV;
    in.FileLoaded = !F.Playback().LoadedFileName().isEmpty();
    // No player gives 0, and a negative answer from the renderer is raised to 0 as well.
    in.BufferPercent = std::max(F.Player() ? F.Player()->Video->RequestBufferingData() : 0, 0);
    const QPair<int, int> zoom = F.PlayerView().currentZoom();
    in.ZoomX = zoom.first;
    in.ZoomY = zoom.second;
    return in;
}

// The top margin is set before the message is handed over, so that this message is already placed
// by it. With the regulator off it is set to 0, which clears the margin of an earlier message.
void TMainSkinHost::RendererDisplayMessage(const QString& text, int addDur, int addFontSize) {
    if (!F.Player())
        return;
    // A regulator strip along the top of the picture keeps messages below it.
    F.Player()->Video->SetMessageTopMargin(
        F.st.stEnableReg && F.FVideoMouse ? F.FVideoMouse->Regulator().TopStripHeight() : 0);
    // A message the renderer hands back (it does not draw them) goes to the window, not round again.
    F.Messages().FromRenderer([&] {
        // Both values are clamped before they are narrowed to a byte: 300 becomes 255, where a
        // bare cast would wrap it to 44, and -5 becomes 0.
        F.Player()->Video->DisplayMessage(text, quint8(std::clamp(addDur, 0, 255)),
                                          quint8(std::clamp(addFontSize, 0, 255)));
    });
}

int TMainSkinHost::SeekerSkipPaints() {
    // Without a player the count is 2.
    return F.Player() ? int(F.Player()->FSeekerSkipPaints) : 2;
}

int TMainSkinHost::BufferPercent() {
    // Unlike OSDRouteState, this asks the renderer only once a file is loaded; a player without
    // one counts as 0.
    return F.Player() && !F.Playback().LoadedFileName().isEmpty()
               ? std::max(F.Player()->Video->RequestBufferingData(), 0)
               : 0;
}

bool TMainSkinHost::ApplicationActive() {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool TMainSkinHost::PlayerInitialized() {
    return ::PlayerInitialized;
}

bool TMainSkinHost::PlayfileBusy() {
    // Either sign is enough: the list at work, or the global flag of an opening in progress.
    return F.List().PlBusy() || FOpeningInProgress;
}

std::optional<bool> TMainSkinHost::BorderActive() {
    // No value means there is no border at all, which the caller can tell from a border on an
    // inactive window.
    if (!F.FBorder)
        return std::nullopt;
    return F.isActiveWindow();
}

bool TMainSkinHost::MinAudioListWithAudioSkin() {
    // All three must hold: the option, no picture, and the audio skin being the one worn. Skin
    // names are compared without regard to case, so "Dark" matches "dark".
    return F.st.stMinAudioList && !F.Playback().HasVideo() &&
           SkinState::Get().SkinName.compare(F.st.stSkinA, Qt::CaseInsensitive) == 0;
}

QObject& TMainSkinHost::Context() {
    return F;
}

void TMainSkinHost::DragWindow(const QPoint& globalPos) {
    // This starts the same window drag that ControlMouseMove carries on and ControlMouseUp ends.
    F.FWindowDrag->Press(globalPos, true);
}

void TMainSkinHost::SetTickerMoves(bool on) {
    F.FTimers->Settings.PathTicker = on;
}

void TMainSkinHost::WakeTicks() {
    F.Ticks().Wake();
}

void TMainSkinHost::ToggleExtensionColumn() {
    F.ListView().ToggleExtensionColumn();
}

bool TMainSkinHost::SkinInstalled(const QString& name) const {
    // Without the core no skin counts as installed.
    return Core && Core->SkinInstalled(name);
}

bool TMainSkinHost::ReloadSkin() {
    // The result tells the caller whether a reload was asked for at all; false means that nothing
    // was done.
    if (!Core)
        return false;
    Core->ReloadSkin();
    return true;
}

void TMainSkinHost::PostCommand(int code) {
    F.PostCommand(code);
}

}  // namespace qv
