/*
 * Shows short messages over the video, either in this widget or through the video renderer. Show
 * picks the way with DecideRoute; for the widget it starts cThread, a 10 ms timer whose
 * DrawInThread renders the text into bmp, places the widget and shows it. cTimer holds the display
 * time and ends in Tick, which clears the text and hides the widget. DrawInThread does nothing
 * unless cTimer runs, so both timers have to be started for a message to appear. The functions in
 * namespace osd hold the rules for colours, route, font size, shape and position and keep no
 * state.
 */
#include "skin/OSDManager.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "skin/SkinLog.h"
#include "skin/SkinState.h"

namespace osd {

// The first column holds font, background, shadow and outline colour from top to bottom, the order
// StoredColors uses. An image with fewer than 4 rows, a null one included, falls back to the
// stored colours.
Colors PickColors(const QImage& skinColors, bool useSkinColor, const Colors& stored) {
    if (useSkinColor && skinColors.height() >= 4)
        return {skinColors.pixelColor(0, 0), skinColors.pixelColor(0, 1), skinColors.pixelColor(0, 2),
                skinColors.pixelColor(0, 3)};
    return stored;
}

Colors StoredColors(const TOSDSettings& s) {
    return {fromColorRef(s.FontColor), fromColorRef(s.BackgroundColor), fromColorRef(s.ShadowColor),
            fromColorRef(s.OutlineColor)};
}

// Renderer types 1 and 7 cannot draw a message. Type 0 can only with VmrMixer set and VmrYUV
// clear, and type 2 only with VmrYUV clear. A file that is not loaded or still buffering rules the
// renderer out as well.
Route DecideRoute(const OSDRouteInput& in, bool overVideoOnly) {
    Route r;
    r.RendererCanDraw = in.PlayerExists && in.HasVideo && in.RendererType != 1 && in.RendererType != 7;
    if (overVideoOnly || (in.RendererType == 0 && !in.VmrMixer) ||
        (in.RendererType == 0 && in.VmrMixer && in.VmrYUV) || (in.RendererType == 2 && in.VmrYUV))
        r.RendererCanDraw = false;
    if (!in.FileLoaded || in.BufferPercent > 0 || in.SoundBufferPercent > 0) {
        r.RendererCanDraw = false;
    } else if (!in.PlayerExists || !in.HasVideo) {
        // Zoomed stays false in this branch and the one before; Show reads it apart from
        // RendererCanDraw.
        r.RendererCanDraw = false;
    } else if (in.ZoomX != 100 && in.ZoomY != 100) {
        r.RendererCanDraw = false;
        r.Zoomed = true;
    }
    return r;
}

// Seconds become milliseconds, so 3 and 2 extra give 5000. A blank text gets 100 ms, which lets
// Tick clear the widget soon.
int DurationMs(int baseSec, int extraSec, const QString& shownText) {
    if (shownText.trimmed().isEmpty())
        return 100;
    return (baseSec + extraSec) * 1000;
}

// Width and height are added because Draw makes the bitmap wider than the text by its height. A
// text of 180 x 30 needs 210 pixels, so with 200 available the size goes down by one and is
// measured again. At MinFontSize the loop stops even if the text is still too wide.
int FitFontSize(int size, int available, const std::function<QSize(int)>& measure) {
    QSize m = measure(size);
    while (m.width() + m.height() > available && m.width() > 0 && size > MinFontSize) {
        --size;
        m = measure(size);
    }
    return size;
}

// Builds the region from runs of pixels that differ from KeyColor, one rectangle per run. A row of
// two key pixels, three others and one key pixel adds a rectangle at x 2, 3 wide. The top byte is
// forced on for the comparison, since RGB32 leaves it without meaning.
QRegion ShapeRegion(const QImage& src) {
    const QImage img = src.convertToFormat(QImage::Format_RGB32);
    QRegion region;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int x = 0;
        while (x < img.width()) {
            while (x < img.width() && (line[x] | 0xFF000000) == KeyColor)
                ++x;
            const int x1 = x;
            while (x < img.width() && (line[x] | 0xFF000000) != KeyColor)
                ++x;
            if (x > x1)
                region += QRect(x1, y, x - x1, 1);
        }
    }
    return region;
}

