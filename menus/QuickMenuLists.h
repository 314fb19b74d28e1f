// The quick menus of the skin buttons, described by the preference strings "Popup.<name>.Items": codes
// separated by ";" (a command code, -1 for a separator, or a composite code from 3000 to 3420 that adds
// settings entries, captions or a generated list), switched on by "Popup.<name>.Enabl".
#pragma once

#include <QList>
#include <QString>

class QMenu;

namespace qv {

class TFullPopupMenu;
struct TMenuState;

// The codes of an Items text in order: split at ";" outside double quotes, each part read as a
// decimal integer (leading zeros allowed); a part that is not a number reads as 0.
QList<int> ParseQuickMenuList(const QString& items);
// The list a skin button's command shows as its quick menu; empty for a command without one.
QString QuickMenuListName(int command);
// Whether a command code is offered as a plain command item, and its enabled state then.
bool IsQuickMenuCommand(int code);
bool QuickMenuCommandEnabled(int code, const TMenuState& state, bool historyOn, bool recentMedia);

// The quick menu of the skin button whose command is ind, in the menu's top level.
void SetQuickCustom(TFullPopupMenu& m, int ind);
// Appends the items of the code list under mi.
void CustomMenu(TFullPopupMenu& m, QMenu* mi, const QString& items);

}  // namespace qv
