/*
 * Pins down how the radio lists add, update, purge, load and save stations, how the browser's
 * settings are loaded, and how keypad digits become row numbers. Tests that check files use a
 * temporary folder; those that stay in memory name a folder that need not exist. The usual path is
 * to write or save a file, load it through a lists object, change and save it, then compare the
 * raw bytes or load again through a second object, so that nothing left in memory can hide a
 * failed write. Where cases are listed in a table, each row gets fresh objects and does not depend
 * on the row before it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "kit/BadFiles.h"
#include "kit/TestFiles.h"
#include "radio/RadioGridKeys.h"
#include "radio/RadioLists.h"

using namespace qv;

namespace {

// The MIME type and bit rate are fixed so that a caller can check that "audio/aacp" is converted
// and 64 is carried over. shownName gets the same text as the name, so these rows cannot tell
// which of the two is used.
TStationRow Row(const QString& url, const QString& name) {
    TStationRow row;
    row.st.id = url;
    row.st.name = name;
    row.st.mt = "audio/aacp";
    row.st.br = 64;
    row.shownName = name;
    return row;
}

}  // namespace

TEST(RadioLists, AddOrUpdateACustomRecord) {
    TRadioLists lists("/nowhere/");
    // The sixth argument chooses the mode: -1 appends a record, another value names the record to
    // overwrite.
    lists.CustomAddUpd("http://a/1", "One", "pop", "MP3", "128", -1, "0", "FR", "fr", "n", 2);
    // Nothing here is usable except the address: "abc" as a bit rate becomes 0, an empty format
    // becomes "?" and an empty status "0".
    lists.CustomAddUpd("http://a/2", "", "", "", "abc", -1, "", "", "", "", 0);
    ASSERT_EQ(lists.CustomStations.size(), 2);
    // The reference is used only before the later calls change the list, since a container that
    // grows may move its elements.
    const s_StationsList& one = lists.CustomStations[0];
    EXPECT_EQ(one.mt, "MP3");  // appended as given
    EXPECT_EQ(one.br, 128);
    EXPECT_EQ(one.razdel, 2);
    EXPECT_EQ(one.ind, 0);
    EXPECT_EQ(lists.CustomStations[1].br, 0);
    EXPECT_EQ(lists.CustomStations[1].mt, "?");
    EXPECT_EQ(lists.CustomStations[1].status, "0");

    // CustomAddUpd has no argument for ct, so an update must leave it alone, while it does replace
    // the genre "pop" by the empty text it is given.
    lists.CustomStations[0].ct = "title";
    lists.CustomAddUpd("http://a/9", "Nine", "", "AAC+", "32", 0, "1", "", "", "", 5);
    EXPECT_EQ(lists.CustomStations[0].mt, "audio/aacp");  // an update stores the MIME type
    EXPECT_EQ(lists.CustomStations[0].genre, "");
    EXPECT_EQ(lists.CustomStations[0].ind, 0);
    EXPECT_EQ(lists.CustomStations[0].ct, "title");
    lists.CustomAddUpd("http://a/x", "X", "", "", "", 7, "0", "", "", "", 0);  // no such record
    EXPECT_EQ(lists.CustomStations.size(), 2);
}

TEST(RadioLists, DirectoryAndPlaylistStationsAreAddedOnce) {
    TRadioLists lists("/nowhere/");
    // Two usable addresses in four rows: the second repeats the first address under another name,
    // and the third has none. The first call therefore adds 2, and the second finds both in the
    // list and adds 0.
    const QVector<TStationRow> rows{Row("http://a/1", "One|Two"), Row("http://a/1", "Again"), Row("", "None"),
                                    Row("http://a/2", "Two")};
    EXPECT_EQ(lists.AddToCustom(rows), 2);
    EXPECT_EQ(lists.AddToCustom(rows), 0);
    ASSERT_EQ(lists.CustomStations.size(), 2);
    // A bar separates the fields of a saved line, so it is taken out of the name. The MIME type is
    // turned into its short form here, whereas CustomAddUpd appends the format as given.
    EXPECT_EQ(lists.CustomStations[0].name, "OneTwo");
    EXPECT_EQ(lists.CustomStations[0].mt, "AAC+");
    EXPECT_EQ(lists.CustomStations[0].br, 64);
    // The known address is skipped and the file path counts like an address, which makes 2. A bare
    // path brings no name, so the address serves as the name too.
    EXPECT_EQ(lists.AddPathsToCustom({"http://a/2", "/music/file.mp3", "http://a/3"}), 2);
    EXPECT_EQ(lists.CustomStations.last().name, "http://a/3");
}

TEST(RadioLists, BlackListsAndTheirPurge) {
    QTemporaryDir dir;
    TRadioLists lists(dir.path() + "/");
    QStringList names{"Old"};
    // "Old" is left out because the list held it before the call, and the empty entry is dropped.
    TRadioLists::AddToBlackList(names, {"Old", "New", "New", ""});
    EXPECT_EQ(names, QStringList({"Old", "New", "New"}));  // names added in this pass are not compared

    lists.CustomAddUpd("http://a/1", "Keep", "", "", "", -1, "0", "", "", "", 0);
    lists.CustomAddUpd("http://a/2", "Drop", "", "", "", -1, "0", "", "", "", 0);
    lists.CustomAddUpd("http://a/3", "keep", "", "", "", -1, "0", "", "", "", 0);
    lists.CustomAddUpd("http://bad/", "Other", "", "", "", -1, "0", "", "", "", 0);
    // Saved before the black lists are filled, so the file holds all four stations and can show
    // below that the purge works in memory alone.
    ASSERT_TRUE(lists.SaveCustomsToFile());
    // "Drop" removes the second station, and the address removes the fourth, whose name is not
    // listed. "KEEP" differs in case from both "Keep" and "keep" and removes neither.
    lists.BlackListName = {"Drop", "KEEP"};
    lists.BlackListUrl = {"http://bad/"};
    ASSERT_TRUE(lists.SaveBlackLists());
    EXPECT_FALSE(lists.ItemInBL(lists.CustomStations[1]));  // only while purging
    const QByteArray file = ReadAll(lists.CustomFile());
    lists.RemoveBlackListed();
    QStringList left;
    for (const s_StationsList& s : lists.CustomStations)
        left << s.name;
    EXPECT_EQ(left, QStringList({"Keep", "keep"}));  // exact comparisons
    EXPECT_EQ(ReadAll(lists.CustomFile()), file);    // the file changes at the next save only

    // A second object starts without the lists, so what it holds can come only from the files.
    TRadioLists again(dir.path() + "/");
    again.LoadBlackLists();
    EXPECT_EQ(again.BlackListName, QStringList({"Drop", "KEEP"}));
    EXPECT_EQ(again.BlackListUrl, QStringList({"http://bad/"}));
}

TEST(RadioLists, RemovingEveryStationWritesAnEmptyFile) {
    QTemporaryDir dir;
    TRadioLists lists(dir.path() + "/");
    lists.CustomAddUpd("http://a/1", "One", "", "", "", -1, "0", "", "", "", 0);
    ASSERT_TRUE(lists.SaveCustomsToFile());
    // Positions outside the list, here 5 and -1, are ignored; only the station at 0 goes.
    lists.RemoveCustom({0, 5, -1});
    // WriteStationList by itself leaves a file alone when the list is empty. This save has to
    // empty the file all the same, or the removed station would come back at the next load.
    ASSERT_TRUE(lists.SaveCustomsToFile());
    EXPECT_EQ(ReadAll(lists.CustomFile()), "");
    // An empty path stands for CustomFile().
    lists.LoadCustomsFromFile({}, true);
    EXPECT_TRUE(lists.CustomStations.isEmpty());
}

// The browser's settings as the settings snapshot loads them from the store.
TRadioSettings LoadRadioSettings(TCorePrefs& prefs, const QString& otherSection) {
    // The snapshot is built anew in each call, so it sees what was written to the preferences
    // since the last one. Settings loaded earlier do not follow such a write and have to be loaded
    // again.
    TSettingsSnapshot st;
    UpdateSettings(st, prefs, {});
    return TRadioSettings::Load(st, otherSection);
}

TEST(RadioLists, SettingsFromThePreferences) {
    TXMLCorePrefs prefs;
    prefs.LoadDefaults();
    TRadioSettings s = LoadRadioSettings(prefs, "Other");
    // Section 0 takes its name from the caller; the others have names such as "User 7" in the
    // preferences.
    EXPECT_EQ(s.razdelText[0], "Other");
    EXPECT_EQ(s.razdelText[7], "User 7");
    EXPECT_EQ(s.razdelColor[4], 16775920u);
    EXPECT_EQ(s.flagMt, "11111");
    EXPECT_EQ(s.minBr, -1);
    EXPECT_EQ(s.maxBr, 320);
    EXPECT_TRUE(s.AllSections());

    // One character for each section, so this value switches off section 1 alone.
    prefs.WriteString("RadioStations.FlagRazdel", "10111111");
    prefs.WriteString("RadioStations.SearchTxt", "jazz");
    prefs.WriteString("RadioStations.FlagMT", "111");
    prefs.WriteString("RadioStations.rsFontSize", "40");
    s = LoadRadioSettings(prefs, "Other");
    EXPECT_TRUE(s.AllSections());  // kept filters are read only when asked to be
    EXPECT_EQ(s.searchTxt, "");
    EXPECT_EQ(s.flagMt, "11111");
    EXPECT_EQ(s.fontSize, 18);
    // This switch decides whether the stored section flags and search text are used. Both were
    // written above and take effect only now.
    prefs.WriteString("RadioStations.SaveFilter", "1");
    s = LoadRadioSettings(prefs, "Other");
    EXPECT_EQ(s.FlagRazdel(), "10111111");
    EXPECT_EQ(s.searchTxt, "jazz");
    // The flags are taken as a full set of eight or not at all: three characters are not applied
    // to the first three sections, and every section is on again.
    prefs.WriteString("RadioStations.FlagRazdel", "101");
    EXPECT_TRUE(LoadRadioSettings(prefs, "Other").AllSections());
}

TEST(RadioGridKeys, KeypadRowNumbers) {
    // row is what Digit must return after this key: a row number counted from 1, or 0 while the
    // number is unfinished or lies past the last row.
    struct Step {
        int digit;
        bool ctrl, alt;
        int row;
    };
    struct Case {
        const char* name;
        int rows;
        std::vector<Step> steps;
    };
    // Ctrl collects two digits and Alt three; with both held, Alt's rule applies, so 1 2 5 gives
    // 125. Ctrl 1 2 gives 12 in a list of 20 rows but 0 in one of 11. In the last case 999 is past
    // the 5 rows, the 1 after it is dropped, and 0 0 4 then makes row 4.
    const Case cases[] = {
        {"digit alone", 20, {{3, false, false, 3}, {0, false, false, 0}}},
        {"digit past the rows", 2, {{5, false, false, 0}}},
        {"ctrl 1 2", 20, {{1, true, false, 0}, {2, true, false, 12}}},
        {"ctrl 1 2 short list", 11, {{1, true, false, 0}, {2, true, false, 0}, {3, true, false, 0}}},
        {"alt 0 0 7", 20, {{0, false, true, 0}, {0, false, true, 0}, {7, false, true, 7}}},
        {"alt with ctrl", 200, {{1, true, true, 0}, {2, true, true, 0}, {5, true, true, 125}}},
        {"alt fourth digit drops",
         5,
         {{9, false, true, 0},
          {9, false, true, 0},
          {9, false, true, 0},
          {1, false, true, 0},
          {0, false, true, 0},
          {0, false, true, 0},
          {4, false, true, 4}}},
    };
    for (const Case& c : cases) {
        // Digits collect inside the entry, so all the steps of a case share one, and the next case
        // needs a new one.
        TRowNumberEntry entry;
        for (const Step& s : c.steps)
            EXPECT_EQ(entry.Digit(s.digit, s.ctrl, s.alt, c.rows), s.row) << c.name;
    }
    TRowNumberEntry entry;
    // Without Clear the two digits would make 12, a valid row among 20, as in the Ctrl case above.
    entry.Digit(1, true, false, 20);
    entry.Clear();  // a Ctrl press between the digits starts anew
    EXPECT_EQ(entry.Digit(2, true, false, 20), 0);

    EXPECT_EQ(KeypadStep(true, true), 100);
    // Going back from the first row gives 0, which is no row. From further down, a step that is
    // too long stops at the first row: 5 - 10 becomes 1, while 15 - 10 is simply 5.
    EXPECT_EQ(KeypadMinusRow(1, 1), 0);
    EXPECT_EQ(KeypadMinusRow(5, 10), 1);
    EXPECT_EQ(KeypadMinusRow(15, 10), 5);
    EXPECT_EQ(KeypadPlusRow(20, 1, 20), 20);  // plus on the last row plays it again
    // The last argument is the number of rows: 5 + 10 = 15 is cut to 12, and with no rows the
    // result stays 0.
    EXPECT_EQ(KeypadPlusRow(5, 10, 12), 12);
    EXPECT_EQ(KeypadPlusRow(0, 1, 0), 0);
}

// A custom list that cannot be read whole (past its size, not text, a line or a field past its limit, lines
// in a layout the program does not write) is kept as ".broken" before the partial list read from it can be
// saved over it; a whole one is not.
TEST(RadioLists, ACustomListThatCannotBeReadWholeIsKeptBeforeASaveReplacesIt) {
    // These two lines come before the damage in several cases, so a count of 2 shows that loading
    // keeps what it read before the bad part.
    const QByteArray good = "http://a/1|One|||0|0|0||||\r\nhttp://a/2|Two|||0|0|0||||\r\n";
    // The count and the whole flag are independent: the last case yields both its addresses, yet
    // its layout alone makes the read partial. The case past the size limit is made of line ends
    // only, so no long line can be the cause.
    struct Case {
        const char* what;
        QByteArray text;
        int read;  // stations taken from it
    } cases[] = {
        {"a line past the limit", good + QByteArray(70000, 'x') + "\r\n", 2},
        {"a name past the limit", good + "http://a/3|" + QByteArray(6000, 'n') + "|||0|0|0||||\r\n", 2},
        {"a line that is no text", good + QByteArray("\x00\x01\x02junk", 7), 2},
        {"binary data", BinaryBytes(), 0},
        {"past the size limit", QByteArray(kMaxStationFileBytes + 10, '\n'), 0},
        {"a layout the program does not write (a name line, then its address)",
         "[Radio One]\r\nhttp://a/1\r\n[Radio Two]\r\nhttp://a/2\r\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        TRadioLists lists(dir.path() + "/");
        {
            // The inner block closes the file before it is loaded; until then, buffered bytes
            // might not be on disk.
            QFile file(lists.CustomFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text);
        }
        const TStationReadResult result = lists.LoadCustomsFromFile({}, true);
        EXPECT_FALSE(result.whole);
        EXPECT_EQ(lists.CustomStations.size(), c.read);
        // The added station makes the saved list differ from the file, so the checks below can
        // tell the new list from the text set aside.
        lists.CustomAddUpd("http://a/new", "New", "", "", "", -1, "0", "", "", "", 0);
        ASSERT_TRUE(lists.SaveCustomsToFile());
        // The copy has to match byte for byte, because it is the only place where the unread part
        // survives the save.
        EXPECT_EQ(ReadAll(lists.CustomFile() + ".broken"), c.text);
        EXPECT_TRUE(ReadAll(lists.CustomFile()).contains("http://a/new"));
    }

    QTemporaryDir dir;
    TRadioLists lists(dir.path() + "/");
    QFile file(lists.CustomFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(good);
    // This file object lives to the end of the test, so it needs an explicit close before the
    // load.
    file.close();
    EXPECT_TRUE(lists.LoadCustomsFromFile({}, true).whole);
    EXPECT_EQ(lists.CustomStations.size(), 2);
    EXPECT_FALSE(QFile::exists(lists.CustomFile() + ".broken"));
}

// The station lists as a disk may hold them. What can be read is used; a list that cannot be read whole
// (not text, past the size of a station list, a line past its limit) is kept as ".broken" before the
// next save, which never writes the partial list over it; a list cut short or empty is read as it is.
TEST(RadioLists, EveryListReadsWhatItCanAndKeepsWhatItCannotBeforeItsSave) {
    const QByteArray two = "http://a/1\r\nhttp://a/2\r\n";
    // The same text goes into both black list files, so read holds for the names and the addresses
    // alike. keptAside says whether a ".broken" copy must exist after the save.
    struct Case {
        const char* what;
        QByteArray text;
        QStringList read;
        bool keptAside;
    } cases[] = {
        {"cut short in a line", two + "http://a/", {"http://a/1", "http://a/2", "http://a/"}, false},
        {"empty", "", {}, false},
        {"binary", BinaryBytes(), {}, true},
        {"a line past the limit", two + QByteArray(70000, 'x') + "\r\n", {"http://a/1", "http://a/2"}, true},
        {"100 MB", RepeatedTo(two, kAbsurdFileBytes), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        TRadioLists lists(dir.path() + "/");
        // Old ".broken" copies are removed first, so one found later was made after this write.
        // The second parameter is unused here; it is there for the helper that calls this
        // function.
        const auto write = [&](const QByteArray& text, qint64) {
            for (const QString& file : {lists.BlackNameFile(), lists.BlackUrlFile()}) {
                QFile::remove(file + ".broken");
                WriteAll(file, text);
            }
        };
        // The load under test uses an object of its own, which leaves lists unloaded. The files
        // are then written again, so the checks below start from a known state.
        ExpectReadingGoesOnAtOnce(c.text, 0, write, [&] { TRadioLists(dir.path() + "/").LoadBlackLists(); });
        write(c.text, 0);
        lists.LoadBlackLists();
        EXPECT_EQ(lists.BlackListUrl, c.read);
        EXPECT_EQ(lists.BlackListName, c.read);
        // Only the address list grows; the names are saved as they were read, and the ".broken"
        // rule must hold for both files.
        TRadioLists::AddToBlackList(lists.BlackListUrl, {"http://new/"});
        ASSERT_TRUE(lists.SaveBlackLists());
        for (const QString& file : {lists.BlackNameFile(), lists.BlackUrlFile()}) {
            EXPECT_EQ(QFileInfo::exists(file + ".broken"), c.keptAside) << file.toStdString();
            if (c.keptAside) {
                EXPECT_EQ(ReadAll(file + ".broken"), c.text);
            }
        }
        // What was read must survive the save together with the new entry; for the empty file that
        // leaves the new entry alone.
        TRadioLists again(dir.path() + "/");
        again.LoadBlackLists();
        EXPECT_EQ(again.BlackListUrl, c.read + QStringList{"http://new/"});
    }

    // The custom list cut short (in a character, too: it is written without a byte-order mark) or empty:
    // read as it is, nothing kept aside.
    const QByteArray cut =
        "http://a/1|Ein R\xC3\xBC"
        "ckblick|||0|0|0||||\r\nhttp://a/2|Tw\xC3";
    // The second name ends after the first byte of a two-byte character, and its station still
    // counts, so 2 are expected. The literal above is split after \xBC because the c that follows
    // is a hex digit and would be read as part of the escape.
    for (const QByteArray& text : {cut, QByteArray()}) {
        QTemporaryDir dir;
        TRadioLists lists(dir.path() + "/");
        WriteAll(lists.CustomFile(), text);
        const TStationReadResult result = lists.LoadCustomsFromFile({}, true);
        EXPECT_TRUE(result.whole);
        ASSERT_EQ(lists.CustomStations.size(), text.isEmpty() ? 0 : 2);
        if (!text.isEmpty()) {
            EXPECT_EQ(lists.CustomStations[0].name, QString::fromUtf8("Ein R\u00fcckblick"));
        }
        lists.CustomAddUpd("http://a/new", "New", "", "", "", -1, "0", "", "", "", 0);
        ASSERT_TRUE(lists.SaveCustomsToFile());
        EXPECT_FALSE(QFileInfo::exists(lists.CustomFile() + ".broken"));
        EXPECT_TRUE(ReadAll(lists.CustomFile()).contains("http://a/new"));
    }
}
