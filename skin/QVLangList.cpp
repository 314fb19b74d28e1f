/*
 * Draws the rows of a language picker and derives their height and colours from the row data.
 * AddItem fills a row while updates are held; once the hold ends, the base class asks
 * ComputeItemHeight for the height and schedules a repaint. PaintItem then draws over the
 * background the base class has painted, with pens from CaptionPen and AuthorPen. Flag pictures
 * and mark texts are looked up at paint time, so they may be set before or after the rows.
 */
#include "skin/QVLangList.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace qv {

TQVLangList::TQVLangList(QWidget* parent) : TQVPickerItems(parent) {}

TQVLangListItem* TQVLangList::AddItem(const QString& lang, const QString& caption, const QString& author,
                                      const QString& updatedBy, bool oldVersion, bool isBuiltIn,
                                      const QString& flagImg) {
    // Add reports a change at once; the hold delays the recalculation until the fields that decide
    // the row height are filled.
    BeginUpdate();
    TQVLangListItem* item = Add();
    bool ok = false;
    // " 12 " gives 12; an empty text fails to parse and gives -1. A parsed number is not checked
    // here, because PaintItem skips an index outside the pictures.
    const int flag = flagImg.trimmed().toInt(&ok);
    *item = {lang, caption, author, updatedBy, oldVersion, isBuiltIn, ok ? flag : -1};
    EndUpdate();
    return item;
}

void TQVLangList::SetFlagImages(const QList<QImage>& flags) {
    FFlagImages = flags;
    viewport()->update();
}

void TQVLangList::SetOldVersionText(const QString& text) {
    FOldVersionText = text;
    viewport()->update();
}

void TQVLangList::SetBuiltInText(const QString& text) {
    FBuiltInText = text;
    viewport()->update();
}

// The lines the rows use (the name; the author when a row names one; the translator's credit when a row
// has one) with a margin of 4 above and below: no empty band stays under the text.
int TQVLangList::ComputeItemHeight() const {
    const int h = QFontMetrics(font()).height();
    const auto any = [this](QString TQVLangListItem::*field) {
        return std::any_of(FItems.begin(), FItems.end(),
                           [field](const auto& item) { return !((*item).*field).trimmed().isEmpty(); });
    };
    // One row with a credit heightens all rows, and a credit also reserves the author line above
    // it. With h = 16 a row takes 24 for the name alone, 40 with an author and 60 with a credit.
    const bool credits = any(&TQVLangListItem::UpdatedBy);
    return 8 + h + (any(&TQVLangListItem::Author) || credits ? h : 0) + (credits ? h + 4 : 0);
}

void TQVLangList::HoverLeft() {
    viewport()->setCursor(Qt::ArrowCursor);
}

void TQVLangList::enterEvent(QEnterEvent* e) {
    viewport()->setCursor(Qt::PointingHandCursor);
    TQVPickerList::enterEvent(e);
}

QColor TQVLangList::CaptionPen(int i) const {
    const TQVLangListItem* item = GetItem(i);
    // The order decides: a row that is both built in and outdated gets the red pen, and both marks
    // win over the selection.
    if (item && item->IsBuiltIn)
        return Qt::red;
    if (item && item->OldVersion)
        return Qt::gray;
    return ToQColor(i == FItemIndex ? SelectedCaptionColor : CaptionColor);
}

// A selected row is light in its upper half and dark below, as in the skin list: the upper lines keep the
// caption's pen there so that they stay readable.
QColor TQVLangList::AuthorPen(int i, bool upperHalf) const {
    const TQVLangListItem* item = GetItem(i);
    if (item && item->OldVersion)
        return QColor(192, 192, 192);
    if (i != FItemIndex)
        return ToQColor(InfoColor);
    return ToQColor(upperHalf ? SelectedCaptionColor : SelectedInfoColor);
}

void TQVLangList::PaintItem(QPainter& p, int i, const QRect& row) {
    const TQVLangListItem& item = *FItems[size_t(i)];
    const QRect r = row.adjusted(4, 4, -4, -4);
    const int h = QFontMetrics(font()).height();
    QFont bold = font(), normal = font();
    bold.setBold(true);
    if (item.FlagIndex >= 0 && item.FlagIndex < FFlagImages.size())
        p.drawImage(r.topLeft(), FFlagImages[item.FlagIndex]);
    p.setFont(bold);
    p.setPen(CaptionPen(i));
    // The texts start 19 pixels in, to the right of the flag drawn at the row's left edge.
    const QRect captionLine(r.left() + 19, r.top() - 1, r.width() - 19, h);
    p.drawText(captionLine, Qt::AlignLeft | Qt::AlignVCenter, item.Caption);
    p.setPen(AuthorPen(i, true));
    if (item.OldVersion)
        p.drawText(captionLine, Qt::AlignRight | Qt::AlignVCenter, FOldVersionText);
    if (item.IsBuiltIn)
        p.drawText(captionLine, Qt::AlignRight | Qt::AlignVCenter, FBuiltInText);
    p.setFont(normal);
    p.drawText(QRect(r.left() + 19, r.top() - 1 + h, r.width() - 19, h), Qt::AlignLeft | Qt::AlignVCenter,
               item.Author);
    if (!item.UpdatedBy.isEmpty()) {
        p.setPen(AuthorPen(i, false));
        QFont underlined = normal;
        underlined.setUnderline(true);
        p.setFont(underlined);
        p.drawText(QRect(r.left() + 19, r.top() - 1 + 2 * h + 4, r.width() - 19, h),
                   Qt::AlignLeft | Qt::AlignVCenter, "Updated by " + item.UpdatedBy);
    }
}

}  // namespace qv
