/*
 * Paints the sheets of a skin as images: logo, colour table, menu, mouse hint, header, footer,
 * playlist buttons and a small preview. Positions are fixed pixels, so a piece that moves must
 * also move wherever it is cut out. Buttons go through ButtonGrid, which paints the cell's ground
 * and highlight and then calls a glyph function with the cell's rectangle and state. DrawPreview
 * copies pieces from the finished header, footer and logo, so those come first. DrawLogo and
 * DrawFooter draw text, so Qt's GUI application object must exist before they are called.
 */
#include "Art.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// Palette of the dark look.
const QColor kPanel(0x1A, 0x1D, 0x22);
const QColor kPanelLine(0x2C, 0x31, 0x39);
const QColor kCaption(0x22, 0x26, 0x2C);
const QColor kCaptionLine(0x12, 0x14, 0x17);
const QColor kFrame(0x0E, 0x10, 0x13);
const QColor kFrameLight(0x34, 0x3A, 0x43);
const QColor kGlyph(0xAE, 0xB4, 0xBD);
const QColor kGlyphHot(0xF2, 0xF4, 0xF7);
const QColor kAccent(0x3D, 0x9B, 0xFF);
const QColor kHoverBg(0x2A, 0x30, 0x38);
const QColor kPressBg(0x17, 0x3F, 0x6E);
const QColor kTrack(0x0F, 0x11, 0x14);
// Ground for the pieces that need a transparent key. Shapes on it are drawn without antialiasing,
// since a smoothed edge would mix with the green and leave pixels that are neither key nor shape.
const QColor kLime(0, 255, 0);

// The order is the order of the rows in a button grid: ButtonGrid casts the row number 0, 1 or 2
// straight to this type.
enum class Look { Normal, Hover, Pressed };

// What a glyph gets to draw one button: its rectangle in sheet pixels, its look, and whether it is
// in the "on" column.
struct Cell {
    QRectF R;
    Look State;
    bool On;
    // Pressed wins over on, and on wins over hover. An "on" button therefore keeps the accent
    // under the mouse and only its background shows the hover.
    QColor Ink() const {
        if (State == Look::Pressed)
            return kGlyphHot;
        if (On)
            return kAccent;
        return State == Look::Hover ? kGlyphHot : kGlyph;
    }
};

using Glyph = std::function<void(QPainter&, const Cell&)>;

// The fill is needed because a new QImage holds undefined pixels. The alpha channel lets DrawLogo
// pass a transparent fill.
QImage Blank(int w, int h, const QColor& fill) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(fill);
    return img;
}

// A state grid: rows normal, hover, pressed; a second column for the "on" look.
void ButtonGrid(QPainter& p, int x, int y, int w, int h, int cols, const QColor& bg, const Glyph& glyph,
                bool round = true) {
    for (int col = 0; col < cols; ++col)
        for (int row = 0; row < 3; ++row) {
            // Cells stand one pixel apart and the gap keeps the sheet's own colour. A 24 by 24
            // grid at y 24 has rows at 24, 49 and 74 and ends at 98, which is exactly the footer's
            // height.
            const QRectF r(x + col * (w + 1), y + row * (h + 1), w, h);
            p.fillRect(r, bg);
            const Look look = Look(row);
            if (look != Look::Normal) {
                p.setPen(Qt::NoPen);
                p.setBrush(look == Look::Hover ? kHoverBg : kPressBg);
                // The rounded highlight is inset by a pixel, so the ground filled above shows at
                // its edge and corners; the square one covers the whole cell.
                if (round)
                    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
                else
                    p.drawRect(r);
            }
            // The glyph comes last, over the highlight. It inherits whatever pen and brush were
            // left set, so each glyph function has to choose its own.
            glyph(p, Cell{r, look, col == 1});
        }
}

// Turns fractions of a cell into sheet coordinates, with 0, 0 at the top left and 1, 1 at the
// bottom right. Each axis scales by itself, so equal fractions are not a circle in a 20 by 24
// caption cell: the ring of GInfo is 11.2 wide and 13.4 high there.
QPointF At(const QRectF& r, double fx, double fy) {
    return {r.left() + r.width() * fx, r.top() + r.height() * fy};
}

// Fills without an outline, so the shape keeps exactly the given corners. The painter is left with
// no pen, and a caller that strokes afterwards must set one again.
void Poly(QPainter& p, const QColor& c, std::initializer_list<QPointF> pts) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF(QVector<QPointF>(pts)));
}

