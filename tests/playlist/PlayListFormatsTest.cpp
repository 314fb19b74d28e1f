// Playlist files: qvp, M3U, PLS, CUE, ASX and the station files, read and written.
#include "playlist/PlayListFormats.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/KeptFiles.h"
#include "kit/WaitUntil.h"
#include "platform/LocalHttpServer.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"
#include "playlist/TextLineReader.h"

namespace {

class PlayListFormatsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakePlayListHost host;
    std::unique_ptr<TPlayList> pl;
    QString root;

    void SetUp() override {
        root = dir.path();
        host.prefsDir = root + "/prefs/";
        QDir().mkpath(host.prefsDir);
        pl = host.NewList();
    }
    std::unique_ptr<TPlayList> Fresh() { return host.NewList(); }
    QString Media(const QString& rel) { return WriteFile(root, rel, "media"); }
    QString List(const QString& rel, const QByteArray& text) { return WriteFile(root, rel, text); }
    // An M3U of `count` paths of films that are not there.
    QString LongM3U(int count) {
        QByteArray text = "#EXTM3U\r\n";
        for (int i = 0; i < count; ++i)
            text += QString("/m/film %1.mkv\r\n").arg(i).toUtf8();
        return List("lists/long.m3u", text);
    }
    // The list takes in the M3U as read ahead: its rest is still to come.
    static void StartComingIn(TPlayList& list, const QString& m3u) {
        const QStringList items{m3u};
        list.KeepReadLines(m3u, PlayListText::ReadListLines(m3u));
        list.AddList(&items, -1, "", false);
    }
    TPlayEntry* Add(TPlayList& list, const QString& path) {
        const int i = list.AddEntry(path, true, "", true, false, false, false, false, "");
        return i >= 0 ? list.Entries[i] : nullptr;
    }
    QStringList Paths(const TPlayList& list) const {
        QStringList paths;
        for (const auto& e : list.Entries)
            paths.append(e->PathFileName);
        return paths;
    }
    // Two lists holding the same entries both start adding the long list (read ahead); one is added whole
    // and saved as usual, the other saved with its rest straight from what was read, with no entry added.
    // Without `restPaths` the two files are the same bytes; with them (where the add would have done
    // something of its own) the file reads back as the list as it stood and those of the paths it did not
    // hold yet after it.
    void ExpectTheRestSavedAsTheWholeAdd(const QString& name,
                                         const std::function<void(TPlayList&)>& startAdding,
                                         const QStringList& restPaths = {}) {
        std::unique_ptr<TPlayList> whole = Fresh(), rest = Fresh();
        // More entries held than one worker writes: their parts come back in the list's order too.
        for (TPlayList* target : {whole.get(), rest.get()}) {
            Add(*target, "/held/before.mkv");
            for (int i = 0; i < 9000; ++i)
                Add(*target, QString("/held/film %1.mkv").arg(i));
            startAdding(*target);
            ASSERT_TRUE(target->ListPartsPending());
        }
        whole->FinishListParts();
        const QString wholeFile = root + "/" + name + " whole.qvp", restFile = root + "/" + name + ".qvp";
        ASSERT_TRUE(whole->SaveToQVP(wholeFile, false));
        const QStringList before = Paths(*rest);
        EXPECT_TRUE(rest->SaveToQVPWithListRest(restFile));
        EXPECT_EQ(Paths(*rest), before) << "the exit added entries";
        EXPECT_FALSE(rest->ListPartsPending());
        if (restPaths.isEmpty()) {
            EXPECT_EQ(ReadBytes(restFile), ReadBytes(wholeFile));
            return;
        }
        QStringList expected = before;
        for (const QString& path : restPaths) {
            if (!before.contains(path))
                expected << path;
        }
        std::unique_ptr<TPlayList> next = Fresh();
        next->AddFromQVP(restFile);
        EXPECT_EQ(Paths(*next), expected);
    }
    static QStringList FileLines(const QString& path) {
        QByteArray bytes = ReadBytes(path);
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_FALSE(bytes.mid(3).replace("\r\n", "").contains('\n'));
        return QString::fromUtf8(bytes.mid(3)).split("\r\n");
    }
};

// ---- qvp ----

TEST_F(PlayListFormatsTest, TimeTexts) {
    EXPECT_EQ(TPlayList::PosToStr(3723499), "01:02:03.000");
    EXPECT_EQ(TPlayList::PosToStr(2500), "00:00:02.000");  // halves go to the even second
    EXPECT_EQ(TPlayList::PosToStr(3500), "00:00:04.000");
    EXPECT_EQ(TPlayList::PosToStr(0), "00:00:00.000");
    EXPECT_EQ(TPlayList::PosToStr(360000000), "100:00:00.000");
    EXPECT_EQ(pl->StrToPos("01:02:03.000"), 3723000);
    EXPECT_EQ(pl->StrToPos("01:02:03.999"), 3723000);
    EXPECT_EQ(pl->StrToPos("100:00:00.000"), 360000000);  // read back as written
    EXPECT_EQ(pl->StrToPos("xx:02:03.000"), 0);
    EXPECT_TRUE(host.Logged("TPlayList.StrToPos failed"));
}

TEST_F(PlayListFormatsTest, QvpWritesTheDocumentedLines) {
    const QString film = Media("Lists/Films/a.avi");
    TPlayEntry* e = Add(*pl, film);
    ASSERT_TRUE(e);
    e->Title = "T";
    e->Artist = "A";
    e->Duration = 5400000;
    e->Hash64k = "H";
    e->AddTitledBookMark(61400, "[ 00:01:01 ]", "", false);
    e->IsSkipped = true;
    pl->SetPlayPos(0);
    TPlayEntry* radio = Add(*pl, "http://radio.example/stream");
    radio->Artist = "tag artist";
    radio->HasRadioInfo = true;
    radio->icyName = "Station";
    radio->BlockedTitle = true;
    radio->IsChunkedNetPL = true;
    const QString file = root + "/Lists/x.qvp";
    ASSERT_TRUE(pl->SaveToQVP(file, false));
    EXPECT_EQ(FileLines(file),
              (QStringList{"\\Films\\a.avi", ">N T", ">A A", ">H H", ">D 5400000",
                           ">B 00:01:01.000 [ 00:01:01 ]", ">L", ">S", "", "http://radio.example/stream",
                           ">N http://radio.example/stream", ">A Station", ">1", ">D 0", ">C", "", ""}));
}

TEST_F(PlayListFormatsTest, QvpRoundTripKeepsEveryField) {
    const QString below = Media("lists/sub dir/Film 1.mkv");
    const QString elsewhere = Media("other/Song.mp3");
    TPlayEntry* a = Add(*pl, below);
    a->Title = "Fïlm — one";
    a->Artist = "Dïrector";
    a->Hash64k = "0123abcd";
    a->Duration = 7265123;
    a->BlockedTitle = true;
    a->AddTitledBookMark(10000, "[ 00:00:10 ]", "", false);
    a->AddTitledBookMark(205000, "[ 0:03:25 ] Second song", "Second song", false);
    TPlayEntry* b = Add(*pl, elsewhere);
    b->IsSkipped = true;
    TPlayEntry* c = Add(*pl, "rtsp://cam.example/live");
    c->IsChunkedNetPL = true;
    pl->SetPlayPos(1);
    const QString file = root + "/lists/saved.qvp";
    ASSERT_TRUE(pl->SaveToQVP(file, false));

    auto back = Fresh();
    EXPECT_EQ(back->AddFromQVP(file), 1);
    ASSERT_EQ(back->Count(), 3);
    EXPECT_EQ(Paths(*back), Paths(*pl));
    const TPlayEntry* ra = back->Entries[0];
    EXPECT_EQ(ra->Title, a->Title);
    EXPECT_EQ(ra->Artist, a->Artist);
    EXPECT_EQ(ra->Hash64k, a->Hash64k);
    EXPECT_EQ(ra->Duration, a->Duration);
    EXPECT_TRUE(ra->BlockedTitle);
    ASSERT_EQ(ra->BookmarksCount, 2);
    EXPECT_EQ(ra->Bookmarks[0].Pos, 10000);
    EXPECT_EQ(ra->Bookmarks[1].Pos, 205000);
    EXPECT_EQ(ra->Bookmarks[1].Title, "[ 0:03:25 ] Second song");
    EXPECT_EQ(ra->Bookmarks[1].TitleWithoutTime, "Second song");
    EXPECT_EQ(ra->Bookmarks[0].TitleWithoutTime, "[ 00:00:10 ]");
    EXPECT_FALSE(ra->IsSkipped);
    EXPECT_TRUE(back->Entries[1]->IsSkipped);
    EXPECT_EQ(back->Entries[1]->Title, "Song.mp3");  // a missing title is stored as the file name
    // Streams keep their own scheme.
    EXPECT_EQ(back->Entries[2]->PathFileName, "rtsp://cam.example/live");
    EXPECT_TRUE(back->Entries[2]->IsChunkedNetPL);
    EXPECT_EQ(back->GetPlayPos(), 1);
    EXPECT_EQ(host.selIndex, 1);
}

