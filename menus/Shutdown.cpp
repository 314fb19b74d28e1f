/*
 * Shows a warning that counts down once a second and then calls PowerOff, unless the user cancels
 * first. The timer starts in the constructor, so the count runs from creation and not from
 * showing. Each way of cancelling goes through Abandon, and the flags FCancelled and FPoweredOff
 * make the two outcomes exclude each other.
 */
#include "menus/Shutdown.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/QVCore.h"

namespace qv {

namespace {

QPixmap WarningPicture() {
    QPixmap pix(37, 37);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 80, 0), 1.5));
    p.setBrush(QColor(250, 196, 40));
    p.drawPolygon(QPolygonF{QPointF(18.5, 2), QPointF(35, 34), QPointF(2, 34)});
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The bar and the dot start at 16.5 and are 4 wide, so both centre on 18.5, under the
    // triangle's tip.
    p.drawRoundedRect(QRectF(16.5, 12, 4, 13), 2, 2);
    p.drawEllipse(QRectF(16.5, 27, 4, 4));
    return pix;
}

}  // namespace

TfrShutdown::TfrShutdown(QWidget* parent) : QDialog(parent) {
    setObjectName("frShutdown");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* image = new QLabel(this);
    image->setPixmap(WarningPicture());
    lbShutdown = new QLabel(this);
    QFont big = lbShutdown->font();
    big.setPointSize(11);
    lbShutdown->setFont(big);
    lbShutdown->setWordWrap(true);
    bbShutdown = new QPushButton(this);
    bbShutdown->setDefault(true);
    btCancel = new QPushButton(this);
    QFont bold = btCancel->font();
    bold.setBold(true);
    btCancel->setFont(bold);

    auto* top = new QHBoxLayout;
    top->addWidget(image, 0, Qt::AlignTop);
    top->addWidget(lbShutdown, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbShutdown);
    buttons->addWidget(btCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(buttons);
    resize(435, 114);

    connect(bbShutdown, &QPushButton::clicked, this, &TfrShutdown::bbShutdownClick);
    connect(btCancel, &QPushButton::clicked, this, &TfrShutdown::btCancelClick);
    Timer.setInterval(1000);
    connect(&Timer, &QTimer::timeout, this, &TfrShutdown::TimerTimer);
    TuneLang();
    Timer.start();
    // As the focused default button, it is the one that Enter presses.
    bbShutdown->setFocus();
}

void TfrShutdown::TuneLang() {
    // Runs again on each counting tick, since the seconds are part of the text.
    setWindowTitle(MS("Scheduler.PowerOff.Mode.0"));
    // A language text without the number's place still shows the seconds left.
    const QString warning = MS("Shutdown.Warning"), seconds = QString::number(Countdown);
    lbShutdown->setText(warning.contains("%d") ? QString(warning).replace("%d", seconds)
                                               : warning + ": " + seconds);
    bbShutdown->setText(MS("Shutdown.Shutdown"));
    btCancel->setText(MS("Common.Cancel"));
}

void TfrShutdown::TimerTimer() {
    if (FCancelled || FPoweredOff)
        return;
    // The step from 1 to 0 is still shown for a second: a count of 2 goes to 1, then 0, and the
    // third tick powers off.
    if (Countdown != 0) {
        --Countdown;
        TuneLang();
        raise();
        activateWindow();
        return;
    }
    Timer.stop();
    // Set before the callback, so that a close or cancel arriving while PowerOff runs finds
    // Abandon doing nothing.
    FPoweredOff = true;
    if (PowerOff)
        PowerOff();
    accept();
}

void TfrShutdown::bbShutdownClick() {
    // Does not power off by itself; the next tick finds 0 and does it, within about a second.
    Countdown = 0;
}

void TfrShutdown::btCancelClick() {
    Abandon();
    QDialog::reject();
}

void TfrShutdown::Abandon() {
    // Once the power action has begun it can no longer be cancelled. Before that, repeated calls
    // do no harm, as they set the same flag and stop the same timer.
    if (FPoweredOff)
        return;
    FCancelled = true;
    Timer.stop();
}

// Escape and the window manager's close button cancel as the Cancel button does.
void TfrShutdown::reject() {
    Abandon();
    QDialog::reject();
}

void TfrShutdown::closeEvent(QCloseEvent* e) {
    Abandon();
    QDialog::closeEvent(e);
}

}  // namespace qv
