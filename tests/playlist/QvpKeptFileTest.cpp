// The list's own file kept in step with the list: read apart from the list (on a worker at the start),
// left alone when neither the list nor the file changed, written whole when either did, and written on a
// worker while the program runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <climits>
#include <functional>

#include "foundation/KeptFiles.h"

#include "kit/HiddenEdit.h"
#include "kit/WaitUntil.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"
#include "playlist/QvpFile.h"
#include "playlist/TextLineReader.h"

namespace {

// The file's identity: a save that replaces the file gives it a new inode.
ino_t Inode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class QvpKeptFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakePlayListHost host;
    std::unique_ptr<TPlayList> pl = std::make_unique<TPlayList>(&host);

    QString Media(const QString& name) { return WriteFile(dir.path(), "media/" + name, "x"); }
    QString Path(const QString& name) const { return dir.path() + "/" + name; }
    void Fill(TPlayList& list, const QStringList& names) {
        for (const QString& name : names)
            list.AddEntry(Media(name), false, QString(), true, false, false, false, false, QString());
    }
    // What a save of this list writes to a file it has never seen (in the same folder: paths below it
    // are written relative to it).
    QByteArray FreshSave(TPlayList& list) {
        const QString other = Path("fresh-" + QString::number(++fresh) + ".qvp");
        EXPECT_TRUE(list.SaveToQVP(other, true));
        return ReadBytes(other);
    }
    int fresh = 0;
};

