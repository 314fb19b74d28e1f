// The key road and the expert keypad keys against a recording host: which keys are claimed by which
// mode, what each expert mode does with a digit and with plus and minus, and what reaches the bindings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/CorePrefs.h"
#include "core/ExpertKeys.h"
#include "mainwindow/FakeKeyHost.h"
#include "mainwindow/KeyInput.h"
#include "mainwindow/MainForm.h"
#include "menus/SkinList.h"
#include "platform/ScreenSaver.h"

using namespace qv;

namespace {

// Keys are given as Windows virtual-key codes. A digit of the main row is therefore its character,
// '3', while the same digit on the keypad is 96 + 3 = 99.
constexpr int KP0 = 96, KPPlus = 107, KPMinus = 109, kHome = 36, kEnd = 35, kF6 = 117;

// Takes a digit from 0 to 9; anything higher would run into the operator keys.
int KP(int digit) {
    return KP0 + digit;
}

// Starts from the default preferences and uses each language key as its own translation, which is
// why the tests expect messages such as "3.ExtHotKey.3".
void LoadDefaultSettings(TExpertKeySettings& settings) {
    TXMLCorePrefs prefs;
    prefs.LoadDefaults();
    LoadExpertHotKeyST(settings, prefs, [](const QString& key) { return key; });
}

// The expert keys in a mode, with a recording host.
struct ExpertFixture {
    // The mode is set after the defaults are loaded, or they would overwrite it. The speed starts
    // at 13, a value no case expects, so a changed rate is visible, and the zoom limits are those
    // the zoom cases run into.
    explicit ExpertFixture(int mode) {
        LoadDefaultSettings(Settings);
        Settings.RejimNumKey = mode;
        Host.Prefs["Video.SpeedPlayRate"] = "13";
        Host.Prefs["Mouse.WheelChange.MinZoom"] = "10";
        Host.Prefs["Mouse.WheelChange.MaxZoom"] = "400";
    }
    // The arguments come as ctrl, alt, shift, while TKeyShift is filled as shift, ctrl, alt. The
    // result tells whether the expert keys claimed the press; false leaves it to its binding.
    bool Press(int key, bool ctrl = false, bool alt = false, bool shift = false) {
        return Keys.AdvansedKey(key, TKeyShift{shift, ctrl, alt}, Host);
    }
    // Must stay declared ahead of Keys, which is built from it, as members are initialised in the
    // order of their declaration.
    TExpertKeySettings Settings;
    TExpertKeys Keys{Settings};
    FakeKeyHost Host;
};

// Makes a key event for TKeyInput. The name is what bindings are looked up by and is not derived
// from the flags, so a caller must keep the two in step: "Ctrl+K" goes with ctrl set.
TKeyPress Press(int key, const QString& name, bool ctrl = false, bool alt = false, bool shift = false) {
    TKeyPress p;
    p.Key = key;
    p.Shift = {shift, ctrl, alt};
    p.Name = name;
    return p;
}

}  // namespace

TEST(ExpertKeys, MainRowDigitsAndStepKeysPickTheMode) {
    ExpertFixture f(1);
    // A pick has three effects: the mode changes, its number and name are shown, and it is stored
    // in the preferences.
    EXPECT_TRUE(f.Press('3'));
    EXPECT_EQ(f.Keys.Settings.RejimNumKey, 3);
    EXPECT_EQ(f.Host.Infos.last(), "3.ExtHotKey.3");
    EXPECT_EQ(f.Host.Prefs["ExtHotKey.RejimNumKey"], "3");
    // Ctrl adds ten to the digit: 2 picks position 12 and 0 picks position 10.
    EXPECT_TRUE(f.Press('2', true));
    EXPECT_EQ(f.Keys.NomerR, 12);
    EXPECT_TRUE(f.Press('0', true));
    EXPECT_EQ(f.Keys.NomerR, 10);
    // Shift with a main-row digit is no mode key outside notebook mode.
    EXPECT_FALSE(f.Press('4', false, false, true));

    // An empty position: no mode, the key keeps its binding, the stored mode stays.
    f.Keys.Settings.UserRejim[5] = 0;
    EXPECT_FALSE(f.Press('5'));
    EXPECT_EQ(f.Keys.Settings.RejimNumKey, 0);
    // Still the value stored by Ctrl+0 above; the mode became 0 without being saved.
    EXPECT_EQ(f.Host.Prefs["ExtHotKey.RejimNumKey"], "10");
    EXPECT_FALSE(f.Press(KP(5)));  // digits do nothing special now

    // A fresh fixture, because the first step has to start from no position.
    ExpertFixture steps(1);
    steps.Keys.Settings.stHotkeyRejimsInc = 190;
    steps.Keys.Settings.stHotkeyRejimsDec = 188;
    EXPECT_TRUE(steps.Press(188));  // from no position back to the last
    EXPECT_EQ(steps.Keys.NomerR, 19);
    // The positions form a ring from 1 to 19, so a step forward from 19 arrives at 1.
    EXPECT_TRUE(steps.Press(190));
    EXPECT_EQ(steps.Keys.NomerR, 1);

    // Notebook mode: Shift with a main-row digit picks, without Shift it is a value.
    ExpertFixture notebook(1);
    notebook.Keys.Settings.stNotebook = true;
    // Puts the main-row digits in the place of the keypad keys, as the keys that give values.
    for (int i = 0; i <= 9; ++i)
        notebook.Keys.Settings.stKeyNumPad[i] = '0' + i;
    EXPECT_TRUE(notebook.Press('5', false, false, true));
    EXPECT_EQ(notebook.Keys.Settings.RejimNumKey, 5);
    // Back to the volume mode, so that the plain 5 has a value to set: 5 * 10 = 50.
    notebook.Keys.Settings.RejimNumKey = 1;
    EXPECT_TRUE(notebook.Press('5'));
    EXPECT_EQ(notebook.Host.Volume, 50);
    // The table now holds main-row codes, so a real keypad key is no longer one of the value keys.
    EXPECT_FALSE(notebook.Press(KP(7)));
}

