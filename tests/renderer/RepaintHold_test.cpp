// A window's own repaints held while a film's first frame is drawn: kept back while the hold is on,
// let through on release or when the time is up, and a window's first showing never held.
#include "renderer/RepaintHold.h"

#include <gtest/gtest.h>

#include <QExposeEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "kit/WaitUntil.h"

namespace {

class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Counts the exposes that reach a window. Installed before the hold: the filter installed last sees an
// event first, so what the hold keeps back never reaches this one.
class ExposeCounter : public QObject {
public:
    int exposes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        exposes += event->type() == QEvent::Expose;
        return false;
    }
};

void SendExpose(QWindow* window) {
    QExposeEvent event(QRegion(QRect(QPoint(), window->size())));
    QCoreApplication::sendEvent(window, &event);
}

struct ShownWindow {
    PaintCounter widget;
    ExposeCounter counter;
    ShownWindow() {
        widget.resize(200, 120);
        widget.winId();
        widget.windowHandle()->installEventFilter(&counter);
    }
    void Show() {
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        EXPECT_TRUE(QTest::qWaitFor([&] { return widget.paints > 0; }));
        QTest::qWait(20);
    }
};

enum class Ending { Released, TimeUp };

}  // namespace

class RepaintHoldEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(RepaintHoldEnding, UpdatesAndExposesWaitWhileHeldAndPassOnceTheHoldEnds) {
    ShownWindow window;
    window.Show();
    RepaintHold hold;
    const bool released = GetParam() == Ending::Released;
    // The time-up outlasts the checks made while held, however late this thread runs.
    hold.hold(&window.widget, std::chrono::milliseconds(released ? kHangMs : 2000));
    const int paints = window.widget.paints;
    const int exposes = window.counter.exposes;
    window.widget.update();
    SendExpose(window.widget.windowHandle());
    QTest::qWait(60);
    EXPECT_EQ(window.widget.paints, paints) << "painted while held";
    EXPECT_EQ(window.counter.exposes, exposes) << "exposed while held";
    EXPECT_TRUE(hold.holding());
    if (released)
        hold.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.widget.paints > paints; }, kHangMs));
    EXPECT_EQ(window.counter.exposes, exposes + 1);
    EXPECT_FALSE(hold.holding());
    // Once the hold ended, updates are painted as usual.
    const int after = window.widget.paints;
    window.widget.update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.widget.paints > after; }, kHangMs));
}

INSTANTIATE_TEST_SUITE_P(, RepaintHoldEnding, ::testing::Values(Ending::Released, Ending::TimeUp));

TEST(RepaintHold, AWindowShownForTheFirstTimeIsExposedAndPaintedThoughHeld) {
    ShownWindow window;
    RepaintHold hold;
    hold.hold(&window.widget, std::chrono::milliseconds(5000));
    window.Show();
    EXPECT_GE(window.counter.exposes, 1);
}

TEST(RepaintHold, OnlyATopLevelWindowIsHeldAndAReleaseWithNothingHeldSendsNothing) {
    ShownWindow window;
    window.Show();
    RepaintHold hold;
    QWidget child(&window.widget);
    hold.hold(&child, std::chrono::milliseconds(5000));
    EXPECT_FALSE(hold.holding());
    const int paints = window.widget.paints;
    const int exposes = window.counter.exposes;
    hold.release();
    QTest::qWait(40);
    EXPECT_EQ(window.widget.paints, paints);
    EXPECT_EQ(window.counter.exposes, exposes);
}