// Every change a file would show is written, whole, at the next save; the list unchanged writes nothing.
TEST_F(QvpKeptFileTest, EveryChangeTheFileWouldShowIsWrittenWhole) {
    const struct {
        const char* what;
        std::function<void(TPlayList&)> change;
    } cases[] = {
        {"title", [](TPlayList& l) { l.Entries[1]->Title = "New title"; }},
        {"artist", [](TPlayList& l) { l.Entries[1]->Artist = "Someone"; }},
        {"station name",
         [](TPlayList& l) {
             l.Entries[0]->Artist = "a";
             l.Entries[0]->HasRadioInfo = true;
             l.Entries[0]->icyName = "Station";
         }},
        {"blocked title", [](TPlayList& l) { l.Entries[2]->BlockedTitle = true; }},
        {"hash", [](TPlayList& l) { l.Entries[0]->Hash64k = "abcdef"; }},
        {"duration", [](TPlayList& l) { l.Entries[2]->Duration = 61000; }},
        {"bookmark added",
         [](TPlayList& l) { l.Entries[1]->AddTitledBookMark(5000, "[ 0:00:05 ]", "", false); }},
        {"bookmark renamed", [](TPlayList& l) { l.Entries[0]->Bookmarks[0].Title = "[ 0:00:07 ] chorus"; }},
        {"skipped", [](TPlayList& l) { l.Entries[1]->IsSkipped = true; }},
        {"chunked", [](TPlayList& l) { l.Entries[1]->IsChunkedNetPL = true; }},
        {"play mark", [](TPlayList& l) { l.SetPlayPos(2); }},
        {"order", [](TPlayList& l) { l.SwapEntries(0, 2); }},
        {"removed", [](TPlayList& l) { l.DeleteEntry(1); }},
        {"path", [](TPlayList& l) { l.SetEntryPath(l.Entries[2], l.Entries[2]->PathFileName + ".mkv"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPlayList list(&host);
        Fill(list, {"one.mkv", "two.mkv", "three.mkv"});
        list.Entries[0]->AddTitledBookMark(7000, "[ 0:00:07 ]", "", false);
        list.SetPlayPos(0);
        const QString file = Path("kept.qvp");
        ASSERT_TRUE(list.SaveToQVP(file, true));
        const QByteArray before = ReadBytes(file);
        const ino_t inode = Inode(file);
        ASSERT_TRUE(list.SaveToQVP(file, true));
        EXPECT_EQ(Inode(file), inode) << "an unchanged list replaced its file";

        c.change(list);
        ASSERT_TRUE(list.SaveToQVP(file, true));
        const QByteArray after = ReadBytes(file);
        EXPECT_NE(after, before) << "the change never reached the file";
        EXPECT_EQ(after, FreshSave(list));
        QFile::remove(file);
    }
}

// The kept list's items are freed as their entries come in, and with them the heap of the worker that
// read them: an entry that shared an item's name would keep that memory (a million names' worth) alive.
TEST_F(QvpKeptFileTest, AKeptListsEntriesHoldNamesOfTheirOwn) {
    const QString file = WriteFile(dir.path(), "kept.qvp",
                                   (Media("a.mkv") + "\n>N first\n\n" + Media("b.mkv") + "\n").toUtf8());
    const TQvpRead read = ReadQvpFile(file);
    ASSERT_EQ(read.Items.size(), 2);
    EXPECT_TRUE(pl->AddKeptQVP(file, read));
    ASSERT_EQ(pl->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pl->Entries[i]->PathFileName, read.Items[i].Path);
        EXPECT_TRUE(read.Items[i].Path.isDetached()) << "entry " << i << " shares the item's name";
    }
}

// A list read whole from its file is in step with it: saved unchanged, the file stays as it was written
// (here by hand, in a form the program would not write), until the list or the file changes.
TEST_F(QvpKeptFileTest, AListReadWholeLeavesItsFileUntilTheListOrTheFileChanges) {
    const QString a = Media("a.mkv"), b = Media("b.mkv");
    const QByteArray handWritten = (a + "\n>N first\n\n" + b + "\n>L\n").toUtf8();
    const QString file = WriteFile(dir.path(), "kept.qvp", handWritten);
    const TQvpRead read = ReadQvpFile(file);
    ASSERT_EQ(read.Result, PlayListText::ReadResult::Ok);
    EXPECT_TRUE(pl->AddKeptQVP(file, read));
    ASSERT_EQ(pl->Count(), 2);
    EXPECT_EQ(pl->GetPlayPos(), 1);

    ASSERT_TRUE(pl->SaveToQVP(file, true));
    EXPECT_EQ(ReadBytes(file), handWritten);

    // Another program writes the file: the list is written back whole at the next save.
    QFile other(file);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write((a + "\n").toUtf8());
    other.close();
    ASSERT_TRUE(pl->SaveToQVP(file, true));
    EXPECT_EQ(ReadBytes(file), FreshSave(*pl));
    // So is an edit in place that keeps the file's size and puts its times back.
    ASSERT_TRUE(pl->SaveToQVP(file, true));
    const QByteArray saved = ReadBytes(file);
    QByteArray edited = saved;
    edited.replace("a.mkv", "x.mkv");
    EditInPlaceKeepingTimes(file, edited);
    ASSERT_TRUE(pl->SaveToQVP(file, true));
    EXPECT_EQ(ReadBytes(file), saved);

    // A list that held entries before the read is not what the file holds.
    TPlayList mixed(&host);
    Fill(mixed, {"c.mkv"});
    const QString second = WriteFile(dir.path(), "second.qvp", handWritten);
    mixed.AddKeptQVP(second, ReadQvpFile(second));
    ASSERT_EQ(mixed.Count(), 3);
    ASSERT_TRUE(mixed.SaveToQVP(second, true));
    EXPECT_EQ(ReadBytes(second), FreshSave(mixed));
}

// A kept list whose file has lines its reader left out (a title holding NUL, a fragment its end cut) is
// not what the file holds: the next save writes it anew, as it would write the list.
TEST_F(QvpKeptFileTest, AKeptListWithLinesLeftOutIsWrittenAnew) {
    const QString a = Media("a.mkv"), b = Media("b.mkv");
    const QByteArray text = (a + "\n>N first\n>D 5000\n\n" + b + "\n>L\n\n").toUtf8();
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"a title holding NUL", QByteArray(text).replace("first", QByteArray("fi\0rst", 6))},
        {"a fragment at its end", text + a.left(a.size() - 3).toUtf8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = WriteFile(dir.path(), "kept.qvp", c.text);
        TPlayList list(&host);
        EXPECT_TRUE(list.AddKeptQVP(file, ReadQvpFile(file)));
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.Entries[0]->Duration, 5000);
        ASSERT_TRUE(list.SaveToQVP(file, true));
        EXPECT_EQ(ReadBytes(file), FreshSave(list));
    }
}