// With Ctrl the digits are typed in pairs: the first is claimed and remembered, the second
// completes the number and applies it.
TEST(ExpertKeys, CtrlTypesTwoDigitsAndAnyOtherKeyCancels) {
    ExpertFixture f(1);
    EXPECT_TRUE(f.Press(KP(4), true));
    EXPECT_EQ(f.Host.Volume, 50);  // swallowed, waiting for the second digit
    EXPECT_TRUE(f.Press(KP(2), true));
    EXPECT_EQ(f.Host.Volume, 42);
    // A leading zero counts as a first digit, so 0 and 7 make 7.
    EXPECT_TRUE(f.Press(KP(0), true));
    EXPECT_TRUE(f.Press(KP(7), true));
    EXPECT_EQ(f.Host.Volume, 7);

    EXPECT_TRUE(f.Press(KP(8), true));
    // The Q is not claimed, yet it drops the waiting 8. Otherwise the 3 that follows would
    // complete 83 and change the volume.
    EXPECT_FALSE(f.Press('Q'));
    EXPECT_TRUE(f.Press(KP(3), true));  // a new first digit
    EXPECT_EQ(f.Host.Volume, 7);
    // Completes the pair begun with 3, giving 35.
    EXPECT_TRUE(f.Press(KP(5), true));
    EXPECT_EQ(f.Host.Volume, 35);
}

