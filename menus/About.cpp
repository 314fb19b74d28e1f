/*
 * Builds a dialog of fixed width from a painted header, a tab bar driving a stack of three pages,
 * and a row of buttons. The constructor assembles everything once from a copy of the caller's
 * info, and later clicks read that copy. Feedback text passes from the form through a query string
 * to a worker thread, and the answer returns to the GUI thread as the key of a translated text.
 * Help and the update check go out through callbacks the owner sets, and the owner reports the
 * update result back through SayUpdate.
 */
#include "menus/About.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>
#include <QThreadPool>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/QVCore.h"
#include "foundation/QVVerInfo.h"
#include "foundation/SysHlp.h"
#include "foundation/HintWindow.h"
#include "platform/HttpClient.h"

namespace qv {

TfrAbout* frsAbout = nullptr;

namespace {

// A leading '*' marks a heading, which the constructor shows in bold with the star kept. The other
// lines are indented with spaces.
const char* const kCredits =
    "*Qorvane\n"
    "  The Qorvane developers\n"
    "*Playback\n"
    "  libmpv and the FFmpeg libraries\n"
    "*Media information\n"
    "  MediaInfo library\n"
    "*Interface\n"
    "  Qt\n";

// The "#" target makes a click emit linkActivated, which the caller connects to an action. The
// text is escaped, so "&" or "<" in an address or a translation cannot turn into markup.
QLabel* Link(const QString& text, QWidget* parent) {
    auto* label =
        new QLabel(QString("<a href=\"#\" style=\"color:#0088dd\">%1</a>").arg(text.toHtmlEscaped()), parent);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// The width is fixed for the whole box; the height is only the header's minimum, as wrapped lines
// may make it taller.
constexpr int kBoxWidth = 529, kHeaderHeight = 121;

// Where the logo sits in a header of that size: a circle at the right end.
QRect HeaderLogoRect(const QSize& size) {
    // The circle is 121 - 16 = 105 across. In a header 529 wide its left edge is at 529 - 105 - 20
    // = 404, giving the rectangle (404, 8, 105, 105). The height passed in has no influence, so a
    // header that grows leaves the logo in place.
    const int d = kHeaderHeight - 16;
    return QRect(size.width() - d - 20, 8, d, d);
}

// The header's picture and the logo are drawn here.
QPixmap HeaderPicture(const QSize& size) {
    // A new pixmap has undefined contents, so the gradient must cover the whole rectangle before
    // the half-transparent shapes are laid over it.
    QPixmap pix(size);
    QPainter p(&pix);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(24, 40, 72));
    g.setColorAt(1, QColor(46, 92, 140));
    p.fillRect(pix.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    const QRect logo = HeaderLogoRect(size);
    const int d = logo.width();
    p.drawEllipse(logo);
    p.setBrush(QColor(255, 255, 255, 200));
    const QPointF c = QRectF(logo).center();
    // With a circle of 105, r is 26.25: the triangle's left corners lie 18.375 left of the centre
    // and its tip 26.25 right of it.
    const double r = d / 4.0;
    p.drawPolygon(QPolygonF{c + QPointF(-r * 0.7, -r), c + QPointF(r, 0), c + QPointF(-r * 0.7, r)});
    return pix;
}

// The header's picture under its lines, drawn at the header's size.
class TAboutHeader : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The picture is made anew at the current size for each paint, so it still fills a header that
    // wrapped lines have made taller. The labels are child widgets and appear on top of it.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, HeaderPicture(size()));
    }
};

}  // namespace

