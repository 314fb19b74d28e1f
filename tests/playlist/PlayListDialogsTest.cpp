// The playlist's dialogs: jump-to-file, renaming within the folder, deleting files, the playlist manager.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include "kit/FileByBytes.h"
#include "playlist/DeleteFiles.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/JumpToFile.h"
#include "playlist/PlManager.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"
#include "playlist/RenameFile.h"

namespace {

// Shared fixture: a temporary folder, a fake host and a playlist made by that host. Members are
// destroyed in reverse order, so the playlist goes before its host, and the folder with the media
// and preferences goes last. Keep the declarations in this order.
class PlayListDialogs : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakePlayListHost host;
    std::unique_ptr<TPlayList> pl;

    void SetUp() override {
        // The trailing slash is needed, because the manager tests join file names straight onto
        // this path, as in host.prefsDir + "Films.qvp".
        host.prefsDir = dir.path() + "/prefs/";
        QDir().mkpath(host.prefsDir);
        pl = host.NewList();
    }
    QString Media(const QString& rel) { return WriteFile(dir.path(), rel, "media"); }
    // Returns null when AddEntry() gives a negative index, so a caller that uses the pointer at
    // once relies on the add succeeding. The title is set after the add and replaces whatever
    // AddEntry() stored; without a title argument it becomes empty.
    TPlayEntry* Add(const QString& path, const QString& title = {}) {
        const int i = pl->AddEntry(path, true, "", true, false, false, false, false, "");
        TPlayEntry* e = i >= 0 ? pl->Entries[i] : nullptr;
        if (e)
            e->Title = title;
        return e;
    }
    // A rename dialog answered with a new file name; the warnings are collected.
    static TRenameEnv NewNameEnv(const QString& name, QStringList& warnings) {
        TRenameEnv env;
        // Returning the key itself as the message lets a test compare a warning with a key such as
        // uRename.Error1, independent of any translation.
        env.MS = [](const QString& k) { return k; };
        // The name is captured by value because this callback runs after NewNameEnv() has
        // returned. The warnings are captured by reference, so the caller's list must outlive the
        // environment.
        env.Run = [name](TfrmRename& d) {
            d.edtOut->setText(name);
            return true;
        };
        env.Warn = [&warnings](const QString& t) { warnings << t; };
        return env;
    }
    QStringList Paths() const {
        QStringList paths;
        for (const auto& e : pl->Entries)
            paths << e->PathFileName;
        return paths;
    }
};

// ---- jump to file ----

TEST(JumpRows, FilterMatchesTextOrPathInAnyCase) {
    TJumpRows rows;
    // Each source is a text and a path. Entry 0 has "moon" only in its text and entry 1 only in
    // its path (Moonlight), so a result of {0, 1} proves that both are searched.
    rows.SetSources({{"Blue Moon", "/music/a/track1.flac"},
                     {"track2.flac", "/music/Moonlight/track2.flac"},
                     {"Sunrise", "/music/b/sun.mp3"}});
    const struct {
        const char* search;
        QList<int> entries;
    } cases[] = {
        {"", {0, 1, 2}}, {"moon", {0, 1}}, {"MOON", {0, 1}}, {"sun", {2}}, {"/music/b", {2}}, {"nothing", {}},
    };
    for (const auto& c : cases) {
        // The same object is filtered again and again, so each search must start from all the
        // sources and not from the rows left by the last one: "MOON" leaves {0, 1}, yet "sun" must
        // then find entry 2.
        rows.Filter(c.search);
        QList<int> got;
        for (int r = 0; r < rows.Count(); ++r)
            got << rows.EntryOf(r);
        EXPECT_EQ(got, c.entries) << c.search;
    }
    // Clearing the search shows every entry again, each row still pointing at its entry.
    rows.Filter("sun");
    rows.Filter("");
    EXPECT_EQ(rows.Texts(), QStringList({"Blue Moon", "track2.flac", "Sunrise"}));
    // Row 3 is one past the last row, 2. EntryOf() answers -1 there, which callers can use to
    // detect that no row is chosen.
    EXPECT_EQ(rows.EntryOf(3), -1);
}