// The list kept from the last run goes before what was added while it was read, before or between its
// parts (a name it shares with them takes the kept place), and what plays meanwhile stays playing;
// with nothing added meanwhile its mark counts, whole or in parts.
TEST_F(QvpKeptFileTest, TheKeptListGoesBeforeWhatWasAddedMeanwhile) {
    const QString a = Media("a.mkv"), b = Media("b.mkv"), c = Media("c.mkv"), x = Media("x.mkv");
    const QString file = WriteFile(dir.path(), "kept.qvp", (a + "\n\n" + b + "\n>L\n\n" + c + "\n").toUtf8());
    const TQvpRead read = ReadQvpFile(file);
    ASSERT_EQ(read.Items.size(), 3);
    EXPECT_TRUE(read.Items[1].MarkedAfter);
    const auto playX = [&](TPlayList& list) {
        Fill(list, {"x.mkv", "c.mkv"});
        list.SetPlayPos(list.EntryExists(x));
    };
    const struct {
        const char* what;
        int part;
        bool before, between;
        QStringList order;
        QString playing;
    } cases[] = {
        {"added before the read", INT_MAX, true, false, {a, b, c, x}, x},
        {"added between two parts", 1, false, true, {a, b, c, x}, x},
        {"nothing added, in parts", 1, false, false, {a, b, c}, b},
        {"nothing added, whole", INT_MAX, false, false, {a, b, c}, b},
    };
    // The list kept from the last run loads without the file checks (the default), which also look for
    // names the list holds already.
    host.prefs["Nastr.PL.PlayListTypLoad"] = 1;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        host.loadingLastPlaylist = false;
        TPlayList list(&host);
        list.DPLOnAdd = 2;  // the last add's placing rule (to the top) does not place the kept list
        if (k.before)
            playX(list);
        const auto addPart = [&] {
            host.loadingLastPlaylist = true;
            const bool done = list.AddKeptQVP(file, read, k.part);
            host.loadingLastPlaylist = false;
            return done;
        };
        // Untouched: the file holds the list as the add would end it.
        EXPECT_EQ(list.KeptListUntouched(), !k.before);
        bool done = addPart();
        if (!done) {
            EXPECT_TRUE(list.KeptListUntouched());
        }
        if (k.between) {
            ASSERT_FALSE(done);
            playX(list);
            EXPECT_FALSE(list.KeptListUntouched());
        }
        for (int parts = 0; !done && parts < 10; ++parts)
            done = addPart();
        ASSERT_TRUE(done);
        QStringList paths;
        for (const auto& e : list.Entries)
            paths << e->PathFileName;
        EXPECT_EQ(paths, k.order);
        ASSERT_GE(list.GetPlayPos(), 0);
        EXPECT_EQ(list.Entries[list.GetPlayPos()]->PathFileName, k.playing);
    }
}

// A kept list that came in parts, untouched, leaves its file as it is at the next save; an entry that
// changed while the list came in, as the playing entry does when its tags or hash are read (which does
// not count as a change of the list), is written: the file holds the entries as they were read.
TEST_F(QvpKeptFileTest, AKeptListInPartsIsTheFilesUntilAnEntryChangesWhileItComes) {
    QStringList names;
    QByteArray text;
    for (int i = 0; i < 5; ++i) {
        names << Media(QString("film %1.mkv").arg(i));
        text +=
            (names.last() + "\n>N film " + QString::number(i) + "\n>D 1000\n" + (i == 2 ? ">L\n" : "") + "\n")
                .toUtf8();
    }
    const struct {
        const char* what;
        std::function<void(TPlayList&)> meanwhile;
        bool written;
    } cases[] = {
        {"untouched", [](TPlayList&) {}, false},
        {"tags read", [](TPlayList& l) { l.Entries[0]->Title = "Morning Song"; }, true},
        {"hash read", [](TPlayList& l) { l.Entries[1]->Hash64k = "0123456789abcdef"; }, true},
    };
    host.prefs["Nastr.PL.PlayListTypLoad"] = 1;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const QString file = WriteFile(dir.path(), "kept.qvp", text);
        const ino_t inode = Inode(file);
        const TQvpRead read = ReadQvpFile(file);
        TPlayList list(&host);
        host.loadingLastPlaylist = true;
        ASSERT_FALSE(list.AddKeptQVP(file, read, 2));
        k.meanwhile(list);
        while (!list.AddKeptQVP(file, read, 2)) {
        }
        host.loadingLastPlaylist = false;
        ASSERT_EQ(list.Count(), 5);
        ASSERT_TRUE(list.SaveToQVP(file, true));
        EXPECT_EQ(Inode(file) != inode, k.written);
        EXPECT_EQ(ReadBytes(file), k.written ? FreshSave(list) : text);
    }
}

