#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>

#include "foundation/KeptFiles.h"
#include "foundation/MediaSettings.h"
#include "kit/BadFiles.h"
#include "kit/WaitUntil.h"

namespace {

struct Entry : TMediaHashEntry {
    QString path, hash;
    bool broken = false;
    explicit Entry(const QString& p) : path(p) {}
    QString FileName() const override { return path; }
    QString Hash64k() const override { return hash; }
    void SetHash64k(const QString& h) override { hash = h; }
    bool IsBroken() const override { return broken; }
};

QString WriteFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    return path;
}

class MediaSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.PrefsFolder = dir.path();
        store.Options.SeekLastPos = true;
    }
    QString Path(const QString& name) const { return dir.path() + "/" + name; }

    QTemporaryDir dir;
    TMediaSettings store;
};

}  // namespace

TEST_F(MediaSettingsTest, HashVectors) {
    WriteFile(Path("a"), "0123456789ABCDEF");
    EXPECT_EQ(TMediaSettings::ComputeMediaHash(Path("a"), 4), "2E9EC317E197819358FBC43AFCA7D837");
    WriteFile(Path("b"), QByteArray("\x80\xFF\x41\x42\x43\x44\xE9\x01", 8) + "89ABCDEF");
    WriteFile(Path("c"), QByteArray("\x3F\x3F\x41\x42\x43\x44\x3F\x01", 8) + "89ABCDEF");
    EXPECT_EQ(TMediaSettings::ComputeMediaHash(Path("b"), 4), "72F9A07BDB3C29CD0A2DC8A33346C089");
    EXPECT_EQ(TMediaSettings::ComputeMediaHash(Path("c"), 4), "72F9A07BDB3C29CD0A2DC8A33346C089");
}

TEST_F(MediaSettingsTest, HashReadsTheTwoBlocksOnly) {
    // 10,000,000 bytes: only bytes 0..31999 and 2,500,000..2,531,999 count.
    QByteArray data(10'000'000, 'z');
    const QString original = WriteFile(Path("big"), data);
    data[40'000] = 'Q';     // between the blocks
    data[2'532'000] = 'Q';  // right after the second block
    WriteFile(Path("big2"), data);
    EXPECT_EQ(TMediaSettings::ComputeMediaHash(original, 32000),
              TMediaSettings::ComputeMediaHash(Path("big2"), 32000));
    data[2'531'999] = 'Q';  // last byte of the second block
    WriteFile(Path("big3"), data);
    EXPECT_NE(TMediaSettings::ComputeMediaHash(original, 32000),
              TMediaSettings::ComputeMediaHash(Path("big3"), 32000));
}

TEST_F(MediaSettingsTest, ShortFilesHashReproducibly) {
    WriteFile(Path("short"), "abcdefghij");  // second block runs past the end
    const QString first = TMediaSettings::ComputeMediaHash(Path("short"), 32000);
    EXPECT_EQ(first.size(), 32);
    EXPECT_EQ(first, TMediaSettings::ComputeMediaHash(Path("short"), 32000));
}

TEST_F(MediaSettingsTest, WhenNoHashIsMade) {
    Entry empty(WriteFile(Path("empty"), ""));
    empty.hash = "";
    EXPECT_EQ(store.GetFile64KHash(&empty, ""), "");
    EXPECT_EQ(empty.hash, "");

    Entry url("http://host/stream.mp3");
    url.hash = "";
    EXPECT_EQ(store.GetFile64KHash(&url, ""), "");

    Entry missing(Path("nothing-here"));
    EXPECT_EQ(store.GetFile64KHash(&missing, ""), "");

    Entry broken(WriteFile(Path("x"), "data"));
    broken.broken = true;
    EXPECT_EQ(store.GetFile64KHash(&broken, ""), "");

    EXPECT_EQ(store.GetFile64KHash(nullptr, ""), "");

    Entry radio(Path("x"));
    store.LoadFileIsRadio = [] { return true; };
    EXPECT_EQ(store.GetFile64KHash(&radio, ""), "");
    store.LoadFileIsRadio = nullptr;

    store.Options = TMediaSettingsOptions();  // all four switches off, as in the defaults
    Entry off(Path("x"));
    EXPECT_EQ(store.GetFile64KHash(&off, ""), "");
    EXPECT_EQ(off.hash, "");
}

TEST_F(MediaSettingsTest, KnownHashIsReturnedWithoutReading) {
    Entry entry(Path("not-even-there.mkv"));
    entry.hash = "ABC";
    EXPECT_EQ(store.GetFile64KHash(&entry, "DEF"), "ABC");
    Entry fresh(Path("none.mkv"));
    EXPECT_EQ(store.GetFile64KHash(&fresh, "DEF"), "DEF");
    EXPECT_EQ(fresh.hash, "");  // the entry is not changed
}

TEST_F(MediaSettingsTest, UseBytesNeverDropsBelowTheMinimum) {
    // With 0 every file would share one hash; the store uses at least MinUseBytes.
    QByteArray a(4096, 'a'), b(4096, 'a');
    b[2000] = 'b';
    Entry ea(WriteFile(Path("ua"), a)), eb(WriteFile(Path("ub"), b));
    store.Options.UseBytes = 0;
    const QString ha = store.GetFile64KHash(&ea, "");
    EXPECT_EQ(ha, TMediaSettings::ComputeMediaHash(Path("ua"), TMediaSettings::MinUseBytes));
    EXPECT_NE(ha, store.GetFile64KHash(&eb, ""));
    EXPECT_EQ(ea.hash, ha);
}

TEST_F(MediaSettingsTest, LoadCreatesTemplateAndSaveRoundTrips) {
    store.Load();
    ASSERT_TRUE(QFile::exists(Path("ms.xml")));
    ASSERT_NE(store.Tree().Root, nullptr);
    store.UpdatePlayPos(123456789012LL, "AAAA");
    store.UpdateSubsDelay(-250, "AAAA");
    store.UpdateBCS("", "AAAA");
    store.UpdateBroken(true, "bbbb");
    store.Save();

    TMediaSettings again;
    again.PrefsFolder = dir.path();
    again.Load();
    const TXMLNode* media = again.FindInfoByHash("aaaa");
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->Attr("PlayPos"), "123456789012");
    EXPECT_EQ(media->Attr("SubsDelay"), "-250");
    EXPECT_TRUE(media->IsAttrExists("BCS"));
    EXPECT_TRUE(again.GetBroken("BBBB"));
    EXPECT_FALSE(again.GetBroken("AAAA"));
    EXPECT_FALSE(again.GetBroken("CCCC"));
    EXPECT_EQ(again.FindInfoByHash("CCCC"), nullptr);  // reading creates nothing
}

