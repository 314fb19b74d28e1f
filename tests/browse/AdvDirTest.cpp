// The directory panel's logic on a temporary folder tree with a real playlist: the file that plays
// next, previous and shuffled across a folder and its siblings, the park file of the real playlist,
// the queue, deleting with its log, the recent folders, the age colours and the width rules.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "browse/AdvDir.h"
#include "browse/AdvDirLists.h"
#include "browse/AdvDirSizes.h"
#include "browse/FakeAdvDirHost.h"
#include "core/CorePrefs.h"
#include "kit/FileByBytes.h"
#include "mediainfo/IniFile.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

class AdvDirTest : public ::testing::Test {
protected:
    FakeAdvDirHost host;
    QString root;

    void SetUp() override {
        host.FPrefs.WriteInteger("PLDir.Filtr", 0);  // every file
        root = host.Dir.path() + "/media/";
        for (const char* file : {"A/a1.mkv", "A/a2.mkv", "B/b1.mkv", "B/b2.mkv", "B/b3.mkv", "D/d1.mkv",
                                 "D/d2.mkv", "more/one/only.mkv", "more/pics/p.mkv"})
            WriteFile(host.Dir.path() + "/media", file, "media");
        QDir().mkpath(root + "C/sub");  // holds no file of its own
        // A link to a folder sorts among the siblings but is never stepped into.
        QFile::link(root + "A", root + "E");
        QFile::link(root + "A", root + "more/link");
    }

    // The panel in directory mode showing the folder, playing one of its files.
    std::unique_ptr<TvirtAdvDir> PanelPlaying(const QString& file) {
        auto dir = std::make_unique<TvirtAdvDir>(host);
        dir->ChangePL_DIR(false);
        dir->SelectFN(root + file);
        dir->AdvDirPlay();
        return dir;
    }
    QStringList Paths() const {
        QStringList paths;
        for (int i = 0; i < host.pl->Count(); ++i)
            paths << host.PlPath(i);
        return paths;
    }
};

// Past the last file the end-of-playlist action runs; the player ends there (as at the playlist's end)
// when the file played out or is not loaded (its open failed), and plays on when the user stepped.
TEST_F(AdvDirTest, StepsThroughTheFolder) {
    struct Case {
        const char* playing;
        const char* typ;
        bool repeat;
        const char* expected;  // empty: nothing new plays
        int playListDone;
        int ended;
        bool openFailed = false;
    };
    const Case cases[] = {
        {"B/b1.mkv", "next", false, "B/b2.mkv", 0, 0},
        {"B/b2.mkv", "prev", false, "B/b1.mkv", 0, 0},
        {"B/b2.mkv", "done", false, "B/b3.mkv", 0, 0},
        {"B/b1.mkv", "prev", false, "B/b1.mkv", 0, 0},  // the first row plays again
        {"B/b3.mkv", "next", false, "", 1, 0},          // the end-of-playlist action; b3 plays on
        {"B/b3.mkv", "done", false, "", 1, 1},          // the action, and the player ends
        {"B/b3.mkv", "next", false, "", 1, 1, true},    // b3 could not be opened: the player ends
        {"B/b3.mkv", "next", true, "B/b1.mkv", 0, 0},   // repeat starts the folder again
        {"B/b3.mkv", "done", true, "B/b1.mkv", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.playing) + " " + c.typ + (c.openFailed ? ", open failed" : ""));
        host.played.clear();
        host.repeat = c.repeat;
        auto dir = PanelPlaying(c.playing);
        host.played.clear();
        host.playListDone = host.playListEnded = 0;
        if (c.openFailed)
            host.loaded.clear();
        if (QString(c.typ) == "done")
            dir->AdvDirDone();  // as the end of a file runs it
        else
            dir->AdvDirGetFile(c.typ);
        EXPECT_EQ(host.played, c.expected[0] ? QStringList{root + c.expected} : QStringList{});
        EXPECT_EQ(host.playListDone, c.playListDone);
        EXPECT_EQ(host.playListEnded, c.ended);
        EXPECT_EQ(Paths(), QStringList{root + (c.expected[0] ? c.expected : c.playing)});
    }
}

