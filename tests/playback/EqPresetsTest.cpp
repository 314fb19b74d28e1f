// Equaliser preset files, presets by name and the small rules of the sound controls.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "playback/EqPresets.h"

using namespace qv;

namespace {

// Returns the path with the content already on disk: the file closes as the function ends, before
// a reader can open it.
QString WritePreset(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

}  // namespace

// Runs the reader over good, damaged and oversized files. Bands the file does not give, or gives
// without a number, stay 0, and values beyond 100 either way are cut to the limit and reported as
// clamped: B1=150 is read as 100.
TEST(EqPresets, FileReaderTable) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        // A byte array and not a C string, because binary.eq contains a zero byte that would end
        // the text early. Its length is therefore given.
        QByteArray bytes;
        bool ok;
        TEqBands bands;
        bool clamped;
    } cases[] = {
        {"ten.eq",
         "[EQ]\r\nB1=-40\r\nB2=-30\r\nB3=30\r\nB4=40\r\nB5=20\r\nB6=-20\r\nB7=-40\r\nB8=-45\r\nB9=-45\r\nB10="
         "-45\r\n",
         true,
         {-40, -30, 30, 40, 20, -20, -40, -45, -45, -45},
         false},
        {"one.eq", "[EQ]\nB1=150\n", true, {100, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"five.eq", "[eq]\nb1=1\nB2=2\nB3=3\nB4=4\nB5=-500\n", true, {1, 2, 3, 4, -100, 0, 0, 0, 0, 0}, true},
        {"fifty.eq",
         [] {
             // The B1 of the other section must not count, and neither must the bands after the
             // tenth: of -1 to -50 only -1 to -10 are read.
             QByteArray text = "[Other]\nB1=9\n[EQ]\n";
             for (int i = 1; i <= 50; ++i)
                 text += "B" + QByteArray::number(i) + "=" + QByteArray::number(-i) + "\n";
             return text;
         }(),
         true,
         {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10},
         false},
        {"junk.eq", "[EQ]\nB1=abc\nB2=\nnothing\nB3=7\n", true, {0, 0, 7, 0, 0, 0, 0, 0, 0, 0}, false},
        {"empty.eq", "", false, {}, false},
        {"nosection.eq", "B1=10\n", false, {}, false},
        {"binary.eq", QByteArray("[EQ]\nB1=1\n\0\x01\x02", 14), false, {}, false},
        {"huge.eq", "[EQ]\n" + QByteArray(70 * 1024, ' '), false, {}, false},
    };
    for (const auto& c : cases) {
        const TEqFile file = ReadEqFile(WritePreset(dir, c.name, c.bytes));
        EXPECT_EQ(file.Ok, c.ok) << c.name;
        // A refused file must also say why. Its bands mean nothing and are not compared.
        if (!c.ok) {
            EXPECT_NE(file.Error, TEqFileError::None) << c.name;
            continue;
        }
        EXPECT_EQ(file.Bands, c.bands) << c.name;
        EXPECT_EQ(file.Clamped, c.clamped) << c.name;
    }
    EXPECT_FALSE(ReadEqFile(dir.filePath("missing.eq")).Ok);
}

TEST(EqPresets, WritingKeepsTheFilesOtherSectionsAndReadsBack) {
    QTemporaryDir dir;
    const QString path =
        WritePreset(dir, "mine.eq", "[Info]\nName=mine\n[EQ]\nB1=5\nNote=kept\n[Tail]\nX=1\n");
    const TEqBands bands{-10, 20, -30, 40, -50, 60, -70, 80, -90, 100};
    ASSERT_TRUE(WriteEqFile(path, bands));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("Name=mine"));
    EXPECT_TRUE(text.contains("Note=kept"));
    EXPECT_TRUE(text.contains("[Tail]"));
    // The old line is replaced, not joined by a second. B10= does not disturb the count, as its 0
    // stands before the equals sign.
    EXPECT_EQ(text.count("B1="), 1);
    EXPECT_EQ(ReadEqFile(path).Bands, bands);
    // A second EQ section loses its bands too, or they would win over the ones written.
    const QString twice = WritePreset(dir, "twice.eq", "[EQ]\nB1=5\n[Other]\nB1=3\n[eq]\nB1=7\nB10=9\n");
    ASSERT_TRUE(WriteEqFile(twice, bands));
    EXPECT_EQ(ReadEqFile(twice).Bands, bands);
    // A new file is made.
    ASSERT_TRUE(WriteEqFile(dir.filePath("new.eq"), bands));
    EXPECT_EQ(ReadEqFile(dir.filePath("new.eq")).Bands, bands);
    // Missing folders are not created on the way: the write fails and says so.
    EXPECT_FALSE(WriteEqFile(dir.filePath("no/such/folder.eq"), bands));
}

TEST(EqPresets, PresetsByNameAndTheControlRules) {
    EXPECT_EQ(EqPresetNames().size(), 20);
    EXPECT_EQ(EqPresetNames().value(1), "(User)");
    EXPECT_EQ(EqPresetIndex("rock"), EqPresetNames().indexOf("Rock"));
    // An unknown name gives the first index, so 0 does not prove that a preset was found.
    // EqPresetBands ignores case as well, but answers "(User)" with no value, as that entry has no
    // fixed bands.
    EXPECT_EQ(EqPresetIndex("no such"), 0);
    EXPECT_EQ(EqPresetBands("ROCK")->at(0), -40);
    EXPECT_FALSE(EqPresetBands("(User)"));
    // Values up to 5 either side of the middle snap to 0, and from 6 on they are kept, up to the
    // limit of 100.
    const struct { int in, out; } bands[] = {{-4, 0}, {5, 0}, {-6, -6}, {6, 6}, {150, 100}, {-101, -100}};
    for (const auto& c : bands)
        EXPECT_EQ(SnapBand(c.in), c.out) << c.in;
    // Balance snaps in the same way below 500, unless the second argument is true: then 300 stays
    // 300.
    EXPECT_EQ(SnapBalance(300, false), 0);
    EXPECT_EQ(SnapBalance(300, true), 300);
    EXPECT_EQ(SnapBalance(-499, false), 0);
    EXPECT_EQ(SnapBalance(500, false), 500);
    // A half goes to the even neighbour: 24.5 shows as 24 and 25.5 as 26.
    EXPECT_EQ(BalanceHint(2450), "24 %");
    EXPECT_EQ(BalanceHint(2550), "26 %");
    // Stray letters are dropped, so "-1a5" is -15, but a minus after digits spoils the whole text
    // and gives 0. Too large a number stops at 32767.
    const struct {
        const char* in;
        int out;
    } shifts[] = {{"-1a5", -15}, {"12-3", 0}, {"", 0}, {"100000", 32767}, {"-", 0}, {"250", 250}};
    for (const auto& c : shifts)
        EXPECT_EQ(ShiftValue(c.in), c.out) << c.in;
}
