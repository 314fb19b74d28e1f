/*
 * Wires the main window together and runs its life cycle. The constructor creates the parts and
 * gives them references to one another, so the order of creation matters. CreateMainWindow then
 * builds the widgets and reads the settings, Initialize brings the window to life, Finalize stores
 * its state and DestroyMainWindow takes the media and the surface down. UpdateSettings refills the
 * snapshot st from the preferences and copies values to the parts that keep their own. Posted and
 * direct commands meet in onQvCommand, while ExecuteOther carries out the codes that belong to the
 * tools, the desktop and the playlist.
 */
#include "mainwindow/MainForm.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>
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
#include "foundation/FileNameBytes.h"
#include "foundation/InetDL.h"
#include "foundation/MediaSettings.h"
#include "foundation/ModelMgr.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVFolders.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/QVVerInfo.h"
#include "foundation/QVXMLPrefs.h"
#include "foundation/SysHlp.h"
#include "foundation/XML.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/ControlPanelMouse.h"
#include "mainwindow/DesktopHooks.h"
#include "mainwindow/InfoCommands.h"
#include "mainwindow/KeyHost.h"
#include "mainwindow/LogFileSwitch.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainEventEnv.h"
#include "mainwindow/MainEvents.h"
#include "mainwindow/MainFormStates.h"
#include "mainwindow/MainHints.h"
#include "mainwindow/MainHistoryEnv.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainListViewWindow.h"
#include "mainwindow/MainMenuHost.h"
#include "mainwindow/MainMessagesWindow.h"
#include "mainwindow/MainMpris.h"
#include "mainwindow/MainNavigation.h"
#include "mainwindow/MainPanelHooks.h"
#include "mainwindow/MainPlayControl.h"
#include "mainwindow/MainPlayerWindow.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/MainRadioWindow.h"
#include "mainwindow/MainSeekPreview.h"
#include "mainwindow/MainSizing.h"
#include "mainwindow/MainSizingWindow.h"
#include "mainwindow/MainSkinWindow.h"
#include "mainwindow/MainSnapshotHost.h"
#include "mainwindow/MainSurface.h"
#include "mainwindow/MainSurfaceWindow.h"
#include "mainwindow/MainTickEnv.h"
#include "mainwindow/MainTicks.h"
#include "mainwindow/MainTicksWindow.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/MainToolsWindow.h"
#include "mainwindow/MainTrackBars.h"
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
#include "menus/Scheduler.h"
#include "platform/SessionEvents.h"
#include "platform/SystemVolume.h"
#include "playback/Player.h"
#include "playback/ScreenshotDir.h"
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

// The height a panel takes from the window: 0 for a missing or hidden one. setFixedHeight also
// sets the minimum height, which is valid before the first layout, when height() may not be.
// isHidden is asked rather than isVisible because it stays false for a panel whose window is
// merely not shown yet.
int FixedHeight(const QWidget* w) {
    return w && !w->isHidden() ? std::max(w->minimumHeight(), 0) : 0;
}

}  // namespace

