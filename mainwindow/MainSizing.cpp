/*
 * Keeps the main window's size and the picture's zoom in line with the panels, the skin, the
 * monitor and the video. The methods gather an input from the window, the settings and the
 * monitors, let free functions such as SizingMinimum or ResizeScaledRect do the arithmetic, and
 * apply the result. A border drag passes through OnSizing, which notes the edge and that the user
 * is sizing, and then Resized, which uses both. For a video, FitOwnSize either fits the window to
 * it or cuts its black bars; the cut is kept so that FollowBlackBars can widen it later.
 */
#include "mainwindow/MainSizing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <utility>

#include "core/CmdCodes.h"
#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "playback/VideoPropsModel.h"
#include "skin/SkinState.h"

namespace qv {

namespace {

// Goes by isHidden and the minimum height, not by isVisible and the present height, so a panel
// counts properly before the window is first shown or laid out. No panel or a hidden one gives 0.
int ShownHeight(const QWidget* w) {
    return w && !w->isHidden() ? std::max(w->minimumHeight(), 0) : 0;
}

// Keeps the window's size limits in step with the panels it shows and the monitor it is on.
class TPanelWatch : public QObject {
public:
    explicit TPanelWatch(TMainSizing& sizing) : Sizing(sizing) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            // These two tell of a panel's own showing or hiding within its parent, even while the
            // window itself is not on screen.
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
            case QEvent::ScreenChangeInternal:
                Schedule();
                break;
            default:
                break;
        }
        // The event is only watched; false lets it go on to the panel.
        return false;
    }

private:
    void Schedule() {
        // One change of look can show and hide several panels. The first event queues one pass and
        // the rest join it, so the limits are taken when the panels have settled.
        if (FPending)
            return;
        FPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the limits are applied, so that a panel change they cause can
                // queue a pass of its own.
                FPending = false;
                Sizing.ApplySizeLimits();
            },
            Qt::QueuedConnection);
    }
    TMainSizing& Sizing;
    bool FPending = false;
};

}  // namespace

TMainSizing::TMainSizing(TSizingWindow& window, TRoles roles) : Window(window), Roles(roles) {}

TMainSizing::~TMainSizing() = default;

// ---- Size limits and border drags

void TMainSizing::SetSkinMinimum(int width, int height) {
    FMinWidth = width;
    FMinHeight = height;
    ApplySizeLimits();
}

bool TMainSizing::MinAudioListApplies() const {
    const QString& skin = SkinState::Get().SkinName;
    // Without the test for an empty name, a skin not yet loaded would match an empty stSkinA.
    return St().stMinAudioList && !skin.isEmpty() && skin.compare(St().stSkinA, Qt::CaseInsensitive) == 0;
}

TSizeLimitsInput TMainSizing::SizeLimitsInput() const {
    const TSettingsSnapshot& st = St();
    const QWidget* caption = Window.CaptionBar();
    const QWidget* control = Window.ControlPanel();
    TSizeLimitsInput in;
    in.CaptionVisible = caption && !caption->isHidden();
    // The caption and the control panel give their height even when hidden, with the visibility
    // beside it; the playlist's bottom bar is already 0 when hidden.
    in.CaptionHeight = caption ? caption->minimumHeight() : 0;
    in.ControlVisible = control && !control->isHidden();
    in.ControlHeight = control ? control->minimumHeight() : 0;
    in.PlayListVisible = Window.PlayListVisible();
    in.PlayListWidth = Window.PlayListWidth();
    in.PlayListFillsWindow = Window.PlayListFillsWindow();
    in.PlayListBottomHeight = ShownHeight(Window.PlayListBottom());
    in.MinAudioList = MinAudioListApplies();
    in.MinAudioListOption = st.stMinAudioList;
    in.MinWidth = FMinWidth;
    in.MinHeight = FMinHeight;
    // A setting of 0 or less counts as 1.
    in.DeltaH220 = std::max(st.DeltaH220, 1);
    in.HasVideo = Window.HasVideo();
    // With nothing loaded both this and HasVideo can be false: no video does not by itself mean
    // audio.
    in.AudioLoaded = !Roles.Playback.LoadedFileName().isEmpty() && !Window.HasVideo();
    return in;
}