void Line(QPainter& p, const QColor& c, double width, QPointF a, QPointF b) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

// ---- glyphs (drawn in the unit square of a cell)

void GPlay(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    if (c.On) {  // playing: show pause
        p.setPen(Qt::NoPen);
        p.setBrush(c.State == Look::Normal ? kGlyphHot : kGlyphHot);
        p.drawRoundedRect(QRectF(At(r, 0.34, 0.28), At(r, 0.45, 0.72)), 1, 1);
        p.drawRoundedRect(QRectF(At(r, 0.55, 0.28), At(r, 0.66, 0.72)), 1, 1);
    } else {
        Poly(p, c.State == Look::Normal ? kGlyph : kGlyphHot,
             {At(r, 0.36, 0.25), At(r, 0.36, 0.75), At(r, 0.74, 0.5)});
    }
    p.setBrush(Qt::NoBrush);
    // The circle tells on from off by its colour alone and does not follow hover or press. Its
    // line is centred 2.5 pixels inside the cell, so with a width of 1.5 it stays clear of the
    // cell's edge.
    p.setPen(QPen(c.On ? kAccent : kFrameLight, 1.5));
    p.drawEllipse(r.adjusted(2.5, 2.5, -2.5, -2.5));
}

void GStop(QPainter& p, const Cell& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.Ink());
    p.drawRoundedRect(QRectF(At(c.R, 0.3, 0.3), At(c.R, 0.7, 0.7)), 1.5, 1.5);
}

void GOpen(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    Poly(p, c.Ink(), {At(r, 0.25, 0.55), At(r, 0.5, 0.27), At(r, 0.75, 0.55)});
    p.fillRect(QRectF(At(r, 0.25, 0.63), At(r, 0.75, 0.72)), c.Ink());
}

void GRec(QPainter& p, const Cell& c) {
    p.setPen(Qt::NoPen);
    // The "on" red is the same in all three rows, so there hover and press show only in the
    // background.
    p.setBrush(c.On ? QColor(0xF0, 0x4A, 0x4A) : c.Ink());
    p.drawEllipse(QRectF(At(c.R, 0.32, 0.32), At(c.R, 0.68, 0.68)));
}

void GFrameStep(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    Poly(p, c.Ink(), {At(r, 0.3, 0.3), At(r, 0.3, 0.7), At(r, 0.58, 0.5)});
    p.fillRect(QRectF(At(r, 0.62, 0.3), At(r, 0.7, 0.7)), c.Ink());
}

void GFastForward(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    Poly(p, c.Ink(), {At(r, 0.22, 0.3), At(r, 0.22, 0.7), At(r, 0.5, 0.5)});
    Poly(p, c.Ink(), {At(r, 0.5, 0.3), At(r, 0.5, 0.7), At(r, 0.78, 0.5)});
}

