#include "mainwindow/MainForm.h"
#include "mainwindow/DesktopHooks.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainMpris.h"
#include "menus/Scheduler.h"

#include <dlfcn.h>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>

#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/CorePrefs.h"
#include "core/MediaSettingsPrefs.h"
#include "core/QVCore.h"
#include "core/SubsystemSettings.h"
#include "core/SysText.h"
#include "core/TickPace.h"
#include "core/VirtualKeys.h"
#include "foundation/InetDL.h"
#include "foundation/MediaSettings.h"
#include "foundation/ModelMgr.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVFolders.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/QVVerInfo.h"
#include "foundation/QVXMLPrefs.h"
#include "foundation/XML.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/ControlPanelMouse.h"
#include "mainwindow/InfoCommands.h"
#include "mainwindow/KeyHost.h"
#include "mainwindow/LogFileSwitch.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainEventEnv.h"
#include "mainwindow/MainEvents.h"
#include "mainwindow/MainFormStates.h"
#include "mainwindow/MainHints.h"
#include "mainwindow/MainHistoryEnv.h"
#include "mainwindow/MainMenuHost.h"
#include "mainwindow/MainNavigation.h"
#include "mainwindow/MainPanelHooks.h"
#include "mainwindow/MainPlayControl.h"
#include "mainwindow/MainPlayerWindow.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainRadioWindow.h"
#include "mainwindow/MainSkinHost.h"
#include "mainwindow/MainSnapshotHost.h"
#include "mainwindow/MainTickEnv.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/MainToolsWindow.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListSplitter.h"
#include "mainwindow/PlayListWidths.h"
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/PlaybackDialogs.h"
#include "mainwindow/Preview.h"
#include "mainwindow/RadioBrowserHost.h"
#include "mainwindow/RadioFolderHost.h"
#include "mainwindow/SaveFailureNotice.h"
#include "mainwindow/StayOnTop.h"
#include "mainwindow/TimelineHint.h"
#include "mainwindow/TimerSteps.h"
#include "mainwindow/ToolWindows.h"
#include "mainwindow/VideoMouse.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/VisualSwitch.h"
#include "mainwindow/WindowDrag.h"
#include "mediainfo/RecentMedia.h"
#include "mediainfo/uAutoSeek.h"
#include "menus/FullPopupMenu.h"
#include "platform/SessionEvents.h"
#include "platform/SystemVolume.h"
#include "playback/Player.h"
#include "playback/SoundGlobal.h"
#include "playback/VideoPropsModel.h"
#include "playlist/EndOfMedia.h"
#include "playlist/PlayList.h"
#include "playlist/ThreadDeleteFiles.h"
#include "radio/RadioFormats.h"
#include "skin/BrandBorder.h"
#include "skin/HoverButtons.h"
#include "skin/OSDManager.h"
#include "skin/OptiButton.h"
#include "skin/OptiSeeker.h"
#include "skin/OptiText.h"
#include "skin/SkinHost.h"
#include "skin/SkinSetter.h"
#include "skin/SkinState.h"

