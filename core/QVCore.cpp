#include "core/QVCore.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>

#include <QTextStream>
#include <climits>
#include <cstdio>

#include "core/Alert.h"
#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/CorePlayListHost.h"
#include "core/CorePrefs.h"
#include "core/KeptPlayList.h"
#include "core/ListReadAhead.h"
#include "core/QVProxyWnd.h"
#include "core/QVUpdate.h"
#include "core/SettingsSnapshot.h"
#include "core/StartUpSettings.h"
#include "core/WholeStore.h"
#include "foundation/KeptFiles.h"
#include "foundation/ModelMgr.h"
#include "foundation/MultiLogEx.h"
#include "foundation/NiceModels.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/PartBudget.h"
#include "foundation/QVFolders.h"
#include "foundation/QVLangMgr.h"
#include "foundation/QVVerInfo.h"
#include "foundation/QVXMLPrefs.h"
#include "playlist/PlayListText.h"

#include "foundation/SysHlp.h"
#include "playlist/PlayList.h"
#include "skin/VisualView.h"

namespace qv {

TCore* Core = nullptr;

TCore::TCore(TCoreOptions options, THostRoles roles) : FOptions(std::move(options)), FRoles(roles) {
    Core = this;
    Step("+Core.Create");
    Step("CreateAppProxyWnd");
    FAppPxWnd = std::make_unique<CQVProxyWindow>(quint32(QCoreApplication::applicationPid()), "Qorvane",
                                                 FOptions.RuntimeDir);
    Log("System.CmdLine=" + FOptions.ProgramPath + " " + CmdLineText(FOptions.Arguments));
    Log(CVersionInfo().FormatInfo("==== {P} v{maj}.{min}{ri} (build {b}) ===="));
    Step("ParseCMDLine");
    CmdParams = ReadCmdLine(FOptions.Arguments, FOptions.ProgramPath);
    FSwitches = ParseSwitches(CmdParams);
    FTimer.setInterval(100);
    connect(&FTimer, &QTimer::timeout, this, [this] { FTimerNotifier.Notify(); });
    FKept = std::make_unique<TKeptPlayList>(
        FRoles.List,
        [this](const QString& file, const TQvpRead& read, int count) {
            return AddKeptPart(file, read, count);
        },
        [this](const QString& file, PlayListText::ReadResult result) { KeptListAdded(file, result); },
        [this](int percent) {
            FRoles.Window.SetCaption(
                PlayListText::FormatText(MS("Caption.PlaylistReading"), QString::number(percent)));
        });
    FListsAhead = std::make_unique<TListReadAhead>([this](int percent) {
        FRoles.Window.SetCaption(
            PlayListText::FormatText(MS("Caption.PlaylistReading"), QString::number(percent)));
    });
    Step("-Core.Create");
}

TCore::~TCore() {
    Step("+Core.Destroy");
    // A core ended without its shutdown (a failed start) still owns the command center, whose sink
    // calls back into this core.
    delete Center;
    Center = nullptr;
    RemovePlayListHost();
    FAppLogic.reset();
    FMdlMgr.reset();
    FAppPxWnd.reset();
    Step("-Core.Destroy");
    if (Core == this)
        Core = nullptr;
}

void TCore::Step(const QString& line) {
    Log(line);
    Steps << line;
}

QString TCore::MS(const QString& key) const {
    if (FOptions.LangText)
        return FOptions.LangText(key);
    return FLangMgr ? FLangMgr->GetLngStr(key) : "{" + key + "}";
}

bool TCore::ReloadLang() {
    if (FOptions.LangText)
        return true;
    if (!FLangMgr) {
        FLangMgr = std::make_unique<CLanguageManager>();
        FLangMgr->ProgramFolder = FOptions.ProgramFolder;
    }
    if (FLangMgr->ReLoadLngFile(ReadStartUpSettings(*FPrefs).Language))
        return true;
    Log("No language files found in " + FOptions.ProgramFolder + "Langs/");
    QMessageBox::critical(nullptr, "Qorvane",
                          QString::fromUtf8("Файлы языков не найдены. Скачивайте программу только с её "
                                            "официального сайта.\n\nNo language files were found. Download "
                                            "the program from its official site only."));
    emit QuitRequested();
    return false;
}

// ---- Start-up ----

void TCore::PostCreate() {
    Step("+TCore.PostCreate");
    Step(" TCore.PostCreate: LoadPrefs");
    LoadPrefs();
    Step(" TCore.PostCreate: CheckAppProxy");
    if (CheckAppProxy())
        return;
    if (FAppPxWnd->OwnsLock())
        RemoveStaleSaveTemporaries(GetPrefsDir());
    UpgradePrefs();
    Step(" TCore.PostCreate: ReloadLang");
    ReloadLang();
    Step(" TCore.PostCreate: MdlMgr");
    FMdlMgr = std::make_unique<TModelManager>();
    Step(" TCore.PostCreate: AppLogic");
    FAppLogic = std::make_unique<TAppLogic>(FMdlMgr.get());
    FMdlMgr->SetModel("App.Exit", new TCommandModel(BlindHandler(this, &TCore::OnAppExit)));
    Step(" TCore.PostCreate: Misc");
    if (FSwitches.Skin && QFileInfo::exists(FOptions.ProgramFolder + "Skins/" + *FSwitches.Skin)) {
        FPrefs->WriteString("FrontEnd.Skin", *FSwitches.Skin);
        if (FSwitches.Skin->compare(ReadStartUpSettings(*FPrefs).SkinV, Qt::CaseInsensitive) != 0) {
            FPrefs->WriteString("Nastr.Skin.SkinV", *FSwitches.Skin);
        }
    }
    Step(" TCore.PostCreate: TCommandCenter");
    Center = new TCommandCenter(CommandBindingStore(*FPrefs));
    Center->SetCommandSink([this](int code) {
        if (code == QVC5_SYSTEM_SET_FOCUS) {
            FRoles.Window.PopupWindow();
        } else {
            Cmd(code);
        }
    });
    Step("-TCore.PostCreate");
}

bool TCore::CheckAppProxy() {
    if (!FPrefs) {
        Log("TCore.CheckAppProxy: Prefs is NIL");
        return false;
    }
    if (ReadStartUpSettings(*FPrefs).MultiInstance || FSwitches.New)
        return false;
    // A first start does not hand over, but it still becomes the running copy: a second start during the
    // first run must find it instead of opening another window.
    if (FAppPxWnd->IsCopyExists() && !FFirstStart) {
        THandoverRecord record;
        record.CurrentDir = FOptions.CurrentDir;
        record.Arguments = FOptions.Arguments;
        record.ActivationToken =
            qEnvironmentVariable("XDG_ACTIVATION_TOKEN", qEnvironmentVariable("DESKTOP_STARTUP_ID"));
        const THandoverSent sent = FAppPxWnd->SendDataToCopy(record);
        Log("TCore.CheckAppProxy: Terminate");
        TerminateEventSigned = true;
        FTerminated = true;
        if (sent != THandoverSent::Taken) {
            // What did not reach the running copy is said: the files named were not added.
            ReloadLang();
            const QString key =
                sent == THandoverSent::TooLong ? "Error.HandoverTooLong" : "Error.HandoverNotTaken";
            TellAtStart(MS(key).arg(record.Arguments.size()), false);
            FExitCode = 1;
        }
        return true;
    }
    FRuntimeRefusal = FAppPxWnd->Refusal();
    if (FAppPxWnd->OwnsLock()) {
        FAppPxWnd->OnRefused([this](const QString& why) { FRoles.Window.Info(RuntimeRefusalText(why)); });
        FAppPxWnd->Listen([this](const THandoverRecord& r) { OnHandover(r); });
    }
    return false;
}

QString TCore::RuntimeRefusalText(const QString& why) const {
    return MS("Error.RuntimeFolderRefused").arg(FAppPxWnd->Folder(), why);
}

void TCore::OnHandover(const THandoverRecord& record) {
    ProcessCmdLine({record.Arguments, record.CurrentDir});
    // "/FULLSCREEN" asks the running window what it asks of a new one.
    if (ParseSwitches(ReadCmdLine(record.Arguments, FOptions.ProgramPath)).FullScreen &&
        !FRoles.Layout.FullScreen())
        Cmd(QVC_WINDOW_FULLSCREEN);
    if (!record.Focus)
        return;
    const bool playing = FRoles.Playback.GetPlayerState() == psPlaying;
    if (!(playing && !ReadStartUpSettings(*FPrefs).PlayOnAddFromCmdLine))
        FRoles.Window.PopupWindow();
}

void TCore::ShowGUI() {
    Step("+TCore.ShowGUI");
    if (!FPrefs)
        return;
    // Before the window and its settings exist: they load the skin written here.
    if (FSwitches.VideoMode)
        FPrefs->WriteString("FrontEnd.Skin", ReadStartUpSettings(*FPrefs).SkinV);
    if (FSwitches.AudioMode)
        FPrefs->WriteString("FrontEnd.Skin", ReadStartUpSettings(*FPrefs).SkinA);
    InstallPlayListHost();
    FRoles.Window.CreateMainWindow();
    if (const QString failure = FRoles.Window.StartupError(); !failure.isEmpty()) {
        EndFailedStart(failure);
        return;
    }
    FRoles.Window.LoadSkin(FRoles.Settings.Snapshot().stSkin.trimmed());
    FRoles.Window.PosingWindow(false);
    FRoles.Window.ShowMainWindow();
    Step("-TCore.ShowGUI");
}

// A program that cannot play does not open its window: the user is told why and the process ends with an
// error code.
void TCore::EndFailedStart(const QString& message) {
    Step("ERROR: " + message);
    TellAtStart(message, true);
    TerminateEventSigned = true;
    FTerminated = true;
    FExitCode = 1;
    Step("-TCore.ShowGUI");
}

// Before the window exists: in a message box when there is a screen to show it on, else on the terminal.
void TCore::TellAtStart(const QString& message, bool critical) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        std::fprintf(stderr, "Qorvane: %s\n", message.toLocal8Bit().constData());
        return;
    }
    if (critical)
        QMessageBox::critical(nullptr, "Qorvane", message);
    else
        QMessageBox::warning(nullptr, "Qorvane", message);
}