void GSubtitles(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    p.setPen(QPen(c.Ink(), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(At(r, 0.2, 0.27), At(r, 0.8, 0.73)), 2, 2);
    Line(p, c.Ink(), 1.6, At(r, 0.3, 0.5), At(r, 0.45, 0.5));
    Line(p, c.Ink(), 1.6, At(r, 0.53, 0.5), At(r, 0.7, 0.5));
    Line(p, c.Ink(), 1.6, At(r, 0.3, 0.62), At(r, 0.62, 0.62));
    // "On" means the subtitles are hidden: strike the glyph through, as the mute button does.
    if (c.On)
        Line(p, c.Ink(), 1.8, At(r, 0.2, 0.8), At(r, 0.8, 0.2));
}

void GMute(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    Poly(p, c.Ink(),
         {At(r, 0.2, 0.4), At(r, 0.32, 0.4), At(r, 0.5, 0.25), At(r, 0.5, 0.75), At(r, 0.32, 0.6),
          At(r, 0.2, 0.6)});
    if (c.On) {
        Line(p, c.Ink(), 1.6, At(r, 0.6, 0.4), At(r, 0.78, 0.6));
        Line(p, c.Ink(), 1.6, At(r, 0.78, 0.4), At(r, 0.6, 0.6));
    } else {
        p.setPen(QPen(c.Ink(), 1.5));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at -60 and spanning 120 gives a wave that bulges to the right, away from the
        // speaker.
        p.drawArc(QRectF(At(r, 0.4, 0.33), At(r, 0.68, 0.67)), -60 * 16, 120 * 16);
        p.drawArc(QRectF(At(r, 0.36, 0.22), At(r, 0.8, 0.78)), -60 * 16, 120 * 16);
    }
}

void GCamera(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    p.setPen(QPen(c.Ink(), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(At(r, 0.2, 0.35), At(r, 0.8, 0.72)), 2, 2);
    p.drawEllipse(QRectF(At(r, 0.41, 0.43), At(r, 0.59, 0.64)));
    p.fillRect(QRectF(At(r, 0.38, 0.28), At(r, 0.55, 0.35)), c.Ink());
}

void GSliders(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    for (double y : {0.33, 0.5, 0.67})
        Line(p, c.Ink(), 1.3, At(r, 0.22, y), At(r, 0.78, y));
    p.setPen(Qt::NoPen);
    p.setBrush(c.Ink());
    // The knobs have a fixed radius in pixels while their places scale with the cell, so in the
    // 16-pixel menu icon they look larger than on a 24-pixel button.
    p.drawEllipse(At(r, 0.4, 0.33), 2.2, 2.2);
    p.drawEllipse(At(r, 0.62, 0.5), 2.2, 2.2);
    p.drawEllipse(At(r, 0.32, 0.67), 2.2, 2.2);
}

void GInfo(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    p.setPen(QPen(c.Ink(), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(At(r, 0.22, 0.22), At(r, 0.78, 0.78)));
    Line(p, c.Ink(), 1.8, At(r, 0.5, 0.46), At(r, 0.5, 0.65));
    p.setPen(Qt::NoPen);
    p.setBrush(c.Ink());
    p.drawEllipse(At(r, 0.5, 0.35), 1.2, 1.2);
}

void GGear(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    const QPointF m = At(r, 0.5, 0.5);
    // The glyph moves and turns the painter, and ButtonGrid goes on using it for the next cell, so
    // the transform has to be put back at the end.
    p.save();
    p.translate(m);
    p.setPen(Qt::NoPen);
    p.setBrush(c.Ink());
    for (int i = 0; i < 8; ++i) {
        // Eight teeth, 45 degrees apart. In a 24-pixel cell a tooth runs from 7.2 to 3.2 pixels
        // from the centre and the body drawn next has a radius of 4.8, so each tooth is rooted in
        // it and sticks out by 2.4.
        p.drawRect(QRectF(-1.3, -r.height() * 0.3, 2.6, 4));
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), r.width() * 0.2, r.width() * 0.2);
    // The hole is painted in the panel colour, not cut out, so it keeps that colour on a hovered
    // or pressed cell.
    p.setBrush(QColor(0x1A, 0x1D, 0x22));
    p.drawEllipse(QPointF(0, 0), r.width() * 0.08, r.width() * 0.08);
    p.restore();
}

void GPrev(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    p.fillRect(QRectF(At(r, 0.28, 0.3), At(r, 0.36, 0.7)), c.Ink());
    Poly(p, c.Ink(), {At(r, 0.72, 0.3), At(r, 0.72, 0.7), At(r, 0.38, 0.5)});
}

void GNext(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    Poly(p, c.Ink(), {At(r, 0.28, 0.3), At(r, 0.28, 0.7), At(r, 0.62, 0.5)});
    p.fillRect(QRectF(At(r, 0.64, 0.3), At(r, 0.72, 0.7)), c.Ink());
}

void GList(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    for (double y : {0.35, 0.5, 0.65}) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.Ink());
        p.drawEllipse(At(r, 0.3, y), 1.3, 1.3);
        Line(p, c.Ink(), 1.5, At(r, 0.4, y), At(r, 0.72, y));
    }
}

void GPlus(QPainter& p, const Cell& c) {
    Line(p, c.Ink(), 1.8, At(c.R, 0.5, 0.28), At(c.R, 0.5, 0.72));
    Line(p, c.Ink(), 1.8, At(c.R, 0.28, 0.5), At(c.R, 0.72, 0.5));
}

void GMinus(QPainter& p, const Cell& c) {
    Line(p, c.Ink(), 1.8, At(c.R, 0.28, 0.5), At(c.R, 0.72, 0.5));
}

void GRadio(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    p.setPen(Qt::NoPen);
    p.setBrush(c.Ink());
    p.drawEllipse(At(r, 0.5, 0.55), 2, 2);
    p.setPen(QPen(c.Ink(), 1.4));
    p.setBrush(Qt::NoBrush);
    // Both arcs run from 30 to 150 degrees, over the top. Their rectangles are centred on 0.5,
    // 0.55, the same point as the dot, so changing one means changing all three.
    p.drawArc(QRectF(At(r, 0.32, 0.37), At(r, 0.68, 0.73)), 30 * 16, 120 * 16);
    p.drawArc(QRectF(At(r, 0.2, 0.25), At(r, 0.8, 0.85)), 30 * 16, 120 * 16);
}

