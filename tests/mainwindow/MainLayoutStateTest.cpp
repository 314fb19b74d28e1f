// The layout on its own, against small fakes of the window and the roles it uses: full screen and the way
// back to the window as it was, the control panel wanted in a window, the sizes asked for while the
// normal size comes back, staying on top as the settings' mode says, and the playlist's widths.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "core/SettingsSnapshot.h"
#include "kit/QuietPlayback.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/PlayListWidths.h"

using namespace qv;

namespace {

// The window: real widgets for its place and its panels, the rest recorded in order.
struct LayoutFakeWindow : TLayoutWindow {
    QWidget widget;
    QWidget* caption = new QWidget(&widget);
    QWidget* control = new QWidget(&widget);
    bool playList = false;
    int panelWidth = 0;
    bool film = true;
    bool videoHidden = false;
    const TMainLayout* layout = nullptr;  // marks what was done while it placed the window for an open
    QStringList calls;
    QMap<QString, int> models;

    QWidget* Widget() override { return &widget; }
    QList<TMonitor> Monitors() const override {
        return {TMonitor{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 770), true}};
    }
    QWidget* CaptionBar() const override { return caption; }
    QWidget* ControlPanel() const override { return control; }
    int PlayListHeight() const override { return 0; }
    int PlayListBottomWidth() const override { return 0; }
    // The video takes what the shown playlist leaves of the window.
    QSize VideoPanelSize() const override { return QSize(widget.width() - (playList ? panelWidth : 0), 360); }
    bool HasVideo() const override { return film; }
    void FitVideoPanel() override {}
    void ClearVideoNotice() override {}
    void FitToVideo() override { Note("fit to video"); }
    void FitToPicture(const QSize& video) override {
        Note(QString("fit to %1x%2").arg(video.width()).arg(video.height()));
    }
    void CenterWindow() override { Note("centre"); }
    bool VideoPanelHidden() const override { return videoHidden; }
    bool LookReloadPending() const override { return false; }
    void FitOwnSize() override { calls << "own size"; }
    void ResetPictureGeometry() override { calls << "picture reset"; }
    void ResetMouseTimeOut() override {}
    void SetModel(const QString& name, int value) override { models[name] = value; }
    void Command(int code) override { calls << "cmd " + QString::number(code); }
    bool FullScreenButtonEnabled() const override { return true; }
    void ToggleMinimize() override {}
    bool HasPlayListPanel() const override { return true; }
    bool PlayListVisible() const override { return playList; }
    int PlayListWidth() const override { return panelWidth; }
    void ShowPlayListPanel(bool show, bool, bool) override { playList = show; }
    void SetPlayListPanelWidth(int width) override { panelWidth = width; }
    void TogglePlaylistSize() override {}
    void GetUserSize() override {}
    void SetUserSize() override {}
    void ResizeScaled(int, bool) override {}
    void MapOSD() override {}

    void Note(const QString& what) {
        calls << (layout && layout->PlacingForOpen() ? what + " for the open" : what);
    }
};

// The settings, the on-screen note and the player's state as the layout reaches them.
struct LayoutFakeRoles : TSettingsRole, TWindowRole, QuietPlayback {
    TSettingsSnapshot st;
    TPlayerState state = psStopped;
    QStringList infos;

    TSettingsSnapshot& Snapshot() override { return st; }
    QString StartupError() const override { return {}; }
    void Info(const QString& text) override { infos << text; }

    QString LoadedFileName() const override { return "/films/a.mkv"; }
    TPlayerState GetPlayerState() const override { return state; }
};

struct LayoutRig {
    LayoutFakeWindow window;
    LayoutFakeRoles roles;
    TMainLayout layout{window, {roles, roles, roles}};