// A station file plays once its address answers. Until then the playlist and the player stay as they are;
// a dead station is said and leaves them so; a file played meanwhile wins over the late answer. A list
// whose first entry is a file plays at once.
TEST_F(AdvDirTest, AStationFilePlaysOnceItsAddressAnswers) {
    WriteFile(root, "R/live.qvu", "http://127.0.0.1:1/live\r\ngenre: jazz\r\n");
    WriteFile(root, "R/dead.m3u", "#EXTM3U\r\nhttp://127.0.0.1:1/dead\r\n");
    WriteFile(root, "R/files.m3u", (root + "A/a1.mkv\nhttp://127.0.0.1:1/later\n").toUtf8());
    auto dir = PanelPlaying("B/b1.mkv");
    const QStringList before = Paths();
    const auto play = [&](const char* file) {
        dir->SelectFN(root + file);
        dir->AdvDirPlay();
    };

    play("R/dead.m3u");
    ASSERT_EQ(host.probes.size(), 1);
    EXPECT_EQ(host.probes[0].first, "http://127.0.0.1:1/dead");
    EXPECT_EQ(host.loaded, root + "B/b1.mkv") << "nothing changes before the answer";
    host.probes.takeFirst().second(false);
    EXPECT_EQ(host.loaded, root + "B/b1.mkv");
    EXPECT_EQ(Paths(), before);
    EXPECT_EQ(host.infos, QStringList{"Core.Alert.OpenError %1"});
    EXPECT_TRUE(dir->IsBroken(root + "R/dead.m3u")) << "marked in the list";
    EXPECT_EQ(host.repaints, 1);

    play("R/live.qvu");
    play("B/b2.mkv");
    ASSERT_EQ(host.probes.size(), 1);
    host.probes.takeFirst().second(true);
    EXPECT_EQ(host.loaded, root + "B/b2.mkv") << "the late answer replaced the file played after it";

    play("R/live.qvu");
    host.probes.takeFirst().second(true);
    EXPECT_EQ(host.loaded, "http://127.0.0.1:1/live");
    EXPECT_EQ(dir->FileName(), root + "R/live.qvu");

    play("R/files.m3u");
    EXPECT_TRUE(host.probes.isEmpty());
    EXPECT_EQ(host.loaded, root + "A/a1.mkv");
    EXPECT_FALSE(dir->IsBroken(root + "R/live.qvu"));
    EXPECT_EQ(host.repaints, 1) << "a station that answers has no mark to take away";
}

TEST_F(AdvDirTest, NextFolderWalksTheSiblingsOneLevelAndSkipsLinks) {
    auto dir = PanelPlaying("B/b3.mkv");
    host.FPrefs.WriteBool("PLDir.NextFolder", true);
    host.played.clear();
    dir->AdvDirNext();  // C holds no file: it is shown and nothing plays
    EXPECT_EQ(dir->Folder(), root + "C/");
    EXPECT_TRUE(host.played.isEmpty());
    dir->AdvDirNext();  // from the empty folder on to D
    EXPECT_EQ(dir->Folder(), root + "D/");
    EXPECT_EQ(host.played, QStringList{root + "D/d1.mkv"});
    dir->AdvDirNext();
    host.played.clear();
    dir->AdvDirNext();  // E is a link, "more" follows: the panel shows it and plays its first file
    EXPECT_EQ(dir->Folder(), root + "more/");
    EXPECT_TRUE(host.played.isEmpty());
    dir->SetDir(root + "more/pics");
    dir->SelectFN(root + "more/pics/p.mkv");
    dir->AdvDirPlay();
    dir->AdvDirNext();  // pics is the last folder of "more" (its link is skipped): back into pics
    EXPECT_EQ(dir->Folder(), root + "more/pics/");
}

// A file whose name is no UTF-8 text is listed and played in its turn.
TEST_F(AdvDirTest, AFileNamedInBytesIsSteppedTo) {
    const QString odd = MakeFileByBytes(root + "B", "b2\xFF.mkv");
    auto dir = PanelPlaying("B/b2.mkv");
    host.played.clear();
    dir->AdvDirGetFile("next");
    EXPECT_EQ(host.played, QStringList{odd});
    host.played.clear();
    dir->AdvDirGetFile("next");
    EXPECT_EQ(host.played, QStringList{root + "B/b3.mkv"});
}

