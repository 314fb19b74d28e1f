// The main window: the video panel, the skinned caption and control panels, the playlist panel, the
// playlist and the player. It implements the core's roles of its life and the playlist's view, hands the
// player the roles of its collaborators, routes commands, keys and the renderer's events, keeps the status
// and the caption live, and places and sizes itself.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <memory>

#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "core/StatusText.h"
#include "mainwindow/HistoryCount.h"
#include "mainwindow/HoverPanels.h"
#include "mainwindow/MainCaption.h"
#include "mainwindow/MainKeys.h"
#include "mainwindow/MainMeters.h"
#include "mainwindow/MainPlayList.h"
#include "mainwindow/MainPlayback.h"
#include "mainwindow/MainPlayerEnv.h"
#include "mainwindow/MainPlayerView.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/RendererEvents.h"
#include "mainwindow/SystemLink.h"
#include "mainwindow/WindowGeometry.h"
#include "playback/GraphBuilder.h"
#include "playback/PlayerHost.h"

class TPlayer;
class TPlayList;
class TSoundGlobal;
class TVideoPropsModel;
class TPlayEntry;
class TMediaSettings;
class TQVCaption;
class TBrandBorder;
class TSkinSetter;
class COSDManager;
class TTimeTrackBar;
class TVolumeTrackBar;
struct PlaylistSkinSettings;
class QListWidget;
class TPlayGrid;
class TPlayListPanelHooks;
class TPlayListPanel;
class TModelManager;
class TMediaHashEntry;
class SessionEvents;
class ThreadDeleteFiles;
class TPlayListDeleteFilesEnv;

namespace qv {
class TKeyHost;
}

namespace qv {

class TMHList;
class TMainRadio;
class TMainRadioWindow;
class TVideoPanel;
class TfrTimeline_Hint;
class TfrPreview;
class TMainSnapshotHost;
class TWindowDrag;
class TMainPanelHooks;
class TMainHistoryEnv;
class TMainTickEnv;
class TMainEventEnv;
class TMainNavigation;
class TMainPlayControl;
class TMainSkinHost;
class TMainHints;
class TMainDesktop;
class TMainTools;
class TMainToolsWindow;
class TMainPlayerWindow;
class TWindowStates;
class TMainLayout;
class TMainFormStates;
class TMainMenuHost;
class TSaveFailureNotice;
class TFullPopupMenu;
class TMainPopup;
class TControlPanelMouse;
class TMediaInfoCommands;
class TBrowseWindowsHost;
class TPlaybackDialogs;
class TPlayListWindows;
class TVisualSwitch;
class TVideoMouse;

TCorePrefs* RunningPrefs();  // the running core's preferences, or null

class TfrMain : public QWidget, public TSettingsRole, public TWindowRole, public TListViewRole {
    Q_OBJECT
public:
    // The renderer module is looked up in the program folder unless a resolver is given (tests).
    explicit TfrMain(TSymbolResolver resolver = {});
    // Heights of the built-in panels before a skin sizes them.
    static constexpr int kControlHeight = 99;
    static constexpr int kCaptionHeight = 21;
    static constexpr int kPlayListBottomHeight = 48;
    ~TfrMain() override;

    // ---- Life cycle (core host) ----
    void CreateMainWindow() override;
    QString StartupError() const override { return FStartupError; }
    void LoadSkin(const QString& name) override;
    void PosingWindow(bool center) override;
    void ShowMainWindow() override;
    void HideMainWindow() override;
    void Initialize() override;
    void Finalize() override;
    void DestroyMainWindow() override;
    void SetCaption(const QString& text) override;
    void ShowCaption(const QString& text);
    QString GetCaption() const;
    void PopupWindow() override;
    bool IsMinimized() const override;
    void Info(const QString& text) override;
    void ClsAltCtrlShift() override;
    void ShowIdleCover() override;

    // ---- Panels and window states ----
    // The panels, full screen, staying on top and the window's sizes; the core's layout role.
    TMainLayout& Layout() const { return *FLayout; }
    bool PlayListVisible() const;
    int PlayListWidth() const;