TEST(JumpRows, AHundredThousandEntriesNarrowToTheirMatches) {
    QList<TJumpRows::TSource> sources;
    // The number in the text is padded to six digits but the one in the path is not: 99990 gives
    // "Track 099990" and "/music/99990.flac". The search below therefore matches ten texts and no
    // path.
    for (int i = 0; i < 100000; ++i)
        sources.append({QString("Track %1").arg(i, 6, 10, QChar('0')), QString("/music/%1.flac").arg(i)});
    TJumpRows rows;
    rows.SetSources(sources);
    // SetSources() alone shows every entry; no Filter("") call is needed first.
    EXPECT_EQ(rows.Count(), 100000);
    rows.Filter("track 09999");  // 099990 .. 099999
    ASSERT_EQ(rows.Count(), 10);
    EXPECT_EQ(rows.EntryOf(0), 99990);
    EXPECT_EQ(rows.EntryOf(9), 99999);
}

TEST(JumpRows, FirstOfTwoEqualTitlesIsThePlayingRow) {
    TJumpRows rows;
    rows.SetSources({{"Intro", "/a/1.mp3"}, {"Same", "/a/2.mp3"}, {"same", "/a/3.mp3"}});
    // Both "Same" and "same" match without regard to case, and the first wins. The second argument
    // is the file name of row 2, but a match on the title comes before it.
    EXPECT_EQ(rows.RowNamed("SAME", "3.mp3"), 1);
    // With an empty title the second argument is looked up among the row texts, as an untitled
    // entry is shown by its file name.
    EXPECT_EQ(rows.RowNamed("", "intro"), 0);
    // Two empty names must match nothing, rather than fall on the first row.
    EXPECT_EQ(rows.RowNamed("", ""), -1);
}