// While the program runs a changed list is written on a worker once it stopped changing; the save that
// follows finds the file in step, and a change after the worker's copy is written by the next save.
TEST_F(QvpKeptFileTest, AChangedListIsWrittenOnAWorkerOnceItStopsChanging) {
    Fill(*pl, {"a.mkv", "b.mkv"});
    const QByteArray expected = FreshSave(*pl);
    const QString file = Path("kept.qvp");
    pl->SaveToQVPOnWorker(file);  // the list has just changed: it waits for a quiet turn
    QTest::qWait(50);
    EXPECT_FALSE(QFile::exists(file));
    pl->SaveToQVPOnWorker(file);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadBytes(file) == expected; }, kHangMs));
    const ino_t inode = Inode(file);
    ASSERT_TRUE(pl->SaveToQVP(file, true));
    EXPECT_EQ(Inode(file), inode) << "the worker's file was written again";

    // A duration learned at the open is written on the worker too, and is no change of the list's.
    const quint64 revision = pl->Entries.Revision();
    pl->EditEntry(
        pl->Entries[1], [](TPlayEntry& e) { e.Duration = 61000; }, TPlayList::TEntryEdit::Learned);
    const QByteArray withDuration = FreshSave(*pl);
    pl->SaveToQVPOnWorker(file);
    pl->SaveToQVPOnWorker(file);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadBytes(file) == withDuration; }, kHangMs));
    EXPECT_EQ(pl->Entries.Revision(), revision);
    const ino_t durationInode = Inode(file);
    ASSERT_TRUE(pl->SaveToQVP(file, true));
    EXPECT_EQ(Inode(file), durationInode) << "the exit wrote the duration again";

    pl->Entries[0]->Title = "changed after the copy";
    ASSERT_TRUE(pl->SaveToQVP(file, true));
    EXPECT_EQ(ReadBytes(file), FreshSave(*pl));

    // With "erase on exit" the list is not kept while the program runs.
    host.settings.EraseOnExit = true;
    pl->ApplySettings(host.settings);
    Fill(*pl, {"c.mkv"});
    const QByteArray kept = ReadBytes(file);
    pl->SaveToQVPOnWorker(file);
    pl->SaveToQVPOnWorker(file);
    QTest::qWait(100);
    EXPECT_EQ(ReadBytes(file), kept);
}

