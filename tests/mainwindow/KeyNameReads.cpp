/*
 * Holds a table of source files that still read preferences by key name, each with a number of
 * reads and the reason they remain. The reasons are shared texts, so files in the same situation
 * point to the same constant. The table is handed out as a read-only span.
 */
#include "KeyNameReadCheck.h"

namespace qv {

namespace {

// For files whose reads wait on nothing else.
constexpr const char* kNotYetMoved = "reads its settings by key name; not yet moved to the settings snapshot";
// These reads depend on the writers: a value written by name alone does not reach the snapshot, so
// reading it there could give an old one.
constexpr const char* kWrittenByName =
    "reads keys that other units write by name without the snapshot (the speed rate, the folder view's "
    "switch, the scheduler, stay on top, repeat, shuffle, the media folder); moves when they keep it too";
constexpr const char* kStartUp =
    "the start reads before the snapshot is loaded (preference file, language, skin, instance rule) and "
    "keys written by name elsewhere; the rest not yet moved";
// The key comes from the caller, so such a read can go only after its callers stop passing keys.
constexpr const char* kForwards =
    "reads by the key its callers give (a host's or a local helper's read by name); goes with them";

// Sorted by path. Lower a count as reads move to the snapshot; take a file off at zero.
const TKeyNameReads kFiles[] = {
    {"browse/formOpenDialog.cpp", 1, kWrittenByName},
    {"core/AppLogic.cpp", 2, kWrittenByName},
    {"core/CorePlayListHost.cpp", 2, kForwards},
    {"core/QVCore.cpp", 31, kStartUp},
    {"core/SchedulerState.cpp", 11, kWrittenByName},
    {"foundation/FontHelper.cpp", 1, kForwards},
    {"mainwindow/HistoryWindowHost.cpp", 1, kForwards},
    {"mainwindow/KeyHost.cpp", 2, kNotYetMoved},
    {"mainwindow/LogFileSwitch.cpp", 1, kNotYetMoved},
    {"mainwindow/MainFormPlayerHost.cpp", 1, kForwards},
    {"mainwindow/PlayListWindows.cpp", 1, kNotYetMoved},
    {"mainwindow/PlaybackDialogs.cpp", 1, kNotYetMoved},
    {"mainwindow/VisualSwitch.cpp", 2, kNotYetMoved},
    {"playback/PlayerHost.cpp", 3, kForwards},
    {"playback/frSubtitles.cpp", 2, kNotYetMoved},
};

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run and callers own
// nothing.
std::span<const TKeyNameReads> FilesReadingByKeyName() {
    return kFiles;
}

}  // namespace qv