TEST_F(MediaSettingsTest, SaveKeepsTheNewest) {
    store.Load();
    for (const char* hash : {"H1", "H2", "H3", "H4", "H5"})
        store.UpdateDuration(1, hash);
    store.Options.MaxCount = 2;
    store.Save();
    ASSERT_EQ(store.Tree().Root->NodeCount(), 2);
    EXPECT_EQ(store.Tree().Root->Nodes[0]->Attr("id"), "H4");
    EXPECT_EQ(store.Tree().Root->Nodes[1]->Attr("id"), "H5");
    store.CropOldest(0);
    EXPECT_EQ(store.Tree().Root->NodeCount(), 0);
}

TEST_F(MediaSettingsTest, LowerCaseRootIsAccepted) {
    WriteFile(Path("ms.xml"),
              "<?xml version=\"1.0\"?>\r\n<mediasettings app=\"Qorvane\">\r\n"
              "  <MEDIA id=\"ABC\" dur=\"10\"/>\r\n</mediasettings>\r\n");
    store.Load();
    EXPECT_EQ(store.Durations().value("ABC"), 10);
}

TEST_F(MediaSettingsTest, BrokenFileIsKeptAside) {
    const QByteArray broken =
        "<?xml version=\"1.0\"?>\r\n<MEDIASETTINGS app=\"Qorvane\">\r\n<MEDIA id=\"A\" dur=\"5";
    WriteFile(Path("ms.xml"), broken);
    store.Load();
    ASSERT_NE(store.Tree().Root, nullptr);
    EXPECT_EQ(store.Tree().Root->NodeCount(), 0);
    QFile kept(Path("ms.xml.broken"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), broken);

    WriteFile(Path("ms.xml"), "<?xml version=\"1.0\"?>\r\n<OTHER/>\r\n");
    store.Load();
    EXPECT_EQ(store.Tree().Root->Tag, "MEDIASETTINGS");
}

TEST_F(MediaSettingsTest, ACutFileKeepsTheRecordsBeforeTheCut) {
    QByteArray text = "<?xml version=\"1.0\"?>\r\n<MEDIASETTINGS app=\"Qorvane\">\r\n";
    for (int i = 0; i < 300; ++i)
        text += "  <MEDIA id=\"H" + QByteArray::number(i) + "\" dur=\"" + QByteArray::number(1000 + i) +
                "\"/>\r\n";
    text += "</MEDIASETTINGS>\r\n";
    // Cut inside record 201 (its id is whole, its duration is not).
    const QByteArray cut = text.left(text.indexOf("\"H200\"") + 15);
    WriteFile(Path("ms.xml"), cut);
    store.Load();
    ASSERT_NE(store.Tree().Root, nullptr);
    const QHash<QString, qint64> durations = store.Durations();
    EXPECT_EQ(durations.size(), 200);
    EXPECT_EQ(durations.value("H0"), 1000);
    EXPECT_EQ(durations.value("H199"), 1199);
    EXPECT_FALSE(durations.contains("H200"));
    QFile kept(Path("ms.xml.broken"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), cut);

    // What was kept is saved whole again.
    store.Save();
    TMediaSettings again;
    again.PrefsFolder = dir.path();
    again.Load();
    EXPECT_EQ(again.Durations().size(), 200);
}

TEST_F(MediaSettingsTest, AnOversizedFileIsKeptAsideUnread) {
    QByteArray text =
        "<?xml version=\"1.0\"?>\r\n<MEDIASETTINGS app=\"Qorvane\">\r\n  <MEDIA id=\"H\" dur=\"5\"/>\r\n";
    text += "<!-- " + QByteArray(int(kMaxStateDocumentBytes), 'p') + " -->\r\n</MEDIASETTINGS>\r\n";
    WriteFile(Path("ms.xml"), text);
    store.Load();
    ASSERT_NE(store.Tree().Root, nullptr);
    EXPECT_EQ(store.Tree().Root->NodeCount(), 0);
    EXPECT_EQ(QFileInfo(Path("ms.xml.broken")).size(), text.size());
}