void GRepeat(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    p.setPen(QPen(c.Ink(), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(At(r, 0.25, 0.33), At(r, 0.75, 0.67)), 3, 3);
    // The tip lies at 0.33, the height of the frame's top edge, so the arrow seems to run along
    // that line.
    Poly(p, c.Ink(), {At(r, 0.58, 0.24), At(r, 0.68, 0.33), At(r, 0.58, 0.42)});
}

void GShuffle(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    Line(p, c.Ink(), 1.5, At(r, 0.24, 0.35), At(r, 0.7, 0.65));
    Line(p, c.Ink(), 1.5, At(r, 0.24, 0.65), At(r, 0.7, 0.35));
    Poly(p, c.Ink(), {At(r, 0.66, 0.27), At(r, 0.78, 0.33), At(r, 0.68, 0.42)});
    Poly(p, c.Ink(), {At(r, 0.66, 0.73), At(r, 0.78, 0.67), At(r, 0.68, 0.58)});
}

void GSave(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    Line(p, c.Ink(), 1.6, At(r, 0.5, 0.25), At(r, 0.5, 0.58));
    Poly(p, c.Ink(), {At(r, 0.36, 0.48), At(r, 0.64, 0.48), At(r, 0.5, 0.64)});
    Line(p, c.Ink(), 1.6, At(r, 0.28, 0.72), At(r, 0.72, 0.72));
}

// Caption glyphs (20×24 cells).
void GClock(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    p.setPen(QPen(c.Ink(), 1.3));
    p.setBrush(Qt::NoBrush);
    // The fractions differ to make up for the cell's shape: 0.56 of 20 is 11.2 and 0.47 of 24 is
    // 11.3, which is nearly a true circle.
    p.drawEllipse(QRectF(At(r, 0.22, 0.25), At(r, 0.78, 0.72)));
    Line(p, c.Ink(), 1.3, At(r, 0.5, 0.33), At(r, 0.5, 0.5));
    Line(p, c.Ink(), 1.3, At(r, 0.5, 0.5), At(r, 0.63, 0.56));
}

void GPin(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    p.setPen(Qt::NoPen);
    p.setBrush(c.Ink());
    p.drawRect(QRectF(At(r, 0.38, 0.25), At(r, 0.62, 0.5)));
    Poly(p, c.Ink(), {At(r, 0.28, 0.56), At(r, 0.72, 0.56), At(r, 0.62, 0.48), At(r, 0.38, 0.48)});
    Line(p, c.Ink(), 1.3, At(r, 0.5, 0.56), At(r, 0.5, 0.76));
}

void GMinimize(QPainter& p, const Cell& c) {
    Line(p, c.Ink(), 1.5, At(c.R, 0.3, 0.62), At(c.R, 0.7, 0.62));
}

// Four corners pointing out (to full screen), or in when full screen is on: not a maximise box.
void GFullScreen(QPainter& p, const Cell& c) {
    const QRectF& r = c.R;
    const double lo = 0.28, hi = 0.72, arm = 0.14;
    for (const double x : {lo, hi}) {
        for (const double y : {lo, hi}) {
            // The arm points towards the middle from either side: from 0.28 it goes to 0.42, from
            // 0.72 back to 0.58.
            const double dx = x == lo ? arm : -arm, dy = y == lo ? arm : -arm;
            // The bend sits on the outer corner going out, one arm inwards coming back.
            const double bx = c.On ? x + dx : x, by = c.On ? y + dy : y;
            // The free ends take the place the bend has left. For the corner at 0.28, off bends at
            // 0.28 and ends at 0.42; on bends at 0.42 and ends at 0.28.
            const double ex = c.On ? x : x + dx, ey = c.On ? y : y + dy;
            Line(p, c.Ink(), 1.4, At(r, bx, ey), At(r, bx, by));
            Line(p, c.Ink(), 1.4, At(r, bx, by), At(r, ex, by));
        }
    }
}

void GExit(QPainter& p, const Cell& c) {
    // Paints its own red over the square highlight ButtonGrid made, all but a rim one pixel wide.
    // That rim is the only difference between the hovered and the pressed cell.
    if (c.State != Look::Normal)
        p.fillRect(c.R.adjusted(1, 1, -1, -1), QColor(0xC4, 0x2B, 0x1C));
    Line(p, c.State == Look::Normal ? kGlyph : kGlyphHot, 1.5, At(c.R, 0.32, 0.33), At(c.R, 0.68, 0.67));
    Line(p, c.State == Look::Normal ? kGlyph : kGlyphHot, 1.5, At(c.R, 0.68, 0.33), At(c.R, 0.32, 0.67));
}

// A bitmap font strip: glyphs side by side, a marker row below with one run per glyph.
void DigitStrip(QPainter& p, QImage& img, int x, int y, const QString& chars, const QColor& bg) {
    const int h = 13;
    const QColor runs[2] = {QColor(0x10, 0x20, 0x30), QColor(0x30, 0x20, 0x10)};
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(12);
    f.setBold(true);
    // Keeps each pixel of a character either full ink or plain ground.
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    int cx = x;
    int k = 0;
    for (const QChar ch : chars) {
        // The widths add up to the strip's length: ten digits, a space, a colon and a minus take
        // 80 + 5 + 4 + 6 = 95 pixels. A strip at x 254 therefore ends at 349, where the closing
        // marker pixel goes, and must not run into the piece that follows.
        const int w = ch.isDigit() ? 8 : (ch == ':' ? 4 : (ch == ' ' ? 5 : 6));
        p.fillRect(QRect(cx, y, w, h), bg);
        p.setPen(QColor(0xD5, 0xD9, 0xDF));
        p.drawText(QRect(cx, y, w, h), Qt::AlignCenter, ch);
        // The marker pixels are set directly on the image, so the painter is closed first. Opening
        // it again resets its state, which is why the font is set once more.
        p.end();
        // The length of a run is the width of its glyph. Alternating two colours keeps neighbours
        // apart even when they are equally wide, as the digits are.
        for (int i = 0; i < w; ++i)
            img.setPixelColor(cx + i, y + h, runs[k % 2]);
        p.begin(&img);
        p.setFont(f);
        cx += w;
        ++k;
    }
    // The pixel after the last glyph differs from both run colours, so no run leaks on.
    p.end();
    img.setPixelColor(cx, y + h, QColor(0x50, 0x50, 0x50));
    // The caller gets its painter back open but with default settings: render hints, pen, brush
    // and font from before the call are gone.
    p.begin(&img);
}

}  // namespace

