// The quick menus whose handlers belong to windows not built yet: the directory browser's menu. It
// reports itself as not built.
#pragma once

#include <QString>

namespace qv {

class TFullPopupMenu;
class TMenuItem;

using TFamilyHandler = void (*)(TFullPopupMenu&, TMenuItem&);

// The click handler of a settings family not built here; none for a family nobody handles.
TFamilyHandler NotBuiltFamilyHandler(const QString& family);

void SetAdvDir(TFullPopupMenu& m);

}  // namespace qv
