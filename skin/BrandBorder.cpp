/*
 * Frames a borderless window with a skin picture, lets the user resize the window by that frame,
 * and runs the main window's caption bar. The border is an event filter on the form: a resize
 * places the inner holder, a paint draws the picture in sixteen cells, and mouse events in the
 * band are hit-tested to choose a cursor or start a resize. The band is painted and reacts to a
 * press only while the holder stands off the form's left edge. The caption bar passes its mouse
 * events to SkinContext and lends its background images to its buttons.
 */
#include "skin/BrandBorder.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "skin/HoverButtons.h"
#include "skin/SkinHost.h"
#include "skin/SkinLog.h"
#include "skin/StretchedImage.h"

namespace {
// Width of the band until SetImage brings the skin's margins, and the first inner cut line in
// CutLines. NCHitTest writes the same 5 as a plain number, so the two have to change together.
constexpr int kOuter = 5;

// HTCLIENT falls to the default and gives no edges, which the press handler takes as a click
// outside the band.
Qt::Edges EdgesOf(int hit) {
    switch (hit) {
        case HTLEFT:
            return Qt::LeftEdge;
        case HTRIGHT:
            return Qt::RightEdge;
        case HTTOP:
            return Qt::TopEdge;
        case HTBOTTOM:
            return Qt::BottomEdge;
        case HTTOPLEFT:
            return Qt::TopEdge | Qt::LeftEdge;
        case HTTOPRIGHT:
            return Qt::TopEdge | Qt::RightEdge;
        case HTBOTTOMLEFT:
            return Qt::BottomEdge | Qt::LeftEdge;
        case HTBOTTOMRIGHT:
            return Qt::BottomEdge | Qt::RightEdge;
        default:
            return {};
    }
}

Qt::CursorShape CursorOf(int hit) {
    switch (hit) {
        case HTLEFT:
        case HTRIGHT:
            return Qt::SizeHorCursor;
        case HTTOP:
        case HTBOTTOM:
            return Qt::SizeVerCursor;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
            return Qt::SizeFDiagCursor;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
            return Qt::SizeBDiagCursor;
        default:
            return Qt::ArrowCursor;
    }
}
}  // namespace

TBrandBorder::TBrandBorder(QWidget* form) : QObject(form), FForm(form) {
    GroupChilds();
    form->installEventFilter(this);
    // Without tracking, Qt sends moves only while a button is held, and the cursor would not
    // change over the band.
    form->setMouseTracking(true);
}

TBrandBorder::~TBrandBorder() {
    if (FForm)
        FForm->removeEventFilter(this);
}

void TBrandBorder::GroupChilds() {
    auto* holder = new QWidget(FForm);
    for (QObject* child : FForm->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w != holder && !w->isWindow())
            w->setParent(holder);
    }
    holder->setAutoFillBackground(true);
    // The holder needs a window colour of its own, since Qt palettes pass from parent to child and
    // it would otherwise take the frame colour set on the form next.
    QPalette hp = holder->palette();
    hp.setColor(QPalette::Window, Qt::black);
    holder->setPalette(hp);
    QPalette fp = FForm->palette();
    fp.setColor(QPalette::Window, fromColorRef(0x996633));
    FForm->setPalette(fp);
    FForm->setAutoFillBackground(true);
    holder->setGeometry(kOuter, kOuter, FForm->width() - 10, FForm->height() - 10);
    holder->show();
    FHolder = holder;
}

// A left margin of 0 puts the holder at x 0, which counts as no border even while Shown is true.
bool TBrandBorder::BorderShown() const {
    return FHolder && Shown && FHolder->x() != 0;
}

// With the border shown, the holder gets the form less the Split margins: a form of 800 x 600 with
// margins 8, 30, 8, 8 (left, top, right, bottom) leaves a holder at (8, 30) of 784 x 562.
// Otherwise it covers the whole form and hides the band.
void TBrandBorder::PlaceHolder() {
    if (!FHolder || !FForm)
        return;
    if (Shown)
        FHolder->setGeometry(QRect(QPoint(0, 0), FForm->size()).marginsRemoved(Split));
    else
        FHolder->setGeometry(0, 0, FForm->width(), FForm->height());
    FForm->update();
}

