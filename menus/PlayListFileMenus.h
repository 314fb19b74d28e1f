// The lists of files a menu switches: the playlist files kept in the preference folder (and the
// active playlist when it lies elsewhere), and the folder-bookmark files.
#pragma once

#include <QString>

class QMenu;

namespace qv {

class TFullPopupMenu;
class TMenuItem;

// The active playlist file: the stored one when it exists, else "QV.qvp" of the preference folder.
QString ActivePlaylistFile(const QString& stored, const QString& prefsDir);

void pr_PL_LIST(TFullPopupMenu& m, QMenu* mi, bool heading);
void OnItemClickPL_LIST(TFullPopupMenu& m, TMenuItem& item);
void SetFavorite(TFullPopupMenu& m);
void OnItemClickFavorite(TFullPopupMenu& m, TMenuItem& item);

}  // namespace qv
