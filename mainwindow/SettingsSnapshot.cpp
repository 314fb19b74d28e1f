/*
 * Loads the preferences store into one TSettingsSnapshot, converting units, bounding many of the
 * numbers and filling some gaps on the way. UpdateSettings sets the preferences folder and then
 * runs the Read functions in turn; each takes its keys through a shared TReader and fills its own
 * group of fields. Numbers fetched as text go through MyStrToInt, which rests on ParseInteger.
 * Some corrections are also written back, so a load can change the store. Order matters in places:
 * ReadPlayback, for one, needs the folder set at the start.
 */
#include "mainwindow/SettingsSnapshot.h"

#include <algorithm>
#include <limits>

#include "core/CoreHost.h"
#include "foundation/SysHlp.h"

namespace qv {

namespace {

// Value can be nonzero while Valid is false, so a caller must test Valid before taking it as the
// number: MyStrToInt64 gives 0 for "12a" although Value is 12.
struct TParsedInt {
    bool Valid = false;
    qint64 Value = 0;  // for an invalid text: the digits read before the first misfit, unsigned
};

// Gives -1 for a misfit. Letters first get 10 to 15 and the last line turns them down for base 10,
// so 'a' ends a decimal number but counts as 10 in a hexadecimal one.
int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= '0' && u <= '9')
        d = u - '0';
    else if (u >= 'a' && u <= 'f')
        d = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        d = u - 'A' + 10;
    return d < base ? d : -1;
}

// Reads the prefix "$", "x", "X", "0x" or "0X"; true when it is there.
bool SkipHexPrefix(const QString& s, qsizetype& i) {
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        ++i;
        return true;
    }
    // A leading 0 belongs to a prefix only with x or X right behind it; otherwise i stays put and
    // "012" is read as decimal 12.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        i += 2;
        return true;
    }
    return false;
}

// Steps over blanks, a sign and a prefix in that order, so "-$10" is -16 while "$-10" has no digit
// after its prefix and is invalid. The digits are gathered in 64 unsigned bits for either width;
// bits only decides the range checks at the end.
TParsedInt ParseInteger(const QString& s, int bits) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    const bool hex = SkipHexPrefix(s, i);
    const int base = hex ? 16 : 10;
    constexpr quint64 kMax = std::numeric_limits<quint64>::max();
    quint64 acc = 0;
    bool overflow = false;
    int digits = 0;
    for (; i < s.size(); ++i) {
        const int d = DigitValue(s[i], base);
        if (d < 0)
            break;
        // Tests before multiplying, as the product itself would wrap. With acc at
        // 1844674407370955161 a further 5 still fits exactly, a 6 does not. After an overflow acc
        // stays at kMax while the loop goes on to find the end of the digits.
        if (overflow || acc > (kMax - quint64(d)) / quint64(base)) {
            overflow = true;
            acc = kMax;
        } else {
            acc = acc * quint64(base) + quint64(d);
        }
        ++digits;
    }
    // Capped at the qint64 maximum, because a larger acc would turn negative in the conversion.
    const qint64 unsignedValue = qint64(std::min<quint64>(acc, quint64(std::numeric_limits<qint64>::max())));
    if (digits == 0 || i != s.size() || overflow)
        return {false, unsignedValue};
    if (hex) {
        if (bits == 32 && acc > 0xFFFFFFFFull)
            return {false, unsignedValue};
        // Hexadecimal of 32 bits is taken as a bit pattern: "$FFFFFFFF" becomes -1, and
        // "-$FFFFFFFF" becomes 1.
        const qint64 value = bits == 32 ? qint64(qint32(quint32(acc))) : qint64(acc);
        return {true, negative ? -value : value};
    }
    // Decimal reaches one further on the negative side: with 32 bits "-2147483648" passes and
    // "2147483648" does not.
    const quint64 limit = bits == 32 ? (quint64(1) << 31) : (quint64(1) << 63);
    if (acc > (negative ? limit : limit - 1))
        return {false, unsignedValue};
    // The subtraction is unsigned, where wrapping is defined, so the lowest 64-bit number comes
    // out without a signed overflow.
    return {true, negative ? qint64(0 - acc) : qint64(acc)};
}

// Takes the wide type so that a value is bounded before it is narrowed to int.
int ClampInt(qint64 v, int min, int max) {
    if (v < min)
        v = min;
    if (v > max)
        v = max;
    return int(v);
}