// A table of keys and expected effects on the recording host, one fixture per row, so the rows
// don't depend on each other and may be reordered. Several rows pin a limit as well as a step:
// volume 95 plus a step stays at 100, and rotation goes from 80 to 100 because 90 would show the
// picture edge-on.
TEST(ExpertKeys, DigitAndStepActionsOfTheModes) {
    // One press. The table writes the flags as 0 and 1, Ctrl before Alt.
    struct Step {
        int key;
        bool ctrl, alt;
    };
    struct Case {
        const char* what;
        // Goes straight into RejimNumKey, without a key press that picks the mode.
        int mode;
        // Optional; it runs after the fixture's own preparation and can therefore replace its
        // values.
        std::function<void(FakeKeyHost&)> setUp;
        // Pressed in order on the same host, so a later key sees what the earlier ones did: a
        // second brightness 9 leaves brightness at 100 and raises the third value to 150.
        std::vector<Step> keys;
        std::function<bool(FakeKeyHost&)> check;
    } cases[] = {
        {"volume 9 then 9 again", 1, {}, {{KP(9), 0, 0}}, [](FakeKeyHost& h) { return h.Volume == 90; }},
        {"volume full",
         1,
         [](FakeKeyHost& h) { h.Volume = 90; },
         {{KP(9), 0, 0}},
         [](FakeKeyHost& h) { return h.Volume == 100; }},
        {"volume plus stops at the top",
         1,
         [](FakeKeyHost& h) { h.Volume = 95; },
         {{KPPlus, 0, 0}},
         [](FakeKeyHost& h) { return h.Volume == 100; }},
        {"seconds back with Alt",
         2,
         {},
         {{KP(3), 0, 1}},
         [](FakeKeyHost& h) { return h.Calls == QStringList{"backward 70000"}; }},
        {"key 0 jumps five minutes",
         2,
         {},
         {{KP(0), 0, 0}},
         [](FakeKeyHost& h) { return h.Calls == QStringList{"forward 400000"}; }},
        {"minus and Ctrl+minus",
         2,
         {},
         {{KPMinus, 0, 0}, {KPMinus, 1, 0}},
         [](FakeKeyHost& h) {
             // The number is the target position in milliseconds, not the distance. The cases
             // start at 100000: five minutes on is 400000, two minutes on is 220000, and the first
             // minus here goes ten seconds back to 90000.
             return h.Calls == QStringList({"backward 90000", "backward 70000"});
         }},
        {"Ctrl digit counts minutes",
         2,
         {},
         {{KP(2), 1, 0}},
         [](FakeKeyHost& h) { return h.Calls == QStringList{"forward 220000"}; }},
        {"minutes",
         12,
         {},
         {{KP(4), 0, 0}},
         [](FakeKeyHost& h) { return h.Calls == QStringList{"forward 340000"}; }},
        {"speed 5 is x1.5",
         3,
         {},
         {{KP(5), 0, 0}},
         [](FakeKeyHost& h) {
             // The rate is kept in tenths and as text, so "15" is x1.5, "5" is x0.5 and "320" is
             // x32.
             return h.Prefs["Video.SpeedPlayRate"] == "15" && h.Calls == QStringList{"SpeedPlay"};
         }},
        {"speed Alt+5 is x0.5",
         3,
         {},
         {{KP(5), 0, 1}},
         [](FakeKeyHost& h) { return h.Prefs["Video.SpeedPlayRate"] == "5"; }},
        {"speed Ctrl+0 is x32",
         3,
         {},
         {{KP(0), 1, 0}},
         [](FakeKeyHost& h) { return h.Prefs["Video.SpeedPlayRate"] == "320"; }},
        {"speed 0 ends speed play",
         3,
         [](FakeKeyHost& h) { h.State = psSpeedPlay; },
         {{KP(0), 0, 0}},
         [](FakeKeyHost& h) {
             // At x1.0 there is nothing left to speed up, so a running speed play ends with a
             // plain Play instead of another SpeedPlay.
             return h.Prefs["Video.SpeedPlayRate"] == "10" && h.Calls == QStringList{"Play"} &&
                    h.Infos == QStringList{"Command.104: x1.0"};
         }},
        {"exact speed 99 is x9",
         13,
         {},
         {{KP(9), 1, 0}, {KP(9), 1, 0}},
         [](FakeKeyHost& h) { return h.Prefs["Video.SpeedPlayRate"] == "90"; }},
        {"speed plus from 1",
         3,
         [](FakeKeyHost& h) { h.Prefs["Video.SpeedPlayRate"] = "1"; },
         {{KPPlus, 0, 0}},
         [](FakeKeyHost& h) { return h.Prefs["Video.SpeedPlayRate"] == "10"; }},
        {"window to the top-left corner",
         4,
         {},
         {{KP(7), 0, 0}},
         [](FakeKeyHost& h) { return h.Window == QRect(0, 0, 640, 480); }},
        {"minus picks the fine step",
         4,
         {},
         {{KPMinus, 0, 0}, {KP(6), 1, 0}},
         [](FakeKeyHost& h) { return h.Window == QRect(301, 200, 640, 480); }},
        {"a move stops at the edge",
         4,
         [](FakeKeyHost& h) {
             // Only 5 and 3 pixels away from the corner, less than the step, so an unlimited move
             // would leave the work area.
             h.Window.moveTopLeft({5, 3});
         },
         {{KP(7), 1, 0}},
         [](FakeKeyHost& h) { return h.Window.topLeft() == QPoint(0, 0); }},
        {"half the work area",
         5,
         {},
         {{KP(5), 0, 0}},
         [](FakeKeyHost& h) { return h.Window == QRect(300, 200, 960, 520); }},
        {"size 0 is the original size",
         5,
         {},
         {{KP(0), 0, 0}},
         [](FakeKeyHost& h) { return h.Cmds == QList<int>{205}; }},
        {"grow with Alt keeps the bottom-right corner",
         5,
         {},
         {{KPPlus, 0, 1}},
         [](FakeKeyHost& h) { return h.Window == QRect(290, 190, 650, 490); }},
        {"zoom 0 is 100",
         6,
         [](FakeKeyHost& h) { h.ZoomValue = 250; },
         {{KP(0), 0, 0}},
         [](FakeKeyHost& h) { return h.ZoomValue == 100 && h.Infos == QStringList{"Misc.Zoom: 100%"}; }},
        {"zoom 9 twice is the maximum",
         6,
         [](FakeKeyHost& h) { h.ZoomValue = 370; },
         {{KP(9), 0, 0}},
         [](FakeKeyHost& h) { return h.ZoomValue == 400; }},
        {"pan is limited by the zoom",
         6,
         [](FakeKeyHost& h) { h.ZoomValue = 150; },
         {{KP(7), 0, 1}, {KP(7), 0, 1}},
         [](FakeKeyHost& h) { return h.PanValue == QPoint(200, 100); }},
        {"brightness 5 is 0", 7, {}, {{KP(5), 0, 0}}, [](FakeKeyHost& h) { return h.Bcs[0] == 0; }},
        {"brightness 0 is -100", 7, {}, {{KP(0), 0, 0}}, [](FakeKeyHost& h) { return h.Bcs[0] == -100; }},
        {"brightness 9 twice",
         7,
         {},
         {{KP(9), 0, 0}, {KP(9), 0, 0}},
         [](FakeKeyHost& h) { return h.Bcs[0] == 100 && h.Bcs[1] == 100 && h.Bcs[2] == 150; }},
        {"contrast minus stops at 2",
         8,
         [](FakeKeyHost& h) { h.Bcs[1] = 5; },
         {{KPMinus, 0, 0}},
         [](FakeKeyHost& h) { return h.Bcs[1] == 2; }},
        {"audio delay back", 10, {}, {{KP(4), 0, 1}}, [](FakeKeyHost& h) { return h.ADelay == -4000; }},
        {"subtitle delay is shown",
         11,
         {},
         {{KP(3), 0, 0}},
         [](FakeKeyHost& h) {
             // The digit counts seconds: 3 makes 3000 ms. The message is built from language keys,
             // as no translation is loaded.
             return h.SDelay == 3000 &&
                    h.Infos == QStringList{"OSD.SubtitleShift 3000 OSD.SubtitleShiftKind.S"};
         }},
        {"entry by number",
         14,
         {},
         {{KP(3), 0, 0}, {KP(9), 0, 0}},
         [](FakeKeyHost& h) { return h.Played == QList<int>{2}; }},
        {"next ten entries with Ctrl+plus",
         14,
         [](FakeKeyHost& h) { h.Count = 20; },
         {{KPPlus, 1, 0}},
         [](FakeKeyHost& h) { return h.Played == QList<int>{12}; }},
        {"entry by number in the folder view",
         14,
         [](FakeKeyHost& h) {
             // A filled folder view takes the number keys from the playlist. 3 plays index 2, the
             // last of three files; the 9 has no file, yet it is claimed and plays nothing.
             h.DirFiles = {"a", "b", "c"};
         },
         {{KP(3), 0, 0}, {KP(9), 0, 0}},
         [](FakeKeyHost& h) { return h.DirPlayed == QList<int>{2} && h.Played.isEmpty(); }},
        {"next file of the folder view with plus",
         14,
         [](FakeKeyHost& h) {
             // Plus counts from the selected file, index 1, so index 2 is played.
             h.DirFiles = {"a", "b", "c"}, h.DirSel = 1;
         },
         {{KPPlus, 0, 0}},
         [](FakeKeyHost& h) { return h.DirPlayed == QList<int>{2}; }},
        {"an empty folder view leaves the playlist its keys",
         14,
         [](FakeKeyHost& h) { h.DirFiles = {}; },
         {{KP(2), 0, 0}},
         [](FakeKeyHost& h) { return h.Played == QList<int>{1} && h.DirPlayed.isEmpty(); }},
        {"rotation skips the edge-on angle",
         15,
         [](FakeKeyHost& h) { h.Angles[0] = 80; },
         {{KPPlus, 0, 0}},
         [](FakeKeyHost& h) { return h.Angles[0] == 100 && h.Prefs["Video.BCS.AngleX"] == "100"; }},
        {"rotation wraps past a full turn",
         16,
         [](FakeKeyHost& h) { h.Angles[1] = 350; },
         {{KPPlus, 0, 0}, {KPPlus, 0, 0}},
         [](FakeKeyHost& h) { return h.Angles[1] == 10; }},
        {"rotation 0 clears the other axes",
         17,
         [](FakeKeyHost& h) { h.Angles[0] = 30, h.Angles[1] = 40; },
         {{KP(0), 0, 0}},
         [](FakeKeyHost& h) { return h.Angles[0] == 0 && h.Angles[1] == 0; }},
        {"fast skip of 40 s",
         18,
         {},
         {{KP(4), 0, 0}},
         [](FakeKeyHost& h) { return h.Prefs["Video.SpeedPlayRate"] == "160" && h.FastSkipTicks == 29; }},
        {"playlist half the window",
         19,
         [](FakeKeyHost& h) { h.Window.setWidth(1000); },
         {{KP(5), 0, 0}},
         [](FakeKeyHost& h) { return h.PlWidth == 500; }},
        {"Alt sizes the folder view's folders: half the list",
         19,
         [](FakeKeyHost& h) { h.DirFiles = {"a"}, h.PlWidth = 400; },
         {{KP(5), 0, 1}},
         [](FakeKeyHost& h) { return h.DirWidth == 200 && h.PlWidth == 400; }},
        {"Alt with 0 leaves the folders one pixel",
         19,
         [](FakeKeyHost& h) { h.DirFiles = {"a"}, h.PlWidth = 400; },
         {{KP(0), 0, 1}},
         [](FakeKeyHost& h) { return h.DirWidth == 1; }},
        {"Alt plus leaves the files 30 pixels",
         19,
         [](FakeKeyHost& h) { h.DirFiles = {"a"}, h.PlWidth = 400, h.DirWidth = 365; },
         {{KPPlus, 0, 1}},
         [](FakeKeyHost& h) { return h.DirWidth == 370; }},
        {"playlist at least 160",
         19,
         [](FakeKeyHost& h) { h.Window.setWidth(1000); },
         {{KP(0), 0, 0}},
         [](FakeKeyHost& h) { return h.PlWidth == 160; }},
    };
    // The remaining sizes can be checked by hand. Half of the 1920 x 1040 work area is 960 x 520.
    // Growing with Alt takes 10 pixels off the left and top, from 300, 200 to 290, 190, and adds
    // them to the size, so the far corner stays put. A playlist at half of a 1000 pixel window is
    // 500 wide, and never falls below 160.
    for (const Case& c : cases) {
        ExpertFixture f(c.mode);
        if (c.setUp)
            c.setUp(f.Host);
        // Each press must be claimed, also one that changes nothing, or the key would go on to its
        // binding as well.
        for (const Step& step : c.keys)
            EXPECT_TRUE(f.Press(step.key, step.ctrl, step.alt)) << c.what;
        // The name is printed because a failed line number would be the same for the whole table.
        EXPECT_TRUE(c.check(f.Host)) << c.what;
    }
}