// The layout is in a 120 by 30 space that the painter enlarges by scale, so a scale of 2 gives 240
// by 60 pixels. It must be at least 1, as an empty image cannot be painted on.
QImage DrawLogo(int scale) {
    // Transparent around the mark and the name, so no box shows on whatever the idle video area is.
    QImage img = Blank(120 * scale, 30 * scale, Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Drawn as shapes at the size it is shown: the window shows it smaller, never enlarged.
    p.scale(scale, scale);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(17);
    f.setBold(true);
    const QString name = QStringLiteral("Qorvane");
    const qreal textWidth = QFontMetricsF(f).horizontalAdvance(name);
    // The mark is 20 wide with a gap of 6 before the name. A name 74 wide would give (120 - 100) /
    // 2 = 10, with the mark from 10 to 30 and the text from 36.
    const qreal left = (120 - (20 + 6 + textWidth)) / 2;  // the mark and the name centred together
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(left, 5, 20, 20));
    Poly(p, Qt::white, {QPointF(left + 7, 10), QPointF(left + 7, 20), QPointF(left + 15, 15)});
    p.setFont(f);
    p.setPen(QColor(0xE8, 0xEA, 0xED));
    p.drawText(QRectF(left + 26, 0, textWidth + 2, 30), Qt::AlignVCenter | Qt::AlignLeft, name);
    return img;
}