// Whatever the file holds, the start goes on at once with the records that can be read, a copy of a file
// that cannot be read whole is kept, and the next save writes a whole document.
TEST_F(MediaSettingsTest, ABadFileGivesTheRecordsBeforeItsFaultAndIsKept) {
    const QByteArray head =
        "<?xml version=\"1.0\"?>\r\n<MEDIASETTINGS app=\"Qorvane\">\r\n"
        "  <MEDIA id=\"A\" dur=\"1\"/>\r\n  <MEDIA id=\"B\" dur=\"2\"/>\r\n";
    struct Case {
        const char* what;
        QByteArray text;
        qint64 sparseSize;  // > 0: text is the head of a file of this size (zeros after)
        int records;        // read before the fault
        bool keptAside;
    } cases[] = {
        {"empty", "", 0, 0, true},
        {"binary", BinaryBytes(), 0, 0, true},
        {"100,000 levels deep in a record", head + "  <MEDIA id=\"C\">" + NestedXml("", 100000), 0, 2, true},
        {"100 MB, mostly zeros", head, kAbsurdFileBytes, 0, true},
    };
    const auto write = [&](const QByteArray& text, qint64 sparseSize) {
        for (const QString& copy : QDir(dir.path()).entryList({"ms.xml*"}))
            QFile::remove(Path(copy));
        WriteBadFile(Path("ms.xml"), text, sparseSize);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectReadingGoesOnAtOnce(c.text, c.sparseSize, write, [&] {
            TMediaSettings loaded;
            loaded.PrefsFolder = dir.path();
            loaded.Load();
        });
        write(c.text, c.sparseSize);
        TMediaSettings loaded;
        loaded.PrefsFolder = dir.path();
        loaded.Load();
        EXPECT_EQ(loaded.Durations().size(), c.records);
        EXPECT_EQ(QFileInfo::exists(Path("ms.xml.broken")), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(QFileInfo(Path("ms.xml.broken")).size(), BadFileSize(c.text, c.sparseSize));
        }
        loaded.Save();
        TMediaSettings again;
        again.PrefsFolder = dir.path();
        again.Load();
        EXPECT_EQ(again.Durations().size(), c.records);
        EXPECT_FALSE(QFileInfo::exists(Path("ms.xml.broken.1"))) << "the saved file reads whole";
    }
}

TEST_F(MediaSettingsTest, OnlyRecordsCountTowardTheCap) {
    QByteArray text = "<?xml version=\"1.0\"?>\r\n<MEDIASETTINGS app=\"Qorvane\">\r\n";
    for (int i = 0; i < 3; ++i)
        text += "  <MEDIA id=\"H" + QByteArray::number(i) + "\" dur=\"5\"/>\r\n";
    for (int i = 0; i < 50; ++i)
        text += "  <NOTES n=\"" + QByteArray::number(i) + "\"/>\r\n";
    text += "</MEDIASETTINGS>\r\n";
    WriteFile(Path("ms.xml"), text);
    store.Load();
    store.Options.MaxCount = 2;
    store.Save();
    const QHash<QString, qint64> durations = store.Durations();
    EXPECT_EQ(durations.size(), 2);
    EXPECT_TRUE(durations.contains("H1") && durations.contains("H2"));
    EXPECT_EQ(store.Tree().Root->NodeCount(), 52);
}

TEST_F(MediaSettingsTest, DvdElementsPreferTheDiscIdentity) {
    store.Load();
    Entry disc(Path("VIDEO_TS.IFO"));
    disc.hash = "DISCHASH";
    store.DvdDiscId = [] { return qint64(0); };
    const TXMLNode* byHash = store.GetOrCreateDVDTC(&disc);
    ASSERT_NE(byHash, nullptr);
    EXPECT_EQ(byHash->Attr("dvd_Title"), "-1");
    EXPECT_EQ(byHash->Attr("dvd_Chapter"), "-1");
    EXPECT_EQ(byHash->Attr("dvd_guid"), "");

    const TXMLNode* other = store.GetOrCreateInfoByHash("OTHERHASH");
    store.SetMediaAttr("OTHERHASH", "dvd_guid", "987654321", false);
    store.DvdDiscId = [] { return qint64(987654321); };
    EXPECT_EQ(store.GetOrCreateDVDTC(&disc), other);

    store.PlayingEntry = [&disc]() -> TMediaHashEntry* { return &disc; };
    store.UpdateDVDTC(3, 7, 1, 2, 3, 987654321);
    EXPECT_EQ(other->Attr("dvd_Title"), "3");
    EXPECT_EQ(other->Attr("dvd_S"), "3");
}

TEST_F(MediaSettingsTest, ClearedStoreDoesNothing) {
    store.Load();
    store.Clear();
    Entry entry(Path("x"));
    entry.hash = "H";
    store.UpdatePlayPos(5, "H");
    EXPECT_EQ(store.GetOrCreateInfoFn(&entry, ""), nullptr);
    EXPECT_EQ(store.GetOrCreateInfoByHash("H"), nullptr);
    EXPECT_FALSE(store.GetBroken("H"));
}

