/*
 * Wraps the text stored under a command's "Command.<code>" key in dashes for a heading.
 */
#include "menus/MenuState.h"

#include "core/QVCore.h"

namespace qv {

QString HeadingText(const TMenuRoles& host, int code) {
    return QStringLiteral("- ") + ClsText(host.Settings.Lang(QStringLiteral("Command.%1").arg(code))) +
           QStringLiteral(" -");
}

}  // namespace qv
