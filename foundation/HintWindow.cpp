/*
 * Turns tagged text into a list of placed items and paints them, for pop-up hints and for labels.
 * Both layouts first put spaces around the tags, split the text at spaces, and then walk the
 * tokens with a running style and pen position: a tag changes the style or the position, a word
 * becomes an item. The results hold only coordinates and styles, so the paint methods draw them
 * without knowing the tags. A hint is laid out once, when it is shown, because its size decides
 * its place; a label is laid out again at each paint. Layout and painting must build their fonts
 * through the same StyledFont, or the measured widths no longer fit.
 */
#include "foundation/HintWindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>

namespace qv {

namespace {

// A line's height: lines of a hint with a big picture are at least 24 pixels high.
int DeltaY(int dy, bool bigPicture) {
    // With the big picture a height of 17 becomes 24 and one of 30 stays 30.
    return !bigPicture || dy > 24 ? dy : 24;
}

// Sets each tag apart with spaces so that Tokens can cut it out: "a<b>c" becomes "a <b> c". A
// colour tag gets one more space before it, which comes out as a token of its own.
QString Spaced(QString text) {
    text.replace('<', " <").replace('>', "> ");
    text.replace(QRegularExpression(" <color=", QRegularExpression::CaseInsensitiveOption), "  <color=");
    return text;
}

// Splits after each space and leaves the space on the word, so that measured widths include the
// gaps. Tags are trimmed, since the layouts compare them whole: "a <b> c" gives "a ", "<b>" and
// "c".
QStringList Tokens(const QString& text) {
    QStringList tokens;
    int from = 0;
    while (from < text.size()) {
        const int space = int(text.indexOf(' ', from));
        const int end = space < 0 ? int(text.size()) : space + 1;
        QString token = text.mid(from, end - from);
        if (token.contains('<') && token.contains('>'))
            token = token.trimmed();
        tokens << token;
        from = end;
    }
    return tokens;
}

QFont StyledFont(const QFont& base, const THintItem& style) {
    QFont font = base;
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    font.setUnderline(style.Underline);
    font.setStrikeOut(style.StrikeOut);
    return font;
}

}  // namespace

// "Play<img>1</img>Menu (P)" becomes "Play (P)<hr><img>1</img>Menu ". Without a closing bracket at
// the very end only the rule is put in, and a text without the mark comes back unchanged.
QString BigPictureRule(const QString& text) {
    const int p = int(text.indexOf(QLatin1String("<img>1</img>"), 0, Qt::CaseInsensitive));
    if (p < 0)
        return text;
    const QString before = text.left(p);
    QString rest = text.mid(p);
    if (rest.endsWith(')')) {
        const int open = int(rest.lastIndexOf('('));
        if (open >= 0) {
            const QString key = rest.mid(open);
            rest.chop(key.size());
            return before + " " + key + "<hr>" + rest;
        }
    }
    return before + "<hr>" + rest;
}

THintLayout LayoutHint(const QString& hint, const TVsHint& look) {
    const bool bigPicture = hint.contains(QLatin1String("<img>1</img>"), Qt::CaseInsensitive);
    const bool singlePicture =
        !bigPicture && hint.contains(QLatin1String("<img>0</img>"), Qt::CaseInsensitive);
    const QString text = Spaced(BigPictureRule(hint));
    // A rule is as long as the whole text, tags included, set on one line, plus 10. What lies
    // beyond the window is clipped when painted.
    const int ruleEnd = QFontMetrics(look.Font).horizontalAdvance(text) + 10;
    THintLayout layout;
    THintItem style;
    int x = 4, y = 4, wmax = 0, wmay = 0;
    if (!look.DefaultImage.isNull()) {
        THintItem picture;
        picture.Kind = THintItem::hkPicture;
        picture.At = {4, 4};
        // -1 tells paintEvent to draw DefaultImage instead of an entry of Pictures.
        picture.Picture = -1;
        layout.Items << picture;
        // Only the first line starts beside the image; each later line starts at 4 again.
        x = look.DefaultImage.width() + 6;
    }
    const auto rule = [&](int at) {
        THintItem line;
        line.Kind = THintItem::hkRule;
        line.Line = QLine(0, at, ruleEnd, at);
        layout.Items << line;
    };
    bool pictureNext = false;
    for (const QString& t : Tokens(text)) {
        // Measured in the style before this token, so a line break moves down by the height of the
        // text it ends.
        const int h = QFontMetrics(StyledFont(look.Font, style)).height();
        const QString tag = t.toLower();
        bool printed = false;
        // The token right after "<img>" is taken as the picture's number. If it is not a number,
        // it is printed as a word and no picture is placed.
        if (pictureNext) {
            pictureNext = false;
            bool ok = false;
            const int n = t.trimmed().toInt(&ok);
            if (ok) {
                // With swapped buttons 0 becomes 1 and any other number becomes 0.
                const int index = look.LeftMouse ? (n == 0 ? 1 : 0) : n;
                if (index >= 0 && index < 2 && !look.Pictures[index].isNull()) {
                    x += 2;
                    THintItem picture;
                    picture.Kind = THintItem::hkPicture;
                    picture.At = {x, y};
                    picture.Picture = index;
                    layout.Items << picture;
                }
                // The room is taken even when no picture was placed, so the text keeps its
                // position when an image is not set. The 3 pixels down stay in force for the rest
                // of the hint.
                x += 27;
                y += 3;
            } else {
                printed = true;
            }
        } else if (tag == "<b>" || tag == "<title>") {
            style.Bold = true;
        } else if (tag == "<i>" || tag == "<u>" || tag == "<s>") {
            (tag == "<i>" ? style.Italic : tag == "<u>" ? style.Underline : style.StrikeOut) = true;
        } else if (tag == "</b>") {
            style.Bold = false;
        } else if (tag == "</i>" || tag == "</u>" || tag == "</s>") {
            (tag == "</i>" ? style.Italic : tag == "</u>" ? style.Underline : style.StrikeOut) = false;
        } else if (tag == "<a>" || tag == "</a>" || tag == "</color>" || tag == "</img>" ||
                   (tag.contains("<color=") && tag.indexOf('"') > tag.indexOf("<color="))) {
            // nothing printed, nothing changed: hints keep their one colour
        } else if (tag == "</title>") {
            style.Bold = false;
            // With a height of 16 and no big picture, a title at y 4 puts the rule at 25 and the
            // next text at 28.
            y += DeltaY(h + 5, bigPicture);
            x = 4;
            rule(y);
            y += 3;
        } else if (tag == "<br>") {
            y += DeltaY(h, bigPicture);
            x = 4;
        } else if (tag == "<hr>") {
            y += DeltaY(h + 5, bigPicture);
            x = 4;
            rule(y);
            // A third of a line, less 2, separates the rule from the text: 16 / 3 - 2 is 3 pixels,
            // and 24 / 3 - 2 is 6 with the big picture.
            y += DeltaY(h, bigPicture) / 3 - 2;
        } else if (tag == "<img>") {
            pictureNext = true;
        } else {
            printed = true;
        }
        if (printed) {
            const QFontMetrics metrics(StyledFont(look.Font, style));
            // Only the word's start is tested, so with a limit of 300 a word starting at 299 stays
            // on the line and makes the window wider than the limit.
            if (x >= look.MaxHeight) {
                y += DeltaY(h, bigPicture);
                x = 4;
            }
            QString shown = t;
            shown.remove('<').remove('>');
            // A lone space at the start of a line comes from the spacing around tags and would
            // indent the line.
            if (!(x == 4 && shown == " ")) {
                THintItem item = style;
                item.Kind = THintItem::hkText;
                item.At = {x, y};
                item.Text = shown;
                layout.Items << item;
                x += metrics.horizontalAdvance(shown);
            }
        }
        // Each token, tags included, widens the result by at least one pixel, which leaves some
        // slack at the right edge.
        wmax = std::max(wmax, x) + 1;
        // The lower edge of the current line; y never goes back, so the last token's value is the
        // lowest.
        wmay = y + DeltaY(h + 4, bigPicture) - 4;
    }
    if (singlePicture) {
        wmax += 2;
        wmay += 4;
    }
    layout.Size = QSize(wmax + 4, wmay + 4);
    return layout;
}

// Falls back to the first monitor when none holds the pointer. On a monitor 1920 by 1080 at the
// origin, a pointer at (1900, 1070) and a size of 104 by 54 give w 100 and h 50: the hint moves
// left to 1920 - 100 - 10 = 1810, measured from the monitor's edge, and up to 1070 - 50 - 20 =
// 1000, measured from the pointer.
QPoint HintPlace(const QPoint& cursor, const QList<QRect>& monitors, const QSize& size) {
    QRect r = monitors.isEmpty() ? QRect() : monitors.first();
    for (const QRect& m : monitors)
        if (m.contains(cursor)) {
            r = m;
            break;
        }
    const int w = size.width() - 4, h = size.height() - 4;
    // Computed from the width and height because QRect::right() and bottom() give one less.
    const int right = r.x() + r.width(), bottom = r.y() + r.height();
    const int left = cursor.x() + 10 + w > right ? right - w - 10 : cursor.x() + 10;
    const int top = cursor.y() + 20 + h > bottom ? cursor.y() - h - 20 : cursor.y() + 20;
    return {left, top};
}

namespace {

// "<color="RRR,GGG,BBB">": three decimal numbers of three digits; anything else is no colour.
QColor TagColor(const QString& tag) {
    // The numbers are read at fixed places 0, 4 and 8, so leading zeros matter: "255,128,000" is a
    // colour, while "9,9,9" is not, because its first three characters are "9,9".
    QString value = tag.mid(tag.indexOf('=') + 1);
    value.remove('"').remove('>');
    bool r = false, g = false, b = false;
    const int red = value.mid(0, 3).toInt(&r), green = value.mid(4, 3).toInt(&g),
              blue = value.mid(8, 3).toInt(&b);
    if (!r || !g || !b || red > 255 || green > 255 || blue > 255)
        return {};
    return QColor(red, green, blue);
}

}  // namespace

// Differs from LayoutHint in wrapping at the label's width by where a word ends, in carrying a
// text colour, and in returning the given width unchanged as the size's width.
THintLayout LayoutLabel(const QString& caption, const QFont& font, int width) {
    const QString text = Spaced(caption);
    const int ruleEnd = QFontMetrics(font).horizontalAdvance(text) + 10;
    THintLayout layout;
    THintItem style;
    int x = 4, y = 4;
    const auto rule = [&](int at) {
        THintItem line;
        line.Kind = THintItem::hkRule;
        line.Line = QLine(0, at, ruleEnd, at);
        layout.Items << line;
    };
    for (const QString& t : Tokens(text)) {
        const QFontMetrics metrics(StyledFont(font, style));
        const int h = metrics.height();
        const QString tag = t.toLower();
        if (tag == "<b>" || tag == "<title>") {
            style.Bold = true;
        } else if (tag == "<i>" || tag == "<u>" || tag == "<s>") {
            (tag == "<i>" ? style.Italic : tag == "<u>" ? style.Underline : style.StrikeOut) = true;
        } else if (tag == "</b>" || tag == "</i>" || tag == "</u>" || tag == "</s>") {
            (tag == "</b>"   ? style.Bold
             : tag == "</i>" ? style.Italic
             : tag == "</u>" ? style.Underline
                             : style.StrikeOut) = false;
        } else if (tag == "<a>") {
            style.Color = Qt::blue;
        } else if (tag.contains("<color=") && tag.indexOf('"') > tag.indexOf("<color=")) {
            // A malformed colour leaves the current one in force.
            if (const QColor color = TagColor(t); color.isValid())
                style.Color = color;
        } else if (tag == "</a>" || tag == "</color>") {
            // Colours do not nest: either closing tag returns to the label's default, even inside
            // the other.
            style.Color = QColor();
        } else if (tag == "</title>") {
            style.Bold = false;
            y += h + 5;
            rule(y);
            x = 4;
            y += 3;
        } else if (tag == "<br>") {
            x = 4;
            y += h;
        } else if (tag == "<hr>") {
            // The rule takes 6 pixels from the top of the current line and adds no line height,
            // unlike in LayoutHint.
            rule(y + 3);
            x = 4;
            y += 6;
        } else {
            QString shown = t;
            shown.remove('<').remove('>');
            const int w = metrics.horizontalAdvance(shown);
            // At a width of 300, a word of 60 at x 250 would end at 310 and wraps. One starting at
            // 290 or later wraps however short it is.
            if ((x < width - 10 && x + w >= width) || x >= width - 10) {
                x = 4;
                y += h;
            }
            // Tested after the wrap, so a space that itself caused the new line is dropped too.
            if (x == 4 && shown == " ")
                continue;
            THintItem item = style;
            item.Kind = THintItem::hkText;
            item.At = {x, y};
            item.Text = shown;
            layout.Items << item;
            x += w;
        }
    }
    layout.Size = QSize(width, y + QFontMetrics(font).height() + 4);
    return layout;
}

TVsLab::TVsLab(QWidget* parent) : QWidget(parent), GroundColor(palette().color(QPalette::Button)) {
    resize(300, 25);
}

void TVsLab::SetValue(const QString& text) {
    // Nothing is laid out here; painting does it with the width of that moment, so a resized label
    // wraps anew.
    FCaption = text;
    update();
}

void TVsLab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), GroundColor);
    const QColor text = palette().color(QPalette::WindowText);
    for (const THintItem& item : LayoutLabel(FCaption, font(), width()).Items) {
        if (item.Kind == THintItem::hkRule) {
            p.setPen(QColor(135, 206, 235));
            p.drawLine(item.Line);
        } else if (item.Kind == THintItem::hkText) {
            const QFont styled = StyledFont(font(), item);
            p.setFont(styled);
            p.setPen(item.Color.isValid() ? item.Color : text);
            // At is the item's top left corner, while drawText expects the baseline, hence the
            // ascent.
            p.drawText(item.At + QPoint(0, QFontMetrics(styled).ascent()), item.Text);
        }
    }
}

