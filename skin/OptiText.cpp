/*
 * Draws a line of skin text whose template is expanded on every Tick, and repaints when the text,
 * the scroll offset, the caption's active state or the width changed. With a bitmap font the text
 * is drawn as it is; with a system font FitSkinText first cuts or scrolls it to the room there is.
 * The scroll offset and its timestamp live in SkinState, so system-font texts share them. The
 * wrapper's Load stores each text's font settings in SkinState::txtSets, where painting finds them
 * again by template.
 */
#include "skin/OptiText.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "skin/SkinState.h"

namespace {
const QString kDots = QStringLiteral("...");

// Leaves room for the dots but does not add them; the caller does. At 10 pixels a character and 60
// available, "ABCDEFG" becomes "ABC". The result is empty when not even the dots fit.
void ShortenWithDots(QString& s, int available, const std::function<int(const QString&)>& width) {
    while (!s.isEmpty() && width(s + kDots) > available)
        s.chop(1);
}

int ToIntOr(const QString& s, int fallback) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : fallback;
}
}  // namespace

// startChar is a 1-based offset into the text, with 0 meaning not scrolled. It and stopMoveTick
// are the caller's state and change here, except when the whole text fits: then both stay as they
// were.
SkinTextFit FitSkinText(const QString& text, int available, const std::function<int(const QString&)>& width,
                        int& startChar, qint64& stopMoveTick, qint64 nowMs) {
    SkinTextFit fit{text, false};
    if (width(text) <= available)
        return fit;
    QString s = text;
    // An offset left from a longer text would point past the end of this one.
    if (startChar >= s.size())
        startChar = 0;
    if (startChar > 0) {
        s = text.mid(startChar - 1);
        if (width(s) < available) {
            // The tail no longer fills the room. It is held for 3 seconds after the last time it
            // did, then the text returns to its start, cut with dots.
            if (nowMs - stopMoveTick >= 3000) {
                startChar = 0;
                s = text;
                ShortenWithDots(s, available, width);
            } else {
                // Grows the tail backwards from the last character while it stays narrower than
                // the room, so the end of the text stands still during the hold. At 10 pixels a
                // character and 50 available, "ABCDEFGH" with startChar 6 shows "EFGH", not just
                // "FGH".
                for (int k = text.size(); k >= 2; --k) {
                    const QString tail = text.mid(k - 1);
                    if (width(tail) >= available)
                        break;
                    s = tail;
                }
            }
        } else {
            // The tail still fills the room, so the 3-second hold starts anew from this moment.
            stopMoveTick = nowMs;
        }
    } else {
        ShortenWithDots(s, available, width);
    }
    if (!s.isEmpty()) {
        fit.Truncated = true;
        // Only the unscrolled form gets dots, including the one just reset above.
        if (startChar == 0)
            s += kDots;
    }
    fit.Text = s;
    return fit;
}

TOptiText::TOptiText(QWidget* parent) : TOptiControl(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    QObject::connect(&SkinContext::Instance(), &SkinContext::Tick, this, &TOptiText::OnTimer);
}

void TOptiText::OnTimer() {
    const QString text = SkinContext::Caption().SysText(Txt);
    // A scrolled text falls back to its start with time: it repaints every tick while scrolled.
    const bool moving = SkinState::Get().startChar > 0;
    if (text != DispTxt || moving || ShownState() != PaintedState) {
        DispTxt = text;
        update();
    }
}

bool TOptiText::AnyShowsClock() {
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(), [](QWidget* w) {
        const auto* text = qobject_cast<TOptiText*>(w);
        return text && text->isVisible() && text->Txt.contains(QLatin1String("{TIME}"));
    });
}

QString TOptiText::ShownState() const {
    const auto active = SkinContext::Caption().BorderActive();
    const SkinState& st = SkinState::Get();
    // −1 stands for a caption that reports no active state, which keeps it distinct from inactive
    // (0) and active (1).
    return QStringLiteral("%1 %2 %3").arg(active ? int(*active) : -1).arg(st.startChar).arg(width());
}

// The pointer leads into txtSets, which Load appends to, so use it at once and don't keep it.
const CtlTextSettings* TOptiText::Settings() const {
    for (const auto& rec : SkinState::Get().txtSets)
        if (rec.id == Txt)
            return &rec;
    return nullptr;
}

QFont TOptiText::SystemFont() const {
    const CtlTextSettings* rec = Settings();
    QFont f(rec && !rec->Font.isEmpty() ? rec->Font : QStringLiteral("Tahoma"));
    const QString bold = rec ? rec->FontBold : QString();
    // Bold is the default: a missing attribute counts as bold, and any value other than "1" turns
    // it off.
    f.setBold(bold.isEmpty() || bold == QLatin1String("1"));
    // An unreadable size gives 8, while "0" or a negative one gives 1, since Qt wants a point size
    // above zero.
    f.setPointSize(qMax(1, ToIntOr(rec ? rec->FontSize : QString(), 8)));
    return f;
}

