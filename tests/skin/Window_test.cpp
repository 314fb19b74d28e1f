/*
 * Checks the hover buttons, the window border and the caption by driving them directly with
 * synthetic mouse events and reading back counters, geometry and pixels. Button commands pass
 * through the event queue, so those tests process events before they look at the result, while the
 * caption's command reaches the recording host during the release itself. The button table and the
 * command poster are shared by the whole program. Tests that fill them reset them at the end,
 * because the panels and lists behind them are locals that die with the test.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "SkinTestKit.h"
#include "skin/BrandBorder.h"
#include "skin/HoverButtons.h"

using namespace skintest;

TEST(HoverButtons, StatesRepaintOnlyOnChange) {
    QWidget panel;
    THoverButton b(&panel, 405);
    // A new button is neither down nor disabled, so this sets what is already there. The counter
    // adds up over the test: 0 here, 1 after two identical presses, 2 after two identical
    // disables.
    b.SetDown(false);
    EXPECT_EQ(b.RepaintCount, 0);
    b.SetDown(true);
    b.SetDown(true);
    EXPECT_EQ(b.RepaintCount, 1);
    b.SetFEnabled(false);
    b.SetFEnabled(false);
    EXPECT_EQ(b.RepaintCount, 2);
}

TEST(HoverButtons, OnlyACompleteLeftClickOnAnEnabledButtonPosts) {
    QList<int> posted;
    // The poster captures the local list by reference, so it has to be removed before the test
    // returns.
    THoverButton::SetCommandPoster([&](int code) { posted.append(code); });
    QWidget panel;
    auto* b = new THoverButton(&panel, 453);
    b->resize(21, 21);

    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(posted.isEmpty());  // posted, not sent
    QCoreApplication::processEvents();
    EXPECT_EQ(posted, QList<int>{453});

    // These clicks, the one on the disabled button and the broken press below share one check at
    // the end: the list must still hold the single 453.
    for (Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(b, other, {}, QPoint(5, 5));
    b->SetFEnabled(false);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    // Without this the next part would prove nothing, as a disabled button posts nothing anyway.
    b->SetFEnabled(true);
    // Press, leave, release over it again: nothing.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    // The leave event is sent by hand, since simulated clicks do not move a real pointer off the
    // button.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b, &leave);
    EXPECT_FALSE(b->Pressed());
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(posted, QList<int>{453});
    THoverButton::SetCommandPoster(nullptr);
}

TEST(HoverButtons, SetButtonsPlacesAllOutOfSight) {
    QWidget standard, advanced, bottom, caption;
    SetButtons(&standard, &advanced, &bottom, &caption);
    for (int id = 0; id < hiCount; ++id) {
        ASSERT_NE(HoverButtons[id], nullptr);
        EXPECT_EQ(HoverButtons[id]->Command, HoverButtonCommand(THButtonId(id)));
        EXPECT_EQ(HoverButtons[id]->pos(), QPoint(3000, 3000));
    }
    EXPECT_EQ(HoverButtons[hiRadioRecord]->parentWidget(), &standard);
    EXPECT_EQ(HoverButtons[hiRadioRecord]->Command, 67);
    EXPECT_EQ(HoverButtons[hiCapExit]->parentWidget(), &caption);
    EXPECT_EQ(HoverButtons[hiCapExit]->width(), 15);
    EXPECT_EQ(HoverButtons[hiTree]->Command, 270);
    // The buttons are children of the four local panels and are deleted with them; clearing the
    // table leaves no dangling pointers for later tests.
    HoverButtons.fill(nullptr);
}

TEST(BrandBorder, HitTest) {
    // The pairs sit on both sides of each limit. On a 400-pixel form the side bands are 5 wide, so
    // x = 4 is left and 5 is client, 394 is client and 395 is right. Along the top, the left
    // corner reaches to x = 14.
    const QSize form(400, 300);
    struct Case {
        QPoint p;
        int hit;
    } cases[] = {
        {{5, 100}, HTCLIENT},     {{4, 100}, HTLEFT},          {{14, 3}, HTTOPLEFT},   {{15, 3}, HTTOP},
        {{394, 100}, HTCLIENT},   {{395, 100}, HTRIGHT},       {{390, 2}, HTTOPRIGHT}, {{200, 295}, HTBOTTOM},
        {{2, 290}, HTBOTTOMLEFT}, {{399, 299}, HTBOTTOMRIGHT}, {{200, 150}, HTCLIENT}};
    for (const Case& c : cases)
        EXPECT_EQ(TBrandBorder::NCHitTest(c.p, form), c.hit) << c.p.x() << "," << c.p.y();
}

TEST(BrandBorder, HolderBandAndPainting) {
    QWidget form;
    form.resize(200, 100);
    // The child has to exist before the border is built, because the constructor moves it into the
    // holder.
    auto* child = new QWidget(&form);
    TBrandBorder border(&form);
    EXPECT_EQ(child->parentWidget(), border.Holder());
    QImage pic(39, 92, QImage::Format_ARGB32);
    pic.fill(0xFF445566);
    border.SetRectValues(QPoint(5, 5), QPoint(5, 5));
    border.SetImage(pic, QMargins(5, 3, 5, 5), 20);
    // The margins are taken off the form: 200 - 5 - 5 = 190 wide and 100 - 3 - 5 = 92 high.
    EXPECT_EQ(border.Holder()->geometry(), QRect(5, 3, 190, 92));
    form.show();
    QImage shot = form.grab().toImage();
    // x = 2 lies in the 5-pixel left band outside the holder, so the border picture's colour must
    // show there.
    EXPECT_EQ(shot.pixel(2, 50), 0xFF445566u);
    border.SetBorder(false);
    EXPECT_EQ(border.Holder()->geometry(), QRect(0, 0, 200, 100));
    QImage off(200, 100, QImage::Format_ARGB32);
    off.fill(0);
    {
        QPainter p(&off);
        border.PaintBorder(p);
    }
    EXPECT_EQ(off.pixel(2, 50), 0u);  // switched off: nothing drawn

    QImage a, i;
    // These pictures are never filled, so only sizes are compared. The same two outputs are used
    // again for the second picture, whose result must replace the first.
    border.LoadImage(QImage(10, 30, QImage::Format_ARGB32));
    border.DrawBorderImages(a, i);
    EXPECT_EQ(a.size(), QSize(10, 20));
    border.LoadImage(QImage(11, 30, QImage::Format_ARGB32));
    border.DrawBorderImages(a, i);
    EXPECT_EQ(a.width(), 1);
    EXPECT_EQ(i.size(), a.size());
}

TEST(QVCaption, DoubleClickSendsFullScreenOnceAtRelease) {
    FakeHost host;
    TQVCaption caption(nullptr);
    caption.resize(200, 20);
    QTest::mouseClick(&caption, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_TRUE(host.Commands.isEmpty());
    QTest::mouseDClick(&caption, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_TRUE(host.Commands.isEmpty());
    QTest::mouseRelease(&caption, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_EQ(host.Commands, QList<int>{204});
    // The first release used up the double click, so another release on its own must not send the
    // command again.
    QTest::mouseRelease(&caption, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_EQ(host.Commands, QList<int>{204});
}

TEST(QVCaption, ChildButtonsTakeTheActiveOrInactiveBackground) {
    TQVCaption caption(nullptr);
    auto* b = new THoverButton(&caption, 452);
    // The buttons get pointers to the caption's own bitmaps, so addresses are compared. SetActive
    // then has to switch them over without a second call to this.
    caption.SetChildsBG();
    EXPECT_EQ(b->bmpBG, &caption.bmpA);
    caption.SetActive(false);
    EXPECT_EQ(b->bmpBG, &caption.bmpI);
}