    LayoutRig() {
        window.layout = &layout;
        window.widget.setGeometry(100, 120, 640, 400);
        window.widget.show();
        layout.Create();
        layout.CreatePlayListWidths();
    }
    // The window is back at its normal size and whatever waited for that has had its turn.
    bool WaitForNormalSize(const QRect& normal) {
        return QTest::qWaitFor(
            [&] { return !window.widget.isFullScreen() && window.widget.geometry() == normal; });
    }
};

}  // namespace

// Full screen hides the panels (the playlist too, unless the panels are kept as they are); leaving it
// gives the window back its place and the panels as they were before, whatever showed meanwhile.
TEST(LayoutFullScreen, LeavingItGivesBackThePlaceAndThePanelsOfBefore) {
    const struct {
        int remember;  // "FrontEnd.RememberPanelsState"
        bool listBefore;
        bool listInFull, controlAfter;
    } cases[] = {{0, false, false, true},
                 {0, true, false, true},
                 {1, true, true, true},
                 {3, true, false, false},
                 {3, false, false, false}};
    for (const auto& c : cases) {
        LayoutRig rig;
        rig.roles.st.stRememberPanelsState = c.remember;
        rig.window.playList = c.listBefore;
        const QRect normal = rig.window.widget.geometry();

        rig.layout.ResizeFullScreen();
        EXPECT_TRUE(rig.layout.FullScreen());
        EXPECT_EQ(rig.window.models["Window.FullScreen"], 1);
        EXPECT_TRUE(rig.window.control->isHidden()) << c.remember;
        EXPECT_TRUE(rig.window.caption->isHidden()) << c.remember;
        EXPECT_EQ(rig.window.playList, c.listInFull) << c.remember << c.listBefore;

        rig.window.ShowPlayListPanel(!c.listBefore, true, false);  // the pointer at the screen's edge, say
        rig.layout.ResizeUser();
        EXPECT_FALSE(rig.layout.FullScreen());
        EXPECT_EQ(rig.window.models["Window.FullScreen"], 0);
        const bool listAfter = c.remember == 1 ? !c.listBefore : c.listBefore;
        EXPECT_EQ(rig.window.playList, listAfter) << c.remember << c.listBefore;
        EXPECT_EQ(rig.layout.ControlPanelVisible(), c.controlAfter) << c.remember;
        EXPECT_EQ(rig.window.caption->isHidden(), !c.controlAfter) << c.remember;
        EXPECT_TRUE(rig.WaitForNormalSize(normal)) << c.remember;
    }
}

// The control panel's state in a window is the user's: showing it in full screen does not change what
// the window comes back with, hiding it in a window does.
TEST(LayoutControlPanel, TheWindowKeepsThePanelTheUserChoseThere) {
    LayoutRig rig;
    rig.layout.ToggleCPanel();
    EXPECT_FALSE(rig.layout.ControlPanelVisible());
    EXPECT_TRUE(rig.window.caption->isHidden()) << "the caption goes with the panel";
    EXPECT_FALSE(rig.layout.WindowCaptionWanted());

    rig.layout.ResizeFullScreen();
    rig.layout.ToggleCPanel();
    EXPECT_TRUE(rig.layout.ControlPanelVisible()) << "shown in full screen";
    rig.layout.ResizeUser();
    EXPECT_FALSE(rig.layout.ControlPanelVisible()) << "hidden again in the window";

    rig.layout.ToggleCPanel();
    rig.layout.ResizeFullScreen();
    rig.layout.ResizeUser();
    EXPECT_TRUE(rig.layout.ControlPanelVisible());
    EXPECT_FALSE(rig.window.caption->isHidden());
}

