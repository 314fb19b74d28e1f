/*
 * Works out window rectangles, sizes and zoom offsets as plain arithmetic on the values passed in,
 * with no state kept between calls. Monitors are picked by containment or by nearest centre, a
 * size is then fitted to the picture, panels and limits, and the position is slid into the work
 * area last, because it depends on the final size. Missing monitors, unknown video sizes and empty
 * rectangles have fallbacks instead of errors. Edges are computed as left plus width, since
 * QRect's right() and bottom() lie one pixel inside that.
 */
#include "mainwindow/WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The far edge is corrected first and the near edge last, so a window larger than the area starts
// at the area's start and sticks out at the far end. In an area from 0 to 1920, size 600 at 1500
// moves to 1320; size 2000 goes to -80 and then back to 0.
int Fix(int a, int size, int areaStart, int areaLength) {
    if (a - areaStart + size > areaLength)
        a = areaStart + areaLength - size;
    return std::max(a, areaStart);
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
// FitToPictureRect uses lround instead, which takes halves away from zero.
int RoundEven(double v) {
    return int(std::nearbyint(v));
}

QRect PrimaryArea(const QList<TMonitor>& monitors, bool work) {
    for (const TMonitor& m : monitors) {
        if (m.Primary)
            return work ? m.WorkArea : m.Bounds;
    }
    // With no monitor marked primary the first one stands in; an empty list yields a fixed
    // rectangle so that callers can still centre in something.
    if (monitors.isEmpty())
        return QRect(0, 0, 1024, 768);
    return work ? monitors.first().WorkArea : monitors.first().Bounds;
}

}  // namespace

int CheckLeftAndFix(int a, int size, const QRect& workArea) {
    return Fix(a, size, workArea.left(), workArea.width());
}

int CheckTopAndFix(int a, int size, const QRect& workArea) {
    return Fix(a, size, workArea.top(), workArea.height());
}

