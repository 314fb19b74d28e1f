// The presses on the control panel, the skin's texts and the caption bar on their own, against a small
// window and the roles: which press drags, switches the ticker, the skin or the extension column, or posts
// a command, and what a switch stores.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "core/CmdCodes.h"
#include "core/FakeCoreHost.h"
#include "mainwindow/ControlPanelMouse.h"
#include "mainwindow/MapPrefs.h"
#include "skin/OptiText.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

class PanelFakeWindow : public TControlPanelWindow {
public:
    QWidget window;
    QWidget* panel = new QWidget(&window);
    QStringList installed;
    bool coreRuns = true;
    QStringList calls;

    QObject& Context() override { return window; }
    QWidget* ControlPanel() override { return panel; }
    void ResetMouseTimeOut() override { calls << "idle"; }
    void DragWindow(const QPoint& at) override { calls << QString("drag %1,%2").arg(at.x()).arg(at.y()); }
    void MoveWindowDrag(const QPoint& at) override { calls << QString("move %1,%2").arg(at.x()).arg(at.y()); }
    void EndWindowDrag() override { calls << "release"; }
    void SetTickerMoves(bool on) override { calls << QString("ticker %1").arg(on); }
    void WakeTicks() override { calls << "wake"; }
    void ToggleExtensionColumn() override { calls << "extension"; }
    bool SkinInstalled(const QString& name) const override { return installed.contains(name); }
    bool ReloadSkin() override {
        calls << QString("reload %1").arg(SkinState::Get().LiteReload);
        return coreRuns;
    }
    void PostCommand(int code) override { calls << QString("command %1").arg(code); }
};

struct PanelFakeRoles : FakeCoreHost {
    void SetCaption(const QString&) override { calls << "caption"; }
    void PlSettingsRead() override { calls << "grid settings"; }
};

MapPrefs* panelPrefs = nullptr;

TCorePrefs* PanelPrefs() {
    return panelPrefs;
}

class ControlPanelMouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        SkinState::Get().Reset();
        panelPrefs = &prefs;
        roles.settings.stSkinV = "video";
        roles.settings.stSkinDouble = "second";
        roles.settings.stSkinA = "audio";  // not the one worn
        roles.settings.stNumActiveSkin = 1;
        window.installed = {"video", "second"};
    }
    void TearDown() override {
        panelPrefs = nullptr;
        SkinState::Get().Reset();
    }
    void Press(QWidget* on, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(30, 40), button, button, modifiers);
        mouse.Press(on, &e);
        QCoreApplication::processEvents();
    }
    QStringList Calls() {
        QStringList all = std::exchange(window.calls, {});
        all.removeAll("idle");
        return all + std::exchange(roles.calls, {});
    }

    MapPrefs prefs;
    PanelFakeWindow window;
    PanelFakeRoles roles;
    TControlPanelMouse mouse{window, {roles, roles, roles}, &PanelPrefs};
};

}  // namespace

// Every press starts the pointer's idle time again; the left button drags the window, and with Ctrl on
// the title's text switches the ticker too, which is stored and woken.
TEST_F(ControlPanelMouseTest, TheLeftButtonDragsAndCtrlOnTheTitleSwitchesTheTicker) {
    Press(window.panel, Qt::LeftButton);
    EXPECT_EQ(window.calls, QStringList({"idle", "drag 30,40"}));
    window.calls.clear();

    TOptiText title(&window.window);
    title.Txt = "{TITLE} - {TIME}";
    Press(&title, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Calls(), QStringList({"drag 30,40", "ticker 1", "wake", "caption"}));
    EXPECT_TRUE(roles.settings.stPathTicker);
    EXPECT_EQ(prefs.ReadString("Nastr.PathTicker"), "1");
    EXPECT_EQ(SkinState::Get().startChar, 1);

    TOptiText time(&window.window);
    time.Txt = "{TIME}";
    Press(&time, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Calls(), QStringList({"drag 30,40"}));
    EXPECT_TRUE(roles.settings.stPathTicker);
}

