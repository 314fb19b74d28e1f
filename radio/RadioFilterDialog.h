// The filter settings of the directory listing: which formats are shown, the bit-rate range, and the black
// lists of station names and addresses (one per line). OK stores them; they act at the next parse or purge.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "radio/RadioLists.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QLabel;
class QGroupBox;

namespace qv {

class TCorePrefs;

struct TRadioFilterServices {
    std::function<QString(const QString&)> ms;
    std::function<QString(const QString& title)> askOpenFile;
    std::function<QString(const QString& title)> askSaveFile;
};

class TfrmRadioFilter : public QDialog {
    Q_OBJECT
public:
    TfrmRadioFilter(TCorePrefs& prefs, TRadioFilterServices services, QWidget* parent = nullptr);

    // Shows the values of the browser's settings and black lists.
    void Open(TRadioSettings* settings, TRadioLists* lists);

    void btnOKClick();
    void OpenInto(bool names);
    void SaveFrom(bool names);
    void Clear(bool names);

    // The controls, for the browser's tour and the tests.
    QCheckBox* FormatBox(int index) const { return cbBr[index]; }
    QLineEdit* MinBox() const { return edtMinBr; }
    QLineEdit* MaxBox() const { return edtMaxBr; }
    QPlainTextEdit* NameBox() const { return reName; }
    QPlainTextEdit* UrlBox() const { return reUrl; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildLayout();

    TCorePrefs& Prefs;
    TRadioFilterServices S;
    TRadioSettings* Settings = nullptr;
    TRadioLists* Lists = nullptr;
    std::array<QCheckBox*, kFormatCount> cbBr{};
    QGroupBox* gbFormat;
    QLabel* lblBitrate;
    QLineEdit* edtMinBr;
    QLineEdit* edtMaxBr;
    QLabel* lblBlackName;
    QLabel* lblBlackUrl;
    QPlainTextEdit* reName;
    QPlainTextEdit* reUrl;
    QPushButton* btnOK;
};

}  // namespace qv
