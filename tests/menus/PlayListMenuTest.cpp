// The playlist menu, fixed and custom, and the playlist-file list.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "FakeMenuHost.h"
#include "menus/PlayListFileMenus.h"
#include "menus/PlayListMenu.h"

using namespace qv;

namespace {

// Walks the menu depth first. A submenu adds the codes found inside it, in its place, and never
// its own entry. Separators, greyed entries and entries whose HelpContext is 0 or below are left
// out, so the result holds the commands a user could choose at this moment.
QStringList EnabledCodes(QMenu* menu) {
    QStringList codes;
    for (QAction* a : menu->actions()) {
        // The cast is unchecked, so an enabled entry that is not a separator has to be a
        // TMenuItem. HelpContext is read last, after the submenu, separator and enabled tests have
        // passed.
        auto* item = static_cast<TMenuItem*>(a);
        if (QMenu* sub = a->menu<QMenu*>())
            codes << EnabledCodes(sub);
        else if (!a->isSeparator() && a->isEnabled() && item->HelpContext > 0)
            codes << QString::number(item->HelpContext);
    }
    return codes;
}

}  // namespace

TEST(PlayListMenu, EmptyPlaylistEnablesOnlyWhatNeedsNoEntry) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    SetPlayListMenu(menu);
    QStringList codes = EnabledCodes(menu.Items());
    // Sorting makes the comparison independent of the menu's layout. The codes are text, so the
    // order is alphabetical: "3420" comes before "51", and the expected list has to be written
    // that way.
    codes.sort();
    EXPECT_EQ(codes, QStringList({"250", "256", "257", "267", "268", "269", "270", "274", "3420", "51"}));
}

TEST(PlayListMenu, MovesFollowTheSelectedRow) {
    // Sel is the selected row of a three-row playlist and -1 means no selection. Up and Down are
    // the expected states of commands 263 and 264.
    struct Case {
        int Sel;
        bool Up, Down;
    };
    // With three rows, row 0 cannot move up, row 2 cannot move down and row 1 can do both. The -1
    // case pins down the uneven result without a selection: 264 stays enabled while 263 and 258
    // are greyed.
    for (const Case& c :
         {Case{0, false, true}, Case{2, true, false}, Case{1, true, true}, Case{-1, false, true}}) {
        FakeMenuHost host;
        host.LoadFile(true, 3);
        host.Sel = c.Sel;
        TFullPopupMenu menu(host, nullptr);
        SetPlayListMenu(menu);
        EXPECT_EQ(FindCommand(menu.Items(), 263)->isEnabled(), c.Up) << c.Sel;
        EXPECT_EQ(FindCommand(menu.Items(), 264)->isEnabled(), c.Down) << c.Sel;
        EXPECT_EQ(FindCommand(menu.Items(), 258)->isEnabled(), c.Sel >= 0) << c.Sel;
    }
}

TEST(PlayListMenu, TheUsersListReplacesTheFixedOne) {
    FakeMenuHost host;
    host.prefs.WriteString("Popup.EnableCustomPL", "1");
    // The -1 between the two codes becomes the separator in the expected lines. The "0" under
    // Enabl does not empty this menu, whereas the same value hides the list of a skin button such
    // as QVC_PLAYLIST_REPEAT.
    host.prefs.WriteString("Popup.PlayList.Items", "256;-1;267");
    host.prefs.WriteString("Popup.PlayList.Enabl", "0");
    host.Reload();
    TFullPopupMenu menu(host, nullptr);
    SetPlayListMenu(menu);
    EXPECT_EQ(Lines(menu.Items()), QStringList({"Command.256", "-", "Command.267"}));

    // An empty list of the user's own gives an empty menu, with no return to the fixed entries.
    // The menu is not cleared by the test, so SetPlayListMenu has to drop the three earlier lines
    // itself.
    host.prefs.WriteString("Popup.PlayList.Items", "");
    host.Reload();
    SetPlayListMenu(menu);
    EXPECT_TRUE(menu.Empty());
}

TEST(PlayListMenu, ShiftRightClickKeepsTheLastMenu) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    SetPlayListMenu(menu);
    const int items = int(menu.Items()->actions().size());
    // With flLeft set, SetPlayListMenu must leave the menu as it stands. Turning on the user's
    // list before the second call gives a rebuild another source to draw from, and the unchanged
    // count stands for the menu having been kept.
    menu.flLeft = true;
    host.prefs.WriteString("Popup.EnableCustomPL", "1");
    host.Reload();
    SetPlayListMenu(menu);
    EXPECT_EQ(menu.Items()->actions().size(), items);
}