// One pixel per colour, stacked in columns at x 1, 71 and 141. A colour is known only by its
// place, so adding or removing one inside a column shifts the meaning of those below it.
QImage DrawColors() {
    QImage img = Blank(142, 101, QColor(0x15, 0x17, 0x1B));
    auto column = [&img](int x, int y, std::initializer_list<QRgb> colors) {
        // The literals carry no alpha, so full opacity is added; without it the pixels would be
        // fully transparent. y is the lambda's own copy and steps down a row for each colour.
        for (QRgb c : colors)
            img.setPixel(x, y++, 0xFF000000 | c);
    };
    column(1, 1, {0xE8EAED, 0x8A8F98});  // caption text: active, inactive
    // Playlist: bg, text, playing, selection, repeat, missing, last played, bookmark,
    // active bookmark, splitter, selected text, sound. The selection stands out from the ground and
    // keeps every row colour readable on it.
    column(1, 18,
           {0x1B1E23, 0xC9CDD3, 0x4FC3F7, 0x30486E, 0x81C784, 0xE57373, 0xB39DDB, 0xFFB74D, 0xFFD54F,
            0x2A2F36, 0xFFFFFF, 0x4DB6AC});
    // Menu: bg, text, disabled text, selection border, selected text, selection bg, separator.
    column(71, 18, {0x1F2227, 0xD8DCE2, 0x6B717B, 0x2F81F7, 0xFFFFFF, 0x2F81F7, 0x30353D});
    // OSD: text, background, shadow, outline, idle video background.
    column(141, 18, {0xF2F4F7, 0x101215, 0x000000, 0x000000, 0x0B0D10});
    column(71, 83, {0x5C6BC0, 0xEF5350});             // time line: intervals, marking
    column(141, 83, {0x23272E, 0x3A404A, 0xE8EAED});  // hint: bg, line, text
    // Sofa pickers, in the order they read the column: text under the cursor, folder text, file text,
    // cursor (active, inactive), file and drive panels (active, inactive), bottom bar, buttons (ground,
    // text, ground under the mouse), caption (ground, text), drive rows (disk, removable, optical).
    column(1, 83,
           {0xFFFFFF, 0xF3D37A, 0xD7DBE0, 0x2D6CDF, 0x3A4250, 0x222831, 0x222831, 0x1B1F25, 0x1B1F25,
            0x15181D, 0x2A3039, 0xE8EAED, 0x2D6CDF, 0x20252C, 0xE8EAED, 0x9AB8FF, 0x5FD38D, 0xF0B429});
    // The longest column has 18 colours from row 83 and ends at row 100, the last of the 101 rows.
    // One more needs a taller image.
    return img;
}

QImage DrawMenu() {
    QImage img = Blank(33, 123, QColor(0x1F, 0x22, 0x27));
    QPainter p(&img);
    QLinearGradient g(0, 0, 20, 0);
    g.setColorAt(0, QColor(0x26, 0x2A, 0x31));
    g.setColorAt(1, QColor(0x1F, 0x22, 0x27));
    p.fillRect(QRect(0, 0, 20, 21), g);
    p.fillRect(QRect(19, 0, 1, 21), QColor(0x30, 0x35, 0x3D));
    p.fillRect(QRect(0, 22, 16, 16), kLime);
    p.fillRect(QRect(17, 23, 11, 15), kLime);
    // Off for the tick and the bookmark, which lie on the key colour, and on again for the icons
    // below.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kAccent, 2));
    p.drawLine(3, 30, 6, 33);
    p.drawLine(6, 33, 12, 26);
    Poly(p, QColor(0xFF, 0xB7, 0x4D),
         {QPointF(18, 24), QPointF(27, 24), QPointF(27, 37), QPointF(22.5, 33), QPointF(18, 37)});
    p.setRenderHint(QPainter::Antialiasing);
    const Glyph icons[10] = {GOpen,    GPlay,      GFastForward, GFullScreen, GList,
                             GSliders, GSubtitles, GMute,        GGear,       GNext};
    for (int i = 0; i < 10; ++i) {
        // Two columns of five, 17 pixels apart. Number 7 lands in column 1, row 2, at 17, 73. The
        // last ends at 33, 123, the size of the sheet.
        const QRectF r((i / 5) * 17, 39 + (i % 5) * 17, 16, 16);
        // The icons have a single look, so they are drawn straight on the menu's ground without a
        // grid.
        icons[i](p, Cell{r, Look::Normal, false});
    }
    return img;
}