void TMainSizing::ApplySizeLimits() {
    // Limits taken between the choice of a look and the loading of its skin would mix both looks (the
    // video's width added to the audio look's wide playlist): the reload applies them.
    if (!Window.CaptionBar() || Window.LookReloadPending())
        return;
    QWidget& w = Window.Widget();
    const TSizeLimitsInput in = SizeLimitsInput();
    // Takes the larger width and the larger height separately: 300x200 and 250x240 give 300x240.
    QSize minimum = SizingMinimum(in).expandedTo(CanResizeMinimum(in));
    QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QList<TMonitor> monitors = Monitors();
    const int near = NearestMonitor(w.frameGeometry(), monitors);
    if (near >= 0 && !Window.FullScreen() && !w.isMaximized()) {
        const QSize limit = CanResizeMaximum(monitors[near].Bounds.size(), monitors.size(),
                                             St().stMonForFullScr, St().stDisableCheckSize);
        // An invalid size means no limit, and the maximum stays at Qt's largest.
        if (limit.isValid())
            maximum = limit;
    }
    // In full screen or maximized the window's size is the screen's affair, so the panels' minimum
    // is dropped and the maximum above was left open.
    if (Window.FullScreen() || w.isMaximized())
        minimum = QSize(0, 0);
    // Keeps the minimum within the maximum: 900x600 under a maximum of 800x700 becomes 800x600.
    w.setMinimumSize(minimum.boundedTo(maximum));
    w.setMaximumSize(maximum);
}

void TMainSizing::WatchPanels(const QList<QWidget*>& widgets) {
    // A second call destroys the earlier watcher and its filters with it, so only the widgets of
    // the latest list are watched.
    FPanelWatch = std::make_unique<TPanelWatch>(*this);
    for (QWidget* w : widgets)
        w->installEventFilter(FPanelWatch.get());
    // The watcher hears of changes only, so the limits for the panels as they are now are applied
    // here.
    ApplySizeLimits();
}

QRect TMainSizing::OnSizing(int edge, const QRect& proposed) {
    // Kept beyond this call: CheckAspectLock reads it to choose whether width or height leads.
    FSizingEdge = edge;
    FUserSizing = true;
    const TSizeLimitsInput in = SizeLimitsInput();
    if (in.PlayListVisible && in.MinAudioList && Window.PlayListWidth() != Window.AudioListWidth()) {
        Log("Correct playlist width");
        Window.SetStoredPlayListWidth(Window.AudioListWidth());
    }
    // The upper limit is the one ApplySizeLimits last set on the widget; the lower one is worked
    // out anew.
    return ApplySizingLimits(edge, proposed, SizingMinimum(in).expandedTo(CanResizeMinimum(in)),
                             Window.Widget().maximumSize());
}

void TMainSizing::Resized() {
    // Reads the flag and clears it, so each mark from the user serves one resize. A resize made by
    // code leaves the playlist's share alone.
    if (std::exchange(FUserSizing, false))
        Window.FollowPlayListShare();
    CheckAspectLock();
}

void TMainSizing::MaximizeChanged() {
    FUserSizing = true;
    // Waits for the next turn of the event loop; FContext as the receiver cancels the call if this
    // object is gone by then.
    QTimer::singleShot(0, &FContext, [this] { Window.FollowPlayListShare(); });
}

