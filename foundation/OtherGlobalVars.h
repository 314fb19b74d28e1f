// Run-time state shared by the subsystems as plain globals, the log stopwatch, the open-dialog filter
// table and a few small window helpers.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

class CXMLPrefs;
class QWidget;

constexpr int WM_APP = 0x8000;
constexpr int WM_QVCMD = WM_APP + 2504;  // 35272
constexpr int WM_QVTRAY = WM_APP;        // 32768
constexpr int QVC5_SYSTEM_SET_FOCUS = 100166;

// Life cycle and reloads. (SetToNOPortable lives with the log, which sets it at start-up.)
extern std::atomic<bool> ShuttingDown;
extern std::atomic<bool> TerminateEventSigned;
extern bool NeedAppReload;
extern bool PlayerInitialized;

// Window and input state.
extern bool FullScreenMode;
extern bool IsMaximized;
extern bool IsOnTop;
extern bool OnTop_Manually_Turned;
extern bool VidOptionsTopChange_Off;
extern bool VidOptionsTopChange_On;
extern bool hoverCPanel;
extern bool hoverCCaption;
extern bool WasHoverCPanel;
extern bool CPanelWasShowedManually;
// The playlist panel was shown by its command (and not hidden by it since): the screen's edge leaves it.
extern bool PlayListShownByCmd;
extern bool originalMinimize;
extern bool originMinimizeActivate;
extern bool playStateToMinimize;
extern qint16 hideFromBoss;
// The player state when the window was hidden from the boss; 5 (none) otherwise.
extern qint32 HideFromBossStatus;
extern qint32 WINDOW_VISIBLE;
extern bool DisableMouseHide;
extern bool OS_IsDrag;
extern bool TimeLineShowingHintForm;
extern bool JustUnpress;
extern bool DisSrchOnChange;
extern bool DisableGlobalKeys;
extern bool DisableConfigPageTimer;
extern bool trayClicked;
extern bool bTrayIconVisible;
extern bool OffPopup;
extern quint8 curVisualMode;
extern bool IsAudioSkin;

// Dialogs open.
extern bool SelectFolderDialogIsVisible;
extern bool ReportDialogIsVisible;
extern bool PlaylistSaveASDialogIsVisible;
extern bool vis_frAudioProps, vis_frmSetingsAreaFRM, vis_frmOpenWin, vis_frVideoProps, vis_frSubtitles,
    vis_frconfig, vis_frAdvPList, vis_frJumpToFile, vis_frInfo, vis_frOpenURL, vis_frAbout, vis_frOpenDialog,
    vis_frRadioStations;
extern bool mdlWnd_frRadioStations;
extern bool mdlWnd_frOpenDialog;

// Playback.
extern std::atomic<bool> FOpeningInProgress;
extern qint32 GlobalBri;
extern qint32 GlobalCon;
extern qint32 GlobalSat;
extern qint32 MAX_VOLUME;
extern qint32 max_Boost;
extern bool StatsOSD;
extern bool DebugOSD;
extern bool PostponedSeekToLastPos_Enabled;
extern qint64 PostponedSeekToLastPos_Value;
extern qint64 Seek_A, Seek_B, Seek_C;
extern qint32 Seek_A_B;
extern qint16 SwitchedAspectRatio;
extern qint32 SwitchedAudioStream;
extern qint32 prevAudioStreamCount;
extern QString LoadedExternalAudioStream, PreviousExternalAudio, PreviousFileName, PreviousSubtitle,
    SubtitleToLoad;
extern bool HideSubs;
extern bool HideSubs2;
extern bool FJustLoadedExtSubs;
extern qint32 SubsFontSzChange;
extern bool subsApplyStylesOnce_Red;
extern bool subsApplyStylesOnce_Blue;
extern QString dxva_desc;
extern bool RegAvaCached;
extern bool UseIniCached;
extern bool GlobalPreview;
extern qint32 bufPg, bassBufPg, prevBassBufPg;
extern bool RecordRadioStatus;
extern QString dvdCurrentTitle;
extern bool dvdIsRootDomain, dvdIsRootDomainChecked, dvdIsVMMDomainChecked, dvdIsVTSDomainChecked,
    waitForTitleStart, LateDVDFUllscreenSwitch;

// Playlist and scheduler.
extern bool isShuffleActivated;
extern bool SHibernateOnPlayListDone;
extern bool SPlowerOffOnPlayListDone;
extern QString Separator;

// Skin.
extern QStringList txtSets;
extern qint32 TimeLineOpenY1, TimeLineOpenY2;
extern quint32 TimeLineOpenColor, TimeLineOpenEdtColor;

// Open-dialog filters: 17 pairs of a mask list ("*.ext;" each) and a description.
struct TSupportedExt {
    QString Mask;
    QString Desc;
};
constexpr int SupportedExtCount = 17;
extern std::array<TSupportedExt, SupportedExtCount> SupportedExts;

// One "EXT" element of the file-type table: its "id" (extension) and "type" ("V", "A", ...).
struct TFileTypeRow {
    QString Id;
    QString Type;
};

extern const QString FallbackVideoMask;
extern const QString FallbackAudioMask;

// Fills SupportedExts. fileTypes is empty (nullopt) when the preference document has no root: the video
// and audio rows then keep their previous masks. langText turns a language key into its text.
void FillSupportedExt(const std::optional<QList<TFileTypeRow>>& fileTypes,
                      const std::function<QString(const QString&)>& langText);

// The same, with the rows read from the "EXT" elements under "/APP/FILETYPES" of the preferences.
void FillSupportedExt(CXMLPrefs& prefs, const std::function<QString(const QString&)>& langText);

// Stopwatch for timing log lines. All callers share one set of values.
void StartQPTimer();
void StopQPTimer(const QString& message, const QString& messageAfter);
void ValuesQPTimer(qint64& start, qint64& stop, qint64& frequency, bool stop_);

// True when source is the language key of the command's name ("Command.005") or, extended, of its
// hint ("Hint.Command.005"), ignoring case.
bool CheckOptiHint(const QString& source, int commandCode, bool extended);

// Makes the window stay on top (or not) without moving or activating it.
bool TopPosition(QWidget* window, bool top);
int GetMonCnt();

extern const QString OfficialHomepageUrl;
extern const QString OfficialMailAddress;
void OpenOfficialHomepage();
