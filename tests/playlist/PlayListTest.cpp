// The playlist model and adding media.
#include "playlist/PlayList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "kit/WorkCost.h"
#include "playlist/FakePlayListHost.h"

namespace {

class PlayListTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakePlayListHost host;
    std::unique_ptr<TPlayList> pl;

    void SetUp() override {
        host.prefsDir = dir.path() + "/prefs/";
        QDir().mkpath(host.prefsDir);
        pl = host.NewList();
    }
    // Recreates the playlist so that changed preferences are read.
    void Reload() { pl = host.NewList(); }
    int Add(const QString& path) { return pl->AddEntry(path, true, "", true, false, false, false, true, ""); }
    QString File(const QString& rel) { return WriteFile(dir.path(), rel, "x"); }
    QStringList Names() const {
        QStringList names;
        for (const auto& e : pl->Entries)
            names.append(e->FileName);
        return names;
    }
};

TEST_F(PlayListTest, EntryListOutOfRangeGivesLastEntryAndEmptyGivesNull) {
    EXPECT_EQ(pl->Entries.GetEntry(0), nullptr);
    EXPECT_EQ(pl->Entries.Last(), nullptr);
    for (const char* n : {"/m/a.avi", "/m/b.avi", "/m/c.avi"})
        Add(n);
    EXPECT_EQ(pl->Entries.GetEntry(-1)->FileName, "c.avi");
    EXPECT_EQ(pl->Entries.GetEntry(3)->FileName, "c.avi");
    EXPECT_EQ(pl->Entries.GetEntry(1)->FileName, "b.avi");
    EXPECT_EQ(pl->GetEntryByIndex(3), nullptr);
}

TEST_F(PlayListTest, PlayPositionRules) {
    EXPECT_EQ(pl->GetPlayingEntry(), nullptr);
    for (int i = 0; i < 5; ++i)
        Add(QString("/m/%1.avi").arg(i));
    EXPECT_EQ(pl->GetPlayPos(), -1);
    pl->SetPlayPos(-1);
    pl->SetPlayPos(5);
    EXPECT_EQ(pl->GetPlayPos(), -1);
    // Asking for the playing entry makes the first one the play position.
    EXPECT_EQ(pl->GetPlayingEntry(), pl->Entries[0]);
    EXPECT_EQ(pl->GetPlayPos(), 0);
    pl->SetPlayPos(3);
    EXPECT_TRUE(pl->Entries[3]->PlayingNow);
    EXPECT_FALSE(pl->Entries[0]->PlayingNow);
    // The play position belongs to the entry: it follows it through moves and reversal.
    pl->SwapEntries(3, 0);
    EXPECT_EQ(pl->GetPlayPos(), 0);
    pl->Reverse();
    EXPECT_EQ(pl->GetPlayPos(), 4);
    EXPECT_EQ(pl->GetPlayingFileName(), "3.avi");
    // Deleting the playing entry leaves no play position.
    pl->DeleteEntry(4);
    EXPECT_EQ(pl->GetPlayPos(), -1);
    pl->DeleteEntry(9);
    EXPECT_TRUE(host.Logged("TPlaylist.DeleteEntry: Incorrect index = 9"));
    EXPECT_EQ(pl->Count(), 4);
}

