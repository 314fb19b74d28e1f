// The folder view's menu: what its entries show for the panel's state and what a click does to it.
#include <gtest/gtest.h>

#include "browse/FakeAdvDirHost.h"
#include "menus/AdvDirMenu.h"
#include "menus/FakeMenuHost.h"
#include "menus/FullPopupMenu.h"

using namespace qv;

namespace {

// Matches by prefix because a caption can carry more than its key, such as "PLDir.DirShuffle (3)".
// It looks at the top level of the menu and not into submenus, and gives null when nothing
// matches.
TMenuItem* Item(TFullPopupMenu& menu, const QString& start) {
    for (QAction* a : menu.Items()->actions())
        if (auto* item = static_cast<TMenuItem*>(a); item->LeftText().startsWith(start))
            return item;
    return nullptr;
}

TEST(AdvDirMenu, ShowsThePanelsStateAndActsOnIt) {
    FakeAdvDirHost dirHost;
    dirHost.FPrefs.WriteInteger("PLDir.Filtr", 0);
    const QString root = dirHost.Dir.path() + "/media";
    for (const char* file : {"a/x.mkv", "b/y.mkv", "c/station.qvu"})
        WriteFile(root, file, "media");
    TvirtAdvDir dir(dirHost);
    dir.SetDir(root);
    dir.ToggleDirShuffle();
    // The three files written above all count, the station file included, and this 3 is the number
    // the caption must show later.
    ASSERT_EQ(dir.DirShuffleCount(), 3);

    FakeMenuHost host;
    host.AdvDirLogic = &dir;
    TFullPopupMenu menu(host, nullptr);
    SetAdvDir(menu);
    TMenuItem* shuffle = Item(menu, "PLDir.DirShuffle");
    ASSERT_TRUE(shuffle);
    EXPECT_EQ(shuffle->LeftText(), "PLDir.DirShuffle (3)");
    EXPECT_TRUE(shuffle->Ticked);
    EXPECT_FALSE(Item(menu, "Forms.AddRadio.btnEditSel"));

    dir.SelectFN(root + "/c/station.qvu");  // a station file: its entry edits the station
    // The entries show the state at the time of building, so the menu is built again after the
    // selection changes and items are looked up afresh.
    SetAdvDir(menu);
    ASSERT_TRUE(Item(menu, "Forms.AddRadio.btnEditSel"));

    Item(menu, "PLDir.AddFile")->trigger();
    EXPECT_EQ(dir.QueuedCount(), 1);
    SetAdvDir(menu);
    // Shuffle has been on since the start of the test, so this click turns it off.
    Item(menu, "PLDir.DirShuffle")->trigger();
    EXPECT_FALSE(dir.DirShuffleOn());
    EXPECT_TRUE(host.Calls.contains("RefreshAdvDir"));
}

}  // namespace
