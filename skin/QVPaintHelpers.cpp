/*
 * Computes colours channel by channel and fills rectangles with gradients built from them.
 * GradientBar derives the tints with HilitColor and BlendColor and paints four quarters with
 * GradientRect4, which shades into an image pixel by pixel and then draws it. The right-hand
 * quarters are flipped copies of the left ones, so the two halves meet in the same colours.
 */
#include "skin/QVPaintHelpers.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace qv {

quint32 HilitColor(quint32 color, int v) {
    auto ch = [v](int c) { return std::clamp(c + v, 0, 255); };
    return ColorMake(ch(ColorR(color)), ch(ColorG(color)), ch(ColorB(color)));
}

quint32 BlendColor(quint32 from, quint32 to, int alpha) {
    auto ch = [alpha](int f, int t) {
        // The division by 256 truncates, so the ends are not exact: 255 blended with alpha 0 gives
        // 255 * 255 / 256 = 254.
        return std::clamp((f * (255 - alpha)) / 256 + (alpha * t) / 256, 0, 255);
    };
    return ColorMake(ch(ColorR(from), ColorR(to)), ch(ColorG(from), ColorG(to)),
                     ch(ColorB(from), ColorB(to)));
}

void FillRect(QPainter& p, int x, int y, int w, int h, quint32 color) {
    p.fillRect(QRect(x, y, w, h), ToQColor(color));
}

void GradientRect(QPainter& p, int x, int y, int w, int h, quint32 c0, quint32 c1, bool vertical, bool flip) {
    if (w <= 0 || h <= 0)
        return;
    if (flip)
        std::swap(c0, c1);
    QLinearGradient g(x, y, vertical ? x : x + w, vertical ? y + h : y);
    g.setColorAt(0, ToQColor(c0));
    g.setColorAt(1, ToQColor(c1));
    p.fillRect(QRect(x, y, w, h), g);
}

void GradientRect4(QPainter& p, int x, int y, int w, int h, quint32 c0, quint32 c1, quint32 c2, quint32 c3,
                   bool flip) {
    if (w <= 0 || h <= 0)
        return;
    // Swapping the corners mirrors the colours only; the loop below also switches to the other
    // diagonal, otherwise the two halves of a bar would be shaded differently.
    if (flip) {
        std::swap(c0, c1);
        std::swap(c2, c3);
    }
    const quint32 corners[4] = {c0, c1, c2, c3};
    QImage img(w, h, QImage::Format_RGB32);
    // Dividing by w - 1 lets the last pixel reach the right corner's full colour; a width or
    // height of 1 divides by 1 instead of 0.
    const double sw = w > 1 ? w - 1 : 1, sh = h > 1 ? h - 1 : 1;
    for (int py = 0; py < h; ++py) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(py));
        const double v = py / sh;
        for (int px = 0; px < w; ++px) {
            const double u = px / sw;
            // Weights of the corners 0..3 in the triangle holding (u, v).
            double k[4] = {0, 0, 0, 0};
            if (!flip) {
                // The weights are never negative and add up to 1. At u = v = 0.25 they are 0.5,
                // 0.25 and 0.25 for the corners 0, 1 and 3.
                if (u + v <= 1)
                    k[0] = 1 - u - v, k[1] = u, k[3] = v;  // (0, 1, 3)
                else
                    k[1] = 1 - v, k[2] = u + v - 1, k[3] = 1 - u;  // (1, 2, 3)
            } else if (u >= v) {
                // At u = 0.75, v = 0.25 this gives 0.25, 0.5 and 0.25 for the corners 0, 1 and 2.
                k[0] = 1 - u, k[1] = u - v, k[2] = v;  // (0, 1, 2)
            } else {
                k[0] = 1 - v, k[2] = u, k[3] = v - u;  // (0, 2, 3)
            }
            double r = 0, g = 0, b = 0;
            for (int c = 0; c < 4; ++c) {
                r += k[c] * ColorR(corners[c]);
                g += k[c] * ColorG(corners[c]);
                b += k[c] * ColorB(corners[c]);
            }
            line[px] = qRgb(int(r + 0.5), int(g + 0.5), int(b + 0.5));
        }
    }
    p.drawImage(x, y, img);
}

void GradientBar(QPainter& p, int x, int y, int w, int h, quint32 base, quint32 target, int strength) {
    const quint32 k1 = HilitColor(base, 127), k2 = HilitColor(base, 20), k3 = HilitColor(base, -5),
                  k4 = HilitColor(base, -50);
    // The right and lower parts take the odd pixel: w = 5 splits into 2 and 3. With w = 1 the left
    // part is empty and GradientRect4 returns at once.
    const int a = strength, hw = w / 2, hh = h / 2;
    const quint32 up[4] = {k1, BlendColor(k1, target, a / 8), BlendColor(k2, target, a / 2),
                           BlendColor(k2, target, a / 8)};
    const quint32 down[4] = {BlendColor(k3, target, a / 8), BlendColor(k3, target, a / 2),
                             BlendColor(k4, target, a), BlendColor(k4, target, a / 4)};
    GradientRect4(p, x, y, hw, hh, up[0], up[1], up[2], up[3], false);
    GradientRect4(p, x, y + hh, hw, h - hh, down[0], down[1], down[2], down[3], false);
    GradientRect4(p, x + hw, y, w - hw, hh, up[0], up[1], up[2], up[3], true);
    GradientRect4(p, x + hw, y + hh, w - hw, h - hh, down[0], down[1], down[2], down[3], true);
}

}  // namespace qv
