// The About box: name, version, build and build date, the decoder versions of the renderer, a
// description, the credits, a feedback form, the online help and a manual update check.
#pragma once

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTabBar;
class QTextEdit;
class QPushButton;

namespace qv {

struct TAboutInfo {
    QString FFMpegVersion;
    QString LibAVCodecVersion;
    QString Site;         // the program's site
    QString Mail;         // the makers' e-mail address
    QString FeedbackUrl;  // where the feedback form sends to; empty: the form cannot send
    bool UpdateAddressSet = false;
};

class TfrAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrAbout(const TAboutInfo& info, QWidget* parent = nullptr);

    // The feedback form's send link is enabled exactly with an address holding "@" and a message.
    bool CanSend() const;
    // The feedback request: the values escaped, line breaks of the message sent as "<br>".
    static QString FeedbackQuery(const QString& mail, const QString& body, const QString& version);
    void ClearFields(bool clearStatus);
    // The logo's place in the header (the header lies at the box's top left).
    QRect LogoRect() const;

    std::function<void()> OnHelp;
    std::function<void()> OnCheckUpdates;
    // What the update check found, or that it failed: shown where "Please wait..." stood.
    void SayUpdate(const QString& text);

    QTabBar* TabSetEx1 = nullptr;
    QStackedWidget* PC = nullptr;
    QLabel* mName = nullptr;
    QLabel* buName = nullptr;
    QLabel* lblFFAVC = nullptr;
    QLabel* Label4 = nullptr;
    QTextEdit* auMemo = nullptr;
    QLineEdit* msgMail = nullptr;
    QPlainTextEdit* msgMemo = nullptr;
    QLabel* SendLab = nullptr;
    QLabel* AnsLab = nullptr;
    QPushButton* btnCheckUpdates = nullptr;
    QLabel* lblUpdate = nullptr;  // what the update check says
    QLabel* mailLab = nullptr;
    QMenu* PopupMenu1 = nullptr;  // the e-mail label's menu
    QAction* Copy1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* BuildHeader();
    QWidget* BuildFeedback();
    void UpdateSend();
    void Send();
    void CheckUpdates();
    void SetUpdateText(const QString& text);
    void MailMenu(const QPoint& pos);

    TAboutInfo FInfo;
};

// The About box while it exists.
extern TfrAbout* frsAbout;

}  // namespace qv