TEST(JumpRows, KeysTypedInTheListAddTheirCharacter) {
    // Each case is a key, whether it came from the keypad, and the text it adds to the search.
    // Keypad Clear is what the 5 key commonly sends with Num Lock off, hence "5". Letters come out
    // in upper case, which is harmless since the filter ignores case. Keys without a character,
    // such as F5 and Shift, give an empty text.
    const struct {
        int key;
        bool keypad;
        const char* text;
    } cases[] = {
        {Qt::Key_A, false, "A"},         {Qt::Key_7, false, "7"},          {Qt::Key_Clear, true, "5"},
        {Qt::Key_Asterisk, true, "*"},   {Qt::Key_Slash, true, "/"},       {Qt::Key_Equal, false, "+"},
        {Qt::Key_QuoteLeft, false, "~"}, {Qt::Key_Backslash, false, "\\"}, {Qt::Key_Apostrophe, false, "'"},
        {Qt::Key_F5, false, ""},         {Qt::Key_Shift, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JumpKeyText(c.key, c.keypad), QString(c.text)) << c.key;
}

TEST_F(PlayListDialogs, JumpDialogPlaysTheChosenRowOfTheFilteredList) {
    Add(Media("a/first.mkv"), "First film");
    Add(Media("a/second.mkv"));  // untitled: shown and found by its file name
    Add(Media("b/third.mkv"), "Third film");
    QList<int> played;
    // The callback receives the index of the playlist entry, not the row number in the filtered
    // list.
    TfrJumpToFile dialog(*pl, nullptr, [&](int entry) { played << entry; });
    dialog.show();
    ASSERT_EQ(dialog.Rows().Count(), 3);
    EXPECT_EQ(dialog.Rows().Texts()[1], "second.mkv");

    QTest::keyClicks(dialog.edtSearch, "SECOND");
    ASSERT_EQ(dialog.Rows().Count(), 1);
    QTest::keyClick(dialog.edtSearch, Qt::Key_Return);
    // The match stands in row 0 of the filtered list but is entry 1 of the playlist. Passing the
    // row on unmapped would play the first film.
    EXPECT_EQ(played, QList<int>({1}));
    EXPECT_FALSE(dialog.isVisible());

    // With no row shown, Enter plays nothing and the dialog stays.
    played.clear();
    // Enter has hidden the dialog, so it must be shown again before the next key test can tell
    // staying open from being closed.
    dialog.show();
    dialog.edtSearch->setText("zzz");
    QTest::keyClick(dialog.edtSearch, Qt::Key_Return);
    EXPECT_TRUE(played.isEmpty());
    EXPECT_TRUE(dialog.isVisible());

    // A letter typed in the list goes to the end of the search text.
    dialog.edtSearch->setText("fil");
    dialog.lstFiles->setFocus();
    QTest::keyClick(dialog.lstFiles, Qt::Key_M);
    // The key arrives as an upper-case M, and "filM" still matches "First film" and "Third film".
    EXPECT_EQ(dialog.edtSearch->text(), "filM");
    EXPECT_EQ(dialog.Rows().Count(), 2);
}

// ---- rename ----

TEST(RenameCheck, NewNamesStayInTheFilesFolder) {
    QTemporaryDir dir;
    const QString file = WriteFile(dir.path(), "a/film.mkv", "x");
    WriteFile(dir.path(), "a/taken.mkv", "x");
    // The length limit is 255 bytes in UTF-8, not 255 characters: 128 letters of two bytes each
    // make 256 and are refused. A change of letter case alone must be allowed even where the file
    // system ignores case and so reports the new name as existing.
    const struct {
        QString name;
        TRenameCheck check;
    } cases[] = {
        {"new name.mkv", TRenameCheck::Ok},
        {"FILM.mkv", TRenameCheck::Ok},  // letter case alone
        {"film.mkv", TRenameCheck::Unchanged},
        {"taken.mkv", TRenameCheck::Exists},
        {"", TRenameCheck::Empty},
        {"   ", TRenameCheck::Empty},
        {"..", TRenameCheck::BadName},
        {".", TRenameCheck::BadName},
        {"../escape.mkv", TRenameCheck::BadName},
        {"sub/film.mkv", TRenameCheck::BadName},
        {"/tmp/abs.mkv", TRenameCheck::BadName},
        {QString("nul") + QChar(0) + "x", TRenameCheck::BadName},
        {QString(255, 'a'), TRenameCheck::Ok},
        {QString(256, 'a'), TRenameCheck::TooLong},
        {QString(128, QChar(0x00E9)), TRenameCheck::TooLong},  // 256 bytes in UTF-8
    };
    for (const auto& c : cases) {
        QString target;
        EXPECT_EQ(CheckNewName(file, c.name, &target), c.check) << c.name.toStdString();
        // The target path is checked only for accepted names; it must lie in the same folder as
        // the original file.
        if (c.check == TRenameCheck::Ok) {
            EXPECT_EQ(QFileInfo(target).absolutePath(), QFileInfo(file).absolutePath());
        }
    }
}

TEST_F(PlayListDialogs, RenamingThePlayingFileStopsItFirstAndTheEntryFollows) {
    const QString file = Media("a/film.mkv");
    Add(file, "Film");
    pl->SetPlayPos(0);
    QStringList events;
    TRenameEnv env;
    env.MS = [](const QString& k) { return k; };
    env.Run = [&](TfrmRename& d) {
        EXPECT_EQ(d.RenameStatus(), 3);
        EXPECT_EQ(d.edtOut->text(), "film.mkv");
        d.edtOut->setText("renamed.mkv");
        d.edtNewTitle->setText("New title");
        return true;
    };
    // Playback has to stop before the file is renamed, since a player may hold it open. Checking
    // for the old name inside the callback proves the order, which a check after RenameEntry()
    // could not.
    env.StopPlaying = [&] {
        EXPECT_TRUE(QFileInfo::exists(file));  // still under its old name
        events << "stop";
    };
    env.Warn = [&](const QString& t) { events << t; };
    env.LoadedFileName = file;
    ASSERT_TRUE(RenameEntry(*pl, 0, env));
    // Stops and warnings go into the same list, so this one comparison shows that playback stopped
    // exactly once and that nothing was warned about.
    EXPECT_EQ(events, QStringList({"stop"}));
    const QString renamed = dir.path() + "/a/renamed.mkv";
    EXPECT_TRUE(QFileInfo::exists(renamed));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(pl->Entries[0]->PathFileName, renamed);
    EXPECT_EQ(pl->Entries[0]->FileName, "renamed.mkv");
    EXPECT_EQ(pl->Entries[0]->Title, "New title");
    // Looking an entry up by path must work with the new name too, not just the entry's own
    // fields.
    EXPECT_EQ(pl->GetEntryIndex(renamed, false), 0);
    EXPECT_EQ(pl->GetPlayPos(), 0);
}

// A name that is no UTF-8 text is renamed by its bytes, and the new name may be one too.
TEST_F(PlayListDialogs, AFileNamedInBytesIsRenamed) {
    // The byte E9 followed by a dot is not valid UTF-8, so an ordinary conversion to text and back
    // would lose the name and miss the file.
    const QString odd = MakeFileByBytes(dir.path(), "caf\xE9.mkv");
    Media("taken\u00e9.mkv");
    Add(odd, "Film");
    // The passes build on each other: the second renames the file that the first one produced, and
    // the third must be refused because that name is taken. Every pass starts from the entry's
    // current path.
    for (const QString& name :
         {QString::fromUtf8("renamed\u00e9.mkv"), qv::FileNameFromBytes("again\xFF.mkv"),
          QString::fromUtf8("taken\u00e9.mkv")}) {
        QStringList warnings;
        const TRenameEnv env = NewNameEnv(name, warnings);
        const QString before = pl->Entries[0]->PathFileName;
        const bool taken = name.startsWith(u"taken");
        EXPECT_EQ(RenameEntry(*pl, 0, env), !taken) << qPrintable(qv::FileNameAsText(name));
        EXPECT_EQ(warnings, taken ? QStringList({"uRename.Error1"}) : QStringList());
        const QString now = pl->Entries[0]->PathFileName;
        EXPECT_EQ(now, taken ? before : dir.path() + "/" + name);
        EXPECT_TRUE(qv::LocalIsFile(now));
    }
    // The file that was in the way must still have its own content after the refused rename.
    EXPECT_EQ(ReadBytes(dir.path() + "/taken\u00e9.mkv"), "media");
}

TEST_F(PlayListDialogs, RefusedRenamesTouchNothing) {
    const QString file = Media("a/film.mkv");
    const QString taken = Media("a/taken.mkv");
    Add(file, "Film");
    // One name for each kind of refusal: already taken, outside the folder, and empty. Each must
    // give exactly one warning and leave both the entry and the files as they were.
    for (const QString& name : {QString("taken.mkv"), QString("../out.mkv"), QString("")}) {
        QStringList warnings;
        const TRenameEnv env = NewNameEnv(name, warnings);
        RenameEntry(*pl, 0, env);
        EXPECT_EQ(warnings.size(), 1) << name.toStdString();
        EXPECT_EQ(pl->Entries[0]->PathFileName, file);
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(ReadBytes(taken), "media");
    }
    // The film lies in a/, so "../out.mkv" would have landed directly in the temporary folder.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/out.mkv"));
}

TEST_F(PlayListDialogs, AddressesAndBookmarksOnlyGetTitles) {
    Add("http://radio.example/live", "Live");
    TPlayEntry* film = Add(Media("film.mkv"), "Film");
    film->AddTitledBookMark(5000, "Old mark", "", false);
    // A selected bookmark redirects the new title: RenameEntry() then retitles the bookmark and
    // leaves the film's own title and file name alone.
    film->Bookmarks[0].Selected = true;
    QList<int> statuses;
    TRenameEnv env;
    env.MS = [](const QString& k) { return k; };
    env.Run = [&](TfrmRename& d) {
        statuses << d.RenameStatus();
        d.edtNewTitle->setText("Retitled");
        return true;
    };
    // Neither case tries to rename a file, so any warning at all fails the test.
    env.Warn = [](const QString&) { ADD_FAILURE(); };
    EXPECT_TRUE(RenameEntry(*pl, 0, env));
    EXPECT_TRUE(RenameEntry(*pl, 1, env));
    // The dialog's status tells what is being renamed: 2 for the address, 1 for the selected
    // bookmark, and 3 for the plain file in the earlier test.
    EXPECT_EQ(statuses, QList<int>({2, 1}));
    EXPECT_EQ(pl->Entries[0]->PathFileName, "http://radio.example/live");
    EXPECT_EQ(pl->Entries[0]->Title, "Retitled");
    EXPECT_EQ(film->Bookmarks[0].Title, "Retitled");
    EXPECT_EQ(film->Title, "Film");
}

// ---- delete files ----

TEST(DeleteFiles, NamesAreCutAfterSeventyCharacters) {
    // Seventy characters pass unchanged. At 71 the cut keeps 69 and adds three dots, 72 in all, so
    // callers must not count on a result of at most 70.
    EXPECT_EQ(CutLongFn(QString(70, 'x')), QString(70, 'x'));
    EXPECT_EQ(CutLongFn(QString(71, 'x')), QString(69, 'x') + "...");
}

TEST(DeleteFiles, OnlyFilesThatWentAreLogged) {
    QTemporaryDir dir;
    const QString gone = WriteFile(dir.path(), "gone.mkv", "x");
    const QString stays = WriteFile(dir.path(), "stays.mkv", "x");
    const QString log = dir.filePath("deleted.log");
    QStringList order;
    TDeleteEnv env;
    env.HistoryLog = log;
    // Stands in for the recycle bin. It notes every attempt but removes only the first file; for
    // the other it returns false without touching it, which is how a failed move is reported.
    env.MoveToTrash = [&](const QString& path) {
        order << "trash " + QFileInfo(path).fileName();
        return path == gone && QFile::remove(path);
    };
    env.IsPlaying = [&](const QString& path) { return path == gone; };
    env.StopPlayback = [&] { order << "stop"; };
    const TDeleteResult r = DeleteFilesFromDisk({gone, stays}, true, env);
    // The stop comes before the first file is moved, and only once, because only the first file is
    // playing. A failure does not undo or block the other files.
    EXPECT_EQ(order, QStringList({"stop", "trash gone.mkv", "trash stays.mkv"}));
    EXPECT_EQ(r.Deleted, QStringList({gone}));
    EXPECT_EQ(r.Failed, QStringList({stays}));
    EXPECT_TRUE(r.PlayingDeleted);
    // The log is UTF-16, low byte first, and starts with the byte order mark FF FE. Every path is
    // quoted and ends in CR LF; the opening quote, U+0022, is stored as 22 00.
    QByteArray expected("\xFF\xFE", 2);
    for (const QChar c : '"' + gone + "\"\r\n")
        expected.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    EXPECT_EQ(ReadBytes(log), expected);
}

TEST(DeleteFiles, ReadOnlyFileIsDeletedForGood) {
    QTemporaryDir dir;
    const QString file = WriteFile(dir.path(), "locked.mkv", "x");
    // On Windows a read-only file cannot be deleted until that attribute is cleared; on Unix the
    // folder's permissions decide instead.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    // False asks for real deletion instead of the recycle bin. The empty environment also shows
    // that this works with no callback and no log set.
    const TDeleteResult r = DeleteFilesFromDisk({file}, false, {});
    EXPECT_EQ(r.Deleted, QStringList({file}));
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(PlayListDialogs, DeleteDialogListsSixFilesAndRemovesOnlyTheDeleted) {
    QStringList files;
    for (int i = 1; i <= 6; ++i) {
        files << Media(QString("f%1.mkv").arg(i));
        Add(files.last());
    }
    TDeleteEnv env;
    // The second file fails before remove() is reached, so it stays on disk while the other five
    // go.
    env.MoveToTrash = [&](const QString& path) { return path != files[1] && QFile::remove(path); };
    QStringList warnings;
    env.Warn = [&](const QString& t) { warnings << t; };
    TfrmDelFiles dialog(*pl, env);
    dialog.PrepareFiles(files);
    EXPECT_EQ(dialog.lbl1->text(), "1. f1.mkv");
    EXPECT_EQ(dialog.lbl3->text(), "3. f3.mkv");
    // Six files do not fit the labels, so the first ones are listed, then dots, then the last one
    // under its true number, 6.
    EXPECT_EQ(dialog.lbldots->text(), "...");
    EXPECT_EQ(dialog.lbl4->text(), "6. f6.mkv");
    // This must be set before the button handler runs: it selects the recycle bin, and with it the
    // callback that refuses the second file.
    dialog.cbDeleteToRecycleBin->setChecked(true);
    dialog.btnOkClick();
    // The file that could not go keeps its entry, and the user is told.
    EXPECT_EQ(Paths(), QStringList({files[1]}));
    EXPECT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("f2.mkv"));
    // The surviving entry has moved from index 1 to 0, and the selection must point at it there.
    EXPECT_EQ(dialog.NextSelection(), 0);
}

// ---- playlist manager ----

class PlaylistManagerTest : public PlayListDialogs {
protected:
    // Stands for the stored path of the active list. The manager reads and writes it only through
    // the two callbacks below, so a test can both set it and see what the manager made of it.
    QString active;
    QStringList warnings;
    int changes = 0;
    std::unique_ptr<TPlaylistManager> manager;

    void SetUp() override {
        // The base must be set up first: it creates the playlist and the preferences folder that
        // the manager is given here.
        PlayListDialogs::SetUp();
        TPlManagerEnv env;
        env.PrefsDir = host.prefsDir;
        env.ActivePath = [this] { return active; };
        env.SetActivePath = [this](const QString& p) { active = p; };
        env.StopIfLoaded = [] {};
        env.Changed = [this] { ++changes; };
        env.Warn = [this](const QString& t) { warnings << t; };
        env.MS = [](const QString& k) { return k; };
        manager = std::make_unique<TPlaylistManager>(*pl, env);
    }
    // Gives -1 for a name that is not listed. After Create() the tests call Load() before looking
    // up a row, while Rename(), Copy() and Delete() are followed by lookups without another
    // Load().
    int Row(const QString& name) const { return int(manager->Rows().indexOf(name)); }
};

TEST_F(PlaylistManagerTest, SwitchingAwayAndBackKeepsEveryEntryTitleAndPosition) {
    // No such file exists yet; the list lives in memory only. It can be found again below only
    // because Create() saves the old list to this path before it switches.
    active = host.prefsDir + "Films.qvp";
    const QStringList films{Media("f/one.mkv"), Media("f/two.mkv"), Media("f/three.mkv")};
    for (const QString& f : films)
        Add(f, "Title of " + QFileInfo(f).baseName());
    pl->SetPlayPos(2);
    ASSERT_TRUE(manager->Create("Music"));
    EXPECT_EQ(active, host.prefsDir + "Music.qvp");
    EXPECT_EQ(pl->Count(), 0);
    Add(Media("m/song.mp3"), "Song");

    manager->Load();
    ASSERT_TRUE(manager->Activate(Row("Films")));
    EXPECT_EQ(Paths(), films);
    EXPECT_EQ(pl->Entries[1]->Title, "Title of two");
    EXPECT_EQ(pl->GetPlayPos(), 2);
    // Returning to the second list shows that Activate() also saves the list it leaves: the song
    // was added after Create() and never saved by the test.
    ASSERT_TRUE(manager->Activate(Row("Music")));
    EXPECT_EQ(Paths(), QStringList({dir.path() + "/m/song.mp3"}));
    EXPECT_EQ(pl->Entries[0]->Title, "Song");
}

TEST_F(PlaylistManagerTest, ErasingOnExitDoesNotEmptyAListLeftBehind) {
    host.settings.EraseOnExit = true;
    // The playlist was made in SetUp(), before the option changed, so the new settings have to be
    // applied to it.
    pl->ApplySettings(host.settings);
    active = host.prefsDir + "Films.qvp";
    Add(Media("f/one.mkv"), "One");
    ASSERT_TRUE(manager->Create("Other"));
    manager->Load();
    ASSERT_TRUE(manager->Activate(Row("Films")));
    // Switching lists is not an exit. If the erase option took effect here, the list would have
    // been saved empty and the film lost.
    EXPECT_EQ(pl->Count(), 1);
}

TEST_F(PlaylistManagerTest, BadAndTakenNamesAreRefused) {
    active = host.prefsDir + "Films.qvp";
    Add(Media("f/one.mkv"));
    ASSERT_TRUE(manager->Create("Taken"));
    // A snapshot taken after the one valid Create(), to prove that no refused name leaves a file
    // behind.
    const QStringList before = QDir(host.prefsDir).entryList(QDir::Files);
    for (const QString& name : {QString("Taken"), QString(""), QString("../outside"), QString("a/b"),
                                QString(".."), QString(300, 'n')}) {
        // Cleared on each pass, so that the count below belongs to this name alone.
        warnings.clear();
        EXPECT_FALSE(manager->Create(name)) << name.toStdString();
        EXPECT_EQ(warnings.size(), 1) << name.toStdString();
    }
    EXPECT_EQ(warnings.last(), "PlManager.BadName");
    EXPECT_EQ(QDir(host.prefsDir).entryList(QDir::Files), before);
    // Seen from the preferences folder, "../outside" would have ended up here, one level higher.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/outside.qvp"));
    manager->Load();
    // Rename and copy follow the same rules as creation: no path parts, and no name that is
    // already in use.
    EXPECT_FALSE(manager->Rename(Row("Films"), "../x"));
    EXPECT_FALSE(manager->Copy(Row("Films"), "Taken"));
}

TEST_F(PlaylistManagerTest, RenamingTheActiveListKeepsItActive) {
    active = host.prefsDir + "Films.qvp";
    Add(Media("f/one.mkv"));
    // Create() makes the new list the active one, so the rename below acts on the active list.
    ASSERT_TRUE(manager->Create("Other"));
    manager->Load();
    ASSERT_TRUE(manager->Rename(Row("Other"), "Renamed"));
    EXPECT_EQ(active, host.prefsDir + "Renamed.qvp");
    EXPECT_EQ(manager->Rows()[manager->Chosen()], "Renamed");
    ASSERT_TRUE(manager->Copy(Row("Renamed"), "Copy"));
    // Copying does not switch: the original stays active, unlike after Create().
    EXPECT_EQ(active, host.prefsDir + "Renamed.qvp");
    // The rows are in order of name, not of creation; the copy was made last but comes first.
    EXPECT_EQ(manager->Rows(), QStringList({"Copy", "Films", "Renamed"}));
}

TEST_F(PlaylistManagerTest, DeletingTheActiveListActivatesItsNeighbour) {
    active = host.prefsDir + "A.qvp";
    Add(Media("a.mkv"));
    ASSERT_TRUE(manager->Create("B"));
    Add(Media("b.mkv"));
    manager->Load();
    // The last row, active: the one before it takes over.
    ASSERT_TRUE(manager->Delete(Row("B")));
    EXPECT_EQ(active, host.prefsDir + "A.qvp");
    // The neighbour is really loaded, not just marked active: its entry comes back from the file
    // written when "B" was created.
    EXPECT_EQ(Paths(), QStringList({dir.path() + "/a.mkv"}));
    // The only one: nothing is active and the playlist is empty.
    ASSERT_TRUE(manager->Delete(Row("A")));
    EXPECT_TRUE(active.isEmpty());
    EXPECT_EQ(pl->Count(), 0);
    EXPECT_TRUE(manager->Rows().isEmpty());
}

TEST_F(PlaylistManagerTest, AnActiveListElsewhereIsListedFirst) {
    WriteFile(host.prefsDir, "Local.qvp", "");
    active = WriteFile(dir.path(), "elsewhere/Away.qvp", "");
    manager->Load();
    // A list outside the preferences folder is shown as "../" and its bare name, without its real
    // folder "elsewhere". It comes before the local lists, which here also makes it row 0, the
    // chosen one.
    EXPECT_EQ(manager->Rows(), QStringList({"../Away", "Local"}));
    EXPECT_EQ(manager->Chosen(), 0);
}

}  // namespace