// Every thread of the program's worker pool held until the end of the scope: work started meanwhile waits
// in the pool's queue (and a wait for it runs it on the waiting thread).
class HeldPool {
public:
    HeldPool() : FCount(QThreadPool::globalInstance()->maxThreadCount()) {
        for (int i = 0; i < FCount; ++i)
            QThreadPool::globalInstance()->start([this] { FRelease.acquire(); });
    }
    ~HeldPool() {
        FRelease.release(FCount);
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    int FCount;
    QSemaphore FRelease;
};

// The bytes of every save, as the save's temporary file is written.
class WrittenSaves {
public:
    WrittenSaves() {
        SetSaveCallsForTests({[this](int fd, const char* data, qint64 size) {
                                  QMutexLocker lock(&FMutex);
                                  FBytes << QByteArray(data, size);
                                  return qint64(::write(fd, data, size_t(size)));
                              },
                              [](int fd) { return ::fdatasync(fd); }});
    }
    ~WrittenSaves() { SetSaveCallsForTests({}); }
    QList<QByteArray> Bytes() {
        QMutexLocker lock(&FMutex);
        return FBytes;
    }

private:
    QMutex FMutex;
    QList<QByteArray> FBytes;
};

// The exit's save finds the worker's save not written yet: one of an older list is stopped and the file
// is written once, with the list as it is; one of the list as it is is taken and not written again.
TEST_F(QvpKeptFileTest, TheExitsSaveStopsAWorkersSaveOfAnOlderListAndTakesOneOfTheListAsItIs) {
    const struct {
        const char* what;
        bool changedAfterTheCopy;
    } cases[] = {{"changed after the worker's copy", true}, {"as the worker copied it", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        TPlayList list(&host);
        Fill(list, {"a.mkv", "b.mkv"});
        const QString file = Path(QString("kept-%1.qvp").arg(k.changedAfterTheCopy));
        WrittenSaves saves;
        {
            HeldPool held;
            list.SaveToQVPOnWorker(file);  // the list has just changed: a quiet turn first
            list.SaveToQVPOnWorker(file);  // copied whole; the worker waits for a thread
            if (k.changedAfterTheCopy)
                Fill(list, {"c.mkv"});
            ASSERT_TRUE(list.SaveToQVP(file, true));
        }
        const QList<QByteArray> written = saves.Bytes();
        ASSERT_EQ(written.size(), 1) << "the file was written " << written.size() << " times";
        EXPECT_EQ(written[0].contains("c.mkv"), k.changedAfterTheCopy);
        EXPECT_EQ(ReadBytes(file), written[0]);
        EXPECT_EQ(ReadBytes(file), FreshSave(list));
    }
}

// A long list is written by the worker a part at a time: the exit's save of a list changed meanwhile stops
// a worker already writing at its next part (its temporary file is never committed), and writes the list
// as it is, once.
TEST_F(QvpKeptFileTest, TheExitsSaveStopsAWorkerAlreadyWritingALongList) {
    for (int i = 0; i < 30000; ++i)  // about 1.7 MB: more than one part
        pl->AddEntry(Path(QString("film %1.mkv").arg(i)), false, QString(), true, false, false, false, false,
                     QString());
    const QString file = Path("kept.qvp");
    std::atomic_bool writing = false;
    std::atomic_int flushed = 0;
    SetSaveCallsForTests({[&](int fd, const char* data, qint64 size) {
                              if (!writing.exchange(true))
                                  QThread::msleep(300);  // the worker's first part, while the list changes
                              return qint64(::write(fd, data, size_t(size)));
                          },
                          [&](int fd) {
                              ++flushed;
                              return ::fdatasync(fd);
                          }});
    pl->SaveToQVPOnWorker(file);  // the list has just changed: a quiet turn first
    while (pl->SaveToQVPOnWorker(file)) {
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return writing.load(); }, kHangMs)) << "the worker never wrote";
    pl->AddEntry(Path("late.mkv"), false, QString(), true, false, false, false, false, QString());
    ASSERT_TRUE(pl->SaveToQVP(file, true));
    EXPECT_EQ(flushed, 1) << "the worker's save of the older list was finished too";
    SetSaveCallsForTests({});
    EXPECT_EQ(ReadBytes(file), FreshSave(*pl));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"fresh-1.qvp", "kept.qvp"}));
}

