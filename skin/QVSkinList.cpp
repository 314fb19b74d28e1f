/*
 * Lays out a skin row as a picture on the left with text lines beside it, and makes the web
 * address clickable. LinkRect repeats the position at which PaintItem draws the address; LinkAt
 * tests points against it for both presses and hovering. FHighlightURL holds the row whose link is
 * under the mouse, or -1, and PaintItem colours that link differently.
 */
#include "skin/QVSkinList.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace qv {

TQVSkinList::TQVSkinList(QWidget* parent) : TQVPickerItems(parent) {}

TQVSkinListItem* TQVSkinList::AddItem(const QString& skin, const QImage& image, const QString& caption,
                                      const QString& author, const QString& version, const QString& url,
                                      const QString& comment) {
    // Holds the refresh that Add asks for until the fields are set. The list owns the returned
    // row, and the pointer ends with its deletion or with Clear.
    BeginUpdate();
    TQVSkinListItem* item = Add();
    *item = {skin, image, caption, author, version, url, comment};
    EndUpdate();
    return item;
}

void TQVSkinList::SetImageWidth(int width) {
    FImageWidth = std::max(1, width);
    viewport()->update();
}

void TQVSkinList::SetImageHeight(int height) {
    FImageHeight = std::max(1, height);
    // Drops any fixed row height, so that the height is computed from the new picture height, and
    // refreshes the list.
    SetItemHeight(0);
}

void TQVSkinList::SetNoImageText(const QString& text) {
    FNoImageText = text;
    viewport()->update();
}

QFont TQVSkinList::TextFont(bool bold) const {
    QFont f = font();
    f.setBold(bold);
    return f;
}

int TQVSkinList::ComputeItemHeight() const {
    const int m = QFontMetrics(font()).height();
    // Seven text lines or the picture with a margin of 4 above and below, whichever is taller:
    // with the default 92 and m = 16, max(112, 100) = 112.
    return std::max(7 * m, FImageHeight + 8);
}

int TQVSkinList::LineStep() const {
    return std::clamp(ItemHeight(), 10, 500);
}

QRect TQVSkinList::LinkRect(int i) const {
    const TQVSkinListItem* item = GetItem(i);
    if (!item || item->URL.isEmpty())
        return {};
    // Where PaintItem draws it: the second of the three lines that end the row.
    const QFontMetrics fm(TextFont(false));
    // Must stay in step with PaintItem. For row 0, unscrolled, with h = 16 and a row height of
    // 112, the link's top is 4 + 112 - 48 = 68, the same as y there.
    const int top = i * ItemHeight() - VScroll() + 4, h = QFontMetrics(font()).height();
    return QRect(FImageWidth + 8, top + ItemHeight() - 3 * h, fm.horizontalAdvance(item->URL), h);
}

int TQVSkinList::LinkAt(const QPoint& at) const {
    const int i = ItemAt(at);
    // A row without an address has an empty rectangle, which contains no point.
    return i >= 0 && LinkRect(i).contains(at) ? i : -1;
}

bool TQVSkinList::PressOnLink(const QPoint& at) {
    const int i = LinkAt(at);
    if (i < 0)
        return false;
    // Returning true after the signal tells the base class not to select the row.
    emit URLClick(FItems[size_t(i)]->URL);
    return true;
}

void TQVSkinList::HoverMoved(const QPoint& at) {
    const int link = LinkAt(at);
    viewport()->setCursor(link >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Moves within the same link repaint nothing. On a change both the old and the new row are
    // redrawn; RepaintItem ignores -1.
    if (link != FHighlightURL) {
        const int old = FHighlightURL;
        FHighlightURL = link;
        RepaintItem(old);
        RepaintItem(link);
    }
}

void TQVSkinList::HoverLeft() {
    const int old = FHighlightURL;
    FHighlightURL = -1;
    RepaintItem(old);
    viewport()->setCursor(Qt::ArrowCursor);
}

void TQVSkinList::PaintItem(QPainter& p, int i, const QRect& row) {
    const TQVSkinListItem& item = *FItems[size_t(i)];
    const QRect r = row.adjusted(4, 4, -4, -4);
    const bool selected = i == FItemIndex;
    const int h = QFontMetrics(font()).height();
    const QRect box(r.left(), row.top() + ItemHeight() / 2 - FImageHeight / 2, FImageWidth, FImageHeight);
    if (!item.Image.isNull()) {
        p.drawImage(box, item.Image);
    } else {
        p.setPen(ToQColor(InfoColor));
        // drawRect's outline reaches one pixel past the given width and height, so the frame is
        // shrunk to stay inside the box.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.drawText(QRect(r.left(), box.top(), FImageWidth + 8 - r.left(), FImageHeight), Qt::AlignCenter,
                   FNoImageText);
    }
    const int x = FImageWidth + 8, w = r.right() - x;
    const quint32 caption = selected ? SelectedCaptionColor : CaptionColor;
    const quint32 info = selected ? SelectedInfoColor : InfoColor;
    p.setFont(TextFont(true));
    p.setPen(ToQColor(caption));
    p.drawText(QRect(x, r.top(), w, h), Qt::AlignLeft | Qt::AlignVCenter, item.Caption);
    p.setFont(TextFont(false));
    p.drawText(QRect(x, r.top() + h, w, h), Qt::AlignLeft | Qt::AlignVCenter, item.Author);
    // Version, address and comment are placed from the row's end, apart from the title and author
    // at its top. With h = 16 and a row height of 112 they start at 52, 68 and 84 in the row.
    int y = r.top() + ItemHeight() - 4 * h;
    p.setPen(ToQColor(info));
    p.drawText(QRect(x, y, w, h), Qt::AlignLeft | Qt::AlignVCenter, item.Version);
    y += h;
    QFont link = TextFont(false);
    link.setUnderline(true);
    p.setFont(link);
    p.setPen(ToQColor(i == FHighlightURL ? HighlightColor : info));
    p.drawText(QRect(x, y, w, h), Qt::AlignLeft | Qt::AlignVCenter, item.URL);
    y += h;
    p.setFont(TextFont(false));
    p.setPen(ToQColor(info));
    p.drawText(QRect(x, y, w, h), Qt::AlignLeft | Qt::AlignVCenter, item.Comment);
}

}  // namespace qv
