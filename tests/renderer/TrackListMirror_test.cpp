// The track list as the interface reads it while the program's own switches are answered by the player
// core: from the mirror, without waiting for the core, once the mirror knows an answer newer than the switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "renderer/MpvCore.h"

namespace {

// A list as the core reports it; strings stand for the tracks.
class ReportedList {
public:
    explicit ReportedList(std::vector<std::string> items) : items_(std::move(items)) {
        for (std::string& item : items_) {
            mpv_node node{};
            node.format = MPV_FORMAT_STRING;
            node.u.string = item.data();
            nodes_.push_back(node);
        }
        list_.num = int(nodes_.size());
        list_.values = nodes_.data();
        node_.format = MPV_FORMAT_NODE_ARRAY;
        node_.u.list = &list_;
        event_.name = "track-list";
        event_.format = MPV_FORMAT_NODE;
        event_.data = &node_;
    }
    ReportedList(const ReportedList&) = delete;
    ReportedList& operator=(const ReportedList&) = delete;

    const mpv_event_property& event() const { return event_; }
    QVariant value() const { return MpvCore::fromNode(node_); }

private:
    std::vector<std::string> items_;
    std::vector<mpv_node> nodes_;
    mpv_node_list list_{};
    mpv_node node_{};
    mpv_event_property event_{};
};

int64_t TrackListReads() {
    return MpvCore::coreReads("track-list");
}

struct SwitchCase {
    const char* name;
    bool (*write)(MpvCore&);
    int64_t
        readsBeforeTheAnswer;  // the mirror applies a switch of one track; another write waits for the core
};

const SwitchCase kSwitches[] = {
    {"a subtitle track chosen", [](MpvCore& core) { return core.setInt("sid", 1); }, 0},
    {"the subtitle languages", [](MpvCore& core) { return core.setString("slang", QStringLiteral("eng")); },
     1},
};

}  // namespace

TEST(TrackListMirror, AReportWhileASwitchIsAnsweredKeepsTheAnswerUntilTheNextOne) {
    for (const SwitchCase& each : kSwitches) {
        SCOPED_TRACE(each.name);
        MpvCore core;
        ASSERT_TRUE(core.create({{"vo", "null"}, {"ao", "null"}, {"idle", "yes"}}));
        core.mirrorFollowingCommands("track-list", MPV_FORMAT_NODE);
        const ReportedList known({"known"});
        core.noteChange(known.event());

        const int64_t readsAtStart = TrackListReads();
        ASSERT_TRUE(each.write(core));
        core.latestNode("track-list");
        EXPECT_EQ(TrackListReads() - readsAtStart, each.readsBeforeTheAnswer);

        // A report comes while the answer is on its way; the answer then comes, and the core is asked again.
        const ReportedList meanwhile({"meanwhile"});
        core.noteChange(meanwhile.event());
        const ReportedList answer({"answer", "switched"});
        core.noteReply(MpvCore::kRefreshReplies + 1, answer.event());
        const int64_t readsAtTheAnswer = TrackListReads();
        EXPECT_EQ(core.latestNode("track-list"), answer.value());
        EXPECT_EQ(TrackListReads(), readsAtTheAnswer) << "the interface waited for the core's second answer";

        const ReportedList second({"second", "switched"});
        core.noteReply(MpvCore::kRefreshReplies + 2, second.event());
        EXPECT_EQ(core.latestNode("track-list"), second.value());
        const ReportedList later({"later"});
        core.noteChange(later.event());
        EXPECT_EQ(core.latestNode("track-list"), later.value());
        EXPECT_EQ(TrackListReads(), readsAtTheAnswer);
    }
}
