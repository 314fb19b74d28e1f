// The skin's volume bar takes its range and boost from the settings as they change in the running
// window: on the sound page of the settings window and with the audio switcher's quick toggle.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSpinBox>
#include <QTest>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainTrackBars.h"
#include "menus/FullPopupMenu.h"
#include "menus/QuickMenuLists.h"
#include "settings/CfgPgSound.h"
#include "settings/Config.h"
#include "settings/ConfigCategories.h"
#include "skin/OptiSlider.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

TOptiSlider* VolumeBar(WholeWindow& w) {
    TOptiSlider* slider = w.Form().findChild<TOptiSlider*>();
    return slider && slider->isVisible() ? slider : nullptr;
}

// The volume a click at the bar's right end sets: the top of its range.
int TopOfTheBar(WholeWindow& w) {
    TOptiSlider* slider = VolumeBar(w);
    if (!slider)
        return -1;
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, slider->height() / 2));
    w.Pump();
    return w.Form().Bars().Volume();
}

void OnSoundPage(WholeWindow& w, const std::function<void(TCPSound&)>& change) {
    w.OnSettingsPage(cpSound, [&](TfrConfig&, QWidget* page) { change(*static_cast<TCPSound*>(page)); });
    w.Pump();
}

}  // namespace

TEST(SkinVolumeSettings, TheVolumeBarFollowsTheSoundPageAndTheAudioSwitcher) {
    WholeWindow w(WholeWindow::WithPrefs(
        {{"AudioSw.Enabled", "1"}, {"Sound.max_Volume", "200"}, {"Sound.Enable_Boost", "1"}}));
    ASSERT_TRUE(w.Open({w.MakeFile("a.mkv")}));
    ASSERT_EQ(TopOfTheBar(w), 200);

    OnSoundPage(w, [](TCPSound& page) { page.udMaxVol->setValue(350); });
    EXPECT_EQ(SkinState::Get().Volume().MAX_VOLUME, 350);
    EXPECT_EQ(TopOfTheBar(w), 350);

    OnSoundPage(w, [](TCPSound& page) { page.cbEnable_Boost->setChecked(false); });
    EXPECT_FALSE(SkinState::Get().Volume().VolumeExt);
    EXPECT_EQ(TopOfTheBar(w), 100);

    OnSoundPage(w, [](TCPSound& page) { page.cbEnable_Boost->setChecked(true); });
    EXPECT_EQ(TopOfTheBar(w), 350);

    // The audio switcher off in the quick menu: no boost without it.
    TFullPopupMenu& menu = *w.Form().Popup().FullMenu();
    SetQuickCustom(menu, QVC_SOUND_PROPERTIES);
    TMenuItem* toggle = WholeWindow::MenuItemOf(menu.Items(), 3000);
    ASSERT_NE(toggle, nullptr);
    toggle->trigger();
    menu.CloseMenu();
    w.Pump();
    EXPECT_FALSE(w.Prefs().ReadBool("AudioSw.Enabled"));
    EXPECT_EQ(TopOfTheBar(w), 100);
}