TEST_F(PlayListFormatsTest, QvpPathLinesResolveAgainstThePlaylistFolder) {
    QDir::setCurrent(QDir::tempPath());
    Media("L/sub/a.avi");
    Media("up/b.avi");
    const QString base = root + "/L/";
    struct Case {
        const char* line;
        QString path;
    };
    const QList<Case> cases{
        {"\\sub\\a.avi", base + "sub/a.avi"},
        {"sub\\a.avi", base + "sub/a.avi"},
        {"sub/a.avi", base + "sub/a.avi"},
        {"..\\up\\b.avi", root + "/up/b.avi"},
        {"../up/b.avi", root + "/up/b.avi"},
        {"missing.avi", base + "missing.avi"},
        {"/abs/c.avi", "/abs/c.avi"},
        {"C:\\Films\\d.avi", "C:\\Films\\d.avi"},
        {"\\\\server\\share\\e.avi", "\\\\server\\share\\e.avi"},
        {"mms://h/x", "mms://h/x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayListFormats::ResolveListPath(c.line, base), c.path) << c.line;
    }
    QByteArray text;
    for (const Case& c : cases)
        text += QByteArray(c.line) + "\r\n";
    const QString file = List("L/list.qvp", text);
    host.settings.AddDoublet = true;
    pl = Fresh();
    pl->AddFromQVP(file);
    QStringList expected;
    for (const Case& c : cases)
        expected.append(c.path);
    EXPECT_EQ(Paths(*pl), expected);
}

TEST_F(PlayListFormatsTest, QvpPropertyLines) {
    const QString file = List("p.qvp",
                              "/m/a.avi\n>D -5\n"
                              "/m/b.avi\n>D abc\n"
                              "/m/c.avi\n>D\n>X unknown\n"
                              "/m/d.avi\n>D 42\n>N  spaced title\n"
                              "/m/notes.txt\n>N stolen\n>D 99\n>S\n"
                              "/m/e.avi\n>L\n");
    EXPECT_EQ(pl->AddFromQVP(file), 4);
    ASSERT_EQ(pl->Count(), 5);
    EXPECT_EQ(pl->Entries[0]->Duration, 0);
    EXPECT_EQ(pl->Entries[1]->Duration, 0);
    EXPECT_EQ(pl->Entries[2]->Duration, 0);
    EXPECT_EQ(pl->Entries[3]->Duration, 42);
    EXPECT_EQ(pl->Entries[3]->Title, " spaced title");
    // The lines after a refused path belong to no entry.
    EXPECT_EQ(pl->Entries[3]->Duration, 42);
    EXPECT_FALSE(pl->Entries[3]->IsSkipped);
    EXPECT_EQ(pl->GetPlayingFileName(), "e.avi");
}

TEST_F(PlayListFormatsTest, QvpPlayPositionWithoutMarker) {
    const QString file = List("n.qvp", "/m/a.avi\r\n/m/b.avi\r\n");
    EXPECT_EQ(pl->AddFromQVP(file), 0);
    EXPECT_EQ(pl->GetPlayPos(), 0);
    // Into a list that already has entries, nothing is chosen.
    auto other = Fresh();
    Add(*other, "/m/z.avi");
    EXPECT_EQ(other->AddFromQVP(file), -1);
    EXPECT_EQ(other->GetPlayPos(), -1);
    EXPECT_EQ(pl->AddFromQVP(root + "/none.qvp"), -1);
    EXPECT_TRUE(host.Logged(" File not exists, leaving"));
}

TEST_F(PlayListFormatsTest, QvpReadsAnyEncodingAndLineEnds) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QByteArray body = "/m/Caf\xc3\xa9.avi\r>N Caf\xc3\xa9\n/m/b.avi\r\n>N b\n";
    QByteArray utf16 = "\xFF\xFE";
    const QString text = QString::fromUtf8(body);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const QList<Case> cases{{"utf8-bom", "\xEF\xBB\xBF" + body},
                            {"utf8", body},
                            {"cp1252", "/m/Caf\xe9.avi\r>N Caf\xe9\n/m/b.avi\r\n>N b\n"},
                            {"utf16", utf16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = Fresh();
        list->AddFromQVP(List(QString(c.name) + ".qvp", c.bytes));
        ASSERT_EQ(list->Count(), 2);
        EXPECT_EQ(list->Entries[0]->PathFileName, QString::fromUtf8("/m/Caf\xc3\xa9.avi"));
        EXPECT_EQ(list->Entries[0]->Title, QString::fromUtf8("Caf\xc3\xa9"));
        EXPECT_EQ(list->Entries[1]->Title, "b");
    }
}

TEST_F(PlayListFormatsTest, SavedTitlesCannotAddEntries) {
    TPlayEntry* e = Add(*pl, "/m/a.avi");
    e->Title = "Song\r\n/etc/passwd\r\n>L";
    e->Artist = "x\n>S";
    e->Hash64k = "h\r\n/m/evil.avi";
    e->AddTitledBookMark(1000, "mark\n/m/evil2.avi", "", false);
    const QString qvp = root + "/t.qvp";
    const QString m3u = root + "/t.m3u";
    ASSERT_TRUE(pl->SaveToQVP(qvp, false));
    ASSERT_TRUE(pl->SaveToM3U(m3u));
    for (const QString& file : {qvp, m3u}) {
        auto back = Fresh();
        const QStringList items{file};
        back->AddList(&items, -1, "", false);
        ASSERT_EQ(back->Count(), 1) << file.toStdString();
        EXPECT_EQ(back->Entries[0]->Title, "Song/etc/passwd>L");
        EXPECT_FALSE(back->Entries[0]->IsSkipped);
    }
}

TEST_F(PlayListFormatsTest, EmptyOrErasedListWritesAnEmptyLine) {
    const QString file = root + "/e.qvp";
    ASSERT_TRUE(pl->SaveToQVP(file, false));
    EXPECT_EQ(ReadBytes(file), QByteArray("\xEF\xBB\xBF\r\n"));
    Add(*pl, "/m/a.avi");
    host.settings.EraseOnExit = true;
    pl->ApplySettings(host.settings);
    ASSERT_TRUE(pl->SaveToQVP(file, false));
    EXPECT_EQ(ReadBytes(file), QByteArray("\xEF\xBB\xBF\r\n"));
    ASSERT_TRUE(pl->SaveToQVP(file, true));
    EXPECT_TRUE(ReadBytes(file).startsWith("\xEF\xBB\xBF/m/a.avi\r\n"));
    auto back = Fresh();
    EXPECT_EQ(back->AddFromQVP(List("empty.qvp", "")), -1);
    EXPECT_EQ(back->Count(), 0);
}

TEST_F(PlayListFormatsTest, ReadOnlyTargetIsLeftAlone) {
    const QString file = List("ro.qvp", "old");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser);
    Add(*pl, "/m/a.avi");
    EXPECT_FALSE(pl->SaveToQVP(file, false));
    EXPECT_TRUE(host.Logged("Unable to save playlist, wrong file attribute: "));
    EXPECT_EQ(ReadBytes(file), QByteArray("old"));
    // A name without a file name part is saved as "Untitled.qvp".
    EXPECT_TRUE(pl->SaveToQVP(root + "/.qvp", false));
    EXPECT_TRUE(QFile::exists(root + "/Untitled.qvp"));
}

// ---- M3U ----

TEST_F(PlayListFormatsTest, M3UReaderRules) {
    QDir::setCurrent(QDir::tempPath());
    Media("L/music/b.mp3");
    Media("L/only-name.mp3");
    const QString file = List("L/list.m3u",
                              "#EXTM3U\r\n"
                              "first.mp3\r\n"
                              "#EXTINF:245,A - B\r\n"
                              "music\\b.mp3\r\n"
                              "<html>\r\n"
                              "  \"http://ignored\r\n"
                              "'http://ignored\r\n"
                              "#EXTINF:-1,Live\r\n"
                              "rtsp://cam.example/live\r\n"
                              "elsewhere\\only-name.mp3\r\n"
                              "file:///srv/media/x.mkv\r\n"
                              "C:\\Music\\win.mp3\r\n"
                              "/abs/linux.mp3\r\n");
    EXPECT_EQ(pl->AddFromM3U(file, false, ""), 0);
    EXPECT_EQ(Paths(*pl), (QStringList{root + "/L/first.mp3", root + "/L/music/b.mp3",
                                       "rtsp://cam.example/live", root + "/L/only-name.mp3",
                                       "/srv/media/x.mkv", "C:\\Music\\win.mp3", "/abs/linux.mp3"}));
    EXPECT_EQ(pl->Entries[0]->Title, "");  // the "#EXTM3U" header names nothing
    EXPECT_EQ(pl->Entries[1]->Title, "A - B");
    EXPECT_EQ(pl->Entries[1]->Duration, 245000);
    EXPECT_EQ(pl->Entries[2]->Title, "Live");
    EXPECT_TRUE(pl->Entries[0]->ShouldBePlayed);
    EXPECT_FALSE(pl->Entries[1]->ShouldBePlayed);
    EXPECT_EQ(pl->rsGlobalFileName, "rtsp://cam.example/live");
}

TEST_F(PlayListFormatsTest, M3URoundTrip) {
    TPlayEntry* a = Add(*pl, Media("r/Track 01.flac"));
    a->Title = "Ärtist - Sông";
    a->Duration = 3725000;
    TPlayEntry* b = Add(*pl, Media("r/with space/b.mp3"));
    b->Duration = 2500;
    Add(*pl, "http://radio.example/stream.aac");
    const QString file = root + "/out/list.m3u8";
    QDir().mkpath(root + "/out");
    ASSERT_TRUE(pl->SaveToM3U(file));
    const QStringList lines = FileLines(file);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"#EXTM3U", "#EXTINF:3725,Ärtist - Sông", a->PathFileName}));
    EXPECT_EQ(lines[3], "#EXTINF:2,b.mp3");
    auto back = Fresh();
    back->AddFromM3U(file, false, "");
    EXPECT_EQ(Paths(*back), Paths(*pl));
    EXPECT_EQ(back->Entries[0]->Title, a->Title);
    EXPECT_EQ(back->Entries[0]->Duration, 3725000);
}

TEST_F(PlayListFormatsTest, ListsThatIncludeThemselvesEnd) {
    const QString a = List("loop/a.m3u", "b.m3u\r\none.mp3\r\n");
    List("loop/b.m3u", "a.m3u\r\ntwo.mp3\r\n");
    pl->AddFromM3U(a, false, "");
    EXPECT_EQ(pl->Count(), 2);
    EXPECT_TRUE(host.Logged(" Playlist includes itself, skipped: "));
}

TEST_F(PlayListFormatsTest, CueLinesInM3UReadTheSheetOnce) {
    Media("c/album.flac");
    List("c/album.cue",
         "FILE \"album.flac\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n    INDEX 01 00:00:00\r\n");
    const QString file = List("c/list.m3u", "CUE:album.cue:1\r\nCUE:album.cue:2\r\n");
    pl->AddFromM3U(file, false, "");
    ASSERT_EQ(pl->Count(), 1);
    EXPECT_EQ(pl->Entries[0]->BookmarksCount, 1);
}

