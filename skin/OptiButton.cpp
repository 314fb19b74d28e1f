/*
 * Draws a skin button from a grid of state pictures and ties it to a named model. Load builds the
 * button, gives it its picture area and binds the link; from then on a change of the model
 * schedules a repaint, and paintEvent asks the link whether the model is on to pick the cell. A
 * left release executes the model.
 */
#include "skin/OptiButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "skin/SkinHost.h"

// ---- SkinModelLink

SkinModelLink::~SkinModelLink() {
    if (Token)
        SkinContext::Env().UnwatchModel(Token);
}

void SkinModelLink::Bind(const QString& name, QWidget* repaintTarget) {
    Cmd = name;
    if (Cmd.isEmpty())
        return;
    // The callback holds a QPointer, so a notification that comes after the widget is gone does
    // nothing.
    QPointer<QWidget> target(repaintTarget);
    Token = SkinContext::Env().WatchModel(Cmd, [target] {
        if (target)
            target->update();
    });
}

bool SkinModelLink::IsOn() const {
    if (Cmd.isEmpty())
        return false;
    const auto v = SkinContext::Env().IntModel(Cmd);
    return v && *v > 0;
}

void SkinModelLink::Execute() const {
    if (!Cmd.isEmpty())
        SkinContext::Env().ExecuteModel(Cmd);
}

// ---- TOptiButton

TOptiButton::TOptiButton(QWidget* parent) : TOptiControl(parent) {
    // Qt no longer clears the widget first, so paintEvent must cover the whole of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TOptiButton::StateCell(const QRect& grid, const QSize& size, bool hovered, bool pressed, bool on) {
    // Cells lie one pixel apart: for size 20x10, hovered, pressed and on give row 2, so the cell
    // starts 21 right of and 22 below the grid's corner.
    const int row = int(hovered) + int(pressed);
    QRect cell(grid.left(), grid.top() + row * (size.height() + 1), size.width(), size.height());
    if (on)
        cell.translate(size.width() + 1, 0);
    return cell;
}

void TOptiButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!arBG.IsValid())
        return;
    const QRect src = StateCell(arBG.SR, size(), Hovered(), Pressed, Link.IsOn());
    p.drawImage(QPoint(0, 0), *arBG.BMP, src);
}

void TOptiButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
        return;
    Pressed = true;
    update();
}

void TOptiButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
        return;
    Pressed = false;
    update();
    if (e->button() == Qt::LeftButton)
        Link.Execute();
}

void TOptiButtonWrapper::Load() {
    OB = new TOptiButton(ParCtl);
    Ctl = OB;
    ApplyBG(Qt::red);
    OB->arBG = ORes->GetArea(Node->Attr(QStringLiteral("img")));
    ApplyPos();
    if (!link.isEmpty()) {
        OB->Link.Bind(link, OB);
        OB->SetHint(ChooseHint(link));
    }
}
