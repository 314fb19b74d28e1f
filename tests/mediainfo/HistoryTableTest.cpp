// The history table: reading the records with their housekeeping, the filters, the sort and the
// parsers of the filter texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kit/FileByBytes.h"
#include "kit/TestFiles.h"
#include "mediainfo/HistoryTable.h"
#include "mediainfo/IniFile.h"
#include "mediainfo/UHistory.h"

using namespace qv;

namespace {

// One history record with all its fields as text, so that a test can also write values that do not
// parse, such as "x" or "yesterday". The tests fill it by position, so the order of the fields
// matters: hash, path, date, watched time, duration, count, category, note, size.
struct Rec {
    QString hash, path, endPlay, prosm, dur, count, razdel, prim, size;
};

// Turns records into the text of "History.ini", with the hash as section name. Every key is
// written even when its value is empty, and the result can be compared byte for byte with the file
// afterwards.
QByteArray IniText(const QList<Rec>& recs) {
    QString t;
    for (const Rec& r : recs) {
        t += "[" + r.hash + "]\r\nfpatch=" + r.path + "\r\nEndPlay=" + r.endPlay + "\r\nprosm=" + r.prosm +
             "\r\nDur=" + r.dur + "\r\nCount=" + r.count + "\r\nRazdel=" + r.razdel + "\r\nprim=" + r.prim +
             "\r\nSize=" + r.size + "\r\n\r\n";
    }
    return t.toUtf8();
}

class HistoryTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.HistoryPath = dir.path() + "/";
        // Ages are counted from this fixed day, so the purge tests give the same result whenever
        // they run.
        s.Today = QDate(2026, 6, 10);
        // Category numbers start at 1 and the titles at index 0: category 7 shows the seventh
        // title, "Other".
        s.RazdelText = {"Movies", "Series", "Music", "Cartoons", "Docs", "Clips", "Other"};
    }
    QString Ini() const { return s.HistoryPath + "History.ini"; }
    QString Det() const { return s.HistoryPath + "HistoryDet.ini"; }
    QTemporaryDir dir;
    THistoryTableSettings s;
};

}  // namespace

TEST_F(HistoryTableTest, PurgesByAgeInTheRecordersDateFormat) {
    // Counted to the start of 10 June, this is 25 hours, or 1.04 days. The next one is 49 hours,
    // just over the limit of two days.
    const QString stays = HistoryDateText(QDateTime(QDate(2026, 6, 8), QTime(23, 0)));  // 1.04 days
    const QString goes = HistoryDateText(QDateTime(QDate(2026, 6, 7), QTime(23, 0)));   // 2.04 days
    WriteAll(Ini(), IniText({{"A", "/m/a.mkv", stays, "10", "100000", "1", "1", "", "5"},
                             {"B", "/m/b.mkv", goes, "10", "100000", "1", "1", "", "5"},
                             {"C", "/m/c.mkv", "31.02.2026 99:00:00", "10", "100000", "1", "1", "", "5"}}));
    // The detail file has a section for A and for B, so the purge of B must be seen in both files.
    WriteAll(Det(), "[A]\r\nEndPlay1=x\r\n\r\n[B]\r\nEndPlay1=x\r\n\r\n");
    s.MaxDay = 2;
    bool ok = false;
    const QVector<MyR> rows = LoadHistoryRecords(s, {}, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].fHash, "A");
    EXPECT_EQ(rows[1].fHash, "C") << "a date that does not read is kept, not purged";
    EXPECT_FALSE(rows[1].fDate.isValid());
    TMemIniFile ini, det;
    ini.LoadFromFile(Ini());
    det.LoadFromFile(Det());
    // The purge is written to the files and not merely left out of the returned rows.
    EXPECT_EQ(ini.Sections(), QStringList({"A", "C"}));
    EXPECT_EQ(det.Sections(), QStringList({"A"}));

    // A limit of one day counts as two.
    s.MaxDay = 1;
    // A is 1.04 days old and would go under a true limit of one day, yet both rows stay.
    EXPECT_EQ(LoadHistoryRecords(s, {}).size(), 2);
}

