// Minimising to the taskbar, to the tray and away from the boss with playback paused and resumed, the
// tray icon's clicks and tip, and the tool windows that go and come back with the main window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

#include "core/CmdCodes.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/WaitUntil.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/TrayIcon.h"
#include "mainwindow/WindowStates.h"

using namespace qv;

namespace {

// A window and a player: play/pause flips the state; calls are recorded in order.
struct FakeStatesHost : TWindowStatesHost {
    // The defaults describe a visible window playing a video with both options on, so each test
    // changes only the fields its case depends on.
    TPlayerState state = psPlaying;
    bool loaded = true, video = true, visible = true, iconic = false;
    bool pauseOnMinimize = true, restorePlayback = true;
    QStringList calls;

    TPlayerState PlayerState() const override { return state; }
    bool FileLoaded() const override { return loaded; }
    bool HasVideo() const override { return video; }
    bool PauseOnMinimize() const override { return pauseOnMinimize; }
    bool RestorePlaybackOnRestore() const override { return restorePlayback; }
    // Only the play/pause command changes the state. Every state other than paused becomes paused,
    // even stopped, so a command wrongly sent to a stopped file shows up in the state as well as
    // in the list.
    void Cmd(int code) override {
        calls << QString::number(code);
        if (code == QVC_PLAYBACK_STOP_PLAY)
            state = state == psPaused ? psPlaying : psPaused;
    }
    bool WindowVisible() const override { return visible; }
    bool WindowIconic() const override { return iconic; }
    // Hiding leaves `iconic` alone and iconifying leaves `visible` alone, so the two ways of
    // minimising stay distinguishable; ShowWindow undoes both.
    void HideWindow() override {
        calls << "hide";
        visible = false;
    }
    void IconifyWindow() override {
        calls << "iconify";
        iconic = true;
    }
    void ShowWindow() override {
        calls << "show";
        visible = true;
        iconic = false;
    }
    void AddTrayIcon() override { calls << "tray+"; }
    void DeleteTrayIcon() override { calls << "tray-"; }
    void SecondWindowHide() override { calls << "tools-"; }
    void SecondWindowShow() override { calls << "tools+"; }
    // Not recorded, so the expected lists say nothing about whether this was called.
    void RestoreMinimizedWindows() override {}
};

// These globals outlive a test, so the destructor puts them back even when the test returns early.
// Declare it first in a test: it is then destroyed last, after the hosts and states.
struct BossReset {
    ~BossReset() {
        hideFromBoss = 0;
        HideFromBossStatus = psNone;
        playStateToMinimize = false;
    }
};

}  // namespace

// The lists are compared element by element, so they fix the order too: playback pauses before the
// window goes away and resumes only after the window and its tools are back.
TEST(WindowStates, MinimiseAndRestoreByTrayMode) {
    BossReset reset;
    struct Case {
        int trayUsed;
        QStringList minimise, restore;
        const char* what;
    } cases[] = {
        {0, {"102", "tools-", "iconify"}, {"show", "tools+", "102"}, "taskbar: paused and resumed"},
        {1,
         {"102", "tools-", "tray+", "hide"},
         {"tray-", "show", "tools+", "102"},
         "icon only while minimised"},
        {2, {"102", "tools-", "hide"}, {"show", "tools+", "102"}, "icon always"},
        {3, {"102", "tools-", "hide"}, {"show", "tools+", "102"}, "icon always, no taskbar button"},
    };
    for (const Case& c : cases) {
        FakeStatesHost host;
        TWindowStates states(host);
        states.TrayUsed = c.trayUsed;
        states.ToggleMinimize();
        EXPECT_EQ(host.calls, c.minimise) << c.what;
        EXPECT_TRUE(states.IsMinimized()) << c.what;
        EXPECT_EQ(host.state, psPaused) << c.what;
        // Only mode 0 goes to the taskbar; modes 1 to 3 count as being in the tray, whether or not
        // the icon was added just now.
        EXPECT_EQ(states.AppInTrayNow, c.trayUsed > 0) << c.what;
        // Cleared so that the second list holds the restore calls alone.
        host.calls.clear();
        states.ToggleMinimize();
        EXPECT_EQ(host.calls, c.restore) << c.what;
        EXPECT_FALSE(states.IsMinimized()) << c.what;
        EXPECT_EQ(host.state, psPlaying) << c.what;
        EXPECT_FALSE(states.AppInTrayNow);
        // Restoring leaves 2 here even though no boss hiding was asked for. The value is global,
        // so it goes back to 0 by hand before the next case; BossReset acts only when the whole
        // test ends.
        EXPECT_EQ(hideFromBoss, 2);
        hideFromBoss = 0;
    }
}

