// Renderer, filter and stream menus, the navigation submenu, the time-line menu, the skin and
// stay-on-top menus.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakeMenuHost.h"
#include "foundation/OtherGlobalVars.h"
#include "menus/NavigationSubmenu.h"
#include "menus/PlaybackSubmenus.h"
#include "menus/SkinOnTopMenus.h"
#include "menus/TimeLineMenu.h"
#include "skin/SkinState.h"

using namespace qv;

TEST(PlaybackMenus, RendererSwitchReloadsInPlaceWithTheSubtitleStreams) {
    FakeMenuHost host;
    host.LoadFile();
    // The renderer number is the entry's place below the heading, counted from 0. So 5 ticks "EVR
    // CA", which keeps its tick although it is greyed, and choosing "OpenGL (EVR)" must store 4.
    host.st.stRendererType = 5;
    host.st.stShowExternalSubOnly = true;
    RegAvaCached = true;
    TFullPopupMenu menu(host, nullptr);
    SetQuickVideo_Rend(menu, menu.Items());
    EXPECT_EQ(Lines(menu.Items()),
              QStringList({"- Config.Video.RendType - (off)", "OpenGL", "VMR-7 RL (off)", "OpenGL (VMR-9)",
                           "VMR-9 RL (off)", "OpenGL (EVR)", "EVR CA [x] (off)", "EVR Sync (off)",
                           "madVR (off)", "<No Video>"}));
    Find(menu.Items(), "OpenGL (EVR)")->trigger();
    EXPECT_EQ(host.prefs.ReadInteger("Video.Renderer.Type"), 4);
    EXPECT_EQ(host.st.stRendererType, 4);
    // The switch has to drop this flag, or the renderer settings would still count as written for
    // the previous renderer.
    EXPECT_FALSE(RegAvaCached);
    EXPECT_EQ(host.Calls, QStringList({"ReloadInPlace", "OSDTick"}));
    // The choice to show external subtitles alone has to survive the reload, in the snapshot as
    // well as in the preferences.
    EXPECT_TRUE(host.st.stShowExternalSubOnly);
    EXPECT_TRUE(host.prefs.ReadBool("Subtitles.ShowExternalSubOnly"));

    // The renderer in use again: nothing but the cursor.
    host.Calls.clear();
    // Set by hand so that the check below can see it being cleared. Even a choice that changes
    // nothing has to end the menu's hold on the mouse cursor.
    DisableMouseHide = true;
    menu.Clear();
    SetQuickVideo_Rend(menu, menu.Items());
    Find(menu.Items(), "OpenGL (EVR)")->trigger();
    EXPECT_TRUE(host.Calls.isEmpty());
    EXPECT_FALSE(DisableMouseHide);
}

TEST(PlaybackMenus, FilterStreamsAreGroupedAndShortened) {
    FakeMenuHost host;
    host.LoadFile();
    host.prefs.WriteString("Nastr.MiniOSDBD", "1");
    host.Reload();
    // The flag after a filter's name decides whether its entry is enabled: Decoder is greyed and
    // Mixer can be chosen. In a stream, the second value is the group and the third the state: 1
    // is ticked, 0 is plain and -1 is greyed.
    host.player.Filters = {
        {"Demuxer",
         true,
         {{"", 0, 0},
          {"A: Program 1", 1, 1},
          {"Stream", -1, 0},
          {"Program 2", -1, -1},
          {"Sound track: x", 2, 0}}},
        {"Decoder", false, {}},
        {"Mixer", true, {}},
    };
    TFullPopupMenu menu(host, nullptr);
    SetQuickVideo_Filter(menu, menu.Items());
    EXPECT_TRUE(menu.flagMenu);
    EXPECT_EQ(Lines(menu.Items()),
              QStringList({"- Video.Filters - (off)", ">Demuxer", "Decoder (off)", "Mixer"}));
    // The empty name and the bare "Stream" give no named line. "A: " is cut from "A: Program 1",
    // while "Sound track: x" keeps its longer prefix. Separators divide the groups 1, -1 and 2.
    EXPECT_EQ(Lines(Sub(menu.Items(), "Demuxer")),
              QStringList({"Filters.PropertiesDialog", "-", "-", "Program 1 [x]", "-", "Program 2 (off)", "-",
                           "Sound track: x"}));
    Find(menu.Items(), "Program 1")->trigger();
    EXPECT_EQ(host.player.Calls, QStringList({"SwitchSubProps 1 0"}));
    Find(menu.Items(), "Mixer")->trigger();
    // Mixer is the third filter, so its zero-based place 2 is passed on. The greyed Decoder counts
    // in that numbering, although it cannot be chosen itself.
    EXPECT_EQ(host.player.Calls.last(), "FiltersShowProps 2");

    host.prefs.WriteString("Nastr.HideVideoFilter", "1");
    host.Reload();
    menu.Clear();
    SetQuickVideo(menu, nullptr);
    // Ten lines are the renderer heading and its nine entries. The filter part, heading included,
    // is gone.
    EXPECT_EQ(Lines(menu.Items()).size(), 10);
}

