#pragma once

#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>

// Answers of the border's hit test (the values of the Windows hit-test codes).
enum BorderHit {
    HTCLIENT = 1,
    HTLEFT = 10,
    HTRIGHT = 11,
    HTTOP = 12,
    HTTOPLEFT = 13,
    HTTOPRIGHT = 14,
    HTBOTTOM = 15,
    HTBOTTOMLEFT = 16,
    HTBOTTOMRIGHT = 17
};

// A skinned frame for a borderless window: the window's controls move into an inner
// holder, the band around it shows the skin's border picture and resizes the window.
// A window that lays out its content gives the holder a layout holding that content.
class TBrandBorder : public QObject {
    Q_OBJECT
public:
    explicit TBrandBorder(QWidget* form);
    ~TBrandBorder() override;

    void SetImage(const QImage& bmp, const QMargins& split, int h);
    void LoadImage(const QImage& bmp);
    void SetRectValues(const QPoint& sp2, const QPoint& sp3);
    void SetBorder(bool flag);
    void DrawBorderImages(QImage& a, QImage& i) const;
    // Hit test for a point in form coordinates.
    static int NCHitTest(const QPoint& p, const QSize& form);
    // The cut lines of the sixteen-cell grid along one axis.
    static std::array<int, 5> CutLines(int length, int near, int far);
    void PaintBorder(QPainter& p);

    // A border drag of the given edges to the proposed frame: the frame the window takes. Called at the
    // press with the current frame, then for every move of a drag the window system cannot run itself.
    std::function<QRect(Qt::Edges, const QRect&)> Sizing;

    QWidget* Holder() const { return FHolder; }
    int LeftBorderWidth() const { return SP_2.x(); }
    int TopBorderWidth() const { return SP_2.y(); }
    bool Active = true;
    QString Caption;
    QMargins Split;  // band widths
    int CapH = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void GroupChilds();
    void PlaceHolder();
    bool BorderShown() const;
    void DragTo(const QPoint& globalPos);

    QPointer<QWidget> FForm;
    QPointer<QWidget> FHolder;
    // Our own border drag: the edges, the press point and the frame then.
    Qt::Edges FDragEdges;
    QPoint FDragStart;
    QRect FDragFrame;
    QImage bmpOrg, bmpAct, bmpInact;
    QPoint SP_2, SP_3, DP_2, DP_3;
    bool Shown = true;
};

// The caption bar of the main window: background cut from the border, caption buttons, text.
class TQVCaption : public QWidget {
    Q_OBJECT
public:
    explicit TQVCaption(QWidget* parent);

    bool Active() const { return FActive; }
    void SetActive(bool value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    void SetChildsBG();

    QImage bmpA, bmpI;
    bool UseBG = false;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool FActive = true;
    QString FCaption;
    bool FDblClick = false;
};
