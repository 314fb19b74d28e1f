// The playlist menu: shown alone over the playlist and as the Playlist submenu of the main menu; the
// user's own code list ("Popup.PlayList.Items") replaces it when "Popup.EnableCustomPL" is set.
#pragma once

class QMenu;

namespace qv {

class TFullPopupMenu;

void SetPlayListMenu(TFullPopupMenu& m);
void AddPlayListMenu(TFullPopupMenu& m, QMenu* mi);

}  // namespace qv
