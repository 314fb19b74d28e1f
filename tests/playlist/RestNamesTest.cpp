#include <gtest/gtest.h>

#include <QHash>
#include <QList>
#include <QString>

#include "kit/ResidentMemory.h"
#include "playlist/RestNames.h"

// Names met again are told by their text (but for the case of A..Z), not by their key alone: a name that
// shares its key with another is noted beside it, and the table grows past the room it was given.
TEST(RestNamesTest, ANameMetAgainIsToldByItsText) {
    const QList<QString> names{"/m/a.mkv",      "/M/A.MKV",      "/m/b.mkv",
                               "/m/\u00e9.mkv", "/m/\u00c9.mkv", "/m/c.mkv"};
    const struct {
        size_t key;
        int name;
        bool noted;
    } steps[] = {
        {1, 0, true},                 // first
        {1, 1, false},                // the same name in other case
        {1, 2, true},                 // another name with the same key
        {1, 2, false},                // met again behind the first of its key
        {3, 3, true},  {3, 4, true},  // case past A..Z is another name
        {17, 5, true},                // lands on the slot after the ones of key 1 in a table of 16
    };
    TRestNames table;
    table.Reserve(2);
    for (const auto& step : steps) {
        SCOPED_TRACE(names[step.name].toStdString());
        EXPECT_EQ(table.Note(step.key, &names[step.name]), step.noted);
    }
    EXPECT_EQ(table.Size(), 5);
    QList<QString> many;
    for (int i = 0; i < 1000; ++i)
        many << QString("/m/film %1.mkv").arg(i);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(table.Note(size_t(i % 7), &many[i])) << i;
    for (int i = 0; i < 1000; ++i)
        ASSERT_FALSE(table.Note(size_t(i % 7), &many[i])) << i;
    EXPECT_FALSE(table.Note(1, &names[1]));
    EXPECT_EQ(table.Size(), 1005);
}

// Every key added is held; of keys never added, only a few pass for held (they are looked for in the list).
TEST(RestNamesTest, TheKeyBitsHoldEveryKeyAddedAndFewOthers) {
    for (const qsizetype count : {0, 1, 5000}) {
        SCOPED_TRACE(count);
        TKeyBits bits(count);
        for (qsizetype i = 0; i < count; ++i)
            bits.Add(qHash(QString("/m/film %1.mkv").arg(i)));
        for (qsizetype i = 0; i < count; ++i)
            ASSERT_TRUE(bits.MayHold(qHash(QString("/m/film %1.mkv").arg(i)))) << i;
        int passed = 0;
        for (qsizetype i = 0; i < 10000; ++i)
            passed += bits.MayHold(qHash(QString("/n/film %1.mkv").arg(i))) ? 1 : 0;
        EXPECT_LT(passed, 1000);
    }
}

// Room for a million names is made at once before a long list's rest comes; its memory is taken only where
// names land, so making it does not hold the thread for the whole table's pages.
TEST(RestNamesTest, RoomForAMillionNamesTakesMemoryOnlyWhereNamesLand) {
    const qint64 before = ResidentBytes();
    ASSERT_GT(before, 0);
    TRestNames table;
    table.Reserve(1'000'000);  // two million slots of 16 bytes
    EXPECT_LT(ResidentBytes() - before, 4 * 1024 * 1024);
    const QList<QString> names{"/m/a.mkv", "/m/b.mkv"};
    EXPECT_TRUE(table.Note(5, &names[0]));
    EXPECT_TRUE(table.Note(5, &names[1]));
    EXPECT_FALSE(table.Note(5, &names[0]));
    EXPECT_EQ(table.Size(), 2);
}
