// An owner-painted virtual list for the full-screen pickers: its rows live with the owner, which is
// asked for each visible row as it is painted (text, picture, colour). Large rows, colours for folder
// and file rows, keys, wheel and a skinned scroll bar at its right edge.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace qv {

class TSkinScroll;

// True when there is a picture and it is not empty.
bool IsPictureFull(const QPixmap* picture);

// The list's numbers, without a widget: selection, the first row shown and the rows that fit. The
// scroll position counts kScrollUnits per item.
class TjsListState {
public:
    static constexpr int kScrollUnits = 8;

    int ItemsCount = 3;
    int ItemIndex = 0;
    int ItemHeight = 0;
    int VisibleItemsCount = 0;
    int ScrollPos = 0;
    // Fired by SetItemIndex: before the change with the old index current, and after it.
    std::function<void()> BeforeIndexChange;
    std::function<void()> AfterIndexChange;

    bool ScrollBarVisible() const { return VisibleItemsCount < ItemsCount; }
    int ScrollLength() const {
        return ScrollBarVisible() ? (ItemsCount - VisibleItemsCount) * kScrollUnits : 0;
    }
    int TopItem() const { return ScrollPos / kScrollUnits; }
    // The last row painted, counted from the top item: one more than fits whole when the items go on
    // (the last one cut); -1 when nothing is painted.
    int LastRow() const { return std::min(VisibleItemsCount, ItemsCount - TopItem() - 1); }
    void SetHeight(int height);
    // Raises the row height to what the fonts and the picture need; never lowers it.
    void ApplyRowMinima(int itemHgt, int signHgt, bool showSign, int pictureHeight, int height);
    void SetScrollPos(int pos);
    // Moves the view so that the selected item shows whole.
    void ScrollIntoView();
    // Selects v (clamped) and brings it into view; nothing, not even the events, when v is current.
    void SetItemIndex(int v);
    void SetItemsCount(int v);
    // The index a navigation key leads to (Qt key code); false for a key that does not move.
    bool KeyTarget(int key, int& index) const;
    // The item under a point y pixels below the list's top; -1 for an empty list.
    int ItemAt(int y) const;
    // One wheel step down (+1) or up (-1): the view moves by one item when scrolling, else the selection.
    void Wheel(int step, bool scrollView);
};

// The colour of an item's text: the font's colour; with both folder and file colours set, the folder
// colour for "[name]" and the file colour for anything else; the row's own colour when it has one; the
// selection's text colour over all of these. An invalid colour stands for "none".
QColor ItemTextColor(const QString& text, const QColor& fontColor, const QColor& dirsColor,
                     const QColor& filesColor, const QColor& itemClr, bool selected,
                     const QColor& underSelected);

// The row source: fills the picture (may stay empty), the item text, the sign text and the row's own
// colour (left invalid for none).
using TGetItemsEvent = std::function<void(QObject* sender, int itemIndex, QPixmap& itemPicture,
                                          QString& itemString, QString& signString, QColor& itemClr)>;

class TjsCustomListBox : public QWidget {
    Q_OBJECT
public:
    explicit TjsCustomListBox(QWidget* parent = nullptr);

    int ItemIndex() const { return L.ItemIndex; }
    void SetItemIndex(int v);
    int ItemsCount() const { return L.ItemsCount; }
    void SetItemsCount(int v);
    int ItemHeight() const { return L.ItemHeight; }
    void SetItemHeight(int v);
    int VisibleItemsCount() const { return L.VisibleItemsCount; }
    int TopItem() const { return L.TopItem(); }

    QColor BackColor() const { return FBackColor; }
    void SetBackColor(const QColor& c) { SetColor(FBackColor, c); }
    QColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(const QColor& c) { SetColor(FSelectedColor, c); }
    void SetFontColorUnderSelected(const QColor& c) { SetColor(FFontClrUnderSel, c); }
    void SetDirectoriesColor(const QColor& c) { SetColor(FDirsColor, c); }
    void SetFilesColor(const QColor& c) { SetColor(FFilesColor, c); }
    // The colour of the item text when no other rule applies.
    void SetFontColor(const QColor& c) { SetColor(FFontColor, c); }

    const QFont& SignFont() const { return FSignFont; }
    void SetSignFont(const QFont& f);
    bool ShowSign() const { return FShowSign; }
    void SetShowSign(bool on);
    bool WheelScroll() const { return FWheelScroll; }
    void SetWheelScroll(bool on) { FWheelScroll = on; }
    int PictureWidth() const { return FPictureWidth; }
    void SetPictureWidth(int v);
    int PictureHeight() const { return FPictureHeight; }
    void SetPictureHeight(int v);
    const QImage& SkinScrollImage() const;
    void SetSkinScrollImage(const QImage& skin);
    TSkinScroll* ScrollBar() const { return FWScroll; }
    // While not 0, presses do not select (the second press of a double click that changed the list).
    int HelpContext = 0;

    TGetItemsEvent OnGetItems;
    std::function<void()> OnItemIndexChange;
    std::function<void()> OnItemIndexChanged;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

    // The list as it is drawn now.
    QImage Picture();

protected:
    virtual void GetItems(int index, QPixmap& picture, QString& item, QString& sign, QColor& clr);
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void SetColor(QColor& field, const QColor& c);
    void GetItemHeight();
    void SyncScrollBar();
    void Draw(QImage& target);
    void Fire(const std::function<void()>& event);
    void SelectAt(int y);

    TjsListState L;
    TSkinScroll* FWScroll;
    QFont FSignFont;
    bool FShowSign = true;
    bool FWheelScroll = true;
    QColor FBackColor = Qt::black;
    QColor FSelectedColor;
    QColor FFontClrUnderSel = Qt::black;
    QColor FDirsColor = Qt::black;
    QColor FFilesColor = Qt::black;
    QColor FFontColor = Qt::red;
    int ItemHgt = 0;
    int SignHgt = 0;
    int FPictureWidth = 0;
    int FPictureHeight = 0;
    int FWheelRest = 0;
    bool FSyncing = false;  // the list moves its own scroll bar: the bar's change does not come back
};

class TjsListBox : public TjsCustomListBox {
    Q_OBJECT
public:
    using TjsCustomListBox::TjsCustomListBox;
};

}  // namespace qv
