/*
 * Replaces Qt's tool tips in one window with the program's own hint window. An event filter on the
 * whole application catches the tool tip request, remembers the widget and the place, and starts
 * the pause timer. When that runs out the hint is shown, if the pointer is still over the widget,
 * and a second timer hides it again. HintFor makes the text both when the request arrives and when
 * the hint shows, so a volume or title that changed during the pause is up to date.
 */
#include "mainwindow/MainHints.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

#include "skin/OptiBuilder.h"
#include "skin/SkinState.h"
#include "skin/TrackBars.h"

namespace qv {

namespace {

// Starts with the widget itself and climbs through its parents, so a panel counts as inside
// itself. A null widget gives false.
bool InsidePanelWithSkinHints(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (w->objectName() == u"pnPlayListBottom" || w->objectName() == u"pnControl")
            return true;
    }
    return false;
}

// The hint a widget carries: a skinned control's is its language key, any other's its tool tip.
QString RawHint(const QWidget* w) {
    // A skinned control without a hint of its own falls through to its ordinary tool tip.
    if (const auto* control = qobject_cast<const TOptiControl*>(w); control && !control->Hint().isEmpty())
        return control->Hint();
    return w->toolTip();
}

bool IsLanguageKey(const QString& hint) {
    return hint.startsWith(QLatin1String("Hint.")) || hint.startsWith(QLatin1String("Command."));
}

QString Lang(const THintSources& sources, const QString& key) {
    return sources.Lang ? sources.Lang(key) : key;
}

}  // namespace

// The placeholders and the volume bar are tested before the language keys, so a volume bar shows
// the volume whatever its own hint says. Any other text stays as it is.
THintLook HintFor(const QWidget* w, const QString& hint, const THintSources& sources) {
    THintLook look;
    look.Text = hint;
    look.SkinColors = InsidePanelWithSkinHints(w) || hint.contains(QLatin1String("Command."));
    if (hint == QLatin1String("!SYS_PLAYING_TITLE!")) {
        look.Text = sources.PlayingTitle ? sources.PlayingTitle() : QString();
        look.SkinColors = true;
    } else if (hint == QLatin1String("!SYS_SOUND_HINT!") || qobject_cast<const TVolumeTrackBar*>(w)) {
        look.Text = Lang(sources, "FrontEnd.Volume.Hint");
        if (sources.Volume)
            look.Text += QStringLiteral(": %1%").arg(sources.Volume());
        look.SkinColors = true;
    } else if (IsLanguageKey(hint)) {
        look.Text = Lang(sources, hint);
        bool number = false;
        // A command's code is taken from the last three characters of the key. A hint ending in
        // "205" asks for the key of command 205 and may become "Text (Ctrl+O)", while one ending
        // in letters fails the conversion and gets no brackets.
        const int code = hint.right(3).toInt(&number);
        const QString key = number && sources.CommandKey ? sources.CommandKey(code) : QString();
        if (!key.isEmpty())
            look.Text += " (" + key + ")";
    }
    return look;
}

// Any index but 0 marks the right button. The half-pixel offsets put the one-pixel outline on
// pixel centres, and the dividing line comes last so that the red button does not cover it.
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

TMainHints::TMainHints(QWidget* window, THintSources sources)
    : FWindow(window), FSources(std::move(sources)) {
    FPause.setSingleShot(true);
    connect(&FPause, &QTimer::timeout, this, [this] { ShowPending(); });
    FHide.setSingleShot(true);
    connect(&FHide, &QTimer::timeout, this, [this] { Hide(); });
    // Tool tip events go to the child widget under the pointer, so the filter sits on the
    // application and eventFilter picks out this window's widgets. The QApplication must therefore
    // exist here and in the destructor.
    qApp->installEventFilter(this);
}

TMainHints::~TMainHints() {
    qApp->removeEventFilter(this);
}

void TMainHints::Apply(const THintSettings& settings) {
    FSettings = settings;
    if (!FSettings.Show)
        Hide();
}

