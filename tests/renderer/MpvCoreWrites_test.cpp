// Writes sent to the player core without waiting for it: the interface never waits for a busy core, a
// mirrored property answers with the written value at once, and the core has every value once it answers.
#include <gtest/gtest.h>

#include "renderer/MpvCore.h"

namespace {

// Hands the core's answers to the writes to `core` until `count` have come; the answers that were
// refusals.
int AnswerWrites(MpvCore& core, int count) {
    int refused = 0;
    for (int answered = 0; answered < count;) {
        const mpv_event* event = mpv_wait_event(core.handle(), 5.0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        if (event->event_id != MPV_EVENT_SET_PROPERTY_REPLY)
            continue;
        core.noteCommandReply(event->reply_userdata, event->error);
        ++answered;
        refused += event->error < 0 ? 1 : 0;
    }
    return refused;
}

}  // namespace

TEST(MpvCoreWrites, AWriteSentWithoutWaitingIsTheCoresOnceAnswered) {
    MpvCore core;
    ASSERT_TRUE(core.create({{"vo", "null"}, {"ao", "null"}, {"idle", "yes"}}));
    core.mirror("pause", MPV_FORMAT_FLAG);
    const struct {
        const char* name;
        QVariant value;
    } writes[] = {
        {"volume", 40.0},
        {"brightness", qlonglong(-10)},
        {"sub-codepage", QStringLiteral("cp1251")},
        {"keepaspect", false},
        {"pause", false},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.name);
        const int64_t waitsBefore = MpvCore::coreReads(write.name);
        ASSERT_TRUE(core.setSoon(write.name, write.value));
        EXPECT_EQ(MpvCore::coreReads(write.name), waitsBefore) << "the write waited for the core";
    }
    const int64_t optionWaits = MpvCore::coreReads("demuxer-readahead-secs");
    ASSERT_TRUE(core.setOptionSoon("demuxer-readahead-secs", "7"));
    EXPECT_EQ(MpvCore::coreReads("demuxer-readahead-secs"), optionWaits);

    // The mirror answers with the written value before the core has run the write, and until the core has
    // answered every write the picture may still change; a refused write is answered too.
    EXPECT_EQ(core.latestFlag("pause"), false);
    ASSERT_TRUE(core.setSoon("volume", QStringLiteral("loud")));
    EXPECT_FALSE(core.pictureRequestsAllRun().has_value());
    const int sent = int(std::size(writes)) + 2;
    EXPECT_EQ(AnswerWrites(core, sent), 1);
    EXPECT_EQ(core.pictureRequestsAllRun(), core.pictureRequestsAsked());

    for (const auto& write : writes)
        EXPECT_EQ(core.getNode(write.name), write.value) << write.name;
    EXPECT_EQ(core.getNode("options/demuxer-readahead-secs"), QVariant(7.0));
}