// "FrontEnd.AspectRatioVF": while a video plays or pauses the window keeps the video's aspect in its
// video panel, following the direction of the border drag.
void TMainSizing::CheckAspectLock() {
    QWidget& w = Window.Widget();
    const QWidget* panel = Window.VideoPanel();
    if (FInSizeCheck || Window.FullScreen() || w.isMaximized() || !panel || !St().stARVF)
        return;
    if (!St().stARVF_PList && Window.PlayListVisible())
        return;
    const TPlayerState state = Roles.Playback.GetPlayerState();
    if (!(state == psPlaying || state == psPaused || (state == psSpeedPlay && Window.HasVideo())))
        return;
    const QSize video = VideoImageSize();
    const QList<TMonitor> monitors = Monitors();
    const int near = NearestMonitor(w.frameGeometry(), monitors);
    if (!video.isValid() || near < 0)
        return;
    // The room the panels take is kept apart from the video's: a playlist of 300 with a caption of
    // 30 and a control panel of 70 gives 300 extra in width and 100 in height.
    const int extraW = Window.PlayListVisible() ? Window.PlayListWidth() : 0;
    const int extraH = ShownHeight(Window.CaptionBar()) + ShownHeight(Window.ControlPanel());
    const QSize target = AspectLockedSize(w.size(), video, panel->size(), SizingIsHorizontal(FSizingEdge),
                                          extraW, extraH, monitors[near].Bounds.size());
    if (target != w.size()) {
        // The resize can lead back here through Resized before it returns; the flag makes that
        // inner call leave at once.
        FInSizeCheck = true;
        w.resize(target);
        FInSizeCheck = false;
    }
}

// ---- Zoom

QSize TMainSizing::VideoImageSize() const {
    return Window.RendererImageSize();
}

void TMainSizing::StepZoom(int wdir, const QPoint& zoomPoint, bool rightButton) {
    const TPlayerState state = Roles.Playback.GetPlayerState();
    if (!Window.HasPlayer() || !(state == psPlaying || state == psPaused || state == psSpeedPlay))
        return;
    const QSize video = VideoImageSize();
    if (!video.isValid())
        return;
    Log("TfrMain.MMashtab");
    const TSettingsSnapshot& st = St();
    TZoomStepInput in;
    in.Current = FZoom;
    in.Dir = wdir;
    in.Step = st.stWheelDeltaZoom;
    in.Max = st.stWheelMaxZoom;
    in.Min = st.stWheelMinZoom;
    // The point under the cursor is kept in place only for a step made with the right button while
    // stNotMoveBorder is on.
    in.KeepPoint = rightButton && st.stNotMoveBorder;
    in.ZoomPoint = zoomPoint;
    in.VideoPanel = Window.VideoPanel()->size();
    const TZoomStep step = ZoomStep(in);
    FZoom = step.KZoom;
    // The renderer pans in per mille of the zoomed picture.
    const double w = std::max(1.0, in.VideoPanel.width() * FZoom / 100.0);
    const double h = std::max(1.0, in.VideoPanel.height() * FZoom / 100.0);
    // With a panel 800 wide at 200% the picture is 1600 wide, so an offset of 80 becomes 50 per
    // mille. The floor of 1.0 above prevents a division by zero when the panel has collapsed.
    Window.SetRendererZoom(FZoom, QPoint(int(std::nearbyint(step.Ofs.x() * 1000 / w)),
                                         int(std::nearbyint(step.Ofs.y() * 1000 / h))));
    Roles.Window.Info(Window.Lang("Misc.Zoom") + ": " + QString::number(FZoom) + "%");
}

void TMainSizing::ResetPictureGeometry() {
    TVideoPropsModel* model = Roles.Playback.VideoModel();
    model->Zoom = QPoint(100, 100);
    model->Ofs = QPoint(0, 0);
    // Both zoom values go back together with the model's, so that the next StepZoom starts from
    // 100%.
    PredZoom = 100;
    FZoom = 100;
    // The ratio commands say nothing on screen while the player is not initialised.
    ::PlayerInitialized = false;
    // A fixed ratio of 2 or 3 is put on by its command, which has to finish before the flag is set
    // again below, or it would no longer be silent. Every other case clears the ratio and tells
    // the model itself.
    if (St().stVideoAspectRF && St().stVideoAspectRatio == 2) {
        Window.Command(QVC_VIDEO_RATIO_WIDTH);
    } else if (St().stVideoAspectRF && St().stVideoAspectRatio == 3) {
        Window.Command(QVC_VIDEO_RATIO_HEIGHT);
    } else {
        model->Ratio = QPoint(0, 0);
        model->GeometryChanged();
    }
    ::PlayerInitialized = true;
}

// ---- The window fitted to what plays

