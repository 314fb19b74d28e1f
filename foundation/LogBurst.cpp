/*
 * Log tallies lines by kind in one hash, which End turns into totals and empties.
 */
#include "foundation/LogBurst.h"

qint64 TLogBurst::Log(const TLog& log, const QString& kind, const QString& line) {
    const qint64 count = ++FCounts[kind];
    if (count <= FShown)
        log(line);
    return count;
}

void TLogBurst::End(const TLog& log) {
    for (auto it = FCounts.cbegin(); it != FCounts.cend(); ++it) {
        // With 3 shown, a count of 5 reports 2 more.
        if (it.value() > FShown)
            log(QString(" ... and %1 more: %2").arg(it.value() - FShown).arg(it.key()));
    }
    FCounts.clear();
}
