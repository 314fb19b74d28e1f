// Which menu a right click gets, and the full menu's items with their states.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "FakeMenuHost.h"
#include "foundation/OtherGlobalVars.h"
#include "menus/MainContextMenu.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

// A control known by its command code, with no hint set.
TPopupTarget Button(int code) {
    TPopupTarget t;
    t.Kind = TPopupTarget::Control;
    t.IsHoverButton = true;
    t.ButtonCommand = code;
    return t;
}

// A control known by its hint alone, as a skin's controls are.
TPopupTarget Hinted(const QString& hint) {
    TPopupTarget t;
    t.Kind = TPopupTarget::Control;
    t.Hint = hint;
    return t;
}

// SkinState is shared by the whole process, so it is reset before and after each test; otherwise a
// flag such as OffPopup would reach the next one. Build can be called repeatedly on the same menu,
// and each call replaces the items of the one before.
class MainMenu : public ::testing::Test {
protected:
    void SetUp() override { SkinState::Get().Reset(); }
    void TearDown() override { SkinState::Get().Reset(); }
    void Build(const TPopupTarget& target = {}) { SetFullMenu(menu, target); }
    QStringList Top() { return Lines(menu.Items()); }
    bool Enabled(int code) {
        TMenuItem* item = FindCommand(menu.Items(), code);
        // A missing item is reported with its code and counts as disabled.
        // EXPECT_FALSE(Enabled(code)) therefore still fails the test when the item is not there at
        // all.
        EXPECT_TRUE(item) << code;
        return item && item->isEnabled();
    }

    // The host has to be declared before the menu, which keeps a reference to it: members are
    // built in this order and destroyed in reverse.
    FakeMenuHost host;
    TFullPopupMenu menu{host, nullptr};
};

}  // namespace

TEST_F(MainMenu, ControlsChooseTheirMenu) {
    using A = TControlChoice;
    struct Case {
        TPopupTarget Target;
        bool SkinLoaded;
        A::TAction Action;
        int Code;
    };
    // Without a skin the button's code decides; button 100, for instance, opens the custom menu
    // 102. With a skin the code is ignored and the hint is matched as a whole: "Command.100" gives
    // menu 102 but "Hint.Command.100" gives nothing. A hint that is not known does nothing, while
    // an empty one opens the full menu. Code stays 0 where the action needs none.
    const Case cases[] = {
        {Button(100), false, A::Custom, 102},
        {Button(453), false, A::Run, 200},
        {Button(203), false, A::Run, 206},
        {Button(60), false, A::Info, 61},
        {Button(452), false, A::Skin, 0},
        {Button(103), false, A::Nothing, 0},
        // A loaded skin's buttons are told apart by their hint only.
        {Button(100), true, A::Nothing, 0},
        {Hinted("hint.command.102"), true, A::Custom, 102},
        {Hinted("Command.100"), true, A::Custom, 102},
        {Hinted("Hint.Command.100"), true, A::Nothing, 0},
        {Hinted("Command.453"), true, A::Run, 200},
        {Hinted("Hint.Command.105"), true, A::QuickMenu, 0},
        {Hinted("Hint.Command.201"), true, A::OnTop, 0},
        {Hinted("Hint.Command.253"), true, A::PlayList, 0},
        {Hinted("Hint.Command.999"), true, A::Nothing, 0},
        {Hinted(""), true, A::FullMenu, 0},
    };
    for (const Case& c : cases) {
        const TControlChoice choice = ChooseForControl(c.Target, c.SkinLoaded);
        EXPECT_EQ(choice.Action, c.Action) << c.Target.ButtonCommand << " " << c.Target.Hint.toStdString();
        EXPECT_EQ(choice.Code, c.Code) << c.Target.ButtonCommand << " " << c.Target.Hint.toStdString();
    }
}

TEST_F(MainMenu, ImmediateActionsRunAndShowNothing) {
    Build(Hinted("Command.453"));
    EXPECT_TRUE(menu.Empty());
    // The action goes through Cmd during the build itself, and the menu stays empty so that there
    // is nothing to show.
    EXPECT_EQ(host.Calls, QStringList({"Cmd 200"}));
    EXPECT_TRUE(host.Logs.contains("__Disable10"));
}