TEST_F(AdvDirTest, AFolderNamedInBytesIsShownAndItsFilePlayed) {
    const QByteArray folderBytes = FileNameBytes(root) + "F\xE9";
    ASSERT_EQ(::mkdir(folderBytes.constData(), 0755), 0);
    const QString folder = FileNameFromBytes(folderBytes);
    const QString file = MakeFileByBytes(folder, "f\xFF.mkv");
    auto dir = std::make_unique<TvirtAdvDir>(host);
    dir->ChangePL_DIR(false);
    dir->SelectFN(file);
    EXPECT_EQ(dir->Folder(), folder + "/");  // not the nearest parent Qt can read
    host.played.clear();
    dir->AdvDirPlay();
    EXPECT_EQ(host.played, QStringList{file});
}

TEST_F(AdvDirTest, RepeatOneAndShuffle) {
    auto dir = PanelPlaying("B/b2.mkv");
    host.repeatOne = true;
    host.played.clear();
    for (const char* typ : {"next", "prev"})
        dir->AdvDirGetFile(typ);
    EXPECT_EQ(host.replays, 2);
    EXPECT_TRUE(host.played.isEmpty());
    dir->AdvDirDone();  // played out, the file opens again
    EXPECT_EQ(host.played, QStringList{root + "B/b2.mkv"});
    EXPECT_EQ(host.replays, 2);
    EXPECT_EQ(dir->Folder(), root + "B/");

    host.repeatOne = false;
    host.shuffle = true;
    auto single = PanelPlaying("more/one/only.mkv");
    host.played.clear();
    single->AdvDirNext();
    EXPECT_EQ(host.played, QStringList{root + "more/one/only.mkv"});
}

TEST_F(AdvDirTest, FolderShuffleVisitsEveryFolderWithFiles) {
    auto dir = PanelPlaying("B/b1.mkv");
    dir->SetDir(root);
    dir->ToggleDirShuffle();
    EXPECT_TRUE(dir->DirShuffleOn());
    EXPECT_EQ(dir->DirShuffleCount(), 5);  // A B D one pics; not C, not the links
    QSet<QString> folders;
    for (int i = 0; i < 60; ++i) {
        dir->AdvDirGetFile(QString());
        folders << AdvDirFolderOf(host.loaded);
    }
    EXPECT_EQ(folders.size(), 5);
    EXPECT_FALSE(folders.contains(root + "E/"));
    dir->ToggleDirShuffle();
    EXPECT_FALSE(dir->DirShuffleOn());
}

TEST_F(AdvDirTest, BrowsedAwayWithOneEntryNextDoesNothing) {
    auto dir = PanelPlaying("B/b1.mkv");
    dir->SetDir(root + "D");
    host.played.clear();
    dir->AdvDirNext();
    EXPECT_TRUE(host.played.isEmpty());
}

// At the end of a file the view has nothing to play after (browsed to another folder, or to one without
// files): the end-of-playlist action runs and the player ends, so that it does not stay as if playing.
TEST_F(AdvDirTest, AFileEndingWithNothingAfterItRunsTheEndOfPlaylistAction) {
    for (const char* shown : {"D", "C"}) {
        SCOPED_TRACE(shown);
        auto dir = PanelPlaying("B/b1.mkv");
        dir->SetDir(root + shown);
        host.played.clear();
        host.playListDone = host.playListEnded = 0;
        dir->AdvDirDone();
        EXPECT_TRUE(host.played.isEmpty());
        EXPECT_EQ(host.playListDone, 1);
        EXPECT_EQ(host.playListEnded, 1) << "the player ends";
    }
    auto dir = PanelPlaying("B/b1.mkv");
    host.playListDone = 0;
    dir->AdvDirDone();
    EXPECT_EQ(host.playListDone, 0) << "the next file plays";
}

