#include "mainwindow/MainFormStates.h"

#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVVerInfo.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMpris.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListWidths.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/VisualSwitch.h"
#include "platform/TaskbarHint.h"
#include "playback/Player.h"
#include "skin/BrandBorder.h"
#include "skin/SkinState.h"

namespace qv {

namespace {

int ShownHeight(const QWidget* w) {
    return w && !w->isHidden() ? std::max(w->minimumHeight(), 0) : 0;
}

}  // namespace

// ---- TMainFormStates

void TMainFormStates::Log(const QString& line) {
    ::Log(line);
}
TPlayerState TMainFormStates::PlayerState() const {
    return F.Playback().GetPlayerState();
}
bool TMainFormStates::FileLoaded() const {
    return !F.Playback().LoadedFileName().isEmpty();
}
bool TMainFormStates::HasVideo() const {
    return F.Playback().HasVideo();
}
bool TMainFormStates::PauseOnMinimize() const {
    return F.st.stOnMinimizePause;
}
bool TMainFormStates::RestorePlaybackOnRestore() const {
    return F.st.stOnMinimizeRestorePlayback;
}
void TMainFormStates::Cmd(int code) {
    F.onQvCommand(code);
}
bool TMainFormStates::WindowVisible() const {
    return F.isVisible();
}
bool TMainFormStates::WindowIconic() const {
    return F.isMinimized();
}
void TMainFormStates::HideWindow() {
    F.hide();
}
void TMainFormStates::IconifyWindow() {
    F.showMinimized();
}
void TMainFormStates::ShowWindow() {
    F.setWindowState(F.windowState() & ~Qt::WindowMinimized);
    F.show();
    F.raise();
    F.activateWindow();
}
void TMainFormStates::AddTrayIcon() {
    F.FDesktop->AddTrayIcon();
}
void TMainFormStates::DeleteTrayIcon() {
    F.FDesktop->DeleteTrayIcon();
}
void TMainFormStates::SecondWindowHide() {
    TToolWindows::Get().SecondWindowHide();
}
void TMainFormStates::SecondWindowShow() {
    TToolWindows::Get().SecondWindowShow();
}
void TMainFormStates::RestoreMinimizedWindows() {
    TToolWindows::Get().RestoreMinimizedWindows();
}
void TMainFormStates::ToggleMinimize() {
    F.FStates->ToggleMinimize();
}
void TMainFormStates::DelayedToggleMinimize(bool on) {
    F.FTimers->TimerDbl = on ? 1 : 0;
}
bool TMainFormStates::SettingsDialogVisible() const {
    const QWidget* config = TToolWindows::Get().Window("frConfig");
    return F.Tools().SettingsDialogOpen() || (config && config->isVisible());
}
void TMainFormStates::TrayPopup(const QPoint& globalPos) {
    if (F.isVisible()) {
        F.raise();
        F.activateWindow();
    }
    trayClicked = true;
    F.Popup().OnFullPopup(globalPos, nullptr);
}
void TMainFormStates::BalloonClicked() {
    OpenOfficialHomepage();
}
// Through the command centre, as a key would send it; "Mouse.WheelInvert" swaps the directions.
void TMainFormStates::TrayWheel(bool up) {
    const int code = TrayWheelCommand(F.st.stMiddle_Wheel, up != F.st.stWheelInvert);
    if (code && Center)
        Center->ProcessCommand(code);
}

void TMainFormStates::ReadActions(int& left, int& leftDbl, int& middle) const {
    left = F.st.TrayLC;
    leftDbl = F.st.TrayLDC;
    middle = F.st.TrayMID;
}

// ---- TDesktopWindow

QWidget* TMainFormStates::Widget() {
    return &F;
}
QString TMainFormStates::PlayingTitle() const {
    return F.List().playingTitle();
}
QString TMainFormStates::Lang(const QString& key) const {
    return F.PlayerEnv().lang(key);
}
void TMainFormStates::SetTrayUse(int mode) {
    F.FStates->TrayUsed = mode;
}
void TMainFormStates::SetSchedulerButton(int value) {
    F.SetModel(QStringLiteral("Application.Scheduler"), value);
}
void TMainFormStates::Command(int code) {
    F.onQvCommand(code);
}
std::unique_ptr<TMainMpris> TMainFormStates::MakeMediaControls() {
    return std::make_unique<TMainMpris>(F);
}

// ---- Minimising

void TfrMain::Minimize() {
    FStates->Minimize();
}

void TfrMain::Restore() {
    FStates->Restore();
}

bool TfrMain::IsMinimized() const {
    return FStates->IsMinimized();
}

void TfrMain::StateChanged(Qt::WindowStates old) {
    if ((old & Qt::WindowMaximized) != (windowState() & Qt::WindowMaximized)) {
        FUserSizing = true;
        QTimer::singleShot(0, this, [this] { Layout().FollowPlayListShare(); });
    }
    const bool was = old & Qt::WindowMinimized, now = windowState() & Qt::WindowMinimized;
    if (now && !was)
        FStates->OnAppMinimize();
    else if (was && !now)
        FStates->OnAppRestore();
}

void TfrMain::BringFormsToFront() {
    TToolWindows::Get().BringFormsToFront();
}

// ---- Size limits

bool TfrMain::MinAudioListApplies() const {
    const QString& skin = SkinState::Get().SkinName;
    return st.stMinAudioList && !skin.isEmpty() && skin.compare(st.stSkinA, Qt::CaseInsensitive) == 0;
}

TSizeLimitsInput TfrMain::SizeLimitsInput() const {
    TSizeLimitsInput in;
    in.CaptionVisible = QVCaption && !QVCaption->isHidden();
    in.CaptionHeight = QVCaption ? QVCaption->minimumHeight() : 0;
    in.ControlVisible = pnControl && !pnControl->isHidden();
    in.ControlHeight = pnControl ? pnControl->minimumHeight() : 0;
    in.PlayListVisible = PlayListVisible();
    in.PlayListWidth = PlayListWidth();
    in.PlayListFillsWindow = Layout().PlayListFillsWindow();
    in.PlayListBottomHeight = ShownHeight(pnPlayListBottom);
    in.MinAudioList = MinAudioListApplies();
    in.MinAudioListOption = st.stMinAudioList;
    in.MinWidth = FMinWidth;
    in.MinHeight = FMinHeight;
    in.DeltaH220 = std::max(st.DeltaH220, 1);
    in.HasVideo = FPlayback->HasVideo();
    in.AudioLoaded = !FPlayback->LoadedFileName().isEmpty() && !FPlayback->HasVideo();
    return in;
}

// The window manager holds a border drag to these; our own drag and every resize keep them too.
void TfrMain::ApplySizeLimits() {
    // Limits taken between the choice of a look and the loading of its skin would mix both looks (the
    // video's width added to the audio look's wide playlist): the reload applies them.
    if (!QVCaption || (FVisual && FVisual->ReloadPending()))
        return;
    const TSizeLimitsInput in = SizeLimitsInput();
    QSize minimum = SizingMinimum(in).expandedTo(CanResizeMinimum(in));
    QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QList<TMonitor> monitors = Monitors();
    const int near = NearestMonitor(frameGeometry(), monitors);
    if (near >= 0 && !Layout().FullScreen() && !isMaximized()) {
        const QSize limit = CanResizeMaximum(monitors[near].Bounds.size(), monitors.size(),
                                             st.stMonForFullScr, st.stDisableCheckSize);
        if (limit.isValid())
            maximum = limit;
    }
    if (Layout().FullScreen() || isMaximized())
        minimum = QSize(0, 0);
    setMinimumSize(minimum.boundedTo(maximum));
    setMaximumSize(maximum);
}

QRect TfrMain::OnSizing(int edge, const QRect& proposed) {
    FSizingEdge = edge;
    FUserSizing = true;
    const TSizeLimitsInput in = SizeLimitsInput();
    if (in.PlayListVisible && in.MinAudioList && FVisual && PlayListWidth() != FVisual->AudioListWidth()) {
        Log("Correct playlist width");
        Layout().PlayListWidths().Set(FVisual->AudioListWidth());
    }
    return ApplySizingLimits(edge, proposed, SizingMinimum(in).expandedTo(CanResizeMinimum(in)),
                             maximumSize());
}

QSize TfrMain::VideoImageSize() const {
    TGraphBuilder* table = Player() ? Player()->Video->Table() : nullptr;
    TVideoFormat format{};
    if (!table || !table->Video_GetFormat || table->Video_GetFormat(&format) != WZR_S_OK)
        return QSize();
    return format.width > 0 && format.height > 0 ? QSize(format.width, format.height) : QSize();
}

// "FrontEnd.AspectRatioVF": while a video plays or pauses the window keeps the video's aspect in its
// video panel, following the direction of the border drag.
void TfrMain::CheckAspectLock() {
    if (FInSizeCheck || Layout().FullScreen() || isMaximized() || !pnVideo || !st.stARVF)
        return;
    if (!st.stARVF_PList && PlayListVisible())
        return;
    const TPlayerState state = FPlayback->GetPlayerState();
    if (!(state == psPlaying || state == psPaused || (state == psSpeedPlay && FPlayback->HasVideo())))
        return;
    const QSize video = VideoImageSize();
    const QList<TMonitor> monitors = Monitors();
    const int near = NearestMonitor(frameGeometry(), monitors);
    if (!video.isValid() || near < 0)
        return;
    const int extraW = PlayListVisible() ? PlayListWidth() : 0;
    const int extraH = ShownHeight(QVCaption) + ShownHeight(pnControl);
    const QSize target = AspectLockedSize(size(), video, pnVideo->size(), SizingIsHorizontal(FSizingEdge),
                                          extraW, extraH, monitors[near].Bounds.size());
    if (target != size()) {
        FInSizeCheck = true;
        resize(target);
        FInSizeCheck = false;
    }
}

void TfrMain::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (std::exchange(FUserSizing, false))
        Layout().FollowPlayListShare();
    CheckAspectLock();
    // The audio look's playlist follows the window's width.
    if (FVisual)
        FVisual->FitVideoPanel();
}

