// The system page of the settings dialog, changed as a user changes it while a film plays: the CPU meter
// and the battery indicator follow it once OK is pressed.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "SettingsPageRoad.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMeters.h"
#include "mainwindow/MeterTimers.h"
#include "settings/CfgPgSystem.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

using SystemRow = PageRow<TCPSystem>;

// An empty text stands for a meter that is not running, and the CPU rows rest on that.
QString CpuText(WholeWindow& w) {
    return w.Form().MainMeters().Meters().CPUText();
}

TEST(SettingsSystemPage, ChangesActInTheRunningWindow) {
    // The two CPU rows wait where text has to appear, as the meter may need time for it. The row
    // that switches the meter off waits before the dialog: the empty text afterwards then means
    // that the meter was stopped, not that it had yet to show anything.
    RunPageRows<TCPSystem>(
        cpSystem,
        {SystemRow{
             "Core.CPUUsage on: the CPU meter runs", [](TCPSystem& p) { p.cbCPUUsage->setChecked(true); },
             [](WholeWindow& w) { EXPECT_TRUE(WholeWindow::WaitFor([&] { return !CpuText(w).isEmpty(); })); },
             [](WholeWindow& w) { ASSERT_EQ(CpuText(w), ""); }},
         SystemRow{
             "Core.CPUUsage off: the CPU meter stops",
             [](TCPSystem& p) { p.cbCPUUsage->setChecked(false); },
             [](WholeWindow& w) { EXPECT_EQ(CpuText(w), ""); },
             [](WholeWindow& w) { ASSERT_TRUE(WholeWindow::WaitFor([&] { return !CpuText(w).isEmpty(); })); },
             true,
             {{"Core.CPUUsage", "1"}}},
         SystemRow{"Core.Battery.Enabled off: the battery indicator leaves the picture",
                   [](TCPSystem& p) { p.cbShowBattery->setChecked(false); },
                   [](WholeWindow& w) {
                       // The log was cleared before the dialog, so the call found here was made
                       // since then. Only the first two arguments are compared, the rest are left
                       // open; a failure prints the whole log.
                       EXPECT_TRUE(w.Renderer().Last("ShowBattery").startsWith("ShowBattery(0, -1"))
                           << w.Renderer().calls.join("\n").toStdString();
                   },
                   [](WholeWindow& w) { w.Renderer().calls.clear(); },
                   true,
                   {{"Core.Battery.Enabled", "1"}}}});
}

}  // namespace