// Dividing by the monitor's size lets a large monitor reach further than a small one. With
// monitors at 0 (1920 wide) and 1920 (1280 wide) and centres level, a window centred at x 2000
// scores 0.54 and 0.44, so the second wins. A tie keeps the lower index.
int NearestMonitor(const QRect& window, const QList<TMonitor>& monitors) {
    const double cx = window.left() + window.width() / 2;
    const double cy = window.top() + window.height() / 2;
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < monitors.size(); ++i) {
        const QRect& b = monitors[i].Bounds;
        // An empty monitor would divide by zero below. If all are empty the result is -1, as for
        // an empty list.
        if (b.width() <= 0 || b.height() <= 0)
            continue;
        const double dx = (cx - (b.left() + b.width() / 2)) / b.width();
        const double dy = (cy - (b.top() + b.height() / 2)) / b.height();
        const double d = std::sqrt(dx * dx + dy * dy);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

QRect FullScreenBounds(int monitorSetting, const QRect& window, const QList<TMonitor>& monitors) {
    if (monitors.isEmpty())
        return window;
    // A single monitor leaves nothing to choose, so the setting is ignored.
    if (monitors.size() < 2) {
        QRect desktop;
        for (const TMonitor& m : monitors)
            desktop |= m.Bounds;
        return desktop;
    }
    const int chosen = monitorSetting - 1;
    if (chosen >= 0 && chosen < monitors.size())
        return monitors[chosen].Bounds;
    const int nearest = NearestMonitor(window, monitors);
    // NearestMonitor gives -1 when no monitor has a usable size; the first entry then serves, as
    // the list is known not to be empty here.
    return monitors[nearest >= 0 ? nearest : 0].Bounds;
}

int MonitorAt(const QPoint& point, const QList<TMonitor>& monitors) {
    for (int i = 0; i < monitors.size(); ++i) {
        if (monitors[i].Bounds.contains(point))
            return i;
    }
    return -1;
}

// Settles the position first, then the size, and then centres again if asked, because centring
// needs the final size. The result excludes the caption and control panels, so their heights are
// taken off or added where a whole window size is involved.
QRect PosingWindowRect(const TPosingInput& in) {
    int L = in.Stored.left(), T = in.Stored.top();
    // The stored right and bottom are edge coordinates, so the size is their plain difference, one
    // less than QRect's width() and height(): 100 to 740 gives 640.
    int W = in.Stored.right() - L, H = in.Stored.bottom() - T;
    const QRect screen = PrimaryArea(in.Monitors, false);
    int index = in.OnStartMonitor - 1;
    if (index < 0 || index >= in.Monitors.size())
        index = 0;
    const auto centreOnScreen = [&] {
        L = screen.left() + (screen.width() - W) / 2;
        T = screen.top() + (screen.height() - H) / 2;
    };
    if (index == 0 || in.AlwaysPrimary) {
        const int at = MonitorAt({L, T}, in.Monitors);
        // A stored corner on no monitor, for example one since unplugged, would open the window
        // out of sight. With AlwaysPrimary, a corner on another monitor is brought back too.
        if (at < 0 || (!in.Monitors[at].Primary && in.AlwaysPrimary))
            centreOnScreen();
    } else {
        const QRect m = in.Monitors[index].Bounds;
        if (L < m.left() || L > m.left() + m.width())
            L = m.left();
        if (T < m.top() || T > m.top() + m.height())
            T = m.top();
    }
    // A stored size below one pixel is unusable and falls back to the initial size, whatever the
    // resize setting says.
    if (in.OnStartReSize == 1 || in.OriginalSz || W < 1 || H < 1) {
        W = in.Init.width();
        H = in.Init.height() - in.CaptionHeight - in.ControlHeight;
        // Only the corner is used to find the monitor, since the stored size may be invalid here.
        const int near = NearestMonitor(QRect(L, T, 1, 1), in.Monitors);
        const QRect r = near >= 0 ? in.Monitors[near].WorkArea : PrimaryArea(in.Monitors, true);
        if (in.OnStartCenter) {
            L = r.left() + (r.width() - in.Init.width()) / 2;
            // The whole initial window is centred, then the caption is skipped to reach the video.
            // With a 1040 high work area at 0, height 450 and caption 20, T is 295 + 20 = 315.
            T = r.top() + (r.height() - in.Init.height()) / 2 + in.CaptionHeight;
        }
    } else if (in.OnStartReSize == 0 && !in.Monitors.isEmpty()) {
        const TMonitor& m = in.Monitors[index];
        W = std::min(W, m.Bounds.width());
        H = std::min(H, m.Bounds.height());
        if (in.OnStartCenter) {
            const QRect r = m.WorkArea;
            L = r.left() + (r.width() - W) / 2;
            // H is the video alone here, so the shift centres video and panels together. With work
            // height 1040, H 480, caption 20 and control 40, T is 280 + 20 - 30 = 270, leaving 250
            // pixels above the caption and below the controls.
            T = r.top() + (r.height() - H) / 2 + in.CaptionHeight - (in.ControlHeight + in.CaptionHeight) / 2;
        }
    }
    return QRect(L, T, W, H);
}

// dW and dH are what the window needs around the video panel. Limits on the video itself apply
// before they are added, limits on the window after.
QRect ResizeScaledRect(const TFitInput& in, int scale) {
    const int vw = in.Video.width(), vh = in.Video.height();
    int dW = in.Window.width() - in.VideoPanel.width();
    if (dW < 0)
        dW = in.Init.width();
    int dH = in.Window.height() - in.VideoPanel.height();
    if (dH < 0)
        dH = in.Init.height();
    const QRect work = in.Monitor.WorkArea;
    const int workW = std::abs(work.width()), workH = std::abs(work.height());
    int width = 0, height = 0;
    if (scale == -1) {
        // An unknown video size is treated as 4:3, which also keeps the divisions by aspect below
        // valid.
        const double aspect = vw < 1 || vh < 1 ? 4.0 / 3.0 : double(vw) / vh;
        int W = std::max(vw, 1), H = std::max(vh, 1);
        if (!in.IgnoreMaxSize) {
            if (in.MaxWidth != 0 && in.MaxWidth < W) {
                W = in.MaxWidth;
                H = RoundEven(W / aspect);
            }
            // This tests the height already reduced by the width limit, so both limits hold.
            // 1920x1080 with a maximum of 1280x600 becomes 1280x720, then 1067x600.
            if (in.MaxHeight != 0 && in.MaxHeight < H) {
                H = in.MaxHeight;
                W = RoundEven(H * aspect);
            }
        }
        if (in.LimitToDesktop) {
            if (H + dH > workH) {
                H = workH - dH;
                W = RoundEven(H * aspect);
                if (W + dW > workW)
                    W = workW - dW;
            }
            if (W + dW > workW) {
                W = workW - dW;
                H = RoundEven(W / aspect);
                if (H + dH > workH)
                    H = workH - dH;
            }
        }
        width = W + dW;
        height = H + dH;
        // These last two caps hold even with LimitToDesktop off. The panels are taken off before
        // the aspect is applied and added back after: with dW 0, dH 60 and a work height of 1040,
        // a 1920x1080 video ends at 1742x1040.
        if (in.Monitor.Bounds.width() < width) {
            width = in.Monitor.Bounds.width();
            height = RoundEven((in.Monitor.Bounds.width() - dW) / aspect) + dH;
        }
        if (height > workH) {
            width = RoundEven((workH - dH) * aspect) + dW;
            height = workH;
        }
    } else {
        // Multiplying before dividing keeps the integer percentage meaningful: 75 per cent of 1279
        // is 959.
        width = std::min(dW + scale * vw / 100, workW);
        height = std::min(dH + scale * vh / 100, workH);
    }
    // The window keeps its top left corner and is pushed back only as far as the new size
    // requires.
    const int left = CheckLeftAndFix(in.Window.left(), width, work);
    const int top = CheckTopAndFix(in.Window.top(), height, work);
    return QRect(left, top, width, height);
}

QRect KeptInWorkArea(const QRect& stored, const QSize& minimum, const QRect& workArea) {
    const QSize wanted = stored.size().expandedTo(minimum);
    if (!workArea.isValid())
        return QRect(stored.topLeft(), wanted);
    // The work area is applied after the minimum and so wins when the two conflict. A 200x100
    // window at (1900, 50) with minimum 300x200 in a 1920x1040 area becomes 300x200 at (1620, 50).
    const QSize size = wanted.boundedTo(workArea.size());
    return QRect(CheckLeftAndFix(stored.left(), size.width(), workArea),
                 CheckTopAndFix(stored.top(), size.height(), workArea), size.width(), size.height());
}

std::optional<QPoint> CenterFormPos(int mode, const QRect& r, const QSize& size) {
    const int w = size.width(), h = size.height();
    switch (mode) {
        case 0:
            return std::nullopt;
        case 1:
            return QPoint(r.left() + (r.width() - w) / 2, r.top() + (r.height() - h) / 2);
        case 2:
            return r.topLeft();
        case 3:
            return QPoint(r.left() + r.width() - w, r.top());
        case 4:
            return QPoint(r.left(), r.top() + r.height() - h);
        case 5:
            return QPoint(r.left() + r.width() - w, r.top() + r.height() - h);
        default:
            // An unknown mode gives the desktop origin, not the corner of r.
            return QPoint(0, 0);
    }
}

// A corner drag changes both dimensions, yet the aspect lock can follow only one: the top right
// corner follows the height, the other three the width.
bool SizingIsHorizontal(int edge) {
    return edge != WMSZ_TOP && edge != WMSZ_TOPRIGHT && edge != WMSZ_BOTTOM;
}

int SizingEdgeOf(Qt::Edges edges) {
    const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
    if (edges & Qt::TopEdge)
        return left ? WMSZ_TOPLEFT : right ? WMSZ_TOPRIGHT : WMSZ_TOP;
    if (edges & Qt::BottomEdge)
        return left ? WMSZ_BOTTOMLEFT : right ? WMSZ_BOTTOMRIGHT : WMSZ_BOTTOM;
    return left ? WMSZ_LEFT : right ? WMSZ_RIGHT : 0;
}

// Each visible panel can only raise the minimum, so the order of the blocks does not matter. A 250
// wide list outside the minimal audio list asks for 425.
QSize SizingMinimum(const TSizeLimitsInput& in) {
    const int caption = in.CaptionVisible ? in.CaptionHeight : 0;
    const int control = in.ControlVisible ? in.ControlHeight : 0;
    // A list that fills the window asks nothing of its width.
    const int list = in.PlayListFillsWindow ? 0 : in.PlayListWidth;
    int w = 0, h = 0;
    if (in.PlayListVisible) {
        w = std::max(w, in.MinAudioList ? in.MinWidth + 15 : list + 175);
        h = std::max(h, caption + control + in.PlayListBottomHeight + 8);
    }
    if (in.CaptionVisible) {
        h = std::max(h, in.CaptionHeight + 8);
        w = std::max(w, 150);
    }
    if (in.ControlVisible) {
        w = std::max(w, in.MinAudioList ? in.MinWidth + 15 : in.MinWidth);
        h = std::max(h, in.MinAudioList || in.MinHeight >= 1 ? in.MinHeight : 0);
    }
    w = std::max(w, in.DeltaH220);
    // The minimal audio list may be lower than this floor, but its width is still held to it.
    if (!in.MinAudioList)
        h = std::max(h, in.DeltaH220);
    return QSize(w, h);
}

QRect ApplySizingLimits(int edge, QRect r, const QSize& minimum, const QSize& maximum) {
    const bool leftEdge = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool topEdge = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    // std::clamp is undefined when the upper bound is below the lower, so the maximum is raised to
    // the minimum first. A maximum of QSize(), CanResizeMaximum's "no limit", is -1 by -1 and
    // would pin the window to the minimum.
    const int w = std::clamp(r.width(), minimum.width(), std::max(maximum.width(), minimum.width()));
    const int h = std::clamp(r.height(), minimum.height(), std::max(maximum.height(), minimum.height()));
    if (leftEdge)
        r.setLeft(r.right() + 1 - w);
    else
        r.setWidth(w);
    if (topEdge)
        r.setTop(r.bottom() + 1 - h);
    else
        r.setHeight(h);
    return r;
}

QSize CanResizeMinimum(const TSizeLimitsInput& in) {
    const int caption = in.CaptionVisible ? in.CaptionHeight : 0;
    const int control = in.ControlVisible ? in.ControlHeight : 0;
    const int minVideoW = 100;
    int w = 0, h = 0;
    if (in.PlayListVisible) {
        // A list beside a video must leave the video its minimum width, so a 250 wide list needs
        // 350.
        if (!in.MinAudioListOption && in.HasVideo && !in.PlayListFillsWindow)
            w = std::max(w, in.PlayListWidth + minVideoW);
        h = std::max(h, in.PlayListBottomHeight + caption + control + 8);
    }
    if (in.CaptionVisible) {
        h = std::max(h, in.CaptionHeight + 8);
        w = std::max(w, 150);
    }
    if (in.ControlVisible) {
        w = std::max(w, in.AudioLoaded && in.MinAudioListOption ? 160 : in.MinWidth);
        h = std::max(h, in.ControlHeight + in.CaptionHeight);
    }
    return QSize(std::max(w, 50), std::max(h, 50));
}

QSize CanResizeMaximum(const QSize& monitor, int monitorCount, int monForFullScr, bool disableCheckSize) {
    // The number counts from 0 here, whereas FullScreenBounds takes a setting that counts from 1.
    // With two monitors, 1 lifts the limit and -1 keeps it unless disableCheckSize is set.
    const bool noFullScreenMonitor = monForFullScr < 0 || monForFullScr >= monitorCount;
    if (monitorCount == 1 || (!disableCheckSize && noFullScreenMonitor))
        return monitor;
    return QSize();
}

QSize AspectLockedSize(QSize proposed, const QSize& video, const QSize& videoPanel, bool horizontal,
                       int extraWidth, int extraHeight, const QSize& monitor) {
    if (video.width() <= 0 || video.height() <= 0)
        return proposed;
    const float aspectRatio = float(video.width()) / float(video.height());
    proposed = proposed.boundedTo(monitor);
    if (horizontal) {
        // The height comes from the panel's width, not from the proposed one. A 1280 wide panel
        // with a 16:9 video and extraHeight 60 gives 720 + 60 + 8 = 788.
        const int h = RoundEven(videoPanel.width() / aspectRatio) + extraHeight + 8;
        proposed.setHeight(h >= monitor.height() ? monitor.height() : h);
    } else {
        const int w = RoundEven(videoPanel.height() * aspectRatio) + extraWidth + 8;
        proposed.setWidth(w >= monitor.width() ? monitor.width() : w);
    }
    return proposed;
}

TZoomStep ZoomStep(const TZoomStepInput& in) {
    const int step = std::max(in.Step, 1);
    TZoomStep r;
    // The integer division drops to a multiple of the step before moving, so with step 5 a zoom of
    // 107 goes in to 110 and out to 100. The raised minimum step prevents a division by zero.
    r.KZoom = in.Current / step * step + (in.Dir > 0 ? step : -step);
    // The zoom wraps round at its ends: with the default range, going out from 100 gives 300 and
    // going in from 300 gives 100.
    if (r.KZoom < in.Min)
        r.KZoom = in.Max;
    if (r.KZoom > in.Max)
        r.KZoom = in.Min;
    r.TypZoom = r.KZoom == 100 ? 0 : 1;
    if (r.KZoom != 100 && in.KeepPoint && in.ZoomPoint.x() > 0) {
        const double k = r.KZoom / 100.0;
        const double wv = in.VideoPanel.width(), hv = in.VideoPanel.height();
        // This reduces to k times the point's distance from the panel's centre. In an 800 wide
        // panel at 150 per cent, a point at 300 gives 150.
        const int x = RoundEven(wv / 2 + (wv * k - wv) / 2 - in.ZoomPoint.x() * k);
        const int y = RoundEven(hv / 2 + (hv * k - hv) / 2 - in.ZoomPoint.y() * k);
        // Half the size difference is the furthest a larger picture can shift without uncovering
        // the panel: 200 for 800 pixels at 150 per cent. The absolute value keeps the clamp bounds
        // in order below 100 per cent.
        const int limitX = std::abs(RoundEven((wv * k - wv) / 2));
        const int limitY = std::abs(RoundEven((hv * k - hv) / 2));
        r.Ofs = QPoint(std::clamp(x, -limitX, limitX), std::clamp(y, -limitY, limitY));
    }
    return r;
}

QSize ResizeCenterSize(const QSize& init, bool audioView, int skinMinWidth, int hiddenPanelsHeight) {
    return QSize(audioView ? skinMinWidth : init.width(), init.height() - hiddenPanelsHeight);
}

// Only removes bars, so the window shrinks in one dimension or stays as it is; no minimum size is
// applied. A 1000x660 window with a 1000x600 panel and a 4:3 picture becomes 800 wide and, unless
// it keeps its place, moves 100 to the right.
QRect FitToPictureRect(const QRect& window, const QSize& videoPanel, double aspect, bool keepPlace) {
    QRect r = window;
    if (aspect <= 0 || videoPanel.width() <= 0 || videoPanel.height() <= 0)
        return r;
    const double panel = double(videoPanel.width()) / videoPanel.height();
    if (panel > aspect) {
        const int width =
            int(std::lround(videoPanel.height() * aspect)) + window.width() - videoPanel.width();
        r.setWidth(width);
        if (!keepPlace)
            r.moveLeft(window.left() + (window.width() - width) / 2);
    } else if (panel < aspect) {
        const int height =
            int(std::lround(videoPanel.width() / aspect)) + window.height() - videoPanel.height();
        r.setHeight(height);
        if (!keepPlace)
            r.moveTop(window.top() + (window.height() - height) / 2);
    }
    return r;
}

double PictureAspect(const QSize& frame, double frameAspect, const QRect& picture) {
    if (frame.isEmpty() || picture.isEmpty())
        return frameAspect;
    // Works with shares of the frame, so pixels that are not square need no special care. A
    // 1440x1080 part of a 1920x1080 frame shown at 16:9 gives 1.78 * 0.75 = 1.33.
    return frameAspect * (double(picture.width()) / frame.width()) /
           (double(picture.height()) / frame.height());
}

}  // namespace qv
