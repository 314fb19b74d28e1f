// Which of mpv's redraws during a seek show nothing new: the render thread leaves those out. Requests are
// counted by a real core (idle, without a picture), which answers its commands on its own thread.
#include "renderer/SeekRedraws.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <optional>

#include "renderer/MpvCore.h"

namespace {

constexpr uint64_t kReply = 41;

class SeekRedrawsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(core.create({{"vo", "null"}, {"ao", "null"}, {"idle", "yes"}})); }

    // Hands the core's answers to it, as the engine's event thread does, until `reply` was answered.
    bool answered(uint64_t reply) {
        for (int waits = 0; waits < 500; ++waits) {
            const mpv_event* event = mpv_wait_event(core.handle(), 0.02);
            if (event->event_id != MPV_EVENT_COMMAND_REPLY)
                continue;
            core.noteCommandReply(event->reply_userdata);
            if (event->reply_userdata == reply)
                return true;
        }
        return false;
    }

    MpvCore core;
    SeekRedraws redraws{
        {[this] { return core.pictureRequestsAsked(); }, [this] { return core.pictureRequestsAllRun(); }}};
};

TEST_F(SeekRedrawsTest, ARedrawIsLeftOutOnlyDuringASeekWithNothingNewAsked) {
    // Each case starts from a picture drawn after everything asked had run, and ends with the redraw's
    // verdict. A case may ask, answer, draw and seek on its way; a seek's answer comes after the verdict.
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        bool seeking;
        bool leftOut;
        bool answerAfter = false;
    } const cases[] = {
        {"nothing asked, during a seek", [] {}, true, true},
        {"nothing asked, no seek", [] {}, false, false},
        {"a seek asked",
         [&] {
             core.commandAsync({"seek", "0", "absolute+exact"}, kReply);
         },
         true, true},
        {"the decoder's settings set (for frames to come)",
         [&] {
             core.commandAsync({"set", "vd-lavc-threads", "3"}, kReply);
             core.commandAsync({"set", "hwdec", "no"}, kReply);
             ASSERT_TRUE(answered(kReply) && answered(kReply));
         },
         true, true},
        {"a write done", [&] { core.setDouble("volume", 40); }, true, false},
        {"a command answered, not drawn since",
         [&] {
             core.commandAsync({"set", "volume", "30"}, kReply);
             ASSERT_TRUE(answered(kReply));
         },
         true, false},
        {"a command answered, then drawn",
         [&] {
             core.commandAsync({"set", "volume", "20"}, kReply);
             ASSERT_TRUE(answered(kReply));
             redraws.drawing();
         },
         true, true},
        {"a command drawn before its answer",
         [&] {
             core.commandAsync({"set", "volume", "10"}, kReply);
             redraws.drawing();
             ASSERT_TRUE(answered(kReply));
         },
         true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_TRUE(core.pictureRequestsAllRun().has_value());
        redraws.drawing();
        each.meanwhile();
        if (each.seeking)
            redraws.seekSent();
        EXPECT_EQ(redraws.redrawShowsNothingNew(), each.leftOut);
        redraws.seeksOver();
        EXPECT_FALSE(redraws.redrawShowsNothingNew()) << "a redraw after the seek is drawn";
        if (each.answerAfter) {
            ASSERT_TRUE(answered(kReply)) << "the next case starts with nothing on its way";
        }
    }
}

// The statistics page is drawn by another of the core's clients, which asks nothing through this one.
TEST_F(SeekRedrawsTest, EveryRedrawIsDrawnWhileAnotherClientDrawsOverThePicture) {
    redraws.drawing();
    redraws.seekSent();
    ASSERT_TRUE(redraws.redrawShowsNothingNew());
    redraws.setOtherClientDraws(true);
    EXPECT_FALSE(redraws.redrawShowsNothingNew());
    redraws.setOtherClientDraws(false);
    EXPECT_TRUE(redraws.redrawShowsNothingNew());
}

// A command the core refused at once, and the commands a core took down with it, are not awaited for ever.
TEST_F(SeekRedrawsTest, ACommandNeverAnsweredIsNotAwaitedOnceTheCoreIsGone) {
    core.commandAsync({"set", "volume", "50"}, kReply);
    EXPECT_FALSE(core.pictureRequestsAllRun().has_value());
    core.destroy();
    EXPECT_EQ(core.pictureRequestsAllRun(), core.pictureRequestsAsked());
}

}  // namespace