namespace {

// The file's identity and bytes: a save writes a new file and renames it into place, so any write
// gives another inode.
struct FileState {
    ino_t Inode = 0;
    QByteArray Bytes;
    bool operator==(const FileState&) const = default;
};

FileState StateOf(const QString& path) {
    FileState state;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        state.Inode = info.st_ino;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        state.Bytes = file.readAll();
    return state;
}

// Written by hand (no byte-order mark, LF, one line): a save would write it in its own form.
const QByteArray kHandWritten =
    "<?xml version=\"1.0\"?>\n<MEDIASETTINGS><MEDIA id=\"AAAA\" PlayPos=\"5000\" Zoom=\"120,120\"/>"
    "<MEDIA id=\"BBBB\" dur=\"90000\"/></MEDIASETTINGS>\n";

}  // namespace

TEST_F(MediaSettingsTest, ASaveWritesTheFileOnlyWhenARecordChanged) {
    const struct {
        const char* Name;
        std::function<void(TMediaSettings&)> Use;
        bool Written;
    } cases[] = {
        {"nothing used", [](TMediaSettings&) {}, false},
        {"records only read",
         [](TMediaSettings& s) {
             s.FindInfoByHash("aaaa");
             s.Durations();
             s.GetBroken("BBBB");
         },
         false},
        {"values set to what they were",
         [](TMediaSettings& s) {
             s.UpdatePlayPos(5000, "AAAA");
             s.UpdateZoom("120,120", "aaaa");
             s.SetMediaAttr("BBBB", "dur", "90000", true);
         },
         false},
        {"a value for a file without a record, none made",
         [](TMediaSettings& s) { s.SetMediaAttr("CCCC", "dur", "1", false); }, false},
        {"a new value", [](TMediaSettings& s) { s.UpdatePlayPos(6000, "AAAA"); }, true},
        {"a new attribute, empty", [](TMediaSettings& s) { s.UpdateBCS("", "BBBB"); }, true},
        {"a new record", [](TMediaSettings& s) { s.GetOrCreateInfoByHash("CCCC"); }, true},
        {"the oldest dropped past the cap", [](TMediaSettings& s) { s.Options.MaxCount = 1; }, true},
        {"forgotten", [](TMediaSettings& s) { s.Forget(); }, true},
        {"the file deleted meanwhile", [&](TMediaSettings&) { QFile::remove(Path("ms.xml")); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(Path("ms.xml"), kHandWritten);
        const FileState before = StateOf(Path("ms.xml"));
        TMediaSettings s;
        s.PrefsFolder = dir.path();
        s.Load();
        c.Use(s);
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(StateOf(Path("ms.xml")) != before, c.Written);
        EXPECT_FALSE(s.Changed());
        // Once written, a second save has nothing to write.
        const FileState after = StateOf(Path("ms.xml"));
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(StateOf(Path("ms.xml")), after);
    }
}

// A file the read could not take whole is written at the next save: the records read before its fault.
TEST_F(MediaSettingsTest, ARepairedFileIsWrittenEvenWithNothingChanged) {
    WriteFile(Path("ms.xml"), "<MEDIASETTINGS><MEDIA id=\"AAAA\" PlayPos=\"1\"/><MEDIA id=\"BBBB\" Pla");
    store.Load();
    EXPECT_TRUE(store.Changed());
    ASSERT_TRUE(store.Save());
    TMediaSettings again;
    again.PrefsFolder = dir.path();
    again.Load();
    EXPECT_FALSE(again.Changed());
    ASSERT_NE(again.FindInfoByHash("AAAA"), nullptr);
    EXPECT_EQ(again.FindInfoByHash("BBBB"), nullptr);
}

// Read on a worker: held, the records are not there yet and a save (the exit) leaves the file alone
// without waiting; let go, the first use waits for the read and finds the records.
TEST_F(MediaSettingsTest, AReadOnAWorkerIsTakenInAtItsFirstUse) {
    WriteFile(Path("ms.xml"), kHandWritten);
    const FileState before = StateOf(Path("ms.xml"));
    auto gate = std::make_shared<QSemaphore>();
    auto started = std::make_shared<QSemaphore>();
    {
        TMediaSettings exiting;
        exiting.PrefsFolder = dir.path();
        exiting.BeforeWorkerRead = [gate, started] {
            started->release();
            gate->tryAcquire(1, 60000);
        };
        exiting.StartLoad();
        ASSERT_TRUE(started->tryAcquire(1, 60000));
        EXPECT_TRUE(exiting.ReadPending());
        EXPECT_TRUE(exiting.Save());
        EXPECT_TRUE(exiting.ReadPending()) << "the save waited for the read";
        EXPECT_EQ(StateOf(Path("ms.xml")), before);
    }
    gate->release();

    store.BeforeWorkerRead = [gate] { gate->tryAcquire(1, 60000); };
    store.StartLoad();
    gate->release();
    const TXMLNode* media = store.FindInfoByHash("AAAA");
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->Attr("Zoom"), "120,120");
    EXPECT_FALSE(store.ReadPending());
    store.UpdatePlayPos(7000, "AAAA");
    ASSERT_TRUE(store.Save());
    TMediaSettings again;
    again.PrefsFolder = dir.path();
    again.Load();
    EXPECT_EQ(again.FindInfoByHash("AAAA")->Attr("PlayPos"), "7000");
}

namespace {

// The lookup the records had before they were indexed: the first record whose id matches, letter case of
// ASCII ignored.
const TXMLNode* FirstRecordOf(const TMediaSettings& s, const QString& id) {
    if (!s.Tree().Root)
        return nullptr;
    for (const auto& node : s.Tree().Root->Nodes) {
        if (node->Tag.compare("MEDIA", Qt::CaseInsensitive) == 0 &&
            node->Attr("id").compare(id, Qt::CaseInsensitive) == 0)
            return node.get();
    }
    return nullptr;
}

// Two records of AAAA (the first in lower case), an element of another name with a record's id, a
// record without an id.
const QByteArray kDuplicates =
    "<?xml version=\"1.0\"?>\r\n<MEDIASETTINGS app=\"Qorvane\">\r\n"
    "  <MEDIA id=\"aaaa\" PlayPos=\"1\"/>\r\n"
    "  <NOTES id=\"CCCC\"/>\r\n"
    "  <MEDIA id=\"BBBB\" PlayPos=\"2\"/>\r\n"
    "  <MEDIA id=\"AAAA\" PlayPos=\"3\"/>\r\n"
    "  <MEDIA PlayPos=\"4\"/>\r\n"
    "</MEDIASETTINGS>\r\n";

}  // namespace

// Whatever was done to the records, a lookup by id finds what a walk through them finds.
TEST_F(MediaSettingsTest, ALookupFindsWhatAWalkThroughTheRecordsFinds) {
    const struct {
        const char* Name;
        std::function<void(TMediaSettings&)> Do;
        const char* Found;  // an id the lookup must find after it
    } cases[] = {
        {"read", [](TMediaSettings& s) { s.Load(); }, "AAAA"},
        {"read on a worker", [](TMediaSettings& s) { s.StartLoad(); }, "aaaa"},
        {"a record added",
         [](TMediaSettings& s) {
             s.Load();
             s.UpdatePlayPos(5, "dddd");
         },
         "DDDD"},
        {"a disc's record added",
         [&](TMediaSettings& s) {
             s.Load();
             Entry disc(Path("VIDEO_TS.IFO"));
             disc.hash = "EEEE";
             s.GetOrCreateDVDTC(&disc);
         },
         "eeee"},
        {"the oldest dropped, the first AAAA with it",
         [](TMediaSettings& s) {
             s.Load();
             s.CropOldest(2);
         },
         "AAAA"},
        {"a record's id changed",
         [](TMediaSettings& s) {
             s.Load();
             s.SetMediaAttr("AAAA", "id", "FFFF", false);
         },
         "FFFF"},
        {"a record's id changed in letter case only",
         [](TMediaSettings& s) {
             s.Load();
             s.SetMediaAttr("BBBB", "ID", "bbbb", false);
         },
         "BBBB"},
        {"forgotten",
         [](TMediaSettings& s) {
             s.Load();
             s.Forget();
         },
         nullptr},
        {"cleared",
         [](TMediaSettings& s) {
             s.Load();
             s.Clear();
         },
         nullptr},
    };
    const QStringList ids{"AAAA", "aaaa", "BBBB", "CCCC", "DDDD", "EEEE", "FFFF", "", "AAA", "AAAAA"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(Path("ms.xml"), kDuplicates);
        TMediaSettings s;
        s.PrefsFolder = dir.path();
        c.Do(s);
        if (c.Found) {
            EXPECT_NE(s.FindInfoByHash(c.Found), nullptr);
        }
        for (const QString& id : ids) {
            SCOPED_TRACE(id.toStdString());
            EXPECT_EQ(s.FindInfoByHash(id), id.isEmpty() ? nullptr : FirstRecordOf(s, id));
        }
    }
}

// Of two records of one id, the first takes the values and gives them; both are kept in the file.
TEST_F(MediaSettingsTest, OfTwoRecordsOfOneIdTheFirstIsUsedAndBothAreKept) {
    WriteFile(Path("ms.xml"), kDuplicates);
    store.Options.MaxCount = 100;
    store.Load();
    EXPECT_EQ(store.FindInfoByHash("AAAA")->Attr("PlayPos"), "1");
    store.UpdatePlayPos(9, "AAAA");
    ASSERT_TRUE(store.Save());

    TMediaSettings again;
    again.PrefsFolder = dir.path();
    again.Load();
    QStringList positions;
    for (const auto& node : again.Tree().Root->Nodes)
        positions << node->Tag + "=" + node->Attr("PlayPos");
    EXPECT_EQ(positions, QStringList({"MEDIA=9", "NOTES=", "MEDIA=2", "MEDIA=3", "MEDIA=4"}));
    EXPECT_EQ(again.FindInfoByHash("aaaa")->Attr("PlayPos"), "9");
}

namespace {

// A store of many records as the program writes it: H0.. with a duration each, H7 with a zoom.
void WriteManyRecords(const QString& folder, int count) {
    QFile::remove(folder + "/ms.xml");
    TMediaSettings writer;
    writer.PrefsFolder = folder;
    writer.Options.MaxCount = count + 10;
    writer.Load();
    for (int i = 0; i < count; ++i)
        writer.UpdateDuration(1000 + i, "H" + QString::number(i));
    writer.UpdateZoom("130,130", "H7");
    ASSERT_TRUE(writer.Save());
}

}  // namespace

// Deferred, the film's record is found alone in the file while the whole read is held or not begun; a save
// writes it among every other record without the whole read, and what was changed is carried over to the
// whole read when it comes.
TEST_F(MediaSettingsTest, ADeferredStoreGivesOneRecordAtOnceAndItsSaveLosesNone) {
    constexpr int kRecords = 500;
    WriteManyRecords(dir.path(), kRecords);
    for (const bool workerHeld : {true, false}) {
        SCOPED_TRACE(workerHeld ? "the worker held at its read" : "no worker begun");
        TMediaSettings s;
        s.PrefsFolder = dir.path();
        s.Options.MaxCount = kRecords + 10;
        s.DeferLoad();
        auto gate = std::make_shared<QSemaphore>();
        auto started = std::make_shared<QSemaphore>();
        if (workerHeld) {
            s.BeforeWorkerRead = [gate, started] {
                started->release();
                gate->tryAcquire(1, 60000);
            };
            s.StartLoad();
            ASSERT_TRUE(started->tryAcquire(1, 60000));
        }
        const TXMLNode* film = s.FindInfoByHash("h7");
        ASSERT_NE(film, nullptr);
        EXPECT_EQ(film->Attr("Zoom"), "130,130");
        EXPECT_EQ(s.FindInfoByHash("NOTTHERE"), nullptr);
        s.UpdatePlayPos(42000, "H7");
        s.UpdateDuration(9, "NEW1");
        EXPECT_EQ(s.FindInfoByHash("NEW1")->Attr("dur"), "9");
        EXPECT_TRUE(s.ReadPending()) << "a lookup waited for the whole read";
        EXPECT_EQ(s.RecordsScanned(), 3);
        EXPECT_TRUE(s.Changed());
        gate->release();

        ASSERT_TRUE(s.Save());
        EXPECT_TRUE(s.ReadPending()) << "the save took the whole read in";
        EXPECT_EQ(s.Tree().Root->NodeCount(), kRecords + 1);
        TMediaSettings again;
        again.PrefsFolder = dir.path();
        again.Load();
        const QHash<QString, qint64> durations = again.Durations();
        EXPECT_EQ(durations.size(), kRecords + 1);
        EXPECT_EQ(durations.value("H499"), 1499);
        EXPECT_EQ(durations.value("NEW1"), 9);
        EXPECT_EQ(again.FindInfoByHash("H7")->Attr("PlayPos"), "42000");
        EXPECT_EQ(again.FindInfoByHash("H7")->Attr("Zoom"), "130,130");
        WriteManyRecords(dir.path(), kRecords);
    }
}

// Deferred lookups that change nothing leave the file alone, and an exit does not wait for the whole read.
TEST_F(MediaSettingsTest, ADeferredStoreOnlyReadLeavesTheFileAlone) {
    WriteManyRecords(dir.path(), 50);
    const FileState before = StateOf(Path("ms.xml"));
    TMediaSettings s;
    s.PrefsFolder = dir.path();
    s.DeferLoad();
    s.UpdateZoom("130,130", "H7");  // as it was
    EXPECT_FALSE(s.GetBroken("H3"));
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(s.ReadPending()) << "the save took the whole read in";
    EXPECT_EQ(StateOf(Path("ms.xml")), before);
}

// Past a few ids, or in a file the program did not lay out, a lookup takes the whole read in; once it is
// in, it answers every lookup.
TEST_F(MediaSettingsTest, ADeferredStoreTakesTheWholeReadInWhenScansWouldNotDo) {
    WriteManyRecords(dir.path(), 50);
    TMediaSettings s;
    s.PrefsFolder = dir.path();
    s.DeferLoad();
    for (int i = 0; i < TMediaSettings::MaxScannedRecords; ++i)
        EXPECT_EQ(s.FindInfoByHash("MISSING" + QString::number(i)), nullptr);
    EXPECT_TRUE(s.ReadPending());
    EXPECT_EQ(s.FindInfoByHash("MISSING0"), nullptr);  // known: no scan
    EXPECT_TRUE(s.ReadPending());
    const TXMLNode* record = s.FindInfoByHash("H3");
    EXPECT_FALSE(s.ReadPending());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record, FirstRecordOf(s, "H3"));

    WriteFile(Path("ms.xml"), kHandWritten);
    TMediaSettings hand;
    hand.PrefsFolder = dir.path();
    hand.DeferLoad();
    EXPECT_EQ(hand.FindInfoByHash("AAAA")->Attr("Zoom"), "120,120");
    EXPECT_FALSE(hand.ReadPending());
}

