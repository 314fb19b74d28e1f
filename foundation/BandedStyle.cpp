#include "foundation/BandedStyle.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QWidget>

namespace qv {

TBandedStyle::TBandedStyle(QStyle* base) : QProxyStyle(base) {}

void TBandedStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    const QRect area = option->rect;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int rows = std::max(1, int(kBandRows / std::ceil(ratio)));
    if (area.height() <= rows) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Each band is drawn into a picture of its own height: a style may set its own clip (the base
    // style's scroll bar does), but it cannot draw past the picture.
    QImage band((QSizeF(area.width(), rows) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    band.setDevicePixelRatio(ratio);
    for (int top = area.top(); top <= area.bottom(); top += rows) {
        band.fill(Qt::transparent);
        QPainter banded(&band);
        banded.setRenderHints(painter->renderHints());
        banded.setFont(painter->font());
        banded.translate(-area.left(), -top);
        QProxyStyle::drawComplexControl(control, option, &banded, widget);
        banded.end();
        painter->drawImage(QPoint(area.left(), top), band);
    }
}

void DrawInBands(QWidget* widget) {
    auto* style = new TBandedStyle(QStyleFactory::create(widget->style()->name()));
    style->setParent(widget);
    widget->setStyle(style);
}

}  // namespace qv
