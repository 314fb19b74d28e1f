#include "mainwindow/MainHints.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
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
    QToolTip::showText(FPendingPos, look.Text, w, QRect(), FSettings.HideMs);
}

}  // namespace qv
