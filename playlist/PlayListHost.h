#pragma once
// What the playlist needs of the rest of the program: preferences, the player, the main window, the grid and
// the network. The core installs its implementation; every method has a neutral default so that the playlist
// also works on its own (tools, tests).
#include <QList>
#include <QString>
#include <functional>
#include <memory>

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
    // Whether log lines are kept at all; per-line logging of large files is skipped when not.
    virtual bool Logging();
    virtual QString MS(const QString& key) { return key; }
    // An on-screen message.
    virtual void Info(const QString& /*text*/) {}

    // Preferences and settings snapshot values, by preference key.
    virtual bool PrefBool(const QString& /*key*/, bool def) { return def; }
    virtual int PrefInt(const QString& /*key*/, int def) { return def; }
    virtual QString PrefText(const QString& /*key*/, const QString& def) { return def; }
    // The file-type list of the preferences; nullptr when there is no preference document.
    virtual const QList<TFileTypeDef>* FileTypes();
    // Hands the two snapshot values the playlist settings own to the main window.
    virtual void SetSnapshotFields(bool /*notDeletePlayFile*/, int /*searchForSimilarFiles*/) {}
    // The folder downloaded playlists are stored in.
    virtual QString PrefsDir() { return QString(); }

    // Program state.
    // The shared flags of the program by default.
    virtual bool ShuttingDown();
    virtual bool OpeningInProgress();
    // True while the last playlist is loaded at start-up.
    virtual bool LoadingLastPlaylist() { return false; }
    virtual QString LoadedFileName() { return QString(); }
    // The player's current position (ms) and the main window's position shown on the seek bar.
    virtual qint64 PlayerPos() { return 0; }
    virtual qint64 GlobalPos() { return 0; }
    // Called with the index of every entry an add produced or found (command-line hand-over).
    virtual void EntryAdded(int /*index*/) {}

    // Subtitles met while adding.
    virtual void SubsLoadExternal(const QString& /*fileName*/) {}
    // The video a subtitle belongs to, or the subtitle's own name when there is none.
    virtual QString FindRelatedVideoBySubs(const QString& subsFileName) { return subsFileName; }

    // The grid and the main window.
    virtual bool GridExists() { return false; }
    virtual int GridSelIndex() { return -1; }
    virtual void SetGridSelIndex(int /*index*/) {}
    virtual void GridClear() {}
    virtual void GridRepaint() {}
    virtual void RefreshPlaylistButtons() {}
    virtual void SetCaption(const QString& /*text*/, bool /*progress*/) {}
    virtual void SetOpenDialogCaption(const QString& /*text*/) {}
    virtual bool PlaylistPanelVisible() { return false; }
    // Brings the scheduler window up when it is showing; true when it was.
    virtual bool BringSchedulerUp() { return false; }
    // Asks the background check for missing files to make a pass.
    virtual void InitiateMissingFileCheck() {}
    // Resets the main window's modifier-key and mouse-hold state.
    virtual void ClearModifierState() {}

    // Shuffle switch: the skin button and the model "PList.Shuffle".
    virtual void SetShuffleState(bool /*on*/) {}
    // Seek-bar bookmark marks.
    virtual void ClearSeekBarMarks() {}
    virtual void SetSeekBarMark(int /*index*/, qint64 /*pos*/) {}

    // Shell: show a file in the file manager, open a URL with the default handler.
    virtual void ShowInFileManager(const QString& /*path*/) {}
    virtual void OpenUrl(const QString& /*url*/) {}

    // Stores a learned duration in the per-file settings.
    virtual void StoreDuration(TPlayEntry* /*entry*/, qint64 /*duration*/) {}

    // Downloads url into the file dest and then calls done (on this thread) with the outcome. The default
    // downloads on a worker; done may also be called before Download returns.
    virtual void Download(const QString& url, const QString& dest, std::function<void(bool ok)> done);

private:
    std::unique_ptr<QObject> FDownloadContext;
};
