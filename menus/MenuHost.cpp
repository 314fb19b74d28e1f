/*
 * Both members only hand their own qualified name to NotBuilt and return nothing.
 */
#include "menus/MenuHost.h"

#include "foundation/NotBuilt.h"

namespace qv {

void TMenuHost::LoadFavorite() {
    NotBuilt(QStringLiteral("TMenuHost::LoadFavorite"));
}

void TMenuHost::ShowAutoSeek() {
    NotBuilt(QStringLiteral("TMenuHost::ShowAutoSeek"));
}

}  // namespace qv
