// The speed-range and regulator menus: what they list and tick, and what a click stores.
#include <gtest/gtest.h>

#include "FakeMenuHost.h"
#include "menus/RegulatorMenus.h"

using namespace qv;

namespace {

void Click(QMenu* menu, const QString& left) {
    TMenuItem* item = Find(menu, left);
    ASSERT_NE(item, nullptr) << left.toStdString();
    item->trigger();
}

}  // namespace

TEST(RegulatorMenus, SpeedRangeTicksTheRangeAndStoresTheChoice) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    host.st.MaxSpeedMiddle = 310;
    menu.PosDurPop = true;
    SetPosDur(menu);
    EXPECT_FALSE(menu.PosDurPop);
    EXPECT_EQ(Lines(menu.Items()),
              QStringList({"1x..3x", "1x..8x", "1x..16x", "1x..32x [x]", "1x..100x", "1x..200x"}));
    Click(menu.Items(), "1x..100x");
    EXPECT_EQ(host.st.MaxSpeedMiddle, 990);
    EXPECT_EQ(host.prefs.ReadInteger("Nastr.MaxSpeedMiddle"), 990);
}

TEST(RegulatorMenus, ScalesOnlyForSpeedAndJump) {
    struct Case {
        int Mode;
        int Scale;
        QString Ticked;
        int Lines;
    } cases[] = {
        {5, 0, "Config.Mouse.Reg.Items5 [x]", 15},
        {4, 1, "Config.Mouse.Reg.Items4: 1x .. 4x  [x]", 19},
        {7, 4, "Config.Mouse.Reg.Items7:  -60 .. 60 (Info.Sec) [x]", 22},
    };
    for (const Case& c : cases) {
        FakeMenuHost host;
        TFullPopupMenu menu(host, nullptr);
        host.st.NumReg = 2;
        host.st.RegSlots[2].Mode = c.Mode;
        host.st.RegSpeedScale = c.Mode == 4 ? c.Scale : 0;
        host.st.RegJumpScale = c.Mode == 7 ? c.Scale : 0;
        SetReg(menu);
        const QStringList lines = Lines(menu.Items());
        EXPECT_EQ(lines.size(), c.Lines) << c.Mode;
        EXPECT_TRUE(lines.contains(c.Ticked)) << lines.join(" | ").toStdString();
        if (c.Mode == 5) {
            EXPECT_EQ(lines.first(), "[-]  Config.Mouse.Reg.lblAction:") << "the quantities come first";
        }
    }
}

TEST(RegulatorMenus, ClicksStoreQuantitySwitchesAndScales) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    host.st.NumReg = 4;
    host.st.RegSlots[4].Mode = 7;
    SetReg(menu);
    Click(menu.Items(), "Config.Mouse.Reg.Items7: -300 .. 300 (Info.Sec)");
    EXPECT_EQ(host.prefs.ReadInteger("Mouse.Reg.JumpScale"), 5);
    SetReg(menu);
    Click(menu.Items(), "Config.Mouse.Reg.Items3");
    EXPECT_EQ(host.st.RegSlots[4].Mode, 3);
    EXPECT_EQ(host.prefs.ReadInteger("Mouse.Reg.Mode4"), 3);
    SetReg(menu);
    Click(menu.Items(), "Config.Mouse.Area.gbAreaTop: Config.Mouse.Reg.Items0");
    EXPECT_FALSE(host.st.RegSlots[2].Enabled);
    EXPECT_FALSE(host.prefs.ReadBool("Mouse.Reg.En2"));
    EXPECT_TRUE(host.st.RegSlots[1].Enabled) << "the others stay";

    // A group heading folds the group and opens the menu again; the fold is not stored.
    SetReg(menu);
    const QString before = host.prefs.ReadString("Mouse.Reg.GroupMode");
    Click(menu.Items(), "[-]  Config.Mouse.Reg.lblAction:");
    EXPECT_FALSE(host.st.stRegGroupMode);
    EXPECT_EQ(host.prefs.ReadString("Mouse.Reg.GroupMode"), before);
    SetReg(menu);
    EXPECT_TRUE(Lines(menu.Items()).contains("[+]  Config.Mouse.Reg.lblAction:"));
    EXPECT_FALSE(Lines(menu.Items()).contains("Config.Mouse.Reg.Items0"));
}
