/*
 * Checks how TPlayControl starts playlist entries, with a fake environment in place of the window,
 * the disk and the media engine. A test fills the fake's playlist and file state, calls PlayEntry
 * or Play, and then compares the recorded calls or the changed playlist and bookmarks.
 * TPlayControl objects are temporaries, so whatever must outlast a call, such as a start whose
 * open goes on, is kept in the environment. For such a start the test itself ends the open and
 * then hands the waiting rest to FinishStart.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "playlist/PlayControl.h"

namespace {

// Keeps the state TPlayControl asks for in plain containers, which the tests set and read
// directly. Files exist unless they are listed in missing, and drives are always ready, so a test
// names only what is wrong.
class FakePlayEnv : public TPlayControlEnv {
public:
    QStringList paths;
    QSet<QString> missing;
    QSet<int> broken;
    QStringList similar;
    QStringList chapters;
    QList<QPair<qint64, QString>> bookmarks;  // of the playing entry
    int playPos = -1;
    bool busy = false;
    QString loaded;
    // Holds the calls in the order they came, so comparing the whole list also checks the order.
    // The tests' filter("open") picks entries by substring, while contains("alert") needs a whole
    // entry to match.
    QStringList calls;

    int Count() const override { return paths.size(); }
    int PlayPos() const override { return playPos; }
    void SetPlayPos(int index) override { playPos = index; }
    // value() gives an empty string for an index outside the list, so asking for the path of entry
    // -1 does no harm. BookmarkPos below has no such guard and needs a valid bookmark number.
    QString Path(int index) const override { return paths.value(index); }
    bool IsURL(int index) const override { return paths.value(index).contains("://"); }
    bool IsBroken(int index) const override { return broken.contains(index); }
    void SetBroken(int index, bool value) override {
        if (value) {
            broken.insert(index);
        } else {
            broken.remove(index);
        }
    }
    void ClearShouldBePlayed(int) override {}
    int BookmarksCount(int) const override { return bookmarks.size(); }
    qint64 BookmarkPos(int, int bookmark) const override { return bookmarks[bookmark].first; }
    // Either the same position or the same title counts as a match, so a chapter at 7000 is a
    // duplicate of a bookmark there even under another name.
    bool BookmarkExists(int, qint64 pos, const QString& title) const override {
        for (const auto& b : bookmarks) {
            if (b.first == pos || b.second == title)
                return true;
        }
        return false;
    }
    void AddBookmark(int, qint64 pos, const QString& title) override { bookmarks.append({pos, title}); }
    bool EntryExists(const QString& path) const override { return paths.contains(path); }
    // Keeps playPos on the same entry: with entry 2 playing, an insert at 1 or 2 moves it to 3,
    // and an insert at 3 leaves it at 2.
    void InsertPath(int index, const QString& path) override {
        paths.insert(index, path);
        if (playPos >= index)
            ++playPos;
    }
    QStringList SimilarFolderFiles(const QString&) const override { return similar; }
    bool FileExists(const QString& path) const override { return !missing.contains(path); }
    bool DriveReady(const QString&) const override { return true; }
    void UpdateSeparateWindow() override {}
    void RadioChecksAfterOpen() override {}
    bool Busy() const override { return busy; }
    void SetBusy(bool value) override { busy = value; }
    QString LoadedFileName() const override { return loaded; }
    void StopPlayback() override {
        loaded.clear();
        calls << "stop";
    }
    void StopMedia() override { calls << "stopmedia"; }
    // Writes the start into the record as text, for example "open /m/0.mkv from 68000 paused"; a
    // start without a position that is not paused leaves just the path.
    void OpenFile(const QString& path, TOpenStart start) override {
        calls << "open " + path + (start.Position ? " from " + QString::number(*start.Position) : QString()) +
                     (start.State == TOpenStart::TState::Paused ? " paused" : "");
        if (opensAside)
            pending = path;  // loaded when the test ends the open
        else
            loaded = path;
    }
    // Stays true from an OpenFile with opensAside set until the test empties pending, which is how
    // the test decides when the open ends.
    bool OpenPending() const override { return !pending.isEmpty(); }
    bool opensAside = false;
    QString pending;
    qint64 Duration() const override { return 5000; }
    void SetEntryDuration(int, qint64) override {}
    void Play() override { calls << "play"; }
    QStringList ChapterNames() const override { return chapters; }
    void AlertFileIsBroken() override { calls << "alert"; }
    void UpdateHistoryPath(const QString& folder) override { calls << "recent " + folder; }
    void AfterOpen() override { calls << "selected"; }
};

}  // namespace

TEST(PlayControl, PlayEntryIndexRules) {
    FakePlayEnv env;
    env.paths = {"/m/a.mkv", "/m/b.mkv"};
    // A negative index starts the first entry instead of being refused.
    TPlayControl(env, {}).PlayEntry(-3, -1, true);
    EXPECT_EQ(env.calls.filter("open"), QStringList{"open /m/a.mkv"});
    env.calls.clear();
    TPlayControl(env, {}).PlayEntry(2, -1, true);  // at Count: nothing
    EXPECT_TRUE(env.calls.isEmpty());
}

TEST(PlayControl, BrokenEntriesAndSkipping) {
    struct Case {
        const char* name;
        QSet<QString> missing;
        bool skip;
        QStringList opens;
        bool alerted;
    };
    // Play() starts from entry 0 in every case. The third case shows that a missing file raises
    // the alert even when a later entry then plays.
    const Case cases[] = {
        {"present file plays", {}, false, {"open /m/0.mkv"}, false},
        {"missing, no skipping: nothing starts", {"/m/0.mkv"}, false, {}, true},
        {"missing 0 and 1, skipping: entry 2 starts",
         {"/m/0.mkv", "/m/1.mkv"},
         true,
         {"open /m/2.mkv"},
         true},
        {"all missing, skipping: nothing starts", {"/m/0.mkv", "/m/1.mkv", "/m/2.mkv"}, true, {}, true},
    };
    for (const Case& c : cases) {
        FakePlayEnv env;
        env.paths = {"/m/0.mkv", "/m/1.mkv", "/m/2.mkv"};
        env.missing = c.missing;
        TPlayControlSettings settings;
        settings.PlaylistSkipBrokens = c.skip;
        env.playPos = 0;
        TPlayControl(env, settings).Play();
        EXPECT_EQ(env.calls.filter("open"), c.opens) << c.name;
        EXPECT_EQ(env.calls.contains("alert"), c.alerted) << c.name;
    }
    FakePlayEnv back;  // a broken entry whose file came back plays and is no longer broken
    back.paths = {"/m/0.mkv"};
    back.broken = {0};
    TPlayControl(back, {}).PlayEntry(0, -1, true);
    EXPECT_TRUE(back.broken.isEmpty());
    EXPECT_EQ(back.loaded, "/m/0.mkv");
}

TEST(PlayControl, BookmarkAndChapters) {
    FakePlayEnv env;
    env.paths = {"/m/a.mkv"};
    env.bookmarks = {{1000, "x"}, {7000, "y"}};
    // [0:01:30] is 90 seconds, so a bookmark at 90000 is added under the full chapter name.
    // [0:00:07] is 7000, where "y" already stands, so it is left out.
    env.chapters = {"[0:01:30] Chapter 2", "Intro", "[0:00:07] dup"};
    TPlayControlSettings settings;
    settings.BookmarkMkv = true;
    TPlayControl(env, settings).PlayEntry(0, 1, true);
    EXPECT_EQ(env.calls.filter("open"), QStringList{"open /m/a.mkv from 7000"})
        << "the bookmark is the open's start";
    ASSERT_EQ(env.bookmarks.size(), 3);  // "Intro" does not parse; 7000 exists already
    EXPECT_EQ(env.bookmarks.last(), qMakePair(qint64(90000), QString("[0:01:30] Chapter 2")));
    // 1 hour, 2 minutes and 3 seconds are 3600 + 120 + 3 = 3723 seconds, or 3723000 ms. The title
    // after the bracket may be missing, but a part that is no number gives no position.
    EXPECT_EQ(TPlayControl::ChapterPosition("[1:02:03]x"), 3723000);
    EXPECT_EQ(TPlayControl::ChapterPosition("[1:02:03]"), 3723000);
    EXPECT_EQ(TPlayControl::ChapterPosition("[a:02:03] x"), std::nullopt);
}

// An open that goes on after OpenFile returned: the start's last steps (duration, playback, the
// bookmark, chapter bookmarks, the recent folder) wait for its end, and run once, for the file loaded.
TEST(PlayControl, AStartWhoseOpenGoesOnTakesItsLastStepsWhenTheOpenEnds) {
    FakePlayEnv env;
    env.paths = {"/m/a.mkv"};
    env.bookmarks = {{1000, "x"}, {7000, "y"}};
    env.chapters = {"[0:01:30] Chapter 2"};
    env.opensAside = true;
    TPlayControlSettings settings;
    settings.BookmarkMkv = true;
    settings.RecentFolders = true;
    TPlayControl(env, settings).PlayEntry(0, 1, true);
    // The whole list is compared, so a "play" or "recent" that came before the open ended would
    // fail here.
    EXPECT_EQ(env.calls, QStringList{"open /m/a.mkv from 7000"});
    ASSERT_TRUE(env.WaitingStart);

    // Ends the open as a success: the pending path becomes the loaded file, and OpenPending turns
    // false before FinishStart asks for it.
    env.loaded = std::exchange(env.pending, QString());
    // The rest is taken out of the environment before it runs, so the last check of this part
    // would catch a FinishStart that left a start waiting again.
    const TPlayStartRest rest = *std::exchange(env.WaitingStart, std::nullopt);
    TPlayControl(env, settings).FinishStart(rest);
    EXPECT_EQ(env.calls, (QStringList{"open /m/a.mkv from 7000", "play", "selected", "recent /m/"}));
    EXPECT_EQ(env.bookmarks.size(), 3);
    EXPECT_FALSE(env.WaitingStart);

    // An open that failed: the steps of a loaded file are left out, the others still run.
    env.calls.clear();
    // The file loaded by the first part has to go, or the failed open below would look like a
    // success.
    env.loaded.clear();
    env.busy = false;  // as the window's OpenFile leaves it
    TPlayControl(env, settings).PlayEntry(0, 1, true);
    // Ends the open without setting loaded, which is what a failure looks like to FinishStart;
    // "play" is then absent from the calls.
    env.pending.clear();
    TPlayControl(env, settings).FinishStart(*std::exchange(env.WaitingStart, std::nullopt));
    EXPECT_EQ(env.calls, (QStringList{"open /m/a.mkv from 7000", "selected", "recent /m/"}));
}

// A start is the asked entry's: it goes with that entry's open, and an entry played instead of it (it has
// gone, and the list steps over missing files) starts as its own.
TEST(PlayControl, AStartGoesWithTheAskedEntryAlone) {
    const struct {
        const char* Name;
        QSet<QString> Missing;
        QString Opens;
    } cases[] = {
        {"the entry is there", {}, "open /m/0.mkv from 68000 paused"},
        {"it has gone: the next one opens plain", {"/m/0.mkv"}, "open /m/1.mkv"},
    };
    for (const auto& c : cases) {
        FakePlayEnv env;
        env.paths = {"/m/0.mkv", "/m/1.mkv"};
        env.missing = c.Missing;
        TPlayControlSettings settings;
        settings.PlaylistSkipBrokens = true;
        // The second case skips the missing entry 0, and entry 1 opens with neither the position
        // 68000 nor the paused state.
        TPlayControl(env, settings).PlayEntry(0, -1, true, TOpenStart::PausedAt(68000));
        EXPECT_EQ(env.calls.filter("open"), QStringList{c.Opens}) << c.Name;
    }
}

TEST(PlayControl, SimilarFilesAreMergedInOrder) {
    FakePlayEnv env;
    env.paths = {"/s/ep 04.avi", "/s/ep 05.avi", "/s/ep 07.avi", "/x/other.mkv"};
    // Given out of order on purpose of the check: 06 must land between 05 and 07, and 08 after 07
    // but before the unrelated film. 04 is in the list already and must not appear twice.
    env.similar = {"/s/ep 08.avi", "/s/ep 06.avi", "/s/ep 04.avi", "/s/Notes.avi"};
    TPlayControlSettings settings;
    settings.SearchForSimilarFiles = 1;
    TPlayControl(env, settings).PlayEntry(1, -1, true);
    // A file like no entry (the folder search took every file) goes at the end.
    EXPECT_EQ(env.paths, QStringList({"/s/ep 04.avi", "/s/ep 05.avi", "/s/ep 06.avi", "/s/ep 07.avi",
                                      "/s/ep 08.avi", "/x/other.mkv", "/s/Notes.avi"}));
}

TEST(PlayControl, AutoSeekFilePreference) {
    QTemporaryDir dir;
    // Opening for writing creates the empty file, and the temporary QFile closes it at once; only
    // the name matters to the search.
    auto touch = [&](const QString& name) { QFile(dir.path() + "/" + name).open(QIODevice::WriteOnly); };
    const QString media = dir.path() + "/movie.mkv";
    EXPECT_EQ(TPlayControl::AutoSeekFile(media, true), "");
    touch("Default.oe");
    // Default.oe exists by now, but with false as the second argument the folder's default file is
    // not taken.
    EXPECT_EQ(TPlayControl::AutoSeekFile(media, false), "");
    EXPECT_EQ(TPlayControl::AutoSeekFile(media, true), dir.path() + "/Default.oe");
    touch("Default.skip");
    touch("movie.skip");
    // With both defaults present as well, the file named after the film wins.
    EXPECT_EQ(TPlayControl::AutoSeekFile(media, true), dir.path() + "/movie.skip");
}

// The recent-folder list hears of the folder of the entry that plays: not of an address, not when no
// list file is named, and not of a missing entry that never played.
TEST(PlayControl, PlayedFolderGoesToTheRecentFolderList) {
    struct Case {
        const char* name;
        QString path;
        bool listNamed;
        bool missing;
        QStringList recent;
    };
    const Case cases[] = {
        {"a local file", "/m/films/a.mkv", true, false, {"recent /m/films/"}},
        {"no list file named", "/m/films/a.mkv", false, false, {}},
        {"an address", "http://127.0.0.1/a.mkv", true, false, {}},
        {"a missing file", "/m/films/a.mkv", true, true, {}},
    };
    for (const Case& c : cases) {
        FakePlayEnv env;
        env.paths = {c.path};
        // The missing file's entry is also marked broken beforehand. A broken entry is tried again
        // when its file is back, so the path must be in missing too for nothing to play.
        env.broken = c.missing ? QSet<int>{0} : QSet<int>{};
        if (c.missing)
            env.missing = {c.path};
        TPlayControlSettings settings;
        settings.RecentFolders = c.listNamed;
        TPlayControl(env, settings).PlayEntry(0, -1, true);
        EXPECT_EQ(env.calls.filter("recent"), c.recent) << c.name;
    }
}
