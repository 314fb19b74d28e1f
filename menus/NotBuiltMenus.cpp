/*
 * Reports the AdvDir menu and its clicks through NotBuilt, then leaves the menu empty and not
 * visible, or ends the click as other handlers do.
 */
#include "menus/NotBuiltMenus.h"

#include "foundation/NotBuilt.h"
#include "menus/FullPopupMenu.h"

namespace qv {

namespace {

void EmptyMenu(TFullPopupMenu& m) {
    m.Clear();
    m.Visible = false;
}

void OnItemClickAdvDir(TFullPopupMenu& m, TMenuItem&) {
    NotBuilt(QStringLiteral("TFullPopupMenu::OnItemClickAdvDir"));
    m.EndClick(QStringLiteral("__Disable"));
}

}  // namespace

TFamilyHandler NotBuiltFamilyHandler(const QString& family) {
    if (family == QLatin1String("AdvDir"))
        return OnItemClickAdvDir;
    // Callers have to test for null before calling the result.
    return nullptr;
}

void SetAdvDir(TFullPopupMenu& m) {
    NotBuilt(QStringLiteral("TFullPopupMenu::SetAdvDir"));
    EmptyMenu(m);
}

}  // namespace qv
