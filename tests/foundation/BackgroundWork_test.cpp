#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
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
