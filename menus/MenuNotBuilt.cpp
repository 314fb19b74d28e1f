/*
 * Logs a name through the host the first time; one static set serves all hosts.
 */
#include "menus/MenuNotBuilt.h"

#include <QSet>

namespace qv {

void MenuNotBuilt(TMenuHost& host, const QString& name) {
    static QSet<QString> reported;
    if (reported.contains(name))
        return;
    reported.insert(name);
    host.Log(QStringLiteral("not built: ") + name);
}

}  // namespace qv
