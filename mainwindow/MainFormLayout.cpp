// The window's panels, full screen and sizes.
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWindowStateChangeEvent>
#include <utility>

#include "core/CmdCodes.h"
#include "foundation/OtherGlobalVars.h"

#include "foundation/MultiLogEx.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/HoverPanels.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormStates.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListWidths.h"
#include "mainwindow/PlaylistSize.h"
#include "mainwindow/StayOnTop.h"
#include "mainwindow/VideoMouse.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/VisualSwitch.h"
#include "playback/Player.h"
#include "playback/VideoPropsModel.h"
#include "skin/BrandBorder.h"
#include "skin/SkinState.h"

namespace qv {

namespace {

class TMainPlayListWidthHost : public TPlayListWidthHost {
public:
    explicit TMainPlayListWidthHost(TfrMain& form) : F(form) {}
    int WindowWidth() const override { return F.width(); }
    bool FullScreen() const override { return F.FullScreen(); }
    bool ListFillsWindow() const override { return F.PlayListFillsWindow(); }
    void SetPanelWidth(int width) override { F.PlayListPanel()->setFixedWidth(width); }

private:
    TfrMain& F;
};

}  // namespace

void TfrMain::MakePlayListWidths() {
    FPlayListWidthHost = std::make_unique<TMainPlayListWidthHost>(*this);
    FPlayListWidths = std::make_unique<TPlayListWidths>(*FPlayListWidthHost, TPlayListPanel::PL_MIN_WIDTH);
    FPlayListWidths->Start(TPlayListPanel::PL_MIN_WIDTH, TPlayListPanel::PL_MIN_WIDTH);
    FPlayListWidths->Restore();
}

void TfrMain::ShowPlayList(bool show, bool align) {
    TPlayListPanel* panel = PlayListPanel();
    if (!panel)
        return;
    if (show)
        FPlayListWidths->Restore();
    panel->ShowPlayList(show, align);
    // The panel scrolls its grid to the playing entry; the new size is only known after layout.
    if (show && layout())
        layout()->activate();
    if (show && !FullScreen())
        PlayGrid->Scrolling();
}

// The splitter's drag: the panel keeps at least its minimum width and leaves the video its margin; the
// width is the one the panel comes back with.
void TfrMain::SetPlayListPanelWidth(int width) {
    TPlayListPanel* panel = PlayListPanel();
    if (!panel)
        return;
    const int widest = std::max(st.PL_MIN_WIDTH, pnVideo->width() + panel->width() - VideoWidthMargin());
    FPlayListWidths->Set(std::clamp(width, st.PL_MIN_WIDTH, widest));
}

// The share stays within the panel's least width and the video's.
void TfrMain::FollowPlayListShare() {
    if (PlayListVisible())
        FPlayListWidths->FollowWindow(kPlaylistMinVideoW + VideoWidthMargin());
}

int TfrMain::KeptPlayListWidth() const {
    return FPlayListWidths->Kept();
}

bool TfrMain::PlayListFillsWindow() const {
    return SkinState::Get().curVisualMode == 1 && !FullScreen();
}

bool TfrMain::PlayListVisible() const {
    return pnPlayList && !pnPlayList->isHidden();
}

int TfrMain::PlayListWidth() const {
    return pnPlayList ? pnPlayList->width() : 0;
}

bool TfrMain::FullScreen() const {
    return FFullScreen;
}

void TfrMain::SetPanelsForFullScreen(bool full) {
    if (!QVCaption)
        return;
    QVCaption->setVisible(!full && WindowCaptionWanted());
    pnControl->setVisible(!full && FControlWanted);
    hoverCPanel = hoverCCaption = false;
    FHoverZone = false;
}

void TfrMain::CaptionVisibility() {
    if (QVCaption)
        QVCaption->setVisible(CaptionShown(ControlPanelVisible(), FFullScreen, st.stAlwaysWindowCaption,
                                           st.stNeverFullScrCaption));
}

bool TfrMain::WindowCaptionWanted() const {
    return CaptionShown(FControlWanted, false, st.stAlwaysWindowCaption, st.stNeverFullScrCaption);
}

// Without a window manager nothing else sizes the window: it is placed by hand when the state change
// did not do it.
void TfrMain::CoverScreenWhenLeftAlone() {
    QTimer::singleShot(150, this, [this] {
        const QRect target = FullScreenBounds(st.stMonForFullScr, frameGeometry(), Monitors());
        if (FFullScreen && !target.isEmpty() && geometry() != target)
            setGeometry(target);
    });
}

void TfrMain::ShowPlayListAfterFullScreen() {
    FPlayListBeforeFull = FPlayListEdge.VisibleBeforeFull = true;
}

void TfrMain::ResizeFullScreen() {
    Log("TfrMain.ResizeFullScreen");
    if (!FFullScreen) {
        FNormalGeometry = geometry();
        FPlayListBeforeFull = PlayListVisible();
        FPlayListEdge.InZone = false;
        FPlayListEdge.VisibleBeforeFull = FPlayListBeforeFull;
    }
    FFullScreen = FullScreenMode = true;
    FVisual->FitVideoPanel();
    SetPanelsForFullScreen(true);
    // The panels go with full screen ("FrontEnd.RememberPanelsState" 1 leaves them as they are).
    if (st.stRememberPanelsState != 1 && PlayListVisible())
        ShowPlayList(false, false);
    // On the monitor the preferences choose: the window goes there first, full screen then covers it.
    const QRect target = FullScreenBounds(st.stMonForFullScr, frameGeometry(), Monitors());
    if (!target.contains(frameGeometry().center()))
        move(target.topLeft());
    showFullScreen();
    CoverScreenWhenLeftAlone();
    SetModel("Window.FullScreen", 1);
}

void TfrMain::ResizeUser() {
    Log("TfrMain.ResizeUser");
    const bool wasFull = FFullScreen;
    FFullScreen = FullScreenMode = false;
    pnVideo->SetNotice(QString());  // the caption carries it again
    FVisual->FitVideoPanel();
    if (wasFull && st.stRememberPanelsState == 3)
        FControlWanted = false;  // the control panel is kept away
    SetPanelsForFullScreen(false);
    // The playlist comes back as it was before full screen, whatever showed or hid it meanwhile.
    if (wasFull && st.stRememberPanelsState != 1 && PlayListVisible() != FPlayListBeforeFull)
        ShowPlayList(FPlayListBeforeFull, false);
    showNormal();
    if (wasFull && FNormalGeometry.isValid()) {
        setGeometry(FNormalGeometry);
        FRestoringNormal = true;
        // The platform may restore its own idea of the normal size once the state change went through.
        // What asked for another size meanwhile (own size, the user's size) has it then.
        QTimer::singleShot(150, this, [this] {
            FRestoringNormal = false;
            if (!FFullScreen && geometry() != FNormalGeometry)
                setGeometry(FNormalGeometry);
            if (!FFullScreen && std::exchange(FFitAfterFullScreen, false)) {
                FitWindowToVideo();
                CenterForm();
            }
            if (!FFullScreen && std::exchange(FOwnSizeAfterFullScreen, false))
                FitOwnSize();
        });
    }
    FTimers->ResetMouseTimeOut();
    SetModel("Window.FullScreen", 0);
}

// The picture as the film has it (no zoom, no pan, no ratio of the user's), the window fitted to it and
// placed as on open.
void TfrMain::ResizeOriginal() {
    if (isMaximized()) {
        IsMaximized = false;
        showNormal();
    }
    if (VideoModel() && FPlayback->HasVideo() && !FPlayback->LoadedFileName().isEmpty())
        ResetPictureGeometry();
    if (FRestoringNormal)
        FOwnSizeAfterFullScreen = true;  // the window is given its size after full screen first
    else
        FitOwnSize();
}

void TfrMain::ResetPictureGeometry() {
    VideoModel()->Zoom = QPoint(100, 100);
    VideoModel()->Ofs = QPoint(0, 0);
    PredZoom = 100;
    KZoom = 100;
    // The ratio commands say nothing on screen while the player is not initialised.
    ::PlayerInitialized = false;
    if (st.stVideoAspectRF && st.stVideoAspectRatio == 2) {
        onQvCommand(QVC_VIDEO_RATIO_WIDTH);
    } else if (st.stVideoAspectRF && st.stVideoAspectRatio == 3) {
        onQvCommand(QVC_VIDEO_RATIO_HEIGHT);
    } else {
        VideoModel()->Ratio = QPoint(0, 0);
        VideoModel()->GeometryChanged();
    }
    ::PlayerInitialized = true;
}

void TfrMain::FitOwnSize() {
    if (VideoModel() && FPlayback->HasVideo()) {
        if (st.stOnOpenResize)
            FitWindowToVideo();
        else
            DelBlackBorder();
    }
    ResizeCenter();
    CenterForm();
}

void TfrMain::GetUserSize() {
    AdvDirHost().GetUserSize();
}

void TfrMain::SetUserSize() {
    AdvDirHost().SetUserSize();
}

// A stored size is applied whole, but never off the screen nor below the window's least size.
void TfrMain::SetUserGeometry(const QRect& stored) {
    const QList<TMonitor> monitors = Monitors();
    const int near = NearestMonitor(stored, monitors);
    setGeometry(KeptInWorkArea(stored, minimumSize(), near < 0 ? QRect() : monitors[near].WorkArea));
    if (FRestoringNormal)
        FNormalGeometry = geometry();
}

void TfrMain::ShowVideoSize() {
    if (!st.stOSDShowSize || !FPlayback->HasVideo() || FPlayback->LoadedFileName().isEmpty())
        return;
    Log("OSD Show Size");
    // The panel has its new size once the platform has resized the window.
    QTimer::singleShot(kVideoSizeSettleMs, this, [this] {
        if (FPlayback->HasVideo() && pnVideo)
            Info(QStringLiteral("%1x%2").arg(pnVideo->width()).arg(pnVideo->height()));
    });
}

void TfrMain::ToggleCPanel() {
    if (!pnControl)
        return;
    const bool show = pnControl->isHidden();
    pnControl->setVisible(show);
    if (!FullScreen())
        FControlWanted = show;
    CaptionVisibility();
}

bool TfrMain::ControlPanelVisible() const {
    return pnControl && !pnControl->isHidden();
}

void TfrMain::SetStayOnTop(bool on) {
    FStayOnTop = on;
    IsOnTop = on;
    TopPosition(this, on);
    if (FAboveOnTop)
        FAboveOnTop->MainOnTop(on);
}

bool TfrMain::StayOnTop() const {
    return FStayOnTop;
}

void TfrMain::RefreshStayOnTopUsingCurrentState() {
    const bool playing = FPlayback->GetPlayerState() == psPlaying;
    switch (st.stOnTopIdx) {
        case 0:
            onQvCommand(201);
            break;
        case 1:
            SetStayOnTop(true);
            break;
        case 2:
            SetStayOnTop(playing);
            break;
        case 3:
            SetStayOnTop(playing && FullScreen());
            break;
        default:
            break;
    }
}

void TfrMain::ToggleMaximize() {
    if (FullScreen())
        ResizeUser();
    IsMaximized = !isMaximized();
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void TfrMain::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && QVCaption)
        QVCaption->SetActive(isActiveWindow());
    if (e->type() == QEvent::ActivationChange && FSystem)
        FSystem->Messages().Activation(isActiveWindow());
    // A window left while a button is held forgets the press; the regulator ends its display.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && FVideoMouse) {
        FVideoMouse->Buttons().Reset();
        FVideoMouse->Regulator().Off();
    }
    if (e->type() == QEvent::WindowStateChange)
        StateChanged(static_cast<QWindowStateChangeEvent*>(e)->oldState());
    QWidget::changeEvent(e);
}

