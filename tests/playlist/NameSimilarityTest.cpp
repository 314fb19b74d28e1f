// Whether two file names belong to the same series.
#include "playlist/NameSimilarity.h"

#include <gtest/gtest.h>

namespace {

using namespace NameSimilarity;

// A difference is accepted in or after a number (a1x and a1y) but not before it (x9 and y9). Case
// is ignored, and an empty name matches nothing here.
TEST(NameSimilarityTest, DigitRule) {
    const struct {
        const char *a, *b;
        bool similar;
    } cases[] = {{"Show 02", "Show 01", true}, {"Show B", "Show A", false}, {"a1x", "a1y", true},
                 {"", "abc", false},           {"abc", "", false},          {"SHOW 02", "show 01", true},
                 {"Show", "Show 01", true},    {"x9", "y9", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsSimilary(c.a, c.b), c.similar) << c.a << " / " << c.b;
}

// Equal names give 0.5, not 0. One changed letter adds 1 / length: 0.5 + 1/3 = 0.8333 for three
// letters, 0.5 + 1/8 = 0.625 for eight. The tolerance covers the rounded thirds.
TEST(NameSimilarityTest, DistanceRatio) {
    const struct {
        const char *a, *b;
        double ratio;
    } cases[] = {{"abc", "abc", 0.5},
                 {"ab", "ba", 1.25},
                 {"Movie 01", "Movie 02", 0.625},
                 {"abc", "abd", 0.8333},
                 {"abc", "xyz", 1.1667}};
    for (const auto& c : cases)
        EXPECT_NEAR(SmartDist(c.a, c.b), c.ratio, 0.0001) << c.a << " / " << c.b;
}

TEST(NameSimilarityTest, CombinedTest) {
    EXPECT_TRUE(AreSimilarNames("Series.S01E03.mkv", "Series.S01E02.mkv", false, true));
    EXPECT_TRUE(AreSimilarNames("part1.avi", "PART22.AVI", false, true));  // equal without digits
    // Only the last argument differs from the call above, so the match there depends on it.
    EXPECT_FALSE(AreSimilarNames("part1.avi", "PART22.AVI", false, false));
    EXPECT_FALSE(AreSimilarNames("Other 02.avi", "Show 01.avi", true, true));
}

}  // namespace