// A long list is copied for the worker's save a slice per call (the event loop runs between the calls);
// a change between two slices starts the copy again once the list is quiet, so the file holds the list
// as it is. A list whose order changed and came back is the file's already: the worker leaves it, and the
// exit's own number of the list (made on several threads for a list this long) finds it the file's.
TEST_F(QvpKeptFileTest, ALongListIsCopiedForItsSaveASlicePerCall) {
    pl->SetPartClock([] { return qint64(0); });  // slices cut by their count alone
    const int count = 3 * TPlayList::kSaveSlice + 10;
    for (int i = 0; i < count; ++i)
        pl->AddEntry(Path(QString("film %1.mkv").arg(i)), false, QString(), true, false, false, false, false,
                     QString());
    ASSERT_EQ(pl->Count(), count);
    const QString file = Path("kept.qvp");
    EXPECT_FALSE(pl->SaveToQVPOnWorker(file)) << "copied while the list was still changing";
    EXPECT_TRUE(pl->SaveToQVPOnWorker(file)) << "copied whole in one call";
    pl->AddEntry(Path("late.mkv"), false, QString(), true, false, false, false, false, QString());
    EXPECT_FALSE(pl->SaveToQVPOnWorker(file)) << "went on copying a list that changed";
    int more = 0;
    while (pl->SaveToQVPOnWorker(file) && more < 10)
        ++more;
    EXPECT_EQ(more, 3);
    const QByteArray expected = FreshSave(*pl);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadBytes(file) == expected; }, kHangMs));

    const ino_t inode = Inode(file);
    pl->SwapEntries(0, 1);
    pl->SwapEntries(1, 0);
    EXPECT_FALSE(pl->SaveToQVPOnWorker(file));
    while (pl->SaveToQVPOnWorker(file)) {
    }
    QTest::qWait(300);
    ASSERT_TRUE(pl->SaveToQVP(file, true));  // takes the worker's result
    EXPECT_EQ(Inode(file), inode) << "a file that held the list was written again";
    EXPECT_TRUE(host.Logged("The file holds the list already")) << "the file was read to learn it";
}

// A slice ends when its time is spent (the clock moves 2 ms at each look here, once per 256 copies, so a
// slice holds 768 copies); the next goes on where it stopped: the file holds every entry once, in order.
TEST_F(QvpKeptFileTest, ASaveCopyCutByTimeHoldsEveryEntryOnceInOrder) {
    qint64 now = 0;
    pl->SetPartClock([&now] { return now += 2'000'000; });
    for (int i = 0; i < 2000; ++i)
        pl->AddEntry(Path(QString("film %1.mkv").arg(i)), false, QString(), true, false, false, false, false,
                     QString());
    const QString file = Path("kept.qvp");
    EXPECT_FALSE(pl->SaveToQVPOnWorker(file)) << "copied while the list was still changing";
    int calls = 0;
    while (pl->SaveToQVPOnWorker(file) && calls < 10)
        ++calls;
    EXPECT_EQ(calls, 2) << "768 and 1,536 copied, then the rest and the worker's save";
    const QByteArray expected = FreshSave(*pl);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadBytes(file) == expected; }, kHangMs));
}

// A kept list cut short anywhere inside its last entry (a crash in the middle of an older version's write,
// a copy that stopped) gives its other entries whole and never a fragment: the last entry comes with its
// whole name and only properties the whole file gives it, or not at all. The folder of its name exists,
// so a fragment of the name would name the folder.
TEST_F(QvpKeptFileTest, AListCutInsideItsLastEntryGivesNoFragment) {
    const QString first = Media("one.mkv"), last = Media("clip.mkv");
    Fill(*pl, {"one.mkv", "clip.mkv"});
    TPlayEntry& e = *pl->Entries[1];
    e.Title = "Clip";
    e.Artist = "Someone";
    e.Hash64k = "0123456789abcdef";
    e.Duration = 61000;
    e.AddTitledBookMark(61000, "[ 0:01:01 ] Chorus", "Chorus", false);
    e.IsSkipped = true;
    pl->SetPlayPos(1);
    const QByteArray whole = FreshSave(*pl);
    const qsizetype lastStart = whole.indexOf("\r\n\r\n") + 4;
    ASSERT_GT(lastStart, 4);
    // The list kept from the last run loads without the file checks (the default): a folder would come in.
    host.settings.TypLoad = 1;
    const auto oneOf = [](const auto& value, std::initializer_list<std::decay_t<decltype(value)>> allowed) {
        return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
    };
    for (qsizetype cut = lastStart; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(QString("cut after %1 of %2 bytes: ...%3")
                         .arg(cut)
                         .arg(whole.size())
                         .arg(QString::fromUtf8(whole.mid(lastStart, cut - lastStart)).toHtmlEscaped())
                         .toStdString());
        const QString file = WriteFile(dir.path(), "cut.qvp", whole.left(cut));
        const std::unique_ptr<TPlayList> list = host.NewList();
        TPlayList& back = *list;
        host.loadingLastPlaylist = true;
        ASSERT_TRUE(back.AddKeptQVP(file, ReadQvpFile(file), INT_MAX));
        host.loadingLastPlaylist = false;
        ASSERT_GE(back.Count(), 1);
        ASSERT_LE(back.Count(), 2);
        EXPECT_EQ(back.Entries[0]->PathFileName, first);
        EXPECT_EQ(back.Entries[0]->Title, "one.mkv");
        if (cut == whole.size()) {
            ASSERT_EQ(back.Count(), 2) << "the whole file lost its last entry";
        }
        if (back.Count() < 2)
            continue;
        const TPlayEntry& b = *back.Entries[1];
        EXPECT_EQ(b.PathFileName, last);
        EXPECT_TRUE(oneOf(b.Title, {"", "Clip"})) << b.Title.toStdString();
        EXPECT_TRUE(oneOf(b.Artist, {"", "Someone"})) << b.Artist.toStdString();
        EXPECT_TRUE(oneOf(b.Hash64k, {"", "0123456789abcdef"})) << b.Hash64k.toStdString();
        EXPECT_TRUE(oneOf(b.Duration, {0, 61000})) << b.Duration;
        ASSERT_LE(b.Bookmarks.size(), 1);
        if (!b.Bookmarks.isEmpty()) {
            EXPECT_EQ(b.Bookmarks[0].Pos, 61000);
            EXPECT_EQ(b.Bookmarks[0].Title, "[ 0:01:01 ] Chorus");
        }
        if (cut == whole.size()) {
            EXPECT_EQ(b.Title, "Clip");
            EXPECT_EQ(b.Duration, 61000);
            EXPECT_EQ(b.Bookmarks.size(), 1);
            EXPECT_TRUE(b.IsSkipped);
            EXPECT_EQ(back.GetPlayPos(), 1);
        }
    }
}

