// The mouse page: what it reads comes back unchanged when applied, what a changed control stores, its
// enabling rules and the tab it remembers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>

#include "FakeConfigHost.h"
#include "core/CorePrefs.h"
#include "settings/CfgPgMouse.h"

namespace qv {
namespace {

// Checks TCPMouse through its controls, which Control looks up by preference key, and through the
// preferences of a fake host. Each test prepares the store, makes the page with this helper, may
// change controls, and then reads the store back after ApplyChanges or after the page is
// destroyed. Values must be written before the helper runs, since Create fills the controls. Host
// and state are passed by reference and declared before the page in each test, so they outlive it.
std::unique_ptr<TCPMouse> MakeMousePage(FakeConfigHost& host, TConfigState& state) {
    auto page = std::make_unique<TCPMouse>(host, state);
    page->Create();
    return page;
}

TEST(MousePage, ReadAndApplyLeaveTheStoreAsItWas) {
    FakeConfigHost host;
    host.Prefs().WriteBool("FrontEnd.Expert", true);
    const QList<std::pair<const char*, QString>> values{{"Mouse.Left", "1"},
                                                        {"Mouse.Middle", "4"},
                                                        {"Mouse.WheelAltCtrl", "8"},
                                                        {"Mouse.WheelOpts.Wheel9", "1"},
                                                        {"Mouse.Area.Global", "1"},
                                                        {"Mouse.Area.AreaRightTopN", "8"},
                                                        {"Mouse.AreaSize.DyB", "20"},
                                                        {"Mouse.AreaStyle.ColorArea", "255"},
                                                        {"Mouse.Reg.Mode3", "7"},
                                                        {"Mouse.Reg.Win2", "33"},
                                                        {"Mouse.Reg.EnableReg", "1"},
                                                        {"Mouse.Preview.WinW", "320"},
                                                        {"Mouse.Preview.Time.FontSize", "14"},
                                                        {"Mouse.Preview.AltDeltaPreview", "90000"}};
    for (const auto& [key, value] : values) {
        // Guards against a mistyped key. Writing one would only create an entry the page does not
        // know, and the comparison below would pass without testing anything.
        ASSERT_TRUE(host.Prefs().KeyExists(key)) << key;
        host.Prefs().WriteString(key, value);
    }
    // Taken after the sample values are written and before the page exists, so it covers every key
    // in the store and not just those listed above.
    QHash<QString, QString> before;
    for (const QString& key : host.Prefs().Keys())
        before[key] = host.Prefs().ReadString(key);
    TConfigState state;
    auto page = MakeMousePage(host, state);
    page->ApplyChanges();
    for (const QString& key : host.Prefs().Keys()) {
        // This key records which tab is open and is no setting read from a control, so it is left
        // out of the comparison.
        if (key != "Config.ActiveTabMouse") {
            EXPECT_EQ(host.Prefs().ReadString(key), before[key]) << key.toStdString();
        }
    }
    EXPECT_FALSE(page->NeedReloadMedia);
    EXPECT_GT(host.UpdateSettingsCalls, 0) << "the running program takes the settings at once";
}

TEST(MousePage, ChangedControlsAreStored) {
    FakeConfigHost host;
    TConfigState state;
    auto page = MakeMousePage(host, state);
    // Control returns a general widget, so each cast must name the real control type; qobject_cast
    // gives null for a wrong one. For these lists the index itself is the stored number, so entry
    // 15 is stored as 15.
    qobject_cast<QComboBox*>(page->Control("Mouse.Wheel"))->setCurrentIndex(15);
    qobject_cast<QCheckBox*>(page->Control("Mouse.WheelInvert"))->setChecked(true);
    qobject_cast<QSpinBox*>(page->Control("Mouse.Reg.DeltaTime"))->setValue(7);
    // The round trip test leaves the preview mode alone and expects NeedReloadMedia to stay false;
    // changing it here must set the flag.
    qobject_cast<QComboBox*>(page->Control("Mouse.Preview.Enabled"))->setCurrentIndex(2);
    page->ApplyChanges();
    EXPECT_EQ(host.Prefs().ReadInteger("Mouse.Wheel"), 15);
    EXPECT_TRUE(host.Prefs().ReadBool("Mouse.WheelInvert"));
    EXPECT_EQ(host.Prefs().ReadInteger("Mouse.Reg.DeltaTime"), 7);
    EXPECT_TRUE(page->NeedReloadMedia) << "a new preview mode needs the media again";
}

TEST(MousePage, OutOfRangeValuesShowNoChoiceOrClamp) {
    FakeConfigHost host;
    // The two kinds of control treat a bad number differently. The list has no entry for 6, so it
    // shows no choice and ApplyChanges stores -1. The number box pulls 500 down to its limit, and
    // 50 is stored.
    host.Prefs().WriteInteger("Mouse.Left", 6);
    host.Prefs().WriteInteger("Mouse.Reg.Win1", 500);
    TConfigState state;
    auto page = MakeMousePage(host, state);
    EXPECT_EQ(qobject_cast<QComboBox*>(page->Control("Mouse.Left"))->currentIndex(), -1);
    page->ApplyChanges();
    EXPECT_EQ(host.Prefs().ReadInteger("Mouse.Left"), -1);
    EXPECT_EQ(host.Prefs().ReadInteger("Mouse.Reg.Win1"), 50);
}

TEST(MousePage, EnablingRules) {
    FakeConfigHost host;
    TConfigState state;
    auto page = MakeMousePage(host, state);
    auto* middle = qobject_cast<QComboBox*>(page->Control("Mouse.Middle"));
    // Sets the starting choice explicitly, so the test does not depend on the default. The wheel
    // option is disabled at entry 0 and must become enabled at entry 4 at once, without
    // ApplyChanges.
    middle->setCurrentIndex(0);
    EXPECT_FALSE(page->Control("Mouse.WheelOpts.Wheel4")->isEnabled());
    middle->setCurrentIndex(4);
    EXPECT_TRUE(page->Control("Mouse.WheelOpts.Wheel4")->isEnabled()) << "the middle button cycles the wheel";
    auto* global = qobject_cast<QCheckBox*>(page->Control("Mouse.Area.Global"));
    // Switched off and on again to show that the rule works in both directions on the same page.
    global->setChecked(false);
    EXPECT_FALSE(page->Control("Mouse.Area.AreaLeft")->isEnabled());
    global->setChecked(true);
    EXPECT_TRUE(page->Control("Mouse.Area.AreaLeft")->isEnabled());
    auto* reg = qobject_cast<QCheckBox*>(page->Control("Mouse.Reg.EnableReg"));
    reg->setChecked(false);
    EXPECT_FALSE(page->Control("Mouse.Reg.Mode1")->isEnabled());
}

// The preference holds a code that is compared with a named tab, so code and tab position need not
// be the same number. Code 9 matches no tab: the main tab is shown and 0 replaces the 9.
TEST(MousePage, RemembersItsTabByCode) {
    struct Case {
        int Stored;
        int Shown;
        int Written;
    } cases[] = {{0, TCPMouse::tsMain, 0},
                 {1, TCPMouse::tsArea, 1},
                 {2, TCPMouse::tsWheel, 2},
                 {4, TCPMouse::tsReg, 4},
                 {9, TCPMouse::tsMain, 0}};
    for (const Case& c : cases) {
        // A new host for each row keeps the tab written by one case from reaching the next.
        FakeConfigHost host;
        host.Prefs().WriteInteger("Config.ActiveTabMouse", c.Stored);
        TConfigState state;
        {
            // The inner scope destroys the page before the key is read back, so what the page
            // stores on its way out is included. The host lives outside that scope and can still
            // be asked.
            auto page = MakeMousePage(host, state);
            EXPECT_EQ(page->pcTabs->currentIndex(), c.Shown) << c.Stored;
        }
        EXPECT_EQ(host.Prefs().ReadInteger("Config.ActiveTabMouse"), c.Written) << c.Stored;
    }
}

}  // namespace
}  // namespace qv