QString TCore::LatestPlaylistFile() const {
    const QString latest = FRoles.Settings.Snapshot().stLatestPlaylist;
    const QFileInfo info(latest);
    return !latest.isEmpty() && info.exists() && !info.isDir() ? latest : GetPrefsDir() + "QV.qvp";
}

void TCore::SetKeptListReader(
    std::function<TQvpRead(const QString&, const PlayListText::TReadControl&)> reader) {
    FKept->SetReader(std::move(reader));
}

// A short list is read at once; a long one (or one that is not a plain file) on a worker, unless the
// folder view takes the list's place at once.
void TCore::LoadLastPlaylist(bool atOnce) {
    if (FSwitches.IgnorePlaylist)
        return;
    const QString latest = FRoles.Settings.Snapshot().stLatestPlaylist;
    if (!latest.isEmpty() && QFileInfo::exists(latest + ".bak"))
        RestorePlaylistBackup(latest);
    if (FRoles.Settings.Snapshot().stMultiInstance && FRoles.Settings.Snapshot().stEraseOnExit)
        return;
    const QString file = LatestPlaylistFile();
    const QFileInfo info(file);
    if (!info.exists() || info.isDir())
        return;
    if (atOnce || (info.isFile() && info.size() <= TKeptPlayList::kReadAtOnceBytes)) {
        FKept->ReadAtOnce(file);
        return;
    }
    Log("Core.LoadModules: the playlist is read on a worker: " + file);
    FKeptFile = file;
    FKept->ReadOnWorker(file);
}

// The backup goes only once the list holds it whole: a copy that fails (a full disk) leaves both files as
// they were, and the user is told.
void TCore::RestorePlaylistBackup(const QString& latest) {
    const QString backup = latest + ".bak";
    QString reason;
    if (CopyFileWhole(backup, latest, &reason)) {
        QFile::remove(backup);
        Log("Core.LoadModules: Playlist has been restored from backup");
        return;
    }
    Log("Core.LoadModules: Unable to restore playlist from backup; the backup is kept");
    FRoles.Window.Info(MS("Error.PlaylistNotRestored").arg(backup, reason));
}

bool TCore::AddKeptPart(const QString& file, const TQvpRead& read, int count) {
    if (FPlayListHost)
        FPlayListHost->SetLoadingLastPlaylist(true);
    const bool done = FRoles.List.PlAddKept(file, read, count);
    if (FPlayListHost)
        FPlayListHost->SetLoadingLastPlaylist(false);
    return done;
}

void TCore::KeptListAdded(const QString& file, PlayListText::ReadResult result) {
    using PlayListText::ReadResult;
    if (result == ReadResult::NotText || result == ReadResult::TooLarge) {
        // Never read junk as entries, nor save an empty list over one too large to read: keep it aside
        // and start empty.
        Log(QString("Core.LoadModules: the playlist is %1: ")
                .arg(result == ReadResult::NotText ? "not text" : "too large to read") +
            file);
        KeepBrokenFile(file);
    }
    if (FStartedUp && !ShuttingDown && !FListsAhead->Pending()) {
        FRoles.Window.SetCaption(QString());
        if (FRoles.Playback.LoadedFileName().isEmpty())  // nothing was opened meanwhile
            PlayAtStart();
    }
}