TEST(ExpertKeys, ConditionsDecideWhetherTheKeyReachesItsBinding) {
    ExpertFixture f(7);
    f.Host.File = false;
    EXPECT_FALSE(f.Press(KP(5)));   // a digit without a file goes on to its binding
    // The minus is swallowed but has no effect, as the unchanged brightness shows.
    EXPECT_TRUE(f.Press(KPMinus));  // plus and minus are kept even then
    EXPECT_EQ(f.Host.Bcs[0], 0);

    // The subtitle delay differs from brightness: its digits are claimed without a file too.
    ExpertFixture subs(11);
    subs.Host.File = false;
    EXPECT_TRUE(subs.Press(KP(5)));

    // Here it is the renderer that decides; the same mode claims its keys in the table above,
    // where the fixture's renderer is left alone.
    ExpertFixture rotation(15);
    rotation.Host.Renderer = 0;
    EXPECT_FALSE(rotation.Press(KP(5)));

    // Fast skip claims digits, as the table shows, but has no use for plus.
    ExpertFixture skip(18);
    EXPECT_FALSE(skip.Press(KPPlus));
    // Mode 0 means no mode: neither digits nor plus are special.
    ExpertFixture none(0);
    EXPECT_FALSE(none.Press(KP(5)));
    EXPECT_FALSE(none.Press(KPPlus));

    // F6 fits the window and never reaches its binding; with Shift or Ctrl it does.
    EXPECT_TRUE(none.Press(kF6));
    EXPECT_FALSE(none.Press(kF6, true));
    EXPECT_FALSE(none.Press(kF6, false, false, true));
    // Three presses, one call: the two with a modifier were passed on without fitting the window.
    EXPECT_EQ(none.Host.Calls, QStringList{"F6"});
}