QColor TOptiText::TextColor() const {
    TSkinCaptionRole& caption = SkinContext::Caption();
    const SkinState& st = SkinState::Get();
    const auto active = caption.BorderActive();
    if (!active)
        return st.QVCaption1;
    if (*active) {
        caption.NoteActivePaint();
        return st.QVCaption1;
    }
    caption.NoteInactivePaint();
    return st.QVCaption2;
}

void TOptiText::paintEvent(QPaintEvent*) {
    TSkinCaptionRole& caption = SkinContext::Caption();
    // Noted before FitSkinText, which may reset startChar. The next tick then sees a difference
    // and paints once more.
    PaintedState = ShownState();
    QPainter p(this);
    if (arBG.IsValid())
        OptiImgSplit(arBG, p, rect(), BGSplit);
    else
        p.fillRect(rect(), palette().window());
    if (OFnt) {
        OFnt->DrawText(DispTxt, p, rect());
        LastDrawn = DispTxt;
        LastDrawnAt = QPoint(0, 0);
        return;
    }
    const CtlTextSettings* rec = Settings();
    p.setFont(SystemFont());
    p.setPen(TextColor());
    // With FontPerm "1" the template is expanded anew for this paint instead of using the last
    // tick's text.
    const QString shown = rec && rec->FontPerm == QLatin1String("1") ? caption.SysText(Txt) : DispTxt;
    const bool audioMode = caption.MinAudioListWithAudioSkin();
    const int available = audioMode ? width() : width() - 29;
    const QFont font = p.font();
    auto measure = [this, &font](const QString& s) { return FTexts.Advance(font, s); };
    SkinState& st = SkinState::Get();
    const SkinTextFit fit = FitSkinText(shown, available, measure, st.startChar, st.stopMoveTick,
                                        QDateTime::currentMSecsSinceEpoch());
    const int y = ToIntOr(rec ? rec->TopDelta : QString(), 0);
    const int w = measure(fit.Text);
    int x = (width() - w) / 2;
    if (TextAlign == Qt::AlignLeft)
        x = 0;
    else if (TextAlign == Qt::AlignRight)
        x = width() - w;
    // Scrolled text starts at the left edge whatever its alignment, as centring a tail of changing
    // width would make it jump.
    if ((fit.Truncated && audioMode) || (st.startChar > 0 && fit.Text != shown))
        x = 0;
    // The ascent leads from the top of the line to its baseline; LastDrawnAt keeps the top.
    FTexts.Draw(p, QPoint(x, y + FTexts.Metrics(font).ascent()), fit.Text);
    LastDrawn = fit.Text;
    LastDrawnAt = QPoint(x, y);
}

void TOptiText::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
        return;
    Pressed = true;
    SkinContext::Pointer().ControlMouseDown(this, e);
    update();
}

void TOptiText::mouseMoveEvent(QMouseEvent* e) {
    TOptiControl::mouseMoveEvent(e);
    if (Pressed)
        SkinContext::Pointer().ControlMouseMove(this, e);
}

void TOptiText::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
        return;
    Pressed = false;
    if (e->button() == Qt::LeftButton)
        Link.Execute();
    update();
}

void TOptiText::mouseDoubleClickEvent(QMouseEvent*) {
    SkinContext::Env().Cmd(204);
}

void TOptiTextWrapper::Load() {
    OT = new TOptiText(ParCtl);
    Ctl = OT;
    CtlTextSettings rec;
    const QString font = Node->Attr(QStringLiteral("font"));
    // The same attribute may name a bitmap font of the package or a system family: paintEvent
    // prefers OFnt and otherwise uses rec.Font through SystemFont.
    OT->OFnt = ORes->GetFont(font);
    rec.Font = font;
    OT->Txt = text;
    rec.id = text;
    rec.FontSize = Node->Attr(QStringLiteral("fontsz"));
    rec.FontBold = Node->Attr(QStringLiteral("bold"));
    rec.TopDelta = Node->Attr(QStringLiteral("top_delta"));
    if (!Node->IsAttrExists(QStringLiteral("align")))
        OT->TextAlign = Qt::AlignHCenter;
    else if (Node->Attr(QStringLiteral("align")).toLower() == QLatin1String("left"))
        OT->TextAlign = Qt::AlignLeft;
    else
        OT->TextAlign = Qt::AlignRight;
    OT->arBG = ORes->GetArea(Node->Attr(QStringLiteral("bg")));
    OT->BGSplit = Str2Point(Node->Attr(QStringLiteral("bgsplit")));
    rec.FontPerm = Node->Attr(QStringLiteral("variable"));
    SkinState::Get().txtSets.append(rec);
    const TOptiArea bg = OT->arBG;
    // Pixel (1, 1) exists only if both sides exceed 1, and BMP is touched only after IsValid.
    ApplyBG(bg.IsValid() && bg.BMP->width() > 1 && bg.BMP->height() > 1 ? QColor(bg.BMP->pixel(1, 1))
                                                                        : QColor(0, 0, 0x80));
    ApplyPos();
    if (!link.isEmpty()) {
        OT->Link.Bind(link, OT);
        OT->SetHint(ChooseHint(link));
    }
}