// A save writes only what its reader takes back: texts from tags, streams or an older list holding NUL,
// control characters, line breaks or half of a character pair are written clean, a title past the limit
// not at all (the file's name stands for it); the file reads with no line refused, every entry as the list
// holds it, cleaned.
TEST_F(QvpKeptFileTest, ASaveWritesOnlyWhatItsReaderTakesBack) {
    const QString nul(QChar(0)), loneHalf(QChar(0xDC80));
    Fill(*pl, {"a.mkv", "b.mkv", "c.mkv"});
    TPlayEntry& a = *pl->Entries[0];
    a.Title = "Ti" + nul + "tle\x01\x1b";
    a.Artist = "Art\r\nist\x02";
    a.Hash64k = "01" + nul + "23";
    a.AddTitledBookMark(5000, "Mark\x03" + loneHalf, "", false);
    TPlayEntry& b = *pl->Entries[1];
    b.Title = QString(PlayListText::kMaxTitleChars + 1, 't');
    b.Artist = "tag artist";
    b.HasRadioInfo = true;
    b.icyName = "Station\x04\t1";
    pl->Entries[2]->Title = "Fine\tand\fplain";
    const QString file = Path("kept.qvp");
    ASSERT_TRUE(pl->SaveToQVP(file, true));

    PlayListText::TTextLineReader reader(file);
    ASSERT_EQ(reader.Read(PlayListText::kMaxListFileBytes, false), PlayListText::ReadResult::Ok);
    EXPECT_EQ(reader.Refused, 0);
    EXPECT_FALSE(reader.LastLineUnended);
    TPlayList back(&host);
    back.AddFromQVP(file);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Entries[0]->Title, "Title");
    EXPECT_EQ(back.Entries[0]->Artist, "Artist");
    EXPECT_EQ(back.Entries[0]->Hash64k, "0123");
    ASSERT_EQ(back.Entries[0]->Bookmarks.size(), 1);
    EXPECT_EQ(back.Entries[0]->Bookmarks[0].Title, "Mark" + QString(QChar(QChar::ReplacementCharacter)));
    EXPECT_EQ(back.Entries[1]->Title, "b.mkv");
    EXPECT_EQ(back.Entries[1]->Artist, "Station\t1");
    EXPECT_EQ(back.Entries[2]->Title, "Fine\tand\fplain");
}

}  // namespace
