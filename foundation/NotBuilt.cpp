/*
 * Reports go to the thread's innermost probe each time, but to the log only when the text is new
 * to the shared list.
 */
#include "foundation/NotBuilt.h"

#include <QMutex>
#include <QSet>

#include "foundation/MultiLogEx.h"

namespace {

QMutex SeenLock;
QStringList& Seen() {
    static QStringList seen;
    return seen;
}
thread_local NotBuiltProbe* CurrentProbe = nullptr;

}  // namespace

void NotBuilt(const QString& what) {
    if (CurrentProbe)
        CurrentProbe->Record(what);
    {
        // The lock ends with this block, before Log is called.
        QMutexLocker lock(&SeenLock);
        if (Seen().contains(what))
            return;
        Seen() << what;
    }
    ::Log(QStringLiteral("not built: ") + what);
}

QStringList NotBuiltSeen() {
    QMutexLocker lock(&SeenLock);
    return Seen();
}

void ResetNotBuiltSeen() {
    QMutexLocker lock(&SeenLock);
    Seen().clear();
}

// Probes nest through FOuter, so they must be destroyed in reverse order on their own thread.
NotBuiltProbe::NotBuiltProbe() : FOuter(CurrentProbe) {
    CurrentProbe = this;
}

NotBuiltProbe::~NotBuiltProbe() {
    CurrentProbe = FOuter;
}
