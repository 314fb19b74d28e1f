/*
 * Lowers single threads' priority and provides a shared pool whose idle threads end at once.
 */
#include "foundation/BackgroundWork.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>

namespace qv {

void LowerThisThreadPriority(int niceness) {
    const auto thread = id_t(syscall(SYS_gettid));
    // getpriority may rightly return -1, so only errno, cleared beforehand, tells a failure from a
    // priority.
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    if (errno == 0 && now < niceness)
        setpriority(PRIO_PROCESS, thread, niceness);
}

QThreadPool* BackgroundPool() {
    static QThreadPool pool;
    static const bool endsIdle = (EndThreadsWhenIdle(pool), true);
    (void)endsIdle;
    return &pool;
}

void EndThreadsWhenIdle(QThreadPool& pool) {
    pool.setExpiryTimeout(0);
}

}  // namespace qv
