// The playlist's view on its own, against a small fake of the window and a real playlist driver: the
// panel's hooks reaching the window and playback, the editing commands acting on the grid's selection,
// the search bar and the switches the snapshot keeps, and a view with no panel yet doing nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/SettingsSnapshot.h"
#include "kit/QuietPlayback.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainPlayList.h"
#include "mainwindow/MapPrefs.h"
#include "mainwindow/PlayListPanel.h"
#include "playback/FakeHost.h"
#include "playback/Player.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

MapPrefs* gPrefs = nullptr;  // the store the view's switches go to; none when null
TCorePrefs* RigPrefs() {
    return gPrefs;
}

struct ListViewPlayback : QuietPlayback {
    void Stop() override { asked << "stop"; }
};

// The window as the view and the playlist driver reach it: what they asked for, in order.
struct ListViewRig : TListViewWindow, TListWindow, TSettingsRole, TWindowRole {
    QTemporaryDir dir;
    ListViewPlayback playback;
    TSettingsSnapshot st;
    MapPrefs prefs;
    QWidget parent;
    QStringList asked;
    int captions = 0;
    bool fullScreen = false;
    bool hasVideo = false;
    TMainListView view{*this, {*this}, &RigPrefs};
    TMainPlayList list{*this, {*this, *this, view}};

    ListViewRig() { gPrefs = &prefs; }
    ~ListViewRig() override { gPrefs = nullptr; }

    // Entries a.mkv, b.mkv, ... in the temporary folder.
    void Add(int count) {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << Path(i);
        list.Model().AddList(&paths, -1, QString(), false);
        ASSERT_EQ(list.PlCount(), count);
    }
    QString Path(int i) const { return dir.filePath(QString(QChar('a' + i)) + ".mkv"); }
    QStringList Order() const {
        QStringList names;
        for (int i = 0; i < list.PlCount(); ++i)
            names << QFileInfo(list.PlPath(i)).completeBaseName();
        return names;
    }

    // TListViewWindow
    TMainPlayList& List() const override { return const_cast<TMainPlayList&>(list); }
    TPlaybackRole& Playback() const override { return const_cast<ListViewPlayback&>(playback); }
    std::unique_ptr<TPlayListPanelHooks> MakePanelHooks() override {
        return std::make_unique<TPlayListPanelHooks>();
    }
    TModelManager* RunningModels() const override { return nullptr; }
    bool FullScreen() const override { return fullScreen; }
    bool LoadedHasVideo() const override { return hasVideo; }
    void SoundLoadExternal(const QString& path) override { asked << "sound " + path; }
    void SubsLoadExternal(const QString& path) override { asked << "subtitles " + path; }
    void FileOSDInfo() override { asked << "file note"; }
    TPlayListWindows* PlayListWindowsIfMade() const override { return nullptr; }
    TfrAdvPList* AdvancedPlayList() override {
        asked << "advanced window";
        return nullptr;
    }

    // TListWindow
    int GridSelIndex() const override { return view.Grid() ? view.Grid()->SelIndex : -1; }
    void GridSelect(int index) override { view.Grid()->SelectItem(index); }
    bool PlayGridSelection() override { return false; }
    void OpenEntryNow(int index, TOpenStart) override { asked << "open " + QString::number(index); }
    void StepNext() override {}
    void StepPrev() override {}
    QStringList RecentMedia() const override { return {}; }
    bool FolderViewPlays(const QString&) override { return false; }
    void ShowResumedPosition() override {}

    // The roles
    TSettingsSnapshot& Snapshot() override { return st; }
    QString StartupError() const override { return {}; }
    void SetCaption(const QString&) override { ++captions; }
};

}  // namespace

// Before the window builds the panel the view has no grid: the grid's commands do nothing, the search bar
// reads as hidden, and the switches still reach the snapshot.
TEST(MainListView, WithNoPanelYetTheCommandsDoNothingAndTheSwitchesReachTheSnapshot) {
    ListViewRig rig;
    rig.Add(2);
    EXPECT_FALSE(rig.view.PlGridExists());
    EXPECT_EQ(rig.view.PlayListPanel(), nullptr);
    rig.view.PlSelectAll();
    rig.view.PlDeleteSelected();
    rig.view.PlMoveDown();
    rig.view.PlRepaint();
    rig.view.PlRowsAppended();
    rig.view.PlSettingsRead();
    rig.view.PlGridClear();
    rig.view.RefreshPlaylistButtons();
    rig.view.DetachFromModels();
    EXPECT_EQ(rig.list.PlCount(), 2);
    EXPECT_TRUE(rig.view.PlSelectedPaths().isEmpty());

    rig.st.stSearchBoxVisible = true;
    EXPECT_FALSE(rig.view.ShowSearchBox(true));
    EXPECT_FALSE(rig.st.stSearchBoxVisible);
    for (bool on : {true, false}) {
        rig.view.SetShowBookmarks(on);
        EXPECT_EQ(rig.st.stShowBookmarks, on);
    }
}

