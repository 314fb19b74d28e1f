/*
 * Keeps the auto-seek table, the playlist bookmarks made from it and its file in step. The table
 * and the file length it belongs to live in the shared SkinState, so a method that changes the
 * table also has to renew that length. After a change the bookmarks are mirrored into the playing
 * entry and then redrawn, and some paths also save the table.
 */
#include "mainwindow/MainIntervals.h"

#include <cstdlib>

#include "core/CmdExec.h"
#include "core/CoreHost.h"
#include "core/ListRole.h"
#include "core/PlaybackRole.h"
#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "mediainfo/uAutoSeek.h"
#include "playlist/PlayList.h"
#include "skin/SkinState.h"

namespace qv {

namespace {
// How far (ms) a file's length may be from the length the table was made for.
constexpr qint64 kForeignLengthMs = 90000;
}  // namespace

// Bookmarks are mirrored only when prLoadOE reports success; nothing is redrawn here.
void TMainIntervals::Load(const QString& media) {
    SkinState& skin = SkinState::Get();
    if (prLoadOE(media, Roles.Settings.Snapshot().stOldExtOE, Roles.Playback.Duration(), skin.mSeek,
                 skin.EtalonDurAutoSeek))
        MirrorBookmarks();
}

// A table made for 3600000 ms is dropped for a file of 3700000 ms, as the difference of 100000
// exceeds the limit, but kept for one of 3680000 ms. A difference of exactly 90000 is still
// accepted.
void TMainIntervals::DropForeign() {
    SkinState& skin = SkinState::Get();
    if (!skin.mSeek.isEmpty() &&
        std::abs(skin.EtalonDurAutoSeek - Roles.Playback.Duration()) > kForeignLengthMs)
        skin.mSeek.clear();
}

// Does nothing without a playlist or with the bookmark setting off.
void TMainIntervals::MirrorBookmarks() {
    TPlayList* list = Roles.List.PlayListModel();
    if (list && Roles.Settings.Snapshot().stAddBookMarkOE)
        list->EditEntry(Window.PlayingEntry(),
                        [](TPlayEntry& entry) { AddBookMarkOE(SkinState::Get().mSeek, entry); });
}

// The entry is updated first so that the drawing finds the new bookmarks.
void TMainIntervals::Redraw() {
    MirrorBookmarks();
    Window.RedrawBookmarks();
}

// Takes the current file's length as the table's own, so DropForeign will not discard it for this
// file. Unlike TableEdited, it does not save.
void TMainIntervals::Replace(const QVector<TSeek>& table) {
    SkinState& skin = SkinState::Get();
    skin.mSeek = table;
    skin.EtalonDurAutoSeek = Roles.Playback.Duration();
    RestrMas(skin.mSeek);
    Redraw();
}

void TMainIntervals::TableEdited() {
    SkinState& skin = SkinState::Get();
    RestrMas(skin.mSeek);
    Redraw();
    const QString loaded = Roles.Playback.LoadedFileName();
    // A failed save is only logged; the edited table stays in use.
    if (Roles.Settings.Snapshot().stAutoSaveOE && !loaded.isEmpty() && !SaveOEmas(loaded, skin.mSeek))
        Log("ERROR: cannot write the auto-seek file of " + loaded);
    skin.EtalonDurAutoSeek = Roles.Playback.Duration();
}

void TMainIntervals::TakeMarkedStretch() {
    // A negative mark means not set, while 0 is a valid start of the file. Both marks are needed.
    if (var_X1 < 0 || var_X2 < 0)
        return;
    SkinState& skin = SkinState::Get();
    const TSettingsSnapshot& st = Roles.Settings.Snapshot();
    // Renewed before the call below, which takes the length as an argument.
    skin.EtalonDurAutoSeek = Roles.Playback.Duration();
    pSeekTable(skin.mSeek, var_X1, var_X2, st.stInversionOE, skin.EtalonDurAutoSeek);
    Redraw();
    // Clears both marks so that a second call does not apply the same stretch again.
    var_X1 = var_X2 = -1;
    const int playing = Roles.List.PlPlayPos();
    if (st.stAutoSaveOE && playing >= 0 && !SaveOEmas(Roles.List.PlPath(playing), skin.mSeek))
        Log("ERROR: cannot write the auto-seek file of " + Roles.List.PlPath(playing));
}

// Changes only the table and its length; unlike the methods above, it neither mirrors and redraws
// the bookmarks nor saves.
void TMainIntervals::AddInvertedInterval(qint64 t1Ms, qint64 t2Ms) {
    SkinState& skin = SkinState::Get();
    skin.EtalonDurAutoSeek = Roles.Playback.Duration();
    AddInverOE(skin.mSeek, t1Ms, t2Ms, skin.EtalonDurAutoSeek);
}

}  // namespace qv
