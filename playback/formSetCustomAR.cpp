/*
 * Lets the user try an aspect ratio on the open picture while typing it. Each change of a number
 * runs FieldsChanged, which sets the note and hands the pair to ApplyRatio; that writes it into
 * the shared geometry model and tells the model that it changed. The constructor saves the ratio
 * in force before it fills the fields, because filling them already applies a ratio, and reject
 * needs the old one to put back.
 */
#include "playback/formSetCustomAR.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "foundation/OtherGlobalVars.h"
#include "playback/DShowHlp.h"
#include "playback/PictureMath.h"
#include "playback/PlaybackDialogEnv.h"
#include "playback/VideoPropsModel.h"

namespace qv {

TfrmCustomAR::TfrmCustomAR(TPlaybackDialogEnv& env, QWidget* parent) : QDialog(parent), Env(env) {
    setObjectName("frmCustomAR");
    setWindowTitle(Env.MS("Forms.CustomAR"));
    auto* grid = new QGridLayout(this);
    edtHoriz = new QSpinBox(this);
    edtVert = new QSpinBox(this);
    for (QSpinBox* box : {edtHoriz, edtVert})
        box->setRange(0, 100);
    grid->addWidget(new QLabel(Env.MS("Forms.CustomAR.Horiz"), this), 0, 0, Qt::AlignRight);
    grid->addWidget(edtHoriz, 0, 1);
    grid->addWidget(new QLabel(Env.MS("Forms.CustomAR.Vert"), this), 0, 2, Qt::AlignRight);
    grid->addWidget(edtVert, 0, 3);
    lblNote = new QLabel(this);
    lblNote->setWordWrap(true);
    grid->addWidget(lblNote, 1, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    auto* btnReset = new QPushButton(Env.MS("AudioProps.Eq.Reset"), this);
    auto* btnOK = new QPushButton("OK", this);
    auto* btnCancel = new QPushButton(Env.MS("Common.Cancel"), this);
    btnOK->setDefault(true);
    buttons->addWidget(btnReset);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 2, 0, 1, 4);
    connect(btnReset, &QPushButton::clicked, this, &TfrmCustomAR::Reset);
    connect(btnOK, &QPushButton::clicked, this, &TfrmCustomAR::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmCustomAR::reject);

    TVideoPropsModel* model = Env.VideoModel();
    Saved = model ? model->Ratio : QPoint();
    // Only a fixed ratio, with both parts above 0, can be shown as two numbers; the model's other
    // choices, such as (-1, -1) for free, start from Reset's proposal.
    if (model && model->Ratio.x() > 0 && model->Ratio.y() > 0)
        SetRatio(model->Ratio.x(), model->Ratio.y());
    else
        Reset();
    connect(edtHoriz, &QSpinBox::valueChanged, this, &TfrmCustomAR::FieldsChanged);
    connect(edtVert, &QSpinBox::valueChanged, this, &TfrmCustomAR::FieldsChanged);
}

void TfrmCustomAR::SetRatio(int horizontal, int vertical) {
    // Blocks the signals so that both numbers are applied together: going from 4:3 to 16:9 would
    // otherwise apply 16:3 on the way.
    const QSignalBlocker h(edtHoriz), v(edtVert);
    edtHoriz->setValue(horizontal);
    edtVert->setValue(vertical);
    FieldsChanged();
}

void TfrmCustomAR::Reset() {
    TSmallRatio ratio;
    const TDirectShowHelper* dsh = Env.DSH();
    // Without a helper or a small ratio for its picture size the fields keep what they hold, which
    // is 0 and 0 while the window is being built.
    if (!dsh || !NearestSmallRatio(dsh->VideoWidth, dsh->VideoHeight, ratio))
        ratio = TSmallRatio{edtHoriz->value(), edtVert->value()};
    SetRatio(ratio.W, ratio.H);
}

void TfrmCustomAR::FieldsChanged() {
    const QPoint ratio(edtHoriz->value(), edtVert->value());
    lblNote->setText(ratio.x() == 0 || ratio.y() == 0 ? Env.MS("Forms.CustomAR.Zero") : QString());
    ApplyRatio(ratio);
}

void TfrmCustomAR::ApplyRatio(const QPoint& ratio) {
    if (TVideoPropsModel* model = Env.VideoModel()) {
        model->Ratio = ratio;
        model->GeometryChanged();
    }
}

void TfrmCustomAR::accept() {
    ApplyRatio(QPoint(edtHoriz->value(), edtVert->value()));
    Env.SetPref("Video.AspectRatioCustom", edtHoriz->text() + ':' + edtVert->text());
    DisableMouseHide = false;
    QDialog::accept();
}

void TfrmCustomAR::reject() {
    ApplyRatio(Saved);
    DisableMouseHide = false;
    QDialog::reject();
}

}  // namespace qv