// A list added to a playlist that has entries: the entry to play is the list's marked one, else its first
// (not the playlist's last), whatever kind of list it is.
TEST_F(PlayListFormatsTest, AnAddedListPlaysItsMarkedOrFirstEntry) {
    Add(*pl, "/m/z.avi");
    const struct {
        const char* name;
        QByteArray text;
        QString expected;
    } cases[] = {
        {"nomark.qvp", "/q/a.avi\r\n/q/b.avi\r\n/q/c.avi\r\n", "/q/a.avi"},
        {"marked.qvp", "/r/a.avi\r\n/r/b.avi\r\n>L\r\n/r/c.avi\r\n", "/r/b.avi"},
        {"stations.qvpl", "http://127.0.0.1:9/one|One\r\nhttp://127.0.0.1:9/two|Two\r\n",
         "http://127.0.0.1:9/one"},
        {"list.m3u", "/s/a.mp3\r\n/s/b.mp3\r\n", "/s/a.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList items{List(c.name, c.text)};
        const int chosen = pl->AddList(&items, -1, "", false);
        ASSERT_GE(chosen, 0);
        EXPECT_EQ(pl->Entries[chosen]->PathFileName, c.expected);
    }
}

// A long list added in parts whose first name is the entry playing ends in its own order without being
// sorted again at its end: the list counts as changed by its new entries only (each change makes the
// running program copy the whole list for its save again).
TEST_F(PlayListFormatsTest, AListInPartsLedByThePlayingEntryIsNotReorderedAtItsEnd) {
    const QString film = Media("films/playing.mkv");
    Add(*pl, film);
    QByteArray text = (film + "\r\n").toUtf8();
    const int names = TPlayList::kLinesPerPart + 500;
    for (int i = 1; i < names; ++i)
        text += QString("/gone/film %1.mkv\r\n").arg(i).toUtf8();
    const QString list = List("long.m3u", text);
    pl->KeepReadLines(list, PlayListText::ReadListLines(list));
    const QStringList items{list};
    pl->AddList(&items, -1, "", false);
    ASSERT_TRUE(pl->ListPartsPending());
    const quint64 revision = pl->Entries.Revision();
    const int count = pl->Count();
    while (!pl->AddListPart()) {
    }
    ASSERT_EQ(pl->Count(), names);
    EXPECT_EQ(pl->Entries[0]->PathFileName, film);
    EXPECT_EQ(pl->Entries[names - 1]->PathFileName, QString("/gone/film %1.mkv").arg(names - 1));
    EXPECT_EQ(pl->Entries.Revision() - revision, quint64(names - count)) << "the list was sorted again";
}

// At the exit the rest of a long list still coming in is written straight from its lines, no entry added:
// the file is the one the whole add and the usual save make, byte for byte, but where the add would do
// something of its own, which the exit does not do (it leaves out what it would read or hand to the film,
// and a name the list holds stays where it stands).
TEST_F(PlayListFormatsTest, TheRestOfAListComingInIsSavedAsTheWholeAddWouldSaveIt) {
    Add(*pl, "/held/before.mkv");
    const QString longName = "/far/" + QString(5000, u'x') + ".mkv";
    // Past the lines the exit makes on one worker: the parts come back in the list's order.
    QByteArray many;
    for (int i = 0; i < 30000; ++i)
        many += QString("#EXTINF:%1,Song %1\r\n/m/many %1.mkv\r\n").arg(i).toUtf8();
    QStringList manyPaths;
    for (int i = 0; i < 30000; ++i)
        manyPaths << QString("/m/many %1.mkv").arg(i);
    const QStringList firstPaths = [] {
        QStringList paths;
        for (int i = 0; i < TPlayList::kLinesPerPart + 10; ++i)
            paths << QString("/first/film %1.mkv").arg(i);
        return paths;
    }();
    // restPaths: where the add would have done something of its own (a list, a sheet or a subtitle left
    // out, a name the list holds staying where it stands, the first place of a name given twice kept).
    const struct {
        const char* name;
        QByteArray rest;
        QStringList restPaths;
        bool bom = false;  // the list begins with the mark of UTF-8
    } cases[] = {
        {"plain",
         "#EXTINF:61,Artist - Song\r\n/m/song.mp3\r\n\r\n# note\r\n<b>\r\n/m/b.mkv\r\n"
         "#EXTINF:-5,  Spaced  \r\nrel/c.avi\r\n\\back\\d.avi\r\nfile:///m/e%20f.mkv\r\n"
         "/m/notes.txt\r\n" +
             longName.toUtf8() + "\r\n/m/\"http://x\"\r\n",
         {}},
        {"a subtitle", "/m/a.mkv\r\n/m/a.srt\r\n", firstPaths + QStringList{"/m/a.mkv"}},
        {"a list", "/m/a.mkv\r\n/m/inner.m3u\r\n", firstPaths + QStringList{"/m/a.mkv"}},
        {"a stream", "/m/a.mkv\r\n#EXTINF:0,Radio\r\nhttp://radio.example/stream\r\n", {}},
        {"a sheet", "/m/a.mkv\r\nCUE:/m/album.cue\r\n", firstPaths + QStringList{"/m/a.mkv"}},
        {"a doublet", "/m/a.mkv\r\n/M/A.mkv\r\n", {}},
        {"a name held", "/m/a.mkv\r\n/held/before.mkv\r\n", firstPaths + QStringList{"/m/a.mkv"}},
        {"many", many, {}},
        {"a doublet far apart", many + "/m/Many 3.mkv\r\n", firstPaths + manyPaths},
        {"titles and durations",
         "#EXTINF:12\r\n/m/no title.mkv\r\n#EXTINF:13,\r\n/m/empty title.mkv\r\n#EXTINF:,Only Title\r\n"
         "/m/no duration.mkv\r\n#EXTINF:x,Bad Seconds\r\n/m/bad.mkv\r\n# Note, with a "
         "comma\r\n/m/noted.mkv\r\n"
         "#EXTINF:7,Tab\there \f\r\n/m/tab title.mkv\r\n#EXTINF:8,\xF0\x9F\x8E\xB5 Note\r\n/m/pair.mkv\r\n"
         "#EXTINF:9," +
             QByteArray(5000, 'T') + "\r\n/m/long title.mkv\r\n/m/folder/\r\n",
         {}},
        {"names read as text",
         "/m/trailing space.mkv \r\n\t/m/leading tab.mkv\r\n/m/in\ttab.mkv\r\n/m/\xC3\xBC"
         "ber.mkv\r\n"
         "/m/colon:name.mkv\r\n/m/quote's.mkv\r\n/m/back\\slash.mkv\r\nrel/c.avi\r\n/m/\x7F.mkv\r\n",
         {}},
        {"names under the saved file's folder",
         "#EXTINF:3,Here\r\n" + root.toUtf8() + "/lists/here.mkv\r\n" + root.toUtf8() + "/there.mkv\r\n",
         {}},
        {"line ends", "/m/lf.mkv\n#EXTINF:4,Cr\r/m/cr.mkv\r/m/crlf.mkv\r\n\r\n/m/cut.mkv", {}},
        {"control characters",
         "#EXTINF:5,Bell\x07\r\n/m/after bell.mkv\r\n/m/soh\x01.mkv\r\n/m/ok.mkv\r\n",
         {}},
        {"a doublet read as text first", "/m/x y.mkv \r\n/m/X Y.mkv\r\n", {}},
        {"a doublet of a name read as text", "/m/x y.mkv\r\n/m/X Y.mkv \r\n", {}},
        {"a mark of UTF-8", "#EXTINF:6,\xC3\xA9t\xC3\xA9\r\n/m/summer.mkv\r\n", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = "#EXTM3U\r\n";
        for (int i = 0; i < TPlayList::kLinesPerPart + 10; ++i)
            text += QString("/first/film %1.mkv\r\n").arg(i).toUtf8();
        const QString list =
            List(QString("lists/%1.m3u").arg(c.name), (c.bom ? "\xEF\xBB\xBF" : "") + text + c.rest);
        const QStringList items{list};
        ExpectTheRestSavedAsTheWholeAdd(
            c.name,
            [&](TPlayList& target) {
                target.KeepReadLines(list, PlayListText::ReadListLines(list));
                target.AddList(&items, -1, "", false);
            },
            c.restPaths);
    }
}

namespace {

// Which file the name stands for now: a save replaces it by another (its temporary, renamed).
ino_t FileId(const QString& path) {
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The exit's save: the list with the rest still coming in, else the list as it is.
void SaveAtTheExit(TPlayList& list, const QString& file) {
    if (list.ListPartsPending() && list.SaveToQVPWithListRest(file))
        return;
    list.FinishListParts();
    ASSERT_TRUE(list.SaveToQVP(file, false));
}

}  // namespace

// While a long M3U comes in parts, the list as it will be is written on a worker. An exit that finds it
// written and nothing else changed writes nothing; any other change, or an exit during that write, ends
// with the file the exit would have written alone, whole.
TEST_F(PlayListFormatsTest, TheListWithItsRestIsWrittenOnAWorkerSoThatTheExitWritesOnlyAChange) {
    QByteArray text = "#EXTM3U\r\n";
    for (int i = 0; i < 40000; ++i)
        text += QString("#EXTINF:%1,Song %1\r\n/m/film %1.mkv\r\n").arg(i).toUtf8();
    const QString list = List("lists/long.m3u", text);
    const QStringList items{list};
    const struct {
        const char* name;
        bool waitForTheWrite;
        std::function<void(TPlayList&)> meanwhile;
        bool written;  // whether the exit replaces the file
    } cases[] = {
        {"nothing but parts", true,
         [](TPlayList& l) {
             l.AddListPart();
             l.AddListPart();
         },
         false},
        {"the rest all in", true, [](TPlayList& l) { l.FinishListParts(); }, false},
        {"an entry added", true,
         [](TPlayList& l) { l.AddEntry("/user/late.mkv", true, "", true, false, false, false, false, ""); },
         true},
        {"an entry removed", true, [](TPlayList& l) { l.Entries.Delete(3); }, true},
        {"the play mark moved", true, [](TPlayList& l) { l.SetPlayPos(5); }, true},
        {"the exit during the write", false, [](TPlayList&) {}, false},
        {"a change during the write", false, [](TPlayList& l) { l.SetPlayPos(7); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TPlayList> saved = Fresh(), plain = Fresh();
        for (TPlayList* target : {saved.get(), plain.get()}) {
            for (int i = 0; i < 9000; ++i)
                Add(*target, QString("/held/film %1.mkv").arg(i));
            target->SetPlayPos(2);
            target->KeepReadLines(list, PlayListText::ReadListLines(list));
            target->AddList(&items, -1, "", false);
            ASSERT_TRUE(target->ListPartsPending());
        }
        const QString file = root + "/" + c.name + ".qvp", alone = root + "/" + c.name + " alone.qvp";
        // Each look at the clock finds the part's time spent: the held entries are copied in many slices.
        saved->SetPartClock([now = qint64(0)]() mutable { return now += qv::TPartBudget::kPartNs; });
        int slices = 0;
        while (saved->SaveToQVPOnWorker(file))
            ++slices;
        EXPECT_GE(slices, 9000 / 256);
        if (c.waitForTheWrite) {
            ASSERT_TRUE(WaitUntil([&] { return QFile::exists(file); }));
            // Later calls find the file written: nothing more is begun.
            saved->SaveToQVPOnWorker(file);
            saved->AddListPart();
            plain->AddListPart();
            saved->SaveToQVPOnWorker(file);
        }
        const ino_t before = FileId(file);
        c.meanwhile(*saved);
        c.meanwhile(*plain);
        saved->SaveToQVPOnWorker(file);  // a write begun on a stale list is stopped
        SaveAtTheExit(*saved, file);
        SaveAtTheExit(*plain, alone);
        EXPECT_EQ(ReadBytes(file), ReadBytes(alone));
        if (c.waitForTheWrite) {
            EXPECT_EQ(FileId(file) != before, c.written);
        }
        auto next = Fresh();
        next->AddFromQVP(file);
        auto expected = Fresh();
        expected->AddFromQVP(alone);
        EXPECT_EQ(Paths(*next), Paths(*expected));
        EXPECT_GT(next->Count(), 40000);
    }
}

// While a long M3U comes in, its write is held back by an open (whose end brings the film's duration). A
// fact learned then asks for the write at once; a write made stale by another is replaced at once, with no
// further call, and the exit finds the new one written and writes nothing.
TEST_F(PlayListFormatsTest, AFactLearnedWhileAListComesInStartsItsWriteAgainAtOnce) {
    const QString m3u = LongM3U(30000);
    std::unique_ptr<TPlayList> saved = Fresh(), plain = Fresh();
    for (TPlayList* target : {saved.get(), plain.get()}) {
        for (int i = 0; i < 3000; ++i)
            Add(*target, QString("/held/film %1.mkv").arg(i));
        target->SetPlayPos(0);
        StartComingIn(*target, m3u);
        ASSERT_TRUE(target->ListPartsPending());
    }
    int asked = 0;
    saved->SetSaveSoon([&] { ++asked; });
    // Each look at the clock finds the part's time spent: a write that begins copies in several calls.
    saved->SetPartClock([now = qint64(0)]() mutable { return now += qv::TPartBudget::kPartNs; });
    const QString file = root + "/kept.qvp", alone = root + "/alone.qvp";
    host.opening = true;
    EXPECT_FALSE(saved->SaveToQVPOnWorker(file)) << "a write began during the open";
    host.opening = false;
    const auto learn = [&](int index, qint64 ms) {
        for (TPlayList* target : {saved.get(), plain.get()}) {
            target->EditEntry(
                target->Entries[index], [ms](TPlayEntry& e) { e.Duration = ms; },
                TPlayList::TEntryEdit::Learned);
        }
    };
    learn(0, 30000);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(saved->SaveToQVPOnWorker(file)) << "the write did not begin once the open was over";
    while (saved->SaveToQVPOnWorker(file)) {
    }
    // Made stale while it writes (a stopped write renames nothing): the next one begins without waiting
    // for the stopped one, and lands with no further call.
    learn(1, 5000);
    EXPECT_EQ(asked, 2);
    while (saved->SaveToQVPOnWorker(file)) {
    }
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(file); }));
    const ino_t first = FileId(file);
    // Made stale once written: replaced as well.
    learn(2, 7000);
    while (saved->SaveToQVPOnWorker(file)) {
    }
    ASSERT_TRUE(WaitUntil([&] { return FileId(file) != first; }));
    const ino_t second = FileId(file);
    SaveAtTheExit(*saved, file);
    SaveAtTheExit(*plain, alone);
    EXPECT_EQ(FileId(file), second) << "the exit wrote the list again";
    EXPECT_EQ(ReadBytes(file), ReadBytes(alone));
}

// A long M3U comes in while its entry is opened: the write asked for meanwhile (by the list's start, by a
// fact the open learns) is refused, and is asked for again when the open ends, not at the next save's turn.
// An open that leaves the write as it was asks for nothing; one that moves the play mark makes it stale
// and asks as well. The exit then finds the list written and writes nothing.
TEST_F(PlayListFormatsTest, AWriteHeldBackByAnOpenIsAskedForWhenTheOpenEnds) {
    const QString m3u = LongM3U(30000);
    std::unique_ptr<TPlayList> saved = Fresh(), plain = Fresh();
    for (TPlayList* target : {saved.get(), plain.get()}) {
        StartComingIn(*target, m3u);
        ASSERT_TRUE(target->ListPartsPending());
        target->SetPlayPos(0);
    }
    int asked = 0;
    saved->SetSaveSoon([&] { ++asked; });
    const QString file = root + "/kept.qvp", alone = root + "/alone.qvp";
    const auto openEnds = [&] {
        host.opening = false;
        saved->OpenEnded();
    };

    host.opening = true;
    EXPECT_FALSE(saved->SaveToQVPOnWorker(file));
    for (TPlayList* target : {saved.get(), plain.get()}) {
        target->EditEntry(
            target->Entries[0], [](TPlayEntry& e) { e.Duration = 30000; }, TPlayList::TEntryEdit::Learned);
    }
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(saved->SaveToQVPOnWorker(file)) << "a write began during the open";
    openEnds();
    EXPECT_EQ(asked, 2) << "the write held back by the open was not asked for at its end";
    while (saved->SaveToQVPOnWorker(file)) {
    }
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(file); }));

    host.opening = true;
    openEnds();
    EXPECT_EQ(asked, 2) << "an open that left the write current asked for another";

    host.opening = true;
    for (TPlayList* target : {saved.get(), plain.get()})
        target->SetPlayPos(1);
    openEnds();
    EXPECT_EQ(asked, 3) << "the write made stale by the open was not asked for at its end";
    while (saved->SaveToQVPOnWorker(file)) {
    }
    const ino_t first = FileId(file);
    ASSERT_TRUE(WaitUntil([&] { return FileId(file) != first; }));
    const ino_t written = FileId(file);
    SaveAtTheExit(*saved, file);
    SaveAtTheExit(*plain, alone);
    EXPECT_EQ(FileId(file), written) << "the exit wrote the list again";
    EXPECT_EQ(ReadBytes(file), ReadBytes(alone));
}

