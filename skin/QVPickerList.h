// The common part of the owner-drawn picker lists (skins, languages): rows of one height on a scrolled
// canvas, the selected, hovered and current rows, their painted backgrounds, keys, wheel and events.
#pragma once

#include <QAbstractScrollArea>

#include "skin/QVPaintHelpers.h"

namespace qv {

class TQVPickerList : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TQVPickerList(QWidget* parent = nullptr);

    virtual int GetItemCount() const = 0;
    void BeginUpdate() { ++FLockUpdate; }
    void EndUpdate();
    bool Locked() const { return FLockUpdate > 0; }

    int ItemIndex() const { return FItemIndex; }
    // -1 or a valid index: scrolled into view, repainted, and reported.
    void SetItemIndex(int index);
    int CurrentItem() const { return FCurrentItem; }
    // An index outside the list clears the mark.
    void SetCurrentItem(int index);
    int HighlightItem() const { return FHighlightItem; }
    int ItemHeight() const;
    void SetItemHeight(int height);
    int VScroll() const { return FVScroll; }
    // The row under a point of the viewport; -1 below the last.
    int ItemAt(const QPoint& p) const;
    // Row i's rectangle in the viewport.
    QRect ItemRect(int i) const;

    quint32 CaptionColor, InfoColor, SelectedCaptionColor, SelectedInfoColor, SelectedColor, HighlightColor,
        CurrentColor;

signals:
    void SelectItem(int index);
    void AcceptItem();

protected:
    virtual int ComputeItemHeight() const = 0;
    virtual void PaintItem(QPainter& p, int i, const QRect& r) = 0;
    virtual int WheelStep() const = 0;
    virtual int LineStep() const = 0;
    // Whether a left press at p belongs to a row's link (the list then handles it itself).
    virtual bool PressOnLink(const QPoint& at) = 0;
    virtual void HoverMoved(const QPoint& at) = 0;
    virtual void HoverLeft() = 0;
    // After items were added, deleted or cleared.
    void Changed();
    void Recalc();
    void ScrollTo(int offset);
    void RepaintItem(int i);
    void PaintBackground(QPainter& p, int i, const QRect& r);
    bool Focused() const { return FFocused; }
    int ShownIndex(int index) const { return index >= 0 && index < GetItemCount() ? index : -1; }

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    int FItemIndex = -1;
    int FHighlightItem = -1;
    int FCurrentItem = 0;

private:
    void SetHighlight(int index);
    int FItemHeight = 0;
    int FLockUpdate = 0;
    bool FFocused = false;
    int FVScroll = 0;
    int FWheelRest = 0;
};

}  // namespace qv