TEST_F(HistoryTableTest, HousekeepingOfCategoriesAndOldRecords) {
    // The three categories are out of range or no number: 9 is above the seven titles, -3 is below
    // them and "x" does not parse. A also has a Count of 0, and no detail file exists yet.
    WriteAll(Ini(), IniText({{"A", "/m/a.mkv", "01.06.2026 10:00:00", "60", "0", "0", "9", "", "0"},
                             {"B", "/m/b.mkv", "01.06.2026 10:00:00", "60", "0", "2", "-3", "", "0"},
                             {"C", "/m/c.mkv", "01.06.2026 10:00:00", "60", "0", "2", "x", "", "0"}}));
    const QVector<MyR> rows = LoadHistoryRecords(s, {});
    ASSERT_EQ(rows.size(), 3);
    // A category that is too high is brought down to the last one, 7. The two others end up as 2,
    // in the rows and in the file.
    EXPECT_EQ(rows[0].Razdel, 7);
    EXPECT_EQ(rows[0].fRazdel, "Other");
    EXPECT_EQ(rows[0].kol, 1);
    EXPECT_EQ(rows[1].Razdel, 2);
    EXPECT_EQ(rows[2].Razdel, 2);
    TMemIniFile ini, det;
    ini.LoadFromFile(Ini());
    det.LoadFromFile(Det());
    EXPECT_EQ(ini.ReadString("B", "Razdel", ""), "2");
    EXPECT_EQ(ini.ReadString("C", "Razdel", ""), "2");
    EXPECT_EQ(ini.ReadString("A", "Count", ""), "1");
    // The old record had no list of plays, so its first play is made from its own EndPlay and
    // prosm.
    EXPECT_EQ(det.ReadString("A", "EndPlay1", ""), "01.06.2026 10:00:00");
    EXPECT_EQ(det.ReadString("A", "prosm1", ""), "60");
}

TEST_F(HistoryTableTest, NeverRewritesWhatItCouldNotRead) {
    // Nothing to change: the file stays byte for byte, odd hand-edited dates included.
    const QByteArray odd = IniText({{"A", "/m/a.mkv", "01.06.2026 10:00:00", "60", "0", "1", "1", "", "0"},
                                    {"B", "/m/b.mkv", "yesterday", "x", "0", "1", "1", "", "0"}});
    WriteAll(Ini(), odd);
    // Record A is nine days old, well inside the limit, and B has a date that does not read, so
    // neither is purged.
    s.MaxDay = 30;
    EXPECT_EQ(LoadHistoryRecords(s, {}).size(), 2);
    EXPECT_EQ(ReadAll(Ini()), odd);
    s.MaxDay = 0;

    // An empty file is a successful read with no records, and it must stay at zero bytes: not even
    // a byte-order mark may be added.
    WriteAll(Ini(), "");
    bool ok = false;
    EXPECT_TRUE(LoadHistoryRecords(s, {}, &ok).isEmpty());
    EXPECT_TRUE(ok);
    EXPECT_EQ(ReadAll(Ini()), "");

    // An unreadable file is reported and left alone although its records would need housekeeping.
    const QByteArray old = IniText({{"A", "/m/a.mkv", "01.01.2000 10:00:00", "60", "0", "0", "0", "", "0"}});
    WriteAll(Ini(), old);
    // A folder takes the name of the detail file, so that the file exists but cannot be opened for
    // reading.
    ASSERT_TRUE(QDir().mkpath(Det()));  // there, but not readable as a file
    s.MaxDay = 5;
    // The record is old enough to purge, and its count and category are both 0. One unreadable
    // file is enough to hold back all changes to the other.
    LoadHistoryRecords(s, {}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadAll(Ini()), old);
}

