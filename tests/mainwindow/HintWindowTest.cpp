// The hint window: the tag language laid out, words wrapped at the wrap width, the big-picture rule, and
// the place beside the pointer inside its monitor.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "foundation/HintWindow.h"
#include "mainwindow/MainHints.h"

namespace qv {
namespace {

// Lays out short marked-up texts with a fixed font and the two default pictures, then checks the
// items that come out: their text, style, colour and place. Words are looked up by their trimmed
// text, since an item may carry the space beside its word. Places are mostly compared with each
// other or with measured widths, so the tests do not hang on the exact size of the font; the fixed
// 4 is the left margin where a line starts.
TVsHint Look() {
    TVsHint look;
    look.Font = QFont("DejaVu Sans", 9);
    look.Pictures[0] = DefaultHintImage(0);
    look.Pictures[1] = DefaultHintImage(1);
    return look;
}

// Keeps the order of the layout and drops items that are nothing but space, so the result can be
// compared with the plain list of words.
QStringList Texts(const THintLayout& layout) {
    QStringList texts;
    for (const THintItem& item : layout.Items)
        if (item.Kind == THintItem::hkText && !item.Text.trimmed().isEmpty())
            texts << item.Text.trimmed();
    return texts;
}

// Gives the first item with this text, or null. The pointer leads into layout.Items, so the layout
// has to be a named variable that outlives it, not a temporary.
const THintItem* Find(const THintLayout& layout, const QString& text) {
    for (const THintItem& item : layout.Items)
        if (item.Kind == THintItem::hkText && item.Text.trimmed() == text)
            return &item;
    return nullptr;
}

TEST(HintWindow, TagsStyleTheWordsAndPrintNothing) {
    const THintLayout layout =
        LayoutHint("Press <b>Play</b> <i>now</i><br>Next line <color=\"255,000,000\">red</color>", Look());
    EXPECT_EQ(Texts(layout), QStringList({"Press", "Play", "now", "Next", "line", "red"}));
    const THintItem* play = Find(layout, "Play");
    const THintItem* now = Find(layout, "now");
    const THintItem* next = Find(layout, "Next");
    // The checks below read through these pointers, so a missing word has to end the test here.
    ASSERT_TRUE(play && now && next);
    EXPECT_TRUE(play->Bold);
    EXPECT_FALSE(now->Bold);
    EXPECT_TRUE(now->Italic);
    EXPECT_EQ(next->At.x(), 4);  // a line break starts again at the left
    EXPECT_GT(next->At.y(), play->At.y());
    // A colour tag changes the text without breaking the line.
    EXPECT_EQ(Find(layout, "red")->At.y(), next->At.y());
    // The window holds what was drawn.
    const int right = Find(layout, "red")->At.x() + QFontMetrics(Look().Font).horizontalAdvance("red");
    EXPECT_GE(layout.Size.width(), right);
    EXPECT_GT(layout.Size.height(), next->At.y());
}

TEST(HintWindow, AWordStartingPastTheWrapWidthBeginsANewLine) {
    TVsHint look = Look();
    // MaxHeight acts as the wrap width here: the x of a word is what gets compared with it below.
    look.MaxHeight = 60;
    const THintLayout layout = LayoutHint("one two three four five six seven", look);
    int lines = 0;
    int lastY = -1;
    for (const THintItem& item : layout.Items) {
        if (item.Kind != THintItem::hkText || item.Text.trimmed().isEmpty())
            continue;
        // Just the start of a word has to lie before the wrap width; its end may run past it.
        EXPECT_LT(item.At.x(), look.MaxHeight) << item.Text.toStdString();
        // A new y means a new line. The first word counts as one too, because lastY starts at -1.
        if (item.At.y() != lastY) {
            ++lines;
            lastY = item.At.y();
            EXPECT_EQ(item.At.x(), 4);
        }
    }
    EXPECT_GE(lines, 3);
    look.MaxHeight = 600;
    EXPECT_LT(LayoutHint("one two three four five six seven", look).Size.height(), layout.Size.height());
}

TEST(HintWindow, TheBigPictureGoesUnderARuleWithTheKeyBesideTheText) {
    // The key in brackets moves up to the title in front of the picture, and the space that stood
    // before it stays at the end of the text.
    EXPECT_EQ(BigPictureRule("Playlist<img>1</img>Manage it (Ctrl+P)"),
              "Playlist (Ctrl+P)<hr><img>1</img>Manage it ");
    EXPECT_EQ(BigPictureRule("Playlist<img>1</img>Manage it"), "Playlist<hr><img>1</img>Manage it");
    EXPECT_EQ(BigPictureRule("<img>0</img>Size"), "<img>0</img>Size");

    const THintLayout layout = LayoutHint("Playlist<img>1</img>Manage it (Ctrl+P)", Look());
    int rules = 0, pictures = 0;
    for (const THintItem& item : layout.Items) {
        rules += item.Kind == THintItem::hkRule;
        if (item.Kind == THintItem::hkPicture) {
            ++pictures;
            EXPECT_EQ(item.Picture, 1);
        }
    }
    EXPECT_EQ(rules, 1);
    EXPECT_EQ(pictures, 1);
    EXPECT_TRUE(Find(layout, "(Ctrl+P)"));
    EXPECT_LT(Find(layout, "(Ctrl+P)")->At.y(), Find(layout, "Manage")->At.y());
}

TEST(HintWindow, SwappedMouseButtonsSwapThePictures) {
    TVsHint look = Look();
    for (bool swapped : {false, true}) {
        look.LeftMouse = swapped;
        for (int mark : {0, 1}) {
            const THintLayout layout = LayoutHint(QString("<img>%1</img>Click").arg(mark), look);
            // Stays -1 if no picture is laid out, which matches neither mark and so fails the
            // check.
            int shown = -1;
            for (const THintItem& item : layout.Items)
                if (item.Kind == THintItem::hkPicture)
                    shown = item.Picture;
            EXPECT_EQ(shown, swapped ? 1 - mark : mark) << swapped << " " << mark;
        }
    }
}

TEST(HintWindow, OpensBesideThePointerAndTurnsAtTheMonitorsEdges) {
    const QList<QRect> monitors{QRect(0, 0, 1000, 800), QRect(1000, 0, 800, 600)};
    // At the right edge x is counted from the monitor: 1000 - 100 - 10 = 890, for the pointer at
    // 950 and at 5000 alike. At the bottom y is counted from the pointer: 780 - 40 - 20 = 720.
    const QSize size(104, 44);  // 100 x 40 drawn
    struct Case {
        QPoint Cursor, Expected;
    } cases[] = {
        {{100, 100}, {110, 120}},     // right of and below the pointer
        {{950, 100}, {890, 120}},     // the right edge: left of it
        {{100, 780}, {110, 720}},     // the bottom edge: above it
        {{1750, 590}, {1690, 530}},   // the second monitor's corner
        {{5000, 5000}, {890, 4940}},  // outside every monitor: the first one's edges
    };
    for (const Case& c : cases)
        EXPECT_EQ(HintPlace(c.Cursor, monitors, size), c.Expected) << c.Cursor.x() << "," << c.Cursor.y();
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(RichLabel, ColourTagsAndLinksColourTheTextAndWordsWrapAtTheLabelsWidth) {
    const QFont font("DejaVu Sans", 9);
    const THintLayout layout = LayoutLabel(
        "Plain <a>link</a> <color=\"200,010,020\">red</color> <color=\"2x0,010,020\">same</color> after",
        font, 1000);
    // Returns a copy. The failure has to be added by hand, because the empty item returned for a
    // missing word could pass the checks that expect no colour.
    const auto item = [&](const QString& text) {
        for (const THintItem& i : layout.Items)
            if (i.Kind == THintItem::hkText && i.Text.trimmed() == text)
                return i;
        ADD_FAILURE() << text.toStdString();
        return THintItem{};
    };
    EXPECT_FALSE(item("Plain").Color.isValid());
    EXPECT_EQ(item("link").Color, QColor(Qt::blue));
    // The parts are read as decimal numbers in spite of their leading zeros: 010 is 10, not 8.
    EXPECT_EQ(item("red").Color, QColor(200, 10, 20));
    EXPECT_FALSE(item("same").Color.isValid());  // numbers that are not numbers change nothing
    EXPECT_FALSE(item("after").Color.isValid());

    const THintLayout narrow = LayoutLabel("alpha beta gamma delta epsilon zeta", font, 80);
    int lastY = -1, lines = 0;
    for (const THintItem& i : narrow.Items) {
        if (i.Kind != THintItem::hkText)
            continue;
        // Unlike in the hint window, the end of the word is held to the width here, with 10 pixels
        // of slack.
        EXPECT_LT(i.At.x() + QFontMetrics(font).horizontalAdvance(i.Text.trimmed()), 80 + 10)
            << i.Text.toStdString();
        if (i.At.y() != lastY) {
            ++lines;
            lastY = i.At.y();
        }
    }
    EXPECT_GE(lines, 3);
}

}  // namespace
}  // namespace qv
