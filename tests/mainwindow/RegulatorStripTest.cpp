// The regulator strip as a widget over a fake player: when its display ends it ends its message, and
// a touchpad's small wheel steps over it count as whole notches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include "mainwindow/MapPrefs.h"
#include "mainwindow/Regulator.h"

using namespace qv;

namespace {

class FakeRegHost : public TRegulatorHost {
public:
    TRegValues RegValues() const override { return {}; }
    void RegApply(int, qint64) override {}
    void RegReset(int, qint64) override {}
    void RegWheel(int, bool up) override { (up ? Ups : Downs)++; }
    void RegInfo(int) override { ++Infos; }
    void RegMenu(const QPoint&) override {}
    void RegEndMessage() override { ++Ends; }
    bool RegFullSize() const override { return false; }
    int Ups = 0, Downs = 0, Infos = 0, Ends = 0;
};

class RegulatorStrip : public ::testing::Test {
protected:
    void SetUp() override {
        Panel.resize(400, 300);
        for (int n = 1; n <= 4; ++n)
            St.RegSlots[n].Mode = rmVolume;
        St.RegMaxTick = 2;
    }
    void Wheel(int delta) {
        QWheelEvent e(QPointF(10, 10), Reg.mapToGlobal(QPointF(10, 10)), {}, QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Reg, &e);
    }
    QWidget Panel;
    TRegSettings St;
    FakeRegHost Host;
    TRegulator Reg{&Panel, St, Host};
};

TEST_F(RegulatorStrip, EndingTheDisplayEndsItsMessageOnce) {
    Reg.ShowSlot(1);
    ASSERT_TRUE(Reg.Shown());
    ASSERT_EQ(Host.Infos, 1) << "the strip shows its value as a message";
    Reg.Hover({200, 150});  // out of every zone
    EXPECT_FALSE(Reg.Shown());
    EXPECT_EQ(Host.Ends, 1);
    Reg.Off();
    Reg.Hover({200, 150});
    EXPECT_EQ(Host.Ends, 1) << "no strip up, no message of its own to end";

    Reg.ShowSlot(1);
    Reg.Hover({380, 150});  // onto the right slot's zone
    EXPECT_EQ(Host.Ends, 2) << "another slot's zone ends the shown one";
    Reg.Off();
    EXPECT_EQ(Host.Ends, 2) << "only arming there: nothing was shown";

    Reg.ShowSlot(4);
    Reg.Tick();
    Reg.Tick();
    EXPECT_FALSE(Reg.Shown()) << "idle for its time";
    Reg.Off();
    EXPECT_EQ(Host.Ends, 2) << "hiding by itself leaves the message to its own time";
}

TEST_F(RegulatorStrip, TouchpadStepsSumIntoNotches) {
    Reg.ShowSlot(1);
    for (int i = 0; i < 5; ++i)
        Wheel(-40);
    EXPECT_EQ(Host.Downs, 1) << "200 eighths of a degree down: one notch, the rest kept";
    Wheel(-40);
    EXPECT_EQ(Host.Downs, 2);
    Wheel(240);
    EXPECT_EQ(Host.Ups, 2);
    Wheel(360);
    EXPECT_EQ(Host.Ups, 5) << "a fast wheel's big delta is several notches";
}

}  // namespace

TEST(RegulatorSettingsTest, SizesAndModesOutsideTheirRangesAreClamped) {
    MapPrefs prefs;
    prefs.WriteInteger("Mouse.Reg.Win1", 100000);
    prefs.WriteInteger("Mouse.Reg.Ful1", -30);
    prefs.WriteInteger("Mouse.Reg.Win2", 33);
    prefs.WriteInteger("Mouse.Reg.Mode1", 12);
    prefs.WriteInteger("Mouse.Reg.Mode2", -1);
    prefs.WriteBool("Mouse.Reg.En1", true);
    prefs.WriteBool("Mouse.Reg.En2", true);
    TRegSettings st;
    ReadRegSettings(st, prefs);
    EXPECT_EQ(st.RegSlots[1].Size_Win, 50) << "a strip that would cover the whole picture";
    EXPECT_EQ(st.RegSlots[1].Size_Full, 0);
    EXPECT_EQ(st.RegSlots[2].Size_Win, 33);
    EXPECT_EQ(st.RegSlots[1].Mode, rmJump);
    EXPECT_EQ(st.RegSlots[2].Mode, rmVolume);
    // However thick, the left strip's zone stays at its edge of a small picture.
    EXPECT_EQ(RegSlotAt({60, 40}, QSize(120, 80), st, true, true), 0);
    EXPECT_EQ(RegSlotAt({50, 40}, QSize(120, 80), st, true, true), 1);
}