void TMainHints::SetImages(const QImage& left, const QImage& right) {
    FLeft = left;
    FRight = right;
}

// Stopping the pause timer also cancels a hint that has not appeared yet. The window is kept for
// the next hint.
void TMainHints::Hide() {
    FPause.stop();
    FHide.stop();
    if (FHintWnd)
        FHintWnd->hide();
}

bool TMainHints::eventFilter(QObject* watched, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(watched);
    const bool ours = w && w->window() == FWindow;
    switch (e->type()) {
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::WindowDeactivate:
            // Leaving or pressing on some other child does not disturb the hint; only the widget
            // it belongs to or the window itself ends it. These events are passed on in any case.
            if (ours && (w == FPendingWidget || w == FWindow))
                Hide();
            return false;
        case QEvent::ToolTip:
            break;
        default:
            return false;
    }
    if (!ours)
        return false;
    // Takes down a tip that Qt itself may still be showing, so that two do not stand side by side.
    // From here on the event is consumed with true, which keeps Qt from showing its own.
    QToolTip::hideText();
    if (!FSettings.Show || HintFor(w, RawHint(w), FSources).Text.isEmpty()) {
        Hide();
        return true;
    }
    // The platform has waited its own wake-up delay already; the rest of the pause follows.
    FPendingWidget = w;
    FPendingPos = static_cast<QHelpEvent*>(e)->globalPos();
    // While a hint is on show, moving to another widget replaces it without a new pause.
    if (FHintWnd && FHintWnd->isVisible()) {
        ShowPending();
        return true;
    }
    const int waited = qApp->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
    // With a pause of 1000 ms and a platform delay of 700 the timer runs 300 ms more; with a pause
    // of 500 the difference is negative and is raised to 0.
    FPause.start(std::max(FSettings.PauseMs - waited, 0));
    return true;
}

TVsHint TMainHints::Look(bool skinColors) const {
    TVsHint look;
    look.Font = QToolTip::font();
    look.MaxHeight = 600;
    // The skin's pictures are used only as a pair; if either is null, both come from
    // DefaultHintImage.
    const bool skinPictures = !FLeft.isNull() && !FRight.isNull();
    look.Pictures[0] = skinPictures ? FLeft : DefaultHintImage(0);
    look.Pictures[1] = skinPictures ? FRight : DefaultHintImage(1);
    if (skinColors) {
        look.GroundColor = SkinState::Get().stHintBg;
        look.ColorBorder = SkinState::Get().stHintLine;
        look.FontColor = SkinState::Get().stHintFontClr;
    } else {
        const QPalette palette = QToolTip::palette();
        look.GroundColor = palette.color(QPalette::ToolTipBase);
        look.FontColor = palette.color(QPalette::ToolTipText);
        look.ColorBorder = Qt::black;
    }
    return look;
}

// Does not look at the Show setting, which eventFilter tests beforehand; a direct caller has to
// decide that for itself.
void TMainHints::ShowFor(QWidget* w, const QPoint& globalPos) {
    const THintLook look = HintFor(w, RawHint(w), FSources);
    if (look.Text.isEmpty())
        return;
    if (!FHintWnd)
        FHintWnd = std::make_unique<TQVHintWindow>();
    FHintWnd->ShowHint(look.Text, Look(look.SkinColors), globalPos);
    // With a time of 0 or less the hide timer is not started, and the hint stays until an event or
    // a call to Hide ends it.
    if (FSettings.HideMs > 0)
        FHide.start(FSettings.HideMs);
}

void TMainHints::ShowPending() {
    QWidget* w = FPendingWidget;
    // The widget pointer turns null by itself if the widget was destroyed during the pause. The
    // pointer's present position is tested, but the hint appears where the request was made.
    if (!w || !w->isVisible() || !w->rect().contains(w->mapFromGlobal(QCursor::pos())))
        return;
    ShowFor(w, FPendingPos);
}

}  // namespace qv
