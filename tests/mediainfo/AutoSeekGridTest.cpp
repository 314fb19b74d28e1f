// The auto-seek window's rows: into the table and back, into interval files and back, the time fields.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "mediainfo/AutoSeekGrid.h"

using namespace qv;

TEST(AutoSeekGrid, RowsBecomeTheTableAndBack) {
    // One row with equal ends (a fresh window) empties the table.
    EXPECT_TRUE(RowsToTable({TAutoSeekRow{}}, 600000).isEmpty());
    EXPECT_TRUE(RowsToTable({{"1", "00:01:00", "00:01:00"}}, 600000).isEmpty());
    const QVector<TSeek> table = RowsToTable(
        {{"1", "00:00:10", "00:00:20"}, {"0", "00:09:00", "02:00:00"}, {"x", "junk", ""}}, 600000);
    ASSERT_EQ(table.size(), 3);
    EXPECT_TRUE(table[0].Enabled);
    EXPECT_EQ(table[0].X1, 10000);
    EXPECT_FALSE(table[1].Enabled);
    EXPECT_EQ(table[1].X2, 600000);  // held at the media's length
    EXPECT_FALSE(table[2].Enabled);
    EXPECT_EQ(table[2].X1, 0);  // unreadable text counts as 0
    EXPECT_EQ(TableToRows({}), QVector<TAutoSeekRow>{TAutoSeekRow{}});
    EXPECT_EQ(TableToRows({TSeek{5000, 65000, false}}),
              (QVector<TAutoSeekRow>{{"0", "00:00:05", "00:01:05"}}));
}

TEST(AutoSeekGrid, FileWritersKeepRowsAsTypedAndNeverDeleteTheFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("film.skip");
    const QVector<TAutoSeekRow> rows{{"1", "00:00:10", "00:00:20"}, {"0", "00:00:15", "typed"}};
    ASSERT_TRUE(SaveGridFile(file, rows));
    EXPECT_EQ(ReadGridFile(file), rows);
    // An empty first row (the grid after deleting its only row) leaves the file as it was.
    ASSERT_TRUE(SaveGridFile(file, {TAutoSeekRow{}}));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(ReadGridFile(file), rows);
    // Empty rows among others are left out.
    ASSERT_TRUE(SaveGridFile(file, {TAutoSeekRow{}, {"1", "00:01:00", "00:02:00"}}));
    EXPECT_EQ(ReadGridFile(file), (QVector<TAutoSeekRow>{{"1", "00:01:00", "00:02:00"}}));
    // Sections with gaps read in order; flags other than "1" read as "0".
    QFile hand(dir.filePath("hand.skip"));
    ASSERT_TRUE(hand.open(QIODevice::WriteOnly));
    hand.write("[FILTER]\nF=x\n[OE3]\nE=1\nX1=00:00:03\nX2=00:00:04\n[OE1]\nE=yes\nX1=00:00:01\n");
    hand.close();
    EXPECT_EQ(ReadGridFile(hand.fileName()),
              (QVector<TAutoSeekRow>{{"0", "00:00:01", ""}, {"1", "00:00:03", "00:00:04"}}));
    EXPECT_TRUE(ReadGridFile(dir.filePath("missing.skip")).isEmpty());
    EXPECT_FALSE(SaveGridFile(dir.filePath("no/folder/x.skip"), rows));
}

TEST(AutoSeekGrid, TimeFields) {
    const struct {
        const char* in;
        const char* hours;
        const char* minSec;
    } cases[] = {{"", "", ""}, {"75", "23", "59"}, {"60", "23", "59"}, {"23", "23", "23"}, {"x", "0", "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClampHours(c.in), c.hours) << c.in;
        EXPECT_EQ(ClampMinSec(c.in), c.minSec) << c.in;
    }
    EXPECT_EQ(FieldsTime("", "1", "5"), "00:01:05");
    EXPECT_EQ(AddToCell("00:59:30", FieldsTime("00", "01", "00"), 7200000), "01:00:30");
    EXPECT_EQ(AddToCell("00:59:30", FieldsTime("00", "01", "00"), 3000000), "00:50:00");  // the media's end
    EXPECT_EQ(SubtractFromCell("00:00:20", FieldsTime("00", "01", "00")), "00:00:00");
}