void TMainSizing::ResizeCenter() {
    // For files without a picture only; a video's window is fitted by FitWindowToVideo or
    // DelBlackBorder.
    if (!Window.HasPlayer() || Roles.Playback.LoadedFileName().isEmpty() || Window.HasVideo())
        return;
    Log("TfrMain.ResizeCenter");
    const TSettingsSnapshot& st = St();
    QWidget& w = Window.Widget();
    const QWidget* caption = Window.CaptionBar();
    const QWidget* control = Window.ControlPanel();
    const bool audioView = SkinState::Get().curVisualMode == 1;
    const QSize init =
        audioView ? QSize(st.FInitWidthA, st.FInitHeightA) : QSize(st.FInitWidth, st.FInitHeight);
    // Sums the heights of the panels that are hidden: a hidden control panel of 70 and a shown
    // caption of 30 give 70.
    const int hidden = (control && control->isHidden() ? control->minimumHeight() : 0) +
                       (caption && caption->isHidden() ? caption->minimumHeight() : 0);
    w.resize(ResizeCenterSize(init, audioView, FMinWidth, hidden));
    // A window narrower than its playlist gets a new list width: a window of 500 with a video
    // panel of 200 stores 300.
    if (Window.PlayListVisible() && w.width() < Window.PlayListWidth()) {
        Log("Correct playlist width");
        Window.SetStoredPlayListWidth(w.width() - Window.VideoPanel()->width());
    }
    Window.ApplyStayOnTop();
    // The window less its shown bars: a top of 100 and a height of 600, with a caption of 30 and a
    // control panel of 70, give a top of 130 and a height of 500.
    Window.SetVideoRect(w.geometry().adjusted(0, ShownHeight(caption), 0, -ShownHeight(control)));
    Roles.ListView.PlRepaint();
}

void TMainSizing::FitOwnSize() {
    if (Roles.Playback.VideoModel() && Window.HasVideo()) {
        if (St().stOnOpenResize)
            FitWindowToVideo();
        else
            DelBlackBorder();
    }
    ResizeCenter();
    // Comes last because the position depends on the size the steps above gave the window.
    CenterForm();
}

void TMainSizing::FitWindowToVideo() {
    if (Window.FullScreen() || Window.Widget().isMaximized())
        return;
    // Without a player the format is all zeros, and the test below leaves the window as it is.
    const TVideoFormat format = Window.HasPlayer() ? Window.VideoImageInfo() : TVideoFormat{};
    if (format.width > 0 && format.height > 0)
        ResizeScaled(-1, false);
}

void TMainSizing::CenterForm() {
    const TSettingsSnapshot& st = St();
    int mode = st.stOnOpenCenter;
    if (Window.PlacingForOpen() && st.stOnOpen_CenterExpert) {
        Log("TfrmMain.CenterForm: using CenterExpert");
        // The window is placed for the first opened file; later files leave it where the user put it.
        const bool placedBefore = FPlacedForOpen++ != 0;
        // The count above goes up for each placing under the expert setting, even with
        // stOnlyOneOpenFile off, so files placed earlier count when it is switched on later.
        if (st.stOnlyOneOpenFile && placedBefore)
            return;
        mode = st.stPosOpenFileOnly;
    }
    QWidget& w = Window.Widget();
    const QList<TMonitor> monitors = Monitors();
    const int near = NearestMonitor(w.geometry(), monitors);
    if (near < 0)
        return;
    // Uses the work area, not the full bounds, and the window stays where it is when the mode
    // yields no position.
    if (const auto pos = CenterFormPos(mode, monitors[near].WorkArea, w.size()))
        w.move(*pos);
}

void TMainSizing::ResizeScaled(int percent, bool showInfo) {
    if (Roles.Playback.LoadedFileName().isEmpty() || !Window.HasVideo() || !Window.HasPlayer())
        return;
    Log("TfrMain.ResizeScaled");
    // Full screen is left first, because ResizeToVideo takes the window's present geometry as its
    // starting point.
    if (Window.FullScreen())
        Window.LeaveFullScreen();
    if (showInfo)
        Roles.Window.Info(Window.Lang("Video.Zoom") + ' ' + QString::number(percent) + '%');
    const TVideoFormat format = Window.VideoImageInfo();
    ResizeToVideo(QSize(format.width, format.height), percent);
}