TEST_F(MainMenu, RequestsOfOtherWindowsComeFirstAndServeOnce) {
    // This request outranks the control under the pointer, whose command must not run. The second
    // build finds the request used up and gives the full menu.
    menu.AdvPListPop = true;
    Build(Hinted("Command.453"));
    EXPECT_FALSE(menu.Empty());
    EXPECT_TRUE(FindCommand(menu.Items(), 253));
    EXPECT_TRUE(host.Calls.isEmpty());
    Build();
    EXPECT_TRUE(Sub(menu.Items(), "Command.Category.1"));

    // Suppresses a single menu: the build leaves it empty and clears the flag, so the next right
    // click works again.
    SkinState::Get().OffPopup = true;
    Build();
    EXPECT_TRUE(menu.Empty());
    EXPECT_FALSE(SkinState::Get().OffPopup);
}

TEST_F(MainMenu, FullMenuWithoutAFile) {
    Build();
    EXPECT_EQ(Top(), QStringList({"Command.050", "Command.051", "Popup.PlayCD (off)", "Command.055", "-",
                                  ">Command.Category.1", ">Command.Category.2", ">Command.Category.3",
                                  ">Command.Category.4", ">Command.Category.5", ">Command.Category.6",
                                  ">Command.Category.7", ">Command.Category.8", ">Nav.Navigation",
                                  ">Command.Category.9", "-", "Command.453"}));
    // These commands need a loaded file, while those in the next loop work without one. Because
    // Enabled also fails on a missing item, both loops check that the commands are offered.
    for (int code : {103, 104, 105, 152, 153, 154, 155, 158, 159, 306, 310, 321, 330,
                     300, 301, 304, 352, 353, 354, 355, 356, 350, 351, 400, 401})
        EXPECT_FALSE(Enabled(code)) << code;
    for (int code :
         {102, 200, 206, 207, 204, 205, 201, 202, 203, 403, 404, 405, 402, 450, 451, 452, 460, 461})
        EXPECT_TRUE(Enabled(code)) << code;
    // A list with nothing in it keeps one greyed line, so that its submenu still opens and says
    // why.
    EXPECT_EQ(Lines(Sub(menu.Items(), "Video.Filters")), QStringList({"NoFiltersFound (off)"}));
    EXPECT_FALSE(Find(menu.Items(), "Subs.ChooiceStream")->isEnabled());
    EXPECT_FALSE(Find(menu.Items(), "Audio.ChooiceStream")->isEnabled());
    EXPECT_EQ(Lines(Sub(menu.Items(), "Nav.Navigation")), QStringList({"Nav.LoadAny (off)"}));
}

TEST_F(MainMenu, FullMenuWithAFile) {
    host.LoadFile();
    host.player.Audio = {"English", "Deutsch"};
    host.player.Subs = {{"forced", 0}, {"film.srt", 1}};
    host.player.SubsIndex = 1;
    Build();
    for (int code :
         {103, 104, 105, 150, 152, 158, 159, 306, 310, 321, 330, 300, 301, 304, 352, 353, 356, 350, 400, 401})
        EXPECT_TRUE(Enabled(code)) << code;
    // No second subtitle track.
    EXPECT_FALSE(Enabled(354));
    // Subs2 is empty here, so the commands of the second track stay off although the first track
    // has streams.
    EXPECT_FALSE(Enabled(355));
    // The default settings add the embedded suffix too, and the tick follows SubsIndex 1 to the
    // external file.
    EXPECT_EQ(Lines(Sub(menu.Items(), "Subs.ChooiceStream")),
              QStringList({"- Command.Category.7 #1 - (off)", "Popup.NoSubs", "forced [config.subs.embedded]",
                           "film.srt [config.subs.external] [x]"}));
    EXPECT_EQ(Lines(Sub(menu.Items(), "Audio.ChooiceStream")), QStringList({"English [x]", "Deutsch"}));
    // The renderer options need another renderer than the default one.
    EXPECT_FALSE(Enabled(334));
}

TEST_F(MainMenu, TrayModeRestoresFirstAndLeavesWindowCommandsOut) {
    host.Tray = true;
    Build();
    const QStringList top = Top();
    EXPECT_EQ(top.mid(0, 2), QStringList({"Tray.Normalize", "-"}));
    // The restore item carries 202, a code that the window submenu uses as well. The checks below
    // therefore search that submenu: a search from the top would find this item first.
    EXPECT_EQ(static_cast<TMenuItem*>(menu.Items()->actions().first())->HelpContext, 202);
    EXPECT_FALSE(top.contains(">Nav.Navigation"));
    QMenu* window = Sub(menu.Items(), "Command.Category.4");
    EXPECT_FALSE(FindCommand(window, 200)->isEnabled());
    EXPECT_FALSE(FindCommand(window, 202)->isEnabled());
    EXPECT_FALSE(FindCommand(window, 206)->isEnabled());
    EXPECT_TRUE(FindCommand(window, 207)->isEnabled());
}

