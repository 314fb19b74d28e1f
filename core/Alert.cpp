/*
 * Shows a warning box placed by fixed coordinates with no layout, so each new text has to pass
 * through SetText, which sizes the box and then places the button; the OK handler reads the global
 * reload flag at the click and may ask Core to exit before the box closes.
 */
#include "core/Alert.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"

namespace qv {

TfrAlert::TfrAlert(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      FSign(new QLabel(this)),
      FText(new QLabel(this)),
      FOk(new QPushButton("OK", this)) {
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);
    resize(269, 112);
    FSign->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    FSign->setGeometry(16, 16, 32, 32);
    FText->move(64, 20);
    FText->setTextFormat(Qt::PlainText);
    FOk->setDefault(true);
    connect(FOk, &QPushButton::clicked, this, [this] {
        if (NeedAppReload && Core)
            Core->OnAppExit();  // the program restarts after a settings change
        accept();
    });
}

void TfrAlert::SetText(const QString& text) {
    FText->setText(text);
    // The label must take its new size first, since box and button are derived from it.
    FText->adjustSize();
    resize(FText->width() + 80, FText->height() + 120);
    FOk->move((width() - FOk->width()) / 2, height() - FOk->height() - 16);
}

void TfrAlert::showEvent(QShowEvent* event) {
    setWindowTitle("Qorvane " + MS("Core.Alert.Title"));
    QDialog::showEvent(event);
}

}  // namespace qv
