// The previous/next value field: clicks, the hold repeat that speeds up, and the wheel.
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include "skin/PrevNextEdit.h"

using namespace qv;

TEST(PrevNextEdit, HeldButtonRepeatsFasterTheLongerItIsHeld) {
    // Clicks after n ticks of a hold: one per tick for six ticks, two for five ticks, then five.
    TPrevNextEdit edit;
    int next = 0;
    edit.OnNextClick = [&] { ++next; };
    const struct {
        int ticks;
        int clicks;
    } cases[] = {{1, 1}, {6, 6}, {7, 8}, {11, 16}, {12, 21}, {14, 31}};
    for (const auto& c : cases) {
        next = 0;
        edit.btnNext->iTickCount = 0;
        for (int i = 0; i < c.ticks; ++i)
            edit.btnNext->OnClickTimer();
        EXPECT_EQ(next, c.clicks) << c.ticks << " ticks";
    }
}

TEST(PrevNextEdit, ShortClickAndWheelClickOnce) {
    TPrevNextEdit edit;
    edit.show();
    int prev = 0, next = 0;
    edit.OnPrevClick = [&] { ++prev; };
    edit.OnNextClick = [&] { ++next; };
    QTest::mouseClick(edit.btnPrev, Qt::LeftButton);
    EXPECT_EQ(prev, 1);
    EXPECT_FALSE(edit.btnPrev->tmrClick.isActive());

    const auto wheel = [&](int dy) {
        QWheelEvent e(QPointF(40, 8), edit.mapToGlobal(QPointF(40, 8)), QPoint(), QPoint(0, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&edit, &e);
    };
    wheel(120);
    wheel(-240);
    wheel(0);
    EXPECT_EQ(prev, 2);
    EXPECT_EQ(next, 2);
}
