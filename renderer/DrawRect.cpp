/*
 * Fits the picture into a window rectangle by choosing an aspect ratio, sizing the picture for the
 * scaling mode, and then applying zoom and pan around the window's centre.
 */
#include "renderer/DrawRect.h"

#include <algorithm>
#include <cmath>

TRect culcDrawRect(const TRect& window, int videoWidth, int videoHeight, double displayAspect,
                   const TVideoSetup& setup) {
    const double ww = window.right - window.left;
    const double wh = window.bottom - window.top;
    if (ww <= 0 || wh <= 0 || videoWidth <= 0 || videoHeight <= 0)
        return TRect{0, 0, 0, 0};
    double aspect = displayAspect > 0 ? displayAspect : double(videoWidth) / videoHeight;
    if (setup.pref_aspect_ratio == parUser && setup.aspect_ratio > 0 && std::isfinite(setup.aspect_ratio))
        aspect = setup.aspect_ratio;
    else if (setup.pref_aspect_ratio == parPixel)
        aspect = double(videoWidth) / videoHeight;
    double w = ww;
    double h = wh;
    switch (setup.pref_aspect_ratio) {
        case parNoAR:
            break;
        // Filling the width can make the picture taller than the window; the rectangle is not
        // clipped to it.
        case parScanWidth:
            h = ww / aspect;
            break;
        case parScanHeight:
            w = wh * aspect;
            break;
        default:
            // The limiting side decides: a 1920x1080 window (1.78) with aspect 2.4 keeps the width
            // and gets h = 800, so top is 140.
            if (ww / wh > aspect)
                w = wh * aspect;
            else
                h = ww / aspect;
            break;
    }
    const auto zoomOf = [](float zoom) {
        return (zoom > 0 && std::isfinite(zoom)) ? std::min(zoom, 20.0f) : 1.0f;
    };
    w *= zoomOf(setup.x_zoom);
    h *= zoomOf(setup.y_zoom);
    // Pan counts in thousandths of the zoomed picture: x_pan = 100 with w = 1920 moves it 192
    // pixels right.
    const double left = window.left + (ww - w) / 2 + std::clamp(setup.x_pan, -1000, 1000) / 1000.0 * w;
    const double top = window.top + (wh - h) / 2 + std::clamp(setup.y_pan, -1000, 1000) / 1000.0 * h;
    return TRect{int(std::lround(left)), int(std::lround(top)), int(std::lround(left + w)),
                 int(std::lround(top + h))};
}