// Each row gives the state after minimising and after restoring. In the last row one stray
// play/pause would turn stopped into paused and a second into playing, so staying stopped in both
// columns shows that no command was sent.
TEST(WindowStates, PlaybackAroundMinimising) {
    BossReset reset;
    struct Case {
        TPlayerState state;
        bool video, pause, restore;
        TPlayerState minimised, restored;
        const char* what;
    } cases[] = {
        {psPaused, true, true, true, psPaused, psPaused, "paused stays paused"},
        {psPlaying, false, true, true, psPlaying, psPlaying, "sound alone plays on"},
        {psPlaying, true, false, true, psPlaying, psPlaying, "\"OnMinimize.Pause\" off"},
        {psPlaying, true, true, false, psPaused, psPaused, "\"OnMinimize.RestorePlayback\" off"},
        {psStopped, true, true, true, psStopped, psStopped, "stopped stays stopped"},
    };
    for (const Case& c : cases) {
        FakeStatesHost host;
        host.state = c.state;
        host.video = c.video;
        host.pauseOnMinimize = c.pause;
        host.restorePlayback = c.restore;
        TWindowStates states(host);
        states.Minimize();
        EXPECT_EQ(host.state, c.minimised) << c.what;
        states.Restore();
        EXPECT_EQ(host.state, c.restored) << c.what;
    }
}

TEST(WindowStates, HideFromTheBoss) {
    BossReset reset;
    FakeStatesHost host;
    host.video = false;  // music: minimising alone would not pause it
    TWindowStates states(host);
    states.TrayUsed = 2;
    // 1 asks for hiding from the boss and the next line supplies the playback state that goes with
    // it. Both must be set before the toggle, which is what acts on them.
    hideFromBoss = 1;
    HideFromBossStatus = psPlaying;
    states.ToggleMinimize();
    // Compared with the ordinary mode 2 list, the icon is removed as a last step, and the pause
    // comes although there is no video.
    EXPECT_EQ(host.calls, QStringList({"102", "tools-", "hide", "tray-"})) << "hidden, no tray icon either";
    EXPECT_EQ(host.state, psPaused);
    host.calls.clear();
    states.ToggleMinimize();
    // The steps are undone with the icon first and playback last.
    EXPECT_EQ(host.calls, QStringList({"tray+", "show", "tools+", "102"}));
    EXPECT_EQ(host.state, psPlaying);
    EXPECT_EQ(hideFromBoss, 2);

    // Without tray use the window is hidden, not iconified.
    FakeStatesHost plain;
    TWindowStates noTray(plain);
    // The restore above left 2 here, so the request has to be made again for the second window.
    hideFromBoss = 1;
    noTray.Minimize();
    // Hiding replaces the iconify step of mode 0, and with no tray icon in use there is none to
    // delete.
    EXPECT_EQ(plain.calls, QStringList({"102", "tools-", "hide"}));
}

// These two handlers pause, resume and move the tool windows, but do not hide, iconify or show the
// main window themselves. The global flag carries the fact that playback was paused from one to
// the other, and restoring clears it.
TEST(WindowStates, DesktopMinimiseAndRestore) {
    BossReset reset;
    FakeStatesHost host;
    TWindowStates states(host);
    states.OnAppMinimize();
    EXPECT_EQ(host.state, psPaused);
    EXPECT_TRUE(playStateToMinimize);
    states.OnAppRestore();
    EXPECT_EQ(host.state, psPlaying);
    EXPECT_FALSE(playStateToMinimize);

    host.calls.clear();
    host.state = psStopped;
    states.OnAppMinimize();
    EXPECT_EQ(host.calls, QStringList{"tools-"}) << "minimising never starts a stopped file";

    // Speed play paused on minimising comes back as speed play.
    host.state = psPaused;
    // The situation after minimising is built by hand: paused, the flag set, and speed play as the
    // earlier state.
    playStateToMinimize = true;
    states.PredState = psSpeedPlay;
    host.calls.clear();
    states.OnAppRestore();
    // Playback is started first and the speed command follows. The tool windows come last here,
    // whereas Restore shows them before it resumes.
    EXPECT_EQ(host.calls, QStringList({"102", "104", "tools+"}));
}

