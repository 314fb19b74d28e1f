/*
 * Fits and paints the picture shown while no video plays, and keeps the renderer's surface as
 * large as the panel. The skin logo and the cover wait in their own images until ShowLogo or
 * ShowCover copies one into bmpLogo, the one that is painted, so setting either image alone leaves
 * the displayed picture as it was. State changes request a repaint through update(), and
 * paintEvent draws from whatever state is current by then.
 */
#include "mainwindow/VideoPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "mainwindow/IdleLogo.h"

namespace qv {

QSize LogoScaleSize(const QSize& panel, const QSize& picture, bool resize) {
    const int w = picture.width(), h = picture.height();
    if (!resize || panel.width() <= 0 || panel.height() <= 0 || w <= 0 || h <= 0)
        return picture;
    double scale = double(panel.height()) / h;
    // A panel taller in proportion than the picture is limited by its width. A 400x200 picture in
    // an 800x600 panel has 0.75 > 0.5, so the scale is 800/400 = 2 and the result 800x400;
    // LogoRect then places it at (0, 100).
    if (double(panel.height()) / panel.width() > double(h) / w)
        scale = double(panel.width()) / w;
    return QSize(int(w * scale), int(h * scale));
}

QRect LogoRect(const QSize& panel, const QSize& picture, bool resize) {
    const QSize size = LogoScaleSize(panel, picture, resize);
    return QRect(QPoint((panel.width() - size.width()) / 2, (panel.height() - size.height()) / 2), size);
}

TVideoPanel::TVideoPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("pnVideo");
    // Qt no longer clears the background with this attribute, so paintEvent must fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
}

void TVideoPanel::SetSurface(QWidget* surface) {
    FSurface = surface;
    if (!surface)
        return;
    surface->setParent(this);
    surface->setGeometry(rect());
    // Reparenting hides a widget, so it has to be shown again explicitly.
    surface->show();
}

void TVideoPanel::SetVideoShown(bool shown) {
    FVideoShown = shown;
    if (shown)
        FNotice.clear();
    if (FSurface) {
        FSurface->setGeometry(rect());
        FSurface->setVisible(shown);
    }
    update();
}

void TVideoPanel::SetSkinLogo(const QImage& logo, bool drawn) {
    bmpSkinLogo = logo;
    FSkinLogoDrawn = drawn;
    update();
}

void TVideoPanel::SetCover(const QImage& cover) {
    bmpCover = cover;
    update();
}

void TVideoPanel::ShowLogo(bool showSkinLogo) {
    bmpLogo = bmpSkinLogo;
    // FLogoDrawn is latched with the image, so a later SetSkinLogo cannot mix the new flag with
    // the old picture.
    FLogoDrawn = FSkinLogoDrawn;
    FShowingSkinLogo = true;
    FDisplayLogo = showSkinLogo;
    update();
}

void TVideoPanel::ShowCover(bool showCover) {
    bmpLogo = bmpCover;
    FShowingSkinLogo = false;
    FDisplayLogo = showCover;
    update();
}

void TVideoPanel::SetNotice(const QString& text) {
    FNotice = text;
    update();
}

void TVideoPanel::HideImage() {
    FDisplayLogo = false;
    update();
}

void TVideoPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FVideoShown ? QColor(Qt::black) : FBgColor);
    const QRect target = IdlePictureRect();
    if (!target.isEmpty() && LogoDrawn()) {
        PaintIdleLogo(painter, target);
    } else if (!target.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, bmpLogo);
    }
    if (!FVideoShown && !FNotice.isEmpty())
        PaintNotice(painter);
}

// The notice in the lower part of the panel, light on a dark band so any picture keeps it readable.
void TVideoPanel::PaintNotice(QPainter& painter) {
    QFont font = painter.font();
    // A height of 1080 gives 38 pixels; a height of 280 would give 10 and is raised to 14.
    font.setPixelSize(std::clamp(height() / 28, 14, 48));
    painter.setFont(font);
    const int margin = font.pixelSize();
    const QRect area(margin, height() * 3 / 4, width() - 2 * margin, height() / 4 - margin);
    // The text is measured first because the band must be painted beneath it.
    const QRect text =
        painter.boundingRect(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, FNotice);
    painter.fillRect(text.adjusted(-margin / 2, -margin / 4, margin / 2, margin / 4), QColor(0, 0, 0, 170));
    painter.setPen(QColor(235, 235, 240));
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, FNotice);
}

QRect TVideoPanel::IdlePictureRect() const {
    if (FVideoShown || !FDisplayLogo || bmpLogo.isNull())
        return QRect();
    return LogoRect(size(), bmpLogo.size(), FCoverResize);
}

void TVideoPanel::resizeEvent(QResizeEvent*) {
    if (FSurface)
        FSurface->setGeometry(rect());
}

}  // namespace qv