namespace qv {

namespace {

// Called on the renderer's event thread: only wakes the window.
void NotifyMainWindow(void* context, int32_t channel) {
    QCoreApplication::postEvent(static_cast<QObject*>(context), new RendererWakeEvent(channel));
}

int FixedHeight(const QWidget* w) {
    return w && !w->isHidden() ? std::max(w->minimumHeight(), 0) : 0;
}

// The audio look's playlist covers the video panel: a message has no picture to be drawn on.
bool NoPictureArea(const TfrMain& f) {
    return f.VideoPanel() && f.VideoPanel()->isHidden() && !f.Layout().FullScreen();
}

}  // namespace

TCorePrefs* RunningPrefs() {
    return Core ? Core->Prefs() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The skin's view of the window and the program.

// ---------------------------------------------------------------------------------------------
// What the playlist panel and its grid ask of the window and the skin; the player's operations are
// set as hooks (WirePanelHooks).

// ---------------------------------------------------------------------------------------------
// The playlist's next and previous steps and the end of a file.

// ---------------------------------------------------------------------------------------------

TfrMain::TfrMain(TSymbolResolver resolver)
    : QWidget(nullptr, Qt::FramelessWindowHint),
      FListWindow(MakeListWindow()),
      FList(std::make_unique<TMainPlayList>(*FListWindow, TMainPlayList::TRoles{*this, *this, *this})),
      FPlayerWindow(std::make_unique<TMainPlayerWindow>(*this)),
      FPlayerEnv(
          std::make_unique<TMainPlayerEnv>(*FPlayerWindow, TMainPlayerEnv::TRoles{*this}, &RunningPrefs)),
      FPlayerView(std::make_unique<TMainPlayerView>(
          *FPlayerWindow, TMainPlayerView::TRoles{*this, *this, *this, *FList, *FList})),
      FPlaybackWindow(MakePlaybackWindow()),
      FPlayback(std::make_unique<TMainPlayback>(*FPlaybackWindow, TMainPlayback::TRoles{*this, *this, *FList},
                                                TPlayerRoles(*FPlayerEnv, *FPlayerView, *FList, *FList),
                                                SystemVolumeService::Get(), &RunningPrefs)),
      FSkin(std::make_unique<TMainSkinHost>(*this)),
      FWindowDrag(std::make_unique<TWindowDrag>(*this)),
      FNav(std::make_unique<TMainNavigation>(*this)),
      FPlayControl(std::make_unique<TMainPlayControl>(*this)),
      FEventEnv(std::make_unique<TMainEventEnv>(*this)),
      FTickEnv(std::make_unique<TMainTickEnv>(*this)),
      FEvents(std::make_unique<TRendererEventRouter>(*FEventEnv, FPlayback->StationReports())),
      FTimers(std::make_unique<TMainTimers>(*FTickEnv)),
      FSnapshotHost(std::make_unique<TMainSnapshotHost>(*this)),
      FHistoryEnv(std::make_unique<TMainHistoryEnv>(*this)),
      FHistory(std::make_unique<THistoryCount>(*FHistoryEnv)),
      FResolver(std::move(resolver)) {
    SkinState::Get().BindVolume(&st);
    SkinState::Get().BindSeekBar(&st);
    FKeyRoad = std::make_unique<TMainKeys>(std::make_unique<TKeyHost>(*this), st);
    FVisual = std::make_unique<TVisualSwitch>(*this);
    FToolsWindow = std::make_unique<TMainToolsWindow>(*this);
    FTools = std::make_unique<TMainTools>(*FToolsWindow, TMainTools::TRoles{*this, *FPlayback});
    FTimers->TickerStart = &SkinState::Get().startChar;
    MakeTrackBars();
    setObjectName("QorvaneFront");
    setWindowTitle("Qorvane");
    Timer.setInterval(200);
    connect(&Timer, &QTimer::timeout, this, [this] {
        FTimers->TimerTimer();
        Layout().UpdateHoverPanels();
        PaceTicks();
    });
    connect(&TTickPace::Instance(), &TTickPace::Woken, this, &TfrMain::WakeTicks);
    TimerSeek.setInterval(1000);
    connect(&TimerSeek, &QTimer::timeout, this, [this] {
        SyncTimerSwitches();
        FTimers->TimerSeekTimer();
        if (!TTickPace::Instance().KeepRunning() && !FTimers->SecondTickBusy())
            TimerSeek.stop();
    });
    Timer1000.setInterval(1000);
    connect(&Timer1000, &QTimer::timeout, this, [this] {
        Timer1000Timer();
        // The history counts seconds of play only.
        if (!TTickPace::Instance().KeepRunning())
            Timer1000.stop();
    });
    Timer100.setInterval(100);
    connect(&Timer100, &QTimer::timeout, this, [this] { Timer100Timer(); });
    FRadioWindow = std::make_unique<TMainRadioWindow>(*this);
    FRadio = std::make_unique<TMainRadio>(*FRadioWindow, TMainRadio::TRoles{*this, *FPlayback, *FList});
    FMeters = std::make_unique<TMainMeters>(*this);
    FSaveNotice =
        std::make_unique<TSaveFailureNotice>(this, [this](const QString& name, const QString& reason) {
            // A folder's name ends with '/': nothing at all can be saved there.
            return name.endsWith('/') ? FPlayerEnv->lang("Error.FolderNotWritable").arg(name, reason)
                                      : FPlayerEnv->lang("Error.SaveFailed").arg(name);
        });
    CreateStates();
    FPopup = std::make_unique<TMainPopup>(std::make_unique<TMainMenuHost>(*this),
                                          TMainPopup::TRoles{*this, *FLayout, *FPlayback, *FList, *FRadio});
    FControlMouse = std::make_unique<TControlPanelMouse>(
        *FSkin, TControlPanelMouse::TRoles{*this, *this, *this}, &RunningPrefs);
}

TfrMain::~TfrMain() {
    qApp->removeEventFilter(this);
    if (&SkinState::Get().Volume() == &st)
        SkinState::Get().BindVolume(nullptr);
    if (&SkinState::Get().SeekBar() == &st)
        SkinState::Get().BindSeekBar(nullptr);
    // Its filters watch the panels, which the widget base destroys after this body, when the window is
    // no longer a TfrMain.
    delete FVideoMouse;
    FVideoMouse = nullptr;
    DetachGridFromModels();
    if (SkinContext::Instance().Host().VideoPanel() == pnVideo)
        SkinContext::SetHost(nullptr);
    FSkinSetter.reset();
    DeleteSurface();
    FPlayback->ReleaseModels();
    // A media information reader still running uses the player.
    if (FTools)
        FTools->WaitForReading();
    FPlayback->ReleasePlayer();
}

// The surface's code lives in the renderer module: it goes before the module is unloaded.
void TfrMain::DeleteSurface() {
    if (pnVideo && pnVideo->Surface())
        delete pnVideo->Surface();
}

// ---- Life cycle ----

void TfrMain::CreateMainWindow() {
    Log("+TfrMain.FormCreate");
    if (!pnVideo)
        BuildForm();
    Log("UpdateSettings");
    UpdateSettings();
    Layout().PlayListWidths().Start(st.predWidthPLOkno, st.predWidthPLFS);
    FDesktop->ReadTraySettings();
    Log("Monitors Count: " + QString::number(QGuiApplication::screens().size()));
    ApplyHintSettings();
    if (TCorePrefs* prefs = RunningPrefs())
        CheckLogFile(*prefs, st, FPlayerEnv->prefsDir(), [] { InitLogging(); });
    FList->LoadMediaSettings(FPlayerEnv->prefsDir());
    FPlayback->CreatePlayer(FResolver);
    if (!Player()->Init()) {
        FStartupError = Player()->Video->StartupError();
        Log("TfrMain.FormCreate: " + FStartupError);
    } else {
        Player()->Video->SetNotify(&NotifyMainWindow, this);
        KeepRendererLoaded();
        CreateSurface();
    }
    FSkin->Models = Core ? Core->MdlMgr() : nullptr;
    SkinContext::SetHost(FSkin.get());
    FSkinSetter = std::make_unique<TSkinSetter>(FSkin.get());
    OSDMgr = new COSDManager(pnVideo);
    FSkinSetter->OSD = OSDMgr;
    if (Core) {
        Core->TimerNotifier().Attach(
            BlindHandler(this, "TfrMain.SkinTick", [] { emit SkinContext::Instance().Tick(); }));
    }
    qApp->installEventFilter(this);
    FLayout->Create();
    var_X1 = var_X2 = -1;
    FMH = std::make_unique<TMHList>(FPlayerEnv->prefsDir() + "MH.txt");
    Log("LoadMH");
    FMH->StartLoadMH();
    TimerSeek.start();
    Timer1000.start();
    Timer100.start();
    FMeters->Create();
    FDesktop->Create();
    Log("-TfrMain.FormCreate");
}

void TfrMain::BuildForm() {
    resize(640, 480);
    FBorder = new TBrandBorder(this);
    auto* content = new QWidget(FBorder->Holder());
    auto* holderLayout = new QVBoxLayout(FBorder->Holder());
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QVCaption = new TQVCaption(content);
    QVCaption->setFixedHeight(kCaptionHeight);
    auto* middle = new QWidget(content);
    auto* row = new QHBoxLayout(middle);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    pnVideo = new TVideoPanel(middle);
    FVideoMouse = new TVideoMouse(*this);
    FPanelHooks = std::make_unique<TMainPanelHooks>(*this);
    WirePanelHooks();
    auto* panel = new TPlayListPanel(&PlayList(), FPanelHooks.get(), nullptr, middle);
    panel->BindSettings(&st);
    panel->GridKeysToCommands = false;
    pnPlayList = panel;
    FLayout->CreatePlayListWidths();
    PlayGrid = panel->PlayGrid;
    // The grid takes the keys only once it was clicked: until then the arrows are the window's (volume,
    // seeking), not the selection's.
    PlayGrid->setFocusPolicy(Qt::ClickFocus);
    FGridModels = Core ? Core->MdlMgr() : nullptr;
    PlayGrid->AttachToModels(FGridModels);
    PlayGrid->NewFont();
    PlayGrid->NewColors();
    pnPlayListBottom = panel->pnPlayListBottom;
    pnPlayListBottom->setFixedHeight(kPlayListBottomHeight);
    pnPlayList->hide();
    // Files dropped anywhere on the window reach the playlist's drop handling, shown or not.
    panel->AcceptWindowDrops(this);
    auto* splitter = new TPlayListSplitter(
        middle, [this] { return PlayListWidth(); }, [this](int width) { Layout().SetPlayListWidth(width); });
    splitter->hide();
    panel->spPlayList = splitter;
    // Keeps the playlist at the right edge while the video panel is hidden (the audio look).
    row->addStretch(0);
    row->addWidget(pnVideo, 1);
    row->addWidget(splitter);
    row->addWidget(pnPlayList);
    pnControl = new QWidget(content);
    pnControl->setObjectName("pnControl");
    pnControl->setFixedHeight(kControlHeight);
    column->addWidget(QVCaption);
    column->addWidget(middle, 1);
    column->addWidget(pnControl);
    FVideoMouse->WatchWheel(pnControl);
    FVideoMouse->WatchWheel(QVCaption);
    // The legacy button panels hold the hidden buttons whose latched states the commands read; a skin
    // hides the panels while it is loaded.
    pnStandard = new QWidget(pnControl);
    pnAdvanced = new QWidget(pnControl);
    SetButtons(pnStandard, pnAdvanced, pnPlayListBottom, QVCaption);
    PlaceTrackBars();
    THoverButton::SetCommandPoster([this](int code) { PostCommand(code); });
    WatchPanels();
}

void TfrMain::WirePanelHooks() {
    TPlayListPanelHooks& h = *FPanelHooks;
    h.playEntry = [this](int entry, int, bool) { List().PlPlayEntry(entry); };
    h.stopMedia = [this] { FPlayback->Stop(); };
    h.rewind = [this] {
        if (Player())
            Player()->Rewind();
    };
    h.seekTo = [this](qint64 ms) { FPlayback->SeekTo(ms); };
    h.subsLoadExternal = [this](const QString& path) { SubsLoadExternal(path); };
    h.soundLoadExternal = [this](const QString& path) { SoundLoadExternal(path); };
    h.prefs = [] { return RunningPrefs(); };
    h.fullScreen = [this] { return Layout().FullScreen(); };
    h.loadedHasVideo = [this] { return FPlayback->HasVideo(); };
    h.refreshButtons = [this] { RefreshPlaylistButtons(); };
    h.fileOSDInfo = [this] { FTools->FileOSDInfo(QString()); };
}

// The core owns the model manager and may end before the window.
void TfrMain::DetachGridFromModels() {
    if (!PlayGrid)
        return;
    if (Core && Core->MdlMgr() == FGridModels)
        PlayGrid->AttachToModels(nullptr);
    else
        PlayGrid->ForgetModels();
    FGridModels = nullptr;
}

// The skin's playlist element sets the grid's font and row metrics; the colours follow in ApplySkinColors.
void TfrMain::ApplySkinPlaylistSettings(const PlaylistSkinSettings& s) {
    if (!PlayGrid)
        return;
    PlayGrid->skin_SetTimeBold(s.DurBold);
    PlayGrid->skin_SetDefaultFont(s.Font);
    PlayGrid->skin_SetDefaultFontSz(s.FontSize > 0 ? s.FontSize : st.stPlaylistFontSize);
    PlayGrid->skin_SetRowHeightCalcMode(s.LineHeightCalc);
    PlayGrid->skin_SetRowHeight(s.LineSpacing);
    PlayGrid->skin_SetTextOutAdd1(s.TextOutAdd);
    PlayGrid->skin_SetBmkMarkerPos(s.BmkMarkerPos);
    PlayGrid->NewFont();
}

void TfrMain::ApplySkinColors() {
    if (!PlayGrid)
        return;
    PlayGrid->NewColors();  // the panel follows through the grid's host
}

// Qt keeps objects made by the renderer module (the surface's drawing context among them) until the
// application object ends, after the player has let the module go: its code must stay mapped.
void TfrMain::KeepRendererLoaded() {
    if (FResolver)
        return;
    const QByteArray path = QFile::encodeName(CQVPlayerVideo::ModulePath(FPlayerEnv->programDir()));
    if (!dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
        Log("TfrMain: the renderer module could not be pinned: " + QString::fromLocal8Bit(dlerror()));
}

void TfrMain::CreateSurface() {
    TGraphBuilder* table = Player()->Video->Table();
    if (!table || !table->Video_CreateSurface)
        return;
    void* created = nullptr;
    if (table->Video_CreateSurface(pnVideo, WZR_FALSE, &created) == WZR_S_OK && created)
        pnVideo->SetSurface(static_cast<QWidget*>(created));
}

void TfrMain::LoadSkin(const QString& name) {
    if (!FSkinSetter)
        return;
    Log("TfrMain.LoadSkin: " + name);
    FSkinSetter->LoadSkin(name);
    Layout().PlayListWidths().Wear(SkinState::Get().SkinName);
    if (!Layout().WindowCaptionWanted())
        QVCaption->hide();
}

void TfrMain::PosingWindow(bool center) {
    Log("+TfrMain.PosingWindow");
    TPosingInput in;
    in.Stored = QRect(QPoint(st.stPosLeft, st.stPosTop), QPoint(st.stPosRight, st.stPosBottom));
    in.Monitors = Monitors();
    in.OnStartMonitor = st.stOnStartMonitor;
    in.AlwaysPrimary = st.stOnStartAlwaysPrMon;
    in.OnStartReSize = st.stOnStartReSize;
    in.OnStartCenter = st.stOnStartCenter;
    in.OriginalSz = center;
    in.Init = QSize(st.FInitWidth, st.FInitHeight);
    in.CaptionHeight = FixedHeight(QVCaption);
    in.ControlHeight = FixedHeight(pnControl);
    const QRect video = PosingWindowRect(in);
    VideoRect = video;
    setGeometry(video.adjusted(0, -in.CaptionHeight, 0, in.ControlHeight));
    Log(QString("TfrMain.SetVideoRect: L: %1, T: %2, R: %3, B: %4")
            .arg(video.left())
            .arg(video.top())
            .arg(video.width())
            .arg(video.height()));
    Log("-TfrMain.PosingWindow");
}

void TfrMain::ShowMainWindow() {
    show();
    raise();
    activateWindow();
}

void TfrMain::HideMainWindow() {
    // The program ends without closing its windows one by one: the radio browser stores its stations
    // now, as its Close button would.
    FRadio->CloseBrowser();
    hide();
}

void TfrMain::Initialize() {
    Log("TfrMain.Initialize");
    TCorePrefs* prefs = RunningPrefs();
    if (prefs) {
        FList->Initialize();
        FPlayback->Initialize();
        SetShowBookmarks(st.stShowBookmarks);
        ShowVolume(st.VolumeExt ? st.MAX_VOLUME : 100, st.stVolume);
        if (st.stOnTopIdx == 0)
            Layout().SetStayOnTop(st.stStayOnTop);
    }
    FPlayback->SoundGlobal().SaveMasterVolume();
    if (st.stVolumeMaster && st.stVolumeMasterUseSystemVol && FPlayback->SoundGlobal().SavedMaster >= 0) {
        const int level = std::clamp(int(std::lround(FPlayback->SoundGlobal().SavedMaster * 100)), 0, 100);
        ShowVolume(st.VolumeExt ? st.MAX_VOLUME : 100, level);
        if (prefs)
            StoreSetting(*prefs, "Sound.Volume", st.stVolume, level);
    }
    setAcceptDrops(true);
    FDesktop->ReadTraySettings();
    FTicksLive = true;
    Timer.start();
    EnableControls(false);
    FSystem = std::make_unique<TSystemLink>(*this, std::move(SessionEventSource));
    FInitialized = true;
    SetCaption(QString());
}

void TfrMain::Finalize() {
    Log("TfrMain.Finalize");
    FRadio->Finalize();
    FTools->Finalize();  // the separate playlist window stores its place
    FPlayback->Finalize();
    if (st.TrayHook) {
        FSnapshotHost->RemoveTrayHook();
        st.TrayHook = false;
    }
    FSystem.reset();
    FMeters->Finalize();
    FDesktop->Finalize();
    FTicksLive = false;
    Timer.stop();
    TimerSeek.stop();
    Timer1000.stop();
    Timer100.stop();
    TCorePrefs* prefs = RunningPrefs();
    if (Layout().FullScreen()) {
        if (prefs)
            prefs->WriteBool("FrontEnd.PanelsState", true);
        Layout().ResizeUser();
    } else if (prefs) {
        prefs->WriteBool("FrontEnd.PanelsState", Layout().ControlPanelVisible());
    }
    const int captionH = FixedHeight(QVCaption), controlH = FixedHeight(pnControl);
    VideoRect = geometry().adjusted(0, captionH, 0, -controlH);
    Log(QString("VideoRectExit   L=%1 T=%2 R=%3(%4) B=%5(%6)")
            .arg(VideoRect.left())
            .arg(VideoRect.top())
            .arg(VideoRect.left() + VideoRect.width())
            .arg(VideoRect.width())
            .arg(VideoRect.top() + VideoRect.height())
            .arg(VideoRect.height()));
    if (prefs) {
        StoreSetting(*prefs, "FrontEnd.Pos.Left", st.stPosLeft, VideoRect.left());
        StoreSetting(*prefs, "FrontEnd.Pos.Top", st.stPosTop, VideoRect.top());
        StoreSetting(*prefs, "FrontEnd.Pos.Right", st.stPosRight, VideoRect.left() + VideoRect.width());
        StoreSetting(*prefs, "FrontEnd.Pos.Bottom", st.stPosBottom, VideoRect.top() + VideoRect.height());
        StoreSetting(*prefs, "Sound.Volume", st.stVolume, Volume());
        StoreSetting(*prefs, "FrontEnd.Mute", st.stVolumeMute, FPlayback->MuteDown());
    }
    FList->SaveMediaSettings();
    if (States().TrayUsed > 0)
        FDesktop->DeleteTrayIcon();
    if (Core)
        Core->TimerNotifier().Detach(BlindHandler(this, "TfrMain.SkinTick", [] {}));
    if (FSkinSetter)
        FSkinSetter->RemoveQVS();
}

void TfrMain::DestroyMainWindow() {
    Log("+TfrMain.FormDestroy");
    if (Player() && Player()->Video->HasLibrary())
        Player()->Video->SetNotify(nullptr, nullptr);
    hide();
    if (Player())
        Player()->Video->StopMedia();
    // At the program's end the core was only paused (see the player's stop), and freeing the surface of a
    // loaded file made the core take its video down first: up to 200 ms on a busy machine. The process
    // ends next and the surface with it.
    if (!TerminateEventSigned) {
        DeleteSurface();
        Log("TfrMain.FormDestroy: the video surface is gone");
    }
    DetachGridFromModels();
    FDesktop->Destroy();
    // The check's worker runs at the lowest priority. Still there when the process ends, on a busy machine
    // it is the last thread to go, and the last one frees all the program's memory at its priority: that
    // took seconds.
    Log("TfrMain.FormDestroy: the missing-file check stops");
    FList->StopMissingFileCheck();
    Log("-TfrMain.FormDestroy");
}

void TfrMain::closeEvent(QCloseEvent* e) {
    // Closing the window is the exit command, so the state is saved in order.
    if (Core && !::ShuttingDown) {
        e->ignore();
        PostCommand(QVC_APPLICATION_EXIT);
        return;
    }
    QWidget::closeEvent(e);
}

void TfrMain::UpdateSettings() {
    TCorePrefs* prefs = RunningPrefs();
    if (!prefs)
        return;
    TSnapshotContext context;
    context.PrefsDir = FPlayerEnv->prefsDir();
    context.Lang = [this](const QString& key) { return FPlayerEnv->lang(key); };
    context.CurrentHour = QTime::currentTime().hour();
    context.Host = FSnapshotHost.get();
    qv::UpdateSettings(st, *prefs, context);
    MAX_VOLUME = st.MAX_VOLUME;
    max_Boost = st.max_Boost;
    FTimers->Settings.PauseDeActivation = st.stPauseDeActivation;
    FTimers->Settings.CyclicRestart = st.CyclicRestart;
    FTimers->Settings.ExitOnPause = st.stExitOnPause;
    FTimers->Settings.EventOnPause = st.stEventOnPause;
    FTimers->Settings.MouseTimeOut = st.stTimeOut;
    FTimers->Settings.ShowMouseFSp = st.stShowMouseFSp;
    InetDLLimits.ConnectTimeoutMs = HttpDownloadTimeoutToMs(st.stHttpDownloadTimeout);
    FTimers->Settings.MonitoringUrls = st.stMonitoringUrls;
    FTimers->Settings.MinimizeAudioNotActive = st.stMinimizeAudioNotActive;
    FTimers->Settings.EnableOE = st.stEnableOE;
    FTimers->Settings.MinTL = st.stMinTL;
    FTimers->Settings.MinTLWindow = st.stMinTLWindow;
    FTimers->Settings.OnTopIdx = st.stOnTopIdx;
    FTimers->Settings.PathTicker = st.stPathTicker;
    FHistory->Settings = HistorySettingsOf(st);
    FList->ApplySettings();
    if (pnVideo)
        pnVideo->SetCoverResize(st.stCoverResize);
    if (FVideoMouse)
        FVideoMouse->UpdateSettings();
    if (OSDMgr)
        OSDMgr->UpdateSettings();
    FDesktop->ApplySettings();
    if (!Layout().FullScreen())
        Layout().CaptionVisibility();
}

// ---- Messages ----

bool TfrMain::event(QEvent* e) {
    if (e->type() == QvCmdEvent::Type()) {
        onQvCommand(static_cast<QvCmdEvent*>(e)->Code);
        return true;
    }
    if (e->type() == RendererWakeEvent::Type()) {
        TTickPace::Instance().Wake();
        if (static_cast<RendererWakeEvent*>(e)->Channel == WZR_CHANNEL_RADIO)
            DrainRadioEvents();
        else
            DrainRendererEvents();
        return true;
    }
    return QWidget::event(e);
}

void TfrMain::onQvCommand(int code) {
    if (Core) {
        Core->Cmd(code);
    } else if (Center) {
        Center->ProcessCommand(code);
    }
}

void TfrMain::PostCommand(int code) {
    QCoreApplication::postEvent(this, new QvCmdEvent(code));
}

void TfrMain::DrainRendererEvents() {
    TGraphBuilder* table = Player() ? Player()->Video->Table() : nullptr;
    if (!table || !table->System_GetNotifyEx)
        return;
    // The events of a file still opening wait for the open's end, which drains them: a file that ends
    // or breaks off as soon as it loaded would otherwise find nothing loaded and be left "playing", and a
    // disc's first title would not name it.
    if (Player()->OpenPending())
        return;
    int32_t value = 0, param = 0, generation = 0;
    while (table->System_GetNotifyEx(&value, &param, &generation) == WZR_S_OK)
        FEvents->OnVideoEvent(value, param, generation);
}

void TfrMain::DrainRadioEvents() {
    TGraphBuilder* table = Player() ? Player()->Video->Table() : nullptr;
    if (!table || !table->System_GetRadioNotify)
        return;
    char16_t text[2048];
    int32_t kind = 0, value = 0, generation = 0;
    while (table->System_GetRadioNotify(&kind, &value, text, int32_t(sizeof(text)), &generation) == WZR_S_OK)
        FEvents->OnRadioEvent(kind, value, QString::fromUtf16(text), generation);
}

void TfrMain::OnPlayerDone() {
    if (Player())
        Player()->OnDSHComplete();
    TEndOfMediaSettings settings = FNav->Settings();
    TEndOfMedia(*FNav, settings).OnPlayerDone();
    st.stPlaylistOnPlayListEnd = settings.OnPlayListEnd;
    SHibernateOnPlayListDone = settings.HibernateOnPlayListDone;  // one-shot: spent once it acted
    SPlowerOffOnPlayListDone = settings.PowerOffOnPlayListDone;
}

// Right clicks and keys are previewed before the control under the cursor or with the focus sees them.
bool TfrMain::eventFilter(QObject* watched, QEvent* e) {
    if (TTickPace::Wakes(*e))
        TTickPace::Instance().Wake();
    if ((e->type() == QEvent::ContextMenu || e->type() == QEvent::MouseButtonRelease) &&
        FPopup->RightClick(watched, e))
        return true;
    if (e->type() == QEvent::MouseButtonPress && FSystem && FSystem->MousePress(e))
        return true;
    return FKeyRoad->Preview(watched, e);
}

void TfrMain::ClsAltCtrlShift() {
    FKeyRoad->ClsAltCtrlShift();
}

// ---- Caption and on-screen messages ----

TCaptionInput TfrMain::CaptionInput(const QString& S2) const {
    TCaptionInput in;
    in.CPUText = FMeters->Meters().CPUText();
    in.Count = List().PlCount();
    in.Position = List().PlPlayPos();
    in.LoadedFileName = FPlayback->LoadedFileName();
    if (const TPlayEntry* e = List().PlayingEntry()) {
        TCaptionEntry ce;
        ce.PathFileName = e->PathFileName;
        ce.FileName = e->FileName.isEmpty() ? QFileInfo(e->PathFileName).fileName() : e->FileName;
        ce.IsDVD = e->IsDVD;
        ce.IsURL = e->IsURL;
        ce.IsBluRay = e->IsBD;
        ce.BDDirName = e->BDDirName;
        ce.Title = e->Title;
        ce.TagsCaption = TagsCaption(st.stCaptionFromTags, PlayList(), *e);
        ce.BookmarksCount = int(e->Bookmarks.size());
        ce.BookmarkIndex = e->GetBookmarkPlayingIndex(true, FTimers->FGlobalPos);
        in.Entry = ce;
    }
    in.DvdCurrentTitle = FEvents->dvdCurrentTitle;
    in.SoundOnly = !in.LoadedFileName.isEmpty() && !FPlayback->HasVideo();
    in.DxvaDesc = dxva_desc;
    in.Repeat = FList->RepeatDown();
    in.CountRestart = FTimers->countrestart;
    in.RecordRadio = ::RecordRadioStatus;
    in.S2 = S2;
    in.PathTicker = st.stPathTicker;
    in.CaptionFromTags = st.stCaptionFromTags;
    in.ShowPLEnd = st.stShowPLEnd;
    in.SchedulerPowerOffOnFileEnd = st.stSchedulerPowerOffOnFileEnd;
    in.SchedulerPowerOffEnabled = st.stSchedulerPowerOffEnabled;
    in.SchedulerPowerOffAction = st.stSchedulerPowerOffAction;
    in.PlaylistOnPlayListEnd = st.stPlaylistOnPlayListEnd;
    in.SchedulerAlarmaEnabled = st.stSchedulerAlarmaEnabled;
    in.TimeAlarma = st.stTimeAlarma;
    in.PowerOffOnPlayListDone = SPlowerOffOnPlayListDone;
    in.HibernateOnPlayListDone = SHibernateOnPlayListDone;
    const CVersionInfo version;
    in.IdleVersionText = version.FormatInfo("{P} v{MAJ}.{MIN}{RI} {beta} {logging}");
    in.ShortVersion = version.FormatInfo("v{MAJ}.{MIN}{RI}");
    return in;
}

void TfrMain::SetCaption(const QString& text) {
    if (::ShuttingDown)
        return;
    const bool opening = Player() && Player()->OpenPending();
    const bool idle = FPlayback->LoadedFileName().isEmpty();
    if (text.isEmpty() && !FCaptionNotice.isEmpty() && (idle || NoPictureArea(*this)) &&
        (opening || FCaptionNoticeAge.elapsed() < kCaptionNoticeMs)) {
        ShowCaption(FCaptionNotice);
        return;
    }
    if (text.isEmpty())
        FCaptionNotice.clear();
    ShowCaption(text);
}

void TfrMain::ShowCaption(const QString& text) {
    TCaptionInput in = CaptionInput(text);
    if (!text.isEmpty() && text == FCaptionNotice && NoPictureArea(*this))
        in.Notice = text;
    TCaptionText caption = ComposeCaption(in, [this](const QString& key) { return FPlayerEnv->lang(key); });
    // Titles come from tags, playlists and streams: never a caption longer than a few lines.
    caption.Caption = QVCapOutsideText(caption.Caption, 2 * kOutsideTextMax);
    caption.AppTitle = QVCapOutsideText(caption.AppTitle, 2 * kOutsideTextMax);
    // The skin's title text reads the caption at its tick: a sleeping tick wakes for a new one (a notice
    // that ends on its own timer, a meter's line).
    if (caption.Caption != FLastCaption)
        TTickPace::Instance().Wake();
    FLastCaption = caption.Caption;
    if (QVCaption)
        QVCaption->SetCaption(caption.Caption);
    if (FBorder)
        FBorder->Caption = caption.Caption;
    setWindowTitle(caption.AppTitle);
}

QString TfrMain::GetCaption() const {
    return FLastCaption;
}

void TfrMain::Info(const QString& text) {
    ShowInfo(text);
}

void TfrMain::ShowInfo(const QString& text, int additionalDur, int addToFontSize) {
    LastInfo = text;
    if (!st.stOSDEnabled)
        return;
    // With no picture to draw it over (nothing loaded, or the audio look's playlist covering the video
    // panel), a message is a notice in the caption.
    if ((!FInfoToPlayer && FPlayback->LoadedFileName().isEmpty() && !(Player() && Player()->OpenPending())) ||
        NoPictureArea(*this)) {
        ShowNotice(text);
        return;
    }
    // A message the renderer handed back is drawn by the window.
    if (OSDMgr)
        OSDMgr->Info(text, additionalDur, addToFontSize, FInfoToPlayer, false);
}

void TfrMain::ShowNotice(const QString& text) {
    FCaptionNotice = text;
    FCaptionNoticeAge.start();
    SetCaption(text);
    if (Layout().FullScreen() && pnVideo)
        pnVideo->SetNotice(text);
    // The notice goes after a while; an idle window then shows its own title again.
    QTimer::singleShot(kCaptionNoticeMs + 100, this, [this, text] {
        const bool idle = FPlayback->LoadedFileName().isEmpty() && !(Player() && Player()->OpenPending());
        if (FCaptionNotice == text && (idle || NoPictureArea(*this))) {
            FCaptionNotice.clear();  // a coarse timer may come a little early
            SetCaption(QString());
            if (pnVideo && pnVideo->Notice() == text)
                pnVideo->SetNotice(QString());
        }
    });
}

void TfrMain::ShowIdleCover() {
    FVisual->RefreshIdlePicture();
}

void TfrMain::PopupWindow() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

// ---- History count, recent media and the small timers ----

void TfrMain::RecordHistory() {
    FHistory->SaveOnExit();
}

// The auto-seek command, the time line's menu, the clipboard key and the address window switch these in
// the store and the snapshot at once: the timers follow the snapshot.
void TfrMain::SyncTimerSwitches() {
    FTimers->Settings.EnableOE = st.stEnableOE;
    FTimers->Settings.MonitoringUrls = st.stMonitoringUrls;
}

void TfrMain::Timer1000Timer() {
    if (FHistory->Timer1000Timer() && PlayListVisible())
        PlRepaint();
    FollowBlackBars();
}

void TfrMain::Timer100Timer() {
    if (const int volume = QuickSeekVolumeDue(countSeek, SeekVolume)) {
        SetVolume(volume);
        FPlayback->SetVolumeMuted(false);
    }
    // Quick seeks are commands, which wake the timer again.
    if (!QuickSeekPending(countSeek, SeekVolume))
        Timer100.stop();
}

namespace {
constexpr int kSkinTickMs = 100;
// A skin's clock blinks its colon every second: a slower tick keeps it while the rest sleeps.
constexpr int kClockTickMs = 500;
}  // namespace

void TfrMain::PaceTicks() {
    TTickPace& pace = TTickPace::Instance();
    pace.SetBusy(FTimers->Busy() || (FVideoMouse && FVideoMouse->Pending()));
    if (pace.KeepRunning()) {
        if (Core)
            Core->SetTimerInterval(kSkinTickMs);
        return;
    }
    Timer.stop();
    if (Core)
        Core->SetTimerInterval(TOptiText::AnyShowsClock() ? kClockTickMs : 0);
}

void TfrMain::WakeTicks() {
    if (!FTicksLive)
        return;
    if (!Timer.isActive())
        Timer.start();
    for (QTimer* timer : {&Timer100, &TimerSeek, &Timer1000})
        if (!timer->isActive())
            timer->start();
    if (Core)
        Core->SetTimerInterval(kSkinTickMs);
}

void TfrMain::AddToMediaHistory() {
    const QString loaded = FPlayback->LoadedFileName();
    // The list is kept only while it is switched on (off by default): no claim in the log, no empty file.
    if (loaded.isEmpty() || !FMH || !st.stEnableHistory)
        return;
    Log("TPlayer.PlayFile: PostponedPlay: AddToMH");
    TMHSettings settings;
    settings.Enabled = true;
    settings.Max = st.stMediaHistoryMax;
    FMH->AddToMH(loaded, settings);
    if (!FMH->SaveMH())
        Log("ERROR: SaveMH exception");
}

// ---- Auto-seek intervals ----

// A starting file takes its interval file; without one the table of the file before is kept.
// Intervals carried over from another file stay only for a file of about the same length.
void TfrMain::DropForeignIntervals() {
    SkinState& skin = SkinState::Get();
    if (!skin.mSeek.isEmpty() && std::abs(skin.EtalonDurAutoSeek - FPlayback->Duration()) > 90000)
        skin.mSeek.clear();
}

void TfrMain::MirrorIntervalBookmarks() {
    TPlayEntry* entry = List().PlayingEntry();
    if (entry && st.stAddBookMarkOE)
        AddBookMarkOE(SkinState::Get().mSeek, *entry);
}

// The seek bar changed the table.
void TfrMain::IntervalsChanged() {
    SkinState& skin = SkinState::Get();
    RestrMas(skin.mSeek);
    MirrorIntervalBookmarks();
    ClearSeekBarMarks();
    PlayList().RefreshBookmarksData();
    PlRepaint();
    if (st.stAutoSaveOE && !FPlayback->LoadedFileName().isEmpty() &&
        !SaveOEmas(FPlayback->LoadedFileName(), skin.mSeek))
        Log("ERROR: cannot write the auto-seek file of " + FPlayback->LoadedFileName());
    skin.EtalonDurAutoSeek = FPlayback->Duration();
}

// The auto-seek markers are both set: the marked stretch goes into the table.
void TfrMain::PSeek() {
    if (var_X1 < 0 || var_X2 < 0)
        return;
    SkinState& skin = SkinState::Get();
    skin.EtalonDurAutoSeek = FPlayback->Duration();
    pSeekTable(skin.mSeek, var_X1, var_X2, st.stInversionOE, skin.EtalonDurAutoSeek);
    MirrorIntervalBookmarks();
    ClearSeekBarMarks();
    PlayList().RefreshBookmarksData();
    PlRepaint();
    var_X1 = var_X2 = -1;
    if (st.stAutoSaveOE && List().PlPlayPos() >= 0 &&
        !SaveOEmas(List().PlPath(List().PlPlayPos()), skin.mSeek))
        Log("ERROR: cannot write the auto-seek file of " + List().PlPath(List().PlPlayPos()));
}

bool TfrMain::ExecuteOther(int code) {
    if (TMainAdvDirHost::Takes(code) && Core && Core->Prefs() && FRadio->AdvDirHost().Command(code))
        return true;
    if (code >= QVC_SEEK_SET_O && code <= QVC_SEEK_SET_EO) {
        PSeek();
        return true;
    }
    if (FDesktop->Execute(code))
        return true;
    if (code == QVC_SEEK_SHOW_OE_PROPS) {
        FTools->Dialogs().AutoSeek();
        return true;
    }
    if (code == QVC_PLAYBACK_FILTERS) {
        FTools->Dialogs().Filters();
        return true;
    }
    if (code == QVC_APPLICATION_HISTORY) {
        FTools->MediaInfo().ShowHistory();
        return true;
    }
    if (code == QVC_PLAYLIST_REPORT) {
        FTools->MediaInfo().Report();
        return true;
    }
    if (code == QVC_PLAYLIST_PLAY) {
        const int index = List().PlSelIndex();
        if (index >= 0)
            PlayGrid->PlayWhenReachable(index, [this, index] { List().PlPlayEntry(index); });
        return true;
    }
    if (code == QVC_FILE_OPEN_URL) {
        FTools->Browse().OpenUrl();
        return true;
    }
    if (code == QVC_FILE_OPEN_TV) {
        ClsAltCtrlShift();
        FTools->Browse().ShowRemotePicker(TfrmOpenExDialog::Kind::Media);
        return true;
    }
    if (code != QVC_APPLICATION_MEDIAHISTORY_CLEAR)
        return false;
    if (FMH) {
        FMH->Clear();
        if (!FMH->SaveMH())
            Log("ERROR: SaveMH exception");
    }
    return true;
}

bool TfrMain::CommandButtonDown(int code) const {
    return FPopup->CommandButtonDown(code);
}

QImage TfrMain::SkinImage(const QString& id) const {
    return FSkinSetter ? FSkinSetter->GetImage(id) : QImage();
}

// Hints of the window, shown as the preferences say, in the skin's colours over the panels.
void TfrMain::ApplyHintSettings() {
    if (!FHints)
        FHints = std::make_unique<TMainHints>(
            this, THintSources{[this](const QString& key) { return FPlayerEnv->lang(key); },
                               [](int code) { return Center ? Center->GetCommandKey(code) : QString(); },
                               [this] { return List().playingTitle(); }, [this] { return Volume(); }});
    THintSettings settings;
    settings.Show = st.stShowHints;
    settings.PauseMs = st.stHintsPause;
    settings.HideMs = st.stHintsTime * 1000;
    FHints->Apply(settings);
}

// ---- Moving the window ----

void TfrMain::mousePressEvent(QMouseEvent* e) {
    QWidget* at = childAt(e->position().toPoint());
    const bool onControls = pnControl && at && (at == pnControl || pnControl->isAncestorOf(at));
    if (onControls)
        FControlMouse->Press(pnControl, e);
    else
        QWidget::mousePressEvent(e);
}

void TfrMain::mouseMoveEvent(QMouseEvent* e) {
    if (FWindowDrag->Following() && (e->buttons() & Qt::LeftButton))
        FWindowDrag->Move(e->globalPosition().toPoint());
    else
        QWidget::mouseMoveEvent(e);
}

void TfrMain::mouseReleaseEvent(QMouseEvent* e) {
    FWindowDrag->Release();
    QWidget::mouseReleaseEvent(e);
}

}  // namespace qv
