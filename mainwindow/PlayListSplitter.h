#pragma once
// The bar between the video and the playlist panel: dragging it makes the panel wider or narrower.
#include <QWidget>
#include <functional>

namespace qv {

class TPlayListSplitter : public QWidget {
public:
    static constexpr int kWidth = 4;
    // `width` is the panel's width now; `resize` asks for a new one (the window clamps it).
    TPlayListSplitter(QWidget* parent, std::function<int()> width, std::function<void(int)> resize);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    std::function<int()> FWidth;
    std::function<void(int)> FResize;
    int FStartX = 0;
    int FStartWidth = 0;
    bool FDragging = false;
};

}  // namespace qv
