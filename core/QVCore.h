// The core object: owns the long-lived services, runs start-up and shutdown in their fixed order,
// and gives the small services every other part calls (texts, on-screen messages, commands).
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/CmdLine.h"
#include "core/CoreHost.h"
#include "core/ListReadAhead.h"
#include "core/NetListWait.h"
#include "core/QVUpdate.h"
#include "foundation/Models.h"
#include "playlist/PlayList.h"
#include "playlist/PlayListText.h"

class TModelManager;
class CLanguageManager;
class TPlayList;

struct TQvpRead;

namespace qv {

class TKeptPlayList;

class CQVProxyWindow;
class TAppLogic;
class TCorePlayListHost;
struct THandoverRecord;

struct TCoreOptions {
    QString ProgramPath;     // the executable
    QString ProgramFolder;   // with a trailing '/'
    QString UserDataFolder;  // preference folder when not portable, with a trailing '/'
    QStringList Arguments;   // without the program path
    QString CurrentDir;
    QString RuntimeDir;  // lock and socket of the single-instance handover; empty for the default
    std::function<std::unique_ptr<TCorePrefs>()> MakePrefs;
    // A first start shows the start options (language, storage place, decoders, skin); tests leave it off.
    bool AskStartOptions = false;
    // Language text by key; empty for the language files of the program folder.
    std::function<QString(const QString&)> LangText;
};

class TCore : public QObject {
    Q_OBJECT
public:
    TCore(TCoreOptions options, THostRoles roles);
    // A host that implements every role itself (tests, small hosts).
    TCore(TCoreOptions options, TCoreHost* host) : TCore(std::move(options), host->Roles()) {}
    ~TCore() override;

    // The main block, in this order.
    void PostCreate();
    void ShowGUI();
    void LoadModules();
    void ProcessCmdLine(const TCmdLine& cmdLine);
    void AfterStart();  // playlist panel, missing-file check, "OnStart.OpenPlay"
    void BeforeShutdown();
    void HideGUI();
    void FreeModules();
    // How the kept list is read on a worker (tests hold the read back with their own), before LoadModules.
    void SetKeptListReader(std::function<TQvpRead(const QString&, const PlayListText::TReadControl&)> reader);

    // Preferences.
    QString GetPrefsDir() const;
    // The preference file in use, and where the store is saved from now on (after a storage move).
    QString PrefsFile() const { return FPrefsFile; }
    void SetPrefsFile(const QString& fileName) { FPrefsFile = fileName; }
    QString UserDataFolder() const { return FOptions.UserDataFolder; }
    void LoadPrefs();
    void SavePrefs(bool AndFree);
    // Writes the store into the file as the user's settings: the skin worn for a sound file is written
    // as the skin its video look wears. Once the preferences were reset, only what changed since is
    // written, over the defaults a new start makes (nothing when nothing changed).
    bool WritePrefs(const QString& fileName);
    // The settings dialog's Defaults: the preference file in use goes aside as "<name>.bak" (older
    // backups move up) and the next start makes the built-in defaults; the store of this run is not
    // written again, only the values changed after the reset are laid over those defaults. False when
    // the file cannot be moved (it stays in use, and is saved as before).
    bool ResetPrefs();
    bool PrefsReset() const { return FPrefsReset; }
    // The built-in defaults, saved (unless save is false) to the preference file in use.
    void InitPrefs(const QString& overrideLanguage, bool save = true);
    void RecoverBrokenPrefs();
    void UpgradePrefs();
    bool OnlyExport(const QString& fileName) const;
    void OnlyImport(const QString& fileName, const QString& version);
    static bool ChekVerIgnore(const QString& VerToIgnore, const QString& version);

    // Services.
    void Cmd(int code);
    void Exec(const QString& CmdName);
    void Info(const QString& Msg);
    // Shows the message in the alert box and waits for OK.
    void Alert(const QString& Msg);
    int GetVolume() const;
    void SetVolume(int V);
    int GetSelectedEntry() const;  // index, -1 when none
    void OnAppExit();
    // Asks the version service (forced: even with automatic checks off, and answers either way).
    // False when no check was started (switched off, skipped, no web address).
    bool CheckUpdate(bool force, TUpdateAnswered answered = {});
    // An exception that reached the event loop: the playlist is saved, the error logged, and the program
    // goes on.
    void AppException(const QString& message);
    // Logs a failed (negative) result code of a renderer call.
    static void E(qint32 hR, const QString& Scope);
    void SavePlayList();
    void ReloadSkin();
    // The skin is the built-in one, or a package or folder in the program's skins folder.
    bool SkinInstalled(const QString& skin) const;
    // Loads "FrontEnd.Language"; false (and a quit request) when no language file exists at all.
    bool ReloadLang();
    int GetPlayingEntry() const;  // index, -1 when none
    void OnHandover(const THandoverRecord& record);
    QString RuntimeRefusalText(const QString& why) const;
    void KeepEntriesOfCopiesBeside(const QString& file);
    // Adds a folder's files to the playlist as the Add folder command does: the folder is walked on a
    // worker and its files come in parts, with the busy pointer and the progress in the caption meanwhile.
    // `firstPartIn` runs once the first part is in.
    void AddFolderAhead(const QString& folder, std::function<void()> firstPartIn);
    // Runs an add (with what follows it: playing, selecting) now, or, while other lists still come in,
    // once they are in, in the order the adds were asked: made at once, it would take their rest in at
    // once on this thread. Long list files among the paths it adds are read on a worker first (with the
    // read's progress), and a long one added alone comes in parts.
    void AddAfterListsIn(std::function<void()> add, const QStringList& paths = {});
    // A network playlist an add started comes in later. When an add (made since mark, the playlist's
    // NetworkListsAsked() taken before it) started one that is still on its way, wait.Play(first) runs with
    // its first entry once it is in, as a local list's would have at once; but when the user opened, played
    // or stopped something or awaited another list meanwhile, the list's entries are only added. A list
    // that gives nothing is said. False when the add started none: what it gave plays at once.
    bool PlayWhenListIn(int mark, TNetListWait wait);
    bool PlayWhenListIn(int mark, std::function<void(int first)> play = {}) {
        return PlayWhenListIn(mark, TNetListWait{std::move(play), {}, {}});
    }
    // The mark for PlayWhenListIn, taken before an add.
    int NetworkListsAsked();