// The open dialogs' filters, their video and audio rows from the file types of the preferences.
void TCore::FillFileTypeFilters() {
    const auto lang = [this](const QString& key) { return MS(key); };
    if (auto* xml = dynamic_cast<TXMLCorePrefs*>(FPrefs.get())) {
        FillSupportedExt(xml->Store(), lang);
    } else {
        FillSupportedExt(std::nullopt, lang);
    }
}

void TCore::LoadModules() {
    Step("+Core.LoadModules");
    Step("Models Linkage1");
    FAppLogic->ModelsLink();
    Step("Main.Initialize");
    FRoles.Window.Initialize();
    Step("GlobalKeys");
    FRoles.Desktop.RegisterGlobalKeys();
    Step("PlayList");
    const TStartUpSettings startUp = ReadStartUpSettings(*FPrefs);
    Separator = startUp.Separator;
    FillFileTypeFilters();
    FMdlMgr->SetModel("PlayList", new TObjectModel(&FRoles.List));
    ReadPlayListSettings();
    FRoles.Window.SetCaption(MS("Caption.PlaylistLoading"));
    if (FPlayListHost)
        FPlayListHost->SetLoadingLastPlaylist(true);
    const bool advDir = FRoles.Settings.Snapshot().stAdvDir;
    LoadLastPlaylist(advDir);
    if (FPlayListHost)
        FPlayListHost->SetLoadingLastPlaylist(false);
    if (advDir)
        FRoles.Radio.AdvDirStart();
    // While a long list is read the caption says so; the list's arrival restores it.
    if (!FKept->Pending())
        FRoles.Window.SetCaption(QString());
    FModulesLoaded = true;
    GlobalBri = startUp.Brightness;
    GlobalCon = startUp.Contrast;
    GlobalSat = startUp.Saturation;
    Step("OnStartResize");
    const int resize = FRoles.Settings.Snapshot().stOnStartReSize;
    if (resize == 0 && startUp.ClosedInFullScreen) {
        Cmd(QVC_WINDOW_FULLSCREEN);
        if (startUp.ClosedWithPanels)
            Cmd(QVC_WINDOW_CONTROL_PANEL);
    } else if (resize == 2) {
        Cmd(QVC_WINDOW_FULLSCREEN);
    }
    if (startUp.ShuffleOn)
        Center->ProcessCommand(QVC_PLAYLIST_SHUFFLE);
    const int tray = FRoles.Settings.Snapshot().stMinimizeToTray;
    if (tray == 2 || tray == 3) {
        Step("AddTrayIcon");
        FRoles.Desktop.AddTrayIcon();  // on this thread: the tray icon is a widget
    }
    Step("LoadCover");
    if (FRoles.Settings.Snapshot().stShowSkinLogo)
        FRoles.Window.ShowIdleCover();
    HideSubs = !FRoles.Settings.Snapshot().stSubsShow;
    FRoles.Window.PopupWindow();
    FRoles.ListView.PlRepaint();
    Step("CheckUpdate");
    CheckUpdate(false);
    FTimerLive = true;
    FTimer.start();
    // The window may fill the screen already (closed so, or always so): the switch does not toggle it back.
    if (FSwitches.FullScreen && !FRoles.Layout.FullScreen())
        Cmd(QVC_WINDOW_FULLSCREEN);
    Step("-Core.LoadModules");
}

bool TCore::CheckUpdate(bool force, TUpdateAnswered answered) {
    return TQVUpdate::CheckUpdate(
        [] {
            return Core ? TUpdateSettings{Core->Prefs(), &Core->Roles().Settings.Snapshot()}
                        : TUpdateSettings{};
        },
        force,
        [](int code) {
            if (Center)
                Center->PostCommand(code);
        },
        std::move(answered));
}

void TCore::ProcessCmdLine(const TCmdLine& cmdLine) {
    ProcessCmdLine(cmdLine, nullptr);
}

void TCore::ProcessCmdLine(const TCmdLine& cmdLine, const TSortedPaths& sorted) {
    Step("+TCore.ProcessCmdLine");
    if (FListsAhead->Pending()) {
        Log("Core.ProcessCmdLine: waits for the lists read before it");
        Wait([this, cmdLine, sorted] { return ListToComeOf(cmdLine, sorted); },
             [this, cmdLine, sorted] { ProcessCmdLine(cmdLine, sorted); });
        Step("-TCore.ProcessCmdLine");
        return;
    }
    Log("CmdLine = " + CmdLineText(cmdLine.Arguments));
    const TCmdParams params = ReadCmdLine(cmdLine.Arguments, FOptions.ProgramPath);
    const TCmdSwitches switches = ParseSwitches(params);
    auto finish = [this] {
        if (FRoles.Settings.Snapshot().stOnTopIdx > 0)
            IsOnTop = false;
        Step("-TCore.ProcessCmdLine");
    };
    if (switches.OnRadio) {
        PlayerInitialized = true;
        FRoles.Radio.RadioOnOff(true);
        Log("RadioOn");
        return finish();
    }
    if (switches.VideoMode || switches.AudioMode) {
        PlayerInitialized = true;
        Log("/VideoMode or /AudioMode");
        return finish();
    }
    if (switches.Skin && QFileInfo::exists(FOptions.ProgramFolder + "Skins/" + *switches.Skin)) {
        Log(" External skin detected: " + *switches.Skin);
        StoreSetting(*FPrefs, "FrontEnd.Skin", FRoles.Settings.Snapshot().stSkin, *switches.Skin);
        FRoles.Window.LoadSkin(*switches.Skin);
        return finish();
    }
    if (!sorted && !FListsReadAhead && IsLongCmdLine(params)) {
        SortCmdLineFirst(cmdLine, params);
        return finish();
    }
    QStringList missing;
    if (switches.Skin)
        missing << FOptions.ProgramFolder + "Skins/" + *switches.Skin;  // a skin that is not there
    if (sorted)
        missing << sorted->Missing;
    const QStringList paths = sorted ? sorted->Paths : GetFileListEx(params, cmdLine.CurrentDir, &missing);
    PlayerInitialized = true;
    if (paths.isEmpty()) {
        Log("No params");
        FRoles.Window.PopupWindow();
        // A file named on the command line that is not there is said, as when the playlist reaches one.
        if (switches.Disc && !switches.Add && missing.isEmpty())
            Cmd(QVC_FILE_PLAY_DVD_DISC);  // no place given: the disc in the drive
        else if (switches.Disc && !switches.Add)
            Info(MS("OSD.DVD.NotFound") + ": " + missing.first());
        else if (!missing.isEmpty())
            Info(MS("Command.Category.0") + " \"" + missing.first() + "\" " + MS("Core.Alert.NotFound"));
        return finish();
    }
    // In the folder view a station address becomes a station file; anything else leaves the view first.
    if (FRoles.Settings.Snapshot().stAdvDir && FRoles.Radio.AdvDirTakesPath(paths.first()))
        return finish();
    if (!FListsReadAhead) {
        const QStringList lists = TListReadAhead::LongLists(paths);
        const QStringList folders = TListReadAhead::Folders(paths);
        if (!lists.isEmpty() || !folders.isEmpty()) {
            ReadListsFirst(cmdLine, lists, folders);
            return finish();
        }
    }
    // One add/replace decision for all the paths; the first of them is the one played or selected.
    const bool add = switches.Add;
    const QString& first = paths.first();
    StoreSetting(*FPrefs, "FrontEnd.MediaDir", FRoles.Settings.Snapshot().stMediaDir,
                 QFileInfo(first).path());
    const int playing = GetPlayingEntry();
    if (!add && FRoles.Settings.Snapshot().stPlaylistAddReplacing > 0) {
        if (playing >= 0)
            FRoles.Playback.RememberPlayPosition();
        FRoles.List.PlClear();
    }
    int playIdx = -1;
    const int mark = NetworkListsAsked();
    bool awaited = false;  // what plays comes with a network list later
    QStringList toAdd = paths;
    if (FRoles.Settings.Snapshot().stOnOpenSearchForSimilarFiles == 1) {
        playIdx = FRoles.List.PlIndexOf(first);
        toAdd.removeIf([this](const QString& path) { return FRoles.List.PlIndexOf(path) >= 0; });
    }
    if (!toAdd.isEmpty()) {
        if (playIdx == -1)
            Log("PlayIdx is incorrect");
        if (FPlayListHost)
            FPlayListHost->NoteFirstEntry();
        // A long line's files come in parts after the first (ListsRead adds the rest).
        TPlayList* inParts = sorted ? FRoles.List.PlayListModel() : nullptr;
        if (inParts)
            inParts->LetPathsComeInParts(true);
        const int added = FRoles.List.PlAddList(toAdd);
        if (inParts)
            inParts->LetPathsComeInParts(false);
        const int firstEntry = FPlayListHost ? FPlayListHost->FirstEntryNoted() : -1;
        if (playIdx == -1) {
            playIdx = FRoles.List.PlIndexOf(first);
            // The first path is a network list, or a list naming one and nothing else to play.
            const TPlayList* list = FRoles.List.PlayListModel();
            const bool firstIsNetList = list && list->NetworkListOnItsWay(first) >= mark;
            if (playIdx < 0 && (firstIsNetList || firstEntry < 0))
                awaited = PlayWhenListIn(mark, [this, add, playing](int entry) {
                    PlayCmdLineEntry({add, playing}, entry);
                });
            if (playIdx < 0)
                playIdx = firstEntry >= 0 ? firstEntry : added;
        }
    }
    if (!awaited)
        PlayCmdLineEntry({add, playing}, playIdx);
    Log("List free");
    finish();
}