// Short typed access to the store for the Read functions. It keeps a reference, so the store must
// outlive it; UpdateSettings makes one on its stack for a single load.
class TReader {
public:
    explicit TReader(TCorePrefs& prefs) : P(prefs) {}
    bool B(const QString& key) const { return P.ReadBool(key); }
    int I(const QString& key) const { return P.ReadInteger(key); }
    QString T(const QString& key) const { return P.ReadString(key); }
    // Fetches the key as text and leaves parsing to MyStrToInt, so a text such as "$1F4" counts as
    // 500 here.
    int Clamped(const QString& key, int min, int max) const { return MyStrToInt(T(key), min, max); }
    // Bounded before narrowing: 300 gives 255, where a bare cast would wrap to 44.
    quint8 Byte(const QString& key) const { return quint8(ClampInt(I(key), 0, 255)); }

private:
    TCorePrefs& P;
};

void ReadFrontEnd(TSettingsSnapshot& st, const TReader& r) {
    st.stDoNotAcrossWA = r.B("FrontEnd.DoNotAcrossWorkArea");
    st.stSticky = r.B("FrontEnd.Sticky");
    st.stRemoveZeroesOfTime = r.B("FrontEnd.RemoveZerosOfTime");
    st.stReversePlayTime = r.B("FrontEnd.ReversePlayTime");
    st.stNeverFullScrCaption = r.B("FrontEnd.NeverFullScrCaption");
    st.stAlwaysWindowCaption = r.B("FrontEnd.AlwaysWindowCaption");
    st.stRememberPanelsState = r.I("FrontEnd.RememberPanelsState");
    st.stCaptionFromTags = r.B("FrontEnd.CaptionFromTags");
    st.stShowPLEnd = r.B("FrontEnd.ShowPLEnd");
    st.stVolumeMute = r.B("FrontEnd.Mute");
    st.stShowSkinLogo = r.B("FrontEnd.ShowSkinLogo");
    st.stCaptionTagFmt = r.T("FrontEnd.CaptionTagsFmt");
    st.stPlaylistTagFmt = r.T("FrontEnd.PlaylistTagsFmt");
    st.stOnStartCenter = r.B("OnStart.Center");
    st.stOnStartMonitor = r.I("OnStart.Monitor");
    st.stOnStartAlwaysPrMon = r.B("OnStart.AlwaysPrMonitor");
    st.stOnStartReSize = r.I("OnStart.Resize");
    st.stResizeMaxInDesktop = r.B("OnOpen.ResizeMaxInDesktop");
    st.stOnOpen_FullScreen = r.B("OnOpen.FullScreen");
    st.stOnOpen_CenterExpert = r.B("OnOpen.CenterExpert");
    st.stHidePanels = r.B("OnOpen.HidePanels");
    st.stMaxWidthResize = r.Clamped("OnOpen.MaxWidthResize", -2147483646, 2147483646);
    st.stMaxHeightResize = r.Clamped("OnOpen.MaxHeightResize", -2147483646, 2147483646);
    st.stOnOpenResize = r.B("OnOpen.Resize");
    st.stOnOpenCenter = r.I("OnOpen.Center");
}

