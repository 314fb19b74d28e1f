// The playlist as the context menus read and change it.
#include "mainwindow/MainPlayList.h"

#include "core/AppLogic.h"
#include "core/QVCore.h"
#include "foundation/FileNameBytes.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"

namespace qv {

std::optional<TMenuEntry> TMainPlayList::PlayingMenuEntry() {
    const TPlayEntry* e = PlayingEntry();
    if (!e)
        return std::nullopt;
    TMenuEntry entry;
    entry.IsDVD = e->IsDVD;
    entry.IsBD = e->IsBD;
    entry.IsDVD_ISO = e->IsDVD_ISO;
    const qint64 pos = Window.Playback().Position();
    for (int i = 0; i < e->Bookmarks.size(); ++i) {
        entry.BookmarkTitles << e->Bookmarks[i].Title;
        if (e->Bookmarks[i].Pos <= pos)
            entry.BookmarkPlayingIndex = i;
    }
    return entry;
}

bool TMainPlayList::PlEntryBroken(int index) {
    return index >= 0 && index < PlCount() && FPlayList->Entries[index]->IsBroken;
}

bool TMainPlayList::PlDeleteEntry(int index) {
    if (PlBusy() || index < 0 || index >= PlCount())
        return false;
    FPlayList->DeleteEntry(index);
    return true;
}

void TMainPlayList::PlRepaint() {
    Roles.View.PlRepaint();
}

void TMainPlayList::PlSetCurrentBookmark() {
    Roles.View.PlSetCurrentBookmark();
}

qint64 TMainPlayList::BookmarkPosition(int index) {
    const TPlayEntry* e = PlayingEntry();
    return e && index >= 0 && index < e->Bookmarks.size() ? e->Bookmarks[index].Pos : 0;
}

void TMainPlayList::PlayListAddFiles() {
    if (Core && Core->AppLogic())
        Core->AppLogic()->PlayListAddFiles();
}

void TMainPlayList::SavePlayList() {
    if (Core)
        Core->SavePlayList();
}

bool TMainPlayList::PlLoadFile(const QString& qvpFile) {
    // A file being opened keeps its playlist: loading another now would merge the two.
    if (PlBusy())
        return false;
    if (!qv::LocalIsFile(qvpFile))
        return false;
    PlClear();
    // As a list opened: a long one is read on a worker first and comes in parts.
    FPlayList->AddWhenListIn([this, qvpFile] { PlAddList({qvpFile}); }, {qvpFile});
    return true;
}

}  // namespace qv
