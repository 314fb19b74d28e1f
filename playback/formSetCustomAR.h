// The custom aspect ratio window: two whole numbers, horizontal and vertical (0 to 100 each), applied
// to the picture as they are typed. OK keeps the ratio and stores it as the custom ratio; Cancel (or
// Esc) puts back the ratio that was in force. Reset proposes the nearest small ratio of the picture's
// own size.
#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;
class QSpinBox;
class TPlaybackDialogEnv;

namespace qv {

class TfrmCustomAR : public QDialog {
public:
    explicit TfrmCustomAR(TPlaybackDialogEnv& env, QWidget* parent = nullptr);

    void SetRatio(int horizontal, int vertical);
    void Reset();
    QSpinBox* Horizontal() const { return edtHoriz; }
    QSpinBox* Vertical() const { return edtVert; }
    QLabel* Note() const { return lblNote; }

    void accept() override;
    void reject() override;

private:
    void FieldsChanged();
    void ApplyRatio(const QPoint& ratio);

    TPlaybackDialogEnv& Env;
    QPoint Saved;
    QSpinBox *edtHoriz = nullptr, *edtVert = nullptr;
    QLabel* lblNote = nullptr;
};

}  // namespace qv
