// The graph view of the filters window: one box per element of the renderer's chain, with its pins and a
// small settings button, on a grey panel that draws the connections as arrows and follows the mouse when
// dragged.
#pragma once

#include <QList>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "playback/FilterGraph.h"

namespace qv {

class TFilterControl : public QWidget {
public:
    explicit TFilterControl(QWidget* parent);

    void AttachToFilter(const TGraphFilter& filter);
    const TGraphFilter& Filter() const { return FFilter; }
    QString Caption() const { return FFilter.Name; }
    int CaptionWidth() const;
    QToolButton* PropertyButton() const { return fBtn; }
    QPair<quint32, quint32> Colors() const { return {fColorFrom, fColorTo}; }

    std::function<void(TFilterControl*)> OnFocus;
    std::function<void(TFilterControl*)> OnOpen;  // double click or the settings button

protected:
    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    void PaintBG(QPainter& p);
    void PaintPins(QPainter& p);

    TGraphFilter FFilter;
    quint32 fColorFrom = 0xA4A0A0, fColorTo = 0xFFFFFF;
    QToolButton* fBtn;
};

class TFilterBox : public QWidget {
public:
    explicit TFilterBox(QWidget* parent);

    // Makes one box per element and lays them out.
    void EnumGraph(const QList<TGraphFilter>& graph);
    void Clear();
    const QList<TFilterControl*>& FltCtls() const { return FFltCtls; }
    TFilterControl* Selected() const { return FSelected; }
    // The focused box, else the last selected one; null for none.
    TFilterControl* FocusedFilter() const;
    int MaxFilterBoxX() const { return FMaxX; }
    int MaxFilterBoxY() const { return FMaxY; }

    std::function<void()> OnSelectFilter;
    std::function<void(TFilterControl*)> OnFilterDblClick;
    // A drag moved the mouse by this much: the view scrolls the other way.
    std::function<void(const QPoint& delta)> OnDrag;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void OnChangeFocus(TFilterControl* sender);

    QList<TFilterControl*> FFltCtls;
    TFilterControl* FSelected = nullptr;
    int FMaxX = 0, FMaxY = 0;
    bool FDragging = false;
    QPoint FMousePoint;
};

}  // namespace qv