void TBrandBorder::SetImage(const QImage& bmp, const QMargins& split, int h) {
    LoadImage(bmp);
    Split = split;
    CapH = h;
    PlaceHolder();
}

void TBrandBorder::LoadImage(const QImage& bmp) {
    bmpOrg = bmp.convertToFormat(QImage::Format_ARGB32);
    bmpAct = bmpOrg;
    bmpInact = bmpOrg;
}

// Source and target cuts are set alike, so the corner cells keep their size and only the third
// cell along an axis stretches with the window.
void TBrandBorder::SetRectValues(const QPoint& sp2, const QPoint& sp3) {
    SP_2 = DP_2 = sp2;
    SP_3 = DP_3 = sp3;
}

void TBrandBorder::SetBorder(bool flag) {
    if (!FHolder)
        return;
    Shown = flag;
    PlaceHolder();
}

// Cuts the caption background out of the border picture: a strip 20 pixels high that starts at (5,
// 5) and loses 5 pixels at either side, so a picture 200 wide gives 190. Under 11 pixels the width
// is kept, because subtracting 10 would leave nothing.
void TBrandBorder::DrawBorderImages(QImage& a, QImage& i) const {
    const int w = bmpAct.width();
    a = QImage(w >= 11 ? w - 10 : w, 20, QImage::Format_ARGB32);
    a.fill(Qt::transparent);
    {
        QPainter p(&a);
        p.drawImage(QPoint(-5, -5), bmpAct);
    }
    i = QImage(a.size(), QImage::Format_ARGB32);
    i.fill(Qt::transparent);
    QPainter p(&i);
    p.drawImage(QPoint(-5, -5), bmpInact);
}

// Later tests override earlier ones, so the right and bottom edges win over the left and top in a
// very small form. The sides are 5 pixels deep: with a width of 100, x 0 to 4 is left and 95 to 99
// is right.
int TBrandBorder::NCHitTest(const QPoint& pt, const QSize& form) {
    const int x = pt.x(), y = pt.y(), w = form.width(), h = form.height();
    int r = HTCLIENT;
    if (x < 5)
        r = HTLEFT;
    if (y < 5)
        r = HTTOP;
    if (x > w - 6)
        r = HTRIGHT;
    if (y > h - 6)
        r = HTBOTTOM;
    // The corner tests reach 15 pixels but run only for points already in the band. So (2, 12) is
    // the top left corner, while (10, 10) has returned here as client area.
    if (r == HTCLIENT)
        return r;
    if (x < 15 && y < 15)
        r = HTTOPLEFT;
    if (x > w - 16 && y < 15)
        r = HTTOPRIGHT;
    if (x < 15 && y > h - 16)
        r = HTBOTTOMLEFT;
    if (x > w - 16 && y > h - 16)
        r = HTBOTTOMRIGHT;
    return r;
}

// The value far is counted back from the end. For near 20 and far 30, a picture of 100 gives 0, 5,
// 20, 70, 100 and a window of 800 gives 0, 5, 20, 770, 800, so only the third cell grows, from 50
// to 750.
std::array<int, 5> TBrandBorder::CutLines(int length, int near, int far) {
    return {0, kOuter, near, length - far, length};
}

void TBrandBorder::PaintBorder(QPainter& p) {
    if (!BorderShown() || bmpAct.isNull())
        return;
    const QImage& src = Active ? bmpAct : bmpInact;
    const auto sx = CutLines(src.width(), SP_2.x(), SP_3.x());
    const auto sy = CutLines(src.height(), SP_2.y(), SP_3.y());
    const auto dx = CutLines(FForm->width(), DP_2.x(), DP_3.x());
    const auto dy = CutLines(FForm->height(), DP_2.y(), DP_3.y());
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const QRect s(sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]);
            const QRect d(dx[c], dy[r], dx[c + 1] - dx[c], dy[r + 1] - dy[r]);
            // A near value of 5 makes the second cell empty, and a window smaller than near plus
            // far makes the third one negative; such cells are skipped.
            if (s.width() > 0 && s.height() > 0 && d.width() > 0 && d.height() > 0)
                qv::DrawStretched(p, d, src, s);
        }
}

