// The sound page of the settings dialog, changed as a user changes it while a film plays: the volume's
// step and range follow it once OK is pressed; the renderer's settings reach the renderer at the next open.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include "SettingsPageRoad.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainTrackBars.h"
#include "settings/CfgPgSound.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

using SoundRow = PageRow<TCPSound>;

// A value of the renderer's settings as the renderer took it at its last setup.
QString RendererTook(WholeWindow& w, const QString& value) {
    // The fallback text keeps a value that was never handed over apart from one handed over empty,
    // and shows up as such in a failed comparison.
    return w.Renderer().setupValues.value("System/" + value, "<missing>");
}

// The stream buffer typed on the page reaches the renderer at the next open, within its limits.
SoundRow BufferRow(const char* setting, const char* typed, const char* taken) {
    // The row's functions run long after BufferRow has returned, so they capture the pointers by
    // value; the texts must outlive the table, as the string literals passed below do.
    return SoundRow{setting, [typed](TCPSound& p) { p.edtBufSz->setText(typed); },
                    [taken](WholeWindow& w) {
                        // Pressing OK is not enough for this setting: a second file is opened so
                        // that the renderer is set up again. `Before` has made sure that the first
                        // setup took 5000, so both 20000 and the 1000 that -3 is raised to are
                        // real changes.
                        ASSERT_TRUE(w.Open({w.MakeFile("next.mkv")}));
                        EXPECT_EQ(RendererTook(w, "QVBB_BufSz"), taken);
                    },
                    [](WholeWindow& w) { ASSERT_EQ(RendererTook(w, "QVBB_BufSz"), "5000"); }};
}

// The audio switcher is on in both sets because the boost has no effect without it; the sets
// differ in the state the boost starts from.
const QMap<QString, QString> kBoostOff{{"AudioSw.Enabled", "1"}, {"Sound.Enable_Boost", "0"}};
const QMap<QString, QString> kBoostTo200{
    {"AudioSw.Enabled", "1"}, {"Sound.Enable_Boost", "1"}, {"Sound.max_Volume", "200"}};

TEST(SettingsSoundPage, ChangesActInTheRunningWindow) {
    RunPageRows<TCPSound>(
        cpSound,
        {SoundRow{"Sound.VolumeStep 7: a volume step goes by 7",
                  [](TCPSound& p) { p.udVolumeStep->setValue(7); },
                  [](WholeWindow& w) {
                      // From the 50 set beforehand, one step up gives 57 and two steps down give
                      // 57 - 14 = 43, so both directions are checked.
                      w.Cmd(QVC_SOUND_VOLUME_INC);
                      EXPECT_EQ(w.Form().Bars().Volume(), 57);
                      w.Cmd(QVC_SOUND_VOLUME_DEC);
                      w.Cmd(QVC_SOUND_VOLUME_DEC);
                      EXPECT_EQ(w.Form().Bars().Volume(), 43);
                  },
                  [](WholeWindow& w) { w.Form().Bars().SetVolume(50); }},
         SoundRow{"Sound.Enable_Boost on up to 200: the volume goes past 100",
                  [](TCPSound& p) {
                      p.cbEnable_Boost->setChecked(true);
                      p.udMaxVol->setValue(200);
                  },
                  [](WholeWindow& w) {
                      EXPECT_EQ(w.Form().PlayerView().volumeSliderMax(), 200);
                      // Starting exactly at the old limit, a single step must cross it. The step's
                      // size is not set in this row, so only "above 100" is checked.
                      w.Form().Bars().SetVolume(100);
                      w.Cmd(QVC_SOUND_VOLUME_INC);
                      EXPECT_GT(w.Form().Bars().Volume(), 100);
                  },
                  {},
                  true,
                  kBoostOff},
         SoundRow{"Sound.Enable_Boost off: the volume stops at 100",
                  [](TCPSound& p) { p.cbEnable_Boost->setChecked(false); },
                  [](WholeWindow& w) {
                      EXPECT_EQ(w.Form().PlayerView().volumeSliderMax(), 100);
                      // The volume stood at 150 before the change, so switching the boost off must
                      // also bring the current value down, not just the slider's range. The step
                      // up afterwards must then end at exactly 100.
                      EXPECT_LE(w.Form().Bars().Volume(), 100);
                      w.Cmd(QVC_SOUND_VOLUME_INC);
                      EXPECT_EQ(w.Form().Bars().Volume(), 100);
                  },
                  [](WholeWindow& w) { w.Form().Bars().SetVolume(150); }, true, kBoostTo200},
         SoundRow{"Sound.AddSound off: the film opens again without the sound files beside it",
                  [](TCPSound& p) { p.cbAddSound->setChecked(false); },
                  [](WholeWindow& w) {
                      // The call log was cleared before the dialog, so an OpenFile in it is the
                      // film opening again by itself. The setting is read only after that, since
                      // until then the renderer still holds the "1" of its first setup.
                      EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Renderer().Count("OpenFile") > 0; }));
                      EXPECT_EQ(RendererTook(w, "LoadExternalAudio"), "0");
                  },
                  [](WholeWindow& w) {
                      // Shows that the sound files were asked for at first, so the "0" checked
                      // later comes from the page.
                      ASSERT_EQ(RendererTook(w, "LoadExternalAudio"), "1");
                      w.Renderer().calls.clear();
                  }},
         BufferRow("Radio.Net.QVBB_BuffSz 20000: the next open reads 20 s ahead", "20000", "20000"),
         BufferRow("Radio.Net.QVBB_BuffSz -3: the next open takes the least", "-3", "1000")});
}

}  // namespace