TEST_F(HistoryTableTest, FiltersAndCategoryVisibility) {
    // The figures are picked to sit on the edges of the filters. A was watched for 2700 s of 5400
    // s, which is 50 %, and its size is exactly 700 * 1048576 bytes. B comes to 11 %, and C was
    // watched for six hours although it lasts one.
    WriteAll(
        Ini(),
        IniText(
            {{"A", "/m/Alpha.mkv", "01.06.2026 10:00:00", "2700", "5400000", "3", "1", "good", "734003200"},
             {"B", "/n/beta.AVI", "05.06.2026 10:00:00", "600", "5400000", "1", "2", "", "1024"},
             {"C", "/m/gamma.mp3", "09.06.2026 10:00:00", "21600", "3600000", "7", "3", "", "20000"}}));
    const QVector<MyR> all = LoadHistoryRecords(s, {});
    ASSERT_EQ(all.size(), 3);
    struct Case {
        int k;
        QString text;
        QStringList hashes;
    };
    // Most numbers come in pairs, a lower bound and then an upper one, and the bounds on sizes and
    // durations are exclusive: "700M" finds nothing because A has exactly that size, while "699m"
    // finds A. A bound that cannot be read, such as "not a date", keeps all rows.
    const QList<Case> cases = {
        {1, "ALPHA", {"A"}},
        {2, "goo", {"A"}},
        {3, "03.06.2026", {"B", "C"}},
        {4, "03.06.2026 00:00:00", {"A"}},
        {3, "not a date", {"A", "B", "C"}},
        {5, "40", {"A"}},             // percent mode: 50 % is above 40, 11 % is not, 6 h of 1 h shows a time
        {6, "20", {"B", "C"}},        // 11 % below 20; the time figure of C reads as 0
        {5, "00:30:00", {"A", "C"}},  // with a colon the watched time itself is compared
        {7, "1:00:00", {"A", "B"}},
        {8, "01:30:00", {"C"}},
        {9, "700M", {}},
        {9, "699m", {"A"}},
        {10, "5 k", {"B"}},
        {10, "no digits", {"A", "B", "C"}},
        {11, "2", {"A", "C"}},
        {12, "2", {"B"}},
        {13, "av", {"B"}},
        {14, "/M/", {"A", "C"}},
    };
    for (const Case& c : cases) {
        THistoryFilters f;
        // Filters are numbered from 1, but their texts and switches are stored from index 0.
        f.Text[c.k - 1] = c.text;
        QStringList hashes;
        // Column 1 does not sort, so the rows come back in file order and can be compared directly
        // with the expected lists.
        for (const MyR& r : FilterHistory(all, f, s, 1, true))
            hashes << r.fHash;
        EXPECT_EQ(hashes, c.hashes) << "filter " << c.k << " " << c.text.toStdString();
        f.Enable[c.k - 1] = '0';
        EXPECT_EQ(FilterHistory(all, f, s, 1, true).size(), 3) << "a filter switched off keeps every row";
    }
    // -1 hides a category. A, B and C each have a different one, so exactly one row goes.
    s.FilterDir[1] = -1;
    EXPECT_EQ(FilterHistory(all, THistoryFilters(), s, 1, true).size(), 2);
}

TEST_F(HistoryTableTest, SortsStablyByColumn) {
    WriteAll(Ini(), IniText({{"A", "/m/b.mkv", "02.06.2026 10:00:00", "60", "300000", "1", "1", "", "10"},
                             {"B", "/m/a.mkv", "01.06.2026 10:00:00", "60", "100000", "1", "1", "", "30"},
                             {"C", "/m/c.mkv", "02.06.2026 10:00:00", "60", "200000", "1", "1", "", "20"}}));
    const QVector<MyR> all = LoadHistoryRecords(s, {});
    // Sorts the same loaded rows afresh on each call and joins their hashes, so no call builds on
    // the order left by the one before.
    const auto order = [&](int typ, bool asc) {
        QString o;
        for (const MyR& r : FilterHistory(all, THistoryFilters(), s, typ, asc))
            o += r.fHash;
        return o;
    };
    EXPECT_EQ(order(hcDate, true), "BAC");
    // A and C share a date. Reversing the ascending result BAC would give CAB, so a descending
    // sort has to compare the other way instead of turning the list round.
    EXPECT_EQ(order(hcDate, false), "ACB") << "equal keys keep the file order both ways";
    EXPECT_EQ(order(hcName, true), "BAC");
    EXPECT_EQ(order(hcSize, false), "BCA");
    EXPECT_EQ(order(hcProsm, true), "ACB") << "percentages: 20, 60, 30 of the durations";
    // Column 1 and the time column have no sort key: the file order stays, whatever the direction.
    EXPECT_EQ(order(1, false), "ABC");
    EXPECT_EQ(order(hcTime, true), "ABC");
}

