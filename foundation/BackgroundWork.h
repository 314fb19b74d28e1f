#pragma once
// Long work handed to workers (reading a long list, walking a folder, listing a folder for a picker) runs
// on a pool of its own, whose threads have a lower priority than the interface thread and playback: on a
// busy machine those come first, and the work, which the window does not wait for, takes longer.
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace qv {

inline constexpr int kBackgroundNiceness = 5;

// Lowers the calling thread's priority for the rest of its life to `niceness` (an unprivileged thread
// cannot raise it again); a thread as low already is left as it is.
void LowerThisThreadPriority(int niceness);

QThreadPool* BackgroundPool();

// A pool whose threads are lowered ends each thread as soon as it has no work: left waiting, a lowered
// thread keeps the process from ending on a busy machine until it has run once more, seconds later.
void EndThreadsWhenIdle(QThreadPool& pool);

template <typename Work>
auto RunInBackground(Work work) {
    return QtConcurrent::run(BackgroundPool(), [work = std::move(work)]() mutable {
        LowerThisThreadPriority(kBackgroundNiceness);
        return work();
    });
}

}  // namespace qv