namespace {

struct FakeTrayHost : TTrayHost {
    QStringList calls;
    bool settingsOpen = false;
    void Cmd(int code) override { calls << QString::number(code); }
    void ToggleMinimize() override { calls << "toggle"; }
    // Both directions are logged, so a test can tell a requested delayed toggle from a cancelled
    // one.
    void DelayedToggleMinimize(bool on) override { calls << (on ? "toggle later" : "no toggle"); }
    bool SettingsDialogVisible() const override { return settingsOpen; }
    void TrayPopup(const QPoint&) override { calls << "popup"; }
    void BalloonClicked() override { calls << "balloon"; }
    void TrayWheel(bool up) override { calls << (up ? "wheel up" : "wheel down"); }
};

// Qt counts wheel angles in eighths of a degree, so 120 is one notch of an ordinary mouse. The
// event is delivered synchronously, which lets callers check the host's calls straight afterwards.
void TurnWheel(QObject* icon, int angle) {
    QWheelEvent wheel(QPointF(), QPointF(), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(icon, &wheel);
}

}  // namespace

TEST(TrayIcon, DefaultActions) {
    FakeTrayHost host;
    TTrayIcon tray(host);
    tray.LeftDown();
    EXPECT_EQ(host.calls, QStringList{"toggle"}) << "no double-click action: the single click acts at once";
    EXPECT_FALSE(tray.tmrTrayDblClickIdent.isActive());
    host.calls.clear();
    tray.MiddleClick();
    tray.RightClick(QPoint(5, 5));
    EXPECT_EQ(host.calls, QStringList({"405", "popup"}));
    host.calls.clear();
    host.settingsOpen = true;
    tray.LeftDown();
    EXPECT_TRUE(host.calls.isEmpty()) << "nothing while the settings dialog shows";
}

TEST(TrayIcon, SingleClickWaitsForADoubleClick) {
    FakeTrayHost host;
    TTrayIcon tray(host);
    // With a double-click action set, the first press can't act yet: it only starts the 400 ms
    // timer that tells the two kinds of click apart.
    tray.TrayLDC = 1;  // double click: play or pause
    tray.LeftDown();
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(tray.tmrTrayDblClickIdent.isActive());
    EXPECT_EQ(tray.tmrTrayDblClickIdent.interval(), 400);
    tray.LeftDoubleClick();
    EXPECT_EQ(host.calls, QStringList({"no toggle", "102"})) << "the double click cancels the single one";
    EXPECT_FALSE(tray.tmrTrayDblClickIdent.isActive());

    host.calls.clear();
    tray.LeftDown();
    // A second press while the timer runs is taken as the double click, so the calls match those
    // of LeftDoubleClick.
    tray.LeftDown();  // a notification area that reports two single clicks
    EXPECT_EQ(host.calls, QStringList({"no toggle", "102"}));

    host.calls.clear();
    tray.LeftDown();
    // The wait runs until the timer has ended; checking the calls before that would find the list
    // still empty.
    ASSERT_TRUE(WaitUntil([&] { return !tray.tmrTrayDblClickIdent.isActive(); }));
    EXPECT_EQ(host.calls, QStringList{"toggle later"}) << "alone, the click shows or hides the window";
}

TEST(TrayIcon, ActionsByNumber) {
    struct Case {
        int action;
        QString call;
    } cases[] = {{1, "102"}, {2, "254"}, {3, "255"}, {4, "405"}, {0, "toggle later"}, {7, ""}};
    for (const Case& c : cases) {
        FakeTrayHost host;
        TTrayIcon tray(host);
        tray.TrayMID = c.action;
        tray.MiddleClick();
        // An empty text has to become an empty list, because a list holding one empty string would
        // not equal it.
        EXPECT_EQ(host.calls, c.call.isEmpty() ? QStringList() : QStringList{c.call}) << c.action;
    }
}

TEST(TrayIcon, TheWheelOverTheIconCountsOnlyWhileHooked) {
    FakeTrayHost host;
    TTrayIcon tray(host);
    TurnWheel(tray.Icon(), 120);
    EXPECT_TRUE(host.calls.isEmpty()) << "no hook, no wheel";
    ASSERT_TRUE(tray.SetWheelHook());
    // Two notches in one event give two calls. The 120 sent before hooking was dropped rather than
    // saved up, or there would be three.
    TurnWheel(tray.Icon(), 240);
    TurnWheel(tray.Icon(), -60);  // half a notch (a touchpad) waits for its other half
    EXPECT_EQ(host.calls, QStringList({"wheel up", "wheel up"}));
    // The two halves add up to -120, one full notch down.
    TurnWheel(tray.Icon(), -60);
    EXPECT_EQ(host.calls.last(), "wheel down");
    host.calls.clear();
    tray.RemoveWheelHook();
    TurnWheel(tray.Icon(), 120);
    EXPECT_TRUE(host.calls.isEmpty());
}

// Modes outside 0 to 2 give 0 in both directions, negative ones included.
TEST(TrayIcon, WheelCommandsByMode) {
    struct Case {
        int mode, up, down;
    } cases[] = {{0, QVC_SOUND_VOLUME_INC, QVC_SOUND_VOLUME_DEC},
                 {1, QVC_SEEK_FORWARD, QVC_SEEK_BACKWARD},
                 {2, QVC_PLAYBACK_SPEED_PLAY_UP, QVC_PLAYBACK_SPEED_PLAY_DN},
                 {3, 0, 0},
                 {-1, 0, 0},
                 {9, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TrayWheelCommand(c.mode, true), c.up) << c.mode;
        EXPECT_EQ(TrayWheelCommand(c.mode, false), c.down) << c.mode;
    }
}

TEST(TrayIcon, TipAndPicture) {
    const QString longTitle(100, QChar('x'));
    // A title of 100 characters is cut to 63; a shorter one passes unchanged.
    EXPECT_EQ(TrayTip(longTitle).size(), 63);
    EXPECT_EQ(TrayTip("Short"), "Short");
    FakeTrayHost host;
    TTrayIcon tray(host);
    tray.AddTrayIcon(longTitle);
    EXPECT_TRUE(tray.Visible());
    EXPECT_EQ(tray.Tip().size(), 63);
    tray.RefreshTrayIcon("Film");
    EXPECT_EQ(tray.Tip(), "Film");
    tray.DeleteTrayIcon();
    EXPECT_FALSE(tray.Visible());
    const QIcon icon = TTrayIcon::TrayPicture();
    ASSERT_FALSE(icon.isNull());
    // Drawn at 32 x 32, pixel (0, 0) lies outside the rounded shape and must be fully transparent,
    // while (16, 16) falls on the white sign.
    const QImage image = icon.pixmap(32, 32).toImage();
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "rounded corner";
    EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::white)) << "the play sign";
}

