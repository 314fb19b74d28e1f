/*
 * Draws a scrolling list whose row contents come from a callback, and keeps its numbers in a
 * widget-free state object. Key, mouse and wheel handlers pass their input to the state, which
 * clamps the values and fires the index events; SyncScrollBar then copies the result to the scroll
 * bar and a repaint is asked for. When the bar itself moves, OnChenge carries its position back.
 * Rows are fetched afresh at each paint, so an owner whose rows change under the same count and
 * index has to call update().
 */
#include "skin/jsListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "skin/SkinScroll.h"

namespace qv {

bool IsPictureFull(const QPixmap* picture) {
    return picture && !picture->isNull() && !picture->size().isEmpty();
}

// ---- TjsListState ----

void TjsListState::SetHeight(int height) {
    // 150 pixels with 40-pixel rows give 3 whole rows. The position is then set again because a
    // taller list has a shorter scroll range.
    VisibleItemsCount = ItemHeight > 0 ? std::max(height, 0) / ItemHeight : 0;
    SetScrollPos(ScrollPos);
}

void TjsListState::ApplyRowMinima(int itemHgt, int signHgt, bool showSign, int pictureHeight, int height) {
    // Texts of 20 and 15 pixels need 44 with the sign and 29 without; a 48-pixel picture raises
    // either to 54. Turning the sign off later keeps the larger height.
    ItemHeight = std::max(ItemHeight, showSign ? itemHgt + signHgt + 9 : itemHgt + 9);
    ItemHeight = std::max(ItemHeight, pictureHeight + 6);
    SetHeight(height);
}

void TjsListState::SetScrollPos(int pos) {
    ScrollPos = std::clamp(pos, 0, std::max(ScrollLength(), 0));
}

void TjsListState::ScrollIntoView() {
    // With 4 whole rows from top item 0, selecting item 5 sets (5 - 4 + 1) * 8 = 16, so items 2 to
    // 5 show. When no whole row fits, this goes one item too far and the next step takes it back.
    if (ItemIndex >= TopItem() + VisibleItemsCount - 1)
        SetScrollPos((ItemIndex - VisibleItemsCount + 1) * kScrollUnits);
    if (ItemIndex < TopItem())
        SetScrollPos(ItemIndex * kScrollUnits);
}

void TjsListState::SetItemIndex(int v) {
    if (v == ItemIndex)
        return;
    if (BeforeIndexChange)
        BeforeIndexChange();
    // The lower bound is applied last: in an empty list min gives -1 and the index still ends at
    // 0.
    ItemIndex = std::max(std::min(v, ItemsCount - 1), 0);
    ScrollIntoView();
    if (AfterIndexChange)
        AfterIndexChange();
}

void TjsListState::SetItemsCount(int v) {
    if (v == ItemsCount)
        return;
    ItemsCount = std::max(v, 0);
    if (ItemIndex >= ItemsCount)
        SetItemIndex(ItemsCount - 1);
    SetScrollPos(ScrollPos);
}

bool TjsListState::KeyTarget(int key, int& index) const {
    switch (key) {
        case Qt::Key_Up:
            index = ItemIndex - 1;
            return true;
        case Qt::Key_Down:
            index = ItemIndex + 1;
            return true;
        case Qt::Key_Home:
            index = 0;
            return true;
        case Qt::Key_End:
            index = ItemsCount - 1;
            return true;
        case Qt::Key_PageUp:
            // Paging keeps one row of overlap: with 5 rows, item 10 goes to 6 here and to 14 on
            // PageDown. The result may lie outside the list; SetItemIndex clamps it.
            index = ItemIndex - VisibleItemsCount + 1;
            return true;
        case Qt::Key_PageDown:
            index = ItemIndex + VisibleItemsCount - 1;
            return true;
        default:
            return false;
    }
}

int TjsListState::ItemAt(int y) const {
    if (ItemsCount <= 0 || ItemHeight <= 0 || y < 0)
        return -1;
    // A point below the last row of a short list picks the last item: y 200 with 40-pixel rows and
    // 3 items gives min(5, 2) = 2.
    return std::min(y / ItemHeight, ItemsCount - 1) + TopItem();
}

void TjsListState::Wheel(int step, bool scrollView) {
    if (!scrollView)
        SetItemIndex(ItemIndex + step);
    else if (ScrollBarVisible())
        SetScrollPos(ScrollPos + step * kScrollUnits);
}

QColor ItemTextColor(const QString& text, const QColor& fontColor, const QColor& dirsColor,
                     const QColor& filesColor, const QColor& itemClr, bool selected,
                     const QColor& underSelected) {
    QColor c = fontColor;
    // Both colours must be valid. The list box starts with both black, so its font colour shows
    // only once one of them is set invalid.
    if (dirsColor.isValid() && filesColor.isValid())
        c = text.startsWith('[') && text.endsWith(']') ? dirsColor : filesColor;
    if (itemClr.isValid())
        c = itemClr;
    if (selected && underSelected.isValid())
        c = underSelected;
    return c;
}

// ---- TjsCustomListBox ----

namespace {
const char* const kMeasureText = "QTYFGJZ196qypidfghjklb";
}  // namespace

TjsCustomListBox::TjsCustomListBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // OnItemIndexChanged runs before the move, with the old index still current; OnItemIndexChange
    // runs after it.
    L.BeforeIndexChange = [this] { Fire(OnItemIndexChanged); };
    L.AfterIndexChange = [this] { Fire(OnItemIndexChange); };
    FWScroll = new TSkinScroll(this);
    FWScroll->setFocusPolicy(Qt::NoFocus);
    FWScroll->SetSmallChange(8);
    FWScroll->SetLargeChange(16);
    FWScroll->SetLength(24);
    FWScroll->SetPosition(0);
    FWScroll->SetScrollSpeed(70);
    FWScroll->OnChenge = [this] {
        if (FSyncing)
            return;
        L.ScrollPos = FWScroll->Position();
        update();
    };
    // Taken before setFont so that the sign keeps the widget's initial font.
    FSignFont = font();
    QFont f = font();
    f.setPointSize(12);
    f.setBold(true);
    // This sends a font change at once, which reaches GetItemHeight and the scroll bar, so the bar
    // must exist by now.
    setFont(f);
    FSelectedColor = QColor(0x00, 0x80, 0xC0);
    resize(250, 150);
    // A hidden widget gets its resize event only when shown, so the rows are counted here for the
    // new height.
    GetItemHeight();
}

