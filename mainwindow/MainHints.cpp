#include "mainwindow/MainHints.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QHelpEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

#include "skin/SkinState.h"
#include "skin/TrackBars.h"

namespace qv {

namespace {

bool InsidePanelWithSkinHints(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (w->objectName() == u"pnPlayListBottom" || w->objectName() == u"pnControl")
            return true;
    }
    return false;
}

}  // namespace

THintLook HintFor(const QWidget* w, const QString& text, const std::function<QString(const QString&)>& lang) {
    THintLook look;
    look.Text = text;
    look.SkinColors = InsidePanelWithSkinHints(w);
    if (qobject_cast<const TVolumeTrackBar*>(w) && lang)
        look.Text = lang("FrontEnd.Volume.Hint");
    return look;
}

QImage DefaultHintImage(int index) {
    QImage image(12, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, 11, 15), 5, 5);
    p.setBrush(QColor(220, 60, 40));
    p.drawRect(QRectF(index == 0 ? 1.5 : 6.5, 1.5, 4, 6));
    p.drawLine(QPointF(6, 0.5), QPointF(6, 7.5));
    return image;
}

QString RichHintText(const QString& text, const QImage& left, const QImage& right) {
    static const QRegularExpression kMark(QStringLiteral("<img>\\s*([01])\\s*</img>"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!text.contains(kMark))
        return text;
    const bool skin = !left.isNull() && !right.isNull();
    QString result = text;
    QRegularExpressionMatch m;
    while ((m = kMark.match(result)).hasMatch()) {
        const int index = m.captured(1).toInt();
        const QImage image = skin ? (index == 0 ? left : right) : DefaultHintImage(index);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        result.replace(m.capturedStart(), m.capturedLength(),
                       QStringLiteral("<img src=\"data:image/png;base64,%1\"> ")
                           .arg(QString::fromLatin1(png.toBase64())));
    }
    return result;
}

TMainHints::TMainHints(QWidget* window, TLang lang) : FWindow(window), FLang(std::move(lang)) {
    FPause.setSingleShot(true);
    connect(&FPause, &QTimer::timeout, this, [this] { ShowPending(); });
    qApp->installEventFilter(this);
}

TMainHints::~TMainHints() {
    qApp->removeEventFilter(this);
}

void TMainHints::Apply(const THintSettings& settings) {
    FSettings = settings;
    if (!FSettings.Show) {
        FPause.stop();
        QToolTip::hideText();
    }
}

void TMainHints::SetImages(const QImage& left, const QImage& right) {
    FLeft = left;
    FRight = right;
}

bool TMainHints::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::ToolTip)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != FWindow)
        return false;
    if (!FSettings.Show || HintFor(w, w->toolTip(), FLang).Text.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // The platform has waited its own wake-up delay already; the rest of the pause follows.
    FPendingWidget = w;
    FPendingPos = static_cast<QHelpEvent*>(e)->globalPos();
    const int waited = qApp->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
    FPause.start(std::max(FSettings.PauseMs - waited, 0));
    return true;
}

void TMainHints::ShowPending() {
    QWidget* w = FPendingWidget;
    if (!w || !w->isVisible() || !w->rect().contains(w->mapFromGlobal(QCursor::pos())))
        return;
    const THintLook look = HintFor(w, w->toolTip(), FLang);
    QPalette palette = QToolTip::palette();
    if (look.SkinColors) {
        palette.setColor(QPalette::ToolTipBase, SkinState::Get().stHintBg);
        palette.setColor(QPalette::ToolTipText, SkinState::Get().stHintFontClr);
    } else {
        palette = QApplication::palette();
    }
    QToolTip::setPalette(palette);
    QToolTip::showText(FPendingPos, RichHintText(look.Text, FLeft, FRight), w, QRect(), FSettings.HideMs);
}

}  // namespace qv