TfrAbout::TfrAbout(const TAboutInfo& info, QWidget* parent) : QDialog(parent), FInfo(info) {
    setObjectName("frsAbout");
    // The name is taken out and put back at the end, so "About" and "About Qorvane" both give
    // "About Qorvane", wherever a translation places it.
    setWindowTitle(QString(MS("Command.452")).remove("Qorvane").trimmed() + " Qorvane");
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 8);
    root->addWidget(BuildHeader());

    TabSetEx1 = new QTabBar(this);
    TabSetEx1->addTab(" " + MS("AboutBox.About"));
    TabSetEx1->addTab(" " + MS("AboutBox.Authors"));
    TabSetEx1->addTab(" " + MS("AboutBox.Cmt"));
    PC = new QStackedWidget(this);
    PC->setFixedHeight(172);
    auto* desc = new TVsLab(PC);
    desc->setObjectName("VsLab2");
    desc->GroundColor = palette().color(QPalette::Window);
    desc->SetValue(MS("AboutBox.AboutDesc"));
    PC->addWidget(desc);
    auMemo = new QTextEdit(PC);
    auMemo->setReadOnly(true);
    // Escaping comes before the spaces are replaced; the other way round the "&" of "&nbsp;" would
    // be escaped and shown as text. Without the replacement HTML would swallow the indent.
    // Skipping empty parts drops the piece after the last line break.
    for (const QString& line : QString::fromUtf8(kCredits).split('\n', Qt::SkipEmptyParts)) {
        const QString html = line.toHtmlEscaped().replace(' ', "&nbsp;");
        auMemo->append(line.startsWith('*') ? "<b>" + html + "</b>" : html);
    }
    PC->addWidget(auMemo);
    PC->addWidget(BuildFeedback());
    // The tab index is used directly as the page index, so pages must be added in the order of the
    // tabs. The connection is made after BuildFeedback because adding the first tab already emits
    // currentChanged, and the slot uses AnsLab.
    connect(TabSetEx1, &QTabBar::currentChanged, this, [this](int i) {
        PC->setCurrentIndex(i);
        AnsLab->clear();
    });
    auto* pages = new QVBoxLayout;
    pages->setContentsMargins(8, 0, 8, 0);
    pages->addWidget(TabSetEx1);
    pages->addWidget(PC);
    root->addLayout(pages);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    auto* help = new QPushButton(MS("About.Help"), this);
    btnCheckUpdates = new QPushButton(MS("About.CheckForUpdates"), this);
    auto* ok = new QPushButton(MS("Ok"), this);
    ok->setDefault(true);
    buttons->addWidget(help);
    buttons->addWidget(btnCheckUpdates);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    root->addLayout(buttons);
    // What the update check says, on a line of its own under the buttons, wrapped to show whole.
    lblUpdate = new QLabel(this);
    lblUpdate->setObjectName("lblUpdate");
    lblUpdate->setWordWrap(true);
    lblUpdate->setContentsMargins(8, 0, 8, 0);
    // The line takes no room until SetUpdateText gives it a text.
    lblUpdate->hide();
    root->addWidget(lblUpdate);
    // The box closes after a click on Help whether or not a callback is set.
    connect(help, &QPushButton::clicked, this, [this] {
        if (OnHelp)
            OnHelp();
        accept();
    });
    connect(btnCheckUpdates, &QPushButton::clicked, this, &TfrAbout::CheckUpdates);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The header's right margin and LogoRect are both worked out from this width, so it must not
    // vary.
    setFixedWidth(kBoxWidth);
}