    // ---- Size limits, zoom and minimise (MainFormStates.cpp) ----
    TWindowStates& States() const { return *FStates; }
    void Minimize();
    void Restore();
    // The tool windows raised after the window was sized to the video.
    void BringFormsToFront();
    // The least and the largest size the window may take with the panels now shown.
    void ApplySizeLimits();
    TSizeLimitsInput SizeLimitsInput() const;
    // One step of a border drag of `edge` to the proposed rectangle: the rectangle it ends at.
    QRect OnSizing(int edge, const QRect& proposed);
    bool MinAudioListApplies() const;
    // One zoom step of the picture; zoomPoint is the cursor in the video panel.
    void MMashtab(int wdir, const QPoint& zoomPoint, bool rightButton);
    int KZoom = 100;
    // An audio-only window's own size.
    void ResizeCenter();
    // The window fitted to the film's picture without its black bars, which are cut off; the bars are
    // looked for again up to `tries` times while no frame was seen yet.
    void DelBlackBorder(int tries = 8);
    // The part of the frame shown since the bars were cut off; empty when the frame shows whole.
    QRect PictureCrop() const { return FPictureCrop; }

    // ---- Playback ----
    // The player, what it plays and its state: the core's playback role.
    TMainPlayback& Playback() const { return *FPlayback; }
    // The volume bar holds the program's volume.
    int Volume() const;
    void SetVolume(int v);
    // The latched play buttons (MainFormButtons.cpp).
    // The playback buttons' enabled states for a file loaded (or not) and the media it has.
    void EnableControls(bool enable);
    // The enabled state of a hover button (THButtonId).
    bool ButtonEnabled(int id) const;
    bool FrameStepHeld() const;

    // ---- Media tools, picture model, volume (MediaTools.cpp) ----
    TVideoPropsModel* VideoModel() const;
    bool ScreenShotEnabled() const;
    void ScreenShot(bool toClipboard);
    void SaveThumbnails();
    void ResizeScaled(int percent, bool showInfo);
    // The window sized for a picture of `video` at `percent` (-1: fitted to the screen's limits).
    void ResizeToVideo(const QSize& video, int percent);
    void SoundMute();
    void MoveVolumeBar(int pos);
    void MapOSD();

    // ---- The playlist's view ----
    void PlShuffle() override;
    void PlRepaint() override;
    void PlRowsAppended() override;
    void PlSettingsRead() override;
    // Editing the playlist through the commands (MainFormPlayList.cpp).
    void PlDeleteSelected() override;
    void PlMoveUp() override;
    void PlMoveDown() override;
    void PlSortByTitle() override;
    void PlVisualShuffle() override;
    void PlSetSkippedSelected() override;
    void PlSelectAll() override;
    void PlSearchFilesSelected() override;
    bool SelectedEntrySkipped() const override;
    QStringList PlSelectedPaths() const override;
    bool ToggleSearchBox() override;
    void SetShowBookmarks(bool on) override;
    void PlSetCurrentBookmark() override;
    void PlGridClear() override;
    void RefreshPlaylistButtons() override;

    // ---- Seek bar and the loaded file's extras ----
    qint64 SeekBarPosition() const;
    void ClearSeekBarMarks();
    void SetSeekBarMark(int index, qint64 pos);
    // Bookmark positions (ms) of the playing entry as the seek bar draws them: the position bar's slots.
    QVector<qint64> SeekBarMarks() const;
    // The position bar (bookmarks, the playing position and length) and the volume bar, which holds the
    // program's volume; the skin shows their values.
    TTimeTrackBar* PositionBar() const { return tbPos; }
    TVolumeTrackBar* VolumeBar() const { return tbVolume; }
    void SubsLoadExternal(const QString& fileName);
    void SoundLoadExternal(const QString& fileName);