// The grid asks for the play position for every row it paints: with a long list that is still coming in
// and nothing playing, each question walked the whole list (a part of a 1.28 M-entry list held the
// window for up to 650 ms).
TEST_F(PlayListTest, ThePlayPositionOfALongListIsKnownWithoutWalkingIt) {
    constexpr int kCount = 300000;
    pl->UpdateBegin();
    for (int i = 0; i < kCount; ++i) {
        auto e = std::make_unique<TPlayEntry>();
        e->PathFileName = QString("/m/%1.avi").arg(i);
        pl->Entries.Append(std::move(e));
    }
    pl->UpdateEnd();
    // A thousand questions cost less than ten walks of the list (each walking it: a thousand walks).
    const qint64 walk = CostOf([&] {
        int playing = 0;
        for (int i = 0; i < pl->Count(); ++i)
            playing += pl->Entries[i]->PlayingNow ? 1 : 0;
        EXPECT_LE(playing, 1);
    });
    const auto askedOften = [&] {
        int pos = 0;
        const qint64 cost = CostOf([&] {
            for (int i = 0; i < 1000; ++i)
                pos = pl->GetPlayPos();
        });
        EXPECT_LT(cost, 10 * walk) << "processor time, µs: " << cost / 1000 << " against a walk's "
                                   << walk / 1000;
        return pos;
    };
    EXPECT_EQ(askedOften(), -1);
    pl->SetPlayPos(kCount - 1);
    pl->SwapEntries(kCount - 1, 0);  // the kept index no longer names it: found once more
    EXPECT_EQ(askedOften(), 0);
    pl->DeleteEntry(0);
    EXPECT_EQ(askedOften(), -1);
    pl->SetPlayPos(7);
    pl->ResetPlaying();
    EXPECT_EQ(askedOften(), -1);
    auto playing = std::make_unique<TPlayEntry>();
    playing->PlayingNow = true;
    pl->InsertEntry(5, std::move(playing));
    EXPECT_EQ(askedOften(), 5);
}

// A move of the play position clears the one mark it leaves, also after the marked entry moved, and every
// mark once an entry came in with a mark of its own: one entry is marked afterwards, the one asked for.
TEST_F(PlayListTest, OneEntryIsMarkedPlayingAfterEveryMove) {
    for (int i = 0; i < 10; ++i)
        Add(QString("/m/%1.avi").arg(i));
    const auto marked = [&] {
        QList<int> found;
        for (int i = 0; i < pl->Count(); ++i)
            if (pl->Entries[i]->PlayingNow)
                found << i;
        return found;
    };
    pl->SetPlayPos(3);
    pl->SetPlayPos(6);
    EXPECT_EQ(marked(), QList<int>{6});
    pl->SwapEntries(6, 1);  // the marked entry moved
    pl->SetPlayPos(8);
    EXPECT_EQ(marked(), QList<int>{8});
    auto another = std::make_unique<TPlayEntry>();
    another->PlayingNow = true;
    pl->InsertEntry(2, std::move(another));
    pl->SetPlayPos(4);
    EXPECT_EQ(marked(), QList<int>{4});
    EXPECT_EQ(pl->GetPlayPos(), 4);
}

TEST_F(PlayListTest, DuplicatesAreFoundIgnoringCaseOfLetters) {
    EXPECT_EQ(Add("/m/Film.avi"), 0);
    EXPECT_EQ(pl->LastAddEntryError, AEE_NONE);
    EXPECT_EQ(Add("/m/film.AVI"), 0);
    EXPECT_EQ(pl->LastAddEntryError, AEE_ALREADY_EXISTS);
    EXPECT_EQ(pl->Count(), 1);
    EXPECT_EQ(pl->EntryExists("/M/FILM.avi"), 0);
    EXPECT_TRUE(pl->EntryExists("/m/film.avi", true));
    // Only a..z fold: other letters must match exactly.
    Add("/m/ä.avi");
    EXPECT_EQ(pl->EntryExists("/m/Ä.avi"), -1);
    // After a delete, the same path can be added again; after a rename the old path is free.
    pl->DeleteEntry(0);
    EXPECT_EQ(pl->EntryExists("/m/film.avi"), -1);
    EXPECT_EQ(Add("/m/film.avi"), 1);
    pl->SetEntryPath(pl->Entries[1], "/m/other.avi");
    EXPECT_EQ(pl->EntryExists("/m/film.avi"), -1);
    EXPECT_EQ(pl->EntryExists("/m/OTHER.avi"), 1);

    host.settings.AddDoublet = true;
    Reload();
    Add("/m/a.avi");
    Add("/m/a.avi");
    EXPECT_EQ(pl->Count(), 2);
    EXPECT_EQ(pl->EntryExists("/m/A.avi"), 0);
}