TEST_F(MainMenu, ExternalPlaylistDisablesThePlaylistPanelCommand) {
    host.prefs.WriteString("PlayList.External", "1");
    host.Reload();
    Build();
    // The same command is enabled in the full menu with default settings, so the stored option is
    // what turns it off.
    EXPECT_FALSE(FindCommand(Sub(menu.Items(), "Command.Category.4"), 206)->isEnabled());
}

TEST_F(MainMenu, EveryOpticalDriveIsOffered) {
    host.DriveList = {{"/dev/sr0", ""}, {"/media/cdrom", "HOLIDAY"}};
    Build();
    QMenu* disc = Sub(menu.Items(), "Popup.PlayCD");
    ASSERT_TRUE(disc);
    // A drive's label follows its path in brackets, and a drive without a label shows the path
    // alone.
    EXPECT_EQ(Lines(disc), QStringList({"/dev/sr0", "/media/cdrom (HOLIDAY)"}));
    // Each drive needs a code of its own, since the code is what a click passes on; the second
    // drive has 858.
    EXPECT_EQ(static_cast<TMenuItem*>(disc->actions()[1])->HelpContext, 858);
}

TEST_F(MainMenu, RendererOptionsKeepTheirTicksWhenGreyed) {
    host.LoadFile();
    // Type 4 greys the option and type 5 allows it. Both are written straight to the snapshot, so
    // Reload must not be called here: it would load st from the store again.
    host.st.stRendererType = 4;
    host.st.stRendVidVSync = true;
    Build();
    TMenuItem* vsync = FindCommand(menu.Items(), 334);
    // The tick comes from the setting and not from whether the option can be used now, so the user
    // can still see what is stored.
    EXPECT_TRUE(vsync->isChecked());
    EXPECT_FALSE(vsync->isEnabled());
    host.st.stRendererType = 5;
    Build();
    EXPECT_TRUE(FindCommand(menu.Items(), 334)->isEnabled());
    EXPECT_TRUE(FindCommand(menu.Items(), 340)->isEnabled());
    EXPECT_TRUE(FindCommand(menu.Items(), 342)->isEnabled());
}

TEST_F(MainMenu, PlaylistAreaAndBottomBarGetThePlaylistMenu) {
    TPopupTarget bottom;
    bottom.Kind = TPopupTarget::PlayListBottom;
    Build(bottom);
    EXPECT_TRUE(FindCommand(menu.Items(), 253));
    EXPECT_FALSE(Sub(menu.Items(), "Command.Category.1"));

    host.Targeted.Kind = TPopupTarget::PlayListArea;
    // Popup asks the host what lies under the pointer, unlike Build, which is handed its target,
    // so Targeted has to be set first.
    menu.Popup(QPoint(10, 10), nullptr);
    EXPECT_TRUE(FindCommand(menu.Items(), 274));
    menu.CloseMenu();
}

// While the menu is open the pointer does not hide; a menu closed without a choice gives it back as a
// choice does, and a choice keeps its own rule (the filter entries leave the pointer as it is).
TEST_F(MainMenu, AMenuClosedWithoutAChoiceLetsThePointerHideAgain) {
    // Lets queued work run, several times over because one event may post another. The state after
    // closing is settled only then.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    host.Targeted.Kind = TPopupTarget::PlayListArea;
    menu.Popup(QPoint(10, 10), nullptr);
    ASSERT_TRUE(menu.IsOpen());
    EXPECT_TRUE(DisableMouseHide);
    menu.CloseMenu();
    settle();
    EXPECT_FALSE(DisableMouseHide);
    EXPECT_FALSE(menu.Visible);

    menu.Popup(QPoint(10, 10), nullptr);
    // Taken while the menu is open and used after it closes, so closing must leave the items
    // alive.
    TMenuItem* item = FindCommand(menu.Items(), 274);
    ASSERT_TRUE(item);
    menu.flagMenu = true;
    // The menu closes before the item fires, with no events run in between. The follow-up to the
    // close must therefore notice that a choice came after all; if it did not, it would release
    // the pointer against the rule that flagMenu sets.
    menu.CloseMenu();
    item->trigger();
    settle();
    EXPECT_TRUE(DisableMouseHide);
    DisableMouseHide = false;
}