// A list that goes while its rest's write is under way leaves the file it found, or the new one, whole.
TEST_F(PlayListFormatsTest, AListGoneDuringTheWriteOfItsRestLeavesAWholeFile) {
    const QString list = LongM3U(200000);
    const QStringList items{list};
    const QString file = root + "/kept.qvp";
    Add(*pl, "/old/one.mkv");
    ASSERT_TRUE(pl->SaveToQVP(file, false));
    const QByteArray old = ReadBytes(file);
    auto whole = Fresh();
    whole->AddList(&items, -1, "", false);
    const QString wholeFile = root + "/whole.qvp";
    ASSERT_TRUE(whole->SaveToQVP(wholeFile, false));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto going = Fresh();
        going->KeepReadLines(list, PlayListText::ReadListLines(list));
        going->AddList(&items, -1, "", false);
        while (going->SaveToQVPOnWorker(file)) {
        }
        going.reset();
        const QByteArray now = ReadBytes(file);
        EXPECT_TRUE(now == old || now == ReadBytes(wholeFile));
        EXPECT_EQ(QDir(root).entryList(QDir::Files).size(), 2);  // no temporary left beside it
    }
}

// A long qvp read ahead and added alone comes in parts, as a long M3U does; it ends with the entries, in
// the order and with the fields, that adding it whole gives.
TEST_F(PlayListFormatsTest, ALongQvpReadAheadComesInPartsAndEndsAsTheWholeAdd) {
    QByteArray text;
    const int names = TPlayList::kLinesPerPart * 2 + 7;
    for (int i = 0; i < names; ++i) {
        text += QString("/q/film %1.mkv\r\n>N Film %1\r\n>D %2\r\n").arg(i).arg(1000 + i).toUtf8();
        if (i % 100 == 0)
            text += ">B 00:00:10.000 [ 00:00:10 ] scene\r\n";
        text += (i == names - 3 ? ">L\r\n\r\n" : "\r\n");
    }
    const QString list = List("long.qvp", text);
    const QStringList items{list};
    auto whole = Fresh();
    whole->AddList(&items, -1, "", false);
    ASSERT_FALSE(whole->ListPartsPending());
    pl->KeepReadQvp(list, ReadQvpFile(list));
    const int first = pl->AddList(&items, -1, "", false);
    ASSERT_TRUE(pl->ListPartsPending());
    EXPECT_EQ(pl->Count(), TPlayList::kLinesPerPart);
    ASSERT_GE(first, 0);
    EXPECT_EQ(pl->Entries[first]->PathFileName, "/q/film 0.mkv");
    int parts = 0;
    while (!pl->AddListPart())
        ++parts;
    EXPECT_GE(parts, 1);
    ASSERT_EQ(Paths(*pl), Paths(*whole));
    for (int i = 0; i < names; ++i) {
        SCOPED_TRACE(i);
        const TPlayEntry& a = *pl->Entries[i];
        const TPlayEntry& b = *whole->Entries[i];
        ASSERT_EQ(a.Title, b.Title);
        ASSERT_EQ(a.Duration, b.Duration);
        ASSERT_EQ(a.Bookmarks.size(), b.Bookmarks.size());
    }
}

