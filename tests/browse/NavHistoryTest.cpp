#include <gtest/gtest.h>

#include "browse/QVNavHistory.h"

using namespace qv;

TEST(NavHistory, BackForwardAndCuttingTheForwardPart) {
    TQVNavigatorHistory h;
    for (const char* folder : {"/a", "/b", "/b", "/c"})
        h.OnChangeFolder(folder);
    EXPECT_EQ(h.Stack(), QStringList({"/a", "/b", "/c"}));  // a repeat is recorded once
    EXPECT_EQ(h.Index(), 2);

    auto back = h.BackNavigator();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, "/b");
    h.OnChangeFolder(*back);  // the change the step caused is not recorded
    EXPECT_EQ(h.Stack().size(), 3);
    EXPECT_EQ(*h.BackNavigator(), "/a");
    h.OnChangeFolder("/a");
    EXPECT_FALSE(h.BackNavigator());
    EXPECT_EQ(*h.ForwardNavigator(), "/b");
    h.OnChangeFolder("/b");

    h.OnChangeFolder("/d");
    EXPECT_EQ(h.Stack(), QStringList({"/a", "/b", "/d"}));
    EXPECT_EQ(h.Index(), 2);
    EXPECT_FALSE(h.CanGoForward());
}

// A Back or Forward press that moves nothing must not swallow the next folder the user opens.
TEST(NavHistory, StepThatMovesNothingKeepsRecording) {
    TQVNavigatorHistory h;
    EXPECT_FALSE(h.BackNavigator());
    h.OnChangeFolder("/a");
    h.OnChangeFolder("/b");
    EXPECT_FALSE(h.ForwardNavigator());
    h.OnChangeFolder("/c");
    EXPECT_EQ(h.Stack(), QStringList({"/a", "/b", "/c"}));
    EXPECT_EQ(*h.BackNavigator(), "/b");
}
