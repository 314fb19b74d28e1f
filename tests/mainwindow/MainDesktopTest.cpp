// The desktop on its own, against small fakes of the window and the roles it uses: the tray settings and
// the tray's tip, the scheduler's button and window, the alarm played through the playlist, and the
// commands it takes.
#include <gtest/gtest.h>

#include <QFile>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QWidget>

#include "MapPrefs.h"
#include "core/CmdCodes.h"
#include "core/SettingsSnapshot.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/QuietPlayback.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainMpris.h"
#include "mainwindow/PowerActions.h"
#include "mainwindow/TrayIcon.h"
#include "menus/Scheduler.h"

using namespace qv;

namespace {

MapPrefs* DesktopPrefsNow = nullptr;
TCorePrefs* DesktopTestPrefs() {
    return DesktopPrefsNow;
}

// The window: what the desktop set and asked, in order.
struct DesktopFakeWindow : TDesktopWindow, TTrayHost {
    QWidget widget;
    QStringList calls;
    int trayUse = -1;
    int schedulerButton = -1;

    QWidget* Widget() override { return &widget; }
    QString PlayingTitle() const override { return "Film title"; }
    QString Lang(const QString& key) const override { return "[" + key + "]"; }
    void SetTrayUse(int mode) override { trayUse = mode; }
    void SetSchedulerButton(int value) override { schedulerButton = value; }
    void Command(int code) override { calls << "cmd " + QString::number(code); }
    std::unique_ptr<TMainMpris> MakeMediaControls() override { return nullptr; }

    void Cmd(int code) override { calls << "tray cmd " + QString::number(code); }
    void ToggleMinimize() override {}
    void DelayedToggleMinimize(bool) override {}
    bool SettingsDialogVisible() const override { return false; }
    void TrayPopup(const QPoint&) override {}
    void BalloonClicked() override {}
    void TrayWheel(bool) override {}
};

// The settings, the caption, the player and the playlist as the desktop reaches them.
struct DesktopFakeRoles : TSettingsRole, TWindowRole, QuietPlayback, TListRole {
    TSettingsSnapshot st;
    QStringList calls;
    QStringList entries;
    int volume = 50;

    TSettingsSnapshot& Snapshot() override { return st; }
    QString StartupError() const override { return {}; }
    void SetCaption(const QString&) override { calls << "caption"; }

    void SetVolume(int v) override { volume = v; }

    int PlCount() const override { return entries.size(); }
    QString PlPath(int index) const override { return entries.value(index); }
    int PlIndexOf(const QString& path) const override { return entries.indexOf(path); }
    // As the playlist does: a path it holds already is not added again.
    int PlAddList(const QStringList& paths) override {
        int first = -1;
        for (const QString& path : paths) {
            if (entries.contains(path))
                continue;
            entries << path;
            if (first < 0)
                first = entries.size() - 1;
        }
        return first;
    }
    void PlPlayEntry(int index, TOpenStart = {}) override { calls << "play " + entries.value(index); }
    bool PlAddKept(const QString&, const TQvpRead&, int) override { return false; }
    bool PlSaveQVPOnWorker(const QString&) override { return false; }
    void MHPlaySel(int) override {}
};

struct DesktopRig {
    DesktopFakeWindow window;
    DesktopFakeRoles roles;
    MapPrefs prefs;
    TMainDesktop desktop{window, window, {roles, roles, roles, roles}, &DesktopTestPrefs};

    explicit DesktopRig(bool withPrefs = true) { DesktopPrefsNow = withPrefs ? &prefs : nullptr; }
    ~DesktopRig() {
        desktop.Finalize();
        DesktopPrefsNow = nullptr;
    }
};

}  // namespace

// The button is lit while the power action or the alarm is armed, and the caption redraws its marks.
TEST(MainDesktop, TheSchedulerButtonIsLitWhileAnythingIsArmed) {
    const struct {
        bool powerOff, alarm;
        int lit;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 1}};
    for (const auto& c : cases) {
        DesktopRig rig;
        rig.roles.st.stSchedulerPowerOffEnabled = c.powerOff;
        rig.roles.st.stSchedulerAlarmaEnabled = c.alarm;
        rig.desktop.ShowSchedulerState();
        EXPECT_EQ(rig.window.schedulerButton, c.lit) << c.powerOff << c.alarm;
        EXPECT_EQ(rig.roles.calls, QStringList{"caption"});
    }
}

