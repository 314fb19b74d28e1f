// The fixed quick menus of two skin buttons: the installed skins (the About button) and the four
// stay-on-top modes.
#pragma once

namespace qv {

class TFullPopupMenu;
class TMenuItem;

void SetQuickSkin(TFullPopupMenu& m);
void OnItemClickSkin(TFullPopupMenu& m, TMenuItem& item);
void SetQuickOnTop(TFullPopupMenu& m);

}  // namespace qv
