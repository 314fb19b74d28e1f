#include "mainwindow/MainLayout.h"

#include <QCursor>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListWidths.h"
#include "mainwindow/PlaylistSize.h"
#include "mainwindow/StayOnTop.h"
#include "skin/SkinState.h"

namespace qv {

// What the playlist's widths see of the window.
class TMainLayout::TWidthHost : public TPlayListWidthHost {
public:
    explicit TWidthHost(TMainLayout& layout) : L(layout) {}
    int WindowWidth() const override { return L.MainWindowWidth(); }
    bool FullScreen() const override { return L.FullScreen(); }
    bool ListFillsWindow() const override { return L.PlayListFillsWindow(); }
    void SetPanelWidth(int width) override { L.Window.SetPlayListPanelWidth(width); }

private:
    TMainLayout& L;
};

TMainLayout::TMainLayout(TLayoutWindow& window, TRoles roles) : Window(window), Roles(roles) {}

TMainLayout::~TMainLayout() = default;

void TMainLayout::Create() {
    FAboveOnTop = new TWindowsAboveOnTop(*Window.Widget());
}

// ---- The playlist panel and its widths

void TMainLayout::CreatePlayListWidths() {
    FWidthHost = std::make_unique<TWidthHost>(*this);
    FWidths = std::make_unique<TPlayListWidths>(*FWidthHost, TPlayListPanel::PL_MIN_WIDTH);
    FWidths->Start(TPlayListPanel::PL_MIN_WIDTH, TPlayListPanel::PL_MIN_WIDTH);
    FWidths->Restore();
}

void TMainLayout::ShowPlayList(bool show, bool align) {
    if (!Window.HasPlayListPanel())
        return;
    if (show)
        FWidths->Restore();
    // The panel scrolls its grid to the playing entry; the new size is only known after layout.
    Window.ShowPlayListPanel(show, align, !FFullScreen);
}

bool TMainLayout::PlayListVisible() const {
    return Window.PlayListVisible();
}

int TMainLayout::PlayListWidth() const {
    return Window.PlayListWidth();
}

// The splitter's drag: the panel keeps at least its minimum width and leaves the video its margin; the
// width is the one the panel comes back with.
void TMainLayout::SetPlayListWidth(int width) {
    if (!Window.HasPlayListPanel())
        return;
    const int least = St().PL_MIN_WIDTH;
    const int widest =
        std::max(least, Window.VideoPanelSize().width() + PlayListWidth() - VideoWidthMargin());
    FWidths->Set(std::clamp(width, least, widest));
}

int TMainLayout::KeptPlayListWidth() const {
    return FWidths->Kept();
}

bool TMainLayout::PlayListFillsWindow() const {
    return SkinState::Get().curVisualMode == 1 && !FFullScreen;
}

// The share stays within the panel's least width and the video's.
void TMainLayout::FollowPlayListShare() {
    if (PlayListVisible())
        FWidths->FollowWindow(kPlaylistMinVideoW + VideoWidthMargin());
}

void TMainLayout::TogglePlaylistSize() {
    Window.TogglePlaylistSize();
}

void TMainLayout::GetUserSize() {
    Window.GetUserSize();
}

void TMainLayout::SetUserSize() {
    Window.SetUserSize();
}

void TMainLayout::ResizeScaled(int percent, bool showInfo) {
    Window.ResizeScaled(percent, showInfo);
}

void TMainLayout::MapOSD() {
    Window.MapOSD();
}

int TMainLayout::MainWindowWidth() const {
    return Window.Widget()->width();
}

QRect TMainLayout::WindowBounds() const {
    return Window.Widget()->geometry();
}

void TMainLayout::SetWindowBounds(const QRect& bounds) {
    Window.Widget()->setGeometry(bounds);
}

// A stored size is applied whole, but never off the screen nor below the window's least size.
void TMainLayout::SetUserGeometry(const QRect& stored) {
    QWidget& w = *Window.Widget();
    const QList<TMonitor> monitors = Window.Monitors();
    const int near = NearestMonitor(stored, monitors);
    w.setGeometry(KeptInWorkArea(stored, w.minimumSize(), near < 0 ? QRect() : monitors[near].WorkArea));
    if (FRestoringNormal)
        FNormalGeometry = w.geometry();
}

// ---- Full screen

bool TMainLayout::FullScreenEnabled() const {
    return Window.FullScreenButtonEnabled();
}

void TMainLayout::SetPanelsForFullScreen(bool full) {
    QWidget* caption = Window.CaptionBar();
    if (!caption)
        return;
    caption->setVisible(!full && WindowCaptionWanted());
    Window.ControlPanel()->setVisible(!full && FControlWanted);
    hoverCPanel = hoverCCaption = false;
    FHoverZone = false;
}

void TMainLayout::CaptionVisibility() {
    if (QWidget* caption = Window.CaptionBar())
        caption->setVisible(CaptionShown(ControlPanelVisible(), FFullScreen, St().stAlwaysWindowCaption,
                                         St().stNeverFullScrCaption));
}

bool TMainLayout::WindowCaptionWanted() const {
    return CaptionShown(FControlWanted, false, St().stAlwaysWindowCaption, St().stNeverFullScrCaption);
}

// Without a window manager nothing else sizes the window: it is placed by hand when the state change
// did not do it.
void TMainLayout::CoverScreenWhenLeftAlone() {
    QWidget* w = Window.Widget();
    QTimer::singleShot(150, w, [this, w] {
        const QRect target = FullScreenBounds(St().stMonForFullScr, w->frameGeometry(), Window.Monitors());
        if (FFullScreen && !target.isEmpty() && w->geometry() != target)
            w->setGeometry(target);
    });
}

void TMainLayout::ShowPlayListAfterFullScreen() {
    FPlayListBeforeFull = FPlayListEdge.VisibleBeforeFull = true;
}

void TMainLayout::ResizeFullScreen() {
    Log("TfrMain.ResizeFullScreen");
    QWidget& w = *Window.Widget();
    if (!FFullScreen) {
        FNormalGeometry = w.geometry();
        FPlayListBeforeFull = PlayListVisible();
        FPlayListEdge.InZone = false;
        FPlayListEdge.VisibleBeforeFull = FPlayListBeforeFull;
    }
    FFullScreen = FullScreenMode = true;
    Window.FitVideoPanel();
    SetPanelsForFullScreen(true);
    // The panels go with full screen ("FrontEnd.RememberPanelsState" 1 leaves them as they are).
    if (St().stRememberPanelsState != 1 && PlayListVisible())
        ShowPlayList(false, false);
    // On the monitor the preferences choose: the window goes there first, full screen then covers it.
    const QRect target = FullScreenBounds(St().stMonForFullScr, w.frameGeometry(), Window.Monitors());
    if (!target.contains(w.frameGeometry().center()))
        w.move(target.topLeft());
    w.showFullScreen();
    CoverScreenWhenLeftAlone();
    Window.SetModel("Window.FullScreen", 1);
}

void TMainLayout::ResizeUser() {
    Log("TfrMain.ResizeUser");
    QWidget& w = *Window.Widget();
    const bool wasFull = FFullScreen;
    FFullScreen = FullScreenMode = false;
    Window.ClearVideoNotice();  // the caption carries it again
    Window.FitVideoPanel();
    if (wasFull && St().stRememberPanelsState == 3)
        FControlWanted = false;  // the control panel is kept away
    SetPanelsForFullScreen(false);
    // The playlist comes back as it was before full screen, whatever showed or hid it meanwhile.
    if (wasFull && St().stRememberPanelsState != 1 && PlayListVisible() != FPlayListBeforeFull)
        ShowPlayList(FPlayListBeforeFull, false);
    w.showNormal();
    if (wasFull && FNormalGeometry.isValid()) {
        w.setGeometry(FNormalGeometry);
        FRestoringNormal = true;
        // The platform may restore its own idea of the normal size once the state change went through.
        // What asked for another size meanwhile (own size, the user's size) has it then.
        QTimer::singleShot(150, &w, [this] { RestoreNormalGeometry(); });
    }
    Window.ResetMouseTimeOut();
    Window.SetModel("Window.FullScreen", 0);
}

void TMainLayout::RestoreNormalGeometry() {
    QWidget& w = *Window.Widget();
    FRestoringNormal = false;
    if (!FFullScreen && w.geometry() != FNormalGeometry)
        w.setGeometry(FNormalGeometry);
    if (!FFullScreen && std::exchange(FFitAfterFullScreen, false))
        Window.FitToVideo();
    if (!FFullScreen && std::exchange(FOwnSizeAfterFullScreen, false))
        Window.FitOwnSize();
}

void TMainLayout::FitToVideoAfterFullScreen(bool wanted) {
    FFitAfterFullScreen = wanted && FFullScreen;
}

void TMainLayout::ApplyOpenWindowRules() {
    const bool film = Window.HasVideo();
    FitToVideoAfterFullScreen(film && St().stOnOpenResize);
    // Sound without a picture places the window only when the settings ask for it.
    const bool placed = film || St().stResizePlayMp3;
    // The look a sound file left (its skin, its playlist filling the window, its cover's square) goes
    // with the skin's reload: the film is measured in the look it plays in.
    FFitAfterLook = film && St().stOnOpenResize && !FFullScreen && Window.LookReloadPending();
    FPlacingForOpen = true;
    if (film && St().stOnOpenResize) {
        if (!FFullScreen && !FFitAfterLook)
            Window.FitToVideo();
    } else if (!FFullScreen && placed) {
        Window.CenterWindow();
    }
    FPlacingForOpen = false;
    if (St().stOnOpen_FullScreen && placed && !FFullScreen)
        ResizeFullScreen();
    else if (!St().stOnOpen_FullScreen && St().stHidePanels && film && ControlPanelVisible())
        ToggleCPanel();
}

void TMainLayout::LookLoaded() {
    if (!std::exchange(FFitAfterLook, false) || FFullScreen || !Window.HasVideo())
        return;
    FPlacingForOpen = true;
    Window.FitToVideo();
    FPlacingForOpen = false;
}

void TMainLayout::FitOpenedVideo(const QSize& size) {
    // In the audio look the window is no measure of the film: it is fitted once the film's look is on.
    if (!St().stOnOpenResize || FFullScreen || Window.Widget()->isMaximized() || Window.VideoPanelHidden() ||
        SkinState::Get().curVisualMode == 1)
        return;
    FPlacingForOpen = true;
    Window.FitToPicture(size);
    Window.CenterWindow();
    FPlacingForOpen = false;
}

// The picture as the film has it (no zoom, no pan, no ratio of the user's), the window fitted to it and
// placed as on open.
void TMainLayout::ResizeOriginal() {
    QWidget& w = *Window.Widget();
    if (w.isMaximized()) {
        IsMaximized = false;
        w.showNormal();
    }
    Window.ResetPictureGeometry();
    if (FRestoringNormal)
        FOwnSizeAfterFullScreen = true;  // the window is given its size after full screen first
    else
        Window.FitOwnSize();
}

void TMainLayout::ShowVideoSize() {
    if (!St().stOSDShowSize || !Window.HasVideo() || Roles.Playback.LoadedFileName().isEmpty())
        return;
    Log("OSD Show Size");
    // The panel has its new size once the platform has resized the window.
    QTimer::singleShot(kVideoSizeSettleMs, Window.Widget(), [this] {
        const QSize panel = Window.VideoPanelSize();
        if (Window.HasVideo() && panel.isValid())
            Roles.Window.Info(QStringLiteral("%1x%2").arg(panel.width()).arg(panel.height()));
    });
}

void TMainLayout::ToggleMinimize() {
    Window.ToggleMinimize();
}

void TMainLayout::ToggleMaximize() {
    QWidget& w = *Window.Widget();
    if (FullScreen())
        ResizeUser();
    IsMaximized = !w.isMaximized();
    if (w.isMaximized())
        w.showNormal();
    else
        w.showMaximized();
}

// ---- The control panel and staying on top

void TMainLayout::ToggleCPanel() {
    QWidget* control = Window.ControlPanel();
    if (!control)
        return;
    const bool show = control->isHidden();
    control->setVisible(show);
    if (!FullScreen())
        FControlWanted = show;
    CaptionVisibility();
}

bool TMainLayout::ControlPanelVisible() const {
    const QWidget* control = Window.ControlPanel();
    return control && !control->isHidden();
}

void TMainLayout::SetStayOnTop(bool on) {
    FStayOnTop = on;
    IsOnTop = on;
    TopPosition(Window.Widget(), on);
    if (FAboveOnTop)
        FAboveOnTop->MainOnTop(on);
}

void TMainLayout::RefreshStayOnTopUsingCurrentState() {
    const bool playing = Roles.Playback.GetPlayerState() == psPlaying;
    switch (St().stOnTopIdx) {
        case 0:
            Window.Command(201);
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

// ---- The panels at the screen's edges in full screen

THoverInput TMainLayout::HoverInputAt(const QPoint& cursor, const QRect& monitor) const {
    const QWidget* caption = Window.CaptionBar();
    THoverInput in;
    in.P = cursor;
    in.Monitor = monitor;
    in.Window = Window.Widget()->frameGeometry();
    in.CaptionHeight = caption->minimumHeight();
    in.ControlHeight = Window.ControlPanel()->minimumHeight();
    in.HoverCPanel = St().stHoverCPanel;
    in.HoverCCaption = St().stHoverCCaption;
    in.NeverCaption = St().stNeverFullScrCaption;
    in.PlayListVisible = PlayListVisible();
    in.PlayListWidth = PlayListWidth();
    in.PlayListHeight = Window.PlayListHeight();
    in.PlayListBottomWidth = Window.PlayListBottomWidth();
    in.ShownManually = CPanelWasShowedManually;
    in.ControlVisible = ControlPanelVisible();
    in.CaptionVisible = caption->isVisible();
    return in;
}

void TMainLayout::UpdateHoverPanels() {
    if (!FFullScreen || !Window.ControlPanel())
        return;
    const QList<TMonitor> monitors = Window.Monitors();
    const int nearest = NearestMonitor(Window.Widget()->frameGeometry(), monitors);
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
void TMainLayout::UpdatePlayListEdge(const QPoint& cursor, const QRect& monitor) {
    TPlayListEdgeInput in;
    in.P = cursor;
    in.Monitor = monitor;
    // The regulator answers at the edges instead.
    in.Enabled = St().stPlayListShowOnMouseEnter && !St().stEnableReg;
    in.PlayListVisible = PlayListVisible();
    in.PlayListWidth = PlayListWidth();
    in.PlayListBottomWidth = Window.PlayListBottomWidth();
    in.MinWidth = TPlayListPanel::PL_MIN_WIDTH;
    in.KeepPanels = St().stRememberPanelsState == 1;
    FPlayListEdge.ShownByCmd = PlayListShownByCmd;
    const TPlayListEdgeCall call = PlayListEdgeCheck(in, FPlayListEdge);
    PlayListShownByCmd = FPlayListEdge.ShownByCmd;
    if (call != peNone)
        ShowPlayList(call == peShow, true);
}

void TMainLayout::HoverCPanelShow(bool enabled, bool capVis) {
    const TSettingsSnapshot& st = St();
    // A horizontal regulator strip at the screen's edge would be covered by the panels.
    const bool regulatorBlocks =
        st.stEnableReg && st.RegEnable2 && (st.RegSlots[2].Enabled || st.RegSlots[4].Enabled);
    const THoverPanels r = HoverPanelsState(enabled, capVis, regulatorBlocks, st.stRememberPanelsState == 3,
                                            HoverInputAt(QCursor::pos(), QRect()),
                                            SkinState::Get().IsAudioSkin, hoverCPanel, hoverCCaption);
    if (!r.Act)
        return;
    Log(QStringLiteral("TfrMain.HoverCPanelShow(%1, %2)").arg(LogBool(enabled), LogBool(capVis)));
    Window.ControlPanel()->setVisible(r.ControlVisible);
    Window.CaptionBar()->setVisible(r.CaptionVisible);
    hoverCPanel = r.HoverCPanel;
    hoverCCaption = r.HoverCCaption;
}

}  // namespace qv