// Handed to the parts as a function, so that they ask for the preferences at each use. It gives
// null until the core exists, and callers have to test for that.
TCorePrefs* RunningPrefs() {
    return Core ? Core->Prefs() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The skin's view of the window and the program.

// ---------------------------------------------------------------------------------------------
// The playlist's next and previous steps and the end of a file.

// ---------------------------------------------------------------------------------------------

TfrMain::TfrMain(TSymbolResolver resolver)
    : QWidget(nullptr, Qt::FramelessWindowHint),
      FListViewWindow(std::make_unique<TMainListViewWindow>(*this)),
      FListView(
          std::make_unique<TMainListView>(*FListViewWindow, TMainListView::TRoles{*this}, &RunningPrefs)),
      FListWindow(MakeListWindow()),
      FList(std::make_unique<TMainPlayList>(*FListWindow, TMainPlayList::TRoles{*this, *this, *FListView})),
      FPlayerWindow(std::make_unique<TMainPlayerWindow>(*this)),
      FPlayerEnv(
          std::make_unique<TMainPlayerEnv>(*FPlayerWindow, TMainPlayerEnv::TRoles{*this}, &RunningPrefs)),
      FPlayerView(std::make_unique<TMainPlayerView>(
          *FPlayerWindow, TMainPlayerView::TRoles{*this, *this, *FListView, *FList})),
      FPlaybackWindow(MakePlaybackWindow()),
      FPlayback(std::make_unique<TMainPlayback>(*FPlaybackWindow, TMainPlayback::TRoles{*this, *this, *FList},
                                                TPlayerRoles(*FPlayerEnv, *FPlayerView, *FList, *FList),
                                                SystemVolumeService::Get(), &RunningPrefs)),
      FMessagesWindow(std::make_unique<TMainMessagesWindow>(*this)),
      FMessages(std::make_unique<TMainMessages>(*FMessagesWindow,
                                                TMainMessages::TRoles{*this, *FPlayback, *FList})),
      FSkinWindow(std::make_unique<TMainSkinWindow>(*this)),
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
      FSurfaceWindow(std::make_unique<TMainSurfaceWindow>(*this)),
      FSurface(std::make_unique<TMainSurface>(*FSurfaceWindow,
                                              TMainSurface::TRoles{*this, *FPlayback, *FPlayerEnv}, *FEvents,
                                              std::move(resolver))) {
    // The skin state reads the volume and the seek bar from this window's snapshot from now on. It
    // keeps the address of st, which is why the destructor takes both bindings back.
    SkinState::Get().BindVolume(&st);
    SkinState::Get().BindSeekBar(&st);
    FKeyRoad = std::make_unique<TMainKeys>(std::make_unique<TKeyHost>(*this), st);
    FVisual = std::make_unique<TVisualSwitch>(*this);
    FToolsWindow = std::make_unique<TMainToolsWindow>(*this);
    FTools = std::make_unique<TMainTools>(*FToolsWindow, TMainTools::TRoles{*this, *FPlayback});
    // The timers get the address of the skin state's own counter, so both sides work on one value
    // and no copying is needed.
    FTimers->TickerStart = &SkinState::Get().startChar;
    // The bars come before the buttons, which take a reference to them.
    FBars = std::make_unique<TMainTrackBars>(*this, *FPlayerWindow);
    FButtons = std::make_unique<TMainButtons>(*FPlayerWindow, *FBars);
    setObjectName("QorvaneFront");
    setWindowTitle("Qorvane");
    FTicksWindow = std::make_unique<TMainTicksWindow>(*this);
    FTicks = std::make_unique<TMainTicks>(*FTicksWindow, TMainTicks::TRoles{*this, *FPlayback}, *FTimers,
                                          *FHistory, TTickPace::Instance());
    FIntervals =
        std::make_unique<TMainIntervals>(*FTicksWindow, TMainIntervals::TRoles{*this, *FPlayback, *FList});
    FRadioWindow = std::make_unique<TMainRadioWindow>(*this);
    FRadio = std::make_unique<TMainRadio>(*FRadioWindow, TMainRadio::TRoles{*this, *FPlayback, *FList});
    FMeters = std::make_unique<TMainMeters>(*this);
    // The two texts differ in their arguments. For a folder, name and reason go in with a single
    // arg call, so a "%2" that happens to be in the name is not taken for a placeholder.
    FSaveNotice =
        std::make_unique<TSaveFailureNotice>(this, [this](const QString& name, const QString& reason) {
            // A folder's name ends with '/': nothing at all can be saved there.
            return name.endsWith('/') ? FPlayerEnv->lang("Error.FolderNotWritable").arg(name, reason)
                                      : FPlayerEnv->lang("Error.SaveFailed").arg(name);
        });
    // The seek preview and the popup menu below dereference FLayout, so the layout has to exist by
    // the end of this call.
    CreateStates();
    FSeekPreview = std::make_unique<TMainSeekPreview>(
        *FSkinWindow, TMainSeekPreview::TRoles{*this, *FPlayback, *FLayout}, &RunningPrefs);
    FPopup = std::make_unique<TMainPopup>(std::make_unique<TMainMenuHost>(*this),
                                          TMainPopup::TRoles{*this, *FLayout, *FPlayback, *FList, *FRadio});
    FControlMouse = std::make_unique<TControlPanelMouse>(
        *FSkinWindow, TControlPanelMouse::TRoles{*this, *this, *FListView}, &RunningPrefs);
}

// Takes the window out of the shared objects that point into it, then releases surface, models and
// player in that order. The members would be destroyed only after this body, which is too late for
// those that still refer to each other or to widgets.
TfrMain::~TfrMain() {
    qApp->removeEventFilter(this);
    // The binding is cleared only if it still leads to this window's snapshot. Another owner that
    // bound itself in the meantime keeps its binding.
    if (&SkinState::Get().Volume() == &st)
        SkinState::Get().BindVolume(nullptr);
    if (&SkinState::Get().SeekBar() == &st)
        SkinState::Get().BindSeekBar(nullptr);
    // Its filters watch the panels, which the widget base destroys after this body, when the window is
    // no longer a TfrMain.
    delete FVideoMouse;
    // Settings updates test this pointer before they use it, so it must not keep the address of
    // the deleted object.
    FVideoMouse = nullptr;
    FListView->DetachFromModels();
    // The shared skin context holds references to members of this window. They are withdrawn
    // before the members go, and only when the context still holds this window's roles.
    if (SkinContext::Holds(*FMessages))
        SkinContext::SetRoles(std::nullopt);
    FSkinSetter.reset();
    FSurface->DeleteSurface();
    FPlayback->ReleaseModels();
    // A media information reader still running uses the player.
    if (FTools)
        FTools->WaitForReading();
    FPlayback->ReleasePlayer();
}

QString TfrMain::StartupError() const {
    return FSurface->StartupError();
}

// ---- Life cycle ----

void TfrMain::CreateMainWindow() {
    Log("+TfrMain.FormCreate");
    // The video panel tells whether the widgets were already built, so they are not created twice.
    if (!pnVideo)
        BuildForm();
    Log("UpdateSettings");
    // Fills the snapshot first: the playlist widths, the hints and the log file check below all
    // work from st.
    UpdateSettings();
    Layout().PlayListWidths().Start(st.predWidthPLOkno, st.predWidthPLFS);
    FDesktop->ReadTraySettings();
    Log("Monitors Count: " + QString::number(QGuiApplication::screens().size()));
    ApplyHintSettings();
    if (TCorePrefs* prefs = RunningPrefs())
        CheckLogFile(*prefs, st, FPlayerEnv->prefsDir(), [] { InitLogging(); });
    FList->LoadMediaSettings(FPlayerEnv->prefsDir());
    FSurface->BindRenderer();
    FPlayerEnv->Models = Core ? Core->MdlMgr() : nullptr;
    // The context receives references, not copies, and the message part serves two of the roles.
    // The destructor takes them back.
    SkinContext::SetRoles(
        TSkinRoles{*FPlayerEnv, *FMessages, *FControlMouse, *FBars, *FIntervals, *FSeekPreview, *FMessages});
    FSkinSetter = std::make_unique<TSkinSetter>(FSkinWindow.get());
    // The on-screen display draws on the video panel, so it can be made only after the form was
    // built. The UpdateSettings call above therefore ran without it.
    OSDMgr = new COSDManager(pnVideo);
    FSkinSetter->OSD = OSDMgr;
    // The skin's tick is driven by the core's timer. Owner and name identify the handler, and
    // Finalize detaches it with the same pair.
    if (Core) {
        Core->TimerNotifier().Attach(
            BlindHandler(this, "TfrMain.SkinTick", [] { emit SkinContext::Instance().Tick(); }));
    }
    // Installed on the application and not on the window, so the filter previews events for all
    // objects of the GUI thread, including those in other windows. The destructor removes it.
    qApp->installEventFilter(this);
    FLayout->Create();
    var_X1 = var_X2 = -1;
    FMH = std::make_unique<TMHList>(FPlayerEnv->prefsDir() + "MH.txt");
    Log("LoadMH");
    FMH->StartLoadMH();
    FTicks->StartCounting();
    FMeters->Create();
    FDesktop->Create();
    Log("-TfrMain.FormCreate");
}

// Builds the widget tree once. From top to bottom a column holds the caption, the middle row and
// the control panel, and the row holds the video, the splitter and the playlist. Caption, control
// panel and playlist bottom have fixed heights, so the middle row takes up any change of the
// window's height.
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
    // Not held by a smart pointer: the destructor deletes it while the panels it watches still
    // exist.
    FVideoMouse = new TVideoMouse(*this);
    TPlayListPanel* panel = FListView->MakePanel(middle);
    pnPlayList = panel;
    // The playlist panel is made before its widths are set up.
    FLayout->CreatePlayListWidths();
    pnPlayListBottom = panel->pnPlayListBottom;
    pnPlayListBottom->setFixedHeight(kPlayListBottomHeight);
    pnPlayList->hide();
    // Files dropped anywhere on the window reach the playlist's drop handling, shown or not.
    panel->AcceptWindowDrops(this);
    // The splitter keeps no width of its own. It asks for the current one and hands back the new
    // one through these two functions, so the layout decides what is accepted.
    auto* splitter = new TPlayListSplitter(
        middle, [this] { return PlayListWidth(); }, [this](int width) { Layout().SetPlayListWidth(width); });
    splitter->hide();
    panel->spPlayList = splitter;
    // Keeps the playlist at the right edge while the video panel is hidden (the audio look).
    row->addStretch(0);
    // The only item with a stretch factor above 0, so while the video is shown it takes the width
    // that splitter and playlist leave.
    row->addWidget(pnVideo, 1);
    row->addWidget(splitter);
    row->addWidget(pnPlayList);
    pnControl = new QWidget(content);
    pnControl->setObjectName("pnControl");
    pnControl->setFixedHeight(kControlHeight);
    column->addWidget(QVCaption);
    column->addWidget(middle, 1);
    column->addWidget(pnControl);
    // The wheel over the control panel and the caption goes to the same handler that serves the
    // video.
    FVideoMouse->WatchWheel(pnControl);
    FVideoMouse->WatchWheel(QVCaption);
    // The legacy button panels hold the hidden buttons whose latched states the commands read; a skin
    // hides the panels while it is loaded.
    pnStandard = new QWidget(pnControl);
    pnAdvanced = new QWidget(pnControl);
    SetButtons(pnStandard, pnAdvanced, pnPlayListBottom, QVCaption);
    FBars->Place(pnControl, pnAdvanced);
    // Hover buttons post their commands. The command then runs from the event loop, after the
    // button's own mouse handling has returned.
    THoverButton::SetCommandPoster([this](int code) { PostCommand(code); });
    // While an edge is dragged, the border offers the proposed rectangle and uses the one returned
    // here, so the sizing rules can correct it before it is applied.
    FBorder->Sizing = [this](Qt::Edges edges, const QRect& proposed) {
        return FSizing->OnSizing(SizingEdgeOf(edges), proposed);
    };
    FSizing->WatchPanels({this, QVCaption, pnControl, pnPlayList, pnVideo});
}

