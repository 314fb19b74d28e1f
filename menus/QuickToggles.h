// The settings the quick menus toggle: the audio switcher and its normalization, speed-play options,
// the expert keypad keys and their mode, the add-files dialog kind, removal of missing entries, the
// cover picture, external subtitles only, playlist hints, and the end-of-playlist power actions.
#pragma once

namespace qv {

class TFullPopupMenu;
struct TMenuRoles;
class TMenuItem;

void OnItemClick3000(TFullPopupMenu& m, TMenuItem& item);
void OnItemClickSCHEDULER(TFullPopupMenu& m, TMenuItem& item);
void OnItemClickRejimNumKey(TFullPopupMenu& m, TMenuItem& item);

// Flips a switch of the settings and stores it under its key; true when it is on now.
bool FlipMenuSetting(const TMenuRoles& host, bool& field, const char* key);

}  // namespace qv