TEST_F(AdvDirTest, APictureTogglesTheBackground) {
    auto dir = PanelPlaying("B/b1.mkv");
    const QString picture = QDir::cleanPath(WriteFile(root, "shots/x.png", "picture"));
    dir->SelectFN(picture);
    dir->AdvDirPlay();
    EXPECT_EQ(host.background, picture);
    dir->AdvDirPlay();
    EXPECT_TRUE(host.background.isEmpty());
    EXPECT_EQ(Paths(), QStringList{root + "B/b1.mkv"});
}

TEST_F(AdvDirTest, AVanishedFolderShowsItsParent) {
    auto dir = PanelPlaying("B/b1.mkv");
    dir->SetDir(root + "C/sub");
    QDir(root + "C").removeRecursively();
    dir->FileUpdate();
    EXPECT_EQ(dir->Folder(), root);
}

// ---- The park file ----

class AdvDirParkTest : public AdvDirTest {
protected:
    void SetUp() override {
        AdvDirTest::SetUp();
        for (int i = 0; i < 10; ++i)
            list << QDir::cleanPath(WriteFile(root, QString("list/%1.mkv").arg(i), "media"));
        host.PlAddList(list);
        host.pl->GetEntryByIndex(4)->Title = "Four";
        host.PlPlayEntry(3);
        host.GridSelect(6);
    }
    QStringList list;
};

TEST_F(AdvDirParkTest, TheRealPlaylistComesBackWithTheQueue) {
    TvirtAdvDir dir(host);
    host.FPrefs.WriteBool("PLDir.SyncPL", true);
    dir.ChangePL_DIR(false);
    ASSERT_TRUE(dir.AdvDir());
    EXPECT_TRUE(host.modeShown);
    EXPECT_EQ(Paths(), QStringList{list[3]});  // the loaded file alone, still playing
    EXPECT_EQ(host.PlPlayPos(), 0);
    EXPECT_EQ(dir.FileName(), list[3]);  // sync: the panel shows the playing file

    dir.SelectFN(root + "B/b1.mkv");
    dir.AddFile();
    dir.SelectFN(root + "A/a2.mkv");
    dir.AddFile();
    dir.SetDir(root + "B");
    dir.AddDir();
    dir.ChangePL_DIR(false);
    EXPECT_FALSE(dir.AdvDir());
    EXPECT_FALSE(host.Prefs().ReadBool("PLDir.AdvDir"));
    const QStringList expected = list + QStringList{root + "B/b1.mkv", root + "A/a2.mkv", root + "B/b1.mkv",
                                                    root + "B/b2.mkv", root + "B/b3.mkv"};
    EXPECT_EQ(Paths().mid(0, 10), list);
    EXPECT_EQ(host.pl->GetEntryByIndex(4)->Title, "Four");
    EXPECT_EQ(host.PlPlayPos(), 3);  // sync: the loaded file's entry
    EXPECT_EQ(host.GridSelIndex(), 3);
    EXPECT_EQ(dir.QueuedCount(), 0);
    EXPECT_EQ(Paths().size(), 10 + 4);  // b1, queued twice, is added once
    for (const QString& path : expected)
        EXPECT_TRUE(Paths().contains(path)) << path.toStdString();
}

TEST_F(AdvDirParkTest, APlaylistThatCannotBeParkedIsKept) {
    host.prefsDir = host.Dir.path() + "/missing/folder/";
    TvirtAdvDir dir(host);
    dir.ChangePL_DIR(false);
    EXPECT_FALSE(dir.AdvDir());
    EXPECT_FALSE(host.modeShown);
    EXPECT_EQ(Paths(), list);
    EXPECT_EQ(host.PlPlayPos(), 3);
    EXPECT_EQ(host.alerts.size(), 1);
}

TEST_F(AdvDirParkTest, ShutdownRestoresOrErases) {
    for (const bool erase : {false, true}) {
        SCOPED_TRACE(erase);
        host.FPrefs.WriteBool("PlayList.EraseOnExit", erase);
        host.plHost.settings.EraseOnExit = erase;
        host.pl->ApplySettings(host.plHost.settings);
        host.PlClear();
        host.PlAddList(list);
        TvirtAdvDir dir(host);
        dir.ChangePL_DIR(false);
        ASSERT_TRUE(dir.AdvDir());
        dir.RestoreParked();
        EXPECT_EQ(Paths(), erase ? QStringList{} : list);
        EXPECT_EQ(QFile::exists(dir.ParkFile()), !erase);
        dir.ChangePL_DIR(true);
    }
}

