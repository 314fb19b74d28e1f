/*
 * Takes an address from the keyboard or the clipboard, checks it, adds it to the playlist and
 * starts it. CheckOpenUrl returns either a playable address or an error key, and btnOkClick shows
 * the error in the open window or goes on to the playlist. Accepted addresses are kept in the
 * combo box itself, so they last as long as the dialog object. OK, Cancel and the radio link end
 * in done(), which stores the watch box.
 */
#include "browse/OpenURLDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "browse/BrowseHost.h"
#include "core/CmdCodes.h"
#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "foundation/FileNameBytes.h"
#include "playlist/PlayList.h"

namespace qv {

namespace {
constexpr int kRecentAddresses = 20;
// Clipboard texts longer than this are never an address worth offering.
constexpr int kMaxClipboardText = 2048;

bool HasControlCharacters(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// Expects the scheme in lower case, as the comparison is case-sensitive. "file" is absent because
// CheckOpenUrl deals with it earlier.
bool PlayableScheme(const QString& scheme) {
    static const QStringList schemes{"http", "https", "ftp", "rtmp", "rtmps", "rtmpe", "rtmpt",
                                     "rtp",  "udp",   "srt", "mms",  "mmsh",  "rtsp",  "rtsps"};
    return schemes.contains(scheme);
}

// Schemes whose address names no host ("udp://@:1234" listens on a port).
bool HostOptional(const QString& scheme) {
    return scheme == "udp" || scheme == "rtp";
}
}  // namespace

TUrlCheck CheckOpenUrl(const QString& typed) {
    QString text = typed.trimmed();
    if (text.isEmpty())
        return {{}, "OpenURL.Error.Empty"};
    // Measured before a scheme is added and blanks are encoded, so the returned address can be
    // longer than the limit.
    if (text.size() > kMaxUrlLength)
        return {{}, "OpenURL.Error.TooLong"};
    if (HasControlCharacters(text))
        return {{}, "OpenURL.Error.NotAddress"};
    if (!text.contains("://"))
        text.prepend("http://");
    // Runs before parsing, so the scheme tested below is that of the rewritten address.
    TPlayList::FixUnsupportedLinks(text);
    // Blanks come with names copied from a file list or a page: the address holds them encoded.
    text = text.trimmed().replace(' ', "%20");
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == "file") {
        const QString path = qv::FileNameFromUrl(url);
        if (url.isValid() && qv::LocalIsFile(path))
            return {path, {}};
        return {{}, "OpenURL.Error.NoFile"};
    }
    if (!url.isValid() || (url.host().isEmpty() && !HostOptional(scheme)))
        return {{}, "OpenURL.Error.NotAddress"};
    if (!PlayableScheme(scheme))
        return {{}, "OpenURL.Error.Scheme"};
    return {text, {}};
}

bool OffersAddress(const QString& text) {
    if (text.size() > kMaxClipboardText)
        return false;
    return text.contains("://") || text.contains("youtube.com", Qt::CaseInsensitive) ||
           text.contains("youtu.be", Qt::CaseInsensitive);
}

TfrOpenURL::TfrOpenURL(TBrowseHost& host, QWidget* parent) : QDialog(parent), Host(host) {
    setObjectName("frOpenURL");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    cbbURL = new QComboBox(this);
    cbbURL->setEditable(true);
    cbbURL->setInsertPolicy(QComboBox::NoInsert);
    cbbURL->setMinimumWidth(428);
    // One character more than allowed can be entered, so a text that is too long reaches
    // CheckOpenUrl and gets its message instead of being cut silently to a valid length.
    cbbURL->lineEdit()->setMaxLength(kMaxUrlLength + 1);
    lblRadio = new QLabel(this);
    lblRadio->setCursor(Qt::PointingHandCursor);
    lblRadio->setTextFormat(Qt::RichText);
    connect(lblRadio, &QLabel::linkActivated, this, [this] { lblRadioClick(); });
    cbWatchForURLinCB = new QCheckBox(this);
    lblError = new QLabel(this);
    lblError->setStyleSheet("color: #b00020");
    lblError->setWordWrap(true);
    lblError->hide();
    btnOk = new QPushButton("OK", this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbbURL, &QComboBox::currentTextChanged, lblError, &QLabel::hide);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbWatchForURLinCB);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* top = new QHBoxLayout;
    top->addWidget(cbbURL, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblError);
    layout->addWidget(lblRadio);
    layout->addLayout(buttons);
}

