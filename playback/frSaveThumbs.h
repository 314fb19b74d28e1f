// The thumbnail sheet's options: the sheet's width in pixels, rows and columns (2 to 10 each, with a
// preview of the grid), whether the folder is opened afterwards and whether to ask again. OK stores
// them and says to go on (`MakeIt`); Close stores nothing.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class TPlaybackDialogEnv;

namespace qv {

class TfrmSaveThumbs : public QDialog {
public:
    explicit TfrmSaveThumbs(TPlaybackDialogEnv& env, QWidget* parent = nullptr);

    bool MakeIt = false;
    QLineEdit* WidthEdit() const { return edtWidth; }
    QSpinBox* Rows() const { return udRows; }
    QSpinBox* Cols() const { return udCols; }
    QCheckBox* DontShowAgain() const { return cbDontShowAgain; }
    QWidget* Preview() const { return pbPreview; }

    void accept() override;
    void reject() override;

private:
    TPlaybackDialogEnv& Env;
    QWidget* pbPreview = nullptr;
    QLineEdit* edtWidth = nullptr;
    QSpinBox *udRows = nullptr, *udCols = nullptr;
    QCheckBox *cbOpenFolder = nullptr, *cbDontShowAgain = nullptr;
};

}  // namespace qv
