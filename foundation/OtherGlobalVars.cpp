/*
 * Defines the program's shared state with its starting values, and the helpers that work on it.
 * FillSupportedExt builds the file-type table from the preferences, the language texts and fixed
 * rows, and derives the combined mask last. The timer functions share one stopwatch, which
 * StartQPTimer must set going before the others give a meaningful time. The rest are small queries
 * and actions on hints, windows and screens.
 */
#include "foundation/OtherGlobalVars.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <chrono>

#include "foundation/MultiLogEx.h"
#include "foundation/QVXMLPrefs.h"

// The atomic flags can be read and written from several threads; the plain variables below give no
// such guarantee.
std::atomic<bool> ShuttingDown{false};
std::atomic<bool> TerminateEventSigned{false};
bool NeedAppReload = false;
bool PlayerInitialized = false;

bool FullScreenMode = false;
bool IsMaximized = false;
bool IsOnTop = false;
bool OnTop_Manually_Turned = false;
bool VidOptionsTopChange_Off = false;
bool VidOptionsTopChange_On = false;
bool hoverCPanel = false;
bool hoverCCaption = false;
bool WasHoverCPanel = false;
bool PlayListShownByCmd = false;
bool CPanelWasShowedManually = false;
bool originalMinimize = false;
bool originMinimizeActivate = false;
bool playStateToMinimize = false;
qint16 hideFromBoss = 0;
qint32 HideFromBossStatus = 5;  // psNone
qint32 WINDOW_VISIBLE = 1;
bool DisableMouseHide = false;
bool OS_IsDrag = false;
bool TimeLineShowingHintForm = false;
bool JustUnpress = false;
bool DisSrchOnChange = false;
bool DisableGlobalKeys = false;
bool DisableConfigPageTimer = false;
bool trayClicked = false;
bool bTrayIconVisible = false;
bool OffPopup = false;
quint8 curVisualMode = 0;
bool IsAudioSkin = false;

bool SelectFolderDialogIsVisible = false;
bool ReportDialogIsVisible = false;
bool PlaylistSaveASDialogIsVisible = false;
bool vis_frAudioProps = false, vis_frmSetingsAreaFRM = false, vis_frmOpenWin = false,
     vis_frVideoProps = false, vis_frSubtitles = false, vis_frconfig = false, vis_frAdvPList = false,
     vis_frJumpToFile = false, vis_frInfo = false, vis_frOpenURL = false, vis_frAbout = false,
     vis_frOpenDialog = false, vis_frRadioStations = false;
bool mdlWnd_frRadioStations = false;
bool mdlWnd_frOpenDialog = false;

std::atomic<bool> FOpeningInProgress{false};
qint32 GlobalBri = 0;
qint32 GlobalCon = 100;
qint32 GlobalSat = 150;
qint32 MAX_VOLUME = 300;
qint32 max_Boost = 20;
bool StatsOSD = false;
bool DebugOSD = false;
bool PostponedSeekToLastPos_Enabled = false;
qint64 PostponedSeekToLastPos_Value = -1;
qint64 Seek_A = 0, Seek_B = 0, Seek_C = 0;
qint32 Seek_A_B = 0;
qint16 SwitchedAspectRatio = -1;
qint32 SwitchedAudioStream = -1;
qint32 prevAudioStreamCount = -1;
QString LoadedExternalAudioStream, PreviousExternalAudio, PreviousFileName, PreviousSubtitle, SubtitleToLoad;
bool HideSubs = false;
bool HideSubs2 = false;
bool FJustLoadedExtSubs = false;
qint32 SubsFontSzChange = 0;
bool subsApplyStylesOnce_Red = false;
bool subsApplyStylesOnce_Blue = false;
QString dxva_desc;
bool RegAvaCached = false;
bool UseIniCached = false;
bool GlobalPreview = false;
qint32 bufPg = -1, bassBufPg = -1, prevBassBufPg = -1;
bool RecordRadioStatus = false;
QString dvdCurrentTitle;
bool dvdIsRootDomain = false, dvdIsRootDomainChecked = false, dvdIsVMMDomainChecked = false,
     dvdIsVTSDomainChecked = false, waitForTitleStart = false, LateDVDFUllscreenSwitch = false;

bool isShuffleActivated = false;
bool SHibernateOnPlayListDone = false;
bool SPlowerOffOnPlayListDone = false;
QString Separator;

QStringList txtSets;
qint32 TimeLineOpenY1 = 0, TimeLineOpenY2 = 0;
quint32 TimeLineOpenColor = 0, TimeLineOpenEdtColor = 0;

// Slot 0 is all files, 1 the union of the later slots, 2 video, 3 audio, 4 playlists, and 5 to 16
// come from kFixedRows. The order matters, since FillSupportedExt addresses the slots by number.
std::array<TSupportedExt, SupportedExtCount> SupportedExts;