TEST(PlaylistManagerPlace, StoredPlaceAndSizeComeOntoTheWorkArea) {
    const QRect work(100, 50, 1200, 800);  // right edge 1299, bottom 849
    struct Case {
        int left, top, width, height;
        QRect expected;
    };
    // The place is corrected per axis only when it lies outside the area, and then goes to the
    // left or top edge: 5000 becomes 100, not the right edge. The size is held between 365 x 200
    // and the size of the area, so 100 x 50 grows to that minimum and 5000 x 5000 shrinks to 1200
    // x 800 with its place kept.
    const Case cases[] = {
        {300, 200, 450, 400, QRect(300, 200, 450, 400)},     // as stored
        {-500, 20, 450, 400, QRect(100, 50, 450, 400)},      // left of and above the area
        {5000, 3000, 450, 400, QRect(100, 50, 450, 400)},    // right of and below it: its left and top too
        {300, 200, 100, 50, QRect(300, 200, 365, 200)},      // too small
        {300, 200, 5000, 5000, QRect(300, 200, 1200, 800)},  // larger than the monitor
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlManagerGeometry(c.left, c.top, c.width, c.height, work), c.expected)
            << c.left << "," << c.top;
    // A left edge of -1 means that no place is stored and gives an invalid rectangle, while -500
    // in the table above counts as a real place and is moved into the area.
    EXPECT_FALSE(PlManagerGeometry(-1, 200, 450, 400, work).isValid()) << "nothing stored yet";
}