QWidget* TfrAbout::BuildHeader() {
    auto* header = new TAboutHeader(this);
    header->setMinimumHeight(kHeaderHeight);
    // The lines keep left of the logo; a long one wraps and the header grows.
    auto* lines = new QVBoxLayout(header);
    // The right margin is 529 - 404 + 8 = 133, so the text area ends at 396, eight pixels before
    // the logo.
    lines->setContentsMargins(16, 10, kBoxWidth - LogoRect().left() + 8, 8);
    lines->setSpacing(2);
    const CVersionInfo version;
    mName = new QLabel(version.FormatInfo("{P} v{MAJ}.{MIN}{RI}"), header);
    mName->setStyleSheet("color: white; font: 14pt 'Arial';");
    buName = new QLabel(version.FormatInfo("build {b}"), header);
    buName->setStyleSheet("color: #dde6f0; font: 9pt 'Arial';");
    // The build date shown is the modification time of the running program's file, not a value
    // compiled in.
    const QDateTime built = QFileInfo(QApplication::applicationFilePath()).lastModified();
    Label4 = new QLabel(
        MS("About.VerBuild")
            .arg(QLocale().toString(built.date(), QLocale::ShortFormat), built.toString("hh:mm:ss")),
        header);
    Label4->setStyleSheet("color: #c9d6e3;");
    lblFFAVC = new QLabel(
        QString("FFMpeg: %1, LibAVCodec: v%2").arg(FInfo.FFMpegVersion, FInfo.LibAVCodecVersion), header);
    lblFFAVC->setStyleSheet("color: #c9d6e3;");
    for (QLabel* l : {mName, buName, Label4, lblFFAVC}) {
        l->setWordWrap(true);
        lines->addWidget(l);
    }
    auto* site = Link(FInfo.Site, header);
    site->setStyleSheet("background: transparent;");
    connect(site, &QLabel::linkActivated, this, [this] { QDesktopServices::openUrl(QUrl(FInfo.Site)); });
    mailLab = Link(FInfo.Mail, header);
    mailLab->setObjectName("mailLab");
    mailLab->setStyleSheet("background: transparent;");
    connect(mailLab, &QLabel::linkActivated, this,
            [this] { QDesktopServices::openUrl(QUrl("mailto:" + FInfo.Mail)); });
    // Sends right clicks to MailMenu in place of the label's built-in menu.
    mailLab->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mailLab, &QLabel::customContextMenuRequested, this, &TfrAbout::MailMenu);
    auto* links = new QHBoxLayout;
    links->setSpacing(16);
    links->addWidget(site);
    links->addWidget(mailLab);
    links->addStretch(1);
    lines->addLayout(links);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("mailMenu");
    // Created without a caption; MailMenu sets it before each opening.
    Copy1 = PopupMenu1->addAction(QString());
    connect(Copy1, &QAction::triggered, this, [this] { TSystemHelper::PutStringIntoClipBoard(FInfo.Mail); });
    return header;
}

// Needs PC to exist, as the page is its child. The send link starts disabled to match the empty
// fields, and edits to either field then bring it up to date through UpdateSend.
QWidget* TfrAbout::BuildFeedback() {
    auto* page = new QWidget(PC);
    auto* grid = new QVBoxLayout(page);
    grid->setContentsMargins(8, 4, 8, 4);
    msgMail = new QLineEdit(page);
    msgMail->setPlaceholderText(MS("AboutBox.Cmt.YourEmail"));
    msgMemo = new QPlainTextEdit(page);
    msgMemo->setPlaceholderText(MS("AboutBox.Cmt.Body"));
    SendLab = Link(MS("AboutBox.Cmt.Send2"), page);
    SendLab->setEnabled(false);
    auto* clear = Link(MS("AboutBox.Cmt.Clear"), page);
    AnsLab = new QLabel(page);
    AnsLab->setStyleSheet("color: maroon; font-weight: bold;");
    grid->addWidget(msgMail);
    grid->addWidget(msgMemo);
    auto* row = new QHBoxLayout;
    row->addWidget(SendLab);
    row->addWidget(clear);
    row->addStretch();
    row->addWidget(AnsLab);
    grid->addLayout(row);
    connect(msgMail, &QLineEdit::textChanged, this, &TfrAbout::UpdateSend);
    connect(msgMemo, &QPlainTextEdit::textChanged, this, &TfrAbout::UpdateSend);
    connect(SendLab, &QLabel::linkActivated, this, &TfrAbout::Send);
    connect(clear, &QLabel::linkActivated, this, [this] { ClearFields(true); });
    return page;
}

// Nothing is trimmed or parsed: "a@" passes as an address and a single space passes as a message.
bool TfrAbout::CanSend() const {
    const QString mail = msgMail->text();
    return !mail.isEmpty() && mail.contains('@') && !msgMemo->toPlainText().isEmpty();
}

void TfrAbout::UpdateSend() {
    SendLab->setEnabled(CanSend());
}

QString TfrAbout::FeedbackQuery(const QString& mail, const QString& body, const QString& version) {
    QUrlQuery q;
    q.addQueryItem("umail", mail);
    q.addQueryItem("usubject", "Qorvane FEEDBACK");
    // "\r\n" goes first so that one Windows line break becomes one "<br>"; with "\n" first,
    // "a\r\nb" would keep a stray "\r". The replacement works in place, hence the copy of the
    // const text.
    q.addQueryItem("ubody", QString(body).replace("\r\n", "<br>").replace('\n', "<br>"));
    q.addQueryItem("ucode", "");
    q.addQueryItem("ver", version);
    return q.toString(QUrl::FullyEncoded);
}

