/*
 * Keeps the scroll position and the selected, hovered and current rows of a list, and turns mouse,
 * wheel and key events into changes of them. The scroll bar owns the position: ScrollTo moves the
 * bar, and scrollContentsBy copies its value into FVScroll, from which ItemAt and ItemRect convert
 * between points and rows. Changes to the rows or their height go through Changed, which does
 * nothing while updates are held. Painting lays down a row's background first and then lets the
 * derived class draw its content.
 */
#include "skin/QVPickerList.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace qv {

TQVPickerList::TQVPickerList(QWidget* parent) : QAbstractScrollArea(parent) {
    const QPalette pal = palette();
    CaptionColor = FromQColor(pal.color(QPalette::WindowText));
    InfoColor = FromQColor(pal.color(QPalette::PlaceholderText));
    SelectedCaptionColor = FromQColor(pal.color(QPalette::WindowText));
    SelectedInfoColor = FromQColor(pal.color(QPalette::HighlightedText));
    SelectedColor = FromQColor(pal.color(QPalette::Highlight));
    HighlightColor = FromQColor(pal.color(QPalette::Link));
    CurrentColor = HilitColor(SelectedColor, 180);
    QPalette white = pal;
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    // A bar that is always shown keeps the viewport's width, and so the rows' width, the same
    // whether or not the rows fit.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events would come only while a button is held and hovering would mark
    // no row.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before painting, so paintEvent has to cover the area below
    // the last row as well.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    resize(250, 150);
}

void TQVPickerList::EndUpdate() {
    // A call without a matching BeginUpdate is ignored. Holds nest, and only the outermost
    // EndUpdate refreshes the list.
    if (FLockUpdate < 1)
        return;
    if (--FLockUpdate == 0)
        Changed();
}

void TQVPickerList::Changed() {
    if (Locked())
        return;
    Recalc();
    viewport()->update();
}

int TQVPickerList::ItemHeight() const {
    // A fixed height of 0 means "ask the derived class". The result is at least 1 because ItemAt
    // and paintEvent divide by it.
    return FItemHeight > 0 ? FItemHeight : std::max(1, ComputeItemHeight());
}

void TQVPickerList::SetItemHeight(int height) {
    FItemHeight = std::max(0, height);
    Changed();
}

int TQVPickerList::ItemAt(const QPoint& p) const {
    const int i = (p.y() + FVScroll) / ItemHeight();
    // The sum is tested too, since integer division rounds towards zero: -5 / 20 is 0 and would
    // name row 0 for a point above the list. Scrolled by 30 with rows of 20, y = 15 gives 45 / 20,
    // row 2.
    return p.y() + FVScroll >= 0 && i < GetItemCount() ? i : -1;
}

QRect TQVPickerList::ItemRect(int i) const {
    return QRect(0, i * ItemHeight() - FVScroll, viewport()->width(), ItemHeight());
}

void TQVPickerList::Recalc() {
    const int total = GetItemCount() * ItemHeight(), page = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(LineStep());
    bar->setPageStep(std::max(page, 1));
    bar->setRange(0, std::max(0, total - page));
    // A smaller range can pull the bar's value down, so the position is read back. Ten rows of 20
    // in a page of 150 allow 0..50.
    FVScroll = bar->value();
}

void TQVPickerList::ScrollTo(int offset) {
    verticalScrollBar()->setValue(
        std::max(0, std::min(offset, GetItemCount() * ItemHeight() - viewport()->height())));
}

void TQVPickerList::scrollContentsBy(int, int) {
    FVScroll = verticalScrollBar()->value();
    viewport()->update();
}

void TQVPickerList::RepaintItem(int i) {
    if (i >= 0 && i < GetItemCount())
        viewport()->update(ItemRect(i));
}

void TQVPickerList::SetItemIndex(int index) {
    index = ShownIndex(index);
    const int h = ItemHeight(), height = viewport()->height();
    int offset = FVScroll;
    // Scrolls just far enough to show the whole row: with rows of 20 and a height of 150, row 9
    // from position 0 needs 200 - 150 = 50.
    if ((index + 1) * h - FVScroll > height)
        offset = (index + 1) * h - height;
    if (index * h - FVScroll < 0)
        offset = std::max(0, index * h);
    // Scrolling comes before the repaints, because RepaintItem works out the rectangles from the
    // new position. The signal comes last, so a handler already reads the new index, and it is
    // sent even when the index is unchanged.
    if (offset != FVScroll)
        ScrollTo(offset);
    const int old = FItemIndex;
    FItemIndex = index;
    RepaintItem(old);
    RepaintItem(index);
    emit SelectItem(index);
}

void TQVPickerList::SetCurrentItem(int index) {
    const int old = FCurrentItem;
    FCurrentItem = ShownIndex(index);
    RepaintItem(old);
    RepaintItem(FCurrentItem);
}

