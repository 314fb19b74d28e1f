// A mirrored property that the program writes (the pause flag above all): the interface reads the written
// value at once, and a change report that the event thread took from the core before the write, and hands
// over after it, must not put the old value back while the core plays on with the new one.
#include <gtest/gtest.h>

#include "renderer/MpvCore.h"

namespace {

// A flag's change report as the core hands it to the event thread.
class FlagReport {
public:
    FlagReport(const char* name, bool value) : flag_(value ? 1 : 0) {
        event_.name = name;
        event_.format = MPV_FORMAT_FLAG;
        event_.data = &flag_;
    }
    FlagReport(const FlagReport&) = delete;
    FlagReport& operator=(const FlagReport&) = delete;

    const mpv_event_property& event() const { return event_; }

private:
    int flag_;
    mpv_event_property event_{};
};

}  // namespace

TEST(MpvCoreMirror, AReportTakenBeforeAWriteDoesNotUndoIt) {
    struct Case {
        const char* name;
        bool before;
    } const cases[] = {{"unpaused after the open's pause", true}, {"paused while playing", false}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        MpvCore core;
        ASSERT_TRUE(core.create({{"vo", "null"}, {"ao", "null"}, {"idle", "yes"}}));
        core.mirror("pause", MPV_FORMAT_FLAG);
        const FlagReport old("pause", each.before);
        core.noteChange(old.event());
        ASSERT_EQ(core.latestFlag("pause"), each.before);

        // The event thread has taken the core's report of the old value; the interface writes the new
        // one before that report is handed over.
        ASSERT_TRUE(core.setFlag("pause", !each.before));
        core.noteChange(old.event());
        EXPECT_EQ(core.latestFlag("pause"), !each.before) << "the old report put the old value back";
        EXPECT_EQ(core.getFlag("pause"), !each.before);

        // The core answers the read asked after the write; a report came meanwhile, so it is asked again.
        const FlagReport written("pause", !each.before);
        core.noteReply(MpvCore::kRefreshReplies + 1, written.event());
        core.noteReply(MpvCore::kRefreshReplies + 2, written.event());
        EXPECT_EQ(core.latestFlag("pause"), !each.before);

        // Answered, the mirror follows the core's reports again.
        core.noteChange(old.event());
        EXPECT_EQ(core.latestFlag("pause"), each.before);
    }
}