// Emptying the fields fires their textChanged signals, so UpdateSend disables the send link as a
// side effect. Pass false to keep the status text, as after a successful send.
void TfrAbout::ClearFields(bool clearStatus) {
    if (clearStatus)
        AnsLab->clear();
    msgMemo->clear();
    msgMail->clear();
}

// The request runs on a worker; the answer comes back to the box only while it still exists.
void TfrAbout::Send() {
    if (!CanSend())
        return;
    // Without an address the error appears at once and no request is started.
    if (FInfo.FeedbackUrl.isEmpty()) {
        AnsLab->setText(MS("AboutBox.Cmt.Status.Error"));
        return;
    }
    AnsLab->setText(MS("AboutBox.Wait"));
    // The widgets are read here, on the GUI thread, and the worker gets only the finished text.
    const QString url = FInfo.FeedbackUrl + "?" +
                        FeedbackQuery(msgMail->text(), msgMemo->toPlainText(),
                                      CVersionInfo().FormatInfo("{maj}.{min}{ri}.{b}"));
    QPointer<TfrAbout> self(this);
    QThreadPool::globalInstance()->start([self, url] {
        HttpRequest request;
        request.url = url;
        request.maxBytes = 4096;
        QByteArray body;
        const HttpResult result = HttpGet(request, [&body](const char* d, qint64 n) {
            body.append(d, n);
            return true;
        });
        // A failed request and an empty reply both become an empty answer and are reported as the
        // same error.
        const QString answer = result.ok() ? QString::fromUtf8(body).trimmed() : QString();
        // Queued to the application's thread, where the box lives. The pointer is tested there, so
        // the box cannot vanish between the test and its use.
        QMetaObject::invokeMethod(qApp, [self, answer] {
            if (!self)
                return;
            if (answer.isEmpty()) {
                self->AnsLab->setText(MS("AboutBox.Cmt.Status.Error"));
                return;
            }
            // The reply is a language key looked up by MS, which is why surrounding blanks were
            // trimmed.
            self->AnsLab->setText(MS(answer));
            // Reached only with an answer, so after an error the message stays in the form and can
            // be sent again.
            self->ClearFields(false);
        });
    });
}

// Resizes the box after each change, so that the line gets its room when shown and gives it back
// when hidden.
void TfrAbout::SetUpdateText(const QString& text) {
    lblUpdate->setText(text);
    lblUpdate->setVisible(!text.isEmpty());
    adjustSize();
}

void TfrAbout::CheckUpdates() {
    if (!FInfo.UpdateAddressSet) {
        SetUpdateText(MS("About.CheckForUpdates.NoAddress"));
        return;
    }
    // Must precede the callback: if that answers at once through SayUpdate, the waiting text would
    // otherwise overwrite the result.
    SetUpdateText(MS("AboutBox.Wait"));
    if (OnCheckUpdates)
        OnCheckUpdates();
}

void TfrAbout::SayUpdate(const QString& text) {
    SetUpdateText(text);
}

// The menu opens a little right of and below the pointer, clear of the label's text.
void TfrAbout::MailMenu(const QPoint& pos) {
    // Looked up at each opening, so the caption is that of the language then in use.
    Copy1->setText(MS("Forms.Info.CopySel"));
    PopupMenu1->popup(mailLab->mapToGlobal(pos) + QPoint(15, 6));
}

// Works from the constants, not the live header; this holds because the circle depends on the
// width alone and the width is fixed.
QRect TfrAbout::LogoRect() const {
    return HeaderLogoRect(QSize(kBoxWidth, kHeaderHeight));
}

// Each showing starts with an empty form, no status text and a disabled send link.
void TfrAbout::showEvent(QShowEvent* e) {
    AnsLab->clear();
    ClearFields(true);
    QDialog::showEvent(e);
}

}  // namespace qv
