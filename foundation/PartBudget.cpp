/*
 * Cuts long work into timed slices: Run restarts the clock, then alternates one step with a look
 * at the elapsed time, so a step is never interrupted and a slow one can overrun the budget.
 */
#include "foundation/PartBudget.h"

#include <QElapsedTimer>
#include <utility>

namespace qv {

TPartBudget::TPartBudget(qint64 budgetNs, TClock clock) : FBudgetNs(budgetNs), FClock(std::move(clock)) {
    Restart();
}

void TPartBudget::Restart() {
    FStartNs = FClock();
}

bool TPartBudget::Spent() const {
    return FClock() - FStartNs >= FBudgetNs;
}

bool TPartBudget::Run(const std::function<bool()>& step, const std::function<bool()>& stopNow) {
    Restart();
    while (!step()) {
        // Reached only after a step that left work over, so work finished by a slow last step
        // still returns true.
        if (Spent() || (stopNow && stopNow()))
            return false;
    }
    return true;
}

qint64 TPartBudget::MonotonicNs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed();
}

}  // namespace qv
