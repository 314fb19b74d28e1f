// The navigation submenu of the main menu: previous and next part, the titles, chapters or bookmarks
// to jump to, the camera angles and the disc menu commands of the entry that plays.
#pragma once

class QMenu;

namespace qv {

class TFullPopupMenu;

void AddNavigationMenu(TFullPopupMenu& m, QMenu* pmi);

}  // namespace qv
