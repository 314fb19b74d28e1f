// Window placement arithmetic: the start position, fitting the window to the video, positioning on
// open and keeping the window on a visible monitor. Screen coordinates; no widgets involved.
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

// Where "OnOpen.Center" mode puts a window of the given size; nothing for mode 0.
std::optional<QPoint> CenterFormPos(int mode, const QRect& workArea, const QSize& size);

}  // namespace qv
