// The main window's typed copy of the preferences: clamps, unit conversions and defaults applied once
// when the preferences are loaded or changed, so every reader sees checked values.
#pragma once

#include <QString>
#include <functional>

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

// What the load needs besides the store.
struct TSnapshotContext {
    QString PrefsDir;
    std::function<QString(const QString&)> Lang;  // language text by key
    int CurrentHour = 0;
};

struct TSettingsSnapshot {
    // FrontEnd
    bool stDoNotAcrossWA = false;
    bool stSticky = true;
    bool stRemoveZeroesOfTime = false;
    bool stReversePlayTime = false;
    bool stNeverFullScrCaption = false;
    bool stAlwaysWindowCaption = false;
    int stRememberPanelsState = 0;
    bool stCaptionFromTags = false;
    bool stShowPLEnd = true;
    bool stVolumeMute = false;
    bool stShowSkinLogo = true;
    QString stCaptionTagFmt;
    QString stPlaylistTagFmt;
    // OnStart
    bool stOnStartCenter = true;
    int stOnStartMonitor = 0;
    bool stOnStartAlwaysPrMon = true;
    int stOnStartReSize = 1;
    // OnOpen
    bool stResizeMaxInDesktop = true;
    bool stOnOpen_FullScreen = false;
    bool stOnOpen_CenterExpert = false;
    bool stHidePanels = false;
    int stMaxWidthResize = 0;
    int stMaxHeightResize = 0;
    bool stOnOpenResize = true;
    int stOnOpenCenter = 1;
    // Mouse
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
    // Seek
    int stKeySeekItemIndex = 7;
    int stKeySeek = 5;
    int stKeyJump = 30;
    // OSD
    bool stShowPosDurInfO = false;
    bool stShowOSDTotalTime = false;
    int stMinDuration = 300000;  // ms
    bool stShowChapterPos = false;
    bool stOSDBGIsTrans = true;
    // Playlist, directory panel, history
    int stPlaylistOnPlayListEnd = -1;
    int stSearchTimeOut = 5;
    bool stSearchBoxVisible = false;
    bool stAdvDir = false;
    quint8 stSortTyp = 5;
    int stPlayTimeHistory = 30;  // s
    int stShortDur = 1800000;    // ms
    // Nastr
    int SizeSleep = 100;
    bool stShowNamePause = false;
    bool stMinAudioList = true;
    int FInitWidth = 580, FInitHeight = 450, FInitWidthA = 350, FInitHeightA = 500;
    int DeltaH220 = 220;
    int stMinWidthPL = 160;
    int PL_MIN_WIDTH = 160;
    QString stSkinA;
    QString stSkinV;
    int predWidthPLOkno = 160, predWidthPLFS = 160;
    quint8 stPlayListAudioFontSize = 9;
    int stPlayListTypLoad = 1;
    int stTypFilter = -1;
    bool stSkinHotKeyEnable = false;
    int stSkinHotKey = 116;
    bool stShowTackBarState = false;
    int stDeltaPos = 5000;  // ms
    QString stSkinDouble;
    bool stEnableSkinDouble = false;
    quint8 stNumActiveSkin = 1;
    bool stSeriesSeek = false;
    bool stAdvSpeedVolume = false;
    int stProcVolSpeed = 50;
    int stExitOnPause = 0;
    bool stAlterSpeedPause = false;
    int MaxSpeedMiddle = 310;
    bool stPathTicker = false;
    bool stPauseDeActivation = false;
    int CyclicRestart = 0;  // s, 0 = off
    // Scheduler
    QString stTimeAlarma;
    bool stEveryHour = false;
    int oldH = -1;
    bool stSchedulerPowerOffOnFileEnd = false;
    int stSchedulerPowerOffAction = 0;
    bool stSchedulerPowerOffEnabled = false;
    bool stSchedulerAlarmaEnabled = false;
    // Video
    int stOnTopIdx = 0;
    int stMonForFullScr = 0;
    int stAngleX = 0, stAngleY = 0, stAngleZ = 0;
    // Sound
    int stVolumeStep = 5;
    bool stAudioSw_Enabled = true;
    bool stEnable_Boost = true;
    int MAX_VOLUME = 200;
    int max_Boost = 10;
    bool VolumeExt = false;
    // Radio
    QString stRrSavePath;
    QString stRrFNTemplate;
    QString stRadioPlayPath;
    // Media
    int stMinMediaDur = 300;
    int stUseBytes = 32000;
    // Derived
    QString stGetPrefsDir;
    QString stSearchDemoText;
};

// Fills the snapshot from the store; writes back the values the load corrects.
void UpdateSettings(TSettingsSnapshot& st, TCorePrefs& prefs, const TSnapshotContext& context);

}  // namespace qv