TEST(PlaybackMenus, FiltersButtonListsFiltersSubtitlesAndSound) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    SetQuickMenu(menu);
    // Without a loaded file there are no sections at all, not even their headings or "not found"
    // lines.
    EXPECT_TRUE(menu.Empty());
    host.LoadFile();
    // The fake player has sound and subtitles but no filters. The filter section therefore keeps
    // its heading and shows a greyed line in place of entries, while the single sound track is
    // ticked.
    host.player.Audio = {"one"};
    host.player.VobSub = true;
    host.player.Subs = {{"vob", 1}};
    SetQuickMenu(menu);
    EXPECT_EQ(Lines(menu.Items()),
              QStringList({"- Video.Filters - (off)", "NoFiltersFound (off)", "- Command.Category.7 - (off)",
                           "Popup.NoSubs [x] (off)", "vob", "-", "- Command.Category.8 - (off)", "one [x]"}));
}

TEST(NavigationMenu, NothingPlaying) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    AddNavigationMenu(menu, menu.Items());
    // With nothing playing, one greyed line replaces the whole submenu, so the commands 500 to 507
    // are not there to be looked up.
    EXPECT_EQ(Lines(menu.Items()), QStringList({"Nav.LoadAny (off)"}));
}

TEST(NavigationMenu, DvdTitlesWithChapters) {
    FakeMenuHost host;
    host.LoadFile();
    host.Playing->IsDVD = true;
    host.player.Titles = 3;
    // One count per title. Title 1 has twelve chapters and gets a submenu, while titles 0 and 2,
    // with one chapter and none, stay plain entries. SelTitle and SelChapter count from 0, so the
    // ticks fall on the second title and on "Chapter 1.4".
    host.player.Chapters = {1, 12, 0};
    host.player.SelTitle = 1;
    host.player.SelChapter = 4;
    TFullPopupMenu menu(host, nullptr);
    AddNavigationMenu(menu, menu.Items());
    QMenu* jump = Sub(menu.Items(), "Nav.JumpTo");
    ASSERT_TRUE(jump);
    EXPECT_EQ(Lines(jump), QStringList({"Nav.Title", ">Nav.Title [x]", "Nav.Title"}));
    // The three titles share the same text, so the submenu has to be picked by position and not by
    // name.
    QMenu* chapters = jump->actions()[1]->menu<QMenu*>();
    EXPECT_EQ(chapters->actions().size(), 12);
    EXPECT_EQ(Lines(chapters).filter("[x]"), QStringList({"Chapter 1.4 [x]"}));
    Find(chapters, "Chapter 1.7")->trigger();
    // The chapter is passed first and the title second: "Chapter 1.7" is chapter 7 of title 1,
    // both counted from 0.
    EXPECT_EQ(host.player.Calls, QStringList({"SwitchToChapter 7 1"}));
    for (int code = 500; code <= 507; ++code)
        EXPECT_TRUE(FindCommand(menu.Items(), code)->isEnabled()) << code;
}