namespace {

// ms.xml as the program writes it, with what a save must keep as a reader takes it: two records of one id
// (the first in lower case, the second a disc's), an element of another name, a record without an id,
// values past ASCII.
QByteArray StoreAsWritten(int records) {
    QByteArray text =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<MEDIASETTINGS app=\"Qorvane\" rev=\"1\">\r\n"
        "  <MEDIA id=\"dup\" PlayPos=\"1\"/>\r\n"
        "  <NOTES id=\"K1\"/>\r\n"
        "  <MEDIA PlayPos=\"4\"/>\r\n";
    for (int i = 0; i < records; ++i) {
        text += "  <MEDIA id=\"K" + QByteArray::number(i) + "\" dur=\"" + QByteArray::number(60000 + i) +
                "\" SoundStreamEx=\"/films/\xC3\xA9t\xC3\xA9 " + QByteArray::number(i) + ".ac3\"/>\r\n";
    }
    return text + "  <MEDIA id=\"DUP\" PlayPos=\"3\" dvd_guid=\"77\"/>\r\n</MEDIASETTINGS>\r\n";
}

QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// A save writes the records that changed and copies every other line from the file: it leaves the very
// file a save of all the records gives, while the records it writes do not grow with the store, and it
// does not wait for the whole read.
TEST_F(MediaSettingsTest, ASaveWritesTheChangedRecordsAloneAndLeavesTheFileAWholeSaveGives) {
    const struct {
        const char* Name;
        std::function<void(TMediaSettings&)> Change;
        qsizetype Written;  // records written from memory
        bool Capped;        // the cap is the number of K records: the oldest others and the new ones go
    } cases[] = {
        {"a film played for the first time",
         [](TMediaSettings& s) {
             s.UpdateDuration(5400000, "F11A");
             s.UpdatePlayPos(2000, "F11A");
         },
         1, false},
        {"a film's own record changed", [](TMediaSettings& s) { s.UpdatePlayPos(777, "k5"); }, 1, false},
        {"the first of two records of one id changed",
         [](TMediaSettings& s) { s.UpdateZoom("130,130", "DUP"); }, 1, false},
        {"a value past ASCII", [](TMediaSettings& s) { s.UpdateSoundStreamEx("/films/\u00fc.ac3", "K2"); }, 1,
         false},
        {"new records added in the order they were made",
         [](TMediaSettings& s) {
             s.UpdatePlayPos(1, "NEW2");
             s.UpdatePlayPos(1, "NEW1");
             s.UpdatePlayPos(2, "NEW2");
         },
         2, false},
        {"the oldest dropped past the cap, a changed one among them",
         [](TMediaSettings& s) {
             s.UpdatePlayPos(8, "K1");
             s.UpdatePlayPos(8, "K5");
             s.UpdatePlayPos(1, "NEW1");
         },
         2, true},
    };
    for (const int records : {200, 2000}) {
        for (const bool readHeld : {false, true}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(QString("%1 records, %2: %3")
                                 .arg(records)
                                 .arg(readHeld ? "the whole read held" : "the whole read in")
                                 .arg(c.Name)
                                 .toStdString());
                const int cap = c.Capped ? records : 1000000;
                WriteFile(Path("ms.xml"), StoreAsWritten(records));
                TMediaSettings whole;
                whole.PrefsFolder = dir.path();
                whole.Load();
                c.Change(whole);
                whole.CropOldest(cap);
                const QByteArray expected = "\xEF\xBB\xBF" + whole.Tree().SaveToString().toUtf8();

                auto gate = std::make_shared<QSemaphore>();
                auto started = std::make_shared<QSemaphore>();
                TMediaSettings s;
                s.PrefsFolder = dir.path();
                s.Options.MaxCount = cap;
                if (readHeld) {
                    s.DeferLoad();
                    s.BeforeWorkerRead = [gate, started] {
                        started->release();
                        gate->tryAcquire(1, 60000);
                    };
                    s.StartLoad();
                    ASSERT_TRUE(started->tryAcquire(1, 60000));
                } else {
                    s.Load();
                }
                c.Change(s);
                EXPECT_TRUE(s.Save());
                EXPECT_EQ(s.ReadPending(), readHeld) << "the save waited for the whole read";
                EXPECT_EQ(s.RecordsWrittenBySave(), c.Written);
                EXPECT_FALSE(s.Changed());
                gate->release();
                EXPECT_EQ(BytesOf(Path("ms.xml")), expected);
            }
        }
    }
}

