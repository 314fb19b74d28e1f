#include "menus/NotBuiltMenus.h"

#include "menus/FullPopupMenu.h"
#include "menus/MenuNotBuilt.h"

namespace qv {

namespace {

template <const char* Name>
void NotBuiltClick(TFullPopupMenu& m, TMenuItem&) {
    MenuNotBuilt(m.Host, QLatin1String(Name));
    m.EndClick(QStringLiteral("__Disable"));
}

constexpr char kAdvDir[] = "TFullPopupMenu::OnItemClickAdvDir";
constexpr char kPosDur[] = "TFullPopupMenu::OnItemClickPosDur";
constexpr char kReg[] = "TFullPopupMenu::OnItemClickReg";

void EmptyMenu(TFullPopupMenu& m, const char* name) {
    MenuNotBuilt(m.Host, QLatin1String(name));
    m.Clear();
    m.Visible = false;
}

}  // namespace

TFamilyHandler NotBuiltFamilyHandler(const QString& family) {
    if (family == QLatin1String("AdvDir"))
        return NotBuiltClick<kAdvDir>;
    if (family == QLatin1String("PosDur"))
        return NotBuiltClick<kPosDur>;
    if (family == QLatin1String("Reg"))
        return NotBuiltClick<kReg>;
    return nullptr;
}

void SetReg(TFullPopupMenu& m) {
    EmptyMenu(m, "TFullPopupMenu::SetReg");
}

void SetPosDur(TFullPopupMenu& m) {
    EmptyMenu(m, "TFullPopupMenu::SetPosDur");
}

void SetAdvDir(TFullPopupMenu& m) {
    EmptyMenu(m, "TFullPopupMenu::SetAdvDir");
}

}  // namespace qv