// Pulls the four neighbours of a pixel towards its colour, and more strongly as percent grows. At
// 0 the factor k is 1 and nothing changes; at 50 it is 0.5, so a neighbour of 100 beside a pixel
// of 200 becomes 150; at 150 it is 0.25 and gives 175.
void Antialiasing(QImage& img, int percent) {
    if (img.format() != QImage::Format_RGB32)
        img = img.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    if (w < 2 || h < 1 || percent + 50 == 0)
        return;
    const double k = 50.0 / (percent + 50);
    auto pull = [k](int p, int n) { return int(std::nearbyint(p + (n - p) * k)); };
    // Works in place, so a changed neighbour is the source when its own turn comes and colour
    // spreads along the scan. Neighbours past an edge wrap round to the opposite side, which keeps
    // the coordinates inside the image.
    for (int r = 0; r < h; ++r)
        for (int x = 1; x < w; ++x) {
            const QRgb p = img.pixel(x, r);
            const QPoint ns[4] = {{x - 1, r},
                                  {x > w - 2 ? 0 : x + 1, r},
                                  {x, r == 0 ? h - 1 : r - 1},
                                  {x, r > h - 2 ? 0 : r + 1}};
            for (const QPoint& q : ns) {
                const QRgb n = img.pixel(q);
                if ((n & 0xFFFFFF) == (p & 0xFFFFFF))
                    continue;
                img.setPixel(
                    q, qRgb(pull(qRed(p), qRed(n)), pull(qGreen(p), qGreen(n)), pull(qBlue(p), qBlue(n))));
            }
        }
}

// Positions 0 to 2 are left, centre and right at the top, 3 to 5 the same at the bottom. In a
// panel of 640 x 360 at (0, 0), a message of 100 x 30 has x 2, 270 or 538 and a bottom y of 328.
// For another number the point is (0, 0) and known is false.
QPoint AlignPos(int pos, const QRect& pc, const QSize& size, const OSDTopInfo& top, bool transparent,
                bool* known) {
    const int m = transparent ? 0 : (top.CaptionShown ? 7 : 0);
    const int center = pc.width() / 2 - size.width() / 2;
    // In full screen with the caption hovered the message goes below the caption. Otherwise it
    // starts 2 pixels above the panel's top, plus 7 when a caption is shown and the background is
    // not transparent.
    int y = (top.FullScreen && top.CaptionShown && top.PanelsHovered) ? pc.top() + top.CaptionHeight + m
                                                                      : pc.top() - 2 + m;
    y += top.RegulatorHeight;
    const int bottomY = pc.top() + pc.height() - size.height() - 2;
    const int leftX = pc.left() + 2, rightX = pc.left() + pc.width() - size.width() - 2;
    if (known)
        *known = pos >= 0 && pos <= 5;
    switch (pos) {
        case 0:
            return {leftX, y};
        case 1:
            return {pc.left() + center, y};
        case 2:
            return {rightX, y};
        case 3:
            return {leftX, bottomY};
        case 4:
            return {pc.left() + center, bottomY};
        case 5:
            return {rightX, bottomY};
        default:
            return {0, 0};
    }
}

}  // namespace osd

