#pragma once

#include <QString>

#include "menus/MenuHost.h"

namespace qv {

// Reports once per run that a menu or handler is not built yet.
void MenuNotBuilt(TMenuHost& host, const QString& name);

}  // namespace qv
