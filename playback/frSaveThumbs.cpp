/*
 * Fills a dialog with the stored sheet options and writes them back when it is accepted. Width,
 * rows and columns pass through the same clamping functions on the way in and on the way out, so
 * neither a stored nor a typed number is used unchecked. The preview holds no grid of its own: it
 * reads the two spin boxes whenever it paints, and a change in either only asks it to repaint.
 */
#include "playback/frSaveThumbs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "playback/PictureMath.h"
#include "playback/PlaybackDialogEnv.h"

namespace qv {

namespace {

// The grid of the sheet in small: one rounded white cell per thumbnail.
class TSheetPreview : public QWidget {
public:
    // The preview only borrows the dialog's spin boxes, so they must live as long as it can be
    // painted.
    TSheetPreview(QSpinBox* rows, QSpinBox* cols, QWidget* parent) : QWidget(parent), Rows(rows), Cols(cols) {
        setFixedSize(309, 144);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(90, 90, 90));
        p.setBrush(Qt::white);
        p.setPen(Qt::black);
        const int rows = Rows->value(), cols = Cols->value();
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) {
                const QRect cell = SheetPreviewCell(size(), rows, cols, i, j);
                // A one-pixel pen draws the outline one pixel beyond the rectangle's size, so the
                // rectangle is made one smaller: a cell of 30 by 20 is passed as 29 by 19 and
                // covers 30 by 20.
                p.drawRoundedRect(QRect(cell.topLeft(), cell.bottomRight() - QPoint(1, 1)), 2.5, 2.5);
            }
    }

private:
    QSpinBox *Rows, *Cols;
};

}  // namespace

TfrmSaveThumbs::TfrmSaveThumbs(TPlaybackDialogEnv& env, QWidget* parent) : QDialog(parent), Env(env) {
    setObjectName("frmSaveThumbs");
    setWindowTitle(Env.MS("Forms.SaveThumbs"));
    auto* grid = new QGridLayout(this);
    udRows = new QSpinBox(this);
    udCols = new QSpinBox(this);
    for (QSpinBox* box : {udRows, udCols})
        box->setRange(2, 10);
    pbPreview = new TSheetPreview(udRows, udCols, this);
    grid->addWidget(pbPreview, 0, 0, 1, 4);
    edtWidth = new QLineEdit(this);
    // Lets through up to five digits and also an empty field; accept runs either through
    // ClampSheetWidth.
    edtWidth->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), edtWidth));
    grid->addWidget(new QLabel(Env.MS("Forms.SaveThumbs.Width"), this), 1, 0);
    grid->addWidget(edtWidth, 1, 1);
    grid->addWidget(new QLabel(Env.MS("Forms.SaveThumbs.Rows"), this), 2, 0);
    grid->addWidget(udRows, 2, 1);
    grid->addWidget(new QLabel(Env.MS("Forms.SaveThumbs.Cols"), this), 2, 2);
    grid->addWidget(udCols, 2, 3);
    cbOpenFolder = new QCheckBox(Env.MS("Forms.SaveThumbs.OpenFolder"), this);
    cbDontShowAgain = new QCheckBox(Env.MS("SaveThumbnails.DoNotDisplayDialog"), this);
    cbDontShowAgain->setToolTip(Env.MS("SaveThumbnails.DoNotDisplayDialog.Hint"));
    grid->addWidget(cbOpenFolder, 3, 0, 1, 4);
    grid->addWidget(cbDontShowAgain, 4, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    auto* btnOK = new QPushButton("OK", this);
    auto* btnClose = new QPushButton(Env.MS("SubsProps.Close"), this);
    btnOK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    grid->addLayout(buttons, 5, 0, 1, 4);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSaveThumbs::accept);
    connect(btnClose, &QPushButton::clicked, this, &TfrmSaveThumbs::reject);
    for (QSpinBox* box : {udRows, udCols})
        connect(box, &QSpinBox::valueChanged, pbPreview, qOverload<>(&QWidget::update));

    const TShotSettings shots = Env.Settings().Shots;
    edtWidth->setText(QString::number(ClampSheetWidth(QString::number(shots.SheetWidth))));
    udRows->setValue(ClampSheetCells(shots.SheetRows));
    udCols->setValue(ClampSheetCells(shots.SheetCols));
    cbOpenFolder->setChecked(shots.OpenSheetFolder);
    // The preference says whether to show the dialog and the box says not to, so the value is
    // inverted here and again in accept.
    cbDontShowAgain->setChecked(!shots.SheetOptions);
}

void TfrmSaveThumbs::accept() {
    const int width = ClampSheetWidth(edtWidth->text());
    edtWidth->setText(QString::number(width));
    Env.SetPrefInt("Thumbnails.Width", width);
    Env.SetPrefInt("Thumbnails.Rows", ClampSheetCells(udRows->value()));
    Env.SetPrefInt("Thumbnails.Cols", ClampSheetCells(udCols->value()));
    Env.SetPrefBool("Thumbnails.OpenFolder", cbOpenFolder->isChecked());
    Env.SetPrefBool("Thumbnails.ShowOptions", !cbDontShowAgain->isChecked());
    // Set before the base call, which ends the dialog and may let the caller read the flag at
    // once.
    MakeIt = true;
    QDialog::accept();
}

// Esc and the window's close button arrive here too; a flag left by an earlier OK is cleared.
void TfrmSaveThumbs::reject() {
    MakeIt = false;
    QDialog::reject();
}

}  // namespace qv