TEST(ToolWindows, HiddenWithTheWindowAndShownAgain) {
    TToolWindows& tools = TToolWindows::Get();
    QWidget info, about, config;
    // Held by pointer, unlike the other three, so that it can be destroyed halfway through the
    // test.
    auto url = std::make_unique<QWidget>();
    tools.Register("frInfo", &info);
    tools.Register("frsAbout", &about);
    tools.Register("frConfig", &config);
    tools.Register("frOpenURL", url.get());
    info.show();
    about.show();
    url->show();
    tools.SecondWindowHide();
    EXPECT_FALSE(info.isVisible());
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(url->isVisible());
    // Hiding flags only the windows that were visible, and the flag decides which ones come back.
    EXPECT_TRUE(tools.Flagged("frInfo"));
    EXPECT_FALSE(tools.Flagged("frConfig")) << "a window that was not shown is not brought back";
    // The registry still has an entry for this window, so the show and bring-to-front calls below
    // must cope with a widget that no longer exists.
    url.reset();  // closed while hidden
    tools.SecondWindowShow();
    EXPECT_TRUE(info.isVisible());
    EXPECT_TRUE(about.isVisible());
    EXPECT_TRUE(about.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(config.isVisible());
    // Showing uses up the flag, so each hide starts from a fresh record.
    EXPECT_FALSE(tools.Flagged("frInfo"));
    tools.BringFormsToFront();  // the windows that went away are skipped
    // The registry is shared and outlives this test, while these widgets are locals. Their entries
    // are emptied before they are destroyed.
    tools.Register("frInfo", nullptr);
    tools.Register("frsAbout", nullptr);
    tools.Register("frConfig", nullptr);
}
