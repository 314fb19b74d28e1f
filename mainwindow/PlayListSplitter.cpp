/*
 * Turns a horizontal left-button drag into requests for a panel width: the press records a start,
 * each move is measured from that start, and the release ends the drag.
 */
#include "mainwindow/PlayListSplitter.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv {

TPlayListSplitter::TPlayListSplitter(QWidget* parent, std::function<int()> width,
                                     std::function<void(int)> resize)
    : QWidget(parent), FWidth(std::move(width)), FResize(std::move(resize)) {
    setObjectName("spPlayList");
    setFixedWidth(kWidth);
    setCursor(Qt::SplitHCursor);
}

void TPlayListSplitter::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    FDragging = true;
    // Global coordinates, because the bar itself shifts as the panel resizes. Pressed at 900 with
    // width 300, a move to 880 asks for 320.
    FStartX = int(e->globalPosition().x());
    FStartWidth = FWidth();
}

void TPlayListSplitter::mouseMoveEvent(QMouseEvent* e) {
    // The panel is at the right: moving the bar left widens it.
    if (FDragging)
        FResize(FStartWidth - (int(e->globalPosition().x()) - FStartX));
}

void TPlayListSplitter::mouseReleaseEvent(QMouseEvent*) {
    FDragging = false;
}

void TPlayListSplitter::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), palette().color(QPalette::Window).darker(130));
}

}  // namespace qv
