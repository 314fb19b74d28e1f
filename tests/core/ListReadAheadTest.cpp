// A long list added a part per turn of the event loop, and the exit that comes meanwhile.
#include <gtest/gtest.h>

#include <QTest>

#include "core/ListReadAhead.h"
#include "kit/WaitUntil.h"

using namespace qv;

namespace {

// Once the exit is asked for, the event loop adds no more parts (each would delay the exit, and the exit
// writes the rest itself); what is left is still there for the exit to finish.
TEST(ListReadAhead, AnExitAskedForStopsThePartsAndLeavesTheRestToTheExit) {
    constexpr int kParts = 50;
    int added = 0, ended = 0;
    TListReadAhead lists;
    lists.AddInParts([&] { return ++added == kParts; }, [&] { ++ended; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return added >= 3; }, kHangMs));
    lists.HoldParts();
    const int atTheExit = added;
    QTest::qWait(200);
    EXPECT_EQ(added, atTheExit) << "parts went on after the exit was asked for";
    EXPECT_TRUE(lists.Pending());
    EXPECT_EQ(ended, 0);

    lists.FinishParts();
    EXPECT_EQ(added, kParts);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(lists.Pending());
}

}  // namespace
