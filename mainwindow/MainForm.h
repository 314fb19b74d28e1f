// The main window, the composition root of the program's window: it owns the widgets (the video panel,
// the skinned caption and control panels, the playlist panel), creates the collaborators that own each
// concern's state and hands each the roles of the others it uses, implements the core's role of the
// window's life, and passes the toolkit's events and the commands on.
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
#include "mainwindow/MainMessages.h"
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
class TMainSnapshotHost;
class TWindowDrag;
class TMainPanelHooks;
class TMainHistoryEnv;
class TMainTickEnv;
class TMainTicks;
class TMainTicksWindow;
class TMainIntervals;
class TMainEventEnv;
class TMainNavigation;
class TMainPlayControl;
class TMainSkinWindow;
class TMainSeekPreview;
class TMainHints;
class TMainDesktop;
class TMainTools;
class TMainToolsWindow;
class TMainPlayerWindow;
class TMainListView;
class TMainListViewWindow;
class TMainTrackBars;
class TMainButtons;
class TWindowStates;
class TMainLayout;
class TMainSizing;
class TMainSizingWindow;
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
class TMainMessagesWindow;
class TMainSurface;
class TMainSurfaceWindow;

TCorePrefs* RunningPrefs();  // the running core's preferences, or null

// The window's parts its collaborators reach that have no accessor of their own.
struct TMainParts {
    QWidget* PlayListPanel = nullptr;
    TSkinSetter* SkinSetter = nullptr;
    TMainSnapshotHost* SnapshotHost = nullptr;
    TRendererEventRouter* Events = nullptr;
    TMainNavigation* Navigation = nullptr;
    TMainPlayControl* PlayControl = nullptr;
    TMainTools* Tools = nullptr;
    TVisualSwitch* Visual = nullptr;
    TMHList* RecentMedia = nullptr;
};

class TfrMain : public QWidget, public TSettingsRole, public TWindowRole {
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
    QString StartupError() const override;
    void LoadSkin(const QString& name) override;
    void PosingWindow(bool center) override;
    void ShowMainWindow() override;
    void HideMainWindow() override;
    void Initialize() override;
    void Finalize() override;
    void DestroyMainWindow() override;
    void SetCaption(const QString& text) override;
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

    // ---- Minimise and the window's sizes (MainFormStates.cpp) ----
    TWindowStates& States() const { return *FStates; }
    // Size limits, border drags, the zoom step and the window fitted to what plays.
    TMainSizing& Sizing() const { return *FSizing; }

    // ---- Playback ----
    // The player, what it plays and its state: the core's playback role.
    TMainPlayback& Playback() const { return *FPlayback; }
    // The position and volume bars; the volume bar holds the program's volume.
    TMainTrackBars& Bars() const { return *FBars; }
    // The play buttons' enabled and latched states and the models that mirror them.
    TMainButtons& Buttons() const { return *FButtons; }

    // The player's message and the on-screen display drawn again.
    void MapOSD();

    // ---- The playlist's view ----
    // The playlist panel, its grid and the editing commands on the grid's selection.
    TMainListView& ListView() const { return *FListView; }

    // ---- Seek bar and the loaded file's extras ----
    void SubsLoadExternal(const QString& fileName);
    void SoundLoadExternal(const QString& fileName);

    // ---- The player's roles ----
    // The program around the player: preferences, texts, the log, messages and commands.
    TMainPlayerEnv& PlayerEnv() const { return *FPlayerEnv; }
    // The window as the player drives it: the picture, the steps of an open, the volume bar.
    TMainPlayerView& PlayerView() const { return *FPlayerView; }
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