// Plays (or with "/ADD" selects) the entry the command line's first path became.
void TCore::PlayCmdLineEntry(const TCmdLinePlay& play, int playIdx) {
    Log("PlayIdx FINAL: " + QString::number(playIdx) +
        (playIdx >= 0 && playIdx < FRoles.List.PlCount()
             ? " (" + QFileInfo(FRoles.List.PlPath(playIdx)).fileName() + ")"
             : ""));
    if (!ReadStartUpSettings(*FPrefs).PlayOnAddFromCmdLine && play.PlayingBefore >= 0 && play.Add) {
        Log("PlayOnAddFromCmdLine = False");
        playIdx = -1;
    }
    if (!play.Add && playIdx >= 0) {
        Log("Replace TRUE and PlayIdx >= 0");
        if (FRoles.List.PlBusy()) {
            Log("Some file in opening process, so add to playlist and leave");
            return;
        }
        if (!FRoles.Playback.LoadedFileName().isEmpty())
            FRoles.Playback.StopMedia();
        Log("Play Entry");
        FRoles.List.PlPlayEntry(playIdx);
    }
    if (play.Add && playIdx >= 0 && FRoles.List.PlCount() > 0) {
        Log("Set SelIndex from PlayIdx");
        FRoles.List.PlSelect(playIdx);
        FRoles.ListView.PlRepaint();
    }
    if (!play.Add && GetPlayingEntry() >= 0) {
        Log("PopupWindow");
        FRoles.Window.PopupWindow();
    }
}

int TCore::NetworkListsAsked() {
    const TPlayList* list = FRoles.List.PlayListModel();
    return list ? list->NetworkListsAsked() : 0;
}

bool TCore::PlayWhenListIn(int mark, TNetListWait wait) {
    TPlayList* list = FRoles.List.PlayListModel();
    const int ticket = list ? list->NetworkListSince(mark) : -1;
    if (ticket < 0)
        return false;
    const QString url = list->NetworkListAddress(ticket);
    Log("Core: the network list comes in later: " + url);
    if (!wait.Play)
        wait.Play = [this](int entry) { FRoles.List.PlPlayEntry(entry); };
    const TChoicesSoFar asked{FRoles.Playback.OpensAsked(), ++FListWaits};
    const QPointer<TCore> self(this);
    list->WhenNetworkListIn(ticket, [self, asked, url, wait = std::move(wait)](int first) {
        if (self && !ShuttingDown)
            self->NetworkListIn(asked, url, first, wait);
    });
    return true;
}

void TCore::NetworkListIn(const TChoicesSoFar& asked, const QString& url, int first,
                          const TNetListWait& wait) {
    if (first < 0) {
        Log("Core: the network list gives nothing to play: " + url);
        if (wait.Nothing)
            wait.Nothing();
        else
            Info(MS("Core.NetList.NothingToPlay").arg(url));
        return;
    }
    if (asked.Opens != FRoles.Playback.OpensAsked() || asked.ListWaits != FListWaits) {
        Log("Core: something else was chosen since, the network list is only added: " + url);
        if (wait.Passed)
            wait.Passed();
        return;
    }
    wait.Play(first);
}

// The window goes on while long lists on the command line are read; the line is processed once they are.
void TCore::ReadListsFirst(const TCmdLine& cmdLine, const QStringList& lists, const QStringList& folders) {
    Log("Core.ProcessCmdLine: lists read and folders walked on a worker first: " +
        (lists + folders).join(", "));
    FRoles.Window.SetCaption(MS("Caption.PlaylistLoading"));
    StartReadAhead([this, cmdLine] { return ListToComeOf(cmdLine); }, lists, folders,
                   [this, cmdLine](const TListReadAhead::TRead& read) {
                       if (TPlayList* list = FRoles.List.PlayListModel())
                           TListReadAhead::KeepRead(read, *list);
                       ListsRead(cmdLine);
                   });
}

