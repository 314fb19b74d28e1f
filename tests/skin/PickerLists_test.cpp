// The owner-drawn skin and language pickers: colour arithmetic and gradients, row geometry and
// scrolling, selection, the current mark, the link of a skin row, keys, wheel and the language marks.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "skin/QVLangList.h"
#include "skin/QVPaintHelpers.h"
#include "skin/QVSkinList.h"

using namespace qv;

namespace {

TEST(PickerLists, ColourArithmetic) {
    struct Case {
        quint32 In;
        int V;
        quint32 Out;
    };
    // The shift is added to each channel and clamped to 0..255: 30 - 50 becomes 0, and 250 + 20
    // becomes 255.
    const Case hilit[] = {
        {ColorMake(30, 100, 250), -50, ColorMake(0, 50, 200)},
        {ColorMake(250, 100, 30), 20, ColorMake(255, 120, 50)},
        {0xFFFFFF, 127, 0xFFFFFF},
        {0, -5, 0},
    };
    for (const Case& c : hilit)
        EXPECT_EQ(HilitColor(c.In, c.V), c.Out) << std::hex << c.In << " " << std::dec << c.V;
    EXPECT_EQ(ColorR(ColorMake(1, 2, 3)), 1);
    EXPECT_EQ(ColorB(ColorMake(1, 2, 3)), 3);
    EXPECT_EQ(BlendColor(0xFFFFFF, 0, 0), ColorMake(254, 254, 254)) << "255 * 255 / 256";
    EXPECT_EQ(BlendColor(0, 0xFFFFFF, 255), ColorMake(254, 254, 254));
    // The third argument is the weight of the second colour, the first gets 255 minus it, and the
    // sum is divided by 256 and cut off: 200 * 127 / 256 = 99 and 200 * 128 / 256 = 100.
    EXPECT_EQ(BlendColor(ColorMake(200, 0, 0), ColorMake(0, 0, 200), 128), ColorMake(99, 0, 100));
}

TEST(PickerLists, FourColourGradientAndBar) {
    QImage img(41, 21, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    const quint32 tl = ColorMake(255, 0, 0), tr = ColorMake(0, 255, 0), br = ColorMake(0, 0, 255),
                  bl = ColorMake(255, 255, 255);
    // The corner colours go clockwise from the top left. The far corners are checked at 40 and 20,
    // since a width of 41 ends at column 40.
    GradientRect4(p, 0, 0, 41, 21, tl, tr, br, bl, false);
    p.end();
    EXPECT_EQ(img.pixel(0, 0), ToQColor(tl).rgb());
    EXPECT_EQ(img.pixel(40, 0), ToQColor(tr).rgb());
    EXPECT_EQ(img.pixel(40, 20), ToQColor(br).rgb());
    EXPECT_EQ(img.pixel(0, 20), ToQColor(bl).rgb());

    QImage flipped(41, 21, QImage::Format_RGB32);
    QPainter f(&flipped);
    // The flag swaps left and right but not top and bottom: the top left corner now gets tr and
    // the bottom right one bl.
    GradientRect4(f, 0, 0, 41, 21, tl, tr, br, bl, true);
    f.end();
    EXPECT_EQ(flipped.pixel(0, 0), ToQColor(tr).rgb()) << "mirrored";
    EXPECT_EQ(flipped.pixel(40, 20), ToQColor(bl).rgb());

    QImage bar(60, 20, QImage::Format_RGB32);
    QPainter b(&bar);
    GradientBar(b, 0, 0, 60, 20, ColorMake(40, 90, 160), ColorMake(250, 200, 0), 100);
    b.end();
    // Column x has to equal column 59 - x, so the bar is symmetric about its middle.
    for (int y = 0; y < 20; y += 3)
        for (int x = 0; x < 30; x += 4)
            EXPECT_EQ(bar.pixel(x, y), bar.pixel(59 - x, y)) << x << "," << y;
    EXPECT_GT(qGray(bar.pixel(1, 1)), qGray(bar.pixel(1, 18))) << "light at the top";
}

// Ten rows of 50 pixels in a client area of exactly 100, so two rows fit and scroll positions can
// be worked out by hand. Entry 3 alone has a link.
class SkinPicker : public ::testing::Test {
protected:
    void SetUp() override {
        List.SetItemHeight(50);
        List.resize(300, 200);
        List.show();
        // The frame's share of the height is known only once the list has been laid out, so it is
        // measured after show() and added to the wanted 100.
        List.resize(300, 100 + List.height() - List.viewport()->height());
        ASSERT_EQ(List.viewport()->height(), 100);
        for (int i = 0; i < 10; ++i)
            List.AddItem(QString("skin%1").arg(i), {}, QString("Skin %1").arg(i), "by me", "1.0",
                         i == 3 ? "https://example.org/skins" : "", "");
    }
    TQVSkinList List;
};

TEST_F(SkinPicker, SelectionScrollsIntoView) {
    QSignalSpy select(&List, &TQVPickerList::SelectItem);
    List.SetItemIndex(5);
    EXPECT_EQ(List.VScroll(), 6 * 50 - 100) << "entry 5's bottom at the client's bottom";
    // At scroll 200, entry 5 starts at 250 - 200 = 50. QRect's bottom is the last row inside,
    // hence 99 and not 100.
    EXPECT_EQ(List.ItemRect(5).bottom(), 99);
    List.SetItemIndex(2);
    EXPECT_EQ(List.VScroll(), 100) << "entry 2's top at the client's top";
    List.SetItemIndex(-1);
    EXPECT_EQ(List.VScroll(), 0) << "deselecting goes to the top";
    // Selecting from code emits the signal too, and so does deselecting, which passes -1.
    ASSERT_EQ(select.count(), 3);
    EXPECT_EQ(select.last().at(0).toInt(), -1);

    // The current mark is kept apart from the selection: it is set here while nothing is selected.
    List.SetCurrentItem(4);
    EXPECT_EQ(List.CurrentItem(), 4);
    List.SetCurrentItem(12);
    EXPECT_EQ(List.CurrentItem(), -1) << "outside the list clears the mark";

    List.Clear();
    EXPECT_EQ(List.ItemIndex(), -1);
    List.AddItem("one", {}, "One", "", "", "", "");
    EXPECT_EQ(List.GetItemCount(), 1);
    // With one entry, 1 is already out of range. Delete reports that by returning false, and
    // GetItem below by a null pointer.
    EXPECT_FALSE(List.Delete(1));
    EXPECT_TRUE(List.Delete(0));
    EXPECT_EQ(List.GetItem(0), nullptr);
}

TEST_F(SkinPicker, MouseKeysAndWheel) {
    QSignalSpy select(&List, &TQVPickerList::SelectItem);
    QSignalSpy accept(&List, &TQVPickerList::AcceptItem);
    QSignalSpy url(&List, &TQVSkinList::URLClick);
    QWidget* vp = List.viewport();
    // With nothing scrolled, y 60 falls in row 60 / 50 = 1.
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(250, 60));
    EXPECT_EQ(List.ItemIndex(), 1);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, QPoint(250, 60));
    // The release that ends the double click must not accept a second time, so the count is taken
    // after it.
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(250, 60));
    EXPECT_EQ(accept.count(), 1);
    QTest::mouseClick(vp, Qt::RightButton, {}, QPoint(250, 10));
    EXPECT_EQ(List.ItemIndex(), 1) << "only the left button selects";

    QTest::keyClick(&List, Qt::Key_Down);
    // Right steps forward just as Down does, which takes the selection from 1 to 3.
    QTest::keyClick(&List, Qt::Key_Right);
    EXPECT_EQ(List.ItemIndex(), 3);
    QTest::keyClick(&List, Qt::Key_Up);
    EXPECT_EQ(List.ItemIndex(), 2);
    QTest::keyClick(&List, Qt::Key_Return);
    EXPECT_EQ(accept.count(), 2);

    // Entry 3's link: a click opens it instead of selecting.
    List.SetItemIndex(3);
    const QRect link = List.LinkRect(3);
    ASSERT_FALSE(link.isEmpty());
    List.SetItemIndex(0);
    // The rectangle is asked for again and not reused, because selecting entry 0 has scrolled the
    // list and row rectangles follow the scroll position.
    QTest::mouseClick(vp, Qt::LeftButton, {}, List.LinkRect(3).center());
    ASSERT_EQ(url.count(), 1);
    EXPECT_EQ(url.first().at(0).toString(), "https://example.org/skins");
    EXPECT_NE(List.ItemIndex(), 3);
    EXPECT_TRUE(List.LinkRect(2).isEmpty()) << "no address, no link";

    const int before = List.VScroll();
    // The angle of -120 is one wheel notch towards the user. It scrolls by 53 pixels, not by one
    // row of 50.
    QWheelEvent down(QPointF(50, 50), vp->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &down);
    EXPECT_EQ(List.VScroll(), before + 53);
}