void TQVPickerList::SetHighlight(int index) {
    if (index == FHighlightItem)
        return;
    RepaintItem(FHighlightItem);
    FHighlightItem = index;
    RepaintItem(index);
}

void TQVPickerList::PaintBackground(QPainter& p, int i, const QRect& r) {
    const quint32 control = FromQColor(palette().color(QPalette::Base));
    const quint32 c = i == FCurrentItem ? CurrentColor : control;
    // Selection wins over hovering, which then only strengthens the tint from 100 to 200; the
    // current row's colour shows when neither applies.
    if (i == FItemIndex) {
        GradientBar(p, r.x(), r.y(), r.width(), r.height(), HilitColor(SelectedColor, 100), HighlightColor,
                    i == FHighlightItem ? 200 : 100);
        if (FFocused) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = r.adjusted(1, 1, -1, -1);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    } else if (i == FHighlightItem) {
        GradientBar(p, r.x(), r.y(), r.width(), r.height(), BlendColor(c, HilitColor(SelectedColor, 250), 0),
                    HighlightColor, 30);
    } else {
        const int half = r.width() / 2;
        FillRect(p, r.x(), r.y(), half, r.height(), c);
        GradientRect(p, r.x() + half, r.y(), r.width() - half, r.height(), c, HilitColor(c, -10), false,
                     false);
        // The last pixel row is drawn over the fill as a separating line.
        GradientRect(p, r.x(), r.bottom(), r.width(), 1, HilitColor(c, -100), HilitColor(c, -10), false,
                     false);
    }
}

void TQVPickerList::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    const int h = ItemHeight(), count = GetItemCount();
    // Only rows touching the damaged area are drawn: the loop starts at the row holding its top
    // edge and stops below its bottom.
    const int first = std::max(0, (e->rect().top() + FVScroll) / h);
    for (int i = first; i < count; ++i) {
        const QRect r = ItemRect(i);
        if (r.top() > e->rect().bottom())
            break;
        // PaintItem may leave any pen or font set; restoring keeps them out of the next row.
        p.save();
        PaintBackground(p, i, r);
        PaintItem(p, i, r);
        p.restore();
    }
    const int below = count * h - FVScroll;
    if (below < viewport()->height())
        p.fillRect(
            QRect(0, std::max(0, below), viewport()->width(), viewport()->height() - std::max(0, below)),
            palette().color(QPalette::Base));
}

void TQVPickerList::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // The viewport's height is the page size, so the scroll range changes with it.
    Recalc();
}

void TQVPickerList::mousePressEvent(QMouseEvent* e) {
    setFocus();
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint at = e->position().toPoint();
    // A press on a link leaves the selection alone; a press below the last row clears it.
    if (!PressOnLink(at))
        SetItemIndex(ItemAt(at));
}

void TQVPickerList::mouseMoveEvent(QMouseEvent* e) {
    SetHighlight(ItemAt(e->position().toPoint()));
    HoverMoved(e->position().toPoint());
}

void TQVPickerList::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && FItemIndex >= 0 && !PressOnLink(e->position().toPoint()))
        emit AcceptItem();
}

void TQVPickerList::leaveEvent(QEvent* e) {
    SetHighlight(-1);
    HoverLeft();
    QAbstractScrollArea::leaveEvent(e);
}

void TQVPickerList::wheelEvent(QWheelEvent* e) {
    FWheelRest += e->angleDelta().y();
    // Fine wheels send parts of a notch, which add up here: three deltas of 50 make 150, one notch
    // with 30 left over. Truncation keeps the remainder's sign, so it works in both directions.
    const int notches = FWheelRest / 120;
    FWheelRest -= notches * 120;
    if (notches != 0)
        ScrollTo(FVScroll - notches * WheelStep());
    e->accept();
}

void TQVPickerList::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            if (FItemIndex > 0)
                SetItemIndex(FItemIndex - 1);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            // With nothing selected the index is -1, so this selects row 0; in an empty list -1 <
            // -1 fails and nothing happens. There is no wrap at either end.
            if (FItemIndex < GetItemCount() - 1)
                SetItemIndex(FItemIndex + 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (FItemIndex >= 0)
                emit AcceptItem();
            break;
        default:
            QAbstractScrollArea::keyPressEvent(e);
    }
}

void TQVPickerList::focusInEvent(QFocusEvent* e) {
    FFocused = true;
    // The focus frame is drawn on the selected row alone, so no other row needs repainting.
    RepaintItem(FItemIndex);
    QAbstractScrollArea::focusInEvent(e);
}

void TQVPickerList::focusOutEvent(QFocusEvent* e) {
    FFocused = false;
    RepaintItem(FItemIndex);
    QAbstractScrollArea::focusOutEvent(e);
}

}  // namespace qv
