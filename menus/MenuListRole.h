// What the menus read and change of the playlist: its entries, the selection and the play mark, the
// playing entry's bookmarks, and the list's file.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// The playing entry as the menus see it.
struct TMenuEntry {
    bool IsDVD = false, IsBD = false, IsDVD_ISO = false;
    QStringList BookmarkTitles;
    int BookmarkPlayingIndex = -1;  // the last bookmark at or before the play position
};

class TMenuListRole {
public:
    virtual ~TMenuListRole() = default;

    virtual int PlCount() const = 0;
    virtual int PlSelIndex() const = 0;
    virtual int PlPlayPos() const = 0;
    // The entry at the play mark while a file is loaded.
    virtual std::optional<TMenuEntry> PlayingMenuEntry() = 0;
    virtual bool PlEntryBroken(int index) = 0;
    // False when the playlist refused (a file is being opened).
    virtual bool PlDeleteEntry(int index) = 0;
    virtual void PlRepaint() = 0;
    virtual void PlSetCurrentBookmark() = 0;
    virtual qint64 BookmarkPosition(int index) = 0;
    // Plays the recent-media list's entry.
    virtual void MHPlaySel(int index) = 0;
    // The open dialog that adds files to the playlist.
    virtual void PlayListAddFiles() = 0;
    virtual void SavePlayList() = 0;
    // Clears the playlist and loads the playlist file; false (nothing changed) while the playlist
    // refuses to be cleared.
    virtual bool PlLoadFile(const QString& qvpFile) = 0;
};

}  // namespace qv