void TjsCustomListBox::Fire(const std::function<void()>& event) {
    if (event)
        event();
}

void TjsCustomListBox::SetColor(QColor& field, const QColor& c) {
    if (field == c)
        return;
    field = c;
    update();
}

void TjsCustomListBox::SetItemIndex(int v) {
    if (v == L.ItemIndex)
        return;
    L.SetItemIndex(v);
    SyncScrollBar();
    update();
}

void TjsCustomListBox::SetItemsCount(int v) {
    if (v == L.ItemsCount)
        return;
    L.SetItemsCount(v);
    SyncScrollBar();
    update();
}

void TjsCustomListBox::SetItemHeight(int v) {
    L.ItemHeight = v;
    GetItemHeight();
}

void TjsCustomListBox::SetSignFont(const QFont& f) {
    FSignFont = f;
    GetItemHeight();
}

void TjsCustomListBox::SetShowSign(bool on) {
    FShowSign = on;
    GetItemHeight();
}

void TjsCustomListBox::SetPictureWidth(int v) {
    FPictureWidth = std::max(v, 0);
    update();
}

void TjsCustomListBox::SetPictureHeight(int v) {
    FPictureHeight = std::max(v, 0);
    GetItemHeight();
}

const QImage& TjsCustomListBox::SkinScrollImage() const {
    return FWScroll->SkinBitmap();
}

void TjsCustomListBox::SetSkinScrollImage(const QImage& skin) {
    FWScroll->SetSkinBitmap(skin);
    // Lays the bar out again with its current width; the handler does not use its event, so null
    // will do.
    resizeEvent(nullptr);
}

void TjsCustomListBox::GetItemHeight() {
    ItemHgt = QFontMetrics(font()).boundingRect(kMeasureText).height();
    SignHgt = QFontMetrics(FSignFont).boundingRect(kMeasureText).height();
    L.ApplyRowMinima(ItemHgt, SignHgt, FShowSign, FPictureHeight, height());
    SyncScrollBar();
    update();
}

void TjsCustomListBox::SyncScrollBar() {
    // Without the flag, a change the bar reports during these steps could overwrite L.ScrollPos
    // before it is passed on.
    FSyncing = true;
    FWScroll->setVisible(L.ScrollBarVisible());
    FWScroll->SetLength(L.ScrollLength());
    FWScroll->SetPosition(L.ScrollPos);
    FSyncing = false;
}