TEST(PlayListFiles, ActivePlaylistElsewhereComesFirst) {
    QTemporaryDir prefs, other;
    // The names cover the extension test: "b.QVP" must be found despite its capitals, and "c.qvpl"
    // must stay out although it begins with the right extension.
    for (const char* name : {"a.qvp", "b.QVP", "c.qvpl"}) {
        QFile f(prefs.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString active = other.filePath("mine.qvp");
    QFile f(active);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    FakeMenuHost host;
    host.Prefs_Dir = prefs.path() + "/";
    host.st.stLatestPlaylist = active;
    TFullPopupMenu menu(host, nullptr);
    // The last argument asks for the heading: true puts the greyed caption on top, and the next
    // test passes false and gets the files alone.
    pr_PL_LIST(menu, menu.Items(), true);
    QStringList lines = Lines(menu.Items());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "PlManager.lblList (off)");
    // The active list lies outside the preference folder, so it is put in front as number 1 and
    // shown with a leading slash. Files of the preference folder appear under their bare names.
    EXPECT_EQ(lines[1], "1. /mine.qvp [x]");
    lines = lines.mid(2);
    lines.sort();
    // Either order of the two folder files is accepted. The number belongs to the position and not
    // to the file, so whichever comes first carries 2.
    EXPECT_TRUE(lines == QStringList({"2. a.qvp", "3. b.QVP"}) ||
                lines == QStringList({"2. b.QVP", "3. a.qvp"}))
        << lines.join(", ").toStdString();

    // Choosing another list saves the current one first, then loads and records the chosen one.
    TMenuItem* second = static_cast<TMenuItem*>(menu.Items()->actions()[2]);
    // HelpContext is the entry's index into MasPlList. The path has to be copied out before the
    // trigger, because choosing an entry empties that list, as the last check shows.
    const QString chosen = menu.MasPlList[second->HelpContext];
    second->trigger();
    EXPECT_EQ(host.Calls, QStringList({"SavePlayList", "PlLoadFile " + chosen, "RefreshCaption"}));
    EXPECT_EQ(host.prefs.ReadString("Playlist.LatestActivePlaylist"), chosen);
    EXPECT_EQ(host.st.stLatestPlaylist, chosen);
    EXPECT_TRUE(menu.MasPlList.isEmpty());
}

TEST(PlayListFiles, ChoosingTheActiveListOrABusyPlaylistChangesNothing) {
    QTemporaryDir prefs;
    QFile f(prefs.filePath("QV.qvp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    FakeMenuHost host;
    host.Prefs_Dir = prefs.path() + "/";
    TFullPopupMenu menu(host, nullptr);
    pr_PL_LIST(menu, menu.Items(), false);
    // No latest playlist has been recorded, yet QV.qvp is ticked: without a record, that name
    // counts as the active list.
    ASSERT_EQ(Lines(menu.Items()), QStringList({"1. QV.qvp [x]"}));
    // Choosing the ticked entry must not even save the current list, so no host call at all is
    // expected.
    static_cast<TMenuItem*>(menu.Items()->actions()[0])->trigger();
    EXPECT_TRUE(host.Calls.isEmpty());

    QFile g(prefs.filePath("other.qvp"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // From here the host refuses to give up its current playlist. The choice must then be dropped
    // before the preference or the snapshot records the new name; otherwise they would name a list
    // that was not loaded.
    host.DeleteRefused = true;
    menu.Clear();
    pr_PL_LIST(menu, menu.Items(), false);
    // The line's number depends on the folder order, so the full text is looked up first and then
    // handed to Find.
    TMenuItem* other = Find(menu.Items(), Lines(menu.Items()).filter("other").first());
    other->trigger();
    EXPECT_EQ(host.prefs.ReadString("Playlist.LatestActivePlaylist"), "");
    EXPECT_TRUE(host.st.stLatestPlaylist.isEmpty());
}

TEST(FavoriteFiles, DefaultFileFirstThenTheRecentFolderFileOnceThenTheFavFiles) {
    QTemporaryDir prefs, user;
    // "recent.FAV" is both the remembered file and a match in the folder, so it could appear twice
    // and must appear once. "notes.txt" has the wrong extension and must not be listed.
    for (const char* name : {"recent.FAV", "b.fav", "notes.txt"}) {
        QFile f(prefs.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FakeMenuHost host;
    host.Prefs_Dir = prefs.path() + "/";
    // The remembered file is stored as a bare name and completed with the preference folder. That
    // still holds further down, when the favourites are searched in another folder.
    host.prefs.WriteString("OpenWin.Favorites.HistoryPathName", "recent.FAV");
    // The file in use is the default one, named in another case.
    host.prefs.WriteString("OpenWin.Favorites.FavoriteName", prefs.path() + "/FAVORITE.INI");
    host.Reload();
    TFullPopupMenu menu(host, nullptr);
    SetFavorite(menu);
    QStringList lines = Lines(menu.Items());
    ASSERT_EQ(lines.size(), 3) << lines.join(", ").toStdString();
    EXPECT_EQ(lines[0], prefs.path() + "/Favorite.ini [x]");  // listed though it does not exist
    EXPECT_EQ(lines[1], prefs.path() + "/recent.FAV");
    EXPECT_EQ(lines[2], prefs.path() + "/b.fav");

    // Choosing a file makes it the one in use and the open favourites window reads it.
    static_cast<TMenuItem*>(menu.Items()->actions()[2])->trigger();
    EXPECT_EQ(host.st.stFavoriteName, prefs.path() + "/b.fav");
    EXPECT_EQ(host.prefs.ReadString("OpenWin.Favorites.FavoriteName"), prefs.path() + "/b.fav");
    EXPECT_EQ(host.Calls, QStringList({"LoadFavorite"}));
    // The path list behind the entries is emptied once a choice is made, so the entries need a new
    // SetFavorite call before they can be used again.
    EXPECT_TRUE(menu.masFav.isEmpty());

    // A favourites folder of the user's own is searched instead of the preference folder.
    QFile mine(user.filePath("Mine.FAV"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    host.prefs.WriteString("OpenWin.Favorites.PathUserFavorites", user.path());
    host.Reload();
    SetFavorite(menu);
    lines = Lines(menu.Items());
    // Still three lines: the default file, the remembered one and Mine.FAV. "b.fav" is gone
    // because its folder is no longer searched, and no earlier lines remain although the test did
    // not clear the menu.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], prefs.path() + "/recent.FAV");
    EXPECT_EQ(lines[2], user.path() + "/Mine.FAV");

    // A file made by the favourites window is the one ticked.
    host.st.stFavoriteName = user.path() + "/Mine.FAV";
    // The snapshot field was changed directly, with no preference written and no reload, so the
    // tick has to come from the snapshot and not from the stored name.
    SetFavorite(menu);
    EXPECT_EQ(Lines(menu.Items()).value(2), user.path() + "/Mine.FAV [x]");
}