// The hourly alarm plays its file through the playlist, added once, at the volume it asks (held to 100).
TEST(MainDesktop, TheAlarmPlaysItsFileThroughThePlaylistAtItsVolume) {
    QTemporaryDir dir;
    const QString file = dir.filePath("wake.mp3");
    QFile(file).open(QIODevice::WriteOnly);
    for (const bool listed : {false, true}) {
        DesktopRig rig;
        rig.roles.entries = listed ? QStringList{"other.mkv", file} : QStringList{"other.mkv"};
        TSettingsSnapshot& st = rig.roles.st;
        st.stSchedulerAlarmaEnabled = true;
        st.stEveryHour = true;
        st.stAlarmPlayFile = file;
        st.stAlarmDoVolume = true;
        st.stAlarmVolume = 130;
        rig.desktop.Power().oldH = -1;
        rig.desktop.Power().TmrAlarma_OnTimer();
        EXPECT_EQ(rig.roles.entries, (QStringList{"other.mkv", file})) << listed;
        EXPECT_EQ(rig.roles.calls, QStringList{"play " + file}) << listed;
        EXPECT_EQ(rig.roles.volume, 100) << listed;
    }
}

// The tray is used as the settings say where the desktop has one; nothing is read before the preferences.
TEST(MainDesktop, TheTraySettingsSetHowTheWindowMinimises) {
    {
        DesktopRig rig(false);
        rig.roles.st.stMinimizeToTray = 2;
        rig.desktop.ReadTraySettings();
        EXPECT_EQ(rig.window.trayUse, -1);
    }
    DesktopRig rig;
    rig.roles.st.stMinimizeToTray = 2;
    rig.desktop.ReadTraySettings();
    EXPECT_EQ(rig.window.trayUse, QSystemTrayIcon::isSystemTrayAvailable() ? 2 : 0);
}

// The tip names what plays, else the program; the icon's state is known to the rest of the program.
TEST(MainDesktop, TheTrayTipNamesWhatPlaysOrTheProgram) {
    DesktopRig rig;
    rig.desktop.AddTrayIcon();
    EXPECT_TRUE(rig.desktop.Tray().Tip().startsWith("Qorvane ")) << rig.desktop.Tray().Tip().toStdString();
    EXPECT_TRUE(bTrayIconVisible);
    rig.desktop.DeleteTrayIcon();
    EXPECT_FALSE(bTrayIconVisible);

    rig.roles.loaded = "/films/a.mkv";
    rig.desktop.AddTrayIcon();
    EXPECT_EQ(rig.desktop.Tray().Tip(), "Film title");
    rig.desktop.DeleteTrayIcon();
}

// The scheduler command opens the scheduler over the window once the preferences exist; only a showing
// scheduler is brought up.
TEST(MainDesktop, TheSchedulerOpensOverTheWindowOnceThePreferencesExist) {
    {
        DesktopRig rig(false);
        EXPECT_FALSE(rig.desktop.Execute(QVC_PLAYBACK_STOP));
        EXPECT_TRUE(rig.desktop.Execute(QVC_APPLICATION_SCHEDULER));
        EXPECT_EQ(rig.desktop.Scheduler(), nullptr);
        EXPECT_FALSE(rig.desktop.BringSchedulerUp());
    }
    DesktopRig rig;
    rig.roles.entries = {"/films/a.mkv"};
    EXPECT_FALSE(rig.desktop.BringSchedulerUp());
    ASSERT_TRUE(rig.desktop.Execute(QVC_APPLICATION_SCHEDULER));
    ASSERT_NE(rig.desktop.Scheduler(), nullptr);
    EXPECT_TRUE(rig.desktop.Scheduler()->isVisible());
    EXPECT_EQ(rig.desktop.Scheduler()->parentWidget(), &rig.window.widget);
    EXPECT_TRUE(rig.desktop.BringSchedulerUp());
    rig.desktop.Scheduler()->hide();
    EXPECT_FALSE(rig.desktop.BringSchedulerUp());
}