    bool CheckAppProxy();
    bool Terminated() const { return FTerminated; }
    // What the process ends with: 0, or 1 after a start that could not run the program.
    int ExitCode() const { return FExitCode; }
    // The exit code the process ends with; asks for a restart when NeedAppReload was set.
    bool RestartRequested() const;
    // The command line of the restarted program: the preference file when one was named.
    QStringList RestartArguments() const;

    QString PlayerPath() const { return FOptions.ProgramFolder; }
    QString PlayerExe() const { return FOptions.ProgramPath; }
    TCorePrefs* Prefs() const { return FPrefs.get(); }
    const THostRoles& Roles() const { return FRoles; }
    TModelManager* MdlMgr() const { return FMdlMgr.get(); }
    TAppLogic* AppLogic() const { return FAppLogic.get(); }
    TBlindNotifier& TimerNotifier() { return FTimerNotifier; }
    // The notifier's period: 100 ms while the interface is awake, longer while it sleeps, 0 stops it.
    // Before the modules are loaded and after they are freed the notifier stays still.
    void SetTimerInterval(int ms);
    // The notifier's period now; 0 while it is stopped.
    int TimerInterval() const { return FTimer.isActive() ? FTimer.interval() : 0; }
    // The playlist kept from one run to the next: its read at the start and its saves.
    const TKeptPlayList& KeptList() const { return *FKept; }
    const TCmdSwitches& Switches() const { return FSwitches; }
    bool FirstStart() const { return FFirstStart; }
    QString MS(const QString& key) const;

