#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "foundation/BackgroundWork.h"

namespace {

int ThisThreadNiceness() {
    return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
}

}  // namespace

// Background work runs below the caller's priority, and the caller's thread keeps its own.
TEST(BackgroundWork, RunsBelowTheCallersPriority) {
    const int before = ThisThreadNiceness();
    const int inWork = qv::RunInBackground([] { return ThisThreadNiceness(); }).result();
    EXPECT_EQ(inWork, std::max(qv::kBackgroundNiceness, before));
    EXPECT_EQ(ThisThreadNiceness(), before) << "the calling thread was lowered too";
}

// A thread lowered further already (the file checks run at the lowest priority) is not raised.
TEST(BackgroundWork, AThreadIsLoweredNeverRaised) {
    int lowest = -100, kept = -100;
    std::thread([&] {
        qv::LowerThisThreadPriority(19);
        lowest = ThisThreadNiceness();
        qv::LowerThisThreadPriority(qv::kBackgroundNiceness);
        kept = ThisThreadNiceness();
    }).join();
    EXPECT_EQ(lowest, 19);
    EXPECT_EQ(kept, 19);
}

// A lowered thread left waiting would keep a busy machine's process from ending until it ran again: the
// pool's thread ends once its work is done.
TEST(BackgroundWork, ALoweredThreadEndsWithItsWork) {
    const auto worker = qv::RunInBackground([] { return pid_t(syscall(SYS_gettid)); }).result();
    const std::string task = "/proc/self/task/" + std::to_string(worker);
    for (int i = 0; i < 2000 && access(task.c_str(), F_OK) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a hang guard only, well under
                                                                     // the toolkit's idle time of 30 s
    EXPECT_NE(access(task.c_str(), F_OK), 0) << "the lowered thread still waits for work";
}