// A film opened in full screen gives the window its size once full screen ends, and own size asked for
// while the normal size comes back follows it: neither is lost to the normal size nor done before it.
// Asked in a window, the film's size waits for no full screen.
TEST(LayoutFullScreen, SizesAskedMeanwhileFollowTheNormalSize) {
    LayoutRig rig;
    const QRect normal = rig.window.widget.geometry();
    rig.layout.ResizeFullScreen();
    rig.layout.FitToVideoAfterFullScreen(true);
    rig.layout.ResizeUser();
    rig.layout.ResizeOriginal();
    EXPECT_EQ(rig.window.calls, QStringList{"picture reset"}) << "nothing is sized before the normal size";
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.window.calls.size() == 3; }));
    EXPECT_EQ(rig.window.calls, (QStringList{"picture reset", "fit to video", "own size"}));

    rig.window.calls.clear();
    rig.layout.FitToVideoAfterFullScreen(true);
    rig.layout.ResizeFullScreen();
    rig.layout.ResizeUser();
    rig.layout.ResizeOriginal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.window.calls.size() == 2; }));
    EXPECT_EQ(rig.window.calls, (QStringList{"picture reset", "own size"}));
    EXPECT_TRUE(rig.WaitForNormalSize(normal));
}

// Each stay-on-top mode applied to the player's state and the window's; the manual mode flips the
// state through the command, as its button does.
TEST(LayoutStayOnTop, TheModeFollowsPlayingAndFullScreen) {
    const struct {
        int mode;
        TPlayerState state;
        bool full, onTop;
    } cases[] = {{1, psStopped, false, true},  {2, psPlaying, false, true}, {2, psPaused, false, false},
                 {3, psPlaying, false, false}, {3, psPlaying, true, true},  {3, psPaused, true, false}};
    for (const auto& c : cases) {
        LayoutRig rig;
        rig.layout.SetStayOnTop(!c.onTop);
        rig.roles.st.stOnTopIdx = c.mode;
        rig.roles.state = c.state;
        if (c.full)
            rig.layout.ResizeFullScreen();
        rig.layout.RefreshStayOnTopUsingCurrentState();
        EXPECT_EQ(rig.layout.StayOnTop(), c.onTop) << c.mode << ' ' << int(c.state) << c.full;
        EXPECT_TRUE(rig.window.calls.isEmpty());
    }
    LayoutRig rig;
    rig.roles.st.stOnTopIdx = 0;
    rig.layout.RefreshStayOnTopUsingCurrentState();
    EXPECT_EQ(rig.window.calls, QStringList{"cmd 201"});
    EXPECT_FALSE(rig.layout.StayOnTop());
}

// The divider's drag keeps the playlist between its least width and the room the video needs; full
// screen keeps a width of its own, and each mode's comes back with it.
TEST(LayoutPlayListWidth, EachModeKeepsItsOwnWidthWithinTheWindowsRoom) {
    LayoutRig rig;
    rig.roles.st.PL_MIN_WIDTH = 160;
    rig.layout.ShowPlayList(true, true);
    EXPECT_EQ(rig.window.panelWidth, 160);
    const struct {
        int asked, given;
    } cases[] = {{40, 160}, {300, 300}, {2000, 640 - rig.layout.VideoWidthMargin()}};
    for (const auto& c : cases) {
        rig.layout.SetPlayListWidth(c.asked);
        EXPECT_EQ(rig.window.panelWidth, c.given) << c.asked;
        EXPECT_EQ(rig.layout.KeptPlayListWidth(), c.given) << c.asked;
    }
    rig.layout.SetPlayListWidth(300);

    rig.roles.st.stRememberPanelsState = 1;  // the playlist stays through full screen
    rig.layout.ResizeFullScreen();
    EXPECT_EQ(rig.layout.KeptPlayListWidth(), 160) << "full screen starts at the least width";
    rig.layout.SetPlayListWidth(200);
    EXPECT_EQ(rig.layout.PlayListWidths().Kept(), 200);
    rig.layout.ResizeUser();
    EXPECT_EQ(rig.layout.KeptPlayListWidth(), 300);
    rig.layout.ShowPlayList(true, true);
    EXPECT_EQ(rig.window.panelWidth, 300);
    rig.layout.ResizeFullScreen();
    rig.layout.ShowPlayList(true, true);
    EXPECT_EQ(rig.window.panelWidth, 200);
    rig.layout.ResizeUser();
}

