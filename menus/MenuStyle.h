// The skinned look of the context menus: the seven colours of the skin's colour sheet, a 20-pixel
// image column (with the skin's background picture), the skin's check picture, the key text
// right-aligned. Menus of a skin without a colour sheet keep the native look.
#pragma once

#include <QColor>
#include <QImage>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace qv {

struct TMenuColors {
    QColor Bg = QColor(0xFF, 0xFF, 0xFF);
    QColor Font = QColor(0, 0, 0);
    QColor FontDisabled = QColor(0x80, 0x80, 0x80);
    QColor BrdSel = QColor(0x3D, 0x56, 0x9F);
    QColor FontSel = QColor(0, 0, 0);
    QColor BgSel = QColor(0xC5, 0xD1, 0xF3);
    QColor Separator = QColor(0xD2, 0xD2, 0xD2);

    // The colours of column 0, rows 0 to 6, of the colour sheet; the defaults for missing rows.
    static TMenuColors FromSheet(const QImage& sheet);
};

class TMenuStyle : public QProxyStyle {
public:
    TMenuStyle(const TMenuColors& colors, const QImage& checked, const QImage& background);

    const TMenuColors& Colors() const { return FColors; }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

    // Width and height of an item with this caption ("-" is a separator).
    static QSize ItemSize(const QString& caption, const QFontMetrics& metrics);

private:
    void DrawItem(const QStyleOptionMenuItem& item, QPainter* painter) const;

    TMenuColors FColors;
    QImage FChecked;
    QImage FBackground;  // the top-left 20 x 20 pixels of the skin's picture
};

}  // namespace qv
