#include <gtest/gtest.h>

#include "browse/PickerHandover.h"
#include "tests/browse/FakeBrowseHost.h"

using namespace qv;

namespace {

struct Picker {
    FakeBrowseHost host;
    TPickerState state;
    TPickerHandover handover{host, state};
    Picker(int replacing, const QStringList& playlist) {
        host.FPrefs.WriteInteger("PlayList.AddReplacing", replacing);
        host.Playlist = playlist;
    }
};

}  // namespace

// Which first add empties the playlist: the preference against the command that opened the picker.
TEST(PickerHandover, FirstAddReplacesByPreferenceAndCommand) {
    struct Row {
        int replacing;
        bool openCommand;
        bool emptied;
    };
    const Row rows[] = {{0, true, false},  {0, false, false}, {1, true, true},
                        {1, false, false}, {2, true, true},   {2, false, true}};
    for (const Row& row : rows) {
        Picker p(row.replacing, {"/m/old.mkv"});
        p.state.OpenCommand();
        if (!row.openCommand)  // an Add command after an Open command whose picker added nothing
            p.state.AddCommand();
        p.handover.AddAll({"/m/new1.mkv", "/m/new2.mkv"}, "*");
        const QStringList expected = row.emptied ? QStringList{"/m/new1.mkv", "/m/new2.mkv"}
                                                 : QStringList{"/m/old.mkv", "/m/new1.mkv", "/m/new2.mkv"};
        EXPECT_EQ(p.host.Playlist, expected) << row.replacing << row.openCommand;
        EXPECT_FALSE(p.state.OneAdd);
        EXPECT_EQ(p.host.Played, row.emptied ? QList<int>{0} : QList<int>{}) << row.replacing;

        // The second add of the same dialog appends and starts nothing more.
        p.handover.AddAll({"/m/new3.mkv"}, "*");
        EXPECT_EQ(p.host.Playlist.last(), "/m/new3.mkv");
        EXPECT_EQ(p.host.Clears, row.emptied ? 1 : 0);
        EXPECT_EQ(p.host.Played.size(), row.emptied ? 1 : 0);
    }
}

TEST(PickerHandover, AddSelectedHoldsSubtitlesBackForThePlayingFile) {
    Picker p(0, {"/m/film.mkv"});
    p.host.Loaded = "/m/film.mkv";
    p.handover.AddSelected({"/m/film.en.srt", "/m/film.de.srt"}, "*", true);
    EXPECT_EQ(p.host.Playlist, QStringList{"/m/film.mkv"});
    EXPECT_EQ(p.host.Subtitles, QStringList{"/m/film.de.srt"});
    EXPECT_EQ(p.state.CountPlay, 0);

    // With nothing loaded, a subtitle has no file to go to.
    Picker idle(0, {"/m/film.mkv"});
    idle.handover.AddSelected({"/m/film.en.srt"}, "*", true);
    EXPECT_TRUE(idle.host.Subtitles.isEmpty());
    EXPECT_EQ(idle.host.PlCount(), 1);
}

TEST(PickerHandover, AddSelectedStartsPlaybackOnlyFromAnEmptyPlaylist) {
    Picker empty(0, {});
    empty.handover.AddSelected({}, "*", true);
    EXPECT_EQ(empty.state.CountPlay, 1);  // the Open command must not start anything afterwards
    EXPECT_TRUE(empty.host.Played.isEmpty());

    Picker fresh(0, {});
    fresh.handover.AddSelected({"/m/a.mkv", "/m/b.mkv"}, "*.mkv", false);
    EXPECT_EQ(fresh.host.Played, QList<int>{0});
    EXPECT_EQ(fresh.host.LastFilter, "*.mkv");

    // A non-empty playlist: one file played by close-after-add when nothing is loaded.
    Picker one(0, {"/m/x.mkv"});
    one.handover.AddSelected({"/m/a.mkv"}, "*", true);
    EXPECT_EQ(one.host.Played, QList<int>{1});
    EXPECT_EQ(one.state.CountPlay, 1);

    Picker busy(0, {"/m/x.mkv"});
    busy.host.Loaded = "/m/x.mkv";
    busy.handover.AddSelected({"/m/a.mkv"}, "*", true);
    EXPECT_TRUE(busy.host.Played.isEmpty());
    EXPECT_EQ(busy.state.CountPlay, 1);
}

TEST(PickerHandover, DoubleClickPlaysNewOrExistingEntry) {
    Picker added(0, {"/m/x.mkv"});
    added.handover.DoubleClickFile("/m/a.mkv", "*", true);
    EXPECT_EQ(added.host.Played, QList<int>{1});

    // The playlist refuses the duplicate: the entry that is there plays.
    Picker existing(0, {"/m/a.mkv", "/m/b.mkv"});
    existing.handover.DoubleClickFile("/m/b.mkv", "*", true);
    EXPECT_EQ(existing.host.PlCount(), 2);
    EXPECT_EQ(existing.host.Played, QList<int>{1});
    EXPECT_EQ(existing.state.CountPlay, 1);

    // Option off: added and selected, nothing plays, and the Open command starts nothing either.
    Picker off(0, {});
    off.state.OpenCommand();
    EXPECT_FALSE(off.handover.DoubleClickFile("/m/a.mkv", "*", false));
    EXPECT_TRUE(off.host.Played.isEmpty());
    EXPECT_EQ(off.host.Selected, 0);
    EXPECT_EQ(off.state.CountPlay, 1);
}