    // ---- The widgets and parts the window's collaborators reach ----
    TVideoPanel* VideoPanel() const { return pnVideo; }
    COSDManager* OSDManager() const { return OSDMgr; }
    TVideoMouse* VideoMouse() const { return FVideoMouse; }
    QWidget* ControlPanel() const { return pnControl; }
    TQVCaption* CaptionBar() const { return QVCaption; }
    TBrandBorder* Border() const { return FBorder; }
    QWidget* PlayListBottom() const { return pnPlayListBottom; }
    // The rows of the built-in buttons and the volume bar, which a skin replaces.
    QList<QWidget*> LegacyRows() const { return {pnStandard, pnAdvanced}; }
    // The hint windows' look; null before the window is built.
    TMainHints* Hints() const { return FHints.get(); }
    // The window's drag by its caption, its texts and the control panel.
    TWindowDrag& WindowDrag() const { return *FWindowDrag; }
    // The seek bar's time hint and preview.
    TMainSeekPreview& SeekPreview() const { return *FSeekPreview; }
    // The playlist driver: the list, the per-file settings, repeat and the missing-file check.
    TMainPlayList& List() const { return *FList; }
    TPlayList& PlayList() const { return FList->Model(); }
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
    // The polling timers and their pace.
    TMainTicks& Ticks() const { return *FTicks; }
    // The playing file's auto-seek intervals.
    TMainIntervals& Intervals() const { return *FIntervals; }
    THistoryCount& History() const { return *FHistory; }
    // The recent-media list.
    TMHList& MH() const { return *FMH; }
    // The program folder the renderer module is loaded from; empty for the executable's folder.
    QString ProgramFolder;
    // The caption and the on-screen messages.
    TMainMessages& Messages() const { return *FMessages; }
    // The renderer's binding, its surface and its events.
    TMainSurface& Surface() const { return *FSurface; }
    QRect VideoRect;
    // The suspend and shutdown announcements to listen to (tests); the login manager when empty.
    std::unique_ptr<SessionEvents> SessionEventSource;
    TSystemLink* SystemLink() const { return FSystem.get(); }
    // The parts without an accessor of their own; each is null before it is made and after it is gone.
    TMainParts Parts() const {
        return {pnPlayList,         FSkinSetter.get(), FSnapshotHost.get(), FEvents.get(), FNav.get(),
                FPlayControl.get(), FTools.get(),      FVisual.get(),       FMH.get()};
    }

    // A stream that opened keeps the stream kind last announced; the radio may start recording it.
    void RadioChecksAfterOpen();
    // Hints of the window, shown as the preferences say, in the skin's colours over the panels.
    void ApplyHintSettings();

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
    void BuildForm();
    std::unique_ptr<TPlaybackWindow> MakePlaybackWindow();
    std::unique_ptr<TListWindow> MakeListWindow();

    // Widgets.
    TBrandBorder* FBorder = nullptr;
    TQVCaption* QVCaption = nullptr;
    TVideoPanel* pnVideo = nullptr;
    QWidget* pnControl = nullptr;
    QWidget* pnStandard = nullptr;
    QWidget* pnAdvanced = nullptr;
    QWidget* pnPlayList = nullptr;
    QWidget* pnPlayListBottom = nullptr;

    // Subsystems.
    std::unique_ptr<TMainListViewWindow> FListViewWindow;
    std::unique_ptr<TMainListView> FListView;  // before the playlist driver and the player's view
    class TListAdapter;
    std::unique_ptr<TListWindow> FListWindow;
    std::unique_ptr<TMainPlayList> FList;  // before the player, which reads it to its end
    std::unique_ptr<TMainPlayerWindow> FPlayerWindow;
    std::unique_ptr<TMainTrackBars> FBars;  // made with the window
    std::unique_ptr<TMainButtons> FButtons;
    std::unique_ptr<TMainPlayerEnv> FPlayerEnv;    // before the player, which holds it
    std::unique_ptr<TMainPlayerView> FPlayerView;  // before the player, which holds it
    class TPlaybackAdapter;
    std::unique_ptr<TPlaybackWindow> FPlaybackWindow;
    std::unique_ptr<TMainPlayback> FPlayback;  // early: the parts below read its player to their end
    std::unique_ptr<TMainMessagesWindow> FMessagesWindow;
    std::unique_ptr<TMainMessages> FMessages;  // early: the parts below show messages to their end
    std::unique_ptr<TMainSkinWindow> FSkinWindow;
    std::unique_ptr<TMainSeekPreview> FSeekPreview;  // made with the layout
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
    std::unique_ptr<TMainSurfaceWindow> FSurfaceWindow;
    std::unique_ptr<TMainSurface> FSurface;

    // The polling timers and the intervals, after the steps and the history they drive.
    std::unique_ptr<TMainTicksWindow> FTicksWindow;
    std::unique_ptr<TMainTicks> FTicks;
    std::unique_ptr<TMainIntervals> FIntervals;

    // State.
    bool FInitialized = false;
    std::unique_ptr<TMainMeters> FMeters;
    std::unique_ptr<TSaveFailureNotice> FSaveNotice;

    // Window states and the desktop.
    std::unique_ptr<TMainFormStates> FStatesHost;
    std::unique_ptr<TWindowStates> FStates;
    std::unique_ptr<TMainDesktop> FDesktop;
    std::unique_ptr<TMainLayout> FLayout;
    std::unique_ptr<TMainSizingWindow> FSizingWindow;
    std::unique_ptr<TMainSizing> FSizing;
    void CreateStates();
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
