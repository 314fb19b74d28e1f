// The global keys page of the settings dialog, changed as a user changes it while a film plays: the
// desktop's keys are grabbed or let go once OK is pressed, and a grabbed key runs its command.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "SettingsPageRoad.h"
#include "mainwindow/MainForm.h"
#include "platform/GlobalHotKeys.h"
#include "settings/CfgPgGlobalKeys.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

using GlobalKeysRow = PageRow<TCPGlobalKeys>;

// The desktop's key grabs of the running window, in place of the X server's.
struct FakeGrabs {
    FakeGrabs() { HotKeyService::Override(&Keys); }
    ~FakeGrabs() { HotKeyService::Override(nullptr); }
    FakeGlobalHotKeys Keys;
};

FakeGlobalHotKeys* Grabs = nullptr;

constexpr int kVkSpace = 0x20;

TEST(SettingsGlobalKeysPage, ChangesActInTheRunningWindow) {
    FakeGrabs grabs;
    Grabs = &grabs.Keys;
    RunPageRows<TCPGlobalKeys>(
        cpGlobalKeys, {GlobalKeysRow{
                           "Modules.GlobalKeys.Enabled on: Ctrl+Alt+Space is grabbed and pauses the film",
                           [](TCPGlobalKeys& p) { p.cbEnabled->setChecked(true); },
                           [](WholeWindow& w) {
                               const int id = Grabs->Grabbed.key(
                                   {kVkSpace, GlobalHotKeys::ModAlt | GlobalHotKeys::ModCtrl}, -1);
                               ASSERT_GE(id, 0) << "grabbed: " << Grabs->Grabbed.size();
                               Grabs->Press(id);
                               EXPECT_TRUE(WholeWindow::WaitFor(
                                   [&] { return w.Form().Playback().GetPlayerState() == psPaused; }));
                           },
                           [](WholeWindow&) { ASSERT_TRUE(Grabs->Grabbed.isEmpty()); }},
                       GlobalKeysRow{"Modules.GlobalKeys.Enabled off: every key is let go",
                                     [](TCPGlobalKeys& p) { p.cbEnabled->setChecked(false); },
                                     [](WholeWindow&) { EXPECT_TRUE(Grabs->Grabbed.isEmpty()); },
                                     [](WholeWindow&) { ASSERT_FALSE(Grabs->Grabbed.isEmpty()); },
                                     true,
                                     {{"Modules.GlobalKeys.Enabled", "1"}}}});
    Grabs = nullptr;
}

}  // namespace
