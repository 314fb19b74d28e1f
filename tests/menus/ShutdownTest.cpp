// The shutdown countdown: thirty ticks then exactly one switch-off; "now" switches off on the next
// tick; Cancel, Escape or the window manager's close never switch off.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "menus/Shutdown.h"

using namespace qv;

namespace {

struct Countdown {
    TfrShutdown Form;
    int Calls = 0;
    Countdown() {
        Form.PowerOff = [this] { ++Calls; };
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Form.TimerTimer();
    }
};

TEST(ShutdownCountdown, SwitchesOffOnceOnTheThirtyFirstTick) {
    Countdown c;
    EXPECT_TRUE(c.Form.lbShutdown->text().contains("30"));
    c.Ticks(30);
    EXPECT_EQ(c.Calls, 0);
    EXPECT_EQ(c.Form.Countdown, 0);
    EXPECT_TRUE(c.Form.lbShutdown->text().endsWith(" 0")) << c.Form.lbShutdown->text().toStdString();
    c.Ticks(1);
    EXPECT_EQ(c.Calls, 1);
    EXPECT_FALSE(c.Form.Timer.isActive());
    c.Ticks(5);
    EXPECT_EQ(c.Calls, 1);
}

TEST(ShutdownCountdown, NowSwitchesOffOnTheNextTickOnly) {
    Countdown c;
    c.Ticks(3);
    c.Form.bbShutdown->click();
    EXPECT_EQ(c.Calls, 0);
    c.Ticks(1);
    EXPECT_EQ(c.Calls, 1);
    c.Form.bbShutdown->click();
    c.Ticks(2);
    EXPECT_EQ(c.Calls, 1);
}

TEST(ShutdownCountdown, CancelEscapeAndClosingNeverSwitchOff) {
    const std::function<void(TfrShutdown&)> ways[] = {
        [](TfrShutdown& f) { f.btCancel->click(); },
        [](TfrShutdown& f) { QTest::keyClick(&f, Qt::Key_Escape); },
        [](TfrShutdown& f) { f.close(); },
    };
    for (const auto& way : ways) {
        Countdown c;
        c.Form.show();
        c.Form.bbShutdown->click();  // even after "now" was pressed
        way(c.Form);
        c.Ticks(40);
        EXPECT_EQ(c.Calls, 0);
        EXPECT_FALSE(c.Form.Timer.isActive());
    }
}

}  // namespace