// What the panel asks of the window goes to the window, playback and the playlist driver; a click's open
// is posted by the driver and reaches the window from the event loop.
TEST(MainListView, ThePanelsHooksReachTheWindowPlaybackAndTheList) {
    ListViewRig rig;
    FakeHost host;
    TPlayer player{host};
    rig.playback.player = &player;
    rig.Add(3);
    TPlayListPanel* panel = rig.view.MakePanel(&rig.parent);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(rig.view.Grid(), panel->PlayGrid);
    TPlayListPanelHooks& hooks = *rig.view.PanelHooks();

    hooks.StopMedia();
    hooks.SeekTo(1500);
    EXPECT_EQ(rig.playback.asked, (QStringList{"stop", "seek 1500"}));

    hooks.SubsLoadExternal("x.srt");
    hooks.SoundLoadExternal("x.mka");
    hooks.FileOSDInfo();
    hooks.PlayEntry(2, -1, true);
    EXPECT_TRUE(rig.list.PlBusy());
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.asked, (QStringList{"subtitles x.srt", "sound x.mka", "file note", "open 2"}));

    for (bool on : {true, false}) {
        rig.fullScreen = on;
        rig.hasVideo = !on;
        EXPECT_EQ(hooks.FullScreen(), on);
        EXPECT_EQ(hooks.LoadedHasVideo(), !on);
    }
    EXPECT_EQ(hooks.Prefs(), &rig.prefs);
}

// The editing commands act on the grid's selection as its keys do, and an edit shows in the caption.
TEST(MainListView, TheEditingCommandsActOnTheGridsSelection) {
    ListViewRig rig;
    rig.Add(4);
    rig.view.MakePanel(&rig.parent);
    ASSERT_TRUE(rig.view.PlGridExists());

    rig.view.PlSelectAll();
    EXPECT_EQ(rig.view.PlSelectedPaths().size(), 4);

    rig.list.PlSelect(2);
    EXPECT_EQ(rig.view.PlSelectedPaths(), QStringList{rig.Path(2)});
    rig.view.PlMoveUp();
    EXPECT_EQ(rig.Order(), (QStringList{"a", "c", "b", "d"}));
    rig.view.PlMoveDown();
    rig.view.PlMoveDown();
    EXPECT_EQ(rig.Order(), (QStringList{"a", "b", "d", "c"}));
    EXPECT_EQ(rig.captions, 3);

    EXPECT_FALSE(rig.view.SelectedEntrySkipped());
    rig.view.PlSetSkippedSelected();
    EXPECT_TRUE(rig.view.SelectedEntrySkipped());
    rig.list.PlSelect(0);
    EXPECT_FALSE(rig.view.SelectedEntrySkipped());

    rig.view.PlDeleteSelected();
    EXPECT_EQ(rig.Order(), (QStringList{"b", "d", "c"}));
    EXPECT_EQ(rig.captions, 4);

    rig.view.PlShuffle();
    EXPECT_EQ(rig.asked, QStringList{"advanced window"});  // its shuffle switch would show the new state
    EXPECT_EQ(rig.list.PlCount(), 3);
}

// The search bar shows and hides with its command, and the snapshot keeps what it last was; the
// extension column's switch flips in the store and the snapshot, and stays with no store.
TEST(MainListView, TheSearchBarAndTheExtensionColumnSwitchAndTheSnapshotKeepsThem) {
    ListViewRig rig;
    TPlayListPanel* panel = rig.view.MakePanel(&rig.parent);
    ASSERT_TRUE(panel->pnPlayListBottom2->isHidden());
    for (bool shown : {true, false, true}) {
        EXPECT_EQ(rig.view.ShowSearchBox(shown), shown);
        EXPECT_EQ(panel->pnPlayListBottom2->isHidden(), !shown);
        EXPECT_EQ(rig.st.stSearchBoxVisible, shown);
    }

    const bool before = rig.st.stPL_ShowPlExt;
    rig.view.ToggleExtensionColumn();
    EXPECT_EQ(rig.st.stPL_ShowPlExt, !before);
    EXPECT_EQ(rig.prefs.ReadBool("Nastr.Pl.ShowPlExt"), !before);
    gPrefs = nullptr;
    rig.view.ToggleExtensionColumn();
    EXPECT_EQ(rig.st.stPL_ShowPlExt, !before);
}