// ---- Zoom step and the audio window's own size

void TfrMain::MMashtab(int wdir, const QPoint& zoomPoint, bool rightButton) {
    const TPlayerState state = FPlayback->GetPlayerState();
    if (!Player() || !(state == psPlaying || state == psPaused || state == psSpeedPlay))
        return;
    const QSize video = VideoImageSize();
    if (!video.isValid())
        return;
    Log("TfrMain.MMashtab");
    TZoomStepInput in;
    in.Current = KZoom;
    in.Dir = wdir;
    in.Step = st.stWheelDeltaZoom;
    in.Max = st.stWheelMaxZoom;
    in.Min = st.stWheelMinZoom;
    in.KeepPoint = rightButton && st.stNotMoveBorder;
    in.ZoomPoint = zoomPoint;
    in.VideoPanel = pnVideo->size();
    const TZoomStep step = ZoomStep(in);
    KZoom = step.KZoom;
    TGraphBuilder* table = Player()->Video->Table();
    if (table && table->Video_GetParams && table->Video_SetParams) {
        TVideoSetup setup{};
        table->Video_GetParams(&setup);
        setup.x_zoom = setup.y_zoom = KZoom / 100.0f;
        // The renderer pans in per mille of the zoomed picture.
        const double w = std::max(1.0, in.VideoPanel.width() * KZoom / 100.0);
        const double h = std::max(1.0, in.VideoPanel.height() * KZoom / 100.0);
        setup.x_pan = int(std::nearbyint(step.Ofs.x() * 1000 / w));
        setup.y_pan = int(std::nearbyint(step.Ofs.y() * 1000 / h));
        table->Video_SetParams(&setup);
    }
    Info(FPlayerEnv->lang("Misc.Zoom") + ": " + QString::number(KZoom) + "%");
}

