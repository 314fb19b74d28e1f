// The quick-menu lists: the code-list format, what each kind of code adds, and the skin buttons'
// special cases.
#include <gtest/gtest.h>

#include "FakeMenuHost.h"
#include "menus/QuickMenuLists.h"

using namespace qv;

TEST(QuickMenuLists, ParsesCodesAsTheStoredTextHoldsThem) {
    struct Case {
        const char* Items;
        QList<int> Codes;
    };
    // Leading zeros are dropped, and empty parts vanish at either end but become 0 in the middle,
    // as in "253;;160". Text that is not entirely a number also becomes 0, and so does a quoted
    // part, whose semicolon does not split. A number too large for an int ends as 2147483646.
    const Case cases[] = {
        {"062;-1;0062", {62, -1, 62}},
        {";;3156;", {3156}},
        {"abc;3156", {0, 3156}},
        {"3200;3395;999", {3200, 3395, 999}},
        {"", {}},
        {"253;;160", {253, 0, 160}},
        {"\"1;2\";3", {0, 3}},
        {"3156abc;-1", {0, -1}},
        {"99999999999", {2147483646}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseQuickMenuList(QString::fromUtf8(c.Items)), c.Codes) << c.Items;
}

TEST(QuickMenuLists, EachCodeAddsItsItems) {
    struct Case {
        const char* Items;
        QStringList Lines;
    };
    // Each list is built with nothing loaded, which is why several commands are greyed. Unreadable
    // text is parsed as 0, and 0 has no entry of its own, so "abc;3156" shows a single line.
    const Case cases[] = {
        // A command twice with a separator between; junk and codes without a case add nothing.
        {"062;-1;0062", {"Command.062 (off)", "-", "Command.062 (off)"}},
        {";;3156;", {"Command.3156"}},
        {"abc;3156", {"Command.3156"}},
        {"3200;3395;999;0;106", {}},
        // Headings are greyed captions; the speed groups list their rates.
        {"3099;3120", {"- Command.3099 - (off)", "x1.7 (off)", "x1.8 (off)", "x1.9 (off)"}},
        {"3001;3004", {"Command.3001 [x]", "Command.3004"}},
        {"3160", {"PopupAdd.1", "PopupAdd.2", "PopupAdd.3", "PopupAdd.4 [x]", "PopupAdd.5"}},
        {"3170", {"Command.3170 (off)"}},
        {"3210",
         {"--Command.3210-- (off)", "Config.OnLoad.MoveWindow.0", "Config.OnLoad.MoveWindow.1 [x]",
          "Config.OnLoad.MoveWindow.2", "Config.OnLoad.MoveWindow.3", "Config.OnLoad.MoveWindow.4",
          "Config.OnLoad.MoveWindow.5"}},
        {"3235",
         {"Command.3235:  (off)", "Config.OnLoad.TypSearch.0", "Config.OnLoad.TypSearch.1 [x]",
          "Config.OnLoad.TypSearch.2"}},
        {"3280", {"- Command.3280 - (off)", "Popup.MediaHistory.Disabled (off)"}},
        {"3206", {"NoBDPLFound (off)"}},
        {"3050", {"- Command.3050 - (off)", "NoAudioFound (off)"}},
        {"3010", {"- Command.3010 - (off)", "auto [x]"}},
        // Hardware picture processing cannot act here: shown, greyed and unticked.
        {"3380", {"Command.3380 (off)"}},
    };
    for (const Case& c : cases) {
        FakeMenuHost host;
        TFullPopupMenu menu(host, nullptr);
        CustomMenu(menu, menu.Items(), QString::fromUtf8(c.Items));
        EXPECT_EQ(Lines(menu.Items()), c.Lines) << c.Items;
    }
}

TEST(QuickMenuLists, CommandItemsFollowTheirEnablingRule) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    // Of these ten commands, 51 alone is enabled with nothing loaded. Codes below 100 are padded
    // to three digits in the label, so 51 reads "Command.051".
    const QString items = "51;103;301;60;258;159;263;264;59;459";
    CustomMenu(menu, menu.Items(), items);
    EXPECT_EQ(Lines(menu.Items()),
              QStringList({"Command.051", "Command.103 (off)", "Command.301 (off)", "Command.060 (off)",
                           "Command.258 (off)", "Command.159 (off)", "Command.263 (off)", "Command.264 (off)",
                           "Command.059 (off)", "Command.459 (off)"}));

    host.LoadFile(false, 3);
    // Row 2 is the last of the three loaded rows, so 263 can move it up while 264 has nowhere to
    // move it.
    host.Sel = 2;
    host.st.stEnableHistory = true;
    host.History = {"/media/a.mkv"};
    // The test empties the menu itself, so that the second comparison sees just the lines built
    // for the changed host.
    menu.Clear();
    CustomMenu(menu, menu.Items(), items);
    // Loaded without a picture: 301 stays off; the last row is selected: 264 is off.
    EXPECT_EQ(Lines(menu.Items()),
              QStringList({"Command.051", "Command.103", "Command.301 (off)", "Command.060", "Command.258",
                           "Command.159", "Command.263", "Command.264 (off)", "Command.059", "Command.459"}));
}

