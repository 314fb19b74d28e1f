// The window every hint of the main window shows in. A hint is text with a small tag language: bold,
// italic, underline, strike-out, a title, line breaks, rules and the mouse-button pictures
// ("<img>0</img>" the left button, "<img>1</img>" the right one). The window sizes itself to what it
// drew, wraps words past its wrap width and opens beside the mouse pointer, inside the pointer's
// monitor.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

namespace qv {

// What the hints look like and wrap at.
struct TVsHint {
    QColor ColorBorder = QColor(135, 206, 235);  // frame and rules
    QColor GroundColor = Qt::white;
    QColor FontColor = Qt::black;
    QFont Font;
    bool LeftMouse = false;  // the mouse buttons are swapped: the two pictures change places
    int MaxHeight = 300;     // the wrap width: a word starting at or beyond it goes to a new line
    QImage DefaultImage;     // drawn at the top left of every hint when set
    QImage Pictures[2];      // the left and the right mouse button
};

struct THintItem {
    enum TKind { hkText, hkRule, hkPicture } Kind = hkText;
    QPoint At;
    QString Text;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    QLine Line;
    int Picture = 0;
    QColor Color;  // a rich label's text colour; invalid: the default
};

struct THintLayout {
    QList<THintItem> Items;
    QSize Size;  // of the window
};

// A picture mark "<img>1</img>" starts a new part under a rule; the command's key in brackets at its
// end moves up beside the text before it.
QString BigPictureRule(const QString& text);
// The hint's parts at their places, and the window's size.
THintLayout LayoutHint(const QString& text, const TVsHint& look);
// Where a hint of this size opens for the pointer at cursor: right of and below it, or left of and
// above it where the monitor ends.
QPoint HintPlace(const QPoint& cursor, const QList<QRect>& monitors, const QSize& size);

// A rich label's text laid out in a label of the given width: the hint's tags, and "<a>" and colour tags
// ("<color="RRR,GGG,BBB">") that colour the text.
THintLayout LayoutLabel(const QString& text, const QFont& font, int width);

// A label showing a rich text (the tags of LayoutLabel), wrapped at its width.
class TVsLab : public QWidget {
public:
    explicit TVsLab(QWidget* parent = nullptr);
    void SetValue(const QString& text);
    QString Caption() const { return FCaption; }
    QColor GroundColor;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString FCaption;
};

class TQVHintWindow : public QWidget {
public:
    TQVHintWindow();
    void ShowHint(const QString& text, const TVsHint& look, const QPoint& cursor);
    const THintLayout& Layout() const { return FLayout; }
    const TVsHint& Look() const { return FLook; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TVsHint FLook;
    THintLayout FLayout;
};

}  // namespace qv