void ReadMouse(TSettingsSnapshot& st, const TReader& r) {
    st.stTimeOut = r.I("Mouse.TimeOut");
    st.stHoverCCaption = r.B("Mouse.HoverCCaption");
    st.stHoverCPanel = r.B("Mouse.HoverCPanel");
    // The bounds are kept as text. With DxL "15" and DxR "20", mx becomes "0", "15%", "-20%",
    // "-1"; my is built the same way from DyT and DyB.
    st.mx[0] = "0";
    st.mx[1] = r.T("Mouse.AreaSize.DxL") + "%";
    st.mx[2] = "-" + r.T("Mouse.AreaSize.DxR") + "%";
    st.mx[3] = "-1";
    st.my[0] = "0";
    st.my[1] = r.T("Mouse.AreaSize.DyT") + "%";
    st.my[2] = "-" + r.T("Mouse.AreaSize.DyB") + "%";
    st.my[3] = "-1";
    st.stGlobal = r.B("Mouse.Area.Global");
    st.stWheelInvert = r.B("Mouse.WheelInvert");
    st.stPauseNotActive = r.B("Mouse.PauseNotActive");
    // These three limits apply to the snapshot only; the store keeps what it had.
    st.stShiftDeltaPreview = std::clamp(r.I("Mouse.Preview.ShiftDeltaPreview"), 10, 300000);
    st.stCtrlDeltaPreview = std::clamp(r.I("Mouse.Preview.CtrlDeltaPreview"), 10, 300000);
    st.stAltDeltaPreview = std::clamp(r.I("Mouse.Preview.AltDeltaPreview"), 10, 300000);
    // Any nonzero Shema selects the second set of keys. The digit appended below completes the
    // key, as in "Mouse.AreaTL.Shema1_Delta2".
    const QString schema =
        r.I("Mouse.AreaTL.Shema") != 0 ? "Mouse.AreaTL.Shema1_Delta" : "Mouse.AreaTL.Shema0_Delta";
    st.stTLDelta1 = r.I(schema + "1");
    st.stTLDelta2 = r.I(schema + "2");
    st.stTLDelta3 = r.I(schema + "3");
    st.stEnableReg = r.B("Mouse.Reg.EnableReg");
    st.stMinTL = r.B("Mouse.Area.MinTL");
    // Neither flag comes from the store: each load sets both back to true, whatever happened to
    // them since the last one.
    st.flagTL = true;
    st.stMinTLWindow = true;
    st.stKeySeekItemIndex = r.I("Seek.KeySeekItemIndex");
    st.stKeySeek = r.I("Seek.KeySeek");
    st.stKeyJump = r.I("Seek.KeyJump");
}