// The first change after a save begins the save's reading of the file on a worker: the save then reads
// nothing, it only writes. A file another instance saved meanwhile is read again by the save, and the records
// of both are kept.
TEST_F(MediaSettingsTest, APreparedSaveOnlyWritesAndAFileSavedElsewhereMeanwhileIsReadAgain) {
    WriteFile(Path("ms.xml"), StoreAsWritten(1000));
    store.Options.MaxCount = 100000;
    store.DeferLoad();
    store.UpdatePlayPos(2000, "F11A");
    ASSERT_TRUE(WaitUntil([&] { return store.SaveReady(); }));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.BytesReadBySave(), 0);
    EXPECT_EQ(store.RecordsWrittenBySave(), 1);

    store.UpdatePlayPos(3000, "F11A");
    ASSERT_TRUE(WaitUntil([&] { return store.SaveReady(); }));
    TMediaSettings other;
    other.PrefsFolder = dir.path();
    other.Options.MaxCount = 100000;
    other.Load();
    other.UpdatePlayPos(9, "F22B");
    ASSERT_TRUE(other.Save());
    const qint64 saved = QFileInfo(Path("ms.xml")).size();
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.BytesReadBySave(), saved);

    TMediaSettings again;
    again.PrefsFolder = dir.path();
    again.Load();
    EXPECT_EQ(again.FindInfoByHash("F11A")->Attr("PlayPos"), "3000");
    EXPECT_EQ(again.FindInfoByHash("F22B")->Attr("PlayPos"), "9");
    EXPECT_EQ(again.Durations().size(), 1000);
}

