// Auto-seek intervals: time texts, interval files beside the media, the table's normalisation and its
// bookmarks.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "mediainfo/IniFile.h"
#include "mediainfo/uAutoSeek.h"
#include "playlist/PlayEntry.h"

using namespace qv;

namespace {

// Milliseconds in a second: inputs are built as seconds * S, and Ends divides by it again so the
// expected tables stay readable.
constexpr qint64 S = 1000;

// The ASSERT ends just this helper on a failed open; the calling test is marked failed but runs
// on. The file is closed as f goes out of scope, so the text is on disk before the caller loads
// it.
void WriteText(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Turns each row into {start, end, enabled} in whole seconds, so {10000, 20000, true} becomes {10,
// 20, 1}. The integer division drops fractions: a difference of less than a second can go
// unnoticed here.
QList<QList<qint64>> Ends(const QVector<TSeek>& table) {
    QList<QList<qint64>> ends;
    for (const TSeek& s : table)
        ends << QList<qint64>{s.X1 / S, s.X2 / S, s.Enabled ? 1 : 0};
    return ends;
}

}  // namespace

// Reading wants two digits in each field and colons between them; other text gives 0. The fields
// have no upper limit, so "99:99:99" is simply summed to 362439000 ms.
TEST(AutoSeek, TimeTexts) {
    const struct {
        const char* text;
        qint64 ms;
    } reads[] = {{"01:02:03", 3723000}, {"1:02:03", 0},
                 {"01-02-03", 0},       {"", 0},
                 {"01:02:0x", 0},       {"99:99:99", 99 * 3600000LL + 99 * 60000 + 99000}};
    for (const auto& r : reads)
        EXPECT_EQ(TimeToInt(r.text), r.ms) << r.text;
    // Writing drops the part of a second (3723999 gives 01:02:03), holds negative times at zero
    // and lets the hours grow to three digits.
    const struct {
        qint64 ms;
        const char* text;
    } writes[] = {{3723999, "01:02:03"}, {0, "00:00:00"}, {-5, "00:00:00"}, {360000000, "100:00:00"}};
    for (const auto& w : writes)
        EXPECT_EQ(IntToTime(w.ms), w.text) << w.ms;
}

// Overlapping or touching rows become one, and an enabled row joined with a disabled one gives an
// enabled row. With several rows, reversed ends are swapped (30-10 becomes 10-30), a row of no
// length is dropped and the rest are sorted by start. A single row is left as it is, even
// reversed.
TEST(AutoSeek, RestrMasJoinsAndOrders) {
    const struct {
        QVector<TSeek> in;
        QList<QList<qint64>> out;
    } cases[] = {
        {{{10 * S, 30 * S}, {20 * S, 50 * S}}, {{10, 50, 1}}},
        {{{10 * S, 50 * S}, {20 * S, 30 * S}}, {{10, 50, 1}}},
        {{{10 * S, 20 * S}, {20 * S, 30 * S, false}}, {{10, 30, 1}}},
        {{{30 * S, 10 * S}, {40 * S, 40 * S}, {5 * S, 8 * S}}, {{5, 8, 1}, {10, 30, 1}}},
        {{{30 * S, 10 * S}}, {{30, 10, 1}}},
    };
    // Each case is copied because RestrMas changes the table in place.
    for (auto c : cases) {
        RestrMas(c.in);
        EXPECT_EQ(Ends(c.in), c.out);
    }
}

TEST(AutoSeek, IntervalFilesBesideTheMedia) {
    QTemporaryDir dir;
    const QString media = dir.path() + "/Episode 01.mkv";
    // Gaps in the numbering, a section past the hundredth, an end beyond the media's length.
    WriteText(
        dir.path() + "/Default.skip",
        "[FILTER]\r\nName=Episode\r\n[OE7]\r\nE=0\r\nX1=00:00:50\r\nX2=00:01:00\r\n"
        "[OE2]\r\nE=1\r\nX1=00:00:10\r\nX2=02:00:00\r\n[OE101]\r\nE=1\r\nX1=00:00:01\r\nX2=00:00:02\r\n");
    // A row that is in none of the files shows whether a load replaced the table or left it alone.
    QVector<TSeek> table = {{1 * S, 2 * S}};
    qint64 etalon = 0;
    // OE2 comes before OE7 although the file lists them the other way round, and OE101 is not
    // taken. The end 02:00:00 is 7200 s, past the media's 5400 s, so it is cut to 5400.
    EXPECT_TRUE(prLoadOE(media, false, 5400 * S, table, etalon));
    EXPECT_EQ(Ends(table), (QList<QList<qint64>>{{10, 5400, 1}, {50, 60, 0}}));
    EXPECT_EQ(etalon, 5400 * S);

    // The filter is a case-sensitive part of the path: the table stays as it was.
    table = {{1 * S, 2 * S}};
    // A refused file still sets etalon to the length passed in, here 600 s, while the table keeps
    // its row.
    EXPECT_FALSE(prLoadOE(dir.path() + "/episode 02.mkv", false, 600 * S, table, etalon));
    EXPECT_EQ(Ends(table), (QList<QList<qint64>>{{1, 2, 1}}));
    EXPECT_EQ(etalon, 600 * S);

    // The media's own file wins over the folder's, even when its filter refuses the media.
    WriteText(dir.path() + "/Episode 01.skip", "[FILTER]\r\nName=nowhere\r\n[OE1]\r\nE=1\r\nX1=00:00:01\r\n");
    EXPECT_FALSE(prLoadOE(media, false, 5400 * S, table, etalon));
    EXPECT_EQ(Ends(table), (QList<QList<qint64>>{{1, 2, 1}}));

    // The old extension only when asked for.
    QFile::remove(dir.path() + "/Episode 01.skip");
    // With both .skip files gone the .oe file is the one candidate left, so the two calls below
    // differ just in the second argument.
    QFile::remove(dir.path() + "/Default.skip");
    WriteText(dir.path() + "/Episode 01.oe", "[OE1]\r\nE=1\r\nX1=00:00:03\r\nX2=00:00:04\r\n");
    EXPECT_FALSE(prLoadOE(media, false, 5400 * S, table, etalon));
    EXPECT_TRUE(prLoadOE(media, true, 5400 * S, table, etalon));
    EXPECT_EQ(Ends(table), (QList<QList<qint64>>{{3, 4, 1}}));
}

// The file name is the media's with its last suffix replaced: "a.b.mkv" gives "a.b.skip".
// Default.skip is there to show that saving and deleting leave the folder's file alone.
TEST(AutoSeek, SavingWritesTheMediasOwnFileOrDeletesIt) {
    QTemporaryDir dir;
    const QString media = dir.path() + "/a.b.mkv";
    WriteText(dir.path() + "/Default.skip", "[OE1]\r\nE=1\r\n");
    ASSERT_TRUE(SaveOEmas(media, {{10 * S, 20 * S, true}, {3723 * S, 3724 * S, false}}));
    TMemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(dir.path() + "/a.b.skip"));
    EXPECT_EQ(ini.Sections(), QStringList({"OE1", "OE2"}));
    EXPECT_EQ(ini.ReadString("OE2", "E", ""), "0");
    EXPECT_EQ(ini.ReadString("OE2", "X1", ""), "01:02:03");
    QVector<TSeek> back;
    ASSERT_TRUE(LoadAppleOE(dir.path() + "/a.b.skip", media, 7200 * S, back));
    EXPECT_EQ(Ends(back), (QList<QList<qint64>>{{10, 20, 1}, {3723, 3724, 0}}));

    // Saving an empty table deletes the media's own file and counts as success; a folder that does
    // not exist makes the save fail.
    EXPECT_TRUE(SaveOEmas(media, {}));
    EXPECT_FALSE(QFile::exists(dir.path() + "/a.b.skip"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/Default.skip"));
    EXPECT_FALSE(SaveOEmas(dir.path() + "/missing/a.mkv", {{1 * S, 2 * S}}));
}

TEST(AutoSeek, BookmarksFollowTheTable) {
    TPlayEntry entry;
    entry.AddTitledBookMark(5 * S, "[ 00:00:01 ] <", QString(), false);  // an earlier interval's
    entry.AddTitledBookMark(6 * S, "Chapter <", QString(), false);       // short: a user's own
    // An empty table removes nothing, so the earlier interval's bookmark is still there; the next
    // call, with rows, replaces it.
    AddBookMarkOE({}, entry);
    EXPECT_EQ(entry.Bookmarks.size(), 2);
    // The row 10-20 gives two bookmarks, "<" at its start and "*" at its end. The row 30-30 has no
    // length and gives none.
    AddBookMarkOE({{10 * S, 20 * S}, {30 * S, 30 * S}}, entry);
    QStringList titles;
    for (const TBookMark& b : entry.Bookmarks)
        titles << b.Title;
    EXPECT_EQ(titles, QStringList({"Chapter <", "[ 00:00:10 ] <", "[ 00:00:20 ] *"}));
}

// The table holds 60-90. A stretch with one end inside the row widens it (80-120 gives 60-120),
// and one wholly inside changes nothing. One that encloses the row is added as a row of its own.
TEST(AutoSeek, MarkedStretchesJoinTheTable) {
    const struct {
        qint64 x1, x2;
        QList<QList<qint64>> out;
    } cases[] = {
        {80, 120, {{60, 120, 1}}},
        {70, 30, {{30, 90, 1}}},  // the end marked before the start
        {65, 85, {{60, 90, 1}}},
        {10, 200, {{60, 90, 1}, {10, 200, 1}}},  // appended, not joined
    };
    for (const auto& c : cases) {
        QVector<TSeek> table = {{60 * S, 90 * S}};
        pSeekTable(table, c.x1 * S, c.x2 * S, false, 6000 * S);
        EXPECT_EQ(Ends(table), c.out) << c.x1 << " " << c.x2;
    }
}

// Inverted marking: the stretch is to be watched, the table of stretches to skip is cut around it.
TEST(AutoSeek, InvertedStretchesAreCutOutOfTheTable) {
    // Units differ between the fields: in holds milliseconds (hence M * S), while a, b and out are
    // in seconds, and a and b are multiplied by S at the call.
    constexpr qint64 M = 60;  // a minute, in seconds
    // With no rows yet, everything outside the stretch is to be skipped: 10-20 of 100 minutes
    // gives 0-10 and 20-100. A stretch in the gap between two rows pulls both up to its ends, so
    // 12-15 between 0-10 and 20-100 gives 0-12 and 15-100.
    const struct {
        QVector<TSeek> in;
        qint64 a, b;
        QList<QList<qint64>> out;
    } cases[] = {
        {{}, 10 * M, 20 * M, {{0, 10 * M, 1}, {20 * M, 100 * M, 1}}},
        {{{0, 10 * M * S}, {20 * M * S, 100 * M * S}},
         40 * M,
         50 * M,
         {{0, 10 * M, 1}, {20 * M, 40 * M, 1}, {50 * M, 100 * M, 1}}},
        {{}, 0, 100 * M, {}},
        {{{0, 10 * M * S}, {20 * M * S, 100 * M * S}},
         12 * M,
         15 * M,
         {{0, 12 * M, 1}, {15 * M, 100 * M, 1}}},
        {{{0, 10 * M * S}, {20 * M * S, 100 * M * S}}, 0, 10 * M, {{20 * M, 100 * M, 1}}},  // exactly one
        {{{5 * M * S, 10 * M * S}, {20 * M * S, 30 * M * S}, {40 * M * S, 50 * M * S}},
         8 * M,
         45 * M,
         {{5 * M, 8 * M, 1}, {45 * M, 50 * M, 1}}},
        {{{5 * M * S, 10 * M * S}, {20 * M * S, 30 * M * S}}, 1 * M, 35 * M, {}},  // covers everything
    };
    int n = 0;
    for (auto c : cases) {
        SCOPED_TRACE(n++);
        pSeekTable(c.in, c.a * S, c.b * S, true, 100 * M * S);
        EXPECT_EQ(Ends(c.in), c.out);
        // Strictly less: the rows must be in order with a gap between neighbours, not even
        // touching.
        for (qsizetype i = 1; i < c.in.size(); ++i)
            EXPECT_LT(c.in[i - 1].X2, c.in[i].X1);
    }
}
