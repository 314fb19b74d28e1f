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

void OnItemClickPosDur(TFullPopupMenu& m, TMenuItem&) {
    NotBuilt(QStringLiteral("TFullPopupMenu::OnItemClickPosDur"));
    m.EndClick(QStringLiteral("__Disable"));
}

void OnItemClickReg(TFullPopupMenu& m, TMenuItem&) {
    NotBuilt(QStringLiteral("TFullPopupMenu::OnItemClickReg"));
    m.EndClick(QStringLiteral("__Disable"));
}

}  // namespace

TFamilyHandler NotBuiltFamilyHandler(const QString& family) {
    if (family == QLatin1String("AdvDir"))
        return OnItemClickAdvDir;
    if (family == QLatin1String("PosDur"))
        return OnItemClickPosDur;
    if (family == QLatin1String("Reg"))
        return OnItemClickReg;
    return nullptr;
}

void SetReg(TFullPopupMenu& m) {
    NotBuilt(QStringLiteral("TFullPopupMenu::SetReg"));
    EmptyMenu(m);
}

void SetPosDur(TFullPopupMenu& m) {
    NotBuilt(QStringLiteral("TFullPopupMenu::SetPosDur"));
    EmptyMenu(m);
}

void SetAdvDir(TFullPopupMenu& m) {
    NotBuilt(QStringLiteral("TFullPopupMenu::SetAdvDir"));
    EmptyMenu(m);
}

}  // namespace qv