TEST(ExpertKeys, CtrlAndAltWithHomeAndEndMoveOrSelectPlaylistEntries) {
    ExpertFixture f(1);
    // Ctrl moves the selected entry, from index 3 to the front, and the selection goes with it.
    EXPECT_TRUE(f.Press(kHome, true));
    EXPECT_EQ(f.Host.Calls, QStringList{"swap 3 0"});
    EXPECT_EQ(f.Host.Sel, 0);
    f.Host.Sel = 1;
    // Alt moves the selection alone, to the last of five entries; the count of calls stays at one
    // because nothing was swapped.
    EXPECT_TRUE(f.Press(kEnd, false, true));
    EXPECT_EQ(f.Host.Sel, 4);
    EXPECT_EQ(f.Host.Calls.size(), 1);
    EXPECT_FALSE(f.Press(kHome, true, true));  // both: no playlist key
}

TEST(ExpertKeys, F6FitsTheWindowToTheVideo) {
    // The screen area the results are placed in: the far corner case ends exactly at its edges,
    // with 1920 - 220 = 1700 and 1040 - 244 = 796.
    const QRect work(0, 0, 1920, 1040);
    // A 1280 x 720 video, the video panel 13 pixels narrower than the window, caption and control panel
    // 120 pixels together: 220 wide, round(207 / (16 / 9)) + 120 + 8 high.
    EXPECT_EQ(F6WindowRect({1280, 720}, QRect(300, 200, 640, 480), 627, 120, 220, 2, work),
              QRect(0, 0, 220, 244));
    EXPECT_EQ(F6WindowRect({1280, 720}, QRect(300, 200, 640, 480), 627, 120, 220, 5, work),
              QRect(1700, 796, 220, 244));
    // With 0 as the corner the window keeps the position it had.
    EXPECT_EQ(F6WindowRect({1280, 720}, QRect(300, 200, 640, 480), 627, 120, 50, 0, work).topLeft(),
              QPoint(300, 200));
    // A video without a size has no proportions to fit, so the whole work area is returned.
    EXPECT_EQ(F6WindowRect({0, 0}, QRect(300, 200, 640, 480), 627, 120, 220, 2, work), work);
}

// The flags mean a modifier held by itself, not merely a modifier that is down, so an ordinary key
// pressed with Ctrl clears the flag until that key is released.
TEST(KeyInput, ModifierFlagsFollowPressesAndReleases) {
    TSettingsSnapshot st;
    TKeyInput keys(st);
    FakeKeyHost host;
    keys.KeyDown(Press(17, "Ctrl", true), host);
    EXPECT_TRUE(keys.GlobalCtrl);
    keys.KeyDown(Press('K', "Ctrl+K", true), host);
    EXPECT_FALSE(keys.GlobalCtrl);
    // Ctrl is still down in this event, so releasing the K brings the flag back.
    keys.KeyUp(Press('K', "Ctrl+K", true), host);
    EXPECT_TRUE(keys.GlobalCtrl);
    // The release of Ctrl itself arrives with the modifier already gone and without a name.
    keys.KeyUp(Press(17, "", false), host);
    EXPECT_FALSE(keys.GlobalCtrl);
    keys.KeyDown(Press(18, "Alt", false, true), host);
    EXPECT_TRUE(keys.GlobalAlt);
    EXPECT_TRUE(host.Keys.isEmpty());  // modifiers alone reach no binding
}