TEST_F(AdvDirParkTest, SwitchRulesWithAHiddenOrExternalPlaylist) {
    TvirtAdvDir dir(host);
    dir.ChangePL_DIR(true);  // already the playlist: nothing is reloaded
    EXPECT_EQ(Paths(), list);
    host.external = true;
    dir.ChangePL_DIR(false);
    EXPECT_FALSE(dir.AdvDir());
    host.external = false;
    dir.ChangePL_DIR(false);
    ASSERT_TRUE(dir.AdvDir());
    host.visible = false;
    dir.ChangePL_DIR(false);  // only shows the hidden panel
    EXPECT_TRUE(dir.AdvDir());
    EXPECT_TRUE(host.visible);
    dir.ChangePL_DIR(false);
    EXPECT_FALSE(dir.AdvDir());
    EXPECT_EQ(Paths(), list);
}

// ---- Deleting ----

TEST_F(AdvDirTest, DeletedFilesAreLoggedOnlyAfterTheyWent) {
    const QString log = host.Dir.path() + "/deleted.log";
    host.FPrefs.WriteString("Nastr.PL.HistoryDeleteFile", log);
    host.FPrefs.WriteBool("Nastr.PL.HistoryUnicode", true);
    auto dir = PanelPlaying("B/b3.mkv");

    host.trashWorks = false;
    dir->DeleteFile();
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_TRUE(QFile::exists(root + "B/b3.mkv"));
    EXPECT_EQ(host.alerts.size(), 1);

    host.trashWorks = true;
    host.played.clear();
    dir->DeleteFile();  // the playing last row: the new last row is selected and plays
    EXPECT_EQ(dir->FileName(), root + "B/b2.mkv");
    EXPECT_EQ(host.played, QStringList{root + "B/b2.mkv"});
    const QByteArray bytes = ReadBytes(log);
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_EQ(
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2),
        "\"" + root + "B/b3.mkv\"\r\n");

    host.confirm = false;
    dir->DeleteFile();
    EXPECT_TRUE(QFile::exists(root + "B/b2.mkv"));
}

TEST_F(AdvDirTest, AnEmptyFolderWithoutSubfoldersIsRemoved) {
    QDir().mkpath(root + "empty");
    auto dir = PanelPlaying("B/b1.mkv");
    dir->SetDir(root + "C");  // has a subfolder: stays
    dir->DeleteFile();
    EXPECT_TRUE(QFileInfo(root + "C").isDir());
    dir->SetDir(root + "empty");
    dir->DeleteFile();
    EXPECT_FALSE(QFileInfo::exists(root + "empty"));
    EXPECT_EQ(dir->Folder(), root);
}

TEST(AdvDirLists, TheEightBitLogAppendsLines) {
    QTemporaryDir tmp;
    const QString log = tmp.path() + "/log.txt";
    QStringList lines;
    WriteHistoryDeleteFile(log, "/a/ä.mkv", false, [&](const QString& l) { lines << l; });
    WriteHistoryDeleteFile(log, "/b\n.mkv", false, [&](const QString& l) { lines << l; });
    EXPECT_EQ(ReadBytes(log), QString("\"/a/ä.mkv\"\r\n\"/b .mkv\"\r\n").toUtf8());
    WriteHistoryDeleteFile(tmp.path() + "/no/such/log", "/x", true, [&](const QString& l) { lines << l; });
    EXPECT_EQ(lines.last(), "Error log delete file unicode");
}

