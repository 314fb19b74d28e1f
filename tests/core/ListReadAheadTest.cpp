// A long list added a part per turn of the event loop, and the exit that comes meanwhile.
#include <gtest/gtest.h>

#include <QCoreApplication>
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

// Each part runs in a turn of the event loop of its own; one that comes after the thread was held long (by
// a whole repaint, say) waits one turn more, so that the two do not make one hold.
TEST(ListReadAhead, APartAfterALongHoldLetsTheEventLoopTakeATurnFirst) {
    qint64 nowNs = 0;
    int added = 0;
    TListReadAhead lists;
    lists.SetClock([&] { return nowNs; });
    lists.AddInParts(
        [&] {
            nowNs += 1'000'000;
            return ++added == 10;
        },
        [] {});
    const auto turn = [&] {
        QCoreApplication::sendPostedEvents(&lists, QEvent::MetaCall);
        return added;
    };
    EXPECT_EQ(turn(), 1);
    EXPECT_EQ(turn(), 2);
    nowNs += 100'000'000;  // another event of the same pass held the thread for 100 ms
    EXPECT_EQ(turn(), 2) << "the part ran right after the long hold";
    EXPECT_EQ(turn(), 3);
    nowNs += 10'000'000;  // a short wait for the event loop: the parts go on in a row
    EXPECT_EQ(turn(), 4);
    EXPECT_EQ(turn(), 5);
    lists.FinishParts();
    EXPECT_EQ(added, 10);
}

}  // namespace