QImage DrawHint() {
    QImage img = Blank(45, 22, QColor(0x23, 0x27, 0x2E));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Two mice side by side, 23 pixels apart, the first with its left button lit and the second
    // with its right. Each button touches the middle line: for the first, the body's centre is x
    // 11 and the button spans 6 to 11.
    for (int i = 0; i < 2; ++i) {
        const QRectF body(i * 23 + 5, 2, 12, 18);
        p.setPen(QPen(QColor(0xC9, 0xCD, 0xD3), 1.2));
        p.setBrush(QColor(0x2E, 0x33, 0x3B));
        p.drawRoundedRect(body, 5, 5);
        const QRectF button = i == 0 ? QRectF(body.left() + 1, body.top() + 1, 5, 7)
                                     : QRectF(body.center().x(), body.top() + 1, 5, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(button, 2, 2);
        p.setPen(QPen(QColor(0xC9, 0xCD, 0xD3), 1));
        p.drawLine(QPointF(body.center().x(), body.top() + 1), QPointF(body.center().x(), body.top() + 8));
    }
    return img;
}

QImage DrawHeader() {
    QImage img = Blank(228, 92, kCaption);
    QPainter p(&img);
    // Border picture: outer frame, caption strip just inside the 5-pixel edge, body below.
    p.fillRect(QRect(0, 0, 39, 92), kPanel);
    p.fillRect(QRect(5, 3, 29, 27), kCaption);
    p.fillRect(QRect(5, 29, 29, 1), kCaptionLine);
    p.setPen(kFrame);
    // An outline one pixel wide covers one more column and row than its rectangle, so 38 by 91
    // fills the edge of the 39 by 92 picture. No brush has been set yet, so the inside stays.
    p.drawRect(QRect(0, 0, 38, 91));
    p.setPen(kFrameLight);
    p.drawLine(1, 1, 37, 1);
    p.drawLine(1, 1, 1, 90);
    // Caption background.
    p.fillRect(QRect(5, 3, 20, 26), kCaption);
    p.fillRect(QRect(5, 29, 20, 1), kCaptionLine);
    // Audio title strip (kept for older layouts).
    p.fillRect(QRect(40, 75, 83, 17), kPanel);
    // Only now, since the one-pixel frame lines above have to stay sharp.
    p.setRenderHint(QPainter::Antialiasing);
    ButtonGrid(p, 40, 0, 20, 24, 1, kCaption, GInfo);
    ButtonGrid(p, 61, 0, 20, 24, 2, kCaption, GClock);
    ButtonGrid(p, 103, 0, 20, 24, 2, kCaption, GPin);
    ButtonGrid(p, 145, 0, 20, 24, 1, kCaption, GMinimize);
    ButtonGrid(p, 166, 0, 20, 24, 2, kCaption, GFullScreen);
    // The square highlight goes with the red GExit paints itself. This grid ends at 228, the
    // sheet's right edge.
    ButtonGrid(p, 208, 0, 20, 24, 1, kCaption, GExit, false);
    return img;
}

QImage DrawFooter() {
    QImage img = Blank(556, 98, kPanel);
    QPainter p(&img);
    // Panel background: a highlight line on top of a plain colour.
    p.fillRect(QRect(0, 0, 24, 1), kPanelLine);
    // Seek bar: a groove in the lower half, filled with the accent when played.
    auto groove = [&p](int x, bool filled) {
        p.fillRect(QRect(x, 0, 24, 23), kPanel);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kTrack);
        // The track is 6 high and the played part 4, one pixel in at top and bottom, so a dark rim
        // stays around the accent. Both are centred on y 14.
        p.drawRoundedRect(QRectF(x, 11, 24, 6), 3, 3);
        if (filled) {
            p.setBrush(kAccent);
            p.drawRoundedRect(QRectF(x, 12, 24, 4), 2, 2);
        }
        p.setRenderHint(QPainter::Antialiasing, false);
    };
    groove(181, false);
    groove(141, true);
    // Seek thumb on the transparent key.
    p.fillRect(QRect(166, 0, 14, 23), kLime);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyphHot);
    // Its centre is 173, 14, level with the seek groove; the accent dot below shares it. Keep the
    // three in line when one changes.
    p.drawEllipse(QRect(168, 9, 10, 10));
    p.setBrush(kAccent);
    p.drawEllipse(QRect(171, 12, 4, 4));
    // Ticks and the chapter mark.
    p.fillRect(QRect(206, 7, 1, 2), QColor(0x9A, 0xA0, 0xA8));
    p.fillRect(QRect(208, 7, 1, 2), QColor(0x5A, 0x60, 0x68));
    p.fillRect(QRect(206, 13, 3, 4), QColor(0xFF, 0xB7, 0x4D));
    // Volume: background groove, fill, thumb.
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(241, 9, 12, 14), kPanel);
    p.setBrush(kTrack);
    p.drawRoundedRect(QRectF(241, 14, 12, 4), 2, 2);
    p.fillRect(QRect(215, 9, 12, 14), kPanel);
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(215, 14, 12, 4), 2, 2);
    p.fillRect(QRect(228, 9, 12, 14), kLime);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(kGlyphHot);
    // Centred on y 16, the middle of the volume groove, which runs from 14 to 18.
    p.drawEllipse(QRect(230, 12, 8, 8));
    // Digit fonts for position and duration.
    DigitStrip(p, img, 254, 9, QStringLiteral("1234567890 :-"), kPanel);
    DigitStrip(p, img, 354, 9, QStringLiteral("1234567890 :-/"), kPanel);
    // Buttons.
    p.setRenderHint(QPainter::Antialiasing);
    // The hint just above is needed again because DigitStrip reopened the painter. The 24-pixel
    // buttons start at y 24 and the 32-pixel ones at 0, and both fill the sheet down to 98.
    ButtonGrid(p, 0, 24, 24, 24, 1, kPanel, GOpen);
    ButtonGrid(p, 25, 24, 24, 24, 2, kPanel, GRec);
    ButtonGrid(p, 75, 0, 32, 32, 2, kPanel, GPlay);
    ButtonGrid(p, 141, 24, 24, 24, 1, kPanel, GStop);
    ButtonGrid(p, 166, 24, 24, 24, 1, kPanel, GFrameStep);
    ButtonGrid(p, 191, 24, 24, 24, 2, kPanel, GFastForward);
    ButtonGrid(p, 241, 24, 24, 24, 2, kPanel, GSubtitles);
    ButtonGrid(p, 291, 24, 24, 24, 2, kPanel, GMute);
    ButtonGrid(p, 341, 24, 24, 24, 1, kPanel, GCamera);
    ButtonGrid(p, 366, 24, 24, 24, 1, kPanel, GSliders);
    ButtonGrid(p, 391, 24, 24, 24, 1, kPanel, GInfo);
    ButtonGrid(p, 416, 24, 24, 24, 1, kPanel, GGear);
    ButtonGrid(p, 441, 24, 24, 24, 1, kPanel, GPrev);
    ButtonGrid(p, 466, 0, 32, 32, 2, kPanel, GList);
    ButtonGrid(p, 532, 24, 24, 24, 1, kPanel, GNext);
    return img;
}