bool TCore::IsLongCmdLine(const TCmdParams& params) {
    return params.Params.size() > TPlayList::kLinesPerPart &&
           params.GetFileList().size() > TPlayList::kLinesPerPart;
}

// A selection of thousands of files handed over: each path is looked at on a worker (whether it is there,
// a folder, a long list), its lists read and folders walked there too; the window goes on meanwhile, and
// the line is processed with what the worker found, its files added in parts.
void TCore::SortCmdLineFirst(const TCmdLine& cmdLine, const TCmdParams& params) {
    Log(QString("Core.ProcessCmdLine: %1 arguments are sorted out on a worker first")
            .arg(cmdLine.Arguments.size()));
    FRoles.Window.SetCaption(MS("Caption.PlaylistLoading"));
    FComing = [this, cmdLine] { return ListToComeOf(cmdLine); };
    FListsAhead->StartSorting(
        [params, folder = cmdLine.CurrentDir] {
            TListReadAhead::TSorted sorted;
            sorted.Paths = GetFileListEx(params, folder, &sorted.Missing);
            return sorted;
        },
        [this, cmdLine](const TListReadAhead::TRead& read) {
            FComing = {};
            if (TPlayList* list = FRoles.List.PlayListModel())
                TListReadAhead::KeepRead(read, *list);
            ListsRead(cmdLine, read.Sorted);
        });
}

TPlayList::TListToCome TCore::ListToComeOf(const TCmdLine& cmdLine, const TSortedPaths& sorted) const {
    const TCmdParams params = ReadCmdLine(cmdLine.Arguments, FOptions.ProgramPath);
    const TCmdSwitches switches = ParseSwitches(params);
    if (switches.OnRadio || switches.VideoMode || switches.AudioMode ||
        (switches.Skin && QFileInfo::exists(FOptions.ProgramFolder + "Skins/" + *switches.Skin)))
        return {};
    TPlayList::TListToCome coming;
    coming.Paths = sorted ? sorted->Paths : GetFileListEx(params, cmdLine.CurrentDir, nullptr);
    coming.Replaces =
        !coming.Paths.isEmpty() && !switches.Add && FRoles.Settings.Snapshot().stPlaylistAddReplacing > 0;
    return coming;
}

void TCore::StartReadAhead(TComing coming, const QStringList& lists, const QStringList& folders,
                           TListReadAhead::TDone done) {
    FComing = std::move(coming);
    FListsAhead->Start(lists, folders, [this, done = std::move(done)](const TListReadAhead::TRead& read) {
        FComing = {};  // the add begins: what is not in yet is its rest
        done(read);
    });
}

void TCore::Wait(TComing coming, std::function<void()> step) {
    FWaitingSteps.append({std::move(step), std::move(coming)});
}

QList<TPlayList::TListToCome> TCore::ListsToCome() const {
    QList<TPlayList::TListToCome> coming;
    const auto add = [&coming](const TComing& of) {
        if (!of)
            return;
        TPlayList::TListToCome paths = of();
        if (!paths.Paths.isEmpty())
            coming << std::move(paths);
    };
    add(FComing);
    for (const TWaitingStep& step : FWaitingSteps)
        add(step.Coming);
    return coming;
}

QList<TPlayList::TListToCome> TCore::ListsToComeAtExit() {
    TPlayList* list = FRoles.List.PlayListModel();
    if (std::optional<TListReadAhead::TRead> read = list ? FListsAhead->TakeGivenUpRead() : std::nullopt)
        TListReadAhead::KeepRead(*read, *list);
    return ListsToCome();
}

void TCore::AddFolderAhead(const QString& folder, std::function<void()> firstPartIn) {
    if (FListsAhead->Pending()) {
        // Added at once, its walk and its files would hold the window: it comes after the list instead.
        Log("Core.AddFolderAhead: waits for the list coming in: " + folder);
        Wait(
            [folder] {
                return TPlayList::TListToCome{{folder}, false};
            },
            [this, folder, firstPartIn] { AddFolderAhead(folder, firstPartIn); });
        return;
    }
    FRoles.Window.SetCaption(MS("Caption.PlaylistLoading"));
    StartReadAhead(
        [folder] {
            return TPlayList::TListToCome{{folder}, false};
        },
        {}, {folder},
        [this, folder, firstPartIn](const TListReadAhead::TRead& read) {
            AddFromRead(read, [this, folder, firstPartIn](TPlayList& list) {
                list.AddWalkedFolderInParts(folder);
                list.DropReadLines();
                FRoles.ListView.PlRepaint();
                firstPartIn();
            });
        });
}

void TCore::AddFromRead(const TListReadAhead::TRead& read, const std::function<void(TPlayList&)>& add) {
    TPlayList* list = FRoles.List.PlayListModel();
    if (ShuttingDown || !list)
        return;
    if (!FKept->Pending())
        FRoles.Window.SetCaption(QString());
    TListReadAhead::KeepRead(read, *list);
    add(*list);
    if (list->ListPartsPending())
        AddListInParts();
    else
        ProcessWaitingSteps();
}

void TCore::AddAfterListsIn(std::function<void()> add, const QStringList& paths) {
    if (FListsAhead->Pending()) {
        Log("Core.AddAfterListsIn: the add waits for the list coming in");
        Wait(
            [paths] {
                return TPlayList::TListToCome{paths, false};
            },
            [this, add = std::move(add), paths] { AddAfterListsIn(add, paths); });
        return;
    }
    const QStringList lists = TListReadAhead::LongLists(paths);
    if (lists.isEmpty()) {
        add();
        return;
    }
    // As a command line's lists: read on a worker, then added (a long one in parts).
    Log("Core.AddAfterListsIn: lists read on a worker first: " + lists.join(", "));
    FRoles.Window.SetCaption(MS("Caption.PlaylistLoading"));
    StartReadAhead(
        [paths] {
            return TPlayList::TListToCome{paths, false};
        },
        lists, {},
        [this, add](const TListReadAhead::TRead& read) {
            AddFromRead(read, [add](TPlayList& list) {
                add();
                list.DropReadLines();
            });
        });
}

void TCore::ListsRead(const TCmdLine& cmdLine, const TSortedPaths& sorted) {
    if (ShuttingDown)
        return;
    if (!FKept->Pending())
        FRoles.Window.SetCaption(QString());
    FListsReadAhead = true;
    ProcessCmdLine(cmdLine, sorted);
    FListsReadAhead = false;
    TPlayList* list = FRoles.List.PlayListModel();
    if (list)
        list->DropReadLines();
    if (list && list->ListPartsPending()) {
        AddListInParts();
        return;
    }
    ProcessWaitingSteps();
}

