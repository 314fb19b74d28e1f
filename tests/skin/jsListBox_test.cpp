// The full-screen list box: selection and scrolling, keys, wheel, presses, row colours and painting.
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include "skin/SkinScroll.h"
#include "skin/jsListBox.h"

using namespace qv;

namespace {

// Ten items in a box five rows high.
TjsListState TenInFive() {
    TjsListState s;
    s.ItemHeight = 30;
    s.ItemsCount = 10;
    s.SetHeight(150);
    return s;
}

void Wheel(QWidget& w, int dy) {
    const QPointF at(20, 20);
    QWheelEvent e(at, w.mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&w, &e);
}

int PixelsOf(const QImage& img, const QRect& area, const QColor& c) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += img.pixel(x, y) == c.rgb();
    return n;
}

}  // namespace

TEST(jsListBox, SelectionScrollsIntoView) {
    TjsListState s = TenInFive();
    EXPECT_EQ(s.VisibleItemsCount, 5);
    EXPECT_TRUE(s.ScrollBarVisible());
    EXPECT_EQ(s.ScrollLength(), 40);
    s.SetItemIndex(9);
    EXPECT_EQ(s.ScrollPos, 40);
    EXPECT_EQ(s.TopItem(), 5);
    EXPECT_EQ(s.LastRow(), 4);  // items 5..9, nothing after the last
    s.SetItemIndex(2);
    EXPECT_EQ(s.TopItem(), 2);
    s.SetItemIndex(-4);
    EXPECT_EQ(s.ItemIndex, 0);
    EXPECT_EQ(s.ScrollPos, 0);
    EXPECT_EQ(s.LastRow(), 5);  // one more row than fits whole, cut at the bottom

    s.SetItemsCount(4);  // fits now: no bar, no scrolling
    EXPECT_FALSE(s.ScrollBarVisible());
    EXPECT_EQ(s.ScrollLength(), 0);
    s.SetScrollPos(16);
    EXPECT_EQ(s.ScrollPos, 0);
    s.SetItemIndex(3);
    s.SetItemsCount(2);  // the selection is pulled back into the list
    EXPECT_EQ(s.ItemIndex, 1);
    s.SetItemsCount(0);
    EXPECT_EQ(s.ItemIndex, 0);
    EXPECT_EQ(s.LastRow(), -1);
    EXPECT_EQ(s.ItemAt(10), -1);
}

TEST(jsListBox, IndexEventsSeeTheOldIndexThenTheNew) {
    TjsListState s = TenInFive();
    QList<int> before, after;
    s.BeforeIndexChange = [&] { before << s.ItemIndex; };
    s.AfterIndexChange = [&] { after << s.ItemIndex; };
    s.SetItemIndex(3);
    s.SetItemIndex(3);  // the same index: no event
    s.SetItemIndex(9);
    s.SetItemIndex(10);  // past the end: reported, the index stays
    EXPECT_EQ(before, QList<int>({0, 3, 9}));
    EXPECT_EQ(after, QList<int>({3, 9, 9}));
}

TEST(jsListBox, NavigationKeys) {
    const struct {
        int from;
        int key;
        int to;
    } cases[] = {
        {4, Qt::Key_Up, 3},       {4, Qt::Key_Down, 5},     {4, Qt::Key_Home, 0}, {4, Qt::Key_End, 9},
        {4, Qt::Key_PageUp, 0},   {4, Qt::Key_PageDown, 8}, {0, Qt::Key_Up, 0},   {9, Qt::Key_Down, 9},
        {9, Qt::Key_PageDown, 9}, {2, Qt::Key_PageUp, 0},
    };
    for (const auto& c : cases) {
        TjsListState s = TenInFive();
        s.SetItemIndex(c.from);
        int target = 0;
        ASSERT_TRUE(s.KeyTarget(c.key, target));
        s.SetItemIndex(target);
        EXPECT_EQ(s.ItemIndex, c.to) << c.from << " key " << c.key;
        EXPECT_LE(s.TopItem(), s.ItemIndex);
        EXPECT_LT(s.ItemIndex, s.TopItem() + s.VisibleItemsCount);
    }
    int target = 0;
    EXPECT_FALSE(TenInFive().KeyTarget(Qt::Key_Left, target));
}

TEST(jsListBox, RowHeightIsRaisedToTheFontsAndPicture) {
    TjsListState s;
    s.ItemHeight = 10;
    s.ApplyRowMinima(20, 12, true, 0, 200);
    EXPECT_EQ(s.ItemHeight, 41);
    s.ApplyRowMinima(20, 12, false, 0, 200);
    EXPECT_EQ(s.ItemHeight, 41);  // never lowered
    s.ItemHeight = 0;
    s.ApplyRowMinima(20, 12, false, 48, 200);
    EXPECT_EQ(s.ItemHeight, 54);
    EXPECT_EQ(s.VisibleItemsCount, 3);
}

