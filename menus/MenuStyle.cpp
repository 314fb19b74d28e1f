/*
 * Draws popup menus from seven skin colours and two pictures, on top of the base style. Sizing and
 * painting are separate passes: Qt asks for metrics and item sizes, then has the panel and its
 * rows painted. Both passes share the pixel constants and split the text at the first tab, so a
 * change in one needs its match in the other. Colours and pictures are set at construction and
 * only read afterwards. Requests that do not concern menus go to the base style.
 */
#include "menus/MenuStyle.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace qv {

namespace {

constexpr int kImageColumn = 20;
// Two pixels past the image column, so a wider column means moving the text too.
constexpr int kTextLeft = 22;
constexpr int kTextTop = 3;
constexpr int kKeyRightMargin = 5;
// Covers kTextLeft and leaves 20 pixels to the right of the caption.
constexpr int kWidthExtra = 42;
constexpr int kHeightExtra = 7;
constexpr int kSeparatorHeight = 3;
constexpr int kArrowWidth = 12;

// The caption as drawn: "&&" is one ampersand.
QString Unescaped(const QString& text) {
    QString out = text;
    return out.replace(QLatin1String("&&"), QLatin1String("&"));
}

}  // namespace

TMenuColors TMenuColors::FromSheet(const QImage& sheet) {
    TMenuColors c;
    // The order is the sheet's row order. A sheet 5 pixels high replaces Bg to FontSel and leaves
    // BgSel and Separator at their defaults.
    QColor* rows[] = {&c.Bg, &c.Font, &c.FontDisabled, &c.BrdSel, &c.FontSel, &c.BgSel, &c.Separator};
    for (int row = 0; row < 7; ++row) {
        if (!sheet.isNull() && row < sheet.height())
            *rows[row] = sheet.pixelColor(0, row);
    }
    return c;
}

TMenuStyle::TMenuStyle(const TMenuColors& colors, const QImage& checked, const QImage& background)
    : FColors(colors), FChecked(checked) {
    if (!background.isNull())
        FBackground = background.copy(0, 0, kImageColumn, kImageColumn);
}

// A caption 100 pixels wide in a font 15 high gives 142 x 22.
QSize TMenuStyle::ItemSize(const QString& caption, const QFontMetrics& metrics) {
    if (caption == QLatin1String("-"))
        return {kWidthExtra, kSeparatorHeight};
    const QString text = Unescaped(caption);
    return {metrics.horizontalAdvance(text) + kWidthExtra, metrics.height() + kHeightExtra};
}

QSize TMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return ItemSize(QStringLiteral("-"), item->fontMetrics);
    // The menu adds the width of the key column itself.
    const int tab = item->text.indexOf(QLatin1Char('\t'));
    // "Open\tCtrl+O" is measured as "Open" alone.
    QSize s = ItemSize(tab < 0 ? item->text : item->text.left(tab), item->fontMetrics);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        s.rwidth() += kArrowWidth;
    return s;
}

int TMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
        case PM_MenuPanelWidth:
            // Leaves room for the one-pixel outline that drawPrimitive puts around the panel.
            return 1;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuDesktopFrameWidth:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void TMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (element == PE_PanelMenu || element == PE_FrameMenu) {
        painter->save();
        // Only the panel is filled, before its outline; the frame element gets the outline alone.
        if (element == PE_PanelMenu)
            painter->fillRect(option->rect, FColors.Bg);
        painter->setPen(FColors.Separator);
        // A one-pixel pen draws the right and bottom edges just outside the rectangle, hence the
        // -1.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    if (element == CE_MenuEmptyArea) {
        painter->fillRect(option->rect, FColors.Bg);
        return;
    }
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // DrawItem changes pen, brush and font; restoring them keeps one row's settings out of the
    // next.
    painter->save();
    DrawItem(*item, painter);
    painter->restore();
}

void TMenuStyle::DrawItem(const QStyleOptionMenuItem& item, QPainter* painter) const {
    const QRect r = item.rect;
    painter->fillRect(r, FColors.Bg);
    const QRect column(r.left(), r.top(), kImageColumn, r.height());
    // The 20 x 20 picture is scaled to the column, so a row 22 high stretches it slightly.
    if (!FBackground.isNull())
        painter->drawImage(column, FBackground);
    painter->setPen(FColors.Separator);
    painter->drawRect(column.adjusted(0, 0, -1, -1));

    const bool enabled = item.state & State_Enabled;
    QColor text = enabled ? FColors.Font : FColors.FontDisabled;
    // A disabled item under the cursor keeps its plain look. For an enabled one the filled
    // rectangle also covers the image column, so the check or icon has to be drawn later.
    if ((item.state & State_Selected) && enabled) {
        painter->setPen(FColors.BrdSel);
        painter->setBrush(FColors.BgSel);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        text = FColors.FontSel;
    }
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        // Both corner points are inclusive: in a row 3 pixels high this fills just the middle
        // line, starting right of the image column.
        painter->fillRect(
            QRect(QPoint(r.left() + kImageColumn, r.top() + 1), QPoint(r.right(), r.bottom() - 1)),
            FColors.Separator);
        return;
    }
    const QPoint picture(r.left() + 2, r.top() + 2);
    // The check takes the icon's place, so a checked item does not show its icon; without a skin
    // picture a tick character stands in.
    if (item.checked && !FChecked.isNull())
        painter->drawImage(picture, FChecked);
    else if (item.checked)
        painter->drawText(QRect(picture, QSize(16, 16)), Qt::AlignCenter, QString(QChar(0x2713)));
    else if (!item.icon.isNull())
        painter->drawPixmap(picture, item.icon.pixmap(16, 16));

    const int tab = item.text.indexOf(QLatin1Char('\t'));
    const QString left = tab < 0 ? item.text : item.text.left(tab);
    const QString right = tab < 0 ? QString() : item.text.mid(tab + 1);
    const int textHeight = item.fontMetrics.height();
    // TextHideMnemonic drops the "&" marker without underlining and draws "&&" as one ampersand.
    const int flags = Qt::TextHideMnemonic | Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter->setPen(text);
    painter->setFont(item.font);
    painter->drawText(QRect(r.left() + kTextLeft, r.top() + kTextTop, r.width() - kTextLeft, textHeight),
                      flags, left);
    // With r.right() at 199 the key text ends at 194, or at 182 when a submenu arrow takes its 12
    // pixels.
    int rightEdge = r.right() - kKeyRightMargin;
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        // A copy, so the new rectangle and colours leave the item's own option alone. Three
        // palette roles are set so that the arrow matches the caption whichever of them the base
        // style reads.
        QStyleOption arrow = item;
        arrow.rect = QRect(r.right() - kArrowWidth, r.top(), kArrowWidth - 2, r.height());
        arrow.palette.setColor(QPalette::ButtonText, text);
        arrow.palette.setColor(QPalette::WindowText, text);
        arrow.palette.setColor(QPalette::Text, text);
        QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, nullptr);
        rightEdge -= kArrowWidth;
    }
    if (!right.isEmpty()) {
        // Measured with "&&" folded, as it is drawn; otherwise the key text would start too far
        // left.
        const int w = item.fontMetrics.horizontalAdvance(Unescaped(right));
        painter->drawText(QRect(rightEdge - w, r.top() + kTextTop, w + 1, textHeight), flags, right);
    }
}

}  // namespace qv