// Does nothing before CreateMainWindow has made the skin setter. The playlist widths are told the
// name that the skin state holds after loading, not the name that was asked for.
void TfrMain::LoadSkin(const QString& name) {
    if (!FSkinSetter)
        return;
    Log("TfrMain.LoadSkin: " + name);
    FSkinSetter->LoadSkin(name);
    Layout().PlayListWidths().Wear(SkinState::Get().SkinName);
    // Tested after the skin is loaded, so the window's own rule for the caption has the last word.
    if (!Layout().WindowCaptionWanted())
        QVCaption->hide();
}

// Places the window from the stored position and the start settings. The rectangle worked out here
// is that of the video alone; the window is that rectangle enlarged by the caption and the control
// panel.
void TfrMain::PosingWindow(bool center) {
    Log("+TfrMain.PosingWindow");
    TPosingInput in;
    in.Stored = QRect(QPoint(st.stPosLeft, st.stPosTop), QPoint(st.stPosRight, st.stPosBottom));
    in.Monitors = Sizing().Monitors();
    in.OnStartMonitor = st.stOnStartMonitor;
    in.AlwaysPrimary = st.stOnStartAlwaysPrMon;
    in.OnStartReSize = st.stOnStartReSize;
    in.OnStartCenter = st.stOnStartCenter;
    in.OriginalSz = center;
    in.Init = QSize(st.FInitWidth, st.FInitHeight);
    // Hidden panels count as 0, so a window without its caption is not placed too high.
    in.CaptionHeight = FixedHeight(QVCaption);
    in.ControlHeight = FixedHeight(pnControl);
    const QRect video = PosingWindowRect(in);
    VideoRect = video;
    // The caption goes above the video and the control panel below it. With a caption of 30 and a
    // control panel of 60, a video at top 100 with height 360 gives a window at top 70 with height
    // 450. Finalize does the reverse when it stores the position.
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

// Second stage of the start, after CreateMainWindow: lists and playback take up the preferences,
// the bars show the stored volume, and the ticks and the session link begin to work. Steps that
// need the preferences are skipped without them.
void TfrMain::Initialize() {
    Log("TfrMain.Initialize");
    TCorePrefs* prefs = RunningPrefs();
    if (prefs) {
        FList->Initialize();
        FPlayback->Initialize();
        FListView->SetShowBookmarks(st.stShowBookmarks);
        FBars->ShowVolume(st.VolumeExt ? st.MAX_VOLUME : 100, st.stVolume);
        if (st.stOnTopIdx == 0)
            Layout().SetStayOnTop(st.stStayOnTop);
    }
    // Has to run before the test below, which reads the level saved here.
    FPlayback->SoundGlobal().SaveMasterVolume();
    // With the system's master volume in use, its level replaces the stored one. A negative level
    // means that none could be read, and the stored volume stays.
    if (st.stVolumeMaster && st.stVolumeMasterUseSystemVol && FPlayback->SoundGlobal().SavedMaster >= 0) {
        // The saved level is a fraction, shown as a rounded percentage: 0.374 becomes 37. The
        // clamp keeps a level above 1.0 from going past 100.
        const int level = std::clamp(int(std::lround(FPlayback->SoundGlobal().SavedMaster * 100)), 0, 100);
        FBars->ShowVolume(st.VolumeExt ? st.MAX_VOLUME : 100, level);
        if (prefs)
            StoreSetting(*prefs, "Sound.Volume", st.stVolume, level);
    }
    setAcceptDrops(true);
    FDesktop->ReadTraySettings();
    FTicks->GoLive();
    FButtons->EnableControls(false);
    // The event source is moved out of its variable, so it can be handed over only once.
    FSystem = std::make_unique<TSystemLink>(*this, std::move(SessionEventSource));
    FInitialized = true;
    SetCaption(QString());
}

// Stops the parts and stores what the next start needs. The windows store their places first, the
// timers stop before the geometry is read, and the preferences are written while the bars and the
// playback can still be asked.
void TfrMain::Finalize() {
    Log("TfrMain.Finalize");
    FRadio->Finalize();
    FTools->Finalize();  // the separate playlist window stores its place
    FPlayback->Finalize();
    if (st.TrayHook) {
        // The hook is removed only if the snapshot says it is set, and the mark is cleared at once
        // so that a second pass does not remove it again.
        FSnapshotHost->RemoveTrayHook();
        st.TrayHook = false;
    }
    FSystem.reset();
    FMeters->Finalize();
    FDesktop->Finalize();
    FTicks->Stop();
    TCorePrefs* prefs = RunningPrefs();
    // Full screen is left before the geometry is read below, because the stored position is taken
    // from the window as it stands then. The panels are recorded as shown in this case, whatever
    // their state on the full screen.
    if (Layout().FullScreen()) {
        if (prefs)
            prefs->WriteBool("FrontEnd.PanelsState", true);
        Layout().ResizeUser();
    } else if (prefs) {
        prefs->WriteBool("FrontEnd.PanelsState", Layout().ControlPanelVisible());
    }
    const int captionH = FixedHeight(QVCaption), controlH = FixedHeight(pnControl);
    // Takes the panels off again to get the video's rectangle, the reverse of PosingWindow: a
    // window at top 70 with height 450, a caption of 30 and a control panel of 60 give top 100 and
    // height 360.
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
        // Right is left plus width, one more than QRect::right() gives: left 100 and width 640 are
        // stored as 740, where right() would be 739. Bottom is stored in the same way.
        StoreSetting(*prefs, "FrontEnd.Pos.Right", st.stPosRight, VideoRect.left() + VideoRect.width());
        StoreSetting(*prefs, "FrontEnd.Pos.Bottom", st.stPosBottom, VideoRect.top() + VideoRect.height());
        StoreSetting(*prefs, "Sound.Volume", st.stVolume, FBars->Volume());
        StoreSetting(*prefs, "FrontEnd.Mute", st.stVolumeMute, FPlayback->MuteDown());
    }
    FList->SaveMediaSettings();
    if (States().TrayUsed > 0)
        FDesktop->DeleteTrayIcon();
    // The empty function is only a filler: the handler is found by the owner and the name it was
    // attached with in CreateMainWindow, so both have to stay the same in the two places.
    if (Core)
        Core->TimerNotifier().Detach(BlindHandler(this, "TfrMain.SkinTick", [] {}));
    if (FSkinSetter)
        FSkinSetter->RemoveQVS();
}