COSDManager::COSDManager(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("OSDMgr"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click on a message is a click on the video under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (owner)
        owner->installEventFilter(this);
    cTimer.setSingleShot(true);
    connect(&cTimer, &QTimer::timeout, this, &COSDManager::Tick);
    // Each start within the 10 ms begins the wait anew, so requests in quick succession end in one
    // drawing.
    cThread.setInterval(10);
    cThread.setSingleShot(true);
    connect(&cThread, &QTimer::timeout, this, &COSDManager::DrawInThread);
    hide();
    UpdateSettings();
}

COSDManager::~COSDManager() {
    skin::log(QStringLiteral("cOSDManager.Destroy"));
}

void COSDManager::UpdateSettings() {
    TSkinOSDRole& display = SkinContext::OSD();
    const TOSDSettings s = display.OSDSettings();
    QImage colors;
    if (SkinState::Get().stLoadQvs && SkinImage)
        colors = SkinImage(QStringLiteral("Color.OSD"));
    display.SetVideoPanelColorImage(colors);
    const osd::Colors picked = osd::PickColors(colors, s.UseSkinColor, osd::StoredColors(s));
    stFntClr = picked.Font;
    stClr = picked.Background;
    stShadClr = picked.Shadow;
    stOLClr = picked.Outline;
    stFntFam = s.FontFamily;
    // QFont accepts only point sizes above 0.
    stFntSz = qBound(1, s.FontSize, 255);
    stFntBld = s.FontBold;
    stShad = s.Shadow;
    stAA = s.Antialiasing;
    stEnabled = s.Enabled;
    stDur = s.Duration;
    stWithVideo = s.WithVideo;
    stPos = s.Position;
    stOL = s.Outline;
    stOSDBGIsTrans = !s.BackgroundIsColor;
    PredOSDHeight = -1;  // the next message is drawn anew in the new look
    // Switching messages off also takes down the one on screen and cancels a pending drawing.
    if (!stEnabled)
        Tick();
}

// The panel the window lives in changed its size: a message shown is drawn again for the new size.
bool COSDManager::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize) {
        ALC = parentWidget();
        if (isVisible() && !cText.isEmpty()) {
            // Hidden at once so the picture for the old size is not seen while the new one waits
            // for cThread. cTimer keeps running, so a resize does not lengthen the message.
            hide();
            cThread.start();
        }
    }
    return QWidget::eventFilter(watched, e);
}

// Messages are dropped for a panel of 100 pixels or less. The flag ignoreChecks lifts only the two
// player checks, not this one or stEnabled.
void COSDManager::Info(const QString& aStr, int additionalDur, int addToFontSize, bool overVideoOnly,
                       bool ignoreChecks) {
    if (!stEnabled)
        return;
    QWidget* panel = SkinContext::OSD().VideoPanel();
    if (!panel || panel->width() <= 100)
        return;
    if (!ignoreChecks && (!SkinContext::OSD().PlayerInitialized() || SkinContext::OSD().PlayfileBusy()))
        return;
    Show(aStr, additionalDur, addToFontSize, overVideoOnly);
}

void COSDManager::Show(const QString& text, int additionalDur, int addToFontSize, bool overVideoOnly) {
    TSkinOSDRole& display = SkinContext::OSD();
    if (!parentWidget() || display.ShuttingDown() || !stEnabled)
        return;
    QString aStr = text;
    // Turns the written characters backslash, r, backslash, n into a real line break.
    aStr.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"));
    AddFontSz = addToFontSize;
    cTimer.stop();
    const OSDRouteInput in = display.OSDRouteState();
    const osd::Route route = osd::DecideRoute(in, overVideoOnly);
    const bool loaded = in.FileLoaded;
    const bool rendererType17 = in.RendererType == 1 || in.RendererType == 7;
    const int base = (stDur + additionalDur) * 1000;
    // cText is what the widget shows, so it is left empty when the renderer will draw the message
    // or the display time is 0. The full text stays in aStr for the renderer.
    cText = (base == 0 || (stWithVideo && loaded && route.RendererCanDraw)) ? QString() : aStr;
    cTimer.setInterval(osd::DurationMs(stDur, additionalDur, cText));
    if (stWithVideo) {
        // pred_Type_OSD remembers which way the last message went, so the work of switching over
        // is done only when the way changes.
        if (!overVideoOnly && !route.Zoomed && loaded) {
            if (pred_Type_OSD != QLatin1String("WithVideo") && pred_Type_OSD != QLatin1String("1")) {
                // Remove a window message still showing; a message the renderer cannot take stays.
                if (route.RendererCanDraw)
                    cText.clear();
                cThread.start();
                if (!cTimer.isActive())
                    cTimer.start();
            }
            pred_Type_OSD = QStringLiteral("WithVideo");
        } else {
            if (pred_Type_OSD != QLatin1String("OverVideoOnly") && loaded && !rendererType17 &&
                in.PlayerExists)
                display.RendererDisplayMessage(QString(), additionalDur, addToFontSize);
            pred_Type_OSD = QStringLiteral("OverVideoOnly");
        }
    }
    if (stWithVideo && !overVideoOnly && loaded && !rendererType17 && route.RendererCanDraw &&
        in.PlayerExists) {
        // The switch above may have started both timers. cTimer is stopped here and cThread in
        // Tick, or the widget would come up beside the renderer's message.
        cTimer.stop();
        cText.clear();
        Tick();
        display.RendererDisplayMessage(aStr, additionalDur, addToFontSize);
        return;
    }
    cThread.start();
    if (!cTimer.isActive())
        cTimer.start();
}

