// The seek bar's time hint: where it goes on the monitor and what showing and hiding it change.
#include <gtest/gtest.h>

#include <QLabel>

#include "foundation/OtherGlobalVars.h"
#include "mainwindow/TimelineHint.h"

using namespace qv;

TEST(TimelineHint, LeftEdgeStaysOnTheMonitor) {
    struct Case {
        int x, width, monitorLeft, monitorWidth, left;
    } cases[] = {
        {500, 90, 0, 1920, 455},       // centred under the cursor
        {20, 90, 0, 1920, 0},          // near the left edge: starts at the monitor's edge
        {45, 90, 0, 1920, 0},          // exactly half a width in: still pinned
        {46, 90, 0, 1920, 1},          // one past
        {1900, 90, 0, 1920, 1830},     // near the right edge: ends at the monitor's edge
        {1875, 90, 0, 1920, 1830},     // right edge exactly on the monitor's: kept centred
        {1876, 90, 0, 1920, 1830},     // one further: pinned to the right edge
        {1950, 90, 1920, 1280, 1920},  // second monitor, near its left edge
        {3190, 90, 1920, 1280, 3110},  // second monitor, near its right edge
        {2500, 90, 1920, 1280, 2455},  {50, 200, 0, 150, 0},  // wider than the monitor: its left edge wins
        {50, 150, 0, 150, 0},                                 // as wide as the monitor
        {-300, 90, -1280, 1280, -345},                        // monitor left of the primary
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimelineHintLeft(c.x, c.width, c.monitorLeft, c.monitorWidth), c.left)
            << "x=" << c.x << " width=" << c.width << " monitor=" << c.monitorLeft << "+" << c.monitorWidth;
}

TEST(TimelineHint, ShowingAppliesColoursNarrowsOnceAndPlacesOnTheMonitor) {
    flagzahoda = false;
    TfrTimeline_Hint hint;
    EXPECT_EQ(hint.width(), 151);
    hint.SetColors(QColor(10, 20, 30), QColor(200, 210, 220));
    const QRect monitor(0, 0, 1920, 1080);

    hint.ShowAt(QPoint(1900, 700), QStringLiteral(" 00:01:02"), monitor);
    EXPECT_TRUE(hint.isVisible());
    EXPECT_TRUE(TimeLineShowingHintForm);
    EXPECT_TRUE(flagzahoda);
    EXPECT_EQ(hint.width(), 90);
    EXPECT_EQ(hint.pos(), QPoint(1830, 700));
    EXPECT_EQ(hint.lblPos->text(), QStringLiteral(" 00:01:02"));
    EXPECT_EQ(hint.lblPos->palette().color(QPalette::WindowText), QColor(200, 210, 220));
    EXPECT_EQ(hint.palette().color(QPalette::Window), QColor(10, 20, 30));

    // Moving along the bar updates text and place without re-showing; a new skin recolours it.
    hint.SetColors(QColor(1, 2, 3), QColor(4, 5, 6));
    hint.ShowAt(QPoint(500, 700), QStringLiteral(" 00:00:10"), monitor);
    EXPECT_EQ(hint.pos(), QPoint(455, 700));
    EXPECT_EQ(hint.lblPos->text(), QStringLiteral(" 00:00:10"));
    EXPECT_EQ(hint.palette().color(QPalette::Window), QColor(1, 2, 3));

    hint.hide();
    EXPECT_FALSE(TimeLineShowingHintForm);

    // A user-resized hint keeps its width on later shows: only the first show narrows it.
    hint.resize(120, hint.height());
    hint.ShowAt(QPoint(500, 700), QStringLiteral(" 00:00:11"), monitor);
    EXPECT_EQ(hint.width(), 120);
    hint.hide();
}