// In a disc menu every volume key moves the selection: a key press forgets the last volume step.
TEST(KeyInput, EveryKeyPressForgetsTheLastVolumeStep) {
    TSettingsSnapshot st;
    TKeyInput keys(st);
    FakeKeyHost host;
    // A global, not a member of the key input, so it is set here to make the reset visible.
    dvdVolume = true;
    keys.KeyDown(Press(40, "Down", false), host);
    EXPECT_FALSE(dvdVolume);
}

TEST(KeyInput, HeldButtonSpeedPlayClaimsItsKeys) {
    TSettingsSnapshot st;
    TKeyInput keys(st);
    FakeKeyHost host;
    // The keys are bound on purpose: the empty list of run bindings further down then shows that
    // speed play took them, not that they had nothing to run.
    host.Bound << "F7"
               << "Ctrl"
               << "F9";
    // Stands for the mouse button being held; the keys below are claimed by speed play on this
    // condition.
    keys.Speed.Down = true;
    EXPECT_TRUE(keys.KeyDown(Press(118, "F7"), host));
    EXPECT_EQ(st.MaxSpeedMiddle, 1990);
    EXPECT_EQ(host.Prefs["Nastr.MaxSpeedMiddle"], "1990");
    EXPECT_TRUE(keys.KeyDown(Press(17, "Ctrl", true), host));
    // Ctrl sets a temporary limit: the setting changes while the stored preference keeps the 1990
    // from F7.
    EXPECT_EQ(st.MaxSpeedMiddle, 310);
    EXPECT_EQ(host.Prefs["Nastr.MaxSpeedMiddle"], "1990");  // only while held, not kept
    EXPECT_TRUE(keys.KeyDown(Press(120, "F9"), host));
    EXPECT_TRUE(keys.Speed.LongirovanieSeting);
    // F10 takes over from F9: setting one flag clears the other, so the two ways of going on are
    // not active together.
    EXPECT_TRUE(keys.KeyDown(Press(121, "F10"), host));
    EXPECT_TRUE(keys.Speed.Longirovanie);
    EXPECT_FALSE(keys.Speed.LongirovanieSeting);
    EXPECT_EQ(host.Recomputed, 3);
    // Releasing Ctrl recomputes the speed once more, because the temporary limit has ended.
    keys.KeyUp(Press(17, ""), host);
    EXPECT_EQ(host.Recomputed, 4);
    EXPECT_TRUE(host.Keys.isEmpty());

    // Without a held-button speed play they are ordinary keys.
    keys.Speed.Down = false;
    EXPECT_TRUE(keys.KeyDown(Press(118, "F7"), host));
    EXPECT_EQ(host.Keys, QStringList{"F7"});
    keys.KeyUp(Press(17, ""), host);
    // Without the held button the release of Ctrl has no speed to recompute, so the count stays.
    EXPECT_EQ(host.Recomputed, 4);
}

// Covers a reset of held keys. Their releases may never arrive, so the flags are dropped, and a
// speed play that only lasted as long as the button is ended with Play.
TEST(KeyInput, ClsAltCtrlShiftForgetsHeldKeysAndEndsAHeldSpeedPlay) {
    TSettingsSnapshot st;
    TKeyInput keys(st);
    FakeKeyHost host;
    keys.KeyDown(Press(17, "Ctrl", true), host);
    keys.Speed.Down = true;
    host.State = psSpeedPlay;
    keys.ClsAltCtrlShift(host);
    EXPECT_FALSE(keys.GlobalCtrl);
    EXPECT_FALSE(keys.Speed.Down);
    EXPECT_EQ(host.Calls, QStringList{"Play"});

    // Speed play that goes on after the release (F10) keeps playing fast; a rate that follows the
    // pointer (F9) stops following it.
    keys.Speed = {true, true, false};
    // Set again so that speed play is running for this round too; a call to Play would then be
    // possible and has to be absent.
    host.State = psSpeedPlay;
    keys.ClsAltCtrlShift(host);
    keys.Speed = {true, false, true};
    keys.ClsAltCtrlShift(host);
    EXPECT_FALSE(keys.Speed.Down || keys.Speed.Longirovanie || keys.Speed.LongirovanieSeting);
    // Still the single Play from the first reset: neither of the two later ones added another.
    EXPECT_EQ(host.Calls, QStringList{"Play"});
}

