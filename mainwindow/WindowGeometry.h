// Window placement arithmetic: the start position, fitting the window to the video, positioning on
// open, keeping the window on a visible monitor, the size limits of a border drag and the picture's
// zoom step. Screen coordinates; no widgets involved.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace qv {

struct TMonitor {
    QRect Bounds;
    QRect WorkArea;
    bool Primary = false;
};

// A left (or top) coordinate moved so that a window of the given size lies inside the work area.
int CheckLeftAndFix(int a, int size, const QRect& workArea);
int CheckTopAndFix(int a, int size, const QRect& workArea);
// Index of the monitor whose centre is nearest to the window's centre (distances relative to the
// monitor's size); -1 without monitors.
int NearestMonitor(const QRect& window, const QList<TMonitor>& monitors);
// The monitor containing the point, or -1.
int MonitorAt(const QPoint& point, const QList<TMonitor>& monitors);
// Where full screen goes: monitor n of the setting (1-based; 0 or one that does not exist: the monitor
// nearest to the window), the whole desktop when there is one monitor only.
QRect FullScreenBounds(int monitorSetting, const QRect& window, const QList<TMonitor>& monitors);

struct TPosingInput {
    QRect Stored;  // "FrontEnd.Pos.*" as left, top, right, bottom of the video rectangle
    QList<TMonitor> Monitors;
    int OnStartMonitor = 0;  // 1-based; 0 = the first
    bool AlwaysPrimary = true;
    int OnStartReSize = 1;  // 0 keep the stored size, 1 initial size, 2 stored rectangle unchanged
    bool OnStartCenter = true;
    bool OriginalSz = false;
    QSize Init{580, 450};
    int CaptionHeight = 0;
    int ControlHeight = 0;
};
// The video rectangle the window starts with.
QRect PosingWindowRect(const TPosingInput& in);

struct TFitInput {
    QSize Video;       // the video's own size
    QRect Window;      // current window geometry
    QSize VideoPanel;  // current video panel size
    QSize Init;        // initial window size (used when the panels are larger than the window)
    TMonitor Monitor;  // the monitor nearest to the window
    int MaxWidth = 0;  // 0 = no limit
    int MaxHeight = 0;
    bool LimitToDesktop = true;  // "OnOpen.ResizeMaxInDesktop" or "FrontEnd.DoNotAcrossWorkArea"
    bool IgnoreMaxSize = false;  // centre-expert mode outside an open
};
// The window geometry that shows the video at scale per cent, or at its own size for scale -1.
QRect ResizeScaledRect(const TFitInput& in, int scale);
// A stored window rectangle made safe: at least `minimum`, at most the work area, and inside it.
QRect KeptInWorkArea(const QRect& stored, const QSize& minimum, const QRect& workArea);

// The window fitted to a picture of `aspect` (width / height) so that its video panel shows no bars:
// the panel keeps its height when it is too wide for the picture, its width when it is too high. The
// window's other parts keep their size; unless `keepPlace`, the window stays centred where it was.
QRect FitToPictureRect(const QRect& window, const QSize& videoPanel, double aspect, bool keepPlace);
// The display aspect of the part `picture` of a frame whose whole display aspect is `frameAspect`.
double PictureAspect(const QSize& frame, double frameAspect, const QRect& picture);

// Where "OnOpen.Center" mode puts a window of the given size; nothing for mode 0.
std::optional<QPoint> CenterFormPos(int mode, const QRect& workArea, const QSize& size);

// The edge a border drag moves (the Windows sizing-edge numbers).
enum TSizingEdge {
    WMSZ_LEFT = 1,
    WMSZ_RIGHT = 2,
    WMSZ_TOP = 3,
    WMSZ_TOPLEFT = 4,
    WMSZ_TOPRIGHT = 5,
    WMSZ_BOTTOM = 6,
    WMSZ_BOTTOMLEFT = 7,
    WMSZ_BOTTOMRIGHT = 8
};
// Whether a drag of this edge is taken as horizontal (the aspect lock then follows the width).
bool SizingIsHorizontal(int edge);
// The sizing edge of a border drag of these window edges; 0 for none.
int SizingEdgeOf(Qt::Edges edges);

// The panels and skin limits the border drag and every resize check against.
struct TSizeLimitsInput {
    bool CaptionVisible = true;
    int CaptionHeight = 0;
    bool ControlVisible = true;
    int ControlHeight = 0;
    bool PlayListVisible = false;
    int PlayListWidth = 0;
    bool PlayListFillsWindow = false;  // the audio look: the list's width follows the window's
    int PlayListBottomHeight = 0;
    bool MinAudioList = false;        // the minimal audio list applies (audio skin with its list)
    bool MinAudioListOption = false;  // "Nastr.Skin.MinAudioList" alone
    int MinWidth = 0, MinHeight = 0;  // the skin's
    int DeltaH220 = 220;
    bool HasVideo = false;
    bool AudioLoaded = false;  // a file without video is loaded
};
// The least size a border drag leaves the window.
QSize SizingMinimum(const TSizeLimitsInput& in);
// The proposed rectangle of a drag of `edge` held between the minimum and the maximum: a left or top
// edge moves and the opposite one stays.
QRect ApplySizingLimits(int edge, QRect proposed, const QSize& minimum, const QSize& maximum);

// The lower limits every resize of the window keeps.
QSize CanResizeMinimum(const TSizeLimitsInput& in);
// The upper limit every resize keeps: the monitor's size, or none (an invalid size).
QSize CanResizeMaximum(const QSize& monitor, int monitorCount, int monForFullScr, bool disableCheckSize);

// The aspect lock ("FrontEnd.AspectRatioVF"): the size a resize ends at so that the video panel keeps
// the video's aspect. `extraWidth` is the playlist panel's width when shown, `extraHeight` the shown
// caption and control panels.
QSize AspectLockedSize(QSize proposed, const QSize& video, const QSize& videoPanel, bool horizontal,
                       int extraWidth, int extraHeight, const QSize& monitor);

// One zoom step of the picture (wheel with the right button, on-screen regulator).
struct TZoomStepInput {
    int Current = 100;  // the horizontal zoom now, per cent
    int Dir = 1;        // > 0 zooms in
    int Step = 5, Max = 300, Min = 100;
    // The point under the cursor stays still ("Nastr.NotMoveBorder" with the right button held).
    bool KeepPoint = false;
    QPoint ZoomPoint;
    QSize VideoPanel;
};
struct TZoomStep {
    int KZoom = 100;
    QPoint Ofs;
    int TypZoom = 0;
};
TZoomStep ZoomStep(const TZoomStepInput& in);

// The size an audio-only window takes on the own-size command: the initial size (the skin's minimum
// width in the audio view) less the hidden panels' heights.
QSize ResizeCenterSize(const QSize& init, bool audioView, int skinMinWidth, int hiddenPanelsHeight);

}  // namespace qv
