// The main context menu: which menu a right click gets (a window's request, the quick menu of a skin
// button or of a control whose hint names a command, the playlist menu, or the full menu of every
// command grouped by category), and the full menu itself.
#pragma once

#include <QString>
#include <utility>

#include "menus/MenuHost.h"

class QMenu;

namespace qv {

class TFullPopupMenu;

// What a right click on a control asks for.
struct TControlChoice {
    enum TAction {
        FullMenu,   // not a control of the tables: the full menu
        Nothing,    // a skin button or hinted control the tables do not list: no menu
        Custom,     // the quick menu of Code
        QuickMenu,  // the filters button's menu
        OnTop,      // the stay-on-top modes
        Skin,       // the installed skins
        PlayList,   // the playlist menu
        Info,       // no menu; the one-line information runs at once
        Run,        // no menu; command Code runs at once
    };
    TControlChoice(TAction action = FullMenu, int code = 0, QString logTag = {})
        : Action(action), Code(code), LogTag(std::move(logTag)) {}
    TAction Action;
    int Code;
    QString LogTag;  // logged when a Run action ends
};

// The choice for a control under the cursor (the playlist bottom bar and "no control" aside).
TControlChoice ChooseForControl(const TPopupTarget& target, bool skinLoaded);

// Builds the menu a right click at the target asks for (possibly none, possibly running a command).
void SetFullMenu(TFullPopupMenu& m, const TPopupTarget& target);
// The full menu of every command by category.
void BuildFullMenu(TFullPopupMenu& m);

}  // namespace qv
