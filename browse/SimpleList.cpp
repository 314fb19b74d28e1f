/*
 * Draws a list whose item texts carry their fields separated by "|". CQVSimpList holds the
 * colours, the icons and the way a row finds its icon; the delegate reads them back through the
 * list at each paint, so the setters need only ask for a repaint or a new layout.
 */
#include "browse/SimpleList.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "foundation/DialogRows.h"
#include "foundation/QVSysStringsHelper.h"

namespace qv {

namespace {

class TSimpListDelegate : public QStyledItemDelegate {
public:
    explicit TSimpListDelegate(CQVSimpList* list) : QStyledItemDelegate(list), List(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const int h = QFontMetrics(option.font).height();
        const int icon = List->Images().isEmpty() ? 0 : List->Images().first().height();
        // The first icon's height stands for the whole set, which fits the uniform item sizes the
        // list asks for.
        return {option.rect.width(), CQVSimpList::RowHeight(h, icon)};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        const QString text = index.data().toString();
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        p->fillRect(r, selected ? List->Color(1) : option.palette.base().color());
        if (option.state & QStyle::State_HasFocus)
            p->fillRect(QRect(r.left(), r.top(), 2, r.height()), List->Color(3));
        int left = 8;
        const QList<QPixmap>& images = List->Images();
        if (!images.isEmpty()) {
            bool ok = true;
            const int icon = List->ExtractIndex() ? QVParseStr(text, 3, "|").toInt(&ok) : index.row();
            // A third field that is not a number clears ok, so such a row gets no icon instead of
            // icon 0. The text stays indented by the first icon's width either way, which keeps
            // the titles in one column.
            if (ok && icon >= 0 && icon < images.size())
                p->drawPixmap(r.left() + 8, r.top() + (r.height() - images[icon].height()) / 2, images[icon]);
            left = images.first().width() + 16;
        }
        p->setPen(List->Color(0));
        p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        const int h = QFontMetrics(option.font).height();
        // The two lines sit around the middle with a gap of 4: in a row 40 high with h = 16, the
        // title starts at 2 and the second line at 22, both from the row's top.
        const int top = r.top() + r.height() / 2 - 2 - h;
        p->setPen(selected ? List->Color(2) : option.palette.text().color());
        QFont bold = option.font;
        bold.setBold(true);
        p->setFont(bold);
        const int width = r.width() - left - 4;
        p->drawText(QRect(r.left() + left, top, width, h),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QFontMetrics(bold).elidedText(QVParseStr(text, 1, "|"), Qt::ElideRight, width));
        p->setFont(option.font);
        p->drawText(QRect(r.left() + left, top + h + 4, width, h),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QFontMetrics(option.font).elidedText(QVParseStr(text, 2, "|"), Qt::ElideMiddle, width));
        // The pen and the font were changed above, so the painter goes back as it came for the
        // next row.
        p->restore();
    }

private:
    CQVSimpList* List;
};

}  // namespace

CQVSimpList::CQVSimpList(QWidget* parent) : QListWidget(parent) {
    // The view does not own its delegate; the list is passed as parent and deletes it.
    setItemDelegate(new TSimpListDelegate(this));
    setUniformItemSizes(true);
    const quint32 defaults[4] = {15780517, 15780517, 0, 16711680};
    for (int i = 0; i < 4; ++i)
        SetColors(i, defaults[i]);
}

void CQVSimpList::SetColors(int index, quint32 value) {
    if (index < 0 || index > 3)
        return;
    FColors[index] = ColorFromRef(value);
    viewport()->update();
}

QColor CQVSimpList::Color(int index) const {
    return index >= 0 && index < 4 ? FColors[index] : QColor();
}

void CQVSimpList::SetImages(const QList<QPixmap>& images, bool extractIndex) {
    FImages = images;
    FExtractIndex = extractIndex;
    // Row heights follow the icon height, so a repaint alone would leave the old ones.
    doItemsLayout();
}

int CQVSimpList::RowHeight(int h, int iconHeight) {
    // With h = 16, an icon of 48 is over 32 and gives 56; an icon of 32 is not, and the text rule
    // gives max(40, 40) = 40.
    if (iconHeight > 2 * h)
        return iconHeight + 8;
    return std::max(2 * h + 8, 40);
}

}  // namespace qv