TEST_F(PlayListTest, NewEntryFields) {
    struct Case {
        QString path;
        QString fileName, format;
        qint64 size;
        bool url, bd, dvd, network;
        QString bdDir;
    };
    const QList<Case> cases{
        {"/m/Movie.MKV", "Movie.MKV", ".mkv", 0, false, false, false, false, ""},
        {"http://h/live", "http://h/live", "", -1, true, false, false, false, ""},
        {"X:\\Disc\\BDMV\\index.bdmv", "index.bdmv", ".bdmv", 0, false, true, false, false, "Disc"},
        {"/media/Disc/BDMV/PLAYLIST/00001.mpls", "00001.mpls", ".mpls", 0, false, true, false, false, "BDMV"},
        {"/dvd/VIDEO_TS/VTS_01_0.IFO", "VTS_01_0.IFO", ".ifo", 0, false, false, true, false, ""},
        {"\\\\server\\share\\a.avi", "a.avi", ".avi", 0, false, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const int idx = pl->AddEntry(c.path, true, "", true, true, false, false, false, "");
        ASSERT_GE(idx, 0);
        const TPlayEntry* e = pl->Entries[idx];
        EXPECT_EQ(e->PathFileName, c.path);
        EXPECT_EQ(e->FileName, c.fileName);
        EXPECT_EQ(e->FileFormat, c.format);
        EXPECT_EQ(e->FileSize, c.size);
        EXPECT_EQ(e->IsURL, c.url);
        EXPECT_EQ(e->IsBD, c.bd);
        EXPECT_EQ(e->IsDVD, c.dvd);
        EXPECT_EQ(e->IsNetwork, c.network);
        EXPECT_EQ(e->BDDirName, c.bdDir);
    }
}

// A long list holds one text per extension, not one per entry.
TEST_F(PlayListTest, EntriesShareTheirExtensionsText) {
    const TPlayEntry* first = pl->Entries[Add("/m/a.MKV")];
    const TPlayEntry* second = pl->Entries[Add("/n/b.mkv")];
    const TPlayEntry* other = pl->Entries[Add("/m/c.avi")];
    EXPECT_EQ(second->FileFormat, ".mkv");
    EXPECT_EQ(first->FileFormat.constData(), second->FileFormat.constData());
    EXPECT_EQ(other->FileFormat, ".avi");
    EXPECT_NE(other->FileFormat.constData(), first->FileFormat.constData());
    // A change of one entry's text is its own.
    pl->Entries[0]->FileFormat.append(u'x');
    EXPECT_EQ(second->FileFormat, ".mkv");
}

TEST_F(PlayListTest, TypeCheckRefusesUnknownFiles) {
    EXPECT_EQ(Add("/m/readme.txt"), -1);
    EXPECT_TRUE(host.Logged(" AddEntry - Failed file type check: /m/readme.txt"));
    EXPECT_EQ(host.infos, QStringList{"FailedTypeCheck"});
    // Without precise typing every file passes.
    host.settings.ExtPrecise = false;
    Reload();
    EXPECT_EQ(Add("/m/readme.txt"), 0);
    // During the start-up load the checks can be skipped entirely.
    host.settings.ExtPrecise = true;
    host.settings.TypLoad = 1;
    pl->ApplySettings(host.settings);
    host.loadingLastPlaylist = true;
    Reload();
    EXPECT_EQ(Add("/m/readme.txt"), 0);
    EXPECT_EQ(Add("/m/readme.txt"), 1);
}

TEST_F(PlayListTest, SubtitlesGoToThePlayerOrBringTheirVideo) {
    host.relatedVideo["/m/movie.srt"] = "/m/movie.mkv";
    EXPECT_EQ(Add("/m/movie.srt"), 0);
    EXPECT_EQ(pl->Entries[0]->PathFileName, "/m/movie.mkv");
    // A subtitle without a video is handed to the player only.
    EXPECT_EQ(Add("/m/alone.srt"), -1);
    EXPECT_EQ(host.subtitlesLoaded, QStringList{"/m/alone.srt"});
    host.loadedFileName = "/m/movie.mkv";
    EXPECT_EQ(Add("/m/movie.srt"), -1);
    EXPECT_EQ(host.subtitlesLoaded.size(), 2);
    EXPECT_EQ(pl->Count(), 1);
}

TEST_F(PlayListTest, NetworkPlaylistUrlsAreReadUnlessChunked) {
    EXPECT_EQ(Add("http://h/list.m3u?token=1"), -1);
    EXPECT_EQ(host.downloadedUrls, QStringList{"http://h/list.m3u?token=1"});
    EXPECT_EQ(pl->Count(), 0);
    const int idx = pl->AddEntry("http://h/list.m3u", true, "", true, false, false, true, true, "");
    ASSERT_EQ(idx, 0);
    EXPECT_EQ(pl->Entries[0]->FileSize, -1);
    EXPECT_TRUE(pl->Entries[0]->IsChunkedNetPL);
    host.settings.ProcessNetM3UPLS = false;
    pl->ApplySettings(host.settings);
    EXPECT_EQ(Add("http://h/other.pls"), 1);
}

TEST_F(PlayListTest, TotalDurationIsPartialWhenAnyIsNegative) {
    EXPECT_EQ(pl->GetTotalDuration(), 1);
    Add("/m/a.avi");
    Add("/m/b.avi");
    pl->Entries[0]->Duration = 1000;
    pl->Entries[1]->Duration = 2000;
    EXPECT_EQ(pl->GetTotalDuration(), 3001);
    Add("/m/c.avi");
    pl->Entries[2]->Duration = -1;
    EXPECT_EQ(pl->GetTotalDuration(), -3001);
    // A learned duration goes to every entry of the same path.
    host.settings.AddDoublet = true;
    pl->ApplySettings(host.settings);
    Add("/m/A.avi");
    pl->UpdateDuration(pl->Entries[0], 5000);
    EXPECT_EQ(pl->Entries[3]->Duration, 5000);
}

TEST_F(PlayListTest, BatchesDoNotNestAndMovesShiftEntries) {
    pl->UpdateBegin();
    pl->UpdateBegin();
    EXPECT_TRUE(pl->IsUpdating());
    pl->UpdateEnd();
    EXPECT_FALSE(pl->IsUpdating());
    EXPECT_EQ(pl->Updating, 0);
    for (const char* n : {"/m/A.avi", "/m/B.avi", "/m/C.avi"})
        Add(n);
    pl->SwapEntries(0, 2);
    EXPECT_EQ(Names(), (QStringList{"B.avi", "C.avi", "A.avi"}));
    pl->SwapEntries(2, 0);
    pl->SwapEntries(1, 3);
    EXPECT_EQ(Names(), (QStringList{"A.avi", "B.avi", "C.avi"}));
    pl->InsertEntry(4, std::make_unique<TPlayEntry>());
    EXPECT_EQ(pl->Count(), 3);
}

TEST_F(PlayListTest, EntryIndexOfAFolderLooksAtItsFirstMediaFile) {
    File("f/a.txt");
    const QString b = File("f/b.avi");
    EXPECT_EQ(pl->GetEntryIndex(dir.path() + "/f", false), -1);
    Add("/m/x.avi");
    Add(b);
    EXPECT_EQ(pl->GetEntryIndex(dir.path() + "/f", false), 1);
    pl->Entries[0]->ShouldBePlayed = true;
    EXPECT_EQ(pl->GetEntryIndex(b, true), 0);
    EXPECT_EQ(pl->GetEntryIndex(b, false), 1);

    // First in the order a folder is added (letter case folded): a subfolder with a media name and a file
    // that is no media do not count, whatever order the file system lists the names in.
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/g/A.avi"));
    File("g/0.txt");
    const QString lower = File("g/b.avi");
    for (const char* name : {"g/C.avi", "g/d.avi"})
        Add(File(name));
    EXPECT_EQ(pl->GetEntryIndex(dir.path() + "/g", false), -1) << "b.avi comes first and is not in the list";
    Add(lower);
    EXPECT_EQ(pl->GetEntryIndex(dir.path() + "/g", false), pl->Count() - 1);
}

TEST_F(PlayListTest, FileTypes) {
    struct Case {
        const char* name;
        QV_FILETYPE type;
    };
    const Case cases[] = {
        {"/a/X.IFO", FT_VIDEO},     {"/a/VIDEO_TS.IFO", FT_DVD},  {"/a/a.mpls", FT_PLAYLIST},
        {"/a/a.txt", FT_UNKNOWN},   {"/a/a.SRT", FT_SUBTITLE},    {"http://h/a.txt", FT_URL},
        {"/a/a.flac", FT_AUDIO},    {"/a/a.webm", FT_VIDEO},      {"/a/a.iso", FT_ISO},
        {"/a/a.qvpl", FT_PLAYLIST}, {"/a/a.m3u", FT_PLAYLIST},    {"/a/noext", FT_UNKNOWN},
        {"/a.mkv/b", FT_UNKNOWN},   {"C:\\a.srt\\b", FT_UNKNOWN}, {"/a/a.MkV", FT_VIDEO},
        {"/a/a:b.mp3", FT_AUDIO},   {"/a/b.CUE", FT_PLAYLIST},    {"/a/.wv", FT_AUDIO}};
    for (const Case& c : cases)
        EXPECT_EQ(pl->GetFT(c.name, false), c.type) << c.name;
    EXPECT_TRUE(pl->IsVideoFile("/a/A.AVI"));
    EXPECT_FALSE(pl->IsVideoFile("/a/a.mp3"));
    EXPECT_TRUE(pl->IsAudioFile("/a/a.dtshd", false, true));
    EXPECT_FALSE(pl->IsAudioFile("/a/a.dtshd", false, false));
    EXPECT_TRUE(pl->IsPlaylistFile("/a/a.LST"));
    EXPECT_FALSE(pl->IsPlaylistFile("/a/a.qvu"));
    EXPECT_EQ(pl->GetMaskList("P").size(), 10);
    EXPECT_EQ(pl->GetMaskList("*").size(), 97);
    host.settings.ExtPrecise = false;
    pl->ApplySettings(host.settings);
    EXPECT_EQ(pl->GetFT("/a/a.txt", false), FT_PASS);
    EXPECT_EQ(pl->GetFT("/a/a.txt", true), FT_UNKNOWN);
}

// ---- AddList ----

TEST_F(PlayListTest, AddListPlacesAfterSelectionOrAtTopInOrder) {
    for (int i = 0; i < 6; ++i)
        Add(QString("/m/%1.avi").arg(i));
    host.selIndex = 4;
    const QStringList abc{"/n/A.avi", "/n/B.avi", "/n/C.avi"};
    EXPECT_EQ(pl->AddList(&abc, 0, "", false), 7);
    EXPECT_EQ(Names().mid(5, 3), (QStringList{"A.avi", "B.avi", "C.avi"}));
    const QStringList def{"/n/D.avi", "/n/E.avi", "/n/F.avi"};
    EXPECT_EQ(pl->AddList(&def, 2, "", false), 2);
    EXPECT_EQ(Names().mid(0, 3), (QStringList{"D.avi", "E.avi", "F.avi"}));
    // A refused duplicate moves nothing.
    const QStringList dup{"/n/A.avi", "/n/G.avi"};
    pl->AddList(&dup, 2, "", false);
    EXPECT_EQ(Names().mid(0, 2), (QStringList{"G.avi", "D.avi"}));
    EXPECT_EQ(pl->Count(), 13);
}

TEST_F(PlayListTest, AddListSortsAfterSeveralFilesButNotAfterOne) {
    host.settings.SortFilesOnAdd = 2;
    pl->ApplySettings(host.settings);
    const QStringList two{"/m/Ep 10.avi", "/m/Ep 2.avi"};
    pl->AddList(&two, -1, "", false);
    EXPECT_EQ(Names(), (QStringList{"Ep 2.avi", "Ep 10.avi"}));
    const QStringList one{"/m/Ep 1.avi"};
    EXPECT_EQ(pl->AddList(&one, -1, "", false), 2);
    EXPECT_EQ(Names().last(), "Ep 1.avi");
    EXPECT_TRUE(host.Logged("+TPlayList.AddFile"));
}

// The entry a list file names (its first) is followed through the add's sort, in the add's result and in
// what it names; a list with nothing readable names nothing, where the result stands in with the last entry.
TEST_F(PlayListTest, AddListNamesTheListsFirstEntryWhereTheSortPutIt) {
    host.settings.SortFilesOnAdd = 2;
    pl->ApplySettings(host.settings);
    Add("/m/m.avi");
    const QString list = WriteFile(dir.path(), "l.m3u", "/m/z.avi\n/m/a.avi\n");
    const QStringList one{list};
    EXPECT_EQ(pl->AddList(&one, -1, "", false), 2);
    EXPECT_EQ(Names(), (QStringList{"a.avi", "m.avi", "z.avi"}));
    EXPECT_EQ(pl->LastAddNamed(), 2);

    const QStringList nothing{WriteFile(dir.path(), "empty.m3u", "#EXTM3U\n")};
    EXPECT_EQ(pl->AddList(&nothing, -1, "", false), 2);
    EXPECT_EQ(pl->LastAddNamed(), -1);
}

TEST_F(PlayListTest, AddListFiltersByTypeAndMask) {
    const QStringList items{"/m/notes.txt", "/m/a.mkv", "/m/b.mp3"};
    EXPECT_EQ(pl->AddList(&items, -1, "", false), 1);
    EXPECT_TRUE(host.Logged(" Item ignored"));
    EXPECT_EQ(pl->Count(), 2);
    const QStringList more{"/m/c.mkv", "/m/d.mp3"};
    pl->AddList(&more, -1, "*.mp3;*.flac", false);
    EXPECT_EQ(Names(), (QStringList{"a.mkv", "b.mp3", "d.mp3"}));
}

TEST_F(PlayListTest, DiscFoldersBecomeOneEntry) {
    File("dvd/VIDEO_TS/VIDEO_TS.IFO");
    File("dvd/VIDEO_TS/VTS_01_1.VOB");
    File("Film/BDMV/index.bdmv");
    File("Film/BDMV/STREAM/00000.m2ts");
    const QStringList items{dir.path() + "/dvd", dir.path() + "/Film"};
    pl->AddList(&items, -1, "", false);
    ASSERT_EQ(pl->Count(), 2);
    EXPECT_TRUE(pl->Entries[0]->IsDVD);
    EXPECT_TRUE(pl->Entries[0]->PathFileName.endsWith("VIDEO_TS/VIDEO_TS.IFO"));
    EXPECT_TRUE(pl->Entries[1]->IsBD);
    EXPECT_EQ(pl->Entries[1]->BDDirName, "Film");
}

TEST_F(PlayListTest, FolderWalksReturnTheirFirstEntryAndSurviveLinkLoops) {
    File("one/sub/b.avi");
    File("one/a.avi");
    File("one/c.txt");
    File("two/z.mp3");
    QFile::link(dir.path() + "/one", dir.path() + "/one/sub/loop");
    EXPECT_EQ(pl->AddFolder(dir.path() + "/one", ""), 0);
    EXPECT_EQ(Names(), (QStringList{"a.avi", "b.avi"}));
    EXPECT_EQ(pl->AddFolder(dir.path() + "/two", ""), 2);
    EXPECT_EQ(pl->AddFolder(dir.path() + "/missing", ""), -1);
}

// A filter holds for the folder's own files only; its subfolders give all their media. A folder walked
// ahead on a worker is taken as it was walked, unless a filter asks for a walk of its own.
TEST_F(PlayListTest, AFolderFilterHoldsForItsOwnFilesAndAWalkAheadAddsTheSame) {
    for (const char* name : {"f/a.mkv", "f/b.txt", "f/c.mp3", "f/sub/d.mp3", "f/sub/e.mkv", "f/sub/g.txt"})
        File(name);
    const QString folder = dir.path() + "/f";
    const struct {
        const char* filter;
        bool walkedAhead;
        QStringList names;
    } cases[] = {
        {"", false, {"a.mkv", "c.mp3", "d.mp3", "e.mkv"}},
        {"", true, {"a.mkv", "c.mp3", "d.mp3", "e.mkv"}},
        {"*.mkv", false, {"a.mkv", "d.mp3", "e.mkv"}},
        {"*.mkv", true, {"a.mkv", "d.mp3", "e.mkv"}},  // a filter walks again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + (c.walkedAhead ? ", walked ahead" : ""));
        pl->Clear();
        if (c.walkedAhead)
            pl->KeepWalkedFolder(folder, {FolderWalk::Files(folder).mid(1), {}});  // one file fewer: taken
        EXPECT_EQ(pl->AddFolder(folder, c.filter), 0);
        QStringList expected = c.names;
        if (c.walkedAhead && QString(c.filter).isEmpty())
            expected.removeFirst();
        EXPECT_EQ(Names(), expected);
        pl->DropReadLines();
    }
}

// The walk made on a worker tells the add of its folder everything it needs: the disc check and the
// folder's first media file come from it, and the folder is not listed again while the window waits
// (files that came or went since the walk do not change the add).
TEST_F(PlayListTest, AnAddOfAFolderWalkedAheadReadsTheWalkNotTheFolder) {
    File("f/a.mkv");
    File("f/b.mkv");
    const QString folder = dir.path() + "/f";
    pl->KeepWalkedFolder(folder, FolderWalk::Walk(folder));
    QFile::remove(folder + "/a.mkv");
    File("f/VIDEO_TS/VIDEO_TS.IFO");
    const QStringList add{folder};
    pl->AddList(&add, -1, "", false);
    EXPECT_EQ(Names(), (QStringList{"a.mkv", "b.mkv"}));
    EXPECT_EQ(pl->GetEntryIndex(folder, false), 0);
    pl->DropReadLines();
    EXPECT_EQ(pl->GetEntryIndex(folder, false), 1) << "a folder no longer walked ahead is listed";
}

// A long folder coming in makes room for all its files with its first part: the tables grown later
// would move every entry in one part, which held the window once the list was long.
TEST_F(PlayListTest, ALongFolderComingInMakesRoomForAllItsFilesAtOnce) {
    constexpr int kFiles = 20000;
    const QString folder = dir.path() + "/long";
    FolderWalk::TWalked walked;
    for (int i = 0; i < kFiles; ++i)
        walked.Files << QString("%1/film %2.mkv").arg(folder).arg(i, 5, 10, QChar('0'));
    pl->KeepWalkedFolder(folder, walked);
    pl->AddWalkedFolderInParts(folder);
    ASSERT_TRUE(pl->ListPartsPending());
    EXPECT_EQ(pl->Count(), TPlayList::kLinesPerPart);
    EXPECT_GE(pl->Entries.Room(), kFiles);
    pl->FinishListParts();
    EXPECT_EQ(pl->Count(), kFiles);
}

// The disc check finds a disc's index file in any letter case, from the same listing as the walk.
TEST_F(PlayListTest, AFolderWalkFindsADiscInAnyLetterCase) {
    const struct {
        const char* file;
        bool disc, bluRay;
    } cases[] = {
        {"video_ts/Video_TS.ifo", true, false}, {"VIDEO_TS.IFO", true, false},
        {"Audio_TS/audio_ts.IFO", true, false}, {"bdmv/INDEX.BDMV", true, true},
        {"film/video_ts.ifo", false, false},  // deeper than a disc's place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir root;
        const QString path = WriteFile(root.path(), c.file, "x");
        const FolderWalk::TWalked walked = FolderWalk::Walk(root.path());
        EXPECT_EQ(walked.Disc.Path, c.disc ? path : QString());
        EXPECT_EQ(walked.Disc.BluRay, c.bluRay);
        EXPECT_EQ(walked.Files, QStringList{path});
    }
}

TEST_F(PlayListTest, AddFileTakesSimilarSiblings) {
    host.settings.SearchForSimilarFiles = 1;
    host.settings.TypSearch = 1;
    pl->ApplySettings(host.settings);
    const QString opened = File("s/Show 01.avi");
    File("s/show 02.avi");
    File("s/01 Show.avi");
    File("s/Other 02.avi");
    File("s/Show 01.srt");
    Reload();
    pl->AddFile(opened, "", false, false);
    EXPECT_EQ(Names(), (QStringList{"Show 01.avi", "show 02.avi"}));
    EXPECT_EQ(pl->GetPlayPos(), 0);

    // Mode 2 takes every playable file of the folder.
    pl->Clear();
    host.settings.TypSearch = 2;
    pl->ApplySettings(host.settings);
    pl->AddFile(opened, "", false, false);
    EXPECT_EQ(pl->Count(), 4);
    EXPECT_EQ(pl->GetPlayingFileName(), "Show 01.avi");
}

// The files the folder search takes with an opened file, by the search's mode and whether sound files are
// processed. The opened file is always among them; a sound file opened while they are not processed, and
// a folder not searched at open unless forced, give nothing.
TEST_F(PlayListTest, TheFolderSearchTakesFilesByItsModeAndSoundSetting) {
    for (const char* name : {"Show 01.mp4", "Show 02.mp4", "show 03.mp4", "Shaw 02.mp4", "01 Show.mp4",
                             "Notes.mp4", "song.mp3", "song 2.mp3", "Show 01.srt", "Series.S01E02.mkv",
                             "Series.S02E01.mkv", "24 S01E01.mkv", "24 S01E02.mkv", "2 Fast 2 Furious.mkv"})
        File(QString("f/") + name);
    QDir().mkpath(dir.filePath("f/Show 05.mp4"));  // a folder
    const QString lone = File("one/Only 01.mp4");
    const QStringList everyFilm = {
        "01 Show.mp4", "2 Fast 2 Furious.mkv", "24 S01E01.mkv",     "24 S01E02.mkv",
        "Notes.mp4",   "Series.S01E02.mkv",    "Series.S02E01.mkv", "Shaw 02.mp4",
        "Show 01.mp4", "Show 02.mp4",          "show 03.mp4"};
    const struct {
        int mode;
        bool sound;
        const char* opened;
        QStringList taken;
    } cases[] = {
        {0,
         false,
         "Show 01.mp4",
         {"01 Show.mp4", "Shaw 02.mp4", "Show 01.mp4", "Show 02.mp4", "show 03.mp4"}},
        {1, false, "Show 01.mp4", {"Show 01.mp4", "Show 02.mp4", "show 03.mp4"}},
        {2, false, "Show 01.mp4", everyFilm},
        {2, true, "Notes.mp4", everyFilm + QStringList{"song 2.mp3", "song.mp3"}},
        // Numbers in several places: the names without their digits are the same.
        {1, false, "Series.S01E02.mkv", {"Series.S01E02.mkv", "Series.S02E01.mkv"}},
        // Both begin with a digit, which mode 1 lets pass; the rest of the name decides.
        {1, false, "24 S01E01.mkv", {"24 S01E01.mkv", "24 S01E02.mkv"}},
        {0, false, "Notes.mp4", {"Notes.mp4"}},  // nothing shares its name
        {1, false, "song.mp3", {}},
        {1, true, "song.mp3", {"song 2.mp3", "song.mp3"}},
        {1, true, "Notes.mp4", {"Notes.mp4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("mode %1, sound %2, %3").arg(c.mode).arg(c.sound).arg(c.opened).toStdString());
        host.settings.TypSearch = c.mode;
        host.settings.ProcessAudioFiles = c.sound;
        host.settings.SearchForSimilarFiles = 0;
        pl->ApplySettings(host.settings);
        const QString opened = dir.filePath(QString("f/") + c.opened);
        QStringList taken;
        for (const QString& path : pl->SimilarFolderFiles(opened, true))
            taken << QFileInfo(path).fileName();
        taken.sort(Qt::CaseInsensitive);
        EXPECT_EQ(taken, c.taken);
        EXPECT_TRUE(pl->SimilarFolderFiles(opened, false).isEmpty());  // not searched at open
    }
    EXPECT_EQ(pl->SimilarFolderFiles(lone, true), QStringList{lone});  // a folder of one film
}

TEST_F(PlayListTest, ClearEmptiesTheListUnlessAnOpenIsRunning) {
    Add("/m/a.avi");
    pl->SetPlayPos(0);
    pl->Clear();
    EXPECT_EQ(pl->Count(), 0);
    EXPECT_EQ(pl->GetPlayPos(), -1);
    EXPECT_EQ(pl->EntryExists("/m/a.avi"), -1);
}

}  // namespace
