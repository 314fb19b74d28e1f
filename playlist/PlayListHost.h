#pragma once
// What the playlist needs of the rest of the program: preferences, the player, the main window, the grid and
// the network. The core installs its implementation; every method has a neutral default so that the playlist
// also works on its own (tools, tests).
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include "foundation/NotBuilt.h"

class QObject;
class TPlayEntry;

// One element of the preference list of file types: extension without dot, type "P", "V" or "A", description.
struct TFileTypeDef {
    QString id;
    QString type;
    QString desc;
};

class TPlayListHost {
public:
    TPlayListHost();
    virtual ~TPlayListHost();

    // Log and language texts.
    // Writes to the program log by default.
    virtual void Log(const QString& line);
    virtual QString MS(const QString& key) {
        NotBuilt(QStringLiteral("TPlayListHost::MS"));
        return key;
    }
    // An on-screen message.
    virtual void Info(const QString& /*text*/) { NotBuilt(QStringLiteral("TPlayListHost::Info")); }

    // The file-type list of the preferences; nullptr when there is no preference document.
    virtual const QList<TFileTypeDef>* FileTypes();
    // The playlist took new settings: the file types are read again on their next use.
    virtual void SettingsChanged() { NotBuilt(QStringLiteral("TPlayListHost::SettingsChanged")); }
    // The folder downloaded playlists are stored in.
    virtual QString PrefsDir() {
        NotBuilt(QStringLiteral("TPlayListHost::PrefsDir"));
        return QString();
    }

    // Program state.
    // The shared flags of the program by default.
    virtual bool ShuttingDown();
    virtual bool OpeningInProgress();
    // True while the last playlist is loaded at start-up.
    virtual bool LoadingLastPlaylist() {
        NotBuilt(QStringLiteral("TPlayListHost::LoadingLastPlaylist"));
        return false;
    }
    virtual QString LoadedFileName() {
        NotBuilt(QStringLiteral("TPlayListHost::LoadedFileName"));
        return QString();
    }
    // The player's current position (ms) and the main window's position shown on the seek bar.
    virtual qint64 PlayerPos() {
        NotBuilt(QStringLiteral("TPlayListHost::PlayerPos"));
        return 0;
    }
    virtual qint64 GlobalPos() {
        NotBuilt(QStringLiteral("TPlayListHost::GlobalPos"));
        return 0;
    }
    // Called with the index of every entry an add produced or found (command-line hand-over).
    virtual void EntryAdded(int /*index*/) { NotBuilt(QStringLiteral("TPlayListHost::EntryAdded")); }

    // Subtitles met while adding.
    virtual void SubsLoadExternal(const QString& /*fileName*/) {
        NotBuilt(QStringLiteral("TPlayListHost::SubsLoadExternal"));
    }
    // The video a subtitle belongs to, or the subtitle's own name when there is none.
    virtual QString FindRelatedVideoBySubs(const QString& subsFileName) {
        NotBuilt(QStringLiteral("TPlayListHost::FindRelatedVideoBySubs"));
        return subsFileName;
    }

    // The grid and the main window.
    virtual bool GridExists() {
        NotBuilt(QStringLiteral("TPlayListHost::GridExists"));
        return false;
    }
    virtual int GridSelIndex() {
        NotBuilt(QStringLiteral("TPlayListHost::GridSelIndex"));
        return -1;
    }
    virtual void SetGridSelIndex(int /*index*/) {
        NotBuilt(QStringLiteral("TPlayListHost::SetGridSelIndex"));
    }
    virtual void GridClear() { NotBuilt(QStringLiteral("TPlayListHost::GridClear")); }
    virtual void GridRepaint() { NotBuilt(QStringLiteral("TPlayListHost::GridRepaint")); }
    // Entries came at the end of the list (the rest of a long list, a part at a time).
    virtual void GridRowsAppended() { NotBuilt(QStringLiteral("TPlayListHost::GridRowsAppended")); }
    virtual void RefreshPlaylistButtons() {
        NotBuilt(QStringLiteral("TPlayListHost::RefreshPlaylistButtons"));
    }
    virtual void SetCaption(const QString& /*text*/, bool /*progress*/) {
        NotBuilt(QStringLiteral("TPlayListHost::SetCaption"));
    }
    virtual void SetOpenDialogCaption(const QString& /*text*/) {
        NotBuilt(QStringLiteral("TPlayListHost::SetOpenDialogCaption"));
    }
    virtual bool PlaylistPanelVisible() {
        NotBuilt(QStringLiteral("TPlayListHost::PlaylistPanelVisible"));
        return false;
    }
    // Brings the scheduler window up when it is showing; true when it was.
    virtual bool BringSchedulerUp() {
        NotBuilt(QStringLiteral("TPlayListHost::BringSchedulerUp"));
        return false;
    }
    // Asks the background check for missing files to make a pass.
    virtual void InitiateMissingFileCheck() {
        NotBuilt(QStringLiteral("TPlayListHost::InitiateMissingFileCheck"));
    }
    // Resets the main window's modifier-key and mouse-hold state.
    virtual void ClearModifierState() { NotBuilt(QStringLiteral("TPlayListHost::ClearModifierState")); }

    // Shuffle switch: the skin button and the model "PList.Shuffle".
    virtual void SetShuffleState(bool /*on*/) { NotBuilt(QStringLiteral("TPlayListHost::SetShuffleState")); }
    // Seek-bar bookmark marks.
    virtual void ClearSeekBarMarks() { NotBuilt(QStringLiteral("TPlayListHost::ClearSeekBarMarks")); }
    virtual void SetSeekBarMark(int /*index*/, qint64 /*pos*/) {
        NotBuilt(QStringLiteral("TPlayListHost::SetSeekBarMark"));
    }

    // Shell: show a file in the file manager, open a URL with the default handler.
    virtual void ShowInFileManager(const QString& /*path*/) {
        NotBuilt(QStringLiteral("TPlayListHost::ShowInFileManager"));
    }
    virtual void OpenUrl(const QString& /*url*/) { NotBuilt(QStringLiteral("TPlayListHost::OpenUrl")); }

    // Stores a learned duration in the per-file settings.
    virtual void StoreDuration(TPlayEntry* /*entry*/, qint64 /*duration*/) {
        NotBuilt(QStringLiteral("TPlayListHost::StoreDuration"));
    }

    // Downloads url into the file dest and then calls done (on this thread) with the outcome. The default
    // downloads on a worker; done may also be called before Download returns.
    virtual void Download(const QString& url, const QString& dest, std::function<void(bool ok)> done);

private:
    std::unique_ptr<QObject> FDownloadContext;
};