// Last stage before the process ends, following Finalize. Waking is stopped first, so that the
// renderer does not ask for a drain while its media and surface are being taken down.
void TfrMain::DestroyMainWindow() {
    Log("+TfrMain.FormDestroy");
    FSurface->StopWaking();
    hide();
    // The media is stopped before its surface is deleted.
    if (Player())
        Player()->Video->StopMedia();
    // At the program's end the core was only paused (see the player's stop), and freeing the surface of a
    // loaded file made the core take its video down first: up to 200 ms on a busy machine. The process
    // ends next and the surface with it.
    if (!TerminateEventSigned) {
        FSurface->DeleteSurface();
        Log("TfrMain.FormDestroy: the video surface is gone");
    }
    FListView->DetachFromModels();
    FDesktop->Destroy();
    // The check's worker runs at the lowest priority. Still there when the process ends, on a busy machine
    // it is the last thread to go, and the last one frees all the program's memory at its priority: that
    // took seconds.
    Log("TfrMain.FormDestroy: the missing-file check stops");
    FList->StopMissingFileCheck();
    // The per-file store's save, begun with the other saves, wrote its file meanwhile: it is waited for last.
    FList->FinishMediaSettingsSave();
    Log("-TfrMain.FormDestroy");
}

void TfrMain::closeEvent(QCloseEvent* e) {
    // Closing the window is the exit command, so the state is saved in order.
    if (Core && !::ShuttingDown) {
        // The first close is refused and turned into the exit command. Once that command has set
        // the shutdown mark, or when there is no core to run it, a close goes through to the
        // widget.
        e->ignore();
        PostCommand(QVC_APPLICATION_EXIT);
        return;
    }
    QWidget::closeEvent(e);
}