// The progress of a list coming in: in the caption, and while something plays (the caption then names
// it) in a message on the picture, now and then.
void TCore::ShowListProgress(int percent) {
    constexpr qint64 kMessageEveryMs = 500;
    if (percent != 0 && percent == FListPercentShown)
        return;  // parts are short: most end where the last one's percent still holds
    FListPercentShown = percent;
    const QString text = PlayListText::FormatText(MS("Caption.PlaylistAdding"), QString::number(percent));
    FRoles.Window.SetCaption(text);
    if (FRoles.Playback.LoadedFileName().isEmpty() || ShuttingDown)
        return;
    if (percent == 0 || !FListProgressShown.isValid() || FListProgressShown.elapsed() >= kMessageEveryMs) {
        FListProgressShown.start();
        Info(text);
    }
}

void TCore::ProcessWaitingSteps() {
    while (!FWaitingSteps.isEmpty() && !FListsAhead->Pending())
        FWaitingSteps.takeFirst().Run();
}

// The rest of a long list comes a part per turn of the event loop, each part as much as fits in a
// short moment, with its progress in the caption.
void TCore::AddListInParts() {
    constexpr int kLinesPerCall = 50;
    ShowListProgress(0);
    // The list as it will be is written while its rest comes in: an exit meanwhile finds it written. Asked
    // for after the events already posted: an open of the list's entry among them holds the write back
    // until it ends (its facts would make a write begun now stale at once).
    QTimer::singleShot(0, FKept.get(), [this] { FKept->SaveSoon(); });
    const auto part = [this] {
        TPlayList* list = FRoles.List.PlayListModel();
        if (!list)
            return true;
        // Asked to end, the part gives the event loop back at once: the exit waits for it.
        if (TPartBudget(TPartBudget::kPartNs, list->PartClock())
                .Run([list] { return list->AddListPart(kLinesPerCall); },
                     [] { return bool(TerminateEventSigned); }))
            return true;
        ShowListProgress(list->ListPartsPercent());
        return false;
    };
    FListsAhead->AddInParts(part, [this] {
        if (ShuttingDown)
            return;
        if (!FKept->Pending())
            FRoles.Window.SetCaption(QString());
        ProcessWaitingSteps();
        FKept->SaveSoon();
    });
}

// In the video view, a playlist panel that leaves the video less than its minimum gives up that room and
// the video takes its own size.
// The playlist reads the preferences, texts and window state through the core from here on: from before
// the window builds its list view, which asks the list for its settings.
void TCore::InstallPlayListHost() {
    TPlayList* list = FRoles.List.PlayListModel();
    if (!list || !FPrefs || FPlayListHost)
        return;
    FPlayListHost = std::make_unique<TCorePlayListHost>(*FPrefs, FRoles, FMdlMgr.get(), GetPrefsDir(),
                                                        [this](const QString& key) { return MS(key); });
    list->SetHost(FPlayListHost.get());
    list->SetAddQueue([this](std::function<void()> add, const QStringList& paths) {
        AddAfterListsIn(std::move(add), paths);
    });
    list->SetSaveSoon([this] { FKept->SaveSoon(); });
}

// Once the window has its settings (the list took its own from them), the list view takes its look.
void TCore::ReadPlayListSettings() {
    InstallPlayListHost();
    TPlayList* list = FRoles.List.PlayListModel();
    if (!list || !FPlayListHost)
        return;
    FRoles.ListView.PlSettingsRead();
}

// The playlist may outlive the core: it goes back to its neutral host.
void TCore::RemovePlayListHost() {
    if (!FPlayListHost)
        return;
    if (TPlayList* list = FRoles.List.PlayListModel()) {
        list->SetHost(nullptr);
        list->SetAddQueue({});
        list->SetSaveSoon({});
    }
    FPlayListHost.reset();
}

void TCore::FitPlayListIntoWindow() {
    if (curVisualMode != 0 || FRoles.Settings.Snapshot().stOnStartReSize != 1)
        return;
    const int room = FRoles.Settings.Snapshot().stMinWidthPL + FRoles.Layout.VideoWidthMargin();
    const int windowWidth = FRoles.Layout.MainWindowWidth();
    if (windowWidth <= 0 || FRoles.Layout.PlayListWidth() + room <= windowWidth)
        return;
    FRoles.Layout.SetPlayListWidth(FRoles.Layout.PlayListWidth() - room);
    Cmd(QVC_WINDOW_ORIGINAL);
}

void TCore::AfterStart() {
    if (!FRefusedPrefsFile.isEmpty())
        FRoles.Window.Info(MS("Error.NotPrefsFile").arg(FRefusedPrefsFile, FPrefsFile));
    if (!FRuntimeRefusal.isEmpty())
        FRoles.Window.Info(RuntimeRefusalText(FRuntimeRefusal));
    if (!ReadStartUpSettings(*FPrefs).PlayListWasClosed) {
        // A start in full screen shows the picture alone; the playlist is there once full screen ends.
        if (FRoles.Layout.FullScreen() && FRoles.Settings.Snapshot().stRememberPanelsState != 1) {
            FRoles.Layout.ShowPlayListAfterFullScreen();
        } else {
            FRoles.Layout.ShowPlayList(true, true);
            if (FMdlMgr)
                FMdlMgr->SetSInt32("Window.PlayList", 1);
            FitPlayListIntoWindow();
        }
    }
    if (FRoles.Settings.Snapshot().stCheckDFStart || FRoles.Settings.Snapshot().stCheckDFTimer) {
        FRoles.List.StartMissingFileCheck();
    }
    Step("=== Application is responsible");
    FStartedUp = true;
    // Lists on the command line still being read play their own entry when they come.
    if (!FKept->Pending() && !FListsAhead->Pending())
        PlayAtStart();
    // The display's power-down time is read after the film's start: reading it maps the X extension
    // libraries, and a library load waits for any other under way (the OpenGL driver, loading ahead at
    // start-up: 80-110 ms held on this thread under load).
    Step("PostponedPowerInit");
    FRoles.Desktop.PostponedPowerInit();
    FKept->KeepSaving([this] { return LatestPlaylistFile(); });
    if (TPlayList* list = FRoles.List.PlayListModel()) {
        // The folder view's list is not saved: nothing to look at until the list changes.
        FKept->SleepWhenSettled(
            {[this, list] { return FRoles.Settings.Snapshot().stAdvDir || list->SaveSettled(); },
             [list](std::function<void()> wake) { list->CallAtNextChange(std::move(wake)); }});
    }
}

// "Play at start", once the kept list is in.
void TCore::PlayAtStart() {
    if (FRoles.Settings.Snapshot().stOnStartOpenPlay && FRoles.List.PlCount() > 0)
        FRoles.Playback.Play();
}

void TCore::SetTimerInterval(int ms) {
    if (!FTimerLive)
        return;
    if (ms <= 0) {
        FTimer.stop();
        return;
    }
    if (FTimer.isActive() && FTimer.interval() == ms)
        return;
    FTimer.start(ms);
}