    // ---- The player's roles ----
    // The program around the player: preferences, texts, the log, messages and commands.
    TMainPlayerEnv& PlayerEnv() const { return *FPlayerEnv; }
    // The window as the player drives it: the picture, the steps of an open, the volume bar.
    TMainPlayerView& PlayerView() const { return *FPlayerView; }
    // An on-screen message; with no picture to draw it over, a notice in the caption.
    void ShowInfo(const QString& text, int additionalDur = 0, int addToFontSize = 0);
    // A volume the sound object set: the volume bar shows it without applying it again.
    void ShowVolume(int max, int pos);
    void RecordHistory();
    bool ExecuteOther(int code) override;

    // ---- Settings, commands, keys ----
    void UpdateSettings() override;
    // Radio recording, the radio browser, radio mode and the directory panel.
    TMainRadio& Radio() const { return *FRadio; }
    // The CPU, battery and chapter meters.
    TMainMeters& MainMeters() const { return *FMeters; }
    // The tray icon, the global keys, the power timers and the scheduler.
    TMainDesktop& Desktop() const { return *FDesktop; }
    // The tool windows, pickers and dialogs.
    TMainTools& Tools() const { return *FTools; }
    // The command handler of WM_QVCMD: runs a command now.
    void onQvCommand(int code);
    // Posts a command to run after the current event.
    void PostCommand(int code);
    // The keys: the key road and the key press passed on by a control.
    TMainKeys& KeyRoad() const { return *FKeyRoad; }
    // The key road's state: held modifiers, the expert keys, a held-button speed play.
    TKeyInput& Keys() const { return FKeyRoad->Input(); }

    // ---- The context menu ----
    // The full menu and where a right click opens it.
    TMainPopup& Popup() const { return *FPopup; }
    // The skin's picture of that name; null while no skin is set.
    QImage SkinImage(const QString& id) const;
    // The latched toggles the menus tick.
    bool CommandButtonDown(int code) const override;

    // The main window's parts.
    TVideoPanel* VideoPanel() const { return pnVideo; }
    COSDManager* OSDManager() const { return OSDMgr; }
    TVideoMouse* VideoMouse() const { return FVideoMouse; }
    QWidget* ControlPanel() const { return pnControl; }
    TQVCaption* CaptionBar() const { return QVCaption; }
    // The playlist driver: the list, the per-file settings, repeat and the missing-file check.
    TMainPlayList& List() const { return *FList; }
    TPlayList& PlayList() const { return FList->Model(); }
    bool PlGridExists() const override { return PlayGrid != nullptr; }
    TPlayListPanel* PlayListPanel() const;
    TPlayer* Player() const;
    // The audio/video look and the idle picture.
    TVisualSwitch& Visual() const { return *FVisual; }

    // Lines the renderer settings get (forced outputs in headless runs).
    QStringList RendererExtras;
    TSettingsSnapshot st;
    TSettingsSnapshot& Snapshot() override { return st; }
    // The roles the core holds: the window's own and those of the desktop's, the layout's and the radio's
    // collaborators.
    THostRoles Roles();
    TMainTimers& Timers() const { return *FTimers; }
    // The 200 ms interface tick (it sleeps while nothing plays, moves or waits).
    const QTimer& InterfaceTick() const { return Timer; }
    THistoryCount& History() const { return *FHistory; }
    // The recent-media list.
    TMHList& MH() const { return *FMH; }
    // The program folder the renderer module is loaded from; empty for the executable's folder.
    QString ProgramFolder;
    // The text of the last on-screen message.
    QString LastInfo;
    // The caption painted inactive sets both; each active paint then counts inactiveTime up to 4. A
    // click on the video right after the window came back to the front reads them.
    int inactiveTime = -1;
    int appWasInAct = 0;
    static constexpr qint64 kCaptionNoticeMs = 6000;
    QString FCaptionNotice;
    QElapsedTimer FCaptionNoticeAge;
    // A message in the caption, where no picture can carry it, for a while.
    void ShowNotice(const QString& text);
    QRect VideoRect;
    // The suspend and shutdown announcements to listen to (tests); the login manager when empty.
    std::unique_ptr<SessionEvents> SessionEventSource;
    TSystemLink* SystemLink() const { return FSystem.get(); }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Presses on the control panel's background reach the window: a drag there moves it.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    friend class TMainHistoryEnv;
    friend class TPlaybackDialogs;
    friend class TMainSkinHost;
    friend class TMainPanelHooks;
    friend class TMainNavigation;
    friend class TMainEventEnv;
    friend class TMainTickEnv;
    friend class TMainMeters;
    friend class TKeyHost;
    friend class TSystemLink;
    friend class TMainFormStates;
    friend class TRadioBrowserHost;
    friend class TMainMenuHost;
    friend class TPlayListWindows;
    friend class TMainPlayControl;
    friend class TVideoMouse;
    friend class TMainConfigHost;
    friend class TMainAdvDirHost;
    friend class TVisualSwitch;
    friend class TMainPlayerWindow;