TQVHintWindow::TQVHintWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName("MyHintWnd");
    // The hint must not take the keyboard focus from the window in use, nor the mouse events meant
    // for what lies under it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TQVHintWindow::ShowHint(const QString& text, const TVsHint& look, const QPoint& cursor) {
    // Look and layout are kept together because paintEvent runs later and needs the images and
    // font the layout was measured with.
    FLook = look;
    FLayout = LayoutHint(text, look);
    QList<QRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        monitors << screen->geometry();
    setGeometry(QRect(HintPlace(cursor, monitors, FLayout.Size), FLayout.Size));
    show();
    raise();
    // Asks for a repaint even when the window was already visible at the same place and size.
    update();
}

void TQVHintWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(FLook.ColorBorder);
    p.setBrush(FLook.GroundColor);
    // A one-pixel outline is drawn one pixel wider and higher than its rectangle, so without this
    // the right and bottom borders would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    for (const THintItem& item : FLayout.Items) {
        switch (item.Kind) {
            case THintItem::hkRule:
                p.setPen(FLook.ColorBorder);
                p.drawLine(item.Line);
                break;
            case THintItem::hkPicture:
                // LayoutHint places only the indexes -1, 0 and 1, so the array needs no range
                // check here.
                p.drawImage(item.At, item.Picture < 0 ? FLook.DefaultImage : FLook.Pictures[item.Picture]);
                break;
            case THintItem::hkText: {
                const QFont font = StyledFont(FLook.Font, item);
                p.setFont(font);
                p.setPen(FLook.FontColor);
                p.drawText(item.At + QPoint(0, QFontMetrics(font).ascent()), item.Text);
                break;
            }
        }
    }
}

}  // namespace qv