// Three rows of 24 with gaps make the height of 74, and the last grid ends at 209. Only repeat and
// shuffle have an "on" column.
QImage DrawPlaylist() {
    QImage img = Blank(209, 74, kPanel);
    QPainter p(&img);
    p.fillRect(QRect(0, 0, 9, 1), kPanelLine);
    p.setRenderHint(QPainter::Antialiasing);
    ButtonGrid(p, 10, 0, 24, 24, 1, kPanel, GPlus);
    ButtonGrid(p, 35, 0, 24, 24, 1, kPanel, GMinus);
    ButtonGrid(p, 60, 0, 24, 24, 1, kPanel, GRadio);
    ButtonGrid(p, 85, 0, 24, 24, 2, kPanel, GRepeat);
    ButtonGrid(p, 135, 0, 24, 24, 2, kPanel, GShuffle);
    ButtonGrid(p, 185, 0, 24, 24, 1, kPanel, GSave);
    return img;
}

// A mock window put together from the real sheets. The pieces are copied unscaled, so a changed
// button shows here too, but the source rectangles repeat the positions used in DrawHeader and
// DrawFooter and must follow them.
QImage DrawPreview(const QImage& footer, const QImage& header, const QImage& logo) {
    QImage img = Blank(200, 150, kFrame);
    QPainter p(&img);
    p.fillRect(QRect(2, 2, 196, 16), kCaption);
    // Only the top 18 of the cell's 24 rows are taken, so that the button fits the low caption.
    p.drawImage(QPoint(4, 0), header, QRect(40, 0, 20, 18));
    p.drawImage(QPoint(176, 0), header, QRect(208, 0, 20, 18));
    p.fillRect(QRect(2, 18, 196, 96), QColor(0x0B, 0x0D, 0x10));
    // Centred for a logo drawn at scale 1: 40 + 120 + 40 makes the width of 200, and 51 + 15 is
    // the middle of the area from 18 to 114. A larger one would run over the frame.
    p.drawImage(QPoint(40, 51), logo);
    p.fillRect(QRect(2, 114, 196, 34), kPanel);
    p.fillRect(QRect(8, 120, 184, 4), kTrack);
    p.fillRect(QRect(8, 120, 80, 4), kAccent);
    // The normal, "off" play button, cut to its top 20 of 32 rows to fit the panel; the two beside
    // it lose 4 of their 24.
    p.drawImage(QPoint(10, 126), footer, QRect(75, 0, 32, 20));
    p.drawImage(QPoint(48, 128), footer, QRect(441, 24, 24, 20));
    p.drawImage(QPoint(72, 128), footer, QRect(532, 24, 24, 20));
    return img;
}