THoverInput TfrMain::HoverInputAt(const QPoint& cursor, const QRect& monitor) const {
    THoverInput in;
    in.P = cursor;
    in.Monitor = monitor;
    in.Window = frameGeometry();
    in.CaptionHeight = QVCaption->minimumHeight();
    in.ControlHeight = pnControl->minimumHeight();
    in.HoverCPanel = st.stHoverCPanel;
    in.HoverCCaption = st.stHoverCCaption;
    in.NeverCaption = st.stNeverFullScrCaption;
    in.PlayListVisible = PlayListVisible();
    in.PlayListWidth = PlayListWidth();
    in.PlayListHeight = pnPlayList ? pnPlayList->height() : 0;
    in.PlayListBottomWidth = pnPlayListBottom ? pnPlayListBottom->width() : 0;
    in.ShownManually = CPanelWasShowedManually;
    in.ControlVisible = ControlPanelVisible();
    in.CaptionVisible = QVCaption->isVisible();
    return in;
}

// Every tick in full screen: the control panel and the caption come and go with the pointer in the
// bands they take at the screen's edges.
void TfrMain::UpdateHoverPanels() {
    if (!FFullScreen || !pnControl)
        return;
    const QList<TMonitor> monitors = Monitors();
    const int nearest = NearestMonitor(frameGeometry(), monitors);
    if (nearest < 0)
        return;
    const QPoint cursor = QCursor::pos();
    if (!ControlPanelVisible() || hoverCPanel) {
        const THoverCall call = HoverCheck(HoverInputAt(cursor, monitors[nearest].Bounds), FHoverZone);
        if (call.Call)
            HoverCPanelShow(call.Enabled, call.CapVis);
    }
    UpdatePlayListEdge(cursor, monitors[nearest].Bounds);
}