// Takes the store beside the reader because two history settings are written back once corrected.
void ReadOSDAndLists(TSettingsSnapshot& st, TReader& r, TCorePrefs& prefs) {
    st.stShowPosDurInfO = r.B("OSD.ShowPosDurInfo");
    st.stShowOSDTotalTime = r.B("OSD.ShowTotalTime");
    // Minutes to milliseconds, multiplied in 64 bits: 40000 gives 2400000000, past the range of
    // int, before the clamp brings it down to 3600000. A setting of 0 gives 60000.
    st.stMinDuration = int(std::clamp<qint64>(qint64(r.I("OSD.Info.MinDuration")) * 60000, 60000, 3600000));
    st.stShowChapterPos = r.B("OSD.ShowChapterPos");
    st.stOSDBGIsTrans = !r.B("OSD.BG.IsColor");
    st.stPlaylistOnPlayListEnd = r.I("Playlist.OnPlayListEnd");
    st.stSearchTimeOut = r.I("Playlist.SearchTimeOut");
    st.stSearchBoxVisible = r.B("Playlist.SearchBoxVisible");
    st.stAdvDir = r.B("PLDir.AdvDir");
    st.stSortTyp = r.Byte("History.SortTyp");
    const int watched = r.I("History.PlayTimeHistory");
    st.stPlayTimeHistory = std::clamp(watched, 10, 3600);
    // Written only when the clamp changed something, for instance 5 to 10, so a value in range
    // causes no write.
    if (st.stPlayTimeHistory != watched)
        prefs.WriteInteger("History.PlayTimeHistory", st.stPlayTimeHistory);
    QString shortTime = r.T("History.Razdel.MaxShortTime");
    // Checks the shape alone, five characters with a colon in the third place, which the two cuts
    // below rely on. The length test comes first so that shortTime[2] exists.
    if (shortTime.size() != 5 || shortTime[2] != ':') {
        shortTime = "30:00";
        prefs.WriteString("History.Razdel.MaxShortTime", shortTime);
    }
    // "05:30" gives 5 * 60000 + 30 * 1000 = 330000 ms. A part without digits, such as "ab", counts
    // as 0.
    st.stShortDur =
        int(std::clamp<qint64>(qint64(MyStrToInt(shortTime.left(2), -2147483646, 2147483646)) * 60000 +
                                   qint64(MyStrToInt(shortTime.mid(3, 2), -2147483646, 2147483646)) * 1000,
                               std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ReadWindowSizes(TSettingsSnapshot& st, TReader& r, TCorePrefs& prefs) {
    st.SizeSleep = r.I("Nastr.SizeSleep");
    // Out of range means the default, not the nearest bound: 20000 gives 1000, not 10000.
    if (st.SizeSleep <= 0 || st.SizeSleep > 10000)
        st.SizeSleep = 1000;
    st.stShowNamePause = r.B("Nastr.ShowNamePause");
    st.stMinAudioList = r.B("Nastr.Skin.MinAudioList");
    // MultiInstance overrides the value just read, in the store as well, so clearing MultiInstance
    // later does not bring the old value back.
    if (r.B("FrontEnd.MultiInstance")) {
        st.stMinAudioList = false;
        prefs.WriteBool("Nastr.Skin.MinAudioList", false);
    }
    st.FInitWidth = r.Clamped("Nastr.Size.InitWidth", 220, 800);
    st.FInitHeight = r.Clamped("Nastr.Size.InitHeight", 260, 600);
    st.FInitWidthA = r.Clamped("Nastr.Size.InitWidthA", 60, 800);
    st.FInitHeightA = r.Clamped("Nastr.Size.InitHeightA", 30, 600);
    st.DeltaH220 = r.Clamped("Nastr.Size.DeltaH220", 1, 2147483646);
    st.stMinWidthPL = r.Clamped("Nastr.Size.MinWidthPL", 50, 500);
    st.stSkinA = r.T("Nastr.Skin.SkinA");
    st.stSkinV = r.T("Nastr.Skin.SkinV");
    if (st.stSkinV.isEmpty())
        st.stSkinV = "<QVOmega>";
    prefs.WriteBool("OnOpen.OnlyOneOpenFile", r.B("OnOpen.OnlyOneOpenFile"));
    // stMinWidthPL has to be set before this point, being the floor for both saved widths: with
    // 160, a saved 120 becomes 160.
    st.PL_MIN_WIDTH = st.stMinWidthPL;
    st.predWidthPLOkno = std::max(r.I("Nastr.Size.WidthPLOkno"), st.stMinWidthPL);
    st.predWidthPLFS = std::max(r.I("Nastr.Size.WidthPLFS"), st.stMinWidthPL);
    st.stPlayListAudioFontSize = quint8(std::clamp(r.I("Nastr.Pl.PlayListAudioFontSize"), 7, 30));
    st.stPlayListTypLoad = std::clamp(r.I("Nastr.PL.PlayListTypLoad"), 0, 2);
    st.stTypFilter = -1;
}

void ReadNastr(TSettingsSnapshot& st, TReader& r, TCorePrefs& prefs) {
    st.stSkinHotKeyEnable = r.B("Nastr.SkinHotKeyEnable");
    st.stSkinHotKey = r.I("Nastr.SkinHotKey");
    st.stShowTackBarState = r.B("Nastr.ShowTackBarState");
    // Seconds in the store, milliseconds in the snapshot: 7 gives 7000 and -3 gives 0. From 10 on
    // both sides are fixed, at 10000 here and 10 in the store.
    const int deltaPos = r.I("Nastr.DeltaPos");
    if (deltaPos > 9) {
        st.stDeltaPos = 10000;
        prefs.WriteInteger("Nastr.DeltaPos", 10);
    } else {
        st.stDeltaPos = std::max(deltaPos * 1000, 0);
    }
    st.stSkinDouble = r.T("Nastr.Skin.SkinDouble");
    st.stEnableSkinDouble = !st.stSkinDouble.isEmpty();
    const int active = r.I("Nastr.Skin.NumActiveSkin");
    st.stNumActiveSkin = active == 1 || active == 2 ? quint8(active) : 1;
    st.stSeriesSeek = r.B("Nastr.SeriesSeek");
    st.stAdvSpeedVolume = r.B("Nastr.AdvSpeedVolume");
    st.stProcVolSpeed = r.I("Nastr.ProcVolSpeed");
    st.stExitOnPause = r.I("Nastr.CountOnPause");
    st.stAlterSpeedPause = r.B("Nastr.AlterSpeedPause");
    st.MaxSpeedMiddle = r.Clamped("Nastr.MaxSpeedMiddle", 20, 1990);
    st.stPathTicker = r.B("Nastr.PathTicker");
    st.stPauseDeActivation = r.B("Nastr.PauseDeActivation");
    st.CyclicRestart = r.Clamped("Nastr.CyclicRestart", 0, 1800);
    // 0 has to stay 0 because it means off; 1 to 9 are raised, so the shortest interval in use is
    // 10.
    if (st.CyclicRestart >= 1 && st.CyclicRestart <= 9)
        st.CyclicRestart = 10;
}

void ReadScheduler(TSettingsSnapshot& st, const TReader& r, const TSnapshotContext& context) {
    const int hour = std::clamp(r.I("Scheduler.Alarma.Hour"), 0, 23);
    // The store holds the minute as an index of five-minute steps: 7 gives 35 and 11 gives 55.
    // With hour 8 the finished text is " 08:35", leading blank included.
    const int minute = std::clamp(r.I("Scheduler.Alarma.Min"), 0, 11) * 5;
    st.stTimeAlarma = " " + VedNol(QString::number(hour)) + ":" + VedNol(QString::number(minute));
    st.stEveryHour = r.B("Scheduler.Alarma.EveryHour");
    // oldH is touched only while the hourly alarm is on; otherwise it keeps its former value.
    if (st.stEveryHour)
        st.oldH = context.CurrentHour;
    st.stSchedulerPowerOffOnFileEnd = r.B("Scheduler.PowerOff.OnFileEnd");
    st.stSchedulerPowerOffAction = r.I("Scheduler.PowerOff.Action");
    st.stSchedulerPowerOffEnabled = r.B("Scheduler.PowerOff.Enabled");
    st.stSchedulerAlarmaEnabled = r.B("Scheduler.Alarma.Enabled");
}

void ReadPlayback(TSettingsSnapshot& st, const TReader& r) {
    st.stOnTopIdx = r.I("Video.OnTop.Index");
    st.stMonForFullScr = r.I("Video.MonitorForFullScr");
    st.stAngleX = st.stAngleY = st.stAngleZ = 0;
    st.stVolumeStep = r.I("Sound.VolumeStep");
    st.stAudioSw_Enabled = r.B("AudioSw.Enabled");
    st.MAX_VOLUME = r.Clamped("Sound.max_Volume", 100, 500);
    st.max_Boost = r.Clamped("Sound.max_Boost", 0, 50);
    st.stEnable_Boost = r.B("Sound.Enable_Boost");
    // Derived from the three fields above, so it must follow them: a MAX_VOLUME of 200 counts only
    // with both switches on.
    st.VolumeExt = st.MAX_VOLUME > 100 && st.stAudioSw_Enabled && st.stEnable_Boost;
    st.stRrSavePath = TSystemHelper::HexStrToStr(r.T("Radio.Recording.SavePath"));
    if (st.stRrSavePath.isEmpty())
        st.stRrSavePath = st.stGetPrefsDir;
    st.stRrFNTemplate = r.T("Radio.Recording.FNTemplate").toUpper();
    st.stRadioPlayPath = MyPath(TSystemHelper::HexStrToStr(r.T("Radio.Play.PlayPath")));
    st.stMinMediaDur = r.I("Media.MinMediaDur");
    st.stUseBytes = std::max(r.I("Media.UseBytes"), 1024);
}

}  // namespace

// The limits are compared with the 64-bit parsed value, not with the narrowed result: "-$80000000"
// parses to 2147483648, one past int, and ends at max.
int MyStrToInt(const QString& s, int min, int max) {
    const TParsedInt parsed = ParseInteger(s, 32);
    int result = parsed.Valid ? int(parsed.Value) : 0;
    if (parsed.Value < min)
        result = min;
    if (parsed.Value > max)
        result = max;
    return result;
}

qint64 MyStrToInt64(const QString& s) {
    const TParsedInt parsed = ParseInteger(s, 64);
    return parsed.Valid ? parsed.Value : 0;
}

QString VedNol(const QString& s) {
    if (s.isEmpty())
        return "00";
    if (s.size() == 1)
        return "0" + s;
    return s;
}

QString MyPath(const QString& s) {
    if (s.isEmpty() || s.endsWith('/'))
        return s;
    return s + '/';
}

void UpdateSettings(TSettingsSnapshot& st, TCorePrefs& prefs, const TSnapshotContext& context) {
    TReader r(prefs);
    st.stGetPrefsDir = MyPath(context.PrefsDir);
    // Lang may be unset, and calling an empty std::function throws std::bad_function_call.
    st.stSearchDemoText = context.Lang ? context.Lang("Forms.SearchDemoText") : QString();
    ReadFrontEnd(st, r);
    ReadMouse(st, r);
    ReadOSDAndLists(st, r, prefs);
    ReadWindowSizes(st, r, prefs);
    ReadNastr(st, r, prefs);
    ReadScheduler(st, r, context);
    ReadPlayback(st, r);
}

}  // namespace qv
