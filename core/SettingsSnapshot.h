// The main window's typed copy of the preferences: clamps, unit conversions and defaults applied once
// when the preferences are loaded or changed, so every reader sees checked values.
#pragma once

#include <QHash>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include "foundation/MultiLogEx.h"
#include "foundation/NotBuilt.h"

#include "core/AreaSettings.h"
#include "core/ExpertKeys.h"
#include "core/RegulatorSettings.h"
#include "foundation/SeekBarSettings.h"
#include "foundation/VolumeSettings.h"

namespace qv {

class TCorePrefs;

// Text to a 32-bit integer, clamped to [min, max] (max wins when min > max). Leading blanks, one sign,
// decimal digits or hexadecimal after "$", "x", "X", "0x", "0X"; nothing may follow. An invalid text
// gives 0 before clamping.
int MyStrToInt(const QString& s, int min, int max);
// Text to a 64-bit integer under the same syntax; 0 when invalid.
qint64 MyStrToInt64(const QString& s);
// Two-digit form of a number text: "" -> "00", "7" -> "07", longer texts unchanged.
QString VedNol(const QString& s);
// The folder with a trailing separator; an empty text stays empty.
QString MyPath(const QString& s);

// The window parts the load sets up or asks about. Every call has a harmless default, so the load
// also runs before the window's parts exist.
class TSnapshotHost {
public:
    virtual ~TSnapshotHost() = default;
    // The regulator: its hidden base always, the regulator itself (from its settings) when it is enabled.
    virtual void CreateRegMin() { NotBuilt(QStringLiteral("TSnapshotHost::CreateRegMin")); }
    virtual void CreateReg() { NotBuilt(QStringLiteral("TSnapshotHost::CreateReg")); }
    virtual void SetChapterPosTimer(bool /*on*/) {
        NotBuilt(QStringLiteral("TSnapshotHost::SetChapterPosTimer"));
    }
    virtual void SetSearchBoxVisible(bool /*visible*/) {
        NotBuilt(QStringLiteral("TSnapshotHost::SetSearchBoxVisible"));
    }
    // The minimal time-line strip at the window's bottom.
    virtual QSize WindowSize() const {
        NotBuilt(QStringLiteral("TSnapshotHost::WindowSize"));
        return {};
    }
    virtual bool FullScreenMode() const {
        NotBuilt(QStringLiteral("TSnapshotHost::FullScreenMode"));
        return false;
    }
    virtual int MinTimeLineHeight() const {
        NotBuilt(QStringLiteral("TSnapshotHost::MinTimeLineHeight"));
        return 0;
    }
    virtual void PlaceMinTimeLine(const QRect& /*rect*/, int /*colorLeft*/, int /*colorRight*/) {
        NotBuilt(QStringLiteral("TSnapshotHost::PlaceMinTimeLine"));
    }
    virtual void HideMinTimeLine() { NotBuilt(QStringLiteral("TSnapshotHost::HideMinTimeLine")); }
    virtual QString ClipboardText() const {
        NotBuilt(QStringLiteral("TSnapshotHost::ClipboardText"));
        return {};
    }
    // The wheel over the tray icon; true when it is reported from now on.
    virtual bool SetTrayHook() {
        NotBuilt(QStringLiteral("TSnapshotHost::SetTrayHook"));
        return false;
    }
    virtual void RemoveTrayHook() { NotBuilt(QStringLiteral("TSnapshotHost::RemoveTrayHook")); }
    virtual void Log(const QString& line) { ::Log(line); }
};

// What the load needs besides the store.
struct TSnapshotContext {
    QString PrefsDir;
    std::function<QString(const QString&)> Lang;  // language text by key
    int CurrentHour = 0;
    TSnapshotHost* Host = nullptr;
};

// The mouse areas, the regulator and the expert keys keep their settings here too, loaded while their
// switches are on; the volume's range and boost and the seek bar's settings are shared with the skin.
struct TSettingsSnapshot : TAreaSettings,
                           TRegSettings,
                           TExpertKeySettings,
                           TVolumeSettings,
                           TSeekBarSettings {
    // FrontEnd
    bool stDoNotAcrossWA = false;
    bool stSticky = true;
    bool stRemoveZeroesOfTime = false;
    bool stReversePlayTime = false;
    bool stNeverFullScrCaption = false;
    bool stAlwaysWindowCaption = false;
    int stRememberPanelsState = 0;
    // The window's place when the program ended (its video area), stored when it ends
    int stPosLeft = 132, stPosTop = 272, stPosRight = 747, stPosBottom = 640;
    bool stShowHints = true;
    int stHintsPause = 500;  // ms, at least 0
    int stHintsTime = 5;     // s, at least 0
    bool stCaptionFromTags = false;
    bool stShowPLEnd = true;
    bool stVolumeMute = false;
    bool stShowSkinLogo = true;
    QString stCaptionTagFmt;
    QString stPlaylistTagFmt;
    int stMiddle_Wheel = 3;
    int TrayLC = 0, TrayLDC = 5, TrayMID = 4;
    bool TrayHook = false;  // the tray wheel hook is installed
    bool stARVF = false;
    bool stARVF_PList = false;
    bool stBmks_PlayingOnly = true;
    int stLargeFontTLSize = 0;
    bool stShowCover = true;
    // Where the file dialogs start: kept by the program as the user picks
    int stFilterIndex = 1;
    QString stOpenFolderDir;
    QString stPlaylistDir;
    QString stMediaDir;  // "FrontEnd.MediaDir": the folder of the file opened last
    QString stSkin;      // "FrontEnd.Skin": the skin worn (its name as stored)
    // OnStart
    bool stOnStartCenter = true;
    int stOnStartMonitor = 0;
    bool stOnStartAlwaysPrMon = true;
    int stOnStartReSize = 1;
    bool stOnStartOpenPlay = false;
    // OnOpen
    bool stResizeMaxInDesktop = true;
    bool stOnOpen_FullScreen = false;
    bool stOnOpen_CenterExpert = false;
    bool stHidePanels = false;
    // "OnOpen.OnlyOneOpenFile", "OnOpen.PosOpenFileOnly": with stOnOpen_CenterExpert an opened file places
    // the window by this mode of its own, for the first file only when stOnlyOneOpenFile is set.
    bool stOnlyOneOpenFile = true;
    int stPosOpenFileOnly = 1;
    int stMaxWidthResize = 0;
    int stMaxHeightResize = 0;
    bool stOnOpenResize = true;
    int stOnOpenCenter = 1;
    bool stCoverResize = true;
    bool stBookmarkMkv = true;
    bool stNumberSearch = false;
    bool stOnOpenApplySettings = false;
    bool stOnOpenSeekLastPos = false;
    int stOnOpenDoDVD = 0;
    int stOnOpenSearchForSimilarFiles = 0;
    bool stOnOpenSearchForNewFiles = true;
    int stTypSearch = 1;  // "OnOpen.TypSearch": where new and similar files are looked for, 0..2
    bool stEnableOE = false;
    bool stLoadOE = false;
    bool stAutoSaveOE = false;
    bool stClearOELoadMedia = false;
    bool stAddBookMarkOE = false;  // the auto-seek intervals show as bookmarks too
    bool stDelBlackBorder = true;
    bool stOldExtOE = false;
    // OnMinimize: a film pauses when the window is minimized, and plays again when it comes back
    bool stOnMinimizePause = true;
    bool stOnMinimizeRestorePlayback = true;
    // OnDone
    bool stOnDoneFsOut = false;
    bool stOnDoneRewind = false;
    bool stPlayDoneOnFileEnd = true;
    bool stOnDoneAndPause = false;
    bool stSwitchToNextBDPL = false;
    // Mouse
    int stMouseLeft = 3, stMouseLeftDbl = 1, stMouseMiddle = 0, stMouseRight = 0;  // click actions
    // The wheel's action for each set of held modifiers (WheelIndex); the plain one is also stored by
    // the key that steps through the offered actions.
    int stWheelAction[8] = {0, 1, 10, 15, 4, 15, 15, 15};
    bool stWheelOpts[15] = {false, false, false, false, true, true, true};  // "Mouse.WheelOpts.Wheel<n>"
    int stAreaLeft = 0, stAreaTop = 0, stAreaRight = 0, stAreaLeftTopN = 0, stAreaRightTopN = 0;
    bool stPauseMoveWindow = false;
    int stMouseAdditional = 2;  // "Mouse.Additional": what the fourth and fifth buttons do
    int stWheelDeltaZoom = 5;  // percent per wheel step, 1 to 100
    int stWheelMaxZoom = 300;  // 110 to 500
    int stWheelMinZoom = 100;  // 50 to 100
    int stMinimizeToTray = 2;  // "FrontEnd.MinimizeToTray", 0 to 3
    bool stPlayListShowOnMouseRClick = false;
    int stTimeOut = 1;
    bool stHoverCCaption = true;
    bool stHoverCPanel = true;
    QString mx[4], my[4];
    bool stGlobal = false;
    bool stWheelInvert = false;
    bool stPauseNotActive = true;
    int stShiftDeltaPreview = 1000;
    int stCtrlDeltaPreview = 10000;
    int stAltDeltaPreview = 60000;
    int stTLDelta1 = 5, stTLDelta2 = 30, stTLDelta3 = 60;
    bool stEnableReg = false;
    bool stMinTL = false;
    bool stMinTLWindow = true;
    bool flagTL = true;
    bool stPreview_KeyFrame = true;
    bool varPreview_KeyFrame = true;  // the copy the preview toggles
    int stTimeOutPlus = 2;
    bool stShowMouseFSp = false;
    bool stRejimWheelSlider = false;
    int stMousePreviewWinW = 250;
    int stMousePreviewWinH = 160;
    int stMousePreviewRend = 0;
    int stPreview_timeTxtClr = 14745599;
    bool stPreview_timeTxtBold = false;
    int stPreview_timeTxtBrdClr = 4077616;
    int stPreview_timeBgClr = 3156000;
    bool stPreview_timeBgTrans = false;
    bool stPreview_timeTxtBrdClrUse = true;
    bool stOffMoveOnlyWhell = false;
    int stPreviewFontSize = 10;
    bool stDeltaPreviewOn = true;
    bool stOffPreviewInDVD = false;
    bool stDinamicDelta = false;
    // Seek
    int stKeySeekItemIndex = 7;
    int stKeySeekTyp = 0;         // "Seek.KeySeekTyp": 0 forward, 1 backward
    bool stFrameStepMenu = true;  // the frame-step button has its quick menu
    int stKeySeek = 5;
    int stKeyJump = 30;
    bool stKeyFrame = true;
    bool stKeyDouble = true;
    bool stKeyMaxTest = false;
    bool stKeyFrameTL = false;
    // OSD
    bool stShowPosDurInfO = false;
    bool stShowOSDTotalTime = false;
    bool stShowPauseTime = true;  // the pause message gives the position
    int stMinDuration = 300000;  // ms
    bool stShowChapterPos = false;
    bool stOSDBGIsTrans = true;
    bool stOSDShowSize = false;
    bool stOsdInfoStrEnabled = false;
    QString stOsdInfoStr;  // the information line's template
    bool stOL = true;
    bool stOSDEnabled = true;
    bool stOSDWithVideo = true;
    bool stShad = false;
    bool stAA = false;
    bool stOSDUseSkinColor = true;
    QString stFntFam = "Arial";
    int stFntSz = 20;
    bool stFntBld = true;
    int stOSDDur = 3;  // s
    int stOSDPos = 1;
    int stFntClr = 14539042, stClr = 0, stShadClr = 0, stOLClr = 0;  // colour values as stored
    // Playlist, directory panel, history
    int stPlaylistOnPlayListEnd = -1;
    int stSearchTimeOut = 5;
    bool stSearchBoxVisible = false;
    bool stAdvDir = false;
    int stSortTyp = 5;                            // the history's sort column, 1 to 12
    int stPlayTimeHistory = 30;                   // s
    int stShortDur = 1800000;                     // ms
    int FilterDir[8] = {0, 1, 1, 1, 1, 1, 1, 1};  // history categories 1..7
    QString RazdelText[8];
    QString stHistoryPath;
    QString stFavoriteName;
    bool stPlayListShowOnMouseEnter = false;
    bool stPlaylistUseSkinColor = true;
    QString stPlaylistBackgroundClr = "clBlack";
    bool stPlaylistExternal = false;
    int stPlaylistAddReplacing = 0;
    bool stAddNotPlay = false;
    QString stReportDir;  // where the playlist report was saved last; "{MYDOCS}": the documents folder
    bool stAskOnDropFiles = true;  // a drop on the playlist asks where the files go
    int stDragToPL = 3;  // where dropped files go: 0 after the selected entry, 2 at the start, else the end
    bool stAddDoublet = false;
    bool stSearchInPath = true;
    bool stNotDeletePlayFile = true;
    bool stPL_DeletePrevFile = false;
    QString stLatestPlaylist;
    bool stEnableTimerSearch = true;
    bool stFocusPL = false;
    bool stProcessNetM3UPLS = false;
    bool stCheckDFStart = true;
    bool stCheckDFOpenPL = false;
    bool stCheckDFTimer = false;
    bool stPlaylistSkipBrokens = false;
    QString stUrlDecimal;
    bool stPlaylistReadHashOnAdd = false;
    bool stRepeatOneFile = false;  // also switched by its command
    bool stRepeat = false;         // likewise
    bool stShowBookmarks = false;  // likewise
    bool stPlaylistTags = false;
    bool stProcessAudioFiles = false;
    int stSortFilesOnAdd = 0;
    bool stPlaylistStrikeOutDeleted = true;
    bool stPlaylistShowNumbers = true;
    bool stPlaylistShowDuration = true;
    QString stPlaylistFontName;
    int stPlaylistFontSize = 11;
    bool stPlaylistFontBold = false;
    // Colour texts as stored: a number (0x00BBGGRR) or a colour name.
    QString stPlaylistTextClr, stPlaylistPlayingClr, stPlaylistSelectionClr, stPlaylistRepeatClr;
    QString stPlaylistDeletedClr, stPlaylistBookmarkClr, stPlaylistBookmarkActiveClr;
    // PLDir
    bool stUserAdvDirColor = false;
    bool stAdvDirDaysColor = false;
    bool stAdvDirDriveLeft = false;  // also the folder view's state, stored when it closes
    int stMinCountItemDir = 1;       // rows of the compact folder list, 0 to 99; 0 hides it
    bool stAdvDirShowDelBut = false;
    int stAdvDirPnLeftW = 120;  // the folder pane's width, stored when the folder view closes
    int stAdvDirUserColor[10] = {0,       3156256, 13419960, 3156256,  13419960,
                                 3156256, 3156256, 3156256,  13419960, 3156256};  // 1..9, colour values
    int stAdvDirLastDays[3] = {0, 0, 0};                                          // days, 0 to 3660
    int stAdvDirAgeColor[3] = {255, 65535, 4227072};
    // OnUserSize: the window's user size, stored by the command that takes it
    int stUSLeft = 132, stUSTop = 272, stUSWidth = 615, stUSHeight = 368;
    int stUSPLWidth = 160;
    int stUSPnLeftW = 120;
    bool stSyncPL = false;
    QString stAdvDirMyPath;  // the user's own folder, decoded
    bool stAdvDirNextFolder = false;
    int stAdvDirFilter = 4;  // the row of the folder view's file filter
    QString stAdvDirLastOpenDir, stAdvDirLastOpenFile;
    bool stHistoryUnicode = false;  // "Nastr.PL.HistoryUnicode": the deleted-files log in UTF-16
    bool stEraseOnExit = false;
    bool stExtPrecise = true;  // a file's type by its extension only
    // OpenWin
    QString stHistoryPathName;
    QString stPathUserFavorites;
    bool stFavoritesShowNumber = false;
    int stFavoritesLeft = 70, stFavoritesTop = 70, stFavoritesWidth = 380, stFavoritesHeight = 440;
    // The classic add-files window: its look ("OpenWin.*", edited by its own settings dialog) and its state,
    // stored when it closes
    int stOpenWinFontSize = 12;  // 8 to 24
    bool stOpenWinFontBold = false;
    int stOpenWinColor[3] = {-1, -1, -1};      // backgrounds of the lists, the files, the bars; -1: desktop's
    int stOpenWinTextColor[3] = {-1, -1, -1};  // their texts
    bool stOpenWinShowTop = true;
    bool stOpenWinDriveLeft = true;
    int stOpenWinWidth = 800, stOpenWinHeight = 550;  // at least 520 x 262
    int stOpenWinLeft = 0, stOpenWinTop = 0;
    int stOpenWinDrivesWidth = 40;    // 40 to 600
    int stOpenWinFoldersWidth = 240;  // 50 to 2000
    QString stOpenWinLastDir;
    int stOpenWinFilter = 0;  // at least 0
    bool stOpenWinAll = false;
    bool stOpenWinClose = false;
    // OpenDialog: the open dialog's state, stored when it closes
    int stOpenDialogFilter = 1;  // at least 0
    bool stOpenDialogCloseAfterAdd = true;
    bool stOpenDialogDblClick = true;
    bool stOpenDialogShowHidden = false;
    bool stOpenDialogAlwaysFavs = false;
    int stOpenDialogWidth = 800, stOpenDialogHeight = 600;         // 800 to 4000, 500 to 3000
    int stOpenDialogTreeWidth = 272, stOpenDialogListWidth = 536;  // 100 to 2000, 100 to 4000
    int stOpenDialogColumnWidth[4] = {180, 95, 55, 175};           // "OpenDialog.WidthCol_<n>"
    bool stOpenDialogHighlight = true;
    int stOpenDialogLastDays = 2;  // 0 to 999
    int stOpenDialogHighlightColor = 16711680;
    int stOpenDialogViewStyle = 2;
    bool stOpenDialogPanelMin = false;
    int stOpenDialogFontSize = 11;  // 6 to 32
    // History
    bool stChekFileExist = false;
    bool stHistoryVideoOnly = false;
    bool stRazdelAudio = true;
    bool stRazdelShort = false;
    // The category a watched file takes by default: in the playlist, audio, short; 0 to 6
    int stDefaultInPLComent = 1, stDefaultAudioComent = 3, stDefaultShortComent = 4;
    // The history window's look, its table's colours (colour values as stored; -1 the desktop's) and the
    // state it stores when it closes
    bool stHistoryColors = true;  // "History.EnableHistoryColor": rows coloured by category and age
    bool stHistoryProsmType = true;
    int stHistoryMaxDay = 0;  // 0 to 999
    bool stHistoryAskSort = true;
    bool stHistorySaveFilter = false;
    int stHistoryFontSize = 10;  // 8 to 24
    bool stHistoryFontBold = false;
    int stHistoryTypFilter = 1;                        // 0 to 13
    QString stHistoryFilterEnable = "11111111111111";  // one switch per filter
    QString stHistoryFilterText[14];
    QString stHistoryColumnsVisible = "1111111111111";
    int stHistoryColWidth[12] = {50, 150, 500, 150, 100, 100, 100, 100, 100, 70, 70, 700};  // -1: hidden
    int stHistoryLeft = 70, stHistoryTop = 70;
    int stHistoryWidth = 800, stHistoryHeight = 550;  // at least 400 x 200
    int stHistoryCategoryColor[7] = {14482136, 16245207, 12307709, 15718125, 15263415, 14811135, 14811135};
    int stHistoryLastDays[3] = {7, 30, 365};
    int stHistoryDaysColor[3] = {255, 32768, 13447737};
    int stHistoryDurMinViewColor = 255;
    int stHistoryDeletedColor = 16777215, stHistoryDeletedBrush = 10329501;
    int stHistoryCursorColorAll = 12311009, stHistoryCursorColorSelect = 9403504;
    int stHistoryGridColor = -1, stHistoryGridFontColor = -1;
    // MediaHistory
    bool stEnableHistory = false;
    int stMediaHistoryMax = 5;  // 0: no limit
    bool stHistoryCheckExists = true;
    // Nastr
    int SizeSleep = 100;
    bool stShowNamePause = false;
    bool stMinAudioList = true;
    bool stMultiInstance = false;
    int FInitWidth = 580, FInitHeight = 450, FInitWidthA = 350, FInitHeightA = 500;
    int DeltaH220 = 220;
    int stF6Width = 220;  // "Nastr.Size.F6Width": the width F6 fits the window to
    int stGoWindow = 2;   // "ExtHotKey.GoWindow": where F6 puts it, 0 where it is, 1 centred, 2..5 a corner
    int stMinWidthPL = 160;
    int PL_MIN_WIDTH = 160;
    QString stSkinA;
    QString stSkinV;
    int predWidthPLOkno = 160, predWidthPLFS = 160;
    // The separate playlist window's place and size as stored when it closes ("x,y"); empty before
    QString stPlayListPos, stPlayListSize;
    quint8 stPlayListAudioFontSize = 9;
    int stPlayListTypLoad = 1;
    bool stSkinHotKeyEnable = false;
    int stSkinHotKey = 116;
    bool stShowTackBarState = false;
    int stDeltaPos = 5000;  // ms
    QString stSkinDouble;
    bool stEnableSkinDouble = false;
    quint8 stNumActiveSkin = 1;
    bool stSeriesSeek = false;
    bool stAdvSpeedVolume = false;
    bool stPosSpeed = false;  // the video's menu is the speed range while the audio switcher is on
    int stProcVolSpeed = 50;
    int stExitOnPause = 0;
    int stEventOnPause = 0;  // after the pause: 0 exit, 1 the radio on or off
    bool stAlterSpeedPause = false;
    bool stApplyEndSound = false;
    bool stEnableDuplicateSound = false;  // an added sound file may repeat a stream the film has
    int MaxSpeedMiddle = 310;
    // Speed play's rate in tenths, at least 1; the keys, the mouse and the menus change it.
    int stSpeedPlayRate = 13;
    bool stPathTicker = false;
    bool stPauseDeActivation = false;
    int CyclicRestart = 0;  // s, 0 = off
    bool stStopFile = false;
    bool stStopFileDone = false;
    bool stShowHintPL = true;
    bool stNotInfo = false;
    int stPlusDelay = 4;
    bool stNotMoveVideo = false;
    bool stNotZoomRW = false;
    bool stSessionZoom = false;
    bool flagdeltaActive = false;
    bool stResizePlayMp3 = false;
    bool stAudioOriginal = false;  // the audio look takes the skin's own size
    bool stPL_ShowPlExt = true;
    bool stPL_EnableExt = false;
    bool stPL_ShowNum = true;
    bool stPL_ShowDur = true;
    bool stPL_bold = true;
    int stPL_color = 16776960;
    bool stDisableCheckSize = false;
    bool stCompactHeight = false;
    bool stPlayListAudioFontBold = false;
    int stMinimizeAudioNotActive = 0;
    bool stMonitoringUrls = false;
    bool stStayOnTop = false;  // "FrontEnd.StayOnTop": the switch of the always-on-top mode
    QString stHistoryDeleteFile;
    bool stTagsUseMediaInfo = false;
    bool stNotMoveBorder = false;
    int stGlobalOpenWinNew = 3;  // the picker the add-files command opens
    bool stMiniOSDBD = false;
    bool stHideVideoFilter = false;
    // Scheduler
    QString stTimeAlarma;
    bool stEveryHour = false;
    int oldH = -1;
    bool stSchedulerPowerOffOnFileEnd = false;
    int stSchedulerPowerOffAction = 0;
    bool stSchedulerPowerOffEnabled = false;
    bool stSchedulerAlarmaEnabled = false;
    bool stSchedulerTimeKind = true;  // the power-off comes after a delay (else at a time of day)
    bool stSchedulerSaveState = false;
    QString stAlarmPlayFile;
    QString stAlarmFromPlaylistFile;
    bool stAlarmDoVolume = false;
    int stAlarmVolume = 50;
    int stSchedulerPowerOffCond = 0;
    int stSchedulerPowerOffMode = 0;
    bool stSchedulerClockTime = false;  // "Scheduler.PowerOff.TimeType": the chosen time is a clock time
    // The chosen times as stored: an hour index (0..23) and a five-minute index (0..11); out of range is
    // no choice
    int stSchedulerPowerOffHour = 0, stSchedulerPowerOffMin = 0;
    int stSchedulerAlarmaHour = 0, stSchedulerAlarmaMin = 0;
    // Popup: the user's own code lists by list name in capitals ("Popup.<name>.Items"), and the lists
    // switched on
    QHash<QString, QString> stPopupItems;
    QSet<QString> stPopupEnabled;
    bool stEnableCustomPL = false;  // the playlist's menu is the list "PlayList"
    // ExtHotKey
    bool stExpertHotKey = false;
    // Core
    bool stBatteryEnabled = true;
    bool stCpuUsage = false;       // the processor's load in the caption
    bool stEnableLogs = false;     // "Core.EnableLogs": the log file is written
    QString stUpdateCheckAddress;  // trimmed; empty: no update check, no feedback form
    bool stUpdateCheckEnabled = true;
    int stUpdateNotifySkipped = 0;  // checks left out since the last notice; counts to 4, then 0 again
    bool stMonitorSaverEnabled = false;
    int stBatteryTrans = 35;
    int stBatteryPos = 0;
    int stBatteryBorder = 64;
    int stBatteryBack = 12632256;
    int stBatteryLow = 4227327;
    int stBatteryMiddle = 8454143;
    int stBatteryHigh = 4441912;
    int stBatteryLowLevel = 25;
    int stBatteryHighLevel = 60;
    // App
    bool stAppPortable = false;
    int stHttpDownloadTimeout = 1000;
    QString stScreenShotDir;  // decoded; empty: the documents folder
    int stScreenShotFormat = 1;
    bool stScreenShotUseTags = true;
    int stScreenShotQuality = 80;  // 0..100
    bool stScreenShotTimestamp = false;
    QString stScreenShotTimestampInfo;  // the stamp's template
    bool stScreenshotDisplaySubs = false;
    int stScreenShotPacksCount = 10;  // 1..100
    bool stScreenShotPacksOpenDestination = false;
    bool stCreateRelatedDirectoryName = false;       // shots go to a folder per film
    int stThumbnailsRows = 4, stThumbnailsCols = 4;  // 1..30
    int stThumbnailsWidth = 1280;                    // 160..8000
    bool stThumbnailsOpenFolder = false;
    bool stThumbnailsShowOptions = true;  // the sheet's options window comes before each sheet
    // GlobalKeys
    bool stUseNumberBook = true;
    // Video
    int stOnTopIdx = 0;
    int stMonForFullScr = 0;
    int stAngleX = 0, stAngleY = 0, stAngleZ = 0;
    int stRendPitchList = 1000;
    int stPitchDelta = 10;  // the pitch step of the commands, 1 to 100
    int pitchList = 1000;
    int stRendererType = 0;
    bool stRendVidVMRYUV = false;
    bool stRendVidVMRAC = false;
    bool stRendVidVMRDec = false;
    bool stRendVidVMRShrink = false;
    bool stRendVidEVRQOS = false;
    int stRendVMRSur = 2;
    int stRendComRes = 1;
    bool stRendVmrMix = true;
    int stRendEvrBufs = 5;
    bool stRendVidSyncVid = false;
    bool stRendVidSyncDisp = false;
    bool stRendVidSyncNear = true;
    int stRendVidSyncLineDelta = 0;
    int stRendVidSyncColDelta = 0;
    QString stRendVidSyncCycleDelta = "0.0012";
    QString stRendVidSyncTargetOffset = "12.0";
    QString stRendVidSyncCtrlLimit = "2.0";
    bool stRendVidVSync = false;
    bool stRendVidAccurVsync = false;
    bool stRendVidAlterVSync = false;
    bool stRendVidFlushGPUBeforeVSync = false;
    bool stRendVidFlushGPUAfterPresent = false;
    bool stRendVidFlushGPUWait = false;
    bool stRendVidFrameTimeCor = false;
    bool stRendVidDisableAero = false;
    bool stRendVidUse16235OR = false;
    bool stVideoSaveBCS = false;
    bool stVideoAspectRF = false;
    int stVideoAspectRatio = 0;
    QString stVideoAspectRatioCustom = "47:20";
    bool stVideoHwProcessing = true;  // picture adjustment by the graphics hardware
    // Kept places of tool windows
    int stInfoWidth = 613, stInfoHeight = 613;  // the media information window
    int stPlManagerLeft = -1, stPlManagerTop = -1, stPlManagerWidth = 450, stPlManagerHeight = 400;
    // Subtitles
    int stSubsTexBufSz = 5;
    int stSubsTexMaxRes = 0;
    bool stSubsTexAnim = true;
    bool stShowCommentEmbedded = true;
    bool stSubsFolderUse = false;
    bool stSubsSetExternalAsActive = false;
    int stSubsDelay = 0;
    int stSubsSpdSubs = 1000;
    int stSubsSpdVid = 1000;
    // The timing as the user typed it in the subtitle window ("+40", "1000.0"), which shows it so
    QString stSubsDelayText = "0", stSubsSpdSubsText = "1000", stSubsSpdVidText = "1000";
    bool stSubsBlockVS = true;
    bool stSubsPreBuf = true;
    bool stSubsForced = false;
    bool stSubsBuf = false;
    bool stSubsLoadExt = true;
    bool stSubsLoadInt = true;
    bool stSubsPrefXY = true;
    int stSubsPicSzHor = 0;
    int stSubsPicSzVer = 0;
    int stSubsPicSzRes = 2;
    int stSubsPicSzW = 384;
    int stSubsPicSzH = 288;
    int stSubsViewBrdType = 0;
    int stSubsViewBrdBW = 2;
    int stSubsViewBrdSD = 3;
    QString stSubsFntName = "Arial";
    bool stSubsFntBold = true;
    bool stSubsFntItalic = false;
    int stSubsFntSz = 18;
    int stSubsFntScaleX = 100;
    int stSubsFntScaleY = 100;
    int stSubsFntCh = 1;
    int stSubsMarginL = 20;
    int stSubsMarginR = 20;
    int stSubsMarginT = 20;
    int stSubsMarginB = 20;
    int stSubsMarginPos = 2;
    QString stSubsClrPrim = "clWhite";
    QString stSubsClrOutl = "clBlack";
    QString stSubsClrShad = "clBlack";
    bool stSubsUseMedFPS = false;
    bool stSubsRelative = false;
    bool stSubsFntLeftAlign = false;
    bool stSubsOverlap = true;
    bool stShowExternalSubOnly = false;
    bool stSubsApplyStyles = false;  // the own look over the styles a subtitle file brings
    bool stSubsShow = true;          // also switched by its command
    bool stSubsRememberLastDir = false;
    QString stSubsLastDir;  // "Subtitles.LastDir", decoded: the folder a subtitle file was last taken from
    // Shaders
    QString stShadersList = "denoise.psh";
    bool stShadersEnabled = false;
    // Sound
    int stVolumeStep = 5;  // the range and the boost: TVolumeSettings
    int stVolume = 100;    // the volume when the program ended, 0 to the top of the range; stored then
    QString stCodecs_QVBB_MidiSfPath;
    bool stRememberStreamSwitch = true;
    bool stVolumeMaster = false;
    // With stVolumeMaster: the player starts at the system's volume, and leaves the system at the
    // player's volume when it ends.
    bool stVolumeMasterUseSystemVol = false;
    bool stAddSound = true;
    QString stSoundOutDevice;
    int stSoundDefaultStream = -1;  // the audio stream a file opens with; -1 the file's own
    bool stSoundExtFldrUse = false;
    // AudioSw
    int stAudioSw_Norm = 0;
    bool stAudioSw_Regain = false;
    int stAudioSw_Shift = 0;
    int stAudioSw_Boost = 0;
    int stAudioSw_NormRegainStep = 6;
    int stAudioSw_NormRegainThreshold = 75;
    int stAudioSw_NormFactor = 400;
    bool stEqEnabled = false;  // "AudioSw.Eq.Enabled"
    int stEqBands[10] = {};    // "AudioSw.Eq.B1".."B10"
    QString stEqPreset;        // "AudioSw.Eq.Preset": the preset the bands came from, "(User)" for none
    bool stAudioSw_RateComp = true;
    int stAudioSw_AltNormAttTime = 1000;
    int stAudioSw_AltNormRelTime = 3000;
    int stAudioSw_AltNormMaxAmp = 10000;
    // Codecs
    QString stTubes_YoutubePreferQuality = "18";
    QString stTubes_YoutubeResolver;  // the service that resolves a video page to its stream
    bool stUseFastOpen = false;
    int stCodecs_SCConnTimeOut = 5000;
    int stCodecs_SCReadTimeOut = 10000;
    bool stCodecs_UseBassForMusic = false;
    bool stCodecsUseWMAsf = false;
    bool stCodSpCDDA = true;
    bool stCodSpCDXA = true;
    bool stCodSpVts = true;
    bool stCodSpDtsAc3 = true;
    bool stCodSpTAK = true;
    bool stCodSpMkv = true;
    bool stCodSpShoutCast = true;
    bool stCodSpRealMed = true;
    bool stCodSpAvi = true;
    bool stCodSpOgg = true;
    bool stCodSpMpeg = true;
    bool stCodSpMpa = true;
    bool stCodSpMp4 = true;
    bool stCodSpFlv = true;
    bool stCodSpFlac = true;
    bool stCodSpMpac = true;
    bool stCodSpUDP = true;
    bool stCodSpRAW = true;
    bool stCodVDH265 = true;
    bool stCodVDDXVA_H264 = true;
    bool stCodVDH264 = true;
    bool stCodVDDXVA_VC1 = true;
    bool stCodVDVC1 = true;
    bool stCodVDDXVA_MPEG2 = true;
    bool stCodVDMpeg2 = true;
    bool stCodVDDXVA_WMV3 = true;
    bool stCodVDWMV = true;
    bool stCodVDDIVX = true;
    bool stCodVDXVID = true;
    bool stCodVDFLV4 = true;
    bool stCodVDMSMPEG4AMVIND = true;
    bool stCodVDMpeg1 = true;
    bool stCodVDRV = true;
    bool stCodVDVP356 = true;
    bool stCodVDVP8 = true;
    bool stCodVDTheora = true;
    bool stCodVDH263SVQ = true;
    bool stCodVDDV = true;
    bool stCodVDSCRREC = true;
    bool stCodVDLOSSLESS = true;
    bool stCodVDOTHERS = true;
    bool stCodVDQTUNCOMP = true;
    bool stCodADRA = true;
    bool stCodADMPA = true;
    bool stCodADDTS = true;
    bool stCodADLPCM = true;
    bool stCodADAC3 = true;
    bool stCodADAAC = true;
    bool stCodADPS2AUD = true;
    bool stCodADVorbis = true;
    bool stCodADFlac = true;
    bool stCodAdNelly = true;
    bool stCodAdAMR = true;
    bool stCodAdPCM = true;
    bool stCodAdALAC = true;
    bool stCodAdQDM2 = true;
    bool stCodAdALS = true;
    bool stCodAdWV = true;
    bool stCodAdMPC = true;
    bool stCodAdAPE = true;
    bool stCodAdDSP_TS = true;
    bool stCodAdWMAPRO = true;
    bool stCodAdWMALOSS = true;
    bool stCodAdWMA12 = true;
    bool stCodAdWMAVOICE = true;
    bool stCodAdTAK = true;
    bool stCodAdIAC = true;
    int stCodCacheLen = 64;
    int stCodMinQueueSz = 128;
    int stCodMaxQueueSz = 64;
    int stCodMinQueuePkt = 50;
    int stCodMaxQueuePkt = 500;
    int stCodUDPMaxStore = 50;
    int stCodUDPMinSec = 3;
    int stMKVMaxFailedCount = 20;
    bool stUseZelvicRender = false;
    // Radio
    QString stRrSavePath;
    QString stRrFNTemplate;
    QString stRadioPlayPath;
    bool stCodecs_QVBB_RecSS = false;
    int stCodecs_QVBB_PrebufSz = 1000;
    int stCodecs_QVBB_BuffSz = 5000;
    bool stRrAutoRec = false;
    QString stLastPlayRadio;
    bool stRadioOnMinimize = false;
    // RadioStations: the station browser
    bool stRadioEnableRSColor = false;
    int stRadioMinBr = -1, stRadioMaxBr = 320;
    QString stRadioFlagMT = "11111";
    bool stRadioSaveFilter = false;
    QString stRadioSearchTxt;
    QString stRadioFlagRazdel = "11111111";
    int stRadioRazdelColor[8] = {16775920, 16775920, 16775920, 16775920,
                                 16775920, 16775920, 16775920, 16775920};
    QString stRadioRazdelText[8];  // sections 1..7, decoded
    int stRadioFontSize = 8;
    bool stRadioReloadName = false;
    bool stRadioAddTagToQVU = true;
    QString stRadioIceCastURL;
    int stRadioConnTimeOut = 10000, stRadioReadTimeOut = 20000;  // ms
    QString stRadioDefDir, stRadioEndDir;
    // The browser's and its station dialog's places, and the widths of the station columns (-1: hidden)
    int stRadioLeft = 70, stRadioTop = 70, stRadioWidth = 800, stRadioHeight = 550;
    int stRadioNewLeft = 150, stRadioNewTop = 100, stRadioNewWidth = 500, stRadioNewHeight = 405;
    int stRadioColWidth[13] = {50, 250, 260, 120, 50, 50, 150, -1, -1, 100, 100, 100, 400};
    // DVD
    QString stDvdLangsMenu = "Default";
    QString stDvdLangsAudio = "Default";
    QString stDvdLangsSubs = "Default";
    bool stPlayInsertedDisc = false;  // "DVD.PlayInsertDisk": a disc plays when it is inserted
    QString stDvdDefDeviceCDDVD, stDvdDefDeviceBD, stDvdDefDeviceACD;  // the default drive of each kind
    bool stDvdDirLastUsed = true;  // a disc folder is asked from the last one, else from stDvdDirSrc
    QString stDvdDirSrc;
    QString stDvdFolder;  // the last disc folder
    // Modules
    bool stAviSynthEnabled = false;
    bool stGlobalKeysEnabled = false;
    bool stGlobalKeysMMKeys = false;
    // Media
    int stMinMediaDur = 300;
    int stUseBytes = 32000;
    int stMediaMaxCount = 256;  // the files the per-file settings store keeps
    // Derived
    QString stGetPrefsDir;
    QString stSearchDemoText;
    QString stRec, stIn;  // history texts
    QString predUrl;      // the clipboard link already seen
};

// A value the program writes itself and reads back later goes to the store and to its field at once,
// so the snapshot never lags the store.
void StoreSetting(TCorePrefs& prefs, const QString& key, bool& field, bool value);
void StoreSetting(TCorePrefs& prefs, const QString& key, int& field, int value);
void StoreSetting(TCorePrefs& prefs, const QString& key, QString& field, const QString& value);
// A value a unit writes by its key alone (the player, the keys, the mouse): the store takes it, and the
// field that holds the key takes what a fresh load would read from it.
void StoreSettingByKey(TCorePrefs& prefs, TSettingsSnapshot& st, const QString& key, const QString& value);
// Flips a stored switch the same way; the new value.
inline bool FlipSetting(TCorePrefs& prefs, const QString& key, bool& field) {
    StoreSetting(prefs, key, field, !field);
    return field;
}

// Fills the snapshot from the store; writes back the values the load corrects.
void UpdateSettings(TSettingsSnapshot& st, TCorePrefs& prefs, const TSnapshotContext& context);
// The scheduler's part of the load, for the scheduler's dialog and its restore, which store their state.
void UpdateSchedulerSettings(TSettingsSnapshot& st, TCorePrefs& prefs, int currentHour);

// The preference that holds the wheel action for the held modifiers, and its place in stWheelAction.
QString WheelPrefKey(bool alt, bool ctrl, bool shift);
int WheelIndex(bool alt, bool ctrl, bool shift);

// The keys the load copies into their members unchanged.
QStringList SnapshotCopyKeys();
// A clipboard text the clipboard watch takes for a link.
bool IsClipboardLink(const QString& text);
// Where the minimal time-line strip goes: at the bottom of the window, measured from the height the
// strip had before (8 pixels higher outside full screen), as wide as the window.
QRect MinTimeLineRect(const QSize& window, int oldHeight, bool fullScreen, int newHeight);

}  // namespace qv