TEST(NavigationMenu, BookmarksOfAPlainFile) {
    FakeMenuHost host;
    host.LoadFile();
    host.Playing->BookmarkTitles = {"one", "two", "three", "four", "five"};
    // -1 means that playback has not reached a bookmark yet: 506 has nowhere to go back to, while
    // 507 can still go on to the first one.
    host.Playing->BookmarkPlayingIndex = -1;
    TFullPopupMenu menu(host, nullptr);
    AddNavigationMenu(menu, menu.Items());
    EXPECT_FALSE(FindCommand(menu.Items(), 506)->isEnabled());
    EXPECT_TRUE(FindCommand(menu.Items(), 507)->isEnabled());
    EXPECT_EQ(Lines(Sub(menu.Items(), "Nav.JumpTo")), QStringList({"one", "two", "three", "four", "five"}));
    // Bookmarks alone do not enable 500, which the DVD test finds enabled.
    EXPECT_FALSE(FindCommand(menu.Items(), 500)->isEnabled());

    // Index 4 is the last of five bookmarks, so the two commands swap: 506 is enabled and 507 is
    // greyed.
    host.Playing->BookmarkPlayingIndex = 4;
    menu.Clear();
    AddNavigationMenu(menu, menu.Items());
    EXPECT_TRUE(FindCommand(menu.Items(), 506)->isEnabled());
    EXPECT_FALSE(FindCommand(menu.Items(), 507)->isEnabled());
}

TEST(NavigationMenu, AnglesNamedAngleGetTheirNumber) {
    FakeMenuHost host;
    host.LoadFile();
    host.player.Angles = 2;
    // Angles count from 1, unlike titles and chapters, so 2 ticks the second line. "Front" is kept
    // as a name, while "Angle 2" gives way to the menu's own numbered text.
    host.player.Angle = 2;
    host.player.AngleNames = {"Front", "Angle 2"};
    TFullPopupMenu menu(host, nullptr);
    AddNavigationMenu(menu, menu.Items());
    EXPECT_EQ(Lines(Sub(menu.Items(), "Nav.Angle.1")), QStringList({"Front", "Nav.Angle.2 [x]"}));
}

TEST(TimeLineMenu, ChaptersOrBookmarksAfterTheOptions) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    SetTimeLine(menu);
    EXPECT_EQ(Lines(menu.Items()),
              QStringList({"Popup.Timeline.KeyFrameTL", "Popup.Timeline.KeyFrameKeys [x]",
                           "Popup.Timeline.MinTL", "Command.168", "Command.166 (off)", "-",
                           "Command.159 (off)", "-", "Nav.NoChaptersFound (off)"}));

    host.LoadFile();
    host.Playing->BookmarkTitles = {"a", "b", "c"};
    host.Playing->BookmarkPlayingIndex = 1;
    SetTimeLine(menu);
    // The options and separators take the first eight lines, so the bookmarks or chapters start at
    // index 8. With nothing loaded, that place held the greyed "Nav.NoChaptersFound".
    EXPECT_EQ(Lines(menu.Items()).mid(8), QStringList({"a", "b [x]", "c"}));
    Find(menu.Items(), "c")->trigger();
    // A bookmark is reached by seeking to its position, whereas a chapter, further down, goes to
    // the player by number.
    EXPECT_EQ(host.Calls, QStringList({"SeekTo 3000"}));

    // Chapters of a file take the place of its bookmarks and jump as chapters.
    host.player.Chapters = {4};
    host.player.SelChapter = 2;
    SetTimeLine(menu);
    // Four chapters in the single title 0 are numbered 0 to 3. The bookmarks a, b and c are still
    // set on the host but must no longer be listed.
    EXPECT_EQ(Lines(menu.Items()).mid(8),
              QStringList({"Chapter 0.0", "Chapter 0.1", "Chapter 0.2 [x]", "Chapter 0.3"}));
    Find(menu.Items(), "Chapter 0.3")->trigger();
    EXPECT_EQ(host.player.Calls, QStringList({"SwitchToChapter 3 0"}));
}

