/*
 * A dialog for the station filter: shown formats, a bit-rate range and two black lists. Open
 * copies the caller's settings and lists into the controls and keeps pointers to both, so it must
 * run before OK is pressed, and both objects must live as long as the dialog can be confirmed. The
 * controls hold the edits until btnOKClick writes them back, stores them in the preferences and
 * saves the lists. The buttons under the lists change or export only the text in the boxes.
 */
#include "radio/RadioFilterDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CoreHost.h"
#include "foundation/QVSysStringsHelper.h"
#include "core/SettingsSnapshot.h"
#include "playlist/PlayListText.h"
#include "radio/StationFiles.h"

namespace qv {

namespace {
// Limits only the length, so 9999 is the highest rate that fits. Other characters can still be
// typed, and btnOKClick passes the text through RadioNumber.
constexpr int kBitRateDigits = 4;

QStringList BoxLines(const QPlainTextEdit* box) {
    QStringList lines = QVSplitLines(box->toPlainText());
    // An empty line must not become a black list entry, as it would match a station with an empty
    // name. Lines of blanks alone are kept.
    lines.removeAll(QString());
    return lines;
}
}  // namespace

TfrmRadioFilter::TfrmRadioFilter(TCorePrefs& prefs, TRadioFilterServices services, QWidget* parent)
    : QDialog(parent), Prefs(prefs), S(std::move(services)) {
    // The captions that depend on the language are not set here but in Open, so each opening shows
    // the current one.
    setObjectName("frmRadioFilter");
    BuildLayout();
}

void TfrmRadioFilter::BuildLayout() {
    gbFormat = new QGroupBox(this);
    auto* formats = new QHBoxLayout(gbFormat);
    // The box at index i stands for character i of flagMt; Open and btnOKClick both rely on this
    // order.
    for (int i = 0; i < kFormatCount; ++i) {
        cbBr[i] = new QCheckBox(FormatName(i));
        formats->addWidget(cbBr[i]);
    }
    lblBitrate = new QLabel(this);
    edtMinBr = new QLineEdit(this);
    edtMaxBr = new QLineEdit(this);
    for (QLineEdit* edit : {edtMinBr, edtMaxBr}) {
        edit->setMaxLength(kBitRateDigits);
        edit->setFixedWidth(60);
    }
    auto* rates = new QHBoxLayout;
    rates->addWidget(lblBitrate);
    rates->addWidget(edtMinBr);
    rates->addWidget(new QLabel("kbps, Min"));
    rates->addWidget(edtMaxBr);
    rates->addWidget(new QLabel("kbps, Max"));
    rates->addStretch();

    auto* lists = new QGridLayout;
    lblBlackName = new QLabel(this);
    lblBlackUrl = new QLabel(this);
    reName = new QPlainTextEdit(this);
    reUrl = new QPlainTextEdit(this);
    for (QPlainTextEdit* box : {reName, reUrl})
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
    lists->addWidget(lblBlackName, 0, 0);
    lists->addWidget(lblBlackUrl, 0, 1);
    lists->addWidget(reName, 1, 0);
    lists->addWidget(reUrl, 1, 1);
    for (int column = 0; column < 2; ++column) {
        const bool names = column == 0;
        auto* row = new QHBoxLayout;
        const char* captions[] = {"Open", "Save", "Clear"};
        for (int b = 0; b < 3; ++b) {
            auto* button = new QPushButton(captions[b]);
            row->addWidget(button);
            // names and b are captured by value because the loops have ended by the time a button
            // is clicked.
            connect(button, &QPushButton::clicked, this, [this, names, b] {
                if (b == 0)
                    OpenInto(names);
                else if (b == 1)
                    SaveFrom(names);
                else
                    Clear(names);
            });
        }
        row->addStretch();
        lists->addLayout(row, 2, column);
    }
    btnOK = new QPushButton("OK", this);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TfrmRadioFilter::btnOKClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbFormat);
    layout->addLayout(rates);
    layout->addLayout(lists);
    layout->addWidget(btnOK, 0, Qt::AlignRight);
    resize(560, 420);
}

void TfrmRadioFilter::Open(TRadioSettings* settings, TRadioLists* lists) {
    Settings = settings;
    Lists = lists;
    // The size test lets a short or empty flag string through: boxes without a character of their
    // own stay unchecked.
    for (int i = 0; i < kFormatCount; ++i)
        cbBr[i]->setChecked(settings->flagMt.size() > i && settings->flagMt[i] == u'1');
    edtMinBr->setText(QString::number(settings->minBr));
    edtMaxBr->setText(QString::number(settings->maxBr));
    setWindowTitle(S.ms("Forms.AddRadio.Popup3.Filter"));
    lblBlackName->setText(S.ms("Forms.AddRadio.lblBlackName"));
    lblBlackUrl->setText(S.ms("Forms.AddRadio.lblBlackUrl"));
    lblBitrate->setText(S.ms("Forms.AddRadio.sgResults.Bitrate"));
    gbFormat->setTitle(" " + S.ms("Forms.AddRadio.sgResults.Type").trimmed() + " ");
    reName->setPlainText(lists->BlackListName.join('\n'));
    reUrl->setPlainText(lists->BlackListUrl.join('\n'));
}

void TfrmRadioFilter::btnOKClick() {
    QString flags;
    // Builds one character per box in index order, so the first and third checked out of five give
    // "10100". With none of five checked the result is "00000", which the directory filter reads
    // as showing all formats.
    for (QCheckBox* box : cbBr)
        flags += box->isChecked() ? u'1' : u'0';
    Settings->flagMt = flags;
    Settings->minBr = RadioNumber(edtMinBr->text());
    Settings->maxBr = RadioNumber(edtMaxBr->text());
    Prefs.WriteString("RadioStations.FlagMT", flags);
    Prefs.WriteInteger("RadioStations.minbr", Settings->minBr);
    Prefs.WriteInteger("RadioStations.maxbr", Settings->maxBr);
    // The lists must be replaced before SaveBlackLists, which takes no arguments and works on the
    // object's own lists.
    Lists->BlackListName = BoxLines(reName);
    Lists->BlackListUrl = BoxLines(reUrl);
    Lists->SaveBlackLists();
    // Comes last, so the caller finds the new values in place when the dialog reports acceptance.
    accept();
}

void TfrmRadioFilter::OpenInto(bool names) {
    // An unset callback and a cancelled choice both give an empty name. In that case, or when
    // reading fails, the box keeps its text; otherwise the file replaces it whole, and the list
    // itself changes only with OK.
    const QString file = S.askOpenFile ? S.askOpenFile(windowTitle()) : QString();
    QStringList lines;
    if (file.isEmpty() || PlayListText::ReadTextLines(file, lines) != PlayListText::ReadResult::Ok)
        return;
    (names ? reName : reUrl)->setPlainText(lines.join('\n'));
}

void TfrmRadioFilter::SaveFrom(bool names) {
    const QString file = S.askSaveFile ? S.askSaveFile(windowTitle()) : QString();
    // Writes what the box shows now, unconfirmed edits included, without its empty lines.
    if (!file.isEmpty())
        WriteTextLines(file, BoxLines(names ? reName : reUrl));
}

void TfrmRadioFilter::Clear(bool names) {
    (names ? reName : reUrl)->clear();
}

void TfrmRadioFilter::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Leaves without writing anything back; the edits left in the controls are overwritten by
        // the next Open.
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace qv