// The exit's save writes its file on a worker while the exit goes on: a record changed meanwhile is kept
// for the next save, and the file forgotten meanwhile stays forgotten.
TEST_F(MediaSettingsTest, WhatChangesWhileTheFileIsWrittenIsLeftForTheNextSave) {
    WriteFile(Path("ms.xml"), StoreAsWritten(100));
    store.Options.MaxCount = 100000;
    store.Load();
    store.UpdatePlayPos(2000, "F11A");
    store.StartSave();
    store.UpdatePlayPos(3000, "F11A");
    store.UpdateZoom("130,130", "K7");
    EXPECT_TRUE(store.FinishSave());
    EXPECT_TRUE(store.Changed());
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.RecordsWrittenBySave(), 2);
    TMediaSettings again;
    again.PrefsFolder = dir.path();
    again.Load();
    EXPECT_EQ(again.FindInfoByHash("F11A")->Attr("PlayPos"), "3000");
    EXPECT_EQ(again.FindInfoByHash("K7")->Attr("Zoom"), "130,130");

    store.UpdatePlayPos(4000, "F11A");
    store.StartSave();
    EXPECT_TRUE(store.Forget());
    EXPECT_FALSE(QFile::exists(Path("ms.xml")));
}

// A disc's record is found by the disc's identity, here the later of two records of one id: the save
// changes that record and no other.
TEST_F(MediaSettingsTest, ADiscsRecordFoundByItsIdentityIsSavedWhereItStands) {
    WriteFile(Path("ms.xml"), StoreAsWritten(50));
    Entry disc(Path("VIDEO_TS.IFO"));
    disc.hash = "DUP";
    store.Load();
    store.DvdDiscId = [] { return qint64(77); };
    store.PlayingEntry = [&disc]() -> TMediaHashEntry* { return &disc; };
    store.UpdateDVDTC(3, 7, 1, 2, 3, 77);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(BytesOf(Path("ms.xml")), "\xEF\xBB\xBF" + store.Tree().SaveToString().toUtf8());
    TMediaSettings again;
    again.PrefsFolder = dir.path();
    again.Load();
    const auto& records = again.Tree().Root->Nodes;
    EXPECT_EQ(records.back()->Attr("dvd_Title"), "3");
    EXPECT_FALSE(records.front()->IsAttrExists("dvd_Title"));
}

