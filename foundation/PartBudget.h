#pragma once
// Long work on the interface thread (a long list's entries, a big folder's files) is done in parts, one
// per turn of the event loop. A part is cut by the time it took, not by a count of items: on a busy
// machine the thread waits for a core now and then, and a part of a fixed size would then hold the window
// for several times as long as it costs.
#include <QtGlobal>
#include <functional>

namespace qv {

class TPartBudget {
public:
    using TClock = std::function<qint64()>;  // a monotonic time in nanoseconds
    // The longest a part holds the interface thread: short beside the 100 ms the window may wait, so that
    // a wait for a core on top of it still leaves the window answering in time.
    static constexpr qint64 kPartNs = 6'000'000;

    explicit TPartBudget(qint64 budgetNs = kPartNs, TClock clock = MonotonicNs);

    // The budget begins again now.
    void Restart();
    bool Spent() const;
    // Runs `step` (which does a small piece and says whether all is done) until all is done (true), or the
    // budget is spent or `stopNow` says so (false). The step runs at least once, so each part moves the
    // work on.
    bool Run(const std::function<bool()>& step, const std::function<bool()>& stopNow = {});

    static qint64 MonotonicNs();

private:
    qint64 FBudgetNs;
    TClock FClock;
    qint64 FStartNs = 0;
};

}  // namespace qv