TEST(jsListBox, TextColourRules) {
    const QColor font(Qt::red), dirs(Qt::yellow), files(Qt::gray), own(Qt::cyan), under(Qt::white);
    const struct {
        const char* text;
        QColor dirs, files, own;
        bool selected;
        QColor expected;
    } cases[] = {
        {"[Films]", dirs, files, {}, false, dirs},
        {"[Films", dirs, files, {}, false, files},  // only the opening bracket
        {"film.mkv", dirs, files, {}, false, files},
        {"[Films]", {}, files, {}, false, font},  // one colour unset: the font's colour for all
        {"film.mkv", dirs, {}, {}, false, font},
        {"[/]", {}, {}, own, false, own},            // the row's own colour
        {"[Films]", dirs, files, own, true, under},  // the selection's text colour over everything
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemTextColor(c.text, font, c.dirs, c.files, c.own, c.selected, under), c.expected)
            << c.text;
}

TEST(jsListBox, PressesWheelAndKeysThroughTheWidget) {
    QWidget parent;
    parent.resize(300, 200);
    auto* list = new TjsListBox(&parent);
    list->setGeometry(0, 0, 300, 150);
    QFont small = list->font();
    small.setPixelSize(14);
    list->setFont(small);
    list->SetShowSign(false);
    list->SetItemHeight(30);
    list->SetItemsCount(10);
    parent.show();
    ASSERT_EQ(list->VisibleItemsCount(), 5);
    EXPECT_TRUE(list->ScrollBar()->isVisibleTo(list));
    EXPECT_EQ(list->ScrollBar()->Length(), 40);
    int doubleClicks = 0;
    list->OnDblClick = [&] { ++doubleClicks; };

    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(50, 75));  // the third row
    EXPECT_EQ(list->ItemIndex(), 2);
    list->HelpContext = 1;  // presses do not select; wheel and keys still do
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(list->ItemIndex(), 2);
    list->SetWheelScroll(false);
    Wheel(*list, -120);  // towards the user: the next row
    EXPECT_EQ(list->ItemIndex(), 3);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->ItemIndex(), 9);
    EXPECT_EQ(list->TopItem(), 5);
    EXPECT_EQ(list->ScrollBar()->Position(), 40);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(doubleClicks, 1);

    list->SetWheelScroll(true);  // the wheel moves the view one item a notch, not the selection
    Wheel(*list, 240);
    EXPECT_EQ(list->TopItem(), 3);
    EXPECT_EQ(list->ItemIndex(), 9);
    list->ScrollBar()->SetPosition(8);  // the bar moves the view too
    EXPECT_EQ(list->TopItem(), 1);
    list->HelpContext = 0;
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(list->ItemIndex(), 1);

    QImage skin(50, 20, QImage::Format_RGB32);  // a narrower skin: the bar and the rows follow it
    skin.fill(Qt::darkGray);
    list->SetSkinScrollImage(skin);
    EXPECT_EQ(list->SkinScrollImage().size(), QSize(50, 20));
    EXPECT_EQ(list->ScrollBar()->geometry(), QRect(290, 0, 10, 150));
    EXPECT_EQ(list->Picture().width(), 290);
}

TEST(jsListBox, PaintsTheVisibleRowsFromTheRowSource) {
    QWidget parent;
    auto* list = new TjsListBox(&parent);
    list->setGeometry(0, 0, 300, 150);
    QFont big = list->font();
    big.setPixelSize(24);
    big.setBold(true);
    list->setFont(big);
    list->SetShowSign(false);
    list->SetItemHeight(50);
    list->SetItemsCount(20);
    const QColor back(10, 20, 30), sel(200, 0, 0), dirs(255, 255, 0), files(0, 255, 0), under(0, 0, 255);
    list->SetBackColor(back);
    list->SetSelectedColor(sel);
    list->SetDirectoriesColor(dirs);
    list->SetFilesColor(files);
    list->SetFontColorUnderSelected(under);
    QList<int> asked;
    list->OnGetItems = [&](QObject*, int i, QPixmap&, QString& text, QString&, QColor&) {
        asked << i;
        text = i % 2 ? "[Folder]" : "File";
    };
    list->SetItemIndex(1);
    const QImage img = list->Picture();
    EXPECT_EQ(asked, QList<int>({0, 1, 2, 3}));  // three whole rows and the cut one
    EXPECT_EQ(img.width(), 300 - list->ScrollBar()->width());
    const QRect row0(0, 0, img.width(), 50), row1(0, 50, img.width(), 50), row2(0, 100, img.width(), 50);
    EXPECT_EQ(img.pixel(2, 25), back.rgb());
    EXPECT_EQ(img.pixel(2, 75), sel.rgb());
    EXPECT_GT(PixelsOf(img, row0, files), 20);
    EXPECT_EQ(PixelsOf(img, row0, dirs), 0);
    EXPECT_GT(PixelsOf(img, row1, under), 20);  // the selected folder row
    EXPECT_EQ(PixelsOf(img, row1, dirs), 0);
    EXPECT_GT(PixelsOf(img, row2, files), 20);
}