// A film played for the first time while the whole read has not begun: at any moment of the save ms.xml is
// the old file whole, and then the new one, so a kill leaves one of them. A save that fails (a read-only
// file) leaves the old file, tells of itself once and keeps its change for the next save. Neither reads
// the records the film does not need.
TEST_F(MediaSettingsTest, ASaveLeavesTheOldFileOrTheNewOneWhole) {
    struct Guard {
        ~Guard() {
            SetSaveCallsForTests({});
            SetSaveFailureListener({});
        }
    } guard;
    WriteFile(Path("ms.xml"), StoreAsWritten(3000));
    const QByteArray old = BytesOf(Path("ms.xml"));
    store.Options.MaxCount = 100000;
    store.DeferLoad();
    store.UpdatePlayPos(2000, "F11A");

    QStringList heard;
    SetSaveFailureListener([&](const QString& name, const QString&) { heard << name; });
    TSaveCalls readOnly;
    readOnly.Write = [](int, const char*, qint64) -> qint64 {
        errno = EACCES;
        return -1;
    };
    SetSaveCallsForTests(readOnly);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(heard, QStringList{Path("ms.xml")});
    EXPECT_TRUE(store.Changed());
    EXPECT_EQ(BytesOf(Path("ms.xml")), old);

    int moments = 0;
    bool oldWhole = true;
    TSaveCalls inSteps;
    inSteps.Write = [&](int fd, const char* data, qint64 size) -> qint64 {
        ++moments;
        oldWhole = oldWhole && BytesOf(Path("ms.xml")) == old;
        return ::write(fd, data, size_t(std::min<qint64>(size, 4096)));
    };
    SetSaveCallsForTests(inSteps);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(store.ReadPending()) << "the save read every record";
    EXPECT_GT(moments, 10);
    EXPECT_TRUE(oldWhole);
    EXPECT_EQ(heard.size(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ms.xml"});
    TMediaSettings again;
    again.PrefsFolder = dir.path();
    again.Load();
    EXPECT_FALSE(again.Changed());
    EXPECT_EQ(again.FindInfoByHash("F11A")->Attr("PlayPos"), "2000");
    EXPECT_EQ(again.Durations().size(), 3000);
}