TEST(HistoryParsers, TimeSizeAndShareTexts) {
    // One or two digits are seconds, and the parts after a colon need two digits each. Text in any
    // other shape gives 0, as "1:5" and "123" do.
    const QList<std::pair<QString, qint64>> times = {
        {"5", 5000},          {"1:30", 90000},       {"01:30", 90000},
        {"1:00:00", 3600000}, {"01:00:00", 3600000}, {"123", 0},
        {"1:5", 0},           {"1:00:0", 0},         {"", 0},
        {"a:bc", 0},          {"123456789", 0}};
    for (const auto& [text, ms] : times)
        EXPECT_EQ(myStrTimeToInt(text), ms) << text.toStdString();
    // The unit letter may be small or capital and may follow a space; 1.5G is 1.5 * 1073741824.
    // Text without a number gives -1, which keeps it apart from a size of 0.
    const QList<std::pair<QString, qint64>> sizes = {
        {"700M", 700LL * 1048576}, {"5 k", 5120}, {"1.5G", 1610612736}, {"12", 12}, {"none", -1}, {"", -1}};
    for (const auto& [text, bytes] : sizes)
        EXPECT_EQ(RazmToInt(text), bytes) << text.toStdString();
    // 9999 is still shown in bytes, while 123000 / 1024 = 120.1 becomes "120 K". 1234567890 /
    // 1048576 = 1177.4 becomes "1 177 M", and a negative value shows as 0.
    const QList<std::pair<qint64, QString>> triads = {
        {9999, "9 999"}, {123000, "120 K"}, {50LL * 1048576, "50 M"}, {-5, "0"}, {1234567890, "1 177 M"}};
    for (const auto& [value, text] : triads)
        EXPECT_EQ(Triada(value), text) << value;
    // 45 of 90 minutes is 50 %. A watched time longer than the duration is shown as a time, even
    // with the percent mode on.
    EXPECT_EQ(ProcValue("00:45:00", "01:30:00", " %", true), "50 %");
    EXPECT_EQ(ProcValue("06:00:00", "01:00:00", " %", true), "06:00:00");
    EXPECT_EQ(ProcValue("00:45:00", "01:30:00", " %", false), "00:45:00");
    // The duration is in milliseconds here: 5400000 is 90 minutes.
    EXPECT_EQ(ProcValue2("00:45:00", 5400000), 50);
    // Hours run on past 24 and past two digits, as there is no part for days.
    EXPECT_EQ(SecondsText(360000), "100:00:00");
    EXPECT_EQ(ParseHistoryDate("2026-06-01").date(), QDate(2026, 6, 1));
    EXPECT_FALSE(ParseHistoryDate("32.13.2026 10:00:00").isValid());
}

// A play of a file whose name is no UTF-8 or holds a line break is recorded under that name, and the
// table reads it back whole; the records around it keep their keys.
TEST_F(HistoryTableTest, NamesThatAreNoTextOrHoldLineBreaksComeBackWhole) {
    // The contents are 4 and 6 bytes long, so the sizes checked below show that each file was
    // reached under its odd name.
    const QString latin1 = MakeFileByBytes(dir.path(), "caf\xE9.mkv", "1234");
    const QString twoLines = MakeFileByBytes(dir.path(), "two\nlines.mkv", "123456");
    THistorySettings h;
    h.EnableHistory = true;
    h.HistoryPath = s.HistoryPath;
    TSaveInfoFacts facts;
    facts.OnePlayFile = true;
    facts.Duration = 60000;
    facts.Now = QDateTime(QDate(2026, 6, 9), QTime(12, 0));
    SaveInfo(h, latin1, 40, "A", facts, [](const QString&) {});
    SaveInfo(h, twoLines, 40, "B", facts, [](const QString&) {});
    SaveInfo(h, dir.path() + "/plain.mkv", 40, "C", facts, [](const QString&) {});
    // The second way of adding a record has to keep the name's bytes as well. No file exists under
    // this path, and the record is still added.
    ASSERT_EQ(AddHistoryRecords(s.HistoryPath, {{"D", latin1 + ".2", 0, 0}}, 1, facts.Now), 1);

    QHash<QString, MyR> rows;
    for (const MyR& r : LoadHistoryRecords(s, {}))
        rows.insert(r.fHash, r);
    ASSERT_EQ(rows.size(), 4);
    // Folder and name are kept apart in a row; joined, they must give the original path again, odd
    // byte included.
    EXPECT_EQ(rows["A"].fpatch + rows["A"].fName, latin1);
    EXPECT_EQ(rows["A"].Size, 4);
    EXPECT_EQ(rows["B"].fpatch + rows["B"].fName, twoLines);
    EXPECT_EQ(rows["B"].Size, 6);
    EXPECT_EQ(rows["B"].Dur, 60000);
    EXPECT_EQ(rows["C"].fName, "plain.mkv");
    EXPECT_EQ(rows["D"].fpatch + rows["D"].fName, latin1 + ".2");
    // The extension is what follows the last dot, so "mkv.2" gives "2".
    EXPECT_EQ(rows["D"].ext, "2");
}