// ---- Services ----

void TCore::Cmd(int code) {
    ExecuteQVCommand(quint32(code));
}

void TCore::Exec(const QString& CmdName) {
    if (CmdName.compare("App.OpenFiles", Qt::CaseInsensitive) == 0)
        Cmd(QVC_FILE_OPEN);
    if (CmdName.compare("Player.Pause", Qt::CaseInsensitive) == 0)
        Cmd(QVC_PLAYBACK_STOP);
}

void TCore::Info(const QString& Msg) {
    // What an open does on its own (the ratio it re-applies, the streams it restores) is not news.
    if (FOpeningInProgress)
        return;
    FRoles.Window.Info(Msg);
}

void TCore::Alert(const QString& Msg) {
    Log("Core.Alert(" + Msg + ")");
    QApplication::beep();
    TfrAlert box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("frAlert"));
    box.SetText(Msg);
    box.exec();
}

int TCore::GetVolume() const {
    return FRoles.Playback.Volume();
}

void TCore::SetVolume(int V) {
    if (!ShuttingDown)
        FRoles.Playback.SetVolume(V);
}

int TCore::GetSelectedEntry() const {
    if (ShuttingDown)
        return -1;
    const int selected = FRoles.List.PlSelIndex();
    return selected >= 0 && selected < FRoles.List.PlCount() ? selected : -1;
}

int TCore::GetPlayingEntry() const {
    if (ShuttingDown || FRoles.Playback.LoadedFileName().isEmpty())
        return -1;
    const int pos = FRoles.List.PlPlayPos();
    return pos >= 0 && pos < FRoles.List.PlCount() ? pos : -1;
}

void TCore::OnAppExit() {
    Step("TCore.OnAppExit");
    FQuitting = true;
    FListsAhead->HoldParts();
    FKept->HoldParts();
    FRoles.List.EndMissingFileCheck();
    FRoles.Playback.RecordHistory();
    emit QuitRequested();
}

void TCore::AppException(const QString& message) {
    // The playlist is the user's work: saved each time, so that a later crash does not lose it.
    try {
        SavePlayList();
    } catch (...) {
        Log("Core.AppException: Unable to save playlist");
    }
    Log("!Exception: " + message);
}

void TCore::E(qint32 hR, const QString& Scope) {
    if (hR < 0)
        Log(QString::asprintf("!E:%.8x (", quint32(hR)) + Scope + ")");
}

void TCore::SavePlayList() {
    if (!FPrefs || !FModulesLoaded)
        return;
    Step("+TCore.SavePlayList");
    // A list still being read or added is taken in first: a save now would cut it.
    FKept->Finish();
    const QString file = LatestPlaylistFile();
    KeepEntriesOfCopiesBeside(file);
    if (!SaveWithListRest(file)) {
        FListsAhead->FinishParts();
        FRoles.List.PlSaveQVP(file, false);
    }
    StoreSetting(*FPrefs, "Playlist.LatestActivePlaylist", FRoles.Settings.Snapshot().stLatestPlaylist, file);
    FPrefs->WriteInteger("Last.PlayListIdx", FRoles.List.PlPlayPos());
    Step("-TCore.SavePlayList");
}

// Copies that run side by side share the list file: what another one saved there is not dropped by this
// copy's save.
void TCore::KeepEntriesOfCopiesBeside(const QString& file) {
    const TSettingsSnapshot& settings = FRoles.Settings.Snapshot();
    if (!(settings.stMultiInstance || FSwitches.New) || settings.stAdvDir || settings.stEraseOnExit)
        return;
    if (TPlayList* list = FRoles.List.PlayListModel())
        list->AddEntriesSavedByOthers(file);
}

// At the exit the rest of a long list still coming in goes to the file straight from its lines: adding
// it first took seconds with a list of a million entries.
bool TCore::SaveWithListRest(const QString& file) {
    const bool pending = FListsAhead->Pending() || !FWaitingSteps.isEmpty();
    TPlayList* list = ShuttingDown && pending ? FRoles.List.PlayListModel() : nullptr;
    if (!list || !list->SaveToQVPWithListRest(file, ListsToComeAtExit()))
        return false;
    FListsAhead->DropParts();
    FWaitingSteps.clear();
    return true;
}

// An exit while the kept list is still read and other entries or lists came in meanwhile: its file's own
// lines are saved first (the read is not waited for), then the list as it stands and its rest, in the order
// the list would have held them. False when nothing came in: the file is left as it is.
bool TCore::SaveAfterUnreadKeptList(TPlayList& list) {
    const bool cameIn =
        list.Count() > 0 || list.ListPartsPending() || FListsAhead->Pending() || !FWaitingSteps.isEmpty();
    // A list erased at the exit leaves the kept file as it is, as before.
    if (!cameIn || !FPrefs || FRoles.Settings.Snapshot().stEraseOnExit)
        return false;
    const QString file = LatestPlaylistFile();
    if (list.SaveToQVPWithListRest(file, ListsToComeAtExit(), FKeptFile)) {
        FListsAhead->DropParts();
        FWaitingSteps.clear();
        StoreSetting(*FPrefs, "Playlist.LatestActivePlaylist", FRoles.Settings.Snapshot().stLatestPlaylist,
                     file);
        return true;
    }
    // Not a file whose lines can be copied (UTF-16, say): the list is read whole after all.
    Log("Core.FreeModules: the kept playlist is read whole first: " + FKeptFile);
    AddKeptPart(FKeptFile, ReadQvpFile(FKeptFile), INT_MAX);
    SavePlayList();
    return true;
}

// An exit while the kept list is still added and other entries or lists came in: its entries in the list,
// the rest of its file's lines as they stand, then what came in. Adding the rest first took seconds with
// a list of a million entries. False when the file cannot be copied so: the rest is added then.
bool TCore::SaveWithKeptRest(TPlayList& list, const QString& keptFile, const TQvpRead& read) {
    // The directory panel's list replaces the playlist at the exit: the kept list is added and saved whole.
    if (!FPrefs || FRoles.Settings.Snapshot().stAdvDir)
        return false;
    const QString file = LatestPlaylistFile();
    if (!list.SaveToQVPWithKeptRest(file, ListsToComeAtExit(), keptFile, read))
        return false;
    FListsAhead->DropParts();
    FWaitingSteps.clear();
    StoreSetting(*FPrefs, "Playlist.LatestActivePlaylist", FRoles.Settings.Snapshot().stLatestPlaylist, file);
    FPrefs->WriteInteger("Last.PlayListIdx", FRoles.List.PlPlayPos());
    return true;
}

bool TCore::SkinInstalled(const QString& skin) const {
    return skin.contains('<') || QFileInfo::exists(FOptions.ProgramFolder + "Skins/" + skin);
}