// The rest of a qvp still coming in at the exit is written straight from its items, as for an M3U: the
// same bytes as the whole add and the usual save, but where the add would do something of its own.
TEST_F(PlayListFormatsTest, TheRestOfAQvpComingInIsSavedAsTheWholeAddWouldSaveIt) {
    QByteArray many;
    for (int i = 0; i < 30000; ++i)
        many += QString("/m/many %1.mkv\r\n>N Song %1\r\n>D %1\r\n\r\n").arg(i).toUtf8();
    QStringList firstPaths;
    for (int i = 0; i < TPlayList::kLinesPerPart + 10; ++i)
        firstPaths << QString("/first/film %1.mkv").arg(i);
    const struct {
        const char* name;
        QByteArray rest;
        QStringList restPaths;  // see the M3U's
    } cases[] = {
        {"plain",
         "/m/song.mp3\r\n>N Artist - Song\r\n>A Artist\r\n>H 0123ABCD\r\n>D 61000\r\n>1\r\n"
         ">B 00:01:02.000 [ 00:01:02 ] chorus\r\n\r\nrel/c.avi\r\n\r\n\\back\\d.avi\r\n>S\r\n\r\n"
         "/m/notes.txt\r\n\r\n/m/marked.mkv\r\n>L\r\n\r\n",
         {}},
        {"a subtitle", "/m/a.mkv\r\n\r\n/m/a.srt\r\n\r\n", firstPaths + QStringList{"/m/a.mkv"}},
        {"a list", "/m/a.mkv\r\n\r\n/m/inner.m3u\r\n\r\n", firstPaths + QStringList{"/m/a.mkv"}},
        {"a stream", "/m/a.mkv\r\n\r\nhttp://radio.example/stream\r\n>N Radio\r\n\r\n", {}},
        {"a doublet", "/m/a.mkv\r\n\r\n/M/A.mkv\r\n\r\n", {}},
        {"a name held", "/m/a.mkv\r\n\r\n/held/before.mkv\r\n\r\n", firstPaths + QStringList{"/m/a.mkv"}},
        {"many", many, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text;
        for (int i = 0; i < TPlayList::kLinesPerPart + 10; ++i)
            text += QString("/first/film %1.mkv\r\n>N First %1\r\n\r\n").arg(i).toUtf8();
        const QString list = List(QString("lists/%1.qvp").arg(c.name), text + c.rest);
        const QStringList items{list};
        ExpectTheRestSavedAsTheWholeAdd(
            c.name,
            [&](TPlayList& target) {
                target.KeepReadQvp(list, ReadQvpFile(list));
                target.AddList(&items, -1, "", false);
            },
            c.restPaths);
    }
}

// The exit adds no entry however long the rest is, and reads as text only the lines whose names or titles
// cannot be taken as they stand: a rest ten times as long takes no more, and the file holds it whole after
// the list.
TEST_F(PlayListFormatsTest, TheExitsWorkDoesNotGrowWithTheRest) {
    QList<int> adds;
    QList<qsizetype> linesRead;
    for (const int rest : {2000, 20000}) {
        SCOPED_TRACE(rest);
        std::unique_ptr<TPlayList> list = Fresh();
        Add(*list, "/held/a.mkv");
        QByteArray text = "#EXTM3U\r\n/held/a.mkv\r\n";
        for (int i = 0; i < TPlayList::kLinesPerPart + rest; ++i)
            text += QString("#EXTINF:%1,Song %1\r\n/m/film %1.mkv\r\n").arg(i).toUtf8();
        // A relative name and a title holding a character pair are read as text.
        text += "rel/odd.mkv\r\n#EXTINF:2,\xF0\x9F\x8E\xB5\r\n/m/last.mkv\r\n";
        StartComingIn(*list, List(QString("lists/rest %1.m3u").arg(rest), text));
        ASSERT_TRUE(list->ListPartsPending());
        const QString file = root + QString("/rest %1.qvp").arg(rest);
        const int before = host.entriesAdded;
        ASSERT_TRUE(list->SaveToQVPWithListRest(file));
        adds << host.entriesAdded - before;
        const QStringList lines = host.log.filter("lines of lists copied read as text: ");
        ASSERT_FALSE(lines.isEmpty());
        linesRead << lines.last().section("read as text: ", 1).section(',', 0, 0).toLongLong();
        std::unique_ptr<TPlayList> next = Fresh();
        next->AddFromQVP(file);
        ASSERT_EQ(next->Count(), 3 + TPlayList::kLinesPerPart + rest);
        const TPlayEntry& film = *next->Entries[next->Count() - 3];
        EXPECT_EQ(film.PathFileName, QString("/m/film %1.mkv").arg(TPlayList::kLinesPerPart + rest - 1));
        EXPECT_EQ(film.Title, QString("Song %1").arg(TPlayList::kLinesPerPart + rest - 1));
        EXPECT_EQ(film.Duration, qint64(TPlayList::kLinesPerPart + rest - 1) * 1000);
        EXPECT_EQ(next->Entries[next->Count() - 2]->PathFileName, root + "/lists/rel/odd.mkv");
        EXPECT_EQ(next->Entries[next->Count() - 1]->Title, QString::fromUtf8("\xF0\x9F\x8E\xB5"));
    }
    EXPECT_EQ(adds, (QList<int>{0, 0}));
    EXPECT_EQ(linesRead, (QList<qsizetype>{2, 2}));
}

// An exit while the lists of an add are still being read: the list as it stands is saved and then each
// list from its own file (a qvp read in parts on several workers, an M3U, a media file named beside them),
// in order, no entry added; a name the list holds stays where it stands; an add that replaces the list
// leaves only what it adds.
TEST_F(PlayListFormatsTest, ListsStillReadAtTheExitAreSavedFromTheirFiles) {
    QByteArray qvp = "\xEF\xBB\xBF";
    QStringList qvpPaths;
    for (int i = 0; i < 40000; ++i) {
        qvp += QString("/q/film %1.mkv\r\n>N Film %1\r\n>D %1\r\n\r\n").arg(i).toUtf8();
        qvpPaths << QString("/q/film %1.mkv").arg(i);
    }
    qvp += "/held/a.mkv\r\n\r\nsub/rel.mkv\r\n>L\r\n\r\n/q/notes.txt\r\n\r\n";
    const QString qvpFile = List("lists/long.qvp", qvp);
    const QString relative = root + "/lists/sub/rel.mkv";
    const QString m3u = List("lists/short.m3u", "#EXTINF:5,Song\r\n/s/song.mp3\r\n/s/inner.m3u\r\n");
    // Long enough to be read in several parts: each entry keeps the title of the line before it.
    QByteArray longText = "#EXTM3U\r\n";
    QStringList longPaths;
    for (int i = 0; i < 40000; ++i) {
        longText += QString("#EXTINF:%1,Song %1\r\n/l/song %1.mp3\r\n").arg(i).toUtf8();
        longPaths << QString("/l/song %1.mp3").arg(i);
    }
    const QString longM3U = List("lists/long.m3u", longText);
    ASSERT_GT(PlayListText::ReadUtf8LinesInParts(longM3U, [](char) { return true; })->size(), 1);
    // Read in parts as read whole: the same items in the same order.
    const std::optional<QList<QList<TQvpItem>>> parts = ReadQvpFileInParts(qvpFile);
    ASSERT_TRUE(parts);
    EXPECT_GT(parts->size(), 1);
    QList<TQvpItem> joined;
    for (const QList<TQvpItem>& part : *parts)
        joined += part;
    const TQvpRead whole = ReadQvpFile(qvpFile);
    ASSERT_EQ(joined.size(), whole.Items.size());
    for (qsizetype i = 0; i < joined.size(); ++i) {
        ASSERT_EQ(joined[i].Path, whole.Items[i].Path) << i;
        ASSERT_EQ(joined[i].Properties, whole.Items[i].Properties) << i;
    }
    EXPECT_FALSE(ReadQvpFileInParts(List("lists/wide.qvp", QByteArray("\xFF\xFE/\0a\0\r\0\n\0", 10))));

    const QString film = Media("media/film.mkv");
    const struct {
        const char* name;
        QList<TPlayList::TListToCome> coming;
        bool kept;  // the list as it stands is in the file
        QStringList paths;
    } cases[] = {
        {"a qvp", {{{qvpFile}, false}}, true, qvpPaths + QStringList{relative}},
        {"a media file, an M3U and the qvp",
         {{{film, m3u}, false}, {{qvpFile}, false}},
         true,
         QStringList{film, "/s/song.mp3"} + qvpPaths + QStringList{relative}},
        {"a long M3U", {{{longM3U}, false}}, true, longPaths},
        {"replaced",
         {{{film}, false}, {{qvpFile}, true}},
         false,
         qvpPaths + QStringList{"/held/a.mkv", relative}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TPlayList> list = Fresh();
        Add(*list, "/held/before.mkv");
        Add(*list, "/held/a.mkv");
        list->SetPlayPos(1);
        const QStringList before = Paths(*list);
        const QString file = root + "/" + c.name + ".qvp";
        const int adds = host.entriesAdded;
        ASSERT_TRUE(list->SaveToQVPWithListRest(file, c.coming));
        EXPECT_EQ(host.entriesAdded, adds) << "the exit added entries";
        EXPECT_EQ(Paths(*list), before);
        std::unique_ptr<TPlayList> next = Fresh();
        next->AddFromQVP(file);
        EXPECT_EQ(Paths(*next), (c.kept ? before : QStringList()) + c.paths);
        for (int i = 0; i < next->Count(); ++i) {
            const TPlayEntry& e = *next->Entries[i];
            if (e.PathFileName.startsWith("/l/")) {
                ASSERT_EQ(e.Title, "Song " + e.PathFileName.mid(8).chopped(4))
                    << e.PathFileName.toStdString();
            }
        }
        if (c.kept)
            EXPECT_EQ(next->GetPlayPos(), 1) << "the list's own play mark";
        else
            EXPECT_EQ(next->GetPlayPos(), 0);
    }
}

// The rest of a qvp at the exit, whether it is still read or its entries are still added, goes to the
// saved file as its own file holds it, from the entry the add had reached: no entry made and no line read
// as text however long it is, but for the names relative to its folder (written for the saved file's),
// its lines kept as they stand (a property this version does not know), its own play mark and a last
// line the file ends inside left out. It reads back as the list, then the rest.
TEST_F(PlayListFormatsTest, TheRestOfAQvpAtTheExitIsCopiedAsItsFileHoldsIt) {
    enum class Road { StillRead, StillAdded };
    for (const Road road : {Road::StillRead, Road::StillAdded}) {
        QList<qsizetype> linesRead;
        for (const int size : {TPlayList::kLinesPerPart + 100, TPlayList::kLinesPerPart + 10000}) {
            SCOPED_TRACE(QString("%1 %2").arg(int(road)).arg(size).toStdString());
            QByteArray text = "\xEF\xBB\xBF";
            QStringList paths;
            for (int i = 0; i < size; ++i) {
                text += QString("/q/film %1.mkv\r\n>N Film %1\r\n>D %1\r\n>X as it stands\r\n\r\n")
                            .arg(i)
                            .toUtf8();
                paths << QString("/q/film %1.mkv").arg(i);
            }
            text += "sub/rel.mkv\r\n>L\r\n\r\n\\sub\\back.mkv\r\n\r\n/q/cut inside";
            paths << root + "/lists/sub/rel.mkv" << root + "/lists/sub/back.mkv";
            const QString qvp = List(QString("lists/rest %1.qvp").arg(size), text);
            std::unique_ptr<TPlayList> list = Fresh();
            Add(*list, "/held/before.mkv");
            list->SetPlayPos(0);
            QList<TPlayList::TListToCome> coming;
            qsizetype added = 0;
            if (road == Road::StillRead) {
                coming = {{{qvp}, false}};
            } else {
                const QStringList items{qvp};
                list->KeepReadQvp(qvp, ReadQvpFile(qvp));
                list->AddList(&items, -1, "", false);
                ASSERT_TRUE(list->ListPartsPending());
                added = list->Count() - 1;
            }
            const QStringList before = Paths(*list);
            const QString file = host.prefsDir + QString("saved %1.qvp").arg(size);
            const int adds = host.entriesAdded;
            ASSERT_TRUE(list->SaveToQVPWithListRest(file, coming));
            EXPECT_EQ(host.entriesAdded, adds);
            const QString saved = QString::fromUtf8(ReadBytes(file));
            EXPECT_EQ(saved.count(">X as it stands\r\n"), size - added);
            EXPECT_EQ(saved.count(">L"), 1) << "the list's own mark only";
            EXPECT_FALSE(saved.contains("cut inside"));
            const QStringList lines = host.log.filter("lines of lists copied read as text: ");
            ASSERT_FALSE(lines.isEmpty());
            linesRead << lines.last().section("read as text: ", 1).section(',', 0, 0).toLongLong();
            std::unique_ptr<TPlayList> next = Fresh();
            next->AddFromQVP(file);
            EXPECT_EQ(Paths(*next), before + paths.mid(added));
            EXPECT_EQ(next->GetPlayPos(), 0);
            ASSERT_GT(next->Count(), 2);
            EXPECT_EQ(next->Entries[next->Count() - 3]->Title, QString("Film %1").arg(size - 1));
        }
        EXPECT_EQ(linesRead, (QList<qsizetype>{2, 2})) << "only the names relative to the list's folder";
    }
}

// An exit while the list holds nothing and a long qvp handed over is still read: nothing can be left out
// as held, so no name is read as text (a million names past ASCII, each looked for in the list, held the
// exit for seconds on a busy machine), and the copy, made a part of a megabyte at a time with the line a
// part ends inside carried to the next, keeps every entry and every line as its file holds them but for
// a line no list can hold.
TEST_F(PlayListFormatsTest, AnExitWithAnEmptyListCopiesAListToComeWithoutReadingItsNames) {
    QByteArray text = "\xEF\xBB\xBF";
    QStringList paths;
    constexpr int kEntries = 30000;  // about three megabytes: several parts
    for (int i = 0; i < kEntries; ++i) {
        const QString path = QString(i % 3 ? "/q/película %1.mkv" : "/q/a:b %1://c.mkv").arg(i);
        text += (path + QString("\r\n>N Película %1\r\n>X as it stands\r\n").arg(i)).toUtf8();
        if (i == 777)
            text += ">N a title with a control \x01 character\r\n";
        text += "\r\n";
        paths << path;
    }
    const QString qvp = List("lists/handed.qvp", text);
    std::unique_ptr<TPlayList> list = Fresh();
    const QString file = host.prefsDir + "saved from an empty list.qvp";
    ASSERT_TRUE(list->SaveToQVPWithListRest(file, {{{qvp}, false}}));
    const QStringList lines = host.log.filter("lines of lists copied read as text: ");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last().section("read as text: ", 1).section(',', 0, 0).toLongLong(), 0);
    const QString saved = QString::fromUtf8(ReadBytes(file));
    EXPECT_EQ(saved.count(">X as it stands\r\n"), kEntries);
    EXPECT_FALSE(saved.contains("control")) << "a line no list can hold";
    std::unique_ptr<TPlayList> next = Fresh();
    next->AddFromQVP(file);
    EXPECT_EQ(Paths(*next), paths);
    ASSERT_EQ(next->Count(), kEntries);
    EXPECT_EQ(next->Entries[kEntries - 1]->Title, QString("Película %1").arg(kEntries - 1));
}

// The kept list not read yet, the list that came in meanwhile with the rest of an M3U, and a qvp still
// read: the exit's save writes the kept file's own lines first, then the others in their order. A kill
// during that save leaves the file as it was or as it is written whole, never a mix: at every write and
// flush of the save the file under its name still holds the old list whole.
TEST_F(PlayListFormatsTest, TheExitsSaveKeepsTheOldFileWholeUntilTheNewOneIsWritten) {
    QByteArray qvp = "\xEF\xBB\xBF";
    QStringList qvpPaths;
    for (int i = 0; i < 40000; ++i) {
        qvp += QString("/q/film %1.mkv\r\n>N Film %1\r\n\r\n").arg(i).toUtf8();
        qvpPaths << QString("/q/film %1.mkv").arg(i);
    }
    const QString qvpFile = List("lists/long.qvp", qvp);
    const int m3uCount = TPlayList::kLinesPerPart + 3000;
    const QString m3u = LongM3U(m3uCount);
    QStringList m3uPaths;
    for (int i = 0; i < m3uCount; ++i)
        m3uPaths << QString("/m/film %1.mkv").arg(i);
    const QString file = host.prefsDir + "QV.qvp";
    const QByteArray old = "\xEF\xBB\xBF/old/kept.mkv\r\n>N Kept\r\n>L\r\n\r\n/old/second.mkv\r\n";
    WriteFile(host.prefsDir, "QV.qvp", old);
    Add(*pl, "/held/a.mkv");
    StartComingIn(*pl, m3u);
    ASSERT_TRUE(pl->ListPartsPending());
    QList<QByteArray> seen;  // the file under its name at each step of the save
    SetSaveCallsForTests({[&](int fd, const char* data, qint64 size) {
                              seen << ReadBytes(file);
                              return qint64(::write(fd, data, size_t(size)));
                          },
                          [&](int fd) {
                              seen << ReadBytes(file);
                              return ::fdatasync(fd);
                          }});
    const bool saved = pl->SaveToQVPWithListRest(file, {{{qvpFile}, false}}, file);
    SetSaveCallsForTests({});
    ASSERT_TRUE(saved);
    EXPECT_GT(seen.size(), 3);
    EXPECT_EQ(seen.count(old), seen.size()) << "the file changed before the save was whole";
    std::unique_ptr<TPlayList> next = Fresh();
    next->AddFromQVP(file);
    EXPECT_EQ(Paths(*next),
              QStringList({"/old/kept.mkv", "/old/second.mkv", "/held/a.mkv"}) + m3uPaths + qvpPaths);
    // The list that came in has its own mark: it counts, as when the kept list comes in after it.
    EXPECT_EQ(next->GetPlayPos(), 2);
    EXPECT_EQ(next->Entries[0]->Title, "Kept");
}

// What is said once per entry of a list (a name held already, a file of a kind not added) is said for the
// first few entries and then counted, in the log as on screen.
TEST_F(PlayListFormatsTest, AListsEntriesAreNotLoggedOneByOne) {
    QByteArray text;
    for (int i = 0; i < 2000; ++i)
        text += "/m/same.mkv\r\n\r\n/m/notes " + QByteArray::number(i) + ".txt\r\n\r\n";
    pl->AddFromQVP(List("repeats.qvp", text));
    ASSERT_EQ(Paths(*pl), QStringList{"/m/same.mkv"});
    EXPECT_LE(host.log.filter("Already present").size(), 4) << host.log.size();
    EXPECT_LE(host.log.filter("Failed file type check").size(), 4);
    EXPECT_TRUE(host.Logged("and 1996 more:")) << host.log.join('\n').right(400).toStdString();
    EXPECT_EQ(host.infos.size(), 1);
    // The next list counts anew.
    pl->AddFromQVP(List("again.qvp", "/m/same.mkv\r\n"));
    EXPECT_EQ(host.log.filter("Already present").size(), 5);
}

TEST_F(PlayListFormatsTest, AddedListKeepsItsOrderWhenPlaced) {
    for (int i = 0; i < 4; ++i)
        Add(*pl, QString("/m/%1.avi").arg(i));
    pl->SetPlayPos(1);
    const QString file = List("order.m3u", "/n/a.mp3\r\n/n/b.mp3\r\n/n/c.mp3\r\n");
    // Through AddList, after the selection.
    host.selIndex = 2;
    const QStringList items{file};
    pl->AddList(&items, 0, "", false);
    EXPECT_EQ(Paths(*pl).mid(3, 3), (QStringList{"/n/a.mp3", "/n/b.mp3", "/n/c.mp3"}));
    // Read directly with the placement of the last add: after the play position.
    const QString qvp = List("order.qvp", "/q/a.mp3\r\n/q/b.mp3\r\n");
    pl->AddFromQVP(qvp);
    EXPECT_EQ(Paths(*pl).mid(2, 2), (QStringList{"/q/a.mp3", "/q/b.mp3"}));
    pl->DPLOnAdd = 2;
    pl->AddFromPLS(List("top.pls", "[playlist]\nFile1=/t/a.mp3\nFile2=/t/b.mp3\n"));
    pl->AddFromM3U(List("top.m3u", "/t/c.mp3\r\n/t/d.mp3\r\n"), false, "");
    EXPECT_EQ(Paths(*pl).mid(0, 2), (QStringList{"/t/c.mp3", "/t/d.mp3"}));
}

// ---- network lists ----

TEST_F(PlayListFormatsTest, DownloadedListsNameOnlyStreams) {
    host.downloads["http://h/list.m3u"] =
        "#EXTM3U\n#EXTINF:-1,Radio One\nhttp://h/one\n/etc/passwd\nC:\\Windows\\win.ini\n"
        "file:///etc/shadow\nCUE:/x/a.cue\nhttps://h/two\nsmb://h/share/a.mp3\n";
    EXPECT_EQ(pl->AddFromM3U("http://h/list.m3u", false, ""), 0);
    EXPECT_EQ(Paths(*pl), (QStringList{"http://h/one", "https://h/two", "http://h/list.m3u"}));
    EXPECT_EQ(pl->Entries[0]->Title, "Radio One");
    EXPECT_TRUE(host.Logged(" Downloaded list names a local entry, skipped: file:///etc/shadow"));
    EXPECT_FALSE(QFile::exists(host.prefsDir + "tempM3U.m3u"));

    host.downloads["http://h/list.pls"] =
        "[playlist]\nFile1=/etc/passwd\nFile2=http://h/three\nTitle2=Three\n";
    auto pls = Fresh();
    EXPECT_EQ(pls->AddFromPLS("http://h/list.pls"), 0);
    EXPECT_EQ(Paths(*pls), QStringList{"http://h/three"});
    EXPECT_EQ(pls->Entries[0]->Title, "Three");
    EXPECT_FALSE(QFile::exists(host.prefsDir + "tempPLS.pls"));
}

TEST_F(PlayListFormatsTest, SegmentListBecomesOneStreamEntry) {
    host.downloads["http://h/live/index.m3u8"] =
        "#EXTM3U\n#EXT-X-TARGETDURATION:6\nseg1.ts\nseg2.ts\n/abs/seg3.ts\n";
    EXPECT_EQ(pl->AddEntry("http://h/live/index.m3u8", true, "", true, false, false, false, true,
                           "#EXTINF:-1,Live TV"),
              -1);
    ASSERT_EQ(pl->Count(), 1);
    EXPECT_EQ(pl->Entries[0]->PathFileName, "http://h/live/index.m3u8");
    EXPECT_TRUE(pl->Entries[0]->IsChunkedNetPL);
    EXPECT_EQ(pl->Entries[0]->Title, "Live TV");
    EXPECT_TRUE(host.Logged("CHUNKED NETWORK entry: seg1.ts (NOT supported)"));
}

TEST_F(PlayListFormatsTest, FailedDownloadAddsNothing) {
    EXPECT_EQ(pl->AddFromM3U("http://h/missing.m3u", false, ""), -1);
    EXPECT_EQ(pl->AddFromPLS("http://h/missing.pls"), -1);
    EXPECT_TRUE(host.Logged("inetDL failed :-("));
    EXPECT_EQ(pl->Count(), 0);
    host.settings.ProcessNetM3UPLS = false;
    pl->ApplySettings(host.settings);
    host.downloadedUrls.clear();
    EXPECT_EQ(pl->AddFromM3U("http://h/list.m3u", false, ""), -1);
    EXPECT_TRUE(host.downloadedUrls.isEmpty());
}

TEST_F(PlayListFormatsTest, NetworkListsArriveThroughTheDownloadHelperWithoutBlocking) {
    LocalHttpServer server;
    host.realDownloads = true;
    // The list is read when it has arrived; the call itself returns at once.
    EXPECT_EQ(pl->AddFromM3U(server.Url("/ok"), false, ""), -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pl->Count() == 1; }, kHangMs));
    // The answer "hello world" is a list of one relative name: a segment, so the address becomes the entry.
    EXPECT_EQ(pl->Entries[0]->PathFileName, server.Url("/ok"));
    EXPECT_TRUE(pl->Entries[0]->IsChunkedNetPL);
    EXPECT_FALSE(QFile::exists(host.prefsDir + "tempM3U.m3u"));

    pl->AddFromPLS(server.Url("/404"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.Logged("inetDL failed :-("); }, kHangMs));
    EXPECT_EQ(pl->Count(), 1);

    // A playlist that is gone before its download ends is left alone.
    auto gone = Fresh();
    gone->AddFromM3U(server.Url("/ok"), false, "");
    gone.reset();
    QTest::qWait(300);
    EXPECT_TRUE(QDir(host.prefsDir).entryList(QDir::Files).isEmpty());
}