    // Start-up and shutdown steps as logged, for tests and diagnostics.
    QStringList Steps;
    // The command line the program was started with.
    TCmdParams CmdParams;

signals:
    void QuitRequested();

private:
    void Step(const QString& line);
    void EndFailedStart(const QString& message);
    void TellAtStart(const QString& message, bool critical);
    void LoadLastPlaylist(bool atOnce);
    void RestorePlaylistBackup(const QString& latest);
    bool AddKeptPart(const QString& file, const TQvpRead& read, int count);
    void KeptListAdded(const QString& file, PlayListText::ReadResult result);
    void PlayAtStart();
    // What a command line asked for its first path: played (or, with "/ADD", selected), and the playing
    // entry when it came.
    struct TCmdLinePlay {
        bool Add = false;
        int PlayingBefore = -1;
    };
    void PlayCmdLineEntry(const TCmdLinePlay& play, int playIdx);
    // What was chosen when a network list was awaited: opens and stops asked for, and lists awaited.
    struct TChoicesSoFar {
        int Opens = 0;
        int ListWaits = 0;
    };
    void NetworkListIn(const TChoicesSoFar& asked, const QString& url, int first, const TNetListWait& wait);
    int FListWaits = 0;
    // The media paths of a command line, sorted out ahead on a worker (a long line), or none.
    using TSortedPaths = std::shared_ptr<const TListReadAhead::TSorted>;
    void ProcessCmdLine(const TCmdLine& cmdLine, const TSortedPaths& sorted);
    void ReadListsFirst(const TCmdLine& cmdLine, const QStringList& lists, const QStringList& folders);
    // A line naming more paths than a part of a list holds is sorted out on a worker first.
    static bool IsLongCmdLine(const TCmdParams& params);
    void SortCmdLineFirst(const TCmdLine& cmdLine, const TCmdParams& params);
    // What a command line adds, for an exit that comes before its add has begun.
    TPlayList::TListToCome ListToComeOf(const TCmdLine& cmdLine, const TSortedPaths& sorted = {}) const;
    // What an add that has not begun adds, asked for at the exit only (a long line's paths are looked at).
    using TComing = std::function<TPlayList::TListToCome()>;
    // Reads the lists of an add on a worker (FListsAhead), its paths noted for an exit meanwhile.
    void StartReadAhead(TComing coming, const QStringList& lists, const QStringList& folders,
                        TListReadAhead::TDone done);
    void Wait(TComing coming, std::function<void()> step);
    // The adds that have not begun: the one whose lists are read, then those waiting.
    QList<TPlayList::TListToCome> ListsToCome() const;
    // The same for the exit's save, which reads them: the lists a read ahead the exit gave up had read go
    // to the playlist first, so that what was read is saved as read and the rest comes from where it stopped.
    QList<TPlayList::TListToCome> ListsToComeAtExit();
    void ListsRead(const TCmdLine& cmdLine, const TSortedPaths& sorted = {});
    void AddListInParts();
    // Gives what a worker read to the playlist and adds from it (when the program still runs), then lets
    // the rest come in parts, or what waited for the read go on.
    void AddFromRead(const TListReadAhead::TRead& read, const std::function<void(TPlayList&)>& add);
    bool SaveWithListRest(const QString& file);
    bool SaveWithKeptRest(TPlayList& list, const QString& keptFile, const TQvpRead& read);
    bool SaveAfterUnreadKeptList(TPlayList& list);
    void ShowListProgress(int percent);
    QElapsedTimer FListProgressShown;
    int FListPercentShown = -1;
    // Runs the command lines and adds that came while other lists came in, in their order, until one of
    // them brings a list in again.
    void ProcessWaitingSteps();
    void FillFileTypeFilters();
    void WriteShutdownSettings();
    QString LatestPlaylistFile() const;
    // The preferences of a new start, the one step of a first start and of the settings' Defaults: the
    // built-in defaults in `language`, the answers to the first start's questions (`ask` writes them, when
    // they are asked), then what a new start adds: the storage place, the folders, the texts of the
    // preferences' language.
    void MakeStartPrefs(TCorePrefs& prefs, const QString& language, const std::function<void()>& ask = {});
    void WriteLanguageDefaults(TCorePrefs& prefs);
    void WriteFirstStartFolders(TCorePrefs& prefs);
    // The preferences the user has in the file: the skin worn for a sound file is the video look's.
    QHash<QString, QString> PrefValuesAsKept() const;
    // After a reset: the defaults a new start makes with the values changed since laid over them, into
    // fileName; when nothing changed, a file this wrote before is removed.
    bool WriteChangesOverDefaults(const QString& fileName);
    void AskStartOptions(QString& language);
    void SetPortableMarker(bool portable);
    void FitPlayListIntoWindow();
    void InstallPlayListHost();
    void ReadPlayListSettings();
    void RemovePlayListHost();

    TCoreOptions FOptions;
    THostRoles FRoles;
    std::unique_ptr<TCorePrefs> FPrefs;
    std::unique_ptr<CQVProxyWindow> FAppPxWnd;
    std::unique_ptr<CLanguageManager> FLangMgr;
    std::unique_ptr<TModelManager> FMdlMgr;
    std::unique_ptr<TAppLogic> FAppLogic;
    std::unique_ptr<TCorePlayListHost> FPlayListHost;
    TBlindNotifier FTimerNotifier;
    QTimer FTimer;
    bool FTimerLive = false;
    TCmdSwitches FSwitches;
    QString FPrefsFile;
    bool FFirstStart = false;
    QString FRefusedPrefsFile;  // named on the command line but not a preference file; said at start
    QString FRuntimeRefusal;    // why the single-instance folder was refused; said at start
    bool FTerminated = false;
    bool FQuitting = false;  // the exit was asked for
    // The preference file was read or written in this run: a save makes it again when it is gone (its
    // folder deleted while the program ran), where a first start that ended during its questions has none.
    bool FPrefsFileInUse = false;
    bool FPrefsReset = false;  // the defaults were asked for: the file stays away until the next start
    QHash<QString, QString> FPrefsAtReset;  // the values when the defaults were asked for
    QString FWrittenOverDefaults;           // the file last written with the changes since
    int FExitCode = 0;
    bool FModulesLoaded = false;
    bool FStartedUp = false;  // AfterStart has run
    std::unique_ptr<TKeptPlayList> FKept;
    QString FKeptFile;  // the kept list's file, when it is read on a worker
    std::unique_ptr<TListReadAhead> FListsAhead;
    // Steps that came while other lists came in, with what each adds.
    struct TWaitingStep {
        std::function<void()> Run;
        TComing Coming;
    };
    QList<TWaitingStep> FWaitingSteps;
    TComing FComing;               // what the add whose lists are read adds
    bool FListsReadAhead = false;  // the command line processed has its lists read
};

extern TCore* Core;

// Language texts (free functions of the core's unit).
QString MS(const QString& key);
QString MS_TAS(const QString& key);
QString MS_CLS(const QString& key);
// The text trimmed; longer than 4 characters, without a leading "[" or "-" and a trailing "]" or "-".
QString ClsText(const QString& text);

}  // namespace qv