    void BuildForm();
    void WirePanelHooks();
    void DetachGridFromModels();
    void ApplySkinPlaylistSettings(const PlaylistSkinSettings& s);
    void ApplySkinColors();
    void SetPrevNextEnabled(bool prev, bool next);
    void RepaintSeekers();
    TfrPreview& Preview();
    QRect NearestMonitorBounds() const;
    bool PreviewSetPosition(qint64 posMs);
    void CreateSurface();
    void KeepRendererLoaded();
    void DeleteSurface();
    void DrainRendererEvents();
    void DrainRadioEvents();
    void ApplyMirrors(TPlayAction action);
    void ApplyPlayButtons(TPlayAction action, const TPlayMirrors& m);
    void SetModel(const QString& name, int value);
    void ShowStoppedButtonsOnly();
    std::unique_ptr<TPlaybackWindow> MakePlaybackWindow();
    std::unique_ptr<TListWindow> MakeListWindow();
    void OnPlayerDone();
    void FitWindowToVideo();
    // Own size (205): the picture loses zoom, pan and the user's ratio; the window fits it and is placed.
    void ResetPictureGeometry();
    void FitOwnSize();
    void ApplyVolume(bool showInfo);
    void CenterForm();
    QList<TMonitor> Monitors() const;
    TCaptionInput CaptionInput(const QString& S2) const;
    void SyncTimerSwitches();
    void Timer1000Timer();
    void Timer100Timer();
    // After each interface tick: the polling timers sleep while nothing plays, moves or waits.
    void PaceTicks();
    // An event came: the polling timers run again.
    void WakeTicks();
    // The end of a successful open: the loaded file becomes the newest recent media.
    void AddToMediaHistory();
    void DropForeignIntervals();
    void MirrorIntervalBookmarks();
    void IntervalsChanged();
    void PSeek();
    void RadioChecksAfterOpen();
    void ApplyHintSettings();
    // The separate playlist window marks and selects the playing entry.
    void FollowInSeparateWindow();
    void ToggleExtensionColumn();

    // Widgets.
    TBrandBorder* FBorder = nullptr;
    TQVCaption* QVCaption = nullptr;
    TVideoPanel* pnVideo = nullptr;
    std::unique_ptr<TfrTimeline_Hint> frTimeline_Hint;
    std::unique_ptr<TfrPreview> frPreview;
    QWidget* pnControl = nullptr;
    QWidget* pnStandard = nullptr;
    QWidget* pnAdvanced = nullptr;
    QWidget* pnPlayList = nullptr;
    TPlayGrid* PlayGrid = nullptr;
    std::unique_ptr<TPlayListPanelHooks> FPanelHooks;
    QWidget* pnPlayListBottom = nullptr;