void TjsCustomListBox::GetItems(int index, QPixmap& picture, QString& item, QString& sign, QColor& clr) {
    if (OnGetItems)
        OnGetItems(this, index, picture, item, sign, clr);
}

void TjsCustomListBox::Draw(QImage& target) {
    target.fill(FBackColor);
    QPainter p(&target);
    const int h = L.ItemHeight;
    const int top = L.TopItem();
    for (int k = 0; k <= L.LastRow(); ++k) {
        const int i = top + k;
        const int y = k * h;
        QPixmap picture;
        QString item, sign;
        QColor clr;
        GetItems(i, picture, item, sign, clr);
        if (IsPictureFull(&picture)) {
            const int d = (h - FPictureHeight) / 2;
            p.drawPixmap(QRect(3, y + d, FPictureWidth, FPictureHeight), picture);
        }
        const bool selected = i == L.ItemIndex;
        if (selected)
            p.fillRect(QRect(1, y + 1, target.width() - 2, h - 2), FSelectedColor);
        p.setPen(ItemTextColor(item, FFontColor, FDirsColor, FFilesColor, clr, selected, FFontClrUnderSel));
        p.setFont(font());
        const int x = FPictureWidth + 9;
        const QRect text(x, y + (h - ItemHgt) / 2, std::max(target.width() - x - 4, 0), ItemHgt);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetrics(font()).elidedText(item, Qt::ElideRight, text.width()));
    }
}

QImage TjsCustomListBox::Picture() {
    // The bar is brought up to date first, since its width is left out of the picture. The image
    // needs at least one pixel each way to be painted on.
    SyncScrollBar();
    const int barWidth = L.ScrollBarVisible() ? FWScroll->width() : 0;
    QImage img(std::max(width() - barWidth, 1), std::max(height(), 1), QImage::Format_RGB32);
    Draw(img);
    return img;
}

void TjsCustomListBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Picture());
}

void TjsCustomListBox::resizeEvent(QResizeEvent*) {
    FWScroll->setGeometry(width() - FWScroll->width(), 0, FWScroll->width(), height());
    L.SetHeight(height());
    L.ScrollIntoView();  // the selection stays in sight when the box grows or shrinks
    SyncScrollBar();
    update();
}

void TjsCustomListBox::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange)
        GetItemHeight();
    QWidget::changeEvent(e);
}

// Tab reaches the key handlers (and through them the owner) instead of moving the focus.
bool TjsCustomListBox::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            keyPressEvent(static_cast<QKeyEvent*>(e));
            return true;
        }
    }
    return QWidget::event(e);
}

void TjsCustomListBox::keyPressEvent(QKeyEvent* e) {
    int index = 0;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Fire(OnDblClick);
    } else if (L.KeyTarget(e->key(), index)) {
        SetItemIndex(index);  // a move past either end reports a change with the index unchanged
    } else {
        // The base class ignores the key so that the parent gets it; reaching accept() would stop
        // that.
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void TjsCustomListBox::SelectAt(int y) {
    const int item = L.ItemAt(y);
    if (item >= 0)
        SetItemIndex(item);
}

void TjsCustomListBox::mousePressEvent(QMouseEvent* e) {
    if (HelpContext != 0 || !parentWidget() || !parentWidget()->isVisible())
        return;
    setFocus(Qt::MouseFocusReason);
    SelectAt(int(e->position().y()));
    update();
}

void TjsCustomListBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Fire(OnClick);
}

void TjsCustomListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends a double click in place of the second press, so the press is handled here; a left
    // release then fires OnClick again.
    mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        Fire(OnDblClick);
}

void TjsCustomListBox::wheelEvent(QWheelEvent* e) {
    FWheelRest += e->angleDelta().y();
    // A notch is 120 units and smaller turns add up: three events of 50 make 150, one step up, and
    // 30 stay for the next event.
    while (FWheelRest >= 120 || FWheelRest <= -120) {
        const int step = FWheelRest > 0 ? -1 : 1;  // a notch away from the user scrolls up
        FWheelRest += step * 120;
        L.Wheel(step, FWheelScroll);
    }
    SyncScrollBar();
    update();
    e->accept();
}

}  // namespace qv