void TfrOpenURL::showEvent(QShowEvent* event) {
    setWindowTitle(Host.MS("Command.051"));
    // The label shows rich text, so the caption is escaped to keep characters such as "<" or "&"
    // from being read as markup. The anchor is what makes linkActivated fire.
    lblRadio->setText(QString("<a href=\"radio\" style=\"color:#0000ff\">%1</a>")
                          .arg(Host.MS("Command.063").toHtmlEscaped()));
    cbWatchForURLinCB->setText(Host.MS("OpenURL.MonitorUrls"));
    lblError->hide();
    QDialog::showEvent(event);
    cbbURL->setFocus();
    cbbURL->lineEdit()->selectAll();
}

void TfrOpenURL::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; the second test
    // keeps the gain. The clipboard is thus looked at each time the user comes back from another
    // program.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TakeClipboard();
}

void TfrOpenURL::TakeClipboard() {
    if (!cbWatchForURLinCB->isChecked())
        return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    if (!OffersAddress(text))
        return;
    cbbURL->setEditText(text.trimmed());
    cbbURL->lineEdit()->selectAll();
}

void TfrOpenURL::btnOkClick() {
    const TUrlCheck check = CheckOpenUrl(cbbURL->currentText());
    // On an error the window stays open with the text untouched, and adjustSize makes room for the
    // message.
    if (!check.Error.isEmpty()) {
        lblError->setText(Host.MS(check.Error));
        lblError->show();
        adjustSize();
        cbbURL->setFocus();
        return;
    }
    cbbURL->setEditText(check.Address);
    RememberAddress(check.Address);
    // The window disappears before the playlist work begins. The accept() calls below are still
    // needed to set the result and run done().
    hide();
    const int added = Host.PlAddEntry(check.Address);
    Host.PlRepaint();
    // A network playlist plays its first entry once it is in.
    if (added < 0 && Host.PlWhenListIn(true)) {
        accept();
        return;
    }
    // The entry found under the address is preferred; the index the add returned serves when the
    // lookup finds none.
    int index = Host.PlEntryIndex(check.Address, true);
    if (index < 0)
        index = added;
    Host.PlPlayEntry(index);
    accept();
}

void TfrOpenURL::RememberAddress(const QString& address) {
    // The old copy goes first, so an address used again moves to the top instead of standing
    // twice. With 20 others in the list, a new one makes 21 and the last row is dropped.
    const int at = cbbURL->findText(address);
    if (at >= 0)
        cbbURL->removeItem(at);
    cbbURL->insertItem(0, address);
    while (cbbURL->count() > kRecentAddresses)
        cbbURL->removeItem(cbbURL->count() - 1);
    cbbURL->setCurrentIndex(0);
}

void TfrOpenURL::lblRadioClick() {
    // Set before reject(), so the flag is already there for whoever is told that the dialog has
    // finished.
    flRadio = true;
    reject();
}

void TfrOpenURL::keyPressEvent(QKeyEvent* event) {
    // Both Enter keys run the check directly and stop here, so QDialog does not click its default
    // button as well. Other keys, such as Escape, keep their usual effect.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnOkClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrOpenURL::done(int result) {
    // accept() and reject() both pass through here, so the watch box is stored after a cancel too,
    // and before the base class reports the end.
    StoreSetting(Host.Prefs(), "Nastr.MonitoringUrls", Host.Snapshot().stMonitoringUrls,
                 cbWatchForURLinCB->isChecked());
    QDialog::done(result);
}

}  // namespace qv