bool TBrandBorder::eventFilter(QObject* watched, QEvent* e) {
    if (watched != FForm)
        return false;
    switch (e->type()) {
        case QEvent::Resize:
            PlaceHolder();
            break;
        // The filter draws before the form's own paintEvent and returns false, so that handler
        // still runs afterwards.
        case QEvent::Paint: {
            QPainter p(FForm);
            PaintBorder(p);
            break;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            // A running drag comes before the check for a shown border, so it goes on until the
            // button is released.
            if (FDragEdges) {
                DragTo(me->globalPosition().toPoint());
                return true;
            }
            if (!BorderShown())
                break;
            FForm->setCursor(CursorOf(NCHitTest(me->position().toPoint(), FForm->size())));
            break;
        }
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (!BorderShown() || me->button() != Qt::LeftButton)
                break;
            const Qt::Edges edges = EdgesOf(NCHitTest(me->position().toPoint(), FForm->size()));
            if (!edges || !FForm->windowHandle())
                break;
            // The returned frame is dropped here; the call only announces the start of the drag.
            if (Sizing)
                Sizing(edges, FForm->frameGeometry());
            // Without a window manager that resizes on request, the drag is ours.
            if (!FForm->windowHandle()->startSystemResize(edges)) {
                FDragEdges = edges;
                FDragStart = me->globalPosition().toPoint();
                FDragFrame = FForm->geometry();
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (FDragEdges) {
                FDragEdges = {};
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

// Each step starts from the frame at the press and the whole distance since then, not from the
// last step, so changes made by Sizing do not add up. A left edge at 100 dragged 20 pixels left
// goes to 80 and the width grows by 20.
void TBrandBorder::DragTo(const QPoint& globalPos) {
    const QPoint d = globalPos - FDragStart;
    QRect r = FDragFrame;
    if (FDragEdges & Qt::LeftEdge)
        r.setLeft(r.left() + d.x());
    if (FDragEdges & Qt::RightEdge)
        r.setRight(r.right() + d.x());
    if (FDragEdges & Qt::TopEdge)
        r.setTop(r.top() + d.y());
    if (FDragEdges & Qt::BottomEdge)
        r.setBottom(r.bottom() + d.y());
    if (Sizing)
        r = Sizing(FDragEdges, r);
    // Dragging an edge past the opposite one turns the rectangle inside out; the window then keeps
    // its last geometry.
    if (r.width() > 0 && r.height() > 0)
        FForm->setGeometry(r);
}

// ---- TQVCaption

TQVCaption::TQVCaption(QWidget* parent) : QWidget(parent) {
    // Takes the first two parts of the version, so 1.2.3 shows as v1.2.
    FCaption = QStringLiteral("Qorvane v") + QCoreApplication::applicationVersion().section('.', 0, 1);
}

void TQVCaption::SetActive(bool value) {
    if (value == FActive)
        return;
    FActive = value;
    SetChildsBG();
    update();
}

void TQVCaption::SetCaption(const QString& value) {
    FCaption = value;
    update();
}

// The buttons get the address of bmpA or bmpI, not a copy. An image assigned later shows at their
// next paint, but a change of FActive needs this call to point them at the other one.
void TQVCaption::SetChildsBG() {
    for (QObject* child : children())
        if (auto* b = qobject_cast<THoverButton*>(child)) {
            b->bmpBG = FActive ? &bmpA : &bmpI;
            b->update();
        }
}

void TQVCaption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QImage& bg = FActive ? bmpA : bmpI;
    if (UseBG && !bg.isNull())
        p.drawImage(rect(), bg);
    else
        p.fillRect(rect(), palette().window());
}

void TQVCaption::mousePressEvent(QMouseEvent* e) {
    SkinContext::Pointer().ControlMouseDown(this, e);
}

void TQVCaption::mouseMoveEvent(QMouseEvent* e) {
    SkinContext::Pointer().ControlMouseMove(this, e);
}

// Qt sends a double click as press, release, double click, release. The flag holds the command
// back until the second release, after ControlMouseUp has finished with the pointer. 204 is also
// the command kCommands gives hiFullScreen.
void TQVCaption::mouseReleaseEvent(QMouseEvent* e) {
    SkinContext::Pointer().ControlMouseUp(this, e);
    if (FDblClick) {
        FDblClick = false;
        SkinContext::Env().Cmd(204);
    }
}

// This takes the place of the second press, so ControlMouseDown is not called for it.
void TQVCaption::mouseDoubleClickEvent(QMouseEvent*) {
    FDblClick = true;
}