TEST(AdvDirLists, RecentFoldersMoveUpAndTheOldestDropsOut) {
    QTemporaryDir tmp;
    const QString ini = tmp.path() + "/recent.ini";
    const auto read = [&] {
        TMemIniFile file;
        file.LoadFromFile(ini);
        QStringList paths;
        for (int i = 0; i < 20; ++i)
            paths << file.ReadString("Favorites", QString("Path%1").arg(i), "");
        return paths;
    };
    for (int i = 0; i < 5; ++i)
        UpdateHistoryPath(ini, QString("/f%1/").arg(i));
    EXPECT_EQ(read().mid(0, 5), (QStringList{"/f4/", "/f3/", "/f2/", "/f1/", "/f0/"}));
    UpdateHistoryPath(ini, "/f1");  // index 3, given without its slash: the stored text moves up
    EXPECT_EQ(read().mid(0, 5), (QStringList{"/f1/", "/f4/", "/f3/", "/f2/", "/f0/"}));
    UpdateHistoryPath(ini, "/f1/");
    EXPECT_EQ(read()[0], "/f1/");
    EXPECT_EQ(read()[1], "/f4/");
    for (int i = 5; i < 20; ++i)
        UpdateHistoryPath(ini, QString("/f%1/").arg(i));
    EXPECT_EQ(read()[19], "/f0/");
    UpdateHistoryPath(ini, "/f20/");  // a 21st folder
    EXPECT_EQ(read()[0], "/f20/");
    EXPECT_FALSE(read().contains("/f0/"));
    EXPECT_EQ(read()[19], "/f2/");
}

TEST(AdvDirLists, AgeColors) {
    TAgeColors ages;
    ages.On = true;
    ages.Days[0] = 1;
    ages.Days[1] = 7;
    const QDate today(2026, 12, 13);
    const auto at = [&](int daysAgo, int hour) { return QDateTime(today.addDays(-daysAgo), QTime(hour, 0)); };
    EXPECT_EQ(AgeColor(ages, at(0, 9), today), 255u);
    EXPECT_EQ(AgeColor(ages, at(1, 15), today), 255u);
    EXPECT_EQ(AgeColor(ages, at(5, 12), today), 65535u);
    EXPECT_EQ(AgeColor(ages, at(30, 12), today), std::nullopt);  // the third limit is off
    EXPECT_EQ(AgeColor(ages, QDateTime(), today), std::nullopt);
    ages.On = false;
    EXPECT_EQ(AgeColor(ages, at(0, 9), today), std::nullopt);
}

// ---- Widths ----

TEST(AdvDirSizes, WidthRules) {
    struct Case {
        int main, playList, folder;
        bool videoRule;
        int expected;
    };
    const Case cases[] = {
        {700, 250, 150, true, 310},  // the file pane gets its 160 pixels
        {700, 250, 400, true, 500},  // but the window keeps 200
        {700, 650, 100, true, 600},  // the video area keeps its 100
        {700, 650, 100, false, 650}, {700, 400, 100, true, 400},
    };
    for (const Case& c : cases) {
        TAdvDirWidths w;
        w.MainWidth = c.main;
        w.PlayListWidth = c.playList;
        w.FolderWidth = c.folder;
        w.VideoRule = c.videoRule;
        EXPECT_EQ(AdvDirCheckMinWidth(w), c.expected) << c.main << " " << c.playList << " " << c.folder;
    }
}

TEST(AdvDirSizes, CompactViewFoldsAndUnfolds) {
    TAdvDirWidths w;
    w.MainWidth = 1000;
    w.PlayListWidth = 500;
    w.FolderWidth = 150;
    const TAdvDirFold fold = AdvDirShowDir(w, 0, 100, 500);
    EXPECT_EQ(fold.FolderWidth, 1);
    EXPECT_EQ(fold.PredW, 150);
    EXPECT_EQ(fold.PlayListWidth, 350);
    w.PlayListWidth = fold.PlayListWidth;
    w.FolderWidth = 1;
    const TAdvDirFold back = AdvDirShowDir(w, fold.PredW, 100, 350);
    EXPECT_EQ(back.FolderWidth, 150);
    EXPECT_EQ(back.PlayListWidth, 500);
    // No fold before and a pane of 10 pixels: half the panel, within the window less 200.
    w.FolderWidth = 10;
    w.PlayListWidth = 700;
    const TAdvDirFold half = AdvDirShowDir(w, 0, 100, 700);
    EXPECT_EQ(half.FolderWidth, 350);
    EXPECT_EQ(half.PlayListWidth, 800);
}

}  // namespace
