// The pace of the interface's polling timers: they go on while something is busy or for a while after
// the last event, and only what the user and the window system do wakes them.
#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>

#include "core/TickPace.h"

using namespace qv;

// The clock is a local variable that the pace reads through the lambda, so the test moves time by
// adding to it and never waits.
TEST(TickPace, RunsForAWhileAfterEachWakeAndAsLongAsSomethingIsBusy) {
    qint64 now = 1000;
    TTickPace pace([&] { return now; });
    QSignalSpy woken(&pace, &TTickPace::Woken);
    now += TTickPace::kAwakeMs;
    EXPECT_FALSE(pace.KeepRunning()) << "a start with nothing to do sleeps";
    pace.Wake();
    EXPECT_EQ(woken.count(), 1);
    // The awake time excludes its end: one millisecond before kAwakeMs the timers still run, at
    // exactly kAwakeMs they stop.
    now += TTickPace::kAwakeMs - 1;
    EXPECT_TRUE(pace.KeepRunning());
    now += 1;
    EXPECT_FALSE(pace.KeepRunning());
    pace.SetBusy(true);
    now += 60000;
    EXPECT_TRUE(pace.KeepRunning()) << "a film that plays keeps the timers without events";
    // The end of being busy starts no new awake time: the last wake is more than 60,000 ms old, so
    // the timers stop at once.
    pace.SetBusy(false);
    EXPECT_FALSE(pace.KeepRunning());
}

TEST(TickPace, OnlyTheUsersAndTheWindowSystemsEventsWake) {
    struct Case {
        const char* name;
        QEvent::Type type;
        bool spontaneous;
        bool wakes;
    };
    // The type alone doesn't decide: a resize wakes when it is spontaneous and not when the
    // program made it, while a window activation wakes without the flag and a spontaneous paint
    // does not.
    const Case cases[] = {
        {"a key pressed", QEvent::KeyPress, true, true},
        {"the pointer moved", QEvent::MouseMove, true, true},
        {"a wheel turned", QEvent::Wheel, true, true},
        {"the pointer left a window", QEvent::Leave, true, true},
        {"the window resized by the user", QEvent::Resize, true, true},
        {"the window activated", QEvent::WindowActivate, false, true},
        {"the window's state changed", QEvent::WindowStateChange, false, true},
        {"an enter the program made by showing a panel", QEvent::Enter, false, false},
        {"a resize the program made", QEvent::Resize, false, false},
        {"a paint", QEvent::Paint, true, false},
        {"a timer", QEvent::Timer, false, false},
        {"an update request", QEvent::UpdateRequest, false, false},
    };
    for (const Case& c : cases) {
        // A bare QEvent carries just its type and flags, so Wakes must judge by these; casting it
        // to a key or mouse event would read beyond the object.
        QEvent e(c.type);
        if (c.spontaneous)
            QSpontaneKeyEvent::setSpontaneous(&e);
        EXPECT_EQ(TTickPace::Wakes(e), c.wakes) << c.name;
    }
}