void TfrMain::ResizeCenter() {
    if (!Player() || FPlayback->LoadedFileName().isEmpty() || FPlayback->HasVideo())
        return;
    Log("TfrMain.ResizeCenter");
    const bool audioView = SkinState::Get().curVisualMode == 1;
    const QSize init =
        audioView ? QSize(st.FInitWidthA, st.FInitHeightA) : QSize(st.FInitWidth, st.FInitHeight);
    const int hidden = (pnControl && pnControl->isHidden() ? pnControl->minimumHeight() : 0) +
                       (QVCaption && QVCaption->isHidden() ? QVCaption->minimumHeight() : 0);
    resize(ResizeCenterSize(init, audioView, FMinWidth, hidden));
    if (PlayListVisible() && width() < PlayListWidth()) {
        Log("Correct playlist width");
        Layout().PlayListWidths().Set(width() - pnVideo->width());
    }
    Layout().SetStayOnTop(Layout().StayOnTop());
    VideoRect = geometry().adjusted(0, ShownHeight(QVCaption), 0, -ShownHeight(pnControl));
    PlRepaint();
}

// ---- Creation and settings

namespace {

// Keeps the window's size limits in step with the panels it shows and the monitor it is on.
class TPanelWatch : public QObject {
public:
    explicit TPanelWatch(TfrMain& form) : QObject(&form), F(form) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
            case QEvent::ScreenChangeInternal:
                Schedule();
                break;
            default:
                break;
        }
        return false;
    }

private:
    void Schedule() {
        if (FPending)
            return;
        FPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                FPending = false;
                F.ApplySizeLimits();
            },
            Qt::QueuedConnection);
    }
    TfrMain& F;
    bool FPending = false;
};

}  // namespace

void TfrMain::WatchPanels() {
    auto* watch = new TPanelWatch(*this);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(QVCaption), pnControl, pnPlayList,
                       static_cast<QWidget*>(pnVideo)})
        w->installEventFilter(watch);
    FBorder->Sizing = [this](Qt::Edges edges, const QRect& proposed) {
        return OnSizing(SizingEdgeOf(edges), proposed);
    };
    ApplySizeLimits();
}

void TfrMain::CreateStates() {
    FStatesHost = std::make_unique<TMainFormStates>(*this);
    FStates = std::make_unique<TWindowStates>(*FStatesHost);
    FDesktop = std::make_unique<TMainDesktop>(
        *FStatesHost, *FStatesHost, TMainDesktop::TRoles{*this, *this, *FPlayback, *FList}, &RunningPrefs);
    FLayout = std::make_unique<TMainLayout>(*FStatesHost, TMainLayout::TRoles{*this, *this, *FPlayback});
}

THostRoles TfrMain::Roles() {
    return {*this, *this, *FLayout, *FPlayback, *FList, *this, *FTools, *FRadio, *FDesktop};
}

// With the tray only, the window has no taskbar button: the state goes with every showing, as a window
// hidden to the tray loses it.
void TfrMain::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (FStates && FStates->TrayUsed == 3)
        SetSkipTaskbar(this, true);
}

}  // namespace qv