// Refills the snapshot from the preferences and passes it on. Parts that read st directly see new
// values at once; those with copies of their own see them only through the assignments here, so a
// new setting for the timers needs its own line. Without preferences nothing changes.
void TfrMain::UpdateSettings() {
    TCorePrefs* prefs = RunningPrefs();
    if (!prefs)
        return;
    TSnapshotContext context;
    context.PrefsDir = FPlayerEnv->prefsDir();
    context.Lang = [this](const QString& key) { return FPlayerEnv->lang(key); };
    context.CurrentHour = QTime::currentTime().hour();
    context.Host = FSnapshotHost.get();
    // The qualifier is needed: inside the class the plain name finds this method, which hides the
    // free function and takes no arguments.
    qv::UpdateSettings(st, *prefs, context);
    MAX_VOLUME = st.MAX_VOLUME;
    max_Boost = st.max_Boost;
    FTimers->Settings.PauseDeActivation = st.stPauseDeActivation;
    FTimers->Settings.CyclicRestart = st.CyclicRestart;
    FTimers->Settings.ExitOnPause = st.stExitOnPause;
    FTimers->Settings.EventOnPause = st.stEventOnPause;
    FTimers->Settings.MouseTimeOut = st.stTimeOut;
    FTimers->Settings.ShowMouseFSp = st.stShowMouseFSp;
    // This limit is shared by the downloads and is kept in milliseconds, so the setting is
    // converted on the way.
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
    // Panel, video mouse and on-screen display are tested because the settings may be read before
    // they exist. The first call from CreateMainWindow comes before the on-screen display is made.
    if (pnVideo)
        pnVideo->SetCoverResize(st.stCoverResize);
    if (FVideoMouse)
        FVideoMouse->UpdateSettings();
    if (OSDMgr)
        OSDMgr->UpdateSettings();
    FDesktop->ApplySettings();
    // On the full screen the caption is left alone, so that a change of settings does not alter it
    // there.
    if (!Layout().FullScreen())
        Layout().CaptionVisibility();
}

