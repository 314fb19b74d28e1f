// The playlist as the core drives it: its entries, the playing and selected one, loading and saving.
#pragma once

#include <QString>
#include <QStringList>
#include "foundation/NotBuilt.h"
#include "playlist/OpenStart.h"

class TMediaSettings;
class TPlayList;
struct TQvpRead;

namespace qv {

class TListRole {
public:
    virtual ~TListRole() = default;

    virtual void StartMissingFileCheck() { NotBuilt(QStringLiteral("TListRole::StartMissingFileCheck")); }
    // The exit began: the missing-file check ends its worker without waiting for it.
    virtual void EndMissingFileCheck() { NotBuilt(QStringLiteral("TListRole::EndMissingFileCheck")); }
    virtual int PlCount() const {
        NotBuilt(QStringLiteral("TListRole::PlCount"));
        return 0;
    }
    virtual int PlPlayPos() const {
        NotBuilt(QStringLiteral("TListRole::PlPlayPos"));
        return -1;
    }
    virtual void PlSetPlayPos(int /*index*/) { NotBuilt(QStringLiteral("TListRole::PlSetPlayPos")); }
    virtual int PlSelIndex() const {
        NotBuilt(QStringLiteral("TListRole::PlSelIndex"));
        return -1;
    }
    virtual void PlSelect(int /*index*/) { NotBuilt(QStringLiteral("TListRole::PlSelect")); }
    virtual bool PlBusy() const {
        NotBuilt(QStringLiteral("TListRole::PlBusy"));
        return false;
    }
    virtual QString PlPath(int /*index*/) const {
        NotBuilt(QStringLiteral("TListRole::PlPath"));
        return {};
    }
    virtual int PlIndexOf(const QString& /*path*/) const {
        NotBuilt(QStringLiteral("TListRole::PlIndexOf"));
        return -1;
    }
    // Adds files, folders or playlists at the end. The index of the first path's entry (for a playlist
    // file, of the list's first entry), whether it was added now or was there already; -1 when none.
    virtual int PlAddList(const QStringList& /*paths*/) {
        NotBuilt(QStringLiteral("TListRole::PlAddList"));
        return -1;
    }
    virtual void PlAddFolder(const QString& /*folder*/) {
        NotBuilt(QStringLiteral("TListRole::PlAddFolder"));
    }
    // Plays the entry from the event loop, never inside the caller; it starts as `start` says.
    virtual void PlPlayEntry(int /*index*/, TOpenStart /*start*/ = {}) {
        NotBuilt(QStringLiteral("TListRole::PlPlayEntry"));
    }
    virtual void PlClear() { NotBuilt(QStringLiteral("TListRole::PlClear")); }
    virtual void PlDelete(int /*index*/) { NotBuilt(QStringLiteral("TListRole::PlDelete")); }
    virtual void PlNext() { NotBuilt(QStringLiteral("TListRole::PlNext")); }
    virtual void PlPrev() { NotBuilt(QStringLiteral("TListRole::PlPrev")); }
    virtual bool PlLoad(const QString& /*qvpFile*/) {
        NotBuilt(QStringLiteral("TListRole::PlLoad"));
        return false;
    }
    // Adds the list kept from the last run, read on a worker while the window went on, `count` entries
    // at a time (the same read each call); true once it is all in.
    virtual bool PlAddKept(const QString& file, const TQvpRead& read, int count) = 0;
    // Writes the list to the file on a worker when it changed (not while the list shows a folder); true
    // while a long list is still being copied for it: call again on the next turn of the event loop.
    virtual bool PlSaveQVPOnWorker(const QString& file) = 0;
    virtual bool PlSaveQVP(const QString& /*file*/, bool /*ignoreEraseOnExit*/) {
        NotBuilt(QStringLiteral("TListRole::PlSaveQVP"));
        return false;
    }
    virtual bool PlSaveM3U(const QString& /*file*/) {
        NotBuilt(QStringLiteral("TListRole::PlSaveM3U"));
        return false;
    }
    // Resumes the playing file where its per-file record says it stopped; plays the selection when
    // nothing plays.
    virtual void SeekToLastPosition() { NotBuilt(QStringLiteral("TListRole::SeekToLastPosition")); }
    virtual void SetRepeatOneFile(bool /*on*/) { NotBuilt(QStringLiteral("TListRole::SetRepeatOneFile")); }
    virtual bool RepeatDown() const {
        NotBuilt(QStringLiteral("TListRole::RepeatDown"));
        return false;
    }
    virtual void SetRepeatDown(bool /*down*/) { NotBuilt(QStringLiteral("TListRole::SetRepeatDown")); }
    // The one playlist of the program and the per-file settings store; nullptr while there is none.
    virtual TPlayList* PlayListModel() {
        NotBuilt(QStringLiteral("TListRole::PlayListModel"));
        return nullptr;
    }
    virtual TMediaSettings* MediaSettings() {
        NotBuilt(QStringLiteral("TListRole::MediaSettings"));
        return nullptr;
    }
    // The video a subtitle file belongs to, or the subtitle's own name when there is none.
    virtual QString FindRelatedVideoBySubs(const QString& subsFileName) {
        NotBuilt(QStringLiteral("TListRole::FindRelatedVideoBySubs"));
        return subsFileName;
    }
    // Plays the recent-media list's item: from the playlist when it holds that path (letter case aside),
    // else added at the end.
    virtual void MHPlaySel(int index) = 0;
};

}  // namespace qv