TEST(KeyInput, ExpertAndSkinHotKeysAndToggles) {
    TSettingsSnapshot st;
    TKeyInput keys(st);
    LoadDefaultSettings(st);
    FakeKeyHost host;
    host.Bound << "3"
               << "Ctrl+Shift+U"
               << "Num 5";
    // The hot key is a toggle: the first press turns the expert keys on, stores that and loads
    // their settings, the second turns them off.
    st.stHotKeyEnableExpert = 123;  // F12
    keys.KeyDown(Press(123, "F12"), host);
    EXPECT_TRUE(st.stExpertHotKey);
    EXPECT_EQ(host.Prefs["ExtHotKey.ExpertHotKey"], "1");
    EXPECT_EQ(host.Infos.last(), "HotKey Expert On");
    EXPECT_EQ(host.Calls, QStringList{"LoadExpertSettings"});
    // The main-row 3 picks a mode instead of its binding.
    EXPECT_TRUE(keys.KeyDown(Press('3', "3"), host));
    EXPECT_EQ(host.Infos.last(), "3.ExtHotKey.3");
    // "3" is bound, so an empty list means the mode pick came before the bindings and ended the
    // key's way.
    EXPECT_TRUE(host.Keys.isEmpty());
    keys.KeyDown(Press(123, "F12"), host);
    EXPECT_EQ(host.Infos.last(), "HotKey Expert Off");

    // The skin hot key steps through the skins, wrapping at both ends.
    st.stSkinHotKeyEnable = true;
    st.stSkinHotKey = 116;
    // Index 0 is the built-in skin; the other two make the list long enough to wrap at both ends.
    host.Skins = {"<QVOmega>", "a.qvs", "b.zip"};
    // Ctrl steps forward, from 2 round to 0, and Alt steps back, from 0 round to 2. With both held
    // the index stays at 1 and the same skin is loaded again.
    struct Case {
        int index;
        bool ctrl, alt;
        QString skin;
    } cases[] = {{2, true, false, "<QVOmega>"}, {0, false, true, "b.zip"}, {1, true, true, "a.qvs"}};
    for (const Case& c : cases) {
        host.SkinIndex = c.index;
        // Cleared for each case, so that exactly one reload is expected every time.
        host.Calls.clear();
        EXPECT_TRUE(keys.KeyDown(Press(116, "F5", c.ctrl, c.alt), host));
        EXPECT_EQ(host.Prefs["FrontEnd.Skin"], c.skin);
        EXPECT_EQ(host.Calls, QStringList{"ReloadSkin"});
    }

    // Link monitoring flips after the binding of the same keys ran.
    EXPECT_TRUE(keys.KeyDown(Press('U', "Ctrl+Shift+U", true, false, true), host));
    EXPECT_EQ(host.Keys, QStringList{"Ctrl+Shift+U"});
    EXPECT_TRUE(st.stMonitoringUrls);
    EXPECT_EQ(host.Infos.last(), "UrlOn");
}

TEST(KeyInput, DigitsJumpToBookmarks) {
    TSettingsSnapshot st;
    TKeyInput keys(st);
    FakeKeyHost host;
    host.Bound << "3"
               << "Shift+3";
    // Digits count from one: 2 seeks to the second mark, 2000.
    host.Marks = {1000, 2000};
    EXPECT_TRUE(keys.KeyDown(Press('2', "2"), host));
    EXPECT_EQ(host.Calls, QStringList{"seek 2000"});
    // The press is claimed although there is nothing to seek to, so the binding of "3" does not
    // run.
    EXPECT_TRUE(keys.KeyDown(Press('3', "3"), host));  // no third bookmark: nothing
    EXPECT_EQ(host.Calls.size(), 1);
    EXPECT_TRUE(host.Keys.isEmpty());
    // A digit with Shift is no bookmark key and goes to its binding.
    EXPECT_TRUE(keys.KeyDown(Press('3', "Shift+3", false, false, true), host));
    EXPECT_EQ(host.Keys, QStringList{"Shift+3"});
    // With the setting off the digits are ordinary keys again, even while bookmarks exist.
    st.stUseNumberBook = false;
    keys.KeyDown(Press('3', "3"), host);
    EXPECT_EQ(host.Keys, QStringList({"Shift+3", "3"}));
}

namespace {

// Records what the key input asks of the folder panel. Only drive D has a disc, so one letter can
// be shown to work and another to be ignored.
class FakeDirPanel : public TDirPanelKeys {
public:
    QStringList Calls;
    bool Search = false;
    // No control has the focus at first; the tests set it to decide whether the arrow keys belong
    // to the panel.
    TControl Focus = dcNone;
    bool DiskInDrive(QChar letter) const override { return letter == 'D'; }
    void SelectDrive(QChar letter) override { Calls << QString("drive ") + letter; }
    void SelectFilter(int index) override { Calls << QString("filter %1").arg(index); }
    void SizePnDir() override { Calls << "SizePnDir"; }
    void SizeFileMax() override { Calls << "SizeFileMax"; }
    // Once a panel is given to the host it counts as built; the case without a panel is made by
    // leaving the host's pointer unset.
    bool Built() const override { return true; }
    bool IncrementalSearch() const override { return Search; }
    void SearchNext(bool down) override { Calls << (down ? "next" : "previous"); }
    TControl FocusedControl() const override { return Focus; }
};

}  // namespace