void COSDManager::Tick() {
    cText.clear();
    hide();
    update();
    // Stops a drawing still waiting, which could otherwise show the widget again.
    cThread.stop();
}

void COSDManager::UpdateOSD() {
    if (parentWidget() && isVisible() && !cText.isEmpty())
        cThread.start();
}

// Runs in the GUI thread as a timer slot. If the text and panel size match the last drawing, bmp
// is used again and the widget is only shown and raised.
void COSDManager::DrawInThread() {
    if (!cTimer.isActive())
        return;
    cThread.stop();
    QWidget* panel = SkinContext::OSD().VideoPanel();
    const QSize ps = panel ? panel->size() : QSize();
    if (cText != pred_cText || ps.width() != PredOSDWidth || ps.height() != PredOSDHeight)
        Draw();
    PredOSDWidth = ps.width();
    PredOSDHeight = ps.height();
    pred_cText = cText;
    update();
    setVisible(true);
    raise();
}

// The very large rectangle keeps the text from being wrapped or limited. The 6 extra pixels are
// the 3 above the text, where Draw places it, and 3 below.
QSize COSDManager::Measure(int size) const {
    QFont f(stFntFam);
    f.setPointSize(qMax(1, size));
    f.setBold(stFntBld);
    const QRect r =
        QFontMetrics(f).boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, cText);
    return QSize(r.width(), r.height() + 6);
}

void COSDManager::DrawTextBorderAndShadow(QPainter& p, int x, int y, int outline, const QString& s,
                                          const QColor& c) {
    p.setPen(c);
    auto at = [&](int dx, int dy) {
        p.drawText(QRect(x + dx, y + dy, bmp.width(), bmp.height()), Qt::AlignLeft | Qt::AlignTop, s);
    };
    if (outline < 1) {
        at(0, 0);
        return;
    }
    const int o = outline;
    // Eight shifted copies form the outline without one in the middle; the caller then draws the
    // text itself on top.
    const int offsets[8][2] = {{-o, -o}, {o, o}, {-o, o}, {o, -o}, {o, 0}, {-o, 0}, {0, o}, {0, -o}};
    for (const auto& d : offsets)
        at(d[0], d[1]);
}