void TCore::ReloadSkin() {
    Step("+TCore.ReloadSkin");
    const QString skin = ReadStartUpSettings(*FPrefs).Skin;
    const QString path = FOptions.ProgramFolder + "Skins/" + skin;
    Log("Path: " + path);
    if (SkinInstalled(skin)) {
        FRoles.Window.LoadSkin(skin);
    } else {
        Log(" Skin - \"" + path + "\" does not exists");
        FRoles.Window.LoadSkin("-");
    }
    FRoles.Window.ShowIdleCover();
    Step("-TCore.ReloadSkin");
}

bool TCore::RestartRequested() const {
    return NeedAppReload;
}

QStringList TCore::RestartArguments() const {
    // A preference file named at the start is the one the restarted program goes on with.
    const auto same = [](const QString& a, const QString& b) {
        return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
               QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    };
    if (FPrefsFile.isEmpty() || same(FPrefsFile, GetPrefsDir() + "QV.xml"))
        return {};
    return {FPrefsFile};
}

// ---- Shutdown ----

void TCore::BeforeShutdown() {
    TerminateEventSigned = true;
    Step("=== Application gonna to shutdown");
    FKept->StopSaving();
    if (GetPlayingEntry() >= 0) {
        Log("Stopping playback!");
        FRoles.Playback.Stop();
    }
    ShuttingDown = true;
}

void TCore::HideGUI() {
    Step("+TCore.HideGUI");
    FRoles.Window.HideMainWindow();
    Step("-TCore.HideGUI");
    Step("=== Application has been hidden");
}

void TCore::WriteShutdownSettings() {
    FPrefs->WriteBool("Subtitles.Show", !HideSubs);
    FPrefs->WriteInteger(FRoles.Layout.FullScreen() ? "Nastr.Size.WidthPLFS" : "Nastr.Size.WidthPLOkno",
                         FRoles.Layout.KeptPlayListWidth());
    FPrefs->WriteBool("FrontEnd.ClosedInFL", FRoles.Layout.FullScreen());
    FPrefs->WriteBool("FrontEnd.ClosedInFL_WithOpenedPanels", FRoles.Layout.ControlPanelVisible());
    if (!FRoles.Settings.Snapshot().stSchedulerSaveState) {
        FPrefs->WriteBool("Scheduler.PowerOff.Enabled", false);
        FPrefs->WriteBool("Scheduler.Alarma.Enabled", false);
        FPrefs->WriteBool("Scheduler.PowerOff.OnFileEnd", false);
        FPrefs->WriteInteger("Playlist.OnPlayListEnd", -1);
    }
}

namespace {

// An exit while the kept list is still read, or still added and the user changed nothing: the rest is not
// read or added (which took seconds with a list of a million entries) and nothing is saved: its file is
// left as it is. False then; true when the list is in and is to be saved.
bool FinishKeptListForExit(TKeptPlayList& kept, const THostRoles& roles, bool listsAhead,
                           const TKeptPlayList::TSaveRest& saveRest) {
    TPlayList* list = kept.Pending() ? roles.List.PlayListModel() : nullptr;
    const bool untouched = list && !listsAhead && !roles.Settings.Snapshot().stAdvDir;
    if (kept.FinishForExit([&] { return untouched && list->KeptListUntouched(); }, saveRest))
        return true;
    if (list)
        list->DropKeptAdding();
    return false;
}

}  // namespace

void TCore::FreeModules() {
    Step("+Core.FreeModules");
    ShuttingDown = true;
    FTimerLive = false;
    FTimer.stop();
    Step("Destroing VideoModel");
    Step("Core.FreeModules: PlayList.Save");
    FKept->StopSaving();
    TPlayList* list = FRoles.List.PlayListModel();
    // Still read on a worker: none of its entries is in the list yet.
    const bool keptUnread = FKept->Pending() && list && !list->KeptAddBegun();
    bool keptRestSaved = false;
    const auto saveKeptRest = [&](const QString& keptFile, const TQvpRead& read) {
        return keptRestSaved = list && SaveWithKeptRest(*list, keptFile, read);
    };
    if (FinishKeptListForExit(*FKept, FRoles, FListsAhead->Pending(), saveKeptRest)) {
        const QString dirList = GetPrefsDir() + "QV.dir";
        if (FPrefs && FRoles.Settings.Snapshot().stAdvDir && QFileInfo(dirList).isFile()) {
            // The directory panel was showing: the playlist it replaced is what is saved.
            FRoles.List.PlClear();
            if (FRoles.Settings.Snapshot().stEraseOnExit) {
                QFile::remove(dirList);
            } else {
                FRoles.List.PlLoad(dirList);
            }
        }
        SavePlayList();
    } else if (keptRestSaved) {
        Step(
            "Core.FreeModules: the kept playlist was still added; its rest went to the file from its own "
            "lines");
    } else if (keptUnread && SaveAfterUnreadKeptList(*list)) {
        Step(
            "Core.FreeModules: the kept playlist was still read; saved as its file holds it, then what came "
            "in");
    } else {
        Step("Core.FreeModules: the kept playlist was still coming in; its file is left as it is");
    }
    if (!FPrefs) {
        Step(" Prefs not assigned!!!");
        return;
    }
    WriteShutdownSettings();
    Step("Core.FreeModules: GlobalKeys");
    FRoles.Desktop.FreeGlobalKeys();
    Step("Core.FreeModules: Save some settings...");
    FPrefs->WriteInteger("Video.BCS.B", GlobalBri);
    FPrefs->WriteInteger("Video.BCS.C", GlobalCon);
    FPrefs->WriteInteger("Video.BCS.S", GlobalSat);
    FPrefs->WriteInteger("Playlist.InternalPlaylistWidth", FRoles.Layout.KeptPlayListWidth());
    FPrefs->WriteBool("PlayList.OpenState.wasClosed", !FRoles.Layout.PlayListVisible());
    FPrefs->WriteBool("Playlist.Repeat", FRoles.List.RepeatDown());
    FPrefs->WriteBool("PlayList.ShuffleOn", isShuffleActivated);
    FPrefs->WriteInteger("Playlist.PlayPos", FRoles.List.PlPlayPos());
    FPrefs->WriteString("PlayList.Separator", Separator);
    Step("Core.FreeModules: Main.Finalize");
    FRoles.Window.Finalize();
    if (FAppLogic && FModulesLoaded)
        FAppLogic->ModelsUnLink();
    Step("Core.FreeModules: PlayList.Free");
    Step("Core.Destroy:Center.FreeNIL");
    if (Center)
        Center->Save();
    delete Center;
    Center = nullptr;
    Step("Core.Destroy: Prefs.Free");
    SavePrefs(true);
    Step("Core.DestroyForm(TfrMain)");
    FRoles.Window.DestroyMainWindow();
    Step("-Core.FreeModules");
}

}  // namespace qv