// A list on its way reports the first entry it gave once it is in, through the lists it names; a list
// that gives none (a failed download, a web page, lists naming only such lists) reports -1, once.
TEST_F(PlayListFormatsTest, AListOnItsWayReportsItsFirstEntryOnceIn) {
    host.holdDownloads = true;
    host.downloads["http://h/a.m3u"] = "#EXTM3U\nhttp://h/s1\nhttp://h/s2\n";
    host.downloads["http://h/outer.m3u"] = "http://h/inner.pls\nhttp://h/gone.m3u\n";
    host.downloads["http://h/inner.pls"] = "[playlist]\nFile1=http://h/in1\n";
    host.downloads["http://h/page.m3u"] =
        "\xEF\xBB\xBF\n<!DOCTYPE HTML>\n<html><body>\nSign in\n</body></html>\n";
    host.downloads["http://h/dead-end.m3u"] = "http://h/gone.m3u\n";
    const struct {
        const char* url;
        int downloads;     // the list's and those of the lists it names
        int reportsAfter;  // downloads in when the first entry is known
        int first;
        QStringList added;
    } cases[] = {
        {"http://h/a.m3u", 1, 1, 1, {"http://h/s1", "http://h/s2"}},
        {"http://h/outer.m3u", 3, 2, 1, {"http://h/in1"}},
        {"http://h/page.m3u", 1, 1, -1, {}},
        {"http://h/gone.m3u", 1, 1, -1, {}},
        {"http://h/dead-end.m3u", 2, 2, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto list = Fresh();
        Add(*list, "http://h/old");
        const QStringList items{c.url};
        list->AddList(&items, -1, "", false);
        const int ticket = list->NetworkListOnItsWay(c.url);
        ASSERT_GE(ticket, 0);
        QList<int> reported;
        list->WhenNetworkListIn(ticket, [&](int first) { reported << first; });
        for (int i = 0; i < c.downloads; ++i) {
            EXPECT_EQ(reported.isEmpty(), i < c.reportsAfter) << "downloads in: " << i;
            ASSERT_FALSE(host.heldDownloads.isEmpty());
            host.AnswerHeldDownload();
        }
        EXPECT_TRUE(host.heldDownloads.isEmpty());
        EXPECT_EQ(reported, QList<int>{c.first});
        EXPECT_EQ(Paths(*list).mid(1), c.added);
        EXPECT_EQ(list->NetworkListOnItsWay(c.url), -1);
    }
    EXPECT_TRUE(host.Logged("The address answered with a web page, not a playlist"));
}

// ---- PLS ----

TEST_F(PlayListFormatsTest, PlsReader) {
    Media("p/rel.mp3");
    const QString file =
        List("p/list.pls",
             "[playlist]\nNumberOfEntries=3\nFile1=http://h/a\nTitle1=First\nLength1=-1\n"
             "file2 = rel.mp3\nFILE3=/m/notes.txt\nTitle3=must not land on entry 2\nVersion=2\n");
    EXPECT_EQ(pl->AddFromPLS(file), 0);
    EXPECT_EQ(Paths(*pl), (QStringList{"http://h/a", root + "/p/rel.mp3"}));
    EXPECT_EQ(pl->Entries[0]->Title, "First");
    EXPECT_EQ(pl->Entries[1]->Title, "");
    EXPECT_TRUE(pl->Entries[0]->ShouldBePlayed);
    // A one-line list is read once, even when doublets are allowed.
    host.settings.AddDoublet = true;
    auto one = Fresh();
    one->AddFromPLS(List("one.pls", "File1=http://h/only"));
    EXPECT_EQ(one->Count(), 1);
    EXPECT_EQ(one->AddFromPLS(List("empty.pls", "")), -1);
}

// ---- Limits ----

// A line past the line limit, a path longer than the file system allows and a title of thousands of
// characters are refused; what is around them is read, and nothing lands on the wrong entry.
TEST_F(PlayListFormatsTest, LinesAndFieldsPastTheirLimitsAreRefusedAndTheRestIsRead) {
    const QByteArray hugeLine(60000, 'x');
    const QByteArray longPath = "/m/" + QByteArray(5000, 'p') + ".avi";
    const QByteArray longTitle(5000, 't');
    struct Case {
        const char* name;
        QByteArray text;
        std::function<int(TPlayList&, const QString&)> read;
        QStringList paths;
        QStringList titles;
    } cases[] = {
        {"l.qvp",
         "/m/a.avi\n>N A\n" + hugeLine + "\n>N stolen\n" + longPath + "\n>N stolen too\n/m/b.avi\n>N " +
             longTitle + "\n>D 42\n/m/c.avi\n>N C\n",
         [](TPlayList& l, const QString& f) { return l.AddFromQVP(f); },
         {"/m/a.avi", "/m/b.avi", "/m/c.avi"},
         {"A", "", "C"}},
        {"l.m3u",
         "#EXTM3U\n#EXTINF:10," + longTitle + "\n/m/x.mp3\n" + hugeLine + "\n/m/y.mp3\n" + longPath +
             "\n#EXTINF:5,Z\n/m/z.mp3\n",
         [](TPlayList& l, const QString& f) { return l.AddFromM3U(f, false, ""); },
         {"/m/x.mp3", "/m/y.mp3", "/m/z.mp3"},
         {"", "", "Z"}},
        {"l.pls",
         "[playlist]\nFile1=/m/p.mp3\nTitle1=" + longTitle + "\nFile2=" + hugeLine +
             "\nFile3=/m/q.mp3\nTitle3=Q\n",
         [](TPlayList& l, const QString& f) { return l.AddFromPLS(f); },
         {"/m/p.mp3", "/m/q.mp3"},
         {"", "Q"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = Fresh();
        c.read(*list, List(c.name, c.text));
        EXPECT_EQ(Paths(*list), c.paths);
        QStringList titles;
        for (const auto& e : list->Entries)
            titles << e->Title;
        EXPECT_EQ(titles, c.titles);
    }
    auto qvp = Fresh();
    qvp->AddFromQVP(root + "/l.qvp");
    ASSERT_EQ(qvp->Count(), 3);
    EXPECT_EQ(qvp->Entries[1]->Duration, 42);  // the refused title takes nothing else of its entry

    // A line past the limit is refused whatever it holds: a hash has no limit of its own.
    auto hashed = Fresh();
    hashed->AddFromQVP(List("h.qvp", "/m/h.avi\n>N H\n>H " + hugeLine + "\n"));
    ASSERT_EQ(hashed->Count(), 1);
    EXPECT_TRUE(hashed->Entries[0]->Hash64k.isEmpty());
    EXPECT_EQ(hashed->Entries[0]->Title, "H");
}

// ---- CUE ----

TEST_F(PlayListFormatsTest, CueSheetGivesBookmarksAndArtist) {
    Media("cd/song.flac");
    const QByteArray sheet =
        "REM GENRE Rock\r\nPERFORMER \"The Band\"\r\nTITLE \"Album\"\r\nFILE \"song.wav\" WAVE\r\n"
        "  TRACK 01 AUDIO\r\n    TITLE \"Intro\"\r\n    INDEX 01 00:00:00\r\n"
        "  TRACK 02 AUDIO\r\n    TITLE \"Second\"\r\n    PERFORMER \"Guest\"\r\n    INDEX 00 03:23:10\r\n"
        "    INDEX 01 03:25:40\r\n"
        "\tTRACK 03 AUDIO\r\n\t\tTITLE \"Third\"\r\n\t\tINDEX 01 10:00:00\r\n";
    EXPECT_EQ(pl->AddFromCUE(List("cd/album.cue", sheet)), 0);
    ASSERT_EQ(pl->Count(), 1);
    const TPlayEntry* e = pl->Entries[0];
    EXPECT_EQ(e->PathFileName, root + "/cd/song.flac");
    ASSERT_EQ(e->BookmarksCount, 3);
    EXPECT_EQ(e->Bookmarks[0].Title, "[ 0:00:00 ] Intro");
    EXPECT_EQ(e->Bookmarks[1].Pos, 205000);
    EXPECT_EQ(e->Bookmarks[1].Title, "[ 0:03:25 ] Second");
    EXPECT_EQ(e->Bookmarks[1].TitleWithoutTime, "Second");
    EXPECT_EQ(e->Bookmarks[2].Pos, 600000);
    EXPECT_EQ(e->Artist, "Guest");

    // A sheet that starts with its FILE line reads the same; the same sheet twice adds no bookmark twice.
    auto again = Fresh();
    again->AddFromCUE(List("cd/short.cue",
                           "FILE \"song.flac\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"A\"\n"
                           "    PERFORMER \"P\"\n    INDEX 01 00:10:00\n"));
    again->AddFromCUE(root + "/cd/short.cue");
    ASSERT_EQ(again->Count(), 1);
    EXPECT_EQ(again->Entries[0]->BookmarksCount, 1);
    EXPECT_EQ(again->Entries[0]->Artist, "P");
}

TEST_F(PlayListFormatsTest, CueSheetWithMissingAudioStops) {
    Media("cd2/one.mp3");
    const QString sheet =
        List("cd2/two.cue",
             "FILE \"one.mp3\" MP3\n  TRACK 01 AUDIO\n    TITLE \"x\"\n    INDEX 01 00:00:00\n"
             "FILE \"gone.wav\" WAVE\n  TRACK 02 AUDIO\n    TITLE \"y\"\n    INDEX 01 00:00:00\n");
    EXPECT_EQ(pl->AddFromCUE(sheet), 0);
    EXPECT_EQ(pl->Count(), 1);
    EXPECT_TRUE(host.Logged(" Unable to found music file: \"gone.wav\""));
    EXPECT_EQ(pl->AddFromCUE(root + "/cd2/none.cue"), -1);
}

// ---- ASX and station files ----

TEST_F(PlayListFormatsTest, AsxEntries) {
    const QString file = List(
        "a.asx",
        "<ASX version=\"3.0\">\n<ENTRY><title>Rock &amp; Roll</title><ref href=\"http://h/1\"/></ENTRY>\n"
        "<Entry><ref href=\"http://h/2\"/><title>late</title></Entry>\n"
        "<Entry><REF href=\"http://h/3\"/></Entry>\n<Entry><ref href=\"\"/></Entry>\n</ASX>\n");
    pl->AddFromASX(file);
    EXPECT_EQ(Paths(*pl), (QStringList{"http://h/1", "http://h/2"}));
    EXPECT_EQ(pl->Entries[0]->Title, "Rock & Roll");
    EXPECT_EQ(pl->Entries[1]->Title, "");
}

TEST_F(PlayListFormatsTest, StationFiles) {
    pl->AddFromQVU(List("My Station.qvu", "  http://s/one|ignored name|Rock  \nname: Other\n"));
    pl->AddFromQVU(List("bad.qvu", "not a url\n"));
    ASSERT_EQ(pl->Count(), 1);
    EXPECT_EQ(pl->Entries[0]->Title, "My Station");
    EXPECT_TRUE(pl->Entries[0]->IsURL);

    auto list = Fresh();
    list->AddFromQVPL(List("s.qvpl",
                           "http://s/a|Station A|Pop|MP3|128|0|0||||| note\n"
                           "http://s/b\n"
                           "|Shifted name|x\n"
                           "\n"
                           "http://s/c|\"Quoted|name\"\n"));
    EXPECT_EQ(Paths(*list), (QStringList{"http://s/a", "http://s/b", "http://s/c"}));
    EXPECT_EQ(list->Entries[0]->Title, "Station A");
    EXPECT_EQ(list->Entries[1]->Title, "http://s/b");
    EXPECT_EQ(list->Entries[2]->Title, "\"Quoted|name\"");
    EXPECT_EQ(list->rsGlobalFileName, "http://s/a");
    list->AddFromQVPL(List("empty.qvpl", ""));
    EXPECT_TRUE(host.Logged("Wrong QVPL!"));

    // A "file:" address names a local file, as the program's own list reads it back.
    const auto address = [&](const QString& name) {
        return "file://" + QUrl::toPercentEncoding(root + name, "/");
    };
    list = Fresh();
    list->AddFromQVPL(List("local.qvpl", address("/a b.mp3") + "|Local\n"));
    list->AddFromQVU(List("Local.qvu", address("/c.mp3") + "\n"));
    EXPECT_EQ(Paths(*list), (QStringList{root + "/a b.mp3", root + "/c.mp3"}));
    EXPECT_FALSE(list->Entries[0]->IsURL);
    EXPECT_FALSE(list->Entries[1]->IsURL);
}

// A name the playlist's own file could not keep and read back as itself is refused as it is read, with a
// log line; the other entries of the list come in.
TEST_F(PlayListFormatsTest, NamesTheKeptListCouldNotHoldAreRefusedAtTheRead) {
    const struct {
        const char* what;
        QString file;
        QByteArray text;
    } cases[] = {
        {"an address holding NUL", "a.asx",
         QByteArray("<ASX><Entry><ref href=\"http://h/a@b\"/></Entry><Entry><ref "
                    "href=\"http://h/2\"/></Entry></ASX>")
             .replace('@', '\0')},
        {"an address holding a line break", "b.asx",
         "<ASX><Entry><ref href=\"http://h/a&#10;b\"/></Entry><Entry><ref "
         "href=\"http://h/2\"/></Entry></ASX>"},
        {"an address after a property mark", "c.m3u", ">x://h/a\nhttp://h/2\n"},
        {"a name of another system holding a control character", "d.m3u", "C:\\m\f/a.mp2\nhttp://h/2\n"},
        {"a station after a property mark", "e.qvpl", ">x://h/a|Name\nhttp://h/2|Two\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = Fresh();
        host.log.clear();
        list->AddFile(List(c.file, c.text), QString(), false, false);
        EXPECT_EQ(Paths(*list), QStringList{"http://h/2"});
        EXPECT_TRUE(host.Logged("refused: a name the playlist's file could not keep"));
    }
}

namespace {

// What the program's own list file keeps of each entry; a title that is the file's name counts as none
// (the file names an entry without a title so).
QStringList KeptFields(const TPlayList& list) {
    QStringList entries;
    for (const auto& e : list.Entries) {
        const bool ownName = e->Title.isEmpty() || e->Title == e->FileName;
        QString text = e->PathFileName + " | " + (ownName ? QString() : e->Title) + " | " + e->Artist +
                       " | " + QString::number(e->Duration);
        for (const TBookMark& b : e->Bookmarks)
            text += " | " + QString::number(b.Pos) + " " + b.Title;
        entries << text;
    }
    return entries;
}

}  // namespace

// Titles holding NUL, control bytes or bytes that are no UTF-8, in every format read: the entries come in
// (a title that cannot be text is cleaned or left out, never the entry), the list kept at the exit holds
// nothing its reader refuses, and the next start reads every entry back as the first load took it.
TEST_F(PlayListFormatsTest, BadTitlesInAnyFormatLeaveTheKeptListWhole) {
    Media("cd/album.flac");
    const QByteArray nul(1, '\0');
    const struct {
        const char* name;
        QByteArray text;
        QStringList paths, titles;
    } cases[] = {
        {"bad.asx",
         "<ASX version=\"3.0\">\n<Entry><title>Nul" + nul +
             "Title</title><ref href=\"http://h/1\"/></Entry>\n"
             "<Entry><title>Esc\x1b[31mRed\x7f</title><ref href=\"http://h/2\"/></Entry>\n"
             "<Entry><title>Kept byte &#56575;</title><ref href=\"http://h/3\"/></Entry>\n"
             "<Entry><title>\n  Two&#13;&#10;Lines\n</title><ref href=\"http://h/4\"/></Entry>\n"
             "<Entry><title>Fine</title><ref href=\"http://h/5\"/></Entry>\n</ASX>\n",
         {"http://h/1", "http://h/2", "http://h/3", "http://h/4", "http://h/5"},
         {"NulTitle", "Esc[31mRed\x7f", QString("Kept byte ") + QChar(QChar::ReplacementCharacter),
          "TwoLines", "Fine"}},
        {"latin.asx",
         "<ASX><Entry><title>Caf\xE9 \x01</title><ref href=\"http://h/6\"/></Entry></ASX>\n",
         {"http://h/6"},
         {QString::fromUtf8("Caf\xC3\xA9")}},
        {"bad.m3u",
         "#EXTM3U\n#EXTINF:10,Nul" + nul +
             "Title\n/m/one.mp3\n#EXTINF:20,Esc\x1b[0m\n/m/two.mp3\n"
             "#EXTINF:30,Caf\xE9\n/m/three.mp3\n",
         {"/m/one.mp3", "/m/two.mp3", "/m/three.mp3"},
         {"", "", QString::fromUtf8("Caf\xC3\xA9")}},
        {"bad.pls",
         "[playlist]\nFile1=/m/p.mp3\nTitle1=Bad\x02\nFile2=/m/q.mp3\nTitle2=Nul" + nul +
             "\nFile3=/m/r.mp3\nTitle3=R\xE9\nNumberOfEntries=3\n",
         {"/m/p.mp3", "/m/q.mp3", "/m/r.mp3"},
         {"", "", QString::fromUtf8("R\xC3\xA9")}},
        {"cd/album.cue",
         "REM COMMENT \"\x01\x02\"\nPERFORMER \"The Band\"\nTITLE \"Alb" + nul +
             "um\"\nFILE \"album.flac\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"Caf\xE9\"\n"
             "    PERFORMER \"Gu\x01"
             "est\"\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    TITLE \"Second\"\n"
             "    INDEX 01 03:25:00\n",
         {root + "/cd/album.flac"},
         {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = Fresh();
        first->AddFile(List(c.name, c.text), QString(), false, false);
        ASSERT_EQ(Paths(*first), c.paths);
        QStringList titles;
        for (const auto& e : first->Entries)
            titles << e->Title;
        EXPECT_EQ(titles, c.titles);

        const QString kept = host.prefsDir + "QV.qvp";
        ASSERT_TRUE(first->SaveToQVP(kept, true));
        const QByteArray bytes = ReadBytes(kept);
        EXPECT_FALSE(std::any_of(bytes.cbegin(), bytes.cend(), [](char b) {
            return uchar(b) < 0x20 && b != '\r' && b != '\n';
        })) << "the kept list holds a control byte";
        auto next = Fresh();
        next->AddFromQVP(kept);
        EXPECT_EQ(KeptFields(*next), KeptFields(*first));
    }
    // The sheet's bad lines cost themselves: its tracks come with their titles and the sheet's performer.
    auto sheet = Fresh();
    sheet->AddFromCUE(root + "/cd/album.cue");
    ASSERT_EQ(sheet->Count(), 1);
    EXPECT_EQ(sheet->Entries[0]->Artist, "The Band");
    ASSERT_EQ(sheet->Entries[0]->BookmarksCount, 2);
    EXPECT_EQ(sheet->Entries[0]->Bookmarks[0].Title, QString::fromUtf8("[ 0:00:00 ] Caf\xC3\xA9"));
    EXPECT_EQ(sheet->Entries[0]->Bookmarks[1].Title, "[ 0:03:25 ] Second");
}

TEST_F(PlayListFormatsTest, FixUnsupportedLinksRewritesOldSchemes) {
    QString link = "RTSP://host/x";
    TPlayList::FixUnsupportedLinks(link);
    EXPECT_EQ(link, "http://host/x");
    link = "mms://a/b";
    TPlayList::FixUnsupportedLinks(link);
    EXPECT_EQ(link, "http://a/b");
}

}  // namespace