void COSDManager::Draw() {
    hide();
    // While this is set, paintEvent fills black instead of using bmp. The early returns below
    // leave it set until a later drawing is completed.
    bLocked = true;
    if (cText.isEmpty())
        return;
    ++DrawCount;
    int size = stFntSz + AddFontSz;
    int available = -1;
    if (ALC) {
        if (ALC->width() < 50)
            return;
        available = ALC->width();
    } else if (parentWidget() && parentWidget()->width() > 20) {
        available = parentWidget()->width();
    }
    if (available > 0)
        size = osd::FitFontSize(size, available, [this](int s) { return Measure(s); });
    const QSize m = Measure(size);
    iWidth = m.width();
    iHeight = m.height();
    if (iWidth + iHeight <= 0 || iHeight <= 0)
        return;
    // Half the height is left free on either side of the text: a text measured at 120 x 30 gives a
    // bitmap of 150 x 30 with the text at x 15.
    bmp = QImage(iWidth + iHeight, iHeight, QImage::Format_RGB32);
    resize(bmp.size());
    QFont f(stFntFam);
    f.setPointSize(qMax(1, size));
    f.setBold(stFntBld);
    const int textX = iHeight / 2;
    {
        QPainter p(&bmp);
        p.setFont(f);
        if (!stOSDBGIsTrans) {
            QPainterPath path;
            // The radius is an eighth of the height: 32 gives a corner of 8 and a radius of 4.
            const int corner = bmp.height() / 4;
            path.addRoundedRect(QRectF(bmp.rect()), corner / 2.0, corner / 2.0);
            setMask(QRegion(path.toFillPolygon().toPolygon()));
            bmp.fill(stClr);
            if (stShad) {
                DrawTextBorderAndShadow(p, textX - 1, 3, 2, cText, stShadClr);
                // The painter is closed because Antialiasing changes bmp directly, and begin
                // resets the font, so it is set again. Only the shadow is softened at this point,
                // as the text is drawn later.
                p.end();
                osd::Antialiasing(bmp, int(std::nearbyint(size * 2.5)));
                p.begin(&bmp);
                p.setFont(f);
            }
        } else {
            // The first pass serves only to find the shape. Text smoothing is off because blended
            // edge pixels would differ from KeyColor and widen the mask. After that bmp is filled
            // with the background colour and the text is drawn again for display.
            bmp.fill(osd::KeyColor);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            if (stOL)
                DrawTextBorderAndShadow(p, textX, 3, 1, cText, stOLClr);
            DrawTextBorderAndShadow(p, textX, 3, 0, cText, stFntClr);
            p.end();
            setMask(osd::ShapeRegion(bmp));
            bmp.fill(stClr);
            p.begin(&bmp);
            p.setFont(f);
        }
        if (stOL)
            DrawTextBorderAndShadow(p, textX, 3, 1, cText, stOLClr);
        DrawTextBorderAndShadow(p, textX, 3, 0, cText, stFntClr);
    }
    // The point size serves as the percentage, so at size 20 a neighbour of 100 beside a pixel of
    // 200 becomes 129. The painter's block has ended by now, so bmp is free to be changed.
    if (stAA)
        osd::Antialiasing(bmp, size);
    if (ALC)
        AlignSelf(ALC, -1);
    bLocked = false;
}

void COSDManager::AlignSelf(QWidget* pc, int) {
    ALC = pc;
    if (!pc || !parentWidget())
        return;
    // mapTo needs the parent widget to be pc itself or one of its ancestors. The result is in the
    // parent's coordinates, as setGeometry expects.
    const QRect panel(pc->mapTo(parentWidget(), QPoint(0, 0)), pc->size());
    center = pc->width() / 2 - bmp.width() / 2;
    bool known = false;
    const QPoint at =
        osd::AlignPos(stPos, panel, bmp.size(), SkinContext::OSD().OSDTop(), stOSDBGIsTrans, &known);
    // The check keeps stPos within the six entries, whose order must match the position numbers of
    // AlignPos.
    if (known)
        VAlign =
            std::array<TVAlign, 6>{TVAlign::vaTopLeft,    TVAlign::vaTop,    TVAlign::vaTopRight,
                                   TVAlign::vaBottomLeft, TVAlign::vaBottom, TVAlign::vaBottomRight}[stPos];
    setGeometry(at.x(), at.y(), iWidth + iHeight, iHeight);
}

void COSDManager::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (bLocked || bmp.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(QPoint(0, 0), bmp);
}
