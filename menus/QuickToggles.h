// The settings the quick menus toggle: the audio switcher and its normalization, speed-play options,
// the expert keypad keys and their mode, the add-files dialog kind, removal of missing entries, the
// cover picture, external subtitles only, playlist hints, and the end-of-playlist power actions.
#pragma once

namespace qv {

class TFullPopupMenu;
class TMenuItem;

void OnItemClick3000(TFullPopupMenu& m, TMenuItem& item);
void OnItemClickSCHEDULER(TFullPopupMenu& m, TMenuItem& item);
void OnItemClickRejimNumKey(TFullPopupMenu& m, TMenuItem& item);

}  // namespace qv