// The playlist at the screen's right edge ("Playlist.ShowOnMouseEnter").
void TfrMain::UpdatePlayListEdge(const QPoint& cursor, const QRect& monitor) {
    TPlayListEdgeInput in;
    in.P = cursor;
    in.Monitor = monitor;
    // The regulator answers at the edges instead.
    in.Enabled = st.stPlayListShowOnMouseEnter && !st.stEnableReg;
    in.PlayListVisible = PlayListVisible();
    in.PlayListWidth = PlayListWidth();
    in.PlayListBottomWidth = pnPlayListBottom ? pnPlayListBottom->width() : 0;
    in.MinWidth = TPlayListPanel::PL_MIN_WIDTH;
    in.KeepPanels = st.stRememberPanelsState == 1;
    FPlayListEdge.ShownByCmd = PlayListShownByCmd;
    const TPlayListEdgeCall call = PlayListEdgeCheck(in, FPlayListEdge);
    PlayListShownByCmd = FPlayListEdge.ShownByCmd;
    if (call != peNone)
        ShowPlayList(call == peShow, true);
}

void TfrMain::HoverCPanelShow(bool enabled, bool capVis) {
    // A horizontal regulator strip at the screen's edge would be covered by the panels.
    const bool regulatorBlocks =
        st.stEnableReg && st.RegEnable2 && (st.RegSlots[2].Enabled || st.RegSlots[4].Enabled);
    const THoverPanels r = HoverPanelsState(enabled, capVis, regulatorBlocks, st.stRememberPanelsState == 3,
                                            HoverInputAt(QCursor::pos(), QRect()),
                                            SkinState::Get().IsAudioSkin, hoverCPanel, hoverCCaption);
    if (!r.Act)
        return;
    Log(QStringLiteral("TfrMain.HoverCPanelShow(%1, %2)").arg(LogBool(enabled), LogBool(capVis)));
    pnControl->setVisible(r.ControlVisible);
    QVCaption->setVisible(r.CaptionVisible);
    hoverCPanel = r.HoverCPanel;
    hoverCCaption = r.HoverCCaption;
}

