// The main window's part in disc navigation: the playing entry's bookmarks, the disc's title text and
// the window after another Blu-ray playlist started.
#include "mainwindow/MainForm.h"
#include "mainwindow/RendererEvents.h"
#include "playback/Player.h"
#include "playlist/PlayList.h"

namespace qv {

QList<TPlayerBookmark> TfrMain::playingBookmarks() const {
    QList<TPlayerBookmark> marks;
    if (const TPlayEntry* e = PlayingEntry()) {
        for (const TBookMark& mark : e->Bookmarks)
            marks.append({mark.Pos, mark.Title});
    }
    return marks;
}

int TfrMain::playingBookmarkIndex() const {
    const TPlayEntry* e = PlayingEntry();
    return e ? e->GetBookmarkPlayingIndex(!FPlayback->LoadedFileName().isEmpty(), globalPos()) : -1;
}

void TfrMain::addPlayingBookmark(qint64 pos, const QString& title) {
    TPlayEntry* e = PlayingEntry();
    if (!e)
        return;
    e->AddTitledBookMark(pos, title, QString(), false);
    FPlayList->RefreshBookmarksData();
    PlRepaint();
}

void TfrMain::clearPlayingBookmarks() {
    TPlayEntry* e = PlayingEntry();
    if (!e)
        return;
    for (int i = int(e->Bookmarks.size()) - 1; i >= 0; --i)
        e->DeleteBookMark(i);
    FPlayList->RefreshBookmarksData();
    PlRepaint();
}

QString TfrMain::dvdCurrentTitle() const {
    return FEvents ? FEvents->dvdCurrentTitle : QString();
}

void TfrMain::discPlaylistOpened() {
    FPlayback->DiscPlaylistOpened();
    ApplyOpenWindowRules();
}

}  // namespace qv
