// The Open URL window: the user types or pastes a network address, which is added to the end of the
// playlist and played. Addresses accepted in this run stay in the box's list; the clipboard can fill it.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace qv {

class TBrowseHost;

// A typed address made playable: "http://" before an address without a scheme, "mms://" and "rtsp://"
// as the playlist plays them, a file:// address of an existing file as its path. Error is the language
// key of the reason when the text cannot be played (Address is empty then).
struct TUrlCheck {
    QString Address;
    QString Error;
};
TUrlCheck CheckOpenUrl(const QString& typed);

// Whether a clipboard text is worth offering: it holds "://" or the online-video site's host.
bool OffersAddress(const QString& text);

constexpr int kMaxUrlLength = 8192;

class TfrOpenURL : public QDialog {
    Q_OBJECT
public:
    explicit TfrOpenURL(TBrowseHost& host, QWidget* parent = nullptr);

    // The user asked for the radio browser instead.
    bool flRadio = false;

    void btnOkClick();
    void lblRadioClick();
    // Takes an address from the clipboard when the watch box is on.
    void TakeClipboard();

    QComboBox* cbbURL;
    QCheckBox* cbWatchForURLinCB;
    QLabel* lblRadio;
    QLabel* lblError;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RememberAddress(const QString& address);

    TBrowseHost& Host;
};

}  // namespace qv