// Each pattern, the last included, ends with a semicolon, so that masks can be joined by plain
// concatenation.
const QString FallbackVideoMask = QStringLiteral(
    "*.AVI;*.OGM;*.OGX;*.MPG;*.MKV;*.3GP;*.3G2;*.3GPP;*.3GP2;*.MOV;*.MP4;*.ASF;*.DIVX;*.M1V;*.M2V;*.MPE;"
    "*.MPEG;*.MPV;*.QT;*.FLV;*.F4V;*.RM;*.RMVB;*.RV;*.VOB;*.WM;*.WMV;*.M2T;*.M2TS;*.TS;");
const QString FallbackAudioMask = QStringLiteral(
    "*.MP3;*.OGG;*.OGX;*.WAV;*.MKA;*.AAC;*.APE;*.AT3;*.OMA;*.FLAC;*.RAM;*.WMA;*.CDA;*.AIF;*.AIFC;*.AIFF;"
    "*.AC3;*.AU;*.KAR;*.MID;*.MIDI;*.MP1;*.MP2;*.MPA;*.MPC;*.MOD;*.STM;*.S3M;*.XM;*.IT;*.RA;*.RMI;*.SND;");

const QString OfficialHomepageUrl = QStringLiteral("https://qorvane.org/download");
const QString OfficialMailAddress = QStringLiteral("feedback@qorvane.org");

namespace {

// Joins the ids of one type: rows AVI/V, MP3/A and MKV/V give "*.AVI;*.MKV;" for "V". The type is
// compared with case, and the fallback is used when no row matches.
QString MaskOfType(const QList<TFileTypeRow>& rows, const QString& type, const QString& fallback) {
    QString mask;
    for (const TFileTypeRow& row : rows) {
        if (row.Type == type)
            mask += "*." + row.Id + ";";
    }
    return mask.isEmpty() ? fallback : mask;
}

// The index is the slot in SupportedExts, so a new row needs a free slot below SupportedExtCount.
struct FixedRow {
    int index;
    const char* mask;
    const char* desc;
};

// Rows 5..16: fixed masks and descriptions, kept as earlier versions wrote them.
constexpr FixedRow kFixedRows[] = {
    {5, "*.mkv;*.mp4;*.ogm;*.wmv;", "Matroska, MP4, OGM, WMV (.mkv, .mp4, .ogm, *.wmv)"},
    {6, "*.avi;", "Audio-Video Interleaved (.avi)"},
    {7,
     "*.mp4;*.mpe;*.mpeg;*.mpg;*.m2ts;*.m2t;*.mts;*.m2p;*.m1v;*.m2v;*.m4v;*.mp2v;*.ts;*.tp;*.tpr;*.3gp;*3gp2;"
     "*.3g2;*.3gpp;",
     "MPEG Video (.mp4, .mpeg, .mpg, .m2s, .ts, .mts, .m4v, ...)"},
    {8, "*.wm;*.wmv;*.wmp;*.asf;", "Windows Media (.wm, .wmv, .asf)"},
    {9, "*.flv;", "Flash Video (.flv)"},
    {10, "*.vob;*.ifo;", "DVD Video (.vob, .ifo)"},
    {11, "*.mov;*.qt;", "QuickTime Movie (.mov, .qt)"},
    {12, "*.ogm;*.ogv;", "Ogg Media (.ogm. .ogv)"},
    {13, "*.rv;*.rm;*.rmvb;*.ram;", "RealMedia (.rv, .rm, .rmvb, .ram)"},
    {14, "*.webm;", "WebM Video File"},
    {15, "*.mp3;*.mp2;*.mp1;", "MPEG Audio"},
    {16, "*.ogg;*.oga;*.ogx;*.opus;", "OGG Vorbis"},
};

using SteadyClock = std::chrono::steady_clock;

// The steady clock does not jump when the system time is set, so differences between two readings
// stay valid. A single reading has no meaning as a time of day.
qint64 CounterNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch())
        .count();
}

// Times t1 and t2 are the start and stop readings, and Res is the number of ticks in a second. bOk
// tells that the watch was started at least once. QP_AlreadyStopped tells that t2 was taken by
// ValuesQPTimer and must not be overwritten by the next StopQPTimer.
struct Stopwatch {
    qint64 t1 = 0, t2 = 0, Res = 0;
    bool bOk = false;
    bool QP_AlreadyStopped = false;
};

// One watch serves all callers, so a second StartQPTimer discards the first one's start. Nothing
// here locks it.
Stopwatch& Watch() {
    static Stopwatch watch;
    return watch;
}

}  // namespace

