// The small borderless box that reports the download and parsing of the stream directory: a bold status
// line, the amounts downloaded, a bar and a Cancel button. The failure state shows in red with an OK
// button. The box belongs to the browser window that shows it.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qv {

class TfrmDownloadProgress : public QWidget {
    Q_OBJECT
public:
    using TLangText = std::function<QString(const QString&)>;

    TfrmDownloadProgress(QWidget* owner, TLangText ms);

    // The cancel action (run by the button and by the box's closing from the download code).
    void SetCancelAction(std::function<void()> action) { FCancelFunc = std::move(action); }

    // A new download starts: the failure of an earlier one no longer holds the box back.
    void ResetFailure() { ConnFail = false; }
    void SetProcessing();
    void SetPercentReady(const QString& percent);
    void SetKbDownloaded(const QString& currently, const QString& total);
    // Bar position and maximum (the maximum 0 keeps the bar busy).
    void SetBar(qint64 position, qint64 maximum);
    // The failure state; detail (the reason) shows on the amount line.
    void SetUnavailable(const QString& detail = {});
    // The Cancel button: the bar is zeroed, the cancel action runs and the box closes.
    void btnCancelClick();
    void UpdateLang();

    bool ConnFail = false;
    bool UnavailableThrow = false;

    QString StatusText() const;
    QString AmountText() const;
    QString ButtonText() const;
    int BarValue() const;
    int BarMaximum() const;

private:
    void ShowBox();

    TLangText MS;
    std::function<void()> FCancelFunc;
    QLabel* pnlReadyPercent;
    QLabel* lblHowMuchDownloaded;
    QProgressBar* ProgressBar1;
    QPushButton* btnCancel;
};

}  // namespace qv