// A double-clicked list file plays the first entry it names where that stands, not the entry at the
// playlist's old end; a list with nothing readable plays nothing, and the Open command starts nothing after.
TEST(PickerHandover, DoubleClickOnAListPlaysItsFirstEntry) {
    const struct {
        const char* name;
        QStringList playlist, listed;
        QList<int> played;
        int count;
    } cases[] = {
        {"new entries", {"/m/x.mkv"}, {"/m/a.mkv", "/m/b.mkv"}, {1}, 3},
        {"its first held already", {"/m/a.mkv", "http://radio/live"}, {"/m/a.mkv", "/m/b.mkv"}, {0}, 3},
        {"all held already", {"http://radio/live", "/m/b.mkv", "/m/a.mkv"}, {"/m/a.mkv", "/m/b.mkv"}, {2}, 3},
        {"nothing readable", {"/m/x.mkv", "http://radio/live"}, {}, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picker p(0, c.playlist);
        p.state.OpenCommand();
        p.host.ListFiles.insert("/m/films.m3u", c.listed);
        EXPECT_FALSE(p.handover.DoubleClickFile("/m/films.m3u", "*", true));
        EXPECT_EQ(p.host.Played, c.played);
        EXPECT_EQ(p.host.PlCount(), c.count);
        EXPECT_EQ(p.state.CountPlay, 1) << "the Open command starts nothing afterwards";
    }
}

TEST(PickerHandover, DoubleClickOnSubtitleGoesToThePlayingFileAndCloses) {
    Picker p(2, {"/m/film.mkv"});
    p.state.OpenCommand();
    p.host.Loaded = "/m/film.mkv";
    EXPECT_TRUE(p.handover.DoubleClickFile("/m/film.srt", "*", true));
    EXPECT_EQ(p.host.Subtitles, QStringList{"/m/film.srt"});
    EXPECT_EQ(p.host.Playlist, QStringList{"/m/film.mkv"});  // not emptied, not added
    EXPECT_TRUE(p.state.OneAdd);
}

TEST(PickerHandover, AddFolderStartsFromEmptyPlaylist) {
    Picker p(1, {"/m/old.mkv"});
    p.state.OpenCommand();
    p.handover.AddFolderTree("/music", "*.mkv");
    EXPECT_EQ(p.host.Playlist, QStringList({"/music/a.mkv", "/music/b.mkv"}));
    EXPECT_EQ(p.host.Played, QList<int>{0});
    EXPECT_EQ(p.host.LastFilter, "*.mkv");
}

TEST(PickerHandover, FilterMatchesWholeExtensions) {
    struct Row {
        const char* name;
        const char* filter;
        bool taken;
    };
    const Row rows[] = {
        {"song.MP3", "*.mp;*.ogg", false},  // ".mp" is not ".mp3"
        {"song.MP3", "*.mp3;*.ogg", true}, {"song.ogg", "*.mp3;*.ogg;", true},
        {"README", "*.mp3", false},        {"README", "*", true},
        {"clip.mkv", "*.*", true},         {"clip.mkv", "", true},
        {"clip.mkv.part", "*.mkv", false}, {"clip.mkv", "clip*", true},
        {"x.mkv", "*.mkv *.avi", true},    {"x.avi", "*.MKV, *.AVI", true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TPickerHandover::FilterTakes(row.name, row.filter), row.taken)
            << row.name << " " << row.filter;
}

TEST(PickerHandover, AddAllTakesOnlyWhatTheFilterShows) {
    Picker p(0, {});
    p.handover.AddAll({"/m/a.mp3", "/m/b.mpc", "/m/c", "/m/d.MP3"}, "*.mp3");
    EXPECT_EQ(p.host.Playlist, QStringList({"/m/a.mp3", "/m/d.MP3"}));
}

// While another list comes in, picks wait for it: nothing reaches the playlist until it is in, then each
// pick is added in the order made, even when its picker is gone by then, and the double-clicked file plays.
TEST(PickerHandover, PicksWhileAListComesInWaitAndFollowInOrder) {
    Picker p(0, {"/m/list 1.mkv"});
    p.host.ListComingIn = true;
    {
        TPickerHandover closedPicker{p.host, p.state};
        closedPicker.AddSelected({"/m/a.mkv", "/m/b.mkv"}, "*", false);
    }
    p.handover.AddFolderTree("/m/tree", "*");
    EXPECT_FALSE(p.handover.DoubleClickFile("/m/c.mkv", "*", true));
    EXPECT_EQ(p.host.Playlist, QStringList{"/m/list 1.mkv"});
    p.host.Playlist << "/m/list 2.mkv";  // the rest of the list
    p.host.ListIn();
    EXPECT_EQ(p.host.Playlist, (QStringList{"/m/list 1.mkv", "/m/list 2.mkv", "/m/a.mkv", "/m/b.mkv",
                                            "/m/tree/a.mkv", "/m/tree/b.mkv", "/m/c.mkv"}));
    EXPECT_EQ(p.host.Played, QList<int>{6});
}