void FillSupportedExt(const std::optional<QList<TFileTypeRow>>& fileTypes,
                      const std::function<QString(const QString&)>& langText) {
    // The '+' opens a log indentation level that the '-' line at the end closes, so a return added
    // in between would leave this thread's lines indented.
    Log("+FillSupportedExt");
    SupportedExts[0] = {"*.*", langText("Core.FileType.All")};
    // Without a list, the masks of slots 2 and 3 stay as they were. An empty list is different: it
    // puts the fallback masks there.
    if (fileTypes) {
        SupportedExts[2].Mask = MaskOfType(*fileTypes, "V", FallbackVideoMask);
        SupportedExts[3].Mask = MaskOfType(*fileTypes, "A", FallbackAudioMask);
    }
    SupportedExts[2].Desc = langText("Forms.OpenDialog.SupportedExtensions2");
    SupportedExts[3].Desc = langText("Forms.OpenDialog.SupportedExtensions3");
    SupportedExts[4] = {"*.asx;*.cue;*.ifo;*.qvp;*.lst;*.m3u;*.m3u8;*.pls;*.qvu;*.qvpl;",
                        langText("Forms.OpenDialog.SupportedExtensions1") +
                            " (.asx, .cue, .ifo, .qvp, .lst, .m3u, .m3u8, .pls, .qvu, .qvpl)"};
    for (const FixedRow& row : kFixedRows)
        SupportedExts[row.index] = {row.mask, row.desc};
    QString all;
    // Starts at 2 to leave out "*.*", which would match everything, and slot 1 itself, which would
    // otherwise grow with each call. Slots 2 and up must be filled by now. Patterns found in
    // several slots are repeated: MKV from the video fallback and mkv from row 5 both end up as
    // "*.mkv;".
    for (int i = 2; i < SupportedExtCount; ++i)
        all += SupportedExts[i].Mask;
    SupportedExts[1] = {all.toLower(), langText("Forms.OpenDialog.SupportedExtensions0")};
    Log("-FillSupportedExt");
}

void FillSupportedExt(CXMLPrefs& prefs, const std::function<QString(const QString&)>& langText) {
    const TXMLTree& document = prefs.Document();
    // No document means no list at all, whereas a document without EXT elements passes an empty
    // one and so gets the fallbacks.
    if (!document.Root) {
        FillSupportedExt(std::nullopt, langText);
        return;
    }
    TXMLNodeList elements;
    document.FindNodes("/APP/FILETYPES", "EXT", elements);
    QList<TFileTypeRow> rows;
    for (const TXMLNode* element : elements)
        rows.append({element->Attr("id"), element->Attr("type")});
    FillSupportedExt(rows, langText);
}

void StartQPTimer() {
    Stopwatch& w = Watch();
    w.t1 = w.t2 = w.Res = 0;
    w.Res = 1000000000;  // the steady clock counts nanoseconds
    w.bOk = true;
    w.t1 = CounterNow();
    w.QP_AlreadyStopped = false;
}

// Logs the time since StartQPTimer without resetting the start, so several calls in a row give
// growing totals from the same t1. Before the first start it does nothing.
void StopQPTimer(const QString& message, const QString& messageAfter) {
    Stopwatch& w = Watch();
    if (!w.bOk)
        return;
    if (!w.QP_AlreadyStopped)
        w.t2 = CounterNow();
    // With nanosecond ticks, a difference of 1500000000 divided by 1000000000 is logged as "1.50
    // sec".
    const double seconds = double(w.t2 - w.t1) / double(w.Res);
    Log(message + QString::asprintf(": %.2f sec", seconds) + messageAfter);
    // A reading taken by ValuesQPTimer serves one message only; the next call reads the clock
    // again.
    w.QP_AlreadyStopped = false;
}

// With stop_ set, takes the stop reading and keeps it for the next StopQPTimer, so that the logged
// time and the values returned here agree. Otherwise it returns what is stored, where stop is 0 if
// nothing has stopped the watch since its start.
void ValuesQPTimer(qint64& start, qint64& stop, qint64& frequency, bool stop_) {
    Stopwatch& w = Watch();
    if (stop_ && w.bOk) {
        w.t2 = CounterNow();
        w.QP_AlreadyStopped = true;
    }
    start = w.t1;
    stop = w.t2;
    frequency = w.Res;
}

bool CheckOptiHint(const QString& source, int commandCode, bool extended) {
    if (source.isEmpty())
        return false;
    // The code is padded to three digits: 7 gives "Command.007" or "Hint.Command.007", while 1234
    // keeps its four digits. Callers must pass the padded form in source, though its letter case
    // does not matter.
    const char* format = extended ? "Hint.Command.%.3d" : "Command.%.3d";
    return source.compare(QString::asprintf(format, commandCode), Qt::CaseInsensitive) == 0;
}

bool TopPosition(QWidget* window, bool top) {
    if (!window)
        return false;
    // Returning early spares a window already in the wanted state any change. True means the state
    // was in place or has been requested, false only that there was no window.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == top)
        return true;
    // A shown window changes its stacking in place: new flags on the widget would hide and show it
    // again, which ends a dialog's modal run and takes a video surface off the screen.
    if (QWindow* handle = window->windowHandle(); handle && window->isVisible()) {
        handle->setFlag(Qt::WindowStaysOnTopHint, top);
        // Copies the native window's flags back into the widget without applying them again.
        // Otherwise the check above would compare against the old state on the next call.
        window->overrideWindowFlags(handle->flags());
        return true;
    }
    // A window that is not visible can take the normal route, as there is nothing on screen to
    // lose when the widget is hidden by the flag change.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, top);
    return true;
}

int GetMonCnt() {
    return int(QGuiApplication::screens().size());
}

void OpenOfficialHomepage() {
    // The result of openUrl is dropped, so a failure to open the page is not reported to the
    // caller.
    QDesktopServices::openUrl(QUrl(OfficialHomepageUrl));
}
