#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "playlist/OpenStart.h"

// Where a start puts a file of a given length, and what the renderer is told before the open, when the
// list knows the length and when it does not.
TEST(OpenStart, ThePlaceInAFileOfItsLength) {
    const struct {
        const char* Name;
        std::optional<qint64> Position;
        qint64 EndMargin, Duration, Listed;
        std::optional<qint64> Place, Before;
    } cases[] = {
        {"inside", 68000, 0, 600000, 0, 68000, 68000},
        {"inside, with the history's margin", 68000, 5000, 600000, 600000, 68000, 68000},
        {"within the margin of the end", 597000, 5000, 600000, 600000, 592000, 592000},
        {"past the end: the end, less the margin", 900000, 5000, 600000, 0, 595000, std::nullopt},
        {"past the end without a margin: the end", 900000, 0, 600000, 600000, 600000, 600000},
        {"a margin longer than the file: its start", 3000, 5000, 4000, 0, 0, std::nullopt},
        {"no length (a stream): nowhere", 68000, 0, 0, 0, std::nullopt, 68000},
        {"no place", std::nullopt, 5000, 600000, 600000, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TOpenStart start;
        start.Position = c.Position;
        start.EndMargin = c.EndMargin;
        EXPECT_EQ(start.PlaceIn(c.Duration), c.Place);
        EXPECT_EQ(start.PlaceBefore(c.Listed), c.Before);
    }
}

// A subtitle file that has gone by the open is not given to it; a track that showed one leaves the
// subtitles to the file's own choice.
TEST(OpenStart, SubtitleFilesThatHaveGone) {
    QTemporaryDir dir;
    const QString kept = dir.filePath("kept.srt"), gone = dir.filePath("gone.srt");
    QFile(kept).open(QIODevice::WriteOnly);
    TOpenStart shown;
    shown.SubtitleFiles = {kept, gone};
    shown.Subtitles = {TOpenStart::TSubtitle{3, gone}, TOpenStart::TSubtitle{}};
    shown.DropGoneSubtitleFiles();
    EXPECT_EQ(shown.SubtitleFiles, QStringList{kept});
    EXPECT_FALSE(shown.Subtitles) << "a track showed the file that has gone";

    TOpenStart other;
    other.SubtitleFiles = {gone};
    other.Subtitles = {TOpenStart::TSubtitle{0, {}}, TOpenStart::TSubtitle{2, kept}};
    other.DropGoneSubtitleFiles();
    EXPECT_TRUE(other.SubtitleFiles.isEmpty());
    ASSERT_TRUE(other.Subtitles);
    EXPECT_EQ((*other.Subtitles)[1].File, kept);
    EXPECT_TRUE(other.OpensPaused());
    EXPECT_FALSE(TOpenStart().OpensPaused());
}
