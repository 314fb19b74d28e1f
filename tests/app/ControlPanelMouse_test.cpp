// Presses on the control panel, the caption bar and the skin's title in the running window: the middle
// click's full screen and playlist, the right click's switch between the two skins and of the playlist's
// extension column (without the context menu), and Ctrl+click on the title starting the title ticker,
// which the interface tick moves on.
#include <gtest/gtest.h>

#include <QTest>

#include "core/CorePrefs.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainPopup.h"
#include "menus/FullPopupMenu.h"
#include "skin/BrandBorder.h"
#include "skin/OptiButton.h"
#include "skin/OptiSeeker.h"
#include "skin/OptiText.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

constexpr char kSecondSkin[] = "Zudev Audio.qvs";

// A spot of the control panel that no skin control covers: the widget there and the point in it.
std::pair<QWidget*, QPoint> BarePanelSpot(WholeWindow& w) {
    QWidget* panel = w.Form().ControlPanel();
    for (int y = 2; y < panel->height(); y += 3)
        for (int x = 2; x < panel->width(); x += 3) {
            QWidget* at = panel->childAt(x, y);
            if (!at)
                return {panel, QPoint(x, y)};
            if (qobject_cast<TOptiControl*>(at) || qobject_cast<TOptiSeeker*>(at) || !at->isVisible())
                continue;
            return {at, at->mapFrom(panel, QPoint(x, y))};
        }
    return {nullptr, {}};
}

TOptiText* TitleText(WholeWindow& w) {
    for (TOptiText* text : w.Form().findChildren<TOptiText*>())
        if (text->Txt.contains("{TITLE}") && text->isVisible())
            return text;
    return nullptr;
}

void Click(QWidget* target, Qt::MouseButton button, QPoint at = {}, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(target, button, mods, at.isNull() ? target->rect().center() : at);
    QTest::qWait(80);
}

bool MenuOpen(WholeWindow& w) {
    return w.Form().Popup().FullMenu() && w.Form().Popup().FullMenu()->IsOpen();
}

TEST(ControlPanelPress, MiddleClickOnThePanelGoesFullScreenOnTheCaptionShowsThePlaylist) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Form().show();
    w.Pump();
    const auto [spot, at] = BarePanelSpot(w);
    ASSERT_NE(spot, nullptr) << "the control panel has no bare spot";
    const bool playlist = w.Form().PlayListVisible();
    Click(w.Form().CaptionBar(), Qt::MiddleButton);
    EXPECT_NE(w.Form().PlayListVisible(), playlist);
    EXPECT_FALSE(w.Form().Layout().FullScreen());
    Click(spot, Qt::MiddleButton, at);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Layout().FullScreen(); }));
}

TEST(ControlPanelPress, RightClickOnTheCaptionSwitchesBetweenTheTwoSkins) {
    // The second skin is an audio skin: without the minimal audio list it may be left again.
    WholeWindow w(
        WholeWindow::WithPrefs({{"Nastr.Skin.SkinDouble", kSecondSkin}, {"Nastr.Skin.MinAudioList", "0"}}));
    ASSERT_TRUE(w.Started());
    w.Form().show();
    w.Pump();
    const QString first = SkinState::Get().SkinName;
    ASSERT_NE(first, kSecondSkin);
    Click(w.Form().CaptionBar(), Qt::RightButton);
    EXPECT_TRUE(WholeWindow::WaitFor([] { return SkinState::Get().SkinName == kSecondSkin; }))
        << SkinState::Get().SkinName.toStdString();
    EXPECT_EQ(w.Prefs().ReadInteger("Nastr.Skin.NumActiveSkin"), 2);
    EXPECT_EQ(w.Prefs().ReadString("FrontEnd.Skin"), kSecondSkin);
    EXPECT_EQ(w.Form().st.stSkin, kSecondSkin) << "the settings follow the store";
    EXPECT_FALSE(MenuOpen(w)) << "the switch opened the context menu too";
    Click(w.Form().CaptionBar(), Qt::RightButton);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return SkinState::Get().SkinName == first; }));
    EXPECT_EQ(w.Prefs().ReadInteger("Nastr.Skin.NumActiveSkin"), 1);
    EXPECT_FALSE(MenuOpen(w));
}

TEST(ControlPanelPress, RightClickFlipsTheExtensionColumnWhenNoSecondSkinIsSet) {
    WholeWindow w(WholeWindow::WithPrefs({{"Nastr.Pl.EnableExt", "1"}, {"Nastr.Pl.ShowPlExt", "1"}}));
    ASSERT_TRUE(w.Started());
    w.Form().show();
    w.Pump();
    const QString skin = SkinState::Get().SkinName;
    Click(w.Form().CaptionBar(), Qt::RightButton);
    EXPECT_FALSE(w.Prefs().ReadBool("Nastr.Pl.ShowPlExt"));
    EXPECT_FALSE(MenuOpen(w));
    EXPECT_EQ(SkinState::Get().SkinName, skin);
    // On the bare panel the column flips and the menu still opens.
    const auto [spot, at] = BarePanelSpot(w);
    ASSERT_NE(spot, nullptr);
    Click(spot, Qt::RightButton, at);
    EXPECT_TRUE(w.Prefs().ReadBool("Nastr.Pl.ShowPlExt"));
    EXPECT_TRUE(MenuOpen(w));
    w.Form().Popup().FullMenu()->CloseMenu();
}

TEST(ControlPanelPress, CtrlClickOnTheTitleRunsTheTickerAndAgainStopsIt) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("a film whose name is far too long to be shown whole in the title.mkv")}));
    w.Form().show();
    w.Pump();
    TOptiText* title = TitleText(w);
    ASSERT_NE(title, nullptr) << "the skin shows no title";
    ASSERT_FALSE(w.Prefs().ReadBool("Nastr.PathTicker"));
    Click(title, Qt::LeftButton, {}, Qt::ControlModifier);
    EXPECT_TRUE(w.Prefs().ReadBool("Nastr.PathTicker"));
    EXPECT_TRUE(w.Form().Messages().GetCaption().contains(w.Folder()))
        << w.Form().Messages().GetCaption().toStdString();
    const QString before = title->LastDrawn;
    EXPECT_TRUE(WholeWindow::WaitFor([] { return SkinState::Get().startChar > 2; }))
        << SkinState::Get().startChar;
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return title->LastDrawn != before; }));
    EXPECT_FALSE(title->LastDrawn.endsWith("...")) << title->LastDrawn.toStdString();
    Click(title, Qt::LeftButton, {}, Qt::ControlModifier);
    EXPECT_FALSE(w.Prefs().ReadBool("Nastr.PathTicker"));
    EXPECT_EQ(SkinState::Get().startChar, 0);
    // A plain click only drags: the ticker stays off.
    Click(title, Qt::LeftButton);
    EXPECT_FALSE(w.Prefs().ReadBool("Nastr.PathTicker"));
}

}  // namespace
