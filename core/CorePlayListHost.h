// The playlist's view of the running program: the preference store, the language texts, the per-file
// settings, the player and the main window (through the core's host).
#pragma once

#include <QList>
#include <functional>

#include "core/CoreHost.h"
#include "playlist/PlayListHost.h"

class TModelManager;

namespace qv {

class TCorePrefs;

class TCorePlayListHost : public TPlayListHost {
public:
    using TLangText = std::function<QString(const QString&)>;

    // Everything given must outlive the host; models may be nullptr.
    TCorePlayListHost(TCorePrefs& prefs, const THostRoles& roles, TModelManager* models, QString prefsDir,
                      TLangText lang);

    QString MS(const QString& key) override;
    void Info(const QString& text) override;

    // A key that is missing or empty gives def, as does an integer text that does not parse.
    // The "EXT" elements of the preferences' "FileTypes", read on first use and again after the playlist
    // took new settings; nullptr when the store holds no such list.
    const QList<TFileTypeDef>* FileTypes() override;
    void SettingsChanged() override { FFileTypesRead = false; }
    QString PrefsDir() override { return FPrefsDir; }

    bool LoadingLastPlaylist() override { return FLoadingLastPlaylist; }
    void SetLoadingLastPlaylist(bool loading) { FLoadingLastPlaylist = loading; }
    QString LoadedFileName() override;
    qint64 PlayerPos() override;
    qint64 GlobalPos() override;

    void SubsLoadExternal(const QString& fileName) override;
    QString FindRelatedVideoBySubs(const QString& subsFileName) override;

    bool GridExists() override;
    int GridSelIndex() override;
    void SetGridSelIndex(int index) override;
    void GridClear() override;
    void GridRepaint() override;
    void GridRowsAppended() override;
    void RefreshPlaylistButtons() override;
    void SetCaption(const QString& text, bool progress) override;
    void SetOpenDialogCaption(const QString& text) override;
    bool PlaylistPanelVisible() override;
    bool BringSchedulerUp() override;
    void InitiateMissingFileCheck() override;
    void ClearModifierState() override;

    void SetShuffleState(bool on) override;
    void ClearSeekBarMarks() override;
    void SetSeekBarMark(int index, qint64 pos) override;

    void ShowInFileManager(const QString& path) override;
    void OpenUrl(const QString& url) override;

    void StoreDuration(TPlayEntry* entry, qint64 duration) override;

    // The first entry an add produced or found since NoteFirstEntry (-1 when none): the command line
    // plays the entry its first path became, which a list file or a subtitle's video does not name.
    void EntryAdded(int index) override;
    void NoteFirstEntry() {
        FFirstEntry = -1;
        FNoting = true;
    }
    int FirstEntryNoted() {
        FNoting = false;
        return FFirstEntry;
    }

private:
    int FFirstEntry = -1;
    bool FNoting = false;
    void ReadFileTypes();

    TCorePrefs& FPrefs;
    THostRoles FRoles;
    TModelManager* FModels;
    QString FPrefsDir;
    TLangText FLang;
    bool FLoadingLastPlaylist = false;
    bool FFileTypesRead = false;
    bool FHasFileTypes = false;
    QList<TFileTypeDef> FFileTypes;
};

}  // namespace qv