// ---- Messages ----

bool TfrMain::event(QEvent* e) {
    // Event types are registered at run time, so they are compared by value and cannot be labels
    // of a switch. The cast is valid because the type is unique to its class.
    if (e->type() == QvCmdEvent::Type()) {
        onQvCommand(static_cast<QvCmdEvent*>(e)->Code);
        return true;
    }
    if (e->type() == RendererWakeEvent::Type()) {
        // The tick pace is woken before the queue is drained, so the timers already run at full
        // pace when the events are handled.
        TTickPace::Instance().Wake();
        FSurface->Drain(static_cast<RendererWakeEvent*>(e)->Channel);
        return true;
    }
    return QWidget::event(e);
}

// Direct entry for a command; the caller waits until it is done. The core takes precedence, the
// command center is used only while there is no core, and without either the command is dropped.
void TfrMain::onQvCommand(int code) {
    if (Core) {
        Core->Cmd(code);
    } else if (Center) {
        Center->ProcessCommand(code);
    }
}

void TfrMain::PostCommand(int code) {
    // Qt takes ownership of the event and deletes it after delivery, so it has to be created with
    // new. Commands posted from one thread with equal priority arrive in the order of posting.
    QCoreApplication::postEvent(this, new QvCmdEvent(code));
}

// Right clicks and keys are previewed before the control under the cursor or with the focus sees them.
bool TfrMain::eventFilter(QObject* watched, QEvent* e) {
    // Only looks at the event and never consumes it, so the pace is raised even when one of the
    // steps below keeps the event from its target.
    if (TTickPace::Wakes(*e))
        TTickPace::Instance().Wake();
    // Returning true ends the event here, and the control under the cursor does not see it. If the
    // popup declines, the event goes on to the next steps.
    if ((e->type() == QEvent::ContextMenu || e->type() == QEvent::MouseButtonRelease) &&
        FPopup->RightClick(watched, e))
        return true;
    // Tried before the keys, and only after Initialize has made the session link.
    if (e->type() == QEvent::MouseButtonPress && FSystem && FSystem->MousePress(e))
        return true;
    // Whatever is left goes to the key handling, whose answer decides whether the target still
    // gets the event.
    return FKeyRoad->Preview(watched, e);
}

