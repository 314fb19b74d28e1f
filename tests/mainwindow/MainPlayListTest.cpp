// The playlist driver on its own, against small fakes of the window and the roles it uses: an entry's
// open posted to the event loop and the busy flag meanwhile, the repeat switch it owns, the playing entry
// as the player reads and writes it, the per-file memory of where a film stopped, and the recent-media
// list played from the playlist.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "core/SettingsSnapshot.h"
#include "kit/QuietPlayback.h"
#include "kit/WaitUntil.h"
#include "mainwindow/MainPlayList.h"
#include "playback/FakeHost.h"
#include "playback/Player.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

// The window: the grid's row, the opens and steps it was asked for, in order.
struct ListFakeWindow : TListWindow {
    QuietPlayback& playback;
    int gridRow = -1;
    bool playlistShown = false;
    bool folderViewShown = false;
    QStringList recent;
    QStringList asked;

    explicit ListFakeWindow(QuietPlayback& p) : playback(p) {}
    TPlaybackRole& Playback() const override { return playback; }
    int GridSelIndex() const override { return gridRow; }
    void GridSelect(int index) override { gridRow = index; }
    bool PlayGridSelection() override {
        if (playlistShown)
            asked << "grid plays its selection";
        return playlistShown;
    }
    void OpenEntryNow(int index, TOpenStart) override { asked << "open " + QString::number(index); }
    void StepNext() override { asked << "next"; }
    void StepPrev() override { asked << "previous"; }
    QStringList RecentMedia() const override { return recent; }
    bool FolderViewPlays(const QString& path) override {
        if (folderViewShown)
            asked << "folder view plays " + path;
        return folderViewShown;
    }
    void ShowResumedPosition() override { asked << "position note"; }
};

// The settings, the caption and the grid's repaints as the list reaches them.
struct ListFakeRoles : TSettingsRole, TWindowRole, TListViewRole {
    TSettingsSnapshot st;
    int captions = 0;
    int repaints = 0;

    TSettingsSnapshot& Snapshot() override { return st; }
    QString StartupError() const override { return {}; }
    void SetCaption(const QString&) override { ++captions; }
    void PlRepaint() override { ++repaints; }
    void RefreshPlaylistButtons() override {}
};

struct ListRig {
    QTemporaryDir dir;
    FakeHost host;
    TPlayer player{host};
    QuietPlayback playback;
    ListFakeWindow window{playback};
    ListFakeRoles roles;
    TMainPlayList list{window, {roles, roles, roles}};

    // Entries a.mkv, b.mkv, ... in the temporary folder.
    void Add(int count) {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << dir.filePath(QString(QChar('a' + i)) + ".mkv");
        list.Model().AddList(&paths, -1, QString(), false);
        ASSERT_EQ(list.PlCount(), count);
    }
    // The entry at index plays: the player's file is loaded.
    void Playing(int index) {
        list.PlSetPlayPos(index);
        playback.loaded = list.PlPath(index);
    }
};

}  // namespace

