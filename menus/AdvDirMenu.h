// The directory panel's menu: folder favourites, the user's folder, the panel's settings, repeat and
// shuffle modes, the folder shuffle, station files, deleting, renaming and queueing files.
#pragma once

namespace qv {

class TFullPopupMenu;
class TMenuItem;

void SetAdvDir(TFullPopupMenu& m);
void OnItemClickAdvDir(TFullPopupMenu& m, TMenuItem& item);

}  // namespace qv