TEST(PickerListsFew, AShortListDoesNotScroll) {
    TQVSkinList list;
    list.SetItemHeight(30);
    list.resize(300, 200);
    list.show();
    list.AddItem("a", {}, "A", "", "", "", "");
    list.AddItem("b", {}, "B", "", "", "", "");
    // Three notches down, although two rows of 30 pixels fit easily: the scroll position has to
    // stay at 0.
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -360), Qt::NoButton, {}, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(list.viewport(), &down);
    EXPECT_EQ(list.VScroll(), 0);
    QSignalSpy select(&list, &TQVPickerList::SelectItem);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 150));
    // A click on the empty part still emits the signal, with -1, so handlers must not use the
    // argument as an index unchecked.
    ASSERT_EQ(select.count(), 1);
    EXPECT_EQ(select.first().at(0).toInt(), -1) << "below the last entry";
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST(PickerListsLang, MarksAndColours) {
    TQVLangList list;
    list.AddItem("English", "English", "Team", "", false, true, "0");
    list.AddItem("Old", "Old", "Someone", "Other", true, true, "");
    list.AddItem("Plain", "Plain", "Someone", "", true, false, "x");
    // The last argument is text: "0" gives index 0, while empty text or a non-number gives -1,
    // meaning no flag.
    EXPECT_EQ(list.GetItem(0)->FlagIndex, 0);
    EXPECT_EQ(list.GetItem(1)->FlagIndex, -1);
    EXPECT_EQ(list.GetItem(2)->FlagIndex, -1);
    EXPECT_EQ(list.CaptionPen(1), QColor(Qt::red)) << "an outdated built-in language: red wins";
    EXPECT_EQ(list.AuthorPen(1, true), QColor(192, 192, 192));
    // The fifth argument alone turns the caption grey. Together with the sixth, as in entry 1, red
    // takes over.
    EXPECT_EQ(list.CaptionPen(2), QColor(Qt::gray));
    // A selected row is light above and dark below: its mark and author keep the caption's pen.
    list.AddItem("New", "New", "Someone", "Other", false, false, "");
    list.SetItemIndex(3);
    EXPECT_EQ(list.AuthorPen(3, true), list.CaptionPen(3));
    EXPECT_NE(list.AuthorPen(3, false), list.CaptionPen(3));
    list.resize(300, 200);
    list.show();
    // Rows with a translator's credit: room for three lines, and no empty band under them.
    const int line = QFontMetrics(list.font()).height();
    // The bounds are counted in lines of the list's own font, so they hold whatever font the
    // platform supplies.
    EXPECT_GE(list.ItemHeight(), 3 * line + 4);
    EXPECT_LT(list.ItemHeight(), 4 * line);
    QImage shot = list.viewport()->grab().toImage();
    EXPECT_NE(shot.pixel(5, 5), shot.pixel(5, shot.height() - 2)) << "rows painted, the rest white";
}

}  // namespace