QList<TMonitor> TfrMain::Monitors() const {
    QList<TMonitor> monitors;
    for (QScreen* s : QGuiApplication::screens())
        monitors.append({s->geometry(), s->availableGeometry(), s == QGuiApplication::primaryScreen()});
    return monitors;
}

void TfrMain::FitWindowToVideo() {
    if (FullScreen() || isMaximized())
        return;
    const TVideoFormat format = Player() ? Player()->Video->GetVideoImageInfo() : TVideoFormat{};
    if (format.width > 0 && format.height > 0)
        ResizeScaled(-1, false);
}

void TfrMain::CenterForm() {
    int mode = st.stOnOpenCenter;
    if (stOpenFile && st.stOnOpen_CenterExpert) {
        Log("TfrmMain.CenterForm: using CenterExpert");
        // The window is placed for the first opened file; later files leave it where the user put it.
        const bool placedBefore = CountStartPlay++ != 0;
        if (st.stOnlyOneOpenFile && placedBefore)
            return;
        mode = st.stPosOpenFileOnly;
    }
    const QList<TMonitor> monitors = Monitors();
    const int near = NearestMonitor(geometry(), monitors);
    if (near < 0)
        return;
    if (const auto pos = CenterFormPos(mode, monitors[near].WorkArea, size()))
        move(*pos);
}

}  // namespace qv