void TfrMain::ClsAltCtrlShift() {
    FKeyRoad->ClsAltCtrlShift();
}

// ---- Caption and on-screen messages ----

void TfrMain::SetCaption(const QString& text) {
    FMessages->SetCaption(text);
}

void TfrMain::Info(const QString& text) {
    FMessages->ShowInfo(text);
}

void TfrMain::ShowIdleCover() {
    FVisual->RefreshIdlePicture();
}

void TfrMain::PopupWindow() {
    // Done only for a minimised window, as showNormal would also take a maximised window out of
    // that state.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

// Carries out the commands that belong to the window's own parts. True means that the code was
// taken, even if there was nothing to do; false leaves it to the caller. The tests run in order,
// so an earlier part can take a code before a later one is asked.
bool TfrMain::ExecuteOther(int code) {
    // Being a code of this group is not enough: if the host declines the command, the search goes
    // on below.
    if (TMainAdvDirHost::Takes(code) && Core && Core->Prefs() && FRadio->AdvDirHost().Command(code))
        return true;
    // The whole range of codes, both ends included, ends in the same step.
    if (code >= QVC_SEEK_SET_O && code <= QVC_SEEK_SET_EO) {
        FIntervals->TakeMarkedStretch();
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
        // A negative index means that no entry is selected; the command still counts as handled.
        // The function keeps the index chosen now, so a later change of selection does not change
        // which entry is played.
        const int index = List().PlSelIndex();
        if (index >= 0)
            FListView->Grid()->PlayWhenReachable(index, [this, index] { List().PlPlayEntry(index); });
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
    // The last code is tested the other way round: anything else was not recognised by any step
    // and is reported as not handled.
    if (code != QVC_APPLICATION_MEDIAHISTORY_CLEAR)
        return false;
    // The cleared history is saved at once, so the file does not bring the old entries back at the
    // next start. Before CreateMainWindow there is no history, and the command has nothing to do.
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

// Gives a null image while there is no skin setter.
QImage TfrMain::SkinImage(const QString& id) const {
    return FSkinSetter ? FSkinSetter->GetImage(id) : QImage();
}

void TfrMain::ApplyHintSettings() {
    // The hints object is made on the first call, and later calls only apply new settings. Its
    // sources are functions, so title, volume and shortcut keys are read when a hint needs them
    // and not when it is set up.
    if (!FHints)
        FHints = std::make_unique<TMainHints>(
            this, THintSources{[this](const QString& key) { return FPlayerEnv->lang(key); },
                               [](int code) { return Center ? Center->GetCommandKey(code) : QString(); },
                               [this] { return List().playingTitle(); }, [this] { return FBars->Volume(); }});
    THintSettings settings;
    settings.Show = st.stShowHints;
    settings.PauseMs = st.stHintsPause;
    // The showing time is set in seconds and used in milliseconds: 5 becomes 5000. The pause is
    // passed on unchanged.
    settings.HideMs = st.stHintsTime * 1000;
    FHints->Apply(settings);
}

// ---- Moving the window ----

void TfrMain::mousePressEvent(QMouseEvent* e) {
    // childAt gives the innermost child under the cursor, or null over bare window, so a press on
    // anything nested in the control panel has to be recognised through its ancestors.
    QWidget* at = childAt(e->position().toPoint());
    const bool onControls = pnControl && at && (at == pnControl || pnControl->isAncestorOf(at));
    if (onControls)
        FControlMouse->Press(pnControl, e);
    else
        QWidget::mousePressEvent(e);
}

void TfrMain::mouseMoveEvent(QMouseEvent* e) {
    // The window follows the cursor only while a drag is under way and the left button is still
    // held. A drag whose release was never seen therefore does not move the window on plain mouse
    // moves.
    if (FWindowDrag->Following() && (e->buttons() & Qt::LeftButton))
        FWindowDrag->Move(e->globalPosition().toPoint());
    else
        QWidget::mouseMoveEvent(e);
}

void TfrMain::mouseReleaseEvent(QMouseEvent* e) {
    // Ends a drag whichever button was released.
    FWindowDrag->Release();
    QWidget::mouseReleaseEvent(e);
}

// Refreshes both kinds of on-screen text, the player's message and the display manager's, and then
// schedules a repaint. Either may be missing. update() only queues the paint, so it has not
// happened yet when this returns.
void TfrMain::MapOSD() {
    Log("+MapOSD");
    if (Player())
        Player()->Video->UpdateMessage();
    if (OSDMgr)
        OSDMgr->UpdateOSD();
    update();
    Log("-MapOSD");
}

}  // namespace qv
