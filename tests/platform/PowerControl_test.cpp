/*
 * Checks that power, monitor and screen saver calls report failure while QORVANE_NO_POWER is set,
 * and that the shared power service can be swapped for a recording fake.
 */
#include <gtest/gtest.h>

#include "platform/MonitorPower.h"
#include "platform/PowerControl.h"
#include "platform/ScreenSaver.h"

// The test run sets QORVANE_NO_POWER=1: the real layers must refuse without touching the machine.
TEST(PowerControl, RealLayersRefuseUnderNoPower) {
    qputenv("QORVANE_NO_POWER", "1");
    LogindPowerControl power;
    EXPECT_FALSE(power.PowerOff());
    EXPECT_FALSE(power.Suspend());
    EXPECT_FALSE(power.Hibernate());
    DpmsMonitorPower monitor;
    EXPECT_FALSE(monitor.SetMonitorOn(false));
    DBusScreenSaver saver;
    EXPECT_FALSE(saver.Inhibit("video"));
    EXPECT_FALSE(saver.IsInhibited());
}

TEST(PowerControl, ServiceSlotTakesAFakeAndGivesItBack) {
    FakePowerControl fake;
    PowerService::Override(&fake);
    EXPECT_EQ(&PowerService::Get(), &fake);
    PowerService::Get().Suspend();
    EXPECT_EQ(fake.Calls, QStringList{"Suspend"});
    // The slot holds the address of a local object, so it must be emptied before the fake goes out
    // of scope.
    PowerService::Override(nullptr);
    EXPECT_NE(&PowerService::Get(), &fake);
}
