/*
 * Provides a text field between two arrow buttons that repeat while held, faster the longer they
 * are held. Mouse clicks, timer repeats and wheel steps all end in the button's clicked signal,
 * which the edit passes to OnPrevClick or OnNextClick if set. The edit does not change its text by
 * itself; that takes a setText call.
 */
#include "skin/PrevNextEdit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace qv {

TPrevNextBtn::TPrevNextBtn(bool next, QWidget* parent) : QAbstractButton(parent), FNext(next) {
    tmrClick.setInterval(300);
    connect(&tmrClick, &QTimer::timeout, this, &TPrevNextBtn::OnClickTimer);
    setFocusPolicy(Qt::NoFocus);
}

// Ticks 0 to 5 give one click each, 6 to 10 two, and later ones five, so the first 11 ticks make 6
// + 10 = 16 clicks in about 3.3 seconds.
int TPrevNextBtn::ClicksOfTick(int ticks) {
    if (ticks > 10)
        return 5;
    return ticks > 5 ? 2 : 1;
}

void TPrevNextBtn::OnClickTimer() {
    const int t = iTickCount;
    for (int i = ClicksOfTick(t); i > 0; --i)
        emit clicked();
    // The count stops at 11, which is enough to keep the fastest rate.
    if (t <= 10)
        ++iTickCount;
}

void TPrevNextBtn::mousePressEvent(QMouseEvent* e) {
    // The base class emits its own click on release, so a press shorter than 300 ms still counts
    // once.
    QAbstractButton::mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    iTickCount = 0;
    tmrClick.start();
}

void TPrevNextBtn::mouseReleaseEvent(QMouseEvent* e) {
    QAbstractButton::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        tmrClick.stop();
}

void TPrevNextBtn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    const double w = 3, h = 3.5;
    QPainterPath tri;
    tri.moveTo(c + QPointF(FNext ? w : -w, 0));
    tri.lineTo(c + QPointF(FNext ? -w : w, -h));
    tri.lineTo(c + QPointF(FNext ? -w : w, h));
    tri.closeSubpath();
    p.fillPath(tri, isEnabled() ? palette().buttonText() : palette().mid());
}

TPrevNextEdit::TPrevNextEdit(QWidget* parent) : QWidget(parent) {
    btnPrev = new TPrevNextBtn(false, this);
    btnNext = new TPrevNextBtn(true, this);
    connect(btnPrev, &QAbstractButton::clicked, this, [this] {
        if (OnPrevClick)
            OnPrevClick();
    });
    connect(btnNext, &QAbstractButton::clicked, this, [this] {
        if (OnNextClick)
            OnNextClick();
    });
    resize(80, 17);
}

void TPrevNextEdit::setText(const QString& text) {
    FText = text;
    update();
}

void TPrevNextEdit::resizeEvent(QResizeEvent*) {
    const int h = height();
    btnPrev->setGeometry(0, 0, h, h);
    // Both buttons are squares as wide as the edit is high: at 80 × 17 the field between them is
    // 46 wide.
    btnNext->setGeometry(width() - h, 0, h, h);
}

void TPrevNextEdit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int h = height();
    QRect middle(h, 0, width() - 2 * h, h);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().color(QPalette::Dark));
    // drawRect's outline reaches one pixel past the given size, hence the − 1.
    p.drawRect(middle.adjusted(0, 0, -1, -1));
    middle.adjust(1, 1, -1, -1);
    // Long text is clipped inside the border, so it can't run over the frame.
    p.setClipRect(middle);
    p.setPen(palette().color(isEnabled() ? QPalette::Text : QPalette::PlaceholderText));
    p.drawText(rect(), Qt::AlignCenter, FText);
}

// One click per wheel message: away from the user is "previous", towards or no motion "next".
void TPrevNextEdit::wheelEvent(QWheelEvent* e) {
    // click() does nothing on a disabled button.
    if (e->angleDelta().y() > 0)
        btnPrev->click();
    else
        btnNext->click();
    e->accept();
}

}  // namespace qv