TEST(TimeLineMenu, OptionsFlipTheirSettings) {
    FakeMenuHost host;
    // Command.159 is greyed without a file, and a disabled QAction ignores trigger(), so a file
    // has to be loaded for the last step to do anything.
    host.LoadFile();
    TFullPopupMenu menu(host, nullptr);
    SetTimeLine(menu);
    Find(menu.Items(), "Popup.Timeline.KeyFrameKeys")->trigger();
    EXPECT_FALSE(host.prefs.ReadBool("Seek.KeyFrame"));
    EXPECT_FALSE(host.st.stKeyFrame);
    Find(menu.Items(), "Popup.Timeline.MinTL")->trigger();
    EXPECT_TRUE(host.prefs.ReadBool("Mouse.Area.MinTL"));
    Find(menu.Items(), "Command.159")->trigger();
    // Two calls for three choices: the key-frame option changes its preference and the snapshot
    // without telling the host, while the other two do call it.
    EXPECT_EQ(host.Calls, QStringList({"ApplyMinTimeLine 1", "PlSetCurrentBookmark"}));
}

TEST(SkinMenu, ListsInstalledSkinsAndTicksTheWholeName) {
    QTemporaryDir program;
    QDir(program.path()).mkpath("Skins/Dub");
    // One skin is a single file and the other a folder with an interface.xml. Their names share
    // the beginning "Dub", so a comparison by prefix would tick both.
    for (const char* name : {"Skins/Dub Audio.qvs", "Skins/Dub/interface.xml", "Skins/Dub/skininfo.txt"}) {
        QFile f(program.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FakeMenuHost host;
    host.Program_Dir = program.path();
    // The blanks around the name have to be trimmed before it is compared, or no entry would be
    // ticked.
    SkinState::Get().SkinName = " Dub Audio.qvs ";  // the skin the window wears
    host.st.stMinAudioList = false;
    TFullPopupMenu menu(host, nullptr);
    SetQuickSkin(menu);
    QStringList lines = Lines(menu.Items());
    // The first entry has no file behind it in the test's folder: it is offered whether or not
    // other skins are installed.
    EXPECT_EQ(lines.first(), "<QVOmega>");
    EXPECT_EQ(lines.filter("[x]"), QStringList({"Dub Audio.qvs [x]"}));

    host.st.stMinAudioList = true;
    // While the separate audio skin is in use, that skin is left out of this list. The name is
    // matched regardless of case, so "dub audio.QVS" hides "Dub Audio.qvs".
    host.st.stSkinA = "dub audio.QVS";
    SetQuickSkin(menu);
    EXPECT_FALSE(Find(menu.Items(), "Dub Audio.qvs"));

    host.st.stSkinV = "<QVOmega>";
    Find(menu.Items(), "Dub")->trigger();
    EXPECT_EQ(host.prefs.ReadString("FrontEnd.Skin"), "Dub");
    EXPECT_EQ(host.prefs.ReadString("Nastr.Skin.SkinV"), "Dub");
    EXPECT_EQ(host.Calls, QStringList({"ReloadSkin", "SkinChosen 1"}));
    // The names behind the entries are dropped after the choice, as with the playlist and
    // favourites menus, so SetQuickSkin has to run again before the next one.
    EXPECT_TRUE(menu.SkinL.isEmpty());
}

TEST(OnTopMenu, TicksTheModeInUse) {
    FakeMenuHost host;
    host.st.stOnTopIdx = 2;
    TFullPopupMenu menu(host, nullptr);
    SetQuickOnTop(menu);
    EXPECT_EQ(Lines(menu.Items()), QStringList({"- Config.Video.gbOnTop - (off)", "Config.Video.cbOnTop.0",
                                                "Config.Video.cbOnTop.1", "Config.Video.cbOnTop.2 [x]",
                                                "Config.Video.cbKeepOnTop"}));
    Find(menu.Items(), "Config.Video.cbKeepOnTop")->trigger();
    // The entries below the heading are numbered from 0. The three modes take 0 to 2, and the last
    // entry, which follows them, reports 3.
    EXPECT_EQ(host.Calls, QStringList({"UpdateOnTopState 3"}));
}