TEST(QuickMenuLists, SeekStepOutsideItsValuesTicksTheLastEntry) {
    FakeMenuHost host;
    host.LoadFile();
    // 9 lies beyond the entries of this group. The tick falls back to the last one, PopupFrame.7,
    // and the count below makes sure that no second entry is ticked.
    host.prefs.WriteInteger("Seek.KeySeekItemIndex", 9);
    host.Reload();
    TFullPopupMenu menu(host, nullptr);
    CustomMenu(menu, menu.Items(), "3255");
    EXPECT_TRUE(Find(menu.Items(), "PopupFrame.7")->isChecked());
    EXPECT_EQ(Lines(menu.Items()).filter("[x]").size(), 1);
}

TEST(QuickMenuLists, WheelFunctionsOnlyWhenTheMiddleButtonSwitchesThem) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    CustomMenu(menu, menu.Items(), "3155");
    // With the default middle button the code is known but adds nothing, not even a heading.
    // Setting Mouse.Middle to 4 brings in all 16 lines.
    EXPECT_TRUE(menu.Empty());
    host.prefs.WriteInteger("Mouse.Middle", 4);
    host.Reload();
    CustomMenu(menu, menu.Items(), "3155");
    EXPECT_EQ(menu.Items()->actions().size(), 16);
}

TEST(QuickMenuLists, SkinButtonsShowTheirStoredList) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    SetQuickCustom(menu, 268);  // default "269"
    EXPECT_EQ(Lines(menu.Items()), QStringList({"Command.269"}));

    // Turning a button's list off overrides its contents, so the menu is empty although the
    // default code 269 still applies.
    host.prefs.WriteString("Popup.QVC_PLAYLIST_REPEAT.Enabl", "0");
    host.Reload();
    SetQuickCustom(menu, 268);
    EXPECT_TRUE(menu.Empty());

    SetQuickCustom(menu, 103);  // a button without a list
    EXPECT_TRUE(menu.Empty());
    // Neither a list that is off nor a button without one runs a command here. The frame-step
    // button in the next test behaves differently.
    EXPECT_TRUE(host.Calls.isEmpty());
}

TEST(QuickMenuLists, FrameStepButtonStepsBackWithoutAList) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    // None of these codes has an entry, so the menu stays empty, but the stored text is not empty.
    // That alone must keep the button from stepping: the text decides, not the number of lines
    // produced.
    host.prefs.WriteString("Popup.QVC_SEEK_FRAME_STEP.Items", "3200;3395;999");
    host.Reload();
    SetQuickCustom(menu, 150);
    EXPECT_TRUE(menu.Empty());
    EXPECT_TRUE(host.Calls.isEmpty());

    // With no stored text the button acts at once and sends command 151 in place of opening a
    // menu.
    host.prefs.WriteString("Popup.QVC_SEEK_FRAME_STEP.Items", "");
    host.Reload();
    SetQuickCustom(menu, 150);
    EXPECT_EQ(host.Calls, QStringList({"Cmd 151"}));

    // The earlier call is removed so that the same expected list proves a second command was sent.
    host.Calls.clear();
    host.prefs.WriteString("Popup.QVC_SEEK_FRAME_STEP.Items", "3250");
    // The list has a code this time but is turned off, which counts the same as having no list:
    // the button steps back.
    host.prefs.WriteString("Popup.QVC_SEEK_FRAME_STEP.Enabl", "0");
    host.Reload();
    SetQuickCustom(menu, 150);
    EXPECT_EQ(host.Calls, QStringList({"Cmd 151"}));
}

TEST(QuickMenuLists, PreferencesButtonAlwaysOffersFastOpeningAndTheHiddenSettings) {
    FakeMenuHost host;
    // Turning the list off removes the user's own entries, but the two fixed ones must remain. The
    // first takes its tick from Codecs.UseFastOpen.
    host.prefs.WriteString("Popup.QVC_APPLICATION_PREFERENCES.Enabl", "0");
    host.prefs.WriteString("Codecs.UseFastOpen", "1");
    host.Reload();
    TFullPopupMenu menu(host, nullptr);
    SetQuickCustom(menu, 450);
    EXPECT_EQ(Lines(menu.Items()), QStringList({"Config.Directshow.UseFastOpen [x]", "Config.btnExpert"}));
    // TypPopap names the family that answers a chosen entry. It has to be "Mouse" here, because
    // TQuickSettings::Mouse is where fast opening is switched and the settings editor is opened.
    EXPECT_EQ(menu.TypPopap, "Mouse");
}
