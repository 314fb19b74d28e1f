// The alert box: a small always-on-top dialog with a sign, the message and an OK button.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace qv {

class TfrAlert : public QDialog {
    Q_OBJECT
public:
    explicit TfrAlert(QWidget* parent = nullptr);

    // Puts the text in and sizes the box to it (the label's size plus 80 by 120 pixels).
    void SetText(const QString& text);
    QLabel* lbText() const { return FText; }
    QPushButton* bbOk() const { return FOk; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* FSign;
    QLabel* FText;
    QPushButton* FOk;
};

}  // namespace qv
