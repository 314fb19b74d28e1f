/*
 * Lists playlist and favourites files in a menu and switches to the one clicked. Building fills a
 * path list in the menu object, MasPlList or masFav, and gives each item its position there; the
 * click handler takes that position from HelpContext, looks up the path, acts on it and empties
 * the list. Items and list therefore have to be built together and in the same order.
 */
#include "menus/PlayListFileMenus.h"

#include <QDir>
#include <QFileInfo>

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "menus/FullPopupMenu.h"

namespace qv {

namespace {

// The files of the folder whose extension is ext, in the order the folder lists them.
QStringList FilesWithExtension(const QString& folder, const QString& ext) {
    QStringList files;
    const QDir dir(folder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        // The suffix is what follows the last dot and case is ignored, so "Rock.Live.QVP" matches
        // "qvp".
        if (f.suffix().compare(ext, Qt::CaseInsensitive) == 0)
            files << f.fileName();
    }
    return files;
}

QString FolderOf(const QString& path) {
    // MyPath brings the folder into the same form as the preference folder, since callers compare
    // the two as plain strings.
    return MyPath(QFileInfo(path).path());
}

}  // namespace

QString ActivePlaylistFile(const QString& stored, const QString& prefsDir) {
    // The file name is appended directly, so prefsDir has to end with a separator.
    return !stored.isEmpty() && QFileInfo(stored).isFile() ? stored : prefsDir + QStringLiteral("QV.qvp");
}

void pr_PL_LIST(TFullPopupMenu& m, QMenu* mi, bool heading) {
    const TMenuRoles& host = m.Host;
    m.TypPopap = QStringLiteral("PL_LIST");
    const QString dir = MyPath(host.Settings.PrefsDir());
    const QString active = ActivePlaylistFile(host.Settings.Snapshot().stLatestPlaylist, dir);
    m.MasPlList.clear();
    // An active playlist outside the folder goes first; one inside is found by the listing below
    // and would otherwise appear twice.
    if (FolderOf(active) != dir)
        m.MasPlList << active;
    for (const QString& name : FilesWithExtension(dir, QStringLiteral("qvp")))
        m.MasPlList << dir + name;
    if (heading)
        m.AddItemAll(mi, host.Settings.Lang(QStringLiteral("PlManager.lblList")), -1, -1, false, false);
    // The shown number is j + 1 but the code stays j. A leading "/" marks a file from elsewhere:
    // "1. /mix.qvp".
    for (int j = 0; j < m.MasPlList.size(); ++j) {
        const QString& path = m.MasPlList[j];
        const QString name =
            (FolderOf(path) != dir ? QStringLiteral("/") : QString()) + QFileInfo(path).fileName();
        m.AddItemAll(mi, QStringLiteral("%1. ").arg(j + 1) + DataCaption(name), -1, j, path == active, true);
    }
}

void OnItemClickPL_LIST(TFullPopupMenu& m, TMenuItem& item) {
    const TMenuRoles& host = m.Host;
    const int j = item.HelpContext;
    if (j >= 0 && j < m.MasPlList.size()) {
        const QString path = m.MasPlList[j];
        TSettingsSnapshot& st = host.Settings.Snapshot();
        if (path != ActivePlaylistFile(st.stLatestPlaylist, MyPath(host.Settings.PrefsDir()))) {
            // The current list is saved before the new one replaces it. The path is stored only
            // after a successful load, so a refused load leaves the setting on the old file.
            host.List.SavePlayList();
            if (host.List.PlLoadFile(path)) {
                StoreSetting(host.Settings.Prefs(), QStringLiteral("Playlist.LatestActivePlaylist"),
                             st.stLatestPlaylist, path);
                host.Window.RefreshCaption();
            } else {
                host.Settings.Log(QStringLiteral("OnItemClickPL_LIST: the playlist is busy, ") + path +
                                  " not loaded");
            }
        }
    }
    m.MasPlList.clear();
    m.EndClick(QStringLiteral("__Disable"));
}

void SetFavorite(TFullPopupMenu& m) {
    const TMenuRoles& host = m.Host;
    TSettingsSnapshot& st = host.Settings.Snapshot();
    m.Clear();
    m.TypPopap = QStringLiteral("Favorite");
    const QString dir = MyPath(host.Settings.PrefsDir());
    auto add = [&](const QString& path) {
        // Appending first makes size - 1 the position of this path: 0 for the first one.
        m.masFav << path;
        m.AddItemAll(m.Items(), DataCaption(path), -1, int(m.masFav.size()) - 1,
                     st.stFavoriteName.compare(path, Qt::CaseInsensitive) == 0, true);
    };
    m.masFav.clear();
    add(dir + QStringLiteral("Favorite.ini"));
    const QString history = st.stHistoryPathName;
    if (!history.isEmpty() && QFileInfo(dir + history).isFile())
        add(dir + history);
    const QString user = st.stPathUserFavorites;
    const QString folder = user.isEmpty() ? dir : MyPath(user);
    for (const QString& name : FilesWithExtension(folder, QStringLiteral("FAV"))) {
        // Keeps the history file from being listed twice when the scanned folder is dir; only the
        // bare name is compared, case included.
        if (name != history)
            add(folder + name);
    }
}

void OnItemClickFavorite(TFullPopupMenu& m, TMenuItem& item) {
    const TMenuRoles& host = m.Host;
    const int j = item.HelpContext;
    if (j >= 0 && j < m.masFav.size()) {
        // The choice is stored first because LoadFavorite takes no path and loads the file now
        // chosen.
        StoreSetting(host.Settings.Prefs(), QStringLiteral("OpenWin.Favorites.FavoriteName"),
                     host.Settings.Snapshot().stFavoriteName, m.masFav[j]);
        host.Window.LoadFavorite();
    }
    m.masFav.clear();
    m.EndClick(QStringLiteral("__Disable"));
}

}  // namespace qv