    // Subsystems.
    class TListAdapter;
    std::unique_ptr<TListWindow> FListWindow;
    std::unique_ptr<TMainPlayList> FList;  // before the player, which reads it to its end
    std::unique_ptr<TMainPlayerWindow> FPlayerWindow;
    std::unique_ptr<TMainPlayerEnv> FPlayerEnv;    // before the player, which holds it
    std::unique_ptr<TMainPlayerView> FPlayerView;  // before the player, which holds it
    class TPlaybackAdapter;
    std::unique_ptr<TPlaybackWindow> FPlaybackWindow;
    std::unique_ptr<TMainPlayback> FPlayback;  // early: the parts below read its player to their end
    std::unique_ptr<TMainSkinHost> FSkin;
    std::unique_ptr<TWindowDrag> FWindowDrag;
    TVideoMouse* FVideoMouse = nullptr;  // owned as a child object
    std::unique_ptr<TSkinSetter> FSkinSetter;
    COSDManager* OSDMgr = nullptr;  // the on-screen display, a child of the video panel
    std::unique_ptr<TMainNavigation> FNav;
    std::unique_ptr<TMainPlayControl> FPlayControl;
    std::unique_ptr<TMainEventEnv> FEventEnv;
    std::unique_ptr<TMainTickEnv> FTickEnv;
    std::unique_ptr<TRendererEventRouter> FEvents;
    std::unique_ptr<TMainTimers> FTimers;
    std::unique_ptr<TSystemLink> FSystem;
    std::unique_ptr<TMainSnapshotHost> FSnapshotHost;
    std::unique_ptr<TMainHistoryEnv> FHistoryEnv;
    std::unique_ptr<THistoryCount> FHistory;
    std::unique_ptr<TMHList> FMH;
    std::unique_ptr<TMainKeys> FKeyRoad;
    TSymbolResolver FResolver;

    // Timers.
    QTimer Timer;             // 200 ms interface tick
    QTimer TimerSeek;         // 1 s
    QTimer Timer1000;         // the history count
    QTimer Timer100;          // volume back after quick seeks
    bool FTicksLive = false;  // the interface ticks run (from the window's start to its end)

    // The track bars, made with the window.
    TTimeTrackBar* tbPos = nullptr;
    TVolumeTrackBar* tbVolume = nullptr;
    bool FVolumeInfo = true;       // the volume bar's next change shows the volume on screen
    bool FApplyingVolume = false;  // the sound object reports the volume it set
    void PutVolume(int volume, int top, bool showInfo);
    void MakeTrackBars();
    void PlaceTrackBars();

    // State.
    int CountStartPlay = 0;  // how often the window was placed for an opened file
    bool FCursorHidden = false;
    bool FInitialized = false;
    bool FInfoToPlayer = false;
    QRect FPictureCrop;  // the picture without its bars, as last cut off
    // A picture that was cut off widens with bars that show more picture later in the film.
    void FollowBlackBars();
    QString FLastCaption;
    QString FStartupError;  // why the renderer could not be bound; empty when it was
    TModelManager* FGridModels = nullptr;
    std::unique_ptr<TMainMeters> FMeters;
    std::unique_ptr<TSaveFailureNotice> FSaveNotice;

    // Window states and the desktop.
    std::unique_ptr<TMainFormStates> FStatesHost;
    std::unique_ptr<TWindowStates> FStates;
    std::unique_ptr<TMainDesktop> FDesktop;
    std::unique_ptr<TMainLayout> FLayout;
    int FMinWidth = 0, FMinHeight = 0;  // the skin's
    int FSizingEdge = 8;                // the edge of the last border drag (WMSZ_BOTTOMRIGHT)
    bool FInSizeCheck = false;
    bool FUserSizing = false;  // the next resize is the user's (a border drag, maximize or restore)
    QSize VideoImageSize() const;
    void CheckAspectLock();
    void CreateStates();
    void WatchPanels();
    void StateChanged(Qt::WindowStates old);
    std::unique_ptr<TMainHints> FHints;

    std::unique_ptr<TMainPopup> FPopup;
    std::unique_ptr<TControlPanelMouse> FControlMouse;  // presses on the control panel and the skin's texts
    std::unique_ptr<TMainRadioWindow> FRadioWindow;
    std::unique_ptr<TMainRadio> FRadio;
    std::unique_ptr<TMainToolsWindow> FToolsWindow;
    std::unique_ptr<TMainTools> FTools;  // goes before the playlist and the player its windows show
    std::unique_ptr<TVisualSwitch> FVisual;
};

}  // namespace qv
