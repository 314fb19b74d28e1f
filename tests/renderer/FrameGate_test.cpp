// The gate that keeps a jump's frames off the screen: closed until the jump lands, however long its
// decoding takes once it has begun; a jump that never begins lets the frames through after a while.
#include "renderer/FrameGate.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto kLimit = 50ms;

TEST(FrameGate, AJumpThatBeganKeepsItsFramesBackUntilItLands) {
    FrameGate gate(kLimit);
    int wakes = 0;
    gate.listen([&] { ++wakes; });
    gate.close();
    gate.jumpBegan();
    std::this_thread::sleep_for(4 * kLimit);  // a deep seek decoding for longer than the limit
    EXPECT_FALSE(gate.isOpen()) << "the key frame the jump passed would be drawn";
    gate.open();
    EXPECT_TRUE(gate.isOpen());
    EXPECT_EQ(wakes, 1) << "the frame held back is drawn once the gate opens";
}

TEST(FrameGate, AJumpThatNeverBeganLetsFramesThroughAfterTheLimit) {
    FrameGate gate(kLimit);
    gate.close();
    EXPECT_FALSE(gate.isOpen());
    std::this_thread::sleep_for(4 * kLimit);
    EXPECT_TRUE(gate.isOpen());
}

// The next jump is watched anew: a jump that began before does not keep a later one's gate shut.
TEST(FrameGate, EachCloseWatchesItsOwnJump) {
    FrameGate gate(kLimit);
    gate.jumpBegan();  // a seek of its own, with the gate open: nothing to hold
    EXPECT_TRUE(gate.isOpen());
    gate.close();
    gate.jumpBegan();
    gate.open();
    gate.close();
    std::this_thread::sleep_for(4 * kLimit);
    EXPECT_TRUE(gate.isOpen());
}

}  // namespace