// An entry opens from the event loop, never inside the caller: the list reads as busy until then, and the
// window is asked to open it once. An index out of the list, or no player to open with, opens nothing.
TEST(MainPlayList, AnEntryOpensFromTheEventLoopAndTheListIsBusyMeanwhile) {
    struct Case {
        const char* name;
        int index;
        bool player;
        bool posted;
        QStringList opened;
    };
    const Case cases[] = {
        {"an entry", 1, true, true, {"open 1"}},
        {"past the end", 3, true, false, {}},
        {"before the start", -1, true, false, {}},
        {"no player yet", 0, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListRig rig;
        rig.Add(3);
        rig.playback.player = c.player ? &rig.player : nullptr;
        rig.list.PlPlayEntry(c.index);
        EXPECT_EQ(rig.list.PlBusy(), c.posted);
        EXPECT_TRUE(rig.window.asked.isEmpty());
        QCoreApplication::processEvents();
        EXPECT_FALSE(rig.list.PlBusy());
        EXPECT_EQ(rig.window.asked, c.opened);
    }
}

// The repeat switch is the list's: it starts as stored, a change goes to the settings and the caption
// (which shows it), and the end of a file reads it from here.
TEST(MainPlayList, TheRepeatSwitchStartsAsStoredAndAChangeReachesTheSettingsAndTheCaption) {
    ListRig rig;
    rig.roles.st.stRepeat = true;
    EXPECT_FALSE(rig.list.RepeatDown());
    rig.list.Initialize();
    EXPECT_TRUE(rig.list.RepeatDown());

    rig.list.SetRepeatDown(false);
    EXPECT_FALSE(rig.list.RepeatDown());
    EXPECT_FALSE(rig.roles.st.stRepeat);
    EXPECT_EQ(rig.roles.captions, 1);
    // Storing the switch elsewhere does not change the list's.
    rig.roles.st.stRepeat = true;
    EXPECT_FALSE(rig.list.RepeatDown());
}

// The playing entry is the entry at the play position while a file is loaded; what the player learns of
// the file goes to that entry, and its title reads as the caption shows it.
TEST(MainPlayList, ThePlayerWritesWhatItLearnsToTheEntryAtThePlayPosition) {
    ListRig rig;
    rig.Add(2);
    rig.list.PlSetPlayPos(1);
    EXPECT_EQ(rig.list.PlayingEntry(), nullptr) << "nothing is loaded yet";
    ASSERT_TRUE(rig.list.playingEntry().has_value()) << "the player opens the entry at the play position";
    EXPECT_EQ(rig.list.playingEntry()->fileName, rig.list.PlPath(1));
    EXPECT_EQ(rig.list.playingTitle(), "b.mkv");

    rig.Playing(1);
    TPlayEntry* playing = rig.list.PlayingEntry();
    ASSERT_EQ(playing, rig.list.Model().GetEntryByIndex(1));
    rig.list.setEntryAV(true, false);
    rig.list.setEntryHash("0123456789ABCDEF");
    rig.list.setEntryTitles("Song", "Band");
    EXPECT_TRUE(playing->HasVideo);
    EXPECT_FALSE(playing->HasAudio);
    EXPECT_EQ(playing->Hash64k, "0123456789ABCDEF");
    EXPECT_EQ(rig.list.playingTitle(), "Band - Song");
    const TPlayEntry* other = rig.list.Model().GetEntryByIndex(0);
    EXPECT_TRUE(other->Hash64k.isEmpty());
    EXPECT_TRUE(other->Title.isEmpty());

    // A selection counts for the open only while nothing is at the play position.
    rig.list.PlSetPlayPos(-1);
    rig.window.gridRow = 1;
    EXPECT_TRUE(rig.list.selectEntryForOpen());
    EXPECT_EQ(rig.list.PlPlayPos(), 1);
}

// Where a film stopped goes to its per-file record, less the resume margin; resuming seeks there and shows
// the position note. With nothing loaded, resuming plays the shown playlist's selection, or just plays.
TEST(MainPlayList, ARememberedPositionIsWhereTheFilmResumes) {
    ListRig rig;
    rig.Add(1);
    rig.roles.st.stOnOpenSeekLastPos = true;
    rig.list.ApplySettings();
    rig.list.LoadMediaSettings(QDir(rig.dir.path()).absolutePath() + '/');
    rig.Playing(0);
    rig.list.setEntryHash("00000000DEADBEEF");
    rig.playback.player = &rig.player;
    rig.playback.position = 90000;

    rig.list.RememberPlayPosition();
    const qint64 kept = rig.player.ResumePosition(90000);
    EXPECT_TRUE(rig.list.hasMediaRecord("00000000DEADBEEF"));
    EXPECT_EQ(rig.list.mediaAttr("00000000DEADBEEF", "PlayPos"), QString::number(kept));

    rig.list.SeekToLastPosition();
    EXPECT_EQ(rig.playback.asked, QStringList{"seek " + QString::number(kept)});
    EXPECT_EQ(rig.window.asked, QStringList{"position note"});

    rig.playback.loaded.clear();
    rig.playback.asked.clear();
    rig.window.asked.clear();
    rig.list.SeekToLastPosition();
    EXPECT_EQ(rig.playback.asked, QStringList{"play"});
    rig.window.playlistShown = true;
    rig.list.SeekToLastPosition();
    EXPECT_EQ(rig.window.asked, QStringList{"grid plays its selection"});
    EXPECT_EQ(rig.playback.asked, QStringList{"play"});
}

// A recent file plays from the list when the list has it (letter case aside), else it joins the end and
// plays there; the folder view, when shown, takes it instead. An index past the list does nothing.
TEST(MainPlayList, ARecentFilePlaysFromTheListOrJoinsIt) {
    struct Case {
        const char* name;
        int index;
        bool folderView;
        int count;
        QStringList asked;
    };
    const Case cases[] = {
        {"in the list", 0, false, 2, {"open 1"}},
        {"not in the list", 1, false, 3, {"open 2"}},
        {"the folder view shows", 1, true, 2, {"folder view plays /films/new.mkv"}},
        {"past the recent list", 2, false, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListRig rig;
        rig.Add(2);
        rig.playback.player = &rig.player;
        rig.window.recent = {rig.list.PlPath(1).toUpper(), "/films/new.mkv"};
        rig.window.folderViewShown = c.folderView;
        rig.list.MHPlaySel(c.index);
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.list.PlCount(), c.count);
        EXPECT_EQ(rig.window.asked, c.asked);
    }
}
