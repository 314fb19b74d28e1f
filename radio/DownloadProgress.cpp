/*
 * Shows a small frameless box with a status line, an amount line, a bar and one button while a
 * download runs. The text setters bring the box up by themselves through ShowBox and do nothing
 * once ConnFail is set, while SetBar only changes the bar and leaves a hidden box hidden.
 * SetUnavailable turns the same box into an error message whose button reads OK. Either caption
 * leads to btnCancelClick, which calls FCancelFunc and hides the box.
 */
#include "radio/DownloadProgress.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {
constexpr int kWidth = 333;
constexpr int kHeight = 143;
// Bars count in 32 bits: large sizes are shown in kilobytes.
constexpr qint64 kBarLimit = 0x7FFFFFFF;
}  // namespace

TfrmDownloadProgress::TfrmDownloadProgress(QWidget* owner, TLangText ms)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), MS(std::move(ms)) {
    setObjectName("frmDownloadProgress");
    setFixedSize(kWidth, kHeight);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    pnlReadyPercent = new QLabel(panel);
    QFont bold = pnlReadyPercent->font();
    bold.setBold(true);
    pnlReadyPercent->setFont(bold);
    pnlReadyPercent->setAlignment(Qt::AlignCenter);
    pnlReadyPercent->setTextFormat(Qt::PlainText);
    lblHowMuchDownloaded = new QLabel(panel);
    // Plain text keeps markup in a failure detail from being rendered.
    lblHowMuchDownloaded->setTextFormat(Qt::PlainText);
    lblHowMuchDownloaded->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(panel);
    ProgressBar1->setTextVisible(false);
    // Not 0 to 0, which QProgressBar draws as a moving busy indicator.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    btnCancel = new QPushButton(panel);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmDownloadProgress::btnCancelClick);

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(pnlReadyPercent);
    layout->addWidget(lblHowMuchDownloaded);
    layout->addWidget(ProgressBar1);
    layout->addWidget(btnCancel, 0, Qt::AlignHCenter);
    UpdateLang();
}

void TfrmDownloadProgress::UpdateLang() {
    btnCancel->setText(MS("Common.Cancel"));
}

void TfrmDownloadProgress::ShowBox() {
    // The box is placed only when it comes up, so the frequent updates do not move it again.
    if (isVisible())
        return;
    // Puts the two centres together. An 800 by 600 owner at (100, 100) has its centre at (499,
    // 399); less the box's own (166, 71) that gives (333, 328).
    if (QWidget* owner = parentWidget())
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
    show();
}

void TfrmDownloadProgress::SetProcessing() {
    if (ConnFail)
        return;
    ShowBox();
    pnlReadyPercent->setStyleSheet("color: black");
    pnlReadyPercent->setText(MS("Forms.URLDownloadProgress.Processing"));
    lblHowMuchDownloaded->clear();
    btnCancel->setText(MS("Common.Cancel"));
    // Paints at once instead of waiting for the event loop, so the text shows even if the caller
    // goes on working.
    repaint();
}

void TfrmDownloadProgress::SetPercentReady(const QString& percent) {
    if (ConnFail)
        return;
    ShowBox();
    pnlReadyPercent->setStyleSheet("color: black");
    pnlReadyPercent->setText(percent + "% " + MS("Forms.URLDownloadProgress.Ready"));
    repaint();
}

void TfrmDownloadProgress::SetKbDownloaded(const QString& currently, const QString& total) {
    if (ConnFail)
        return;
    ShowBox();
    lblHowMuchDownloaded->setText(MS("Forms.URLDownloadProgress.Downloading") + " " + currently + " / " +
                                  total);
    repaint();
}

// Divides both numbers by 1024 until the maximum fits the bar's int: 3 GiB, 3221225472 bytes,
// becomes 3145728. A maximum of 0 or less ends as the range 0 to 0, the busy indicator.
void TfrmDownloadProgress::SetBar(qint64 position, qint64 maximum) {
    int scale = 1;
    while (maximum / scale > kBarLimit)
        scale *= 1024;
    ProgressBar1->setRange(0, int(maximum / scale));
    // Held to the maximum because QProgressBar ignores values outside its range.
    ProgressBar1->setValue(int(std::min(position, maximum) / scale));
}

// Unlike the other text setters it does not look at ConnFail, so the failure is shown in either
// case.
void TfrmDownloadProgress::SetUnavailable(const QString& detail) {
    ShowBox();
    UnavailableThrow = true;
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    pnlReadyPercent->setStyleSheet("color: red");
    pnlReadyPercent->setText(MS("Forms.URLDownloadProgress.Unavailable"));
    lblHowMuchDownloaded->setText(detail);
    btnCancel->setText("OK");
    raise();
    repaint();
}

// Also runs for the OK of a failure, so FCancelFunc, when set, must cope with a download that has
// already ended. The bar is emptied for the next showing.
void TfrmDownloadProgress::btnCancelClick() {
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    if (FCancelFunc)
        FCancelFunc();
    hide();
}

QString TfrmDownloadProgress::StatusText() const {
    return pnlReadyPercent->text();
}

QString TfrmDownloadProgress::AmountText() const {
    return lblHowMuchDownloaded->text();
}

QString TfrmDownloadProgress::ButtonText() const {
    return btnCancel->text();
}

int TfrmDownloadProgress::BarValue() const {
    return ProgressBar1->value();
}

// In SetBar's scaled units, not always bytes.
int TfrmDownloadProgress::BarMaximum() const {
    return ProgressBar1->maximum();
}

}  // namespace qv
