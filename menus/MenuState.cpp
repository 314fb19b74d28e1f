#include "menus/MenuState.h"

#include "core/QVCore.h"

namespace qv {

QString HeadingText(TMenuHost& host, int code) {
    return QStringLiteral("- ") + ClsText(host.Lang(QStringLiteral("Command.%1").arg(code))) +
           QStringLiteral(" -");
}

}  // namespace qv