// The window rules of a completed open, as the settings ask: a film takes its size and place (in full
// screen only once that ends), sound is placed only when asked, then full screen or the control panel
// hidden for a film. Only the sizing and placing count as done for the open.
TEST(LayoutOpen, TheWindowRulesOfAnOpenFollowTheSettings) {
    const struct {
        const char* name;
        bool film, resize, placeSound, fullBefore, openFull, hidePanels;
        QStringList calls;
        bool fullAfter, controlAfter;
    } cases[] = {
        {"a film", true, true, false, false, false, false, {"fit to video for the open"}, false, true},
        {"a film kept at its size",
         true,
         false,
         false,
         false,
         false,
         false,
         {"centre for the open"},
         false,
         true},
        {"sound", false, true, false, false, false, false, {}, false, true},
        {"sound placed", false, true, true, false, false, false, {"centre for the open"}, false, true},
        {"a film in full screen", true, true, false, true, false, false, {}, true, false},
        {"a film to full screen",
         true,
         true,
         false,
         false,
         true,
         false,
         {"fit to video for the open"},
         true,
         false},
        {"a film hides the panels",
         true,
         true,
         false,
         false,
         false,
         true,
         {"fit to video for the open"},
         false,
         false},
        {"sound keeps the panels", false, true, false, false, false, true, {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutRig rig;
        rig.window.film = c.film;
        rig.roles.st.stOnOpenResize = c.resize;
        rig.roles.st.stResizePlayMp3 = c.placeSound;
        rig.roles.st.stOnOpen_FullScreen = c.openFull;
        rig.roles.st.stHidePanels = c.hidePanels;
        if (c.fullBefore)
            rig.layout.ResizeFullScreen();

        rig.layout.ApplyOpenWindowRules();
        EXPECT_EQ(rig.window.calls, c.calls);
        EXPECT_FALSE(rig.layout.PlacingForOpen());
        EXPECT_EQ(rig.layout.FullScreen(), c.fullAfter);
        if (!c.fullAfter) {
            EXPECT_EQ(rig.layout.ControlPanelVisible(), c.controlAfter);
        }
    }
}

// A film opened in full screen takes its size once full screen ends, not for the open.
TEST(LayoutOpen, AFilmOpenedInFullScreenTakesItsSizeAfterIt) {
    LayoutRig rig;
    const QRect normal = rig.window.widget.geometry();
    rig.layout.ResizeFullScreen();
    rig.layout.ApplyOpenWindowRules();
    EXPECT_TRUE(rig.window.calls.isEmpty());
    rig.layout.ResizeUser();
    ASSERT_TRUE(rig.WaitForNormalSize(normal));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.window.calls.isEmpty(); }));
    EXPECT_EQ(rig.window.calls, QStringList{"fit to video"});
}

// The opened film's picture size, known before its first frame: the window takes it and its place at
// once, unless the settings keep the size, the window fills the screen or the video panel is hidden.
TEST(LayoutOpen, TheOpenedPictureSizesTheWindowAtOnce) {
    const struct {
        const char* name;
        bool resize, full, maximized, videoHidden;
        QStringList calls;
    } cases[] = {
        {"in a window", true, false, false, false, {"fit to 720x400 for the open", "centre for the open"}},
        {"the size kept", false, false, false, false, {}},
        {"in full screen", true, true, false, false, {}},
        {"maximised", true, false, true, false, {}},
        {"the audio look", true, false, false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutRig rig;
        rig.roles.st.stOnOpenResize = c.resize;
        rig.window.videoHidden = c.videoHidden;
        if (c.full)
            rig.layout.ResizeFullScreen();
        if (c.maximized)
            rig.window.widget.showMaximized();

        rig.layout.FitOpenedVideo(QSize(720, 400));
        EXPECT_EQ(rig.window.calls, c.calls);
        EXPECT_FALSE(rig.layout.PlacingForOpen());
    }
}