void TMainSizing::ResizeToVideo(const QSize& video, int percent) {
    QWidget& w = Window.Widget();
    const QList<TMonitor> monitors = Monitors();
    const int near = NearestMonitor(w.geometry(), monitors);
    if (near < 0) {
        Log("TfrMain.ResizeScaled: MONITOR IS NULL!!!");
        return;
    }
    // The panels shown, hidden or resized since the layout last ran (a look put on) take their places
    // first: the window's room around the video is measured as it is.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const TSettingsSnapshot& st = St();
    TFitInput in;
    in.Video = video;
    // Read together after the layout has run: a window of 1000x700 around a panel of 800x600
    // leaves 200x100 for everything that is not video.
    in.Window = w.geometry();
    in.VideoPanel = Window.VideoPanel()->size();
    in.Init = QSize(st.FInitWidth, st.FInitHeight);
    in.Monitor = monitors[near];
    // With the expert placement the size limits hold for opened files only.
    const bool limited = Window.PlacingForOpen() || !st.stOnOpen_CenterExpert;
    // 0 stands for no limit: with the expert placement on, a resize outside the opening of a file
    // passes 0 for both.
    in.MaxWidth = limited ? st.stMaxWidthResize : 0;
    in.MaxHeight = limited ? st.stMaxHeightResize : 0;
    in.LimitToDesktop = st.stResizeMaxInDesktop || st.stDoNotAcrossWA;
    const QRect target = ResizeScaledRect(in, percent);
    Log(QString(" => L: %1, T: %2, R.Right: %3, R.Bottom: %4")
            .arg(target.left())
            .arg(target.top())
            .arg(target.width())
            .arg(target.height()));
    w.setGeometry(target);
    Window.BringToolWindowsToFront();
}

// ---- Black bars

void TMainSizing::DelBlackBorder(int tries) {
    if (Window.FullScreen() || !St().stDelBlackBorder || !Window.HasPlayer() || !Window.HasVideo() ||
        Roles.Playback.LoadedFileName().isEmpty())
        return;
    const TVideoFormat format = Window.VideoImageInfo();
    if (format.width <= 0 || format.height <= 0)
        return;
    const QRect picture = Window.DetectBlackBars();
    // Each retry uses up one try: with 3 left it looks again after 250, 500 and 750 ms. When none
    // are left the code goes on with the empty rectangle, and FollowBlackBars then stays idle.
    if (picture.isEmpty() && tries > 0) {
        // No frame was looked at yet: again shortly, for this media only.
        const int generation = Window.MediaGeneration();
        QTimer::singleShot(250, &FContext, [this, generation, tries] {
            if (generation == Window.MediaGeneration())
                DelBlackBorder(tries - 1);
        });
        return;
    }
    Log("TfrMain.DelBlackBorder");
    const QSize frame(format.width, format.height);
    // Without an aspect from the renderer the pixel size decides: 1920x800 gives 2.4.
    const double frameAspect = format.ar > 0 ? format.ar : double(format.width) / format.height;
    FPictureCrop = picture;
    Window.SetPictureCrop(picture);
    const double aspect = PictureAspect(frame, frameAspect, picture);
    QWidget& w = Window.Widget();
    w.setGeometry(
        FitToPictureRect(w.geometry(), Window.VideoPanel()->size(), aspect, St().stOnOpenCenter != 0));
}

void TMainSizing::FollowBlackBars() {
    if (FPictureCrop.isEmpty() || !Window.HasPlayer() || Roles.Playback.LoadedFileName().isEmpty())
        return;
    const QRect picture = Window.DetectBlackBars();
    // The crop only grows. From 1920x800 at y 140, a full 1920x1080 picture is taken over, while a
    // dark scene that seems only 600 high is ignored. The window keeps its size here.
    if (picture.isEmpty() || picture == FPictureCrop || !picture.contains(FPictureCrop))
        return;
    Log("TfrMain.FollowBlackBars: the picture grew");
    FPictureCrop = picture;
    Window.SetPictureCrop(picture);
}

}  // namespace qv