// Through the skin's pointer role: a press on a skin's text is a press here, a move drags the window only
// while the left button is held, and the release ends the drag.
TEST_F(ControlPanelMouseTest, ASkinTextsPressMoveAndReleaseDragTheWindow) {
    TSkinPointerRole& pointer = mouse;
    TOptiText text(&window.window);
    text.Txt = "{TIME}";
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(30, 40), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    pointer.ControlMouseDown(&text, &press);
    QMouseEvent held(QEvent::MouseMove, QPointF(2, 2), QPointF(50, 60), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    pointer.ControlMouseMove(&text, &held);
    QMouseEvent free(QEvent::MouseMove, QPointF(3, 3), QPointF(70, 80), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    pointer.ControlMouseMove(&text, &free);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(50, 60), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    pointer.ControlMouseUp(&text, &release);
    pointer.ResetMouseTimeOut();
    EXPECT_EQ(window.calls, QStringList({"idle", "drag 30,40", "move 50,60", "release", "idle"}));
}

// The middle button asks for full screen on the panel and for the playlist elsewhere.
TEST_F(ControlPanelMouseTest, TheMiddleButtonPostsFullScreenOrThePlaylist) {
    Press(window.panel, Qt::MiddleButton);
    EXPECT_EQ(Calls(), QStringList({QString("command %1").arg(QVC_WINDOW_FULLSCREEN)}));
    QWidget caption(&window.window);
    Press(&caption, Qt::MiddleButton);
    EXPECT_EQ(Calls(), QStringList({QString("command %1").arg(QVC_WINDOW_PLAYLIST)}));
}

// A right click off the panel with a second skin set wears the other skin: stored at once, loaded after
// the press as a light reload, and no menu follows; the grid reads its compact height again after it.
TEST_F(ControlPanelMouseTest, ARightClickOffThePanelWearsTheOtherSkin) {
    roles.settings.stEnableSkinDouble = true;
    roles.settings.stCompactHeight = true;
    QWidget caption(&window.window);
    Press(&caption, Qt::RightButton);
    EXPECT_EQ(Calls(), QStringList({"reload 1", "grid settings"}));
    EXPECT_FALSE(SkinState::Get().LiteReload);
    EXPECT_TRUE(SkinState::Get().OffPopup);
    EXPECT_EQ(roles.settings.stNumActiveSkin, 2);
    EXPECT_EQ(roles.settings.stSkin, "second");
    EXPECT_EQ(prefs.ReadString("Nastr.Skin.NumActiveSkin"), "2");
    EXPECT_EQ(prefs.ReadString("FrontEnd.Skin"), "second");

    // A skin that is not there is not worn; the other one stays.
    window.installed = {"second"};
    Press(&caption, Qt::RightButton);
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_EQ(roles.settings.stNumActiveSkin, 2);
    EXPECT_EQ(roles.settings.stSkin, "second");

    // With no core to load it, the grid reads nothing.
    window.installed = {"video"};
    window.coreRuns = false;
    Press(&caption, Qt::RightButton);
    EXPECT_EQ(Calls(), QStringList({"reload 1"}));
    EXPECT_EQ(roles.settings.stSkin, "video");
}

// Without a second skin the right click flips the extension column; on the panel the menu still opens.
TEST_F(ControlPanelMouseTest, ARightClickFlipsTheExtensionColumnWithoutASecondSkin) {
    roles.settings.stPL_EnableExt = true;
    SkinState::Get().OffPopup = false;
    Press(window.panel, Qt::RightButton);
    EXPECT_EQ(Calls(), QStringList({"extension"}));
    EXPECT_FALSE(SkinState::Get().OffPopup);
    QWidget caption(&window.window);
    Press(&caption, Qt::RightButton);
    EXPECT_EQ(Calls(), QStringList({"extension"}));
    EXPECT_TRUE(SkinState::Get().OffPopup);
}

// Before the preferences exist, nothing is switched.
TEST_F(ControlPanelMouseTest, NothingIsSwitchedBeforeThePreferencesExist) {
    panelPrefs = nullptr;
    roles.settings.stEnableSkinDouble = true;
    mouse.TogglePathTicker();
    mouse.SwitchDoubleSkin();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_FALSE(roles.settings.stPathTicker);
    EXPECT_EQ(roles.settings.stNumActiveSkin, 1);
}
