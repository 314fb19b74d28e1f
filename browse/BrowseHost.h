// What the open dialogs and pickers need of the program: preferences and texts, the player's loaded
// file, the playlist and its grid, and a message box. The main window implements it.
#pragma once

#include <functional>

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace qv {

class TCorePrefs;
struct TSettingsSnapshot;

class TBrowseHost {
public:
    virtual ~TBrowseHost() = default;

    virtual TCorePrefs& Prefs() = 0;
    virtual TSettingsSnapshot& Snapshot() = 0;
    virtual QString MS(const QString& key) const = 0;
    // The preference folder, with a trailing '/'.
    virtual QString PrefsDir() const = 0;
    // Where an open dialog starts when it has no folder stored or the stored one is gone: the user's
    // videos folder, else the home folder.
    virtual QString DefaultFolder() const = 0;
    virtual void Alert(const QString& text) = 0;
    virtual void Cmd(int code) = 0;
    // The main window's menu of favourites files at the global position (the favourites window's Go
    // button asks for it); choosing one loads it into the favourites window that is open.
    virtual void PopupFavoriteFiles(const QPoint& globalPos) = 0;
    // The command a key name ("Ctrl+B") is bound to; -1 when none.
    virtual int CommandOfKey(const QString& keyName) const = 0;
    // A picture of the skin in use by its name ("Color.FOD_TV"); null when the skin has none.
    virtual QImage SkinImage(const QString& id) const = 0;

    // ---- Player ----
    // The full path of the loaded file; empty when nothing is loaded.
    virtual QString LoadedFileName() const = 0;
    virtual void SubsLoadExternal(const QString& fileName) = 0;

    // ---- Playlist ----
    virtual int PlCount() const = 0;
    virtual void PlClear() = 0;
    // Runs a pick's add (with what follows it) now, or, while another list still comes in, once it is in.
    // `paths`: what the add adds (long list files among them are read on a worker first).
    virtual void AddWhenListIn(std::function<void()> add, const QStringList& paths) = 0;
    // Adds paths (files, folders, playlist files) at the end; filter is the picker's file mask. The index
    // of the entry added for the last path (the last entry when that added nothing), -1 for none.
    virtual int PlAddList(const QStringList& paths, const QString& filter) = 0;
    // The entry the last path of the last PlAddList named (one it added, or one the playlist held already:
    // a list file's first), where it stands now; -1 when that path named none (nothing readable).
    virtual int PlAddNamed() const = 0;
    // The same add for a pick whose first path is to play: the entries a picked list file names that the
    // playlist held already stay where the user put them (they do not gather in the list's order).
    virtual int PlAddListRowsStay(const QStringList& paths) = 0;
    // The entry the first path of the last PlAddList (or PlAddListRowsStay) named, as PlAddNamed.
    virtual int PlFirstAddNamed() const = 0;
    // Adds a folder with its subfolders; the index of the first entry added, -1 for none.
    virtual int PlAddFolder(const QString& folder, const QString& filter) = 0;
    // Adds one file or address; its entry (also an entry that was there already), or -1.
    virtual int PlAddEntry(const QString& path) = 0;
    // Plays an entry from its start; an index outside the playlist plays nothing.
    virtual void PlPlayEntry(int index) = 0;
    // When the last PlAddList or PlAddEntry started a network playlist that is still coming in: plays
    // (or selects) its first entry once it is in, unless something else was chosen meanwhile, and says a
    // list that gives nothing. False when that add started none.
    virtual bool PlWhenListIn(bool play) = 0;
    virtual bool PlIsSubtitle(const QString& path) const = 0;
    virtual bool PlEntryExists(const QString& path) const = 0;
    // The entry of a path (or, with shouldBePlaying, of the entry marked to be played); -1 when none.
    virtual int PlEntryIndex(const QString& path, bool shouldBePlaying) const = 0;
    virtual QString PlPath(int index) const = 0;
    virtual int PlPlayPos() const = 0;
    virtual int PlSelIndex() const = 0;
    virtual void PlSelect(int index) = 0;
    virtual void PlRepaint() = 0;
};

}  // namespace qv
