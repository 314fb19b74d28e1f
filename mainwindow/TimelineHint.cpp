/*
 * Places and colours the small time window beside the cursor. ShowAt sets the text, shows the
 * window if needed and then moves it; showing runs FormActivate, which applies the colours and the
 * first-time width. TimeLineShowingHintForm is shared with the rest of the program and follows the
 * window's visibility.
 */
#include "mainwindow/TimelineHint.h"

#include <QLabel>
#include <QVBoxLayout>

#include "foundation/OtherGlobalVars.h"

namespace qv {

bool flagzahoda = false;

namespace {
constexpr int DesignWidth = 151;
constexpr int DesignHeight = 24;
constexpr int NarrowWidth = 90;
}  // namespace

int TimelineHintLeft(int cursorX, int width, int monitorLeft, int monitorWidth) {
    const int half = width / 2;
    int left = monitorLeft < cursorX - half ? cursorX - half : monitorLeft;
    // With width 90 on a monitor from 0 to 1920, a cursor at 1900 would put the right edge at
    // 1945, so left becomes 1830.
    if (cursorX - monitorLeft - half + width > monitorWidth)
        left = monitorLeft + monitorWidth - width;
    if (monitorWidth <= width)
        left = monitorLeft;
    return left;
}

TfrTimeline_Hint::TfrTimeline_Hint()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      FBg(QColor::fromRgb(0xFF, 0xFF, 0xD7)),  // the design colour, before a skin gives one
      FFont(Qt::black) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    resize(DesignWidth, DesignHeight);
    lblPos = new QLabel(QStringLiteral("00:00:00"), this);
    lblPos->setFont(QFont(QStringLiteral("Tahoma")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblPos);
}

TfrTimeline_Hint::~TfrTimeline_Hint() {
    // The base destructor no longer reaches this class's hideEvent, so the flag has to be cleared
    // here.
    TimeLineShowingHintForm = false;
}

void TfrTimeline_Hint::SetColors(const QColor& bg, const QColor& font) {
    FBg = bg;
    FFont = font;
    // A hidden window takes the colours at its next show. Calling FormActivate now would wrongly
    // mark it as showing.
    if (isVisible())
        FormActivate();
}

void TfrTimeline_Hint::ShowAt(const QPoint& globalPos, const QString& text, const QRect& monitor) {
    lblPos->setText(text);
    if (!isVisible())
        show();  // applies the colours and, the first time, the narrow width
    // Must come after show(): the first show shrinks the window, and a position worked out from
    // the old width would be off centre.
    move(TimelineHintLeft(globalPos.x(), width(), monitor.left(), monitor.width()), globalPos.y());
    raise();
}

void TfrTimeline_Hint::FormActivate() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FBg);
    pal.setColor(QPalette::WindowText, FFont);
    setPalette(pal);
    lblPos->setPalette(pal);
    // The flag is global, so the narrowing happens once in the program's run and later shows leave
    // the width alone.
    if (!flagzahoda) {
        flagzahoda = true;
        resize(NarrowWidth, height());
    }
    TimeLineShowingHintForm = true;
}

void TfrTimeline_Hint::showEvent(QShowEvent* e) {
    FormActivate();
    QWidget::showEvent(e);
}

void TfrTimeline_Hint::hideEvent(QHideEvent* e) {
    TimeLineShowingHintForm = false;
    QWidget::hideEvent(e);
}

}  // namespace qv
