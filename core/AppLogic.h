// The application logic: the names skin controls use for commands and toggles, and the open, add and
// save actions.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class TModelManager;
class TLazyModeller;
class TSInt32Model;

namespace qv {

class TAppLogic {
public:
    explicit TAppLogic(TModelManager* AMdlMgr);
    ~TAppLogic();

    void ModelsLink();
    void ModelsUnLink();

    void PlayListOpenFiles();
    void PlayListAddFiles();
    void PlayListAddFolder();
    void PlayListSaveAs();
    void PlayFile(const QString& fileName);
    // kind: 0 any disc, 1 CD/DVD, 2 Blu-ray, 3 audio disc.
    void PlayDVDDisc(int kind);
    // Adds the playable files of the disc in the drive and plays the first.
    void FilesScanAddPlay(const QString& drive);
    void PlayDVDfromHDD();
    void PlayDVDfromHDDWithoutMenu();
    void OnHelp();
    void OnPrefs();
    void About();
    void OnShutDown();

    // The names registered as command models and as integer models, in registration order.
    static QStringList CommandNames();
    static QStringList IntegerModelNames();
    // "QV_Playlist_2017-2-12" for 12 February 2017.
    static QString ProposedPlaylistName(int year, int month, int day);
    // The disc start file found in a folder, or empty.
    static QString FindDiscStartFile(const QString& folder, bool withoutMenu);

private:
    void RegisterCommands();
    void RegisterIntegerModels();
    void PlayRule(bool released);
    void PauseRule(bool released);
    void PlayDiscFolder(bool withoutMenu);
    void PlayAfterOpen(int first, bool replacing);
    // Adds the paths and plays the entry of `played`.
    static void AddAndPlay(const QStringList& paths, const QString& played);
    static QString TakeSubtitle(QStringList& chosen);
    void LoadPickedSubtitle(const QString& subtitle);
    // The Open and Add commands with the program's own open dialog.
    void OpenWithOwnDialog();
    void AddWithOwnDialog(const QString& remembered);
    void KeepPlayingEntry(const QString& remembered);
    // The picker "Nastr.GlobalOpenWinNew" chooses; 3 (the desktop's dialog) for any other value.
    int OpenPickerKind();
    void OpenFolder();

    TModelManager* MdlMgr;
    std::unique_ptr<TLazyModeller> Lazy;
    std::vector<TSInt32Model*> FIntModels;
};

}  // namespace qv