TEST(KeyInput, TheDirectoryPanelTakesItsKeysWhereItExists) {
    TSettingsSnapshot st;
    TKeyInput keys(st);
    FakeKeyHost host;
    host.Bound << "Ctrl+Alt+Shift+D"
               << "Left"
               << "Down"
               << "Ctrl+Shift+2";
    // The setting alone is not enough: with no panel behind it, Down still runs its binding.
    st.stAdvDir = true;
    // No panel: the keys are ordinary keys.
    keys.KeyDown(Press(40, "Down"), host);
    EXPECT_EQ(host.Keys, QStringList{"Down"});

    FakeDirPanel panel;
    host.Panel = &panel;
    host.Keys.clear();
    // Here false does not mean that the key goes to its binding: the panel was asked for drive D,
    // and the bound "Ctrl+Alt+Shift+D" did not run.
    EXPECT_FALSE(keys.KeyDown(Press('D', "Ctrl+Alt+Shift+D", true, true, true), host));
    EXPECT_FALSE(keys.KeyDown(Press('E', "Ctrl+Alt+Shift+E", true, true, true), host));  // no disc there
    // The digit counts from one and the filter from zero, so 2 selects filter 1.
    EXPECT_FALSE(keys.KeyDown(Press('2', "Ctrl+Shift+2", true, false, true), host));
    // None of the panel's controls has the focus, so the arrow is an ordinary key.
    EXPECT_TRUE(keys.KeyDown(Press(37, "Left"), host));
    // With a file list focused, Down is left to that list: the panel gets no call and the binding
    // does not run.
    panel.Focus = TDirPanelKeys::dcFile1;
    EXPECT_FALSE(keys.KeyDown(Press(40, "Down"), host));
    // During an incremental search the same key steps to the next match instead.
    panel.Search = true;
    EXPECT_FALSE(keys.KeyDown(Press(40, "Down"), host));
    EXPECT_FALSE(keys.KeyDown(Press('X', "X"), host));
    // The whole record in order: the drive without a disc, the plain Down in the list and the
    // letter X added nothing.
    EXPECT_EQ(panel.Calls, QStringList({"drive D", "filter 1", "next"}));
    EXPECT_EQ(host.Keys, QStringList{"Left"});
}

TEST(KeyInput, SkinsAreTheBuiltInOnePackagesAndFoldersWithASkin) {
    QTemporaryDir dir;
    // Two packages with extensions in different case, and a file that is no skin. They are left
    // empty, so the listing has to go by names.
    for (const char* name : {"Blue.qvs", "green.ZIP", "notes.txt"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Creates Folder along with a subfolder of its own, which must not appear in the list.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Folder/x"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("Half"));
    // Folder gets both files that make a skin; Half lacks skininfo.txt and must be left out.
    for (const char* name : {"Folder/interface.xml", "Folder/skininfo.txt", "Half/interface.xml"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const TSkinList list = Skins(dir.path(), "green.zip");
    EXPECT_EQ(list.SkinL.first(), "<QVOmega>");
    QStringList rest = list.SkinL.mid(1);
    // The built-in skin has a fixed place, the others are compared sorted. The sort puts capitals
    // first, hence Blue, Folder, green.
    rest.sort();
    EXPECT_EQ(rest, QStringList({"Blue.qvs", "Folder", "green.ZIP"}));
    // The current skin was asked for as "green.zip", so it is found without regard to case and
    // keeps the spelling of the file.
    EXPECT_EQ(list.SkinL[list.SkinItemIndex], "green.ZIP");
    EXPECT_EQ(Skins(dir.path(), "<QVOmega>").SkinItemIndex, 0);
}

// The running window: the expert keys and the held modifiers work on real key events.
TEST(KeyInput, TheWindowRunsTheRoadOnItsKeyEvents) {
    FakeScreenSaver saver;
    ScreenSaverService::Override(&saver);
    // The preferences read as empty and writes are dropped, so the test depends on no stored
    // bindings and leaves none behind.
    TCommandCenter center({[](const QString&) { return QString(); }, [](const QString&, const QString&) {}});
    center.SetDefaultKeys();
    QList<int> ran;
    // Replaces the running of commands with a record of their codes.
    center.SetCommandSink([&ran](int code) { ran << code; });
    // The global is swapped for the test's own object, which dies with this function, so the old
    // pointer must be put back.
    TCommandCenter* saved = Center;
    Center = &center;
    {
        // The resolver finds no symbol at all; the key handling under test has to work without a
        // renderer. The inner block destroys the window while the test's command center is still
        // in place.
        TfrMain form([](const char*) -> void* { return nullptr; });
        form.CreateMainWindow();
        form.setGeometry(100, 100, 640, 480);
        form.ShowMainWindow();
        form.activateWindow();
        // The test goes on only once the window is active, as its keys are meant for an active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

        LoadDefaultSettings(form.st);
        form.st.stExpertHotKey = true;
        QTest::keyClick(&form, Qt::Key_3);
        // The window has its real language table here, so the expected text is built from that
        // instead of from the key.
        EXPECT_EQ(form.Messages().LastInfo(), "3." + form.PlayerEnv().lang("ExtHotKey.3"));
        EXPECT_TRUE(ran.isEmpty());
        // Keys the expert keys do not claim keep their bindings.
        QTest::keyClick(&form, Qt::Key_Right);
        EXPECT_EQ(ran, QList<int>{QVC_SEEK_FORWARD});

        // The modifier is set on the press and absent on the release, as the hand-made presses of
        // the flag test have it.
        QTest::keyPress(&form, Qt::Key_Control, Qt::ControlModifier);
        EXPECT_TRUE(form.Keys().GlobalCtrl);
        QTest::keyRelease(&form, Qt::Key_Control, Qt::NoModifier);
        EXPECT_FALSE(form.Keys().GlobalCtrl);
    }
    Center = saved;
    ScreenSaverService::Override(nullptr);
}
