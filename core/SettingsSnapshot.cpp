/*
 * Fills the settings snapshot from the preference store and keeps the two in step when a single
 * setting is written. Plain keys are copied through three tables that pair a key with a member;
 * settings that need a range, a default or decoding have reader functions. UpdateSettings runs the
 * tables and the readers in an order that matters, because later readers use fields set by earlier
 * ones, and some readers write corrected values back to the store. StoreSettingByKey uses the same
 * tables and readers for one key, so a field gets the same treatment as in a full load. When a
 * host is given, the load ends by applying the result to the window.
 */
#include "core/SettingsSnapshot.h"

#include <algorithm>
#include <limits>

#include <QRegularExpression>

#include "core/CoreHost.h"
#include "core/SettingsByKey.h"
#include "core/StartUpSettings.h"
#include "foundation/MediaSettings.h"
#include "foundation/SysHlp.h"

namespace qv {

namespace {

// The result of ParseInteger. Value is meaningful even when Valid is false, because MyStrToInt
// still compares it with its limits: for "700abc" it is 700.
struct TParsedInt {
    bool Valid = false;
    qint64 Value = 0;  // for an invalid text: the digits read before the first misfit, unsigned
};

int DigitValue(QChar c, int base) {
    // Works on the UTF-16 unit and knows ASCII digits alone, so digits of other scripts count as
    // misfits.
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= '0' && u <= '9')
        d = u - '0';
    else if (u >= 'a' && u <= 'f')
        d = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        d = u - 'A' + 10;
    // One test covers both refusals: a character that is no digit left d at -1, and 'a' in base 10
    // gives 10, which is not below the base.
    return d < base ? d : -1;
}

// Reads the prefix "$", "x", "X", "0x" or "0X"; true when it is there.
bool SkipHexPrefix(const QString& s, qsizetype& i) {
    // A lone "$" or "x" is taken as a prefix here; the caller then finds no digits after it and
    // calls the text invalid.
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        ++i;
        return true;
    }
    // The second character is looked at before the zero is consumed, so that "0" and "05" stay
    // decimal numbers.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        i += 2;
        return true;
    }
    return false;
}

// Reads blanks, a sign, a hex prefix and digits, in that order, and the text is valid only when
// the digits run to its end. The digits are gathered without the sign in 64 bits; `bits` (32 or
// 64) decides afterwards whether the value fits.
TParsedInt ParseInteger(const QString& s, int bits) {
    qsizetype i = 0;
    // Blanks are skipped at the front only. In "12 " the loop below stops at the blank, i stays
    // short of the size, and the text is invalid with Value 12.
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
        // The test is the multiplication turned round, since acc * base + d could wrap before it
        // was compared. After an overflow acc stays pinned at the maximum and the loop merely
        // consumes the remaining digits.
        if (overflow || acc > (kMax - quint64(d)) / quint64(base)) {
            overflow = true;
            acc = kMax;
        } else {
            acc = acc * quint64(base) + quint64(d);
        }
        // Counting the digits separates a real "0" from "", "-" and "$", which also leave acc at
        // 0.
        ++digits;
    }
    // Capped before the cast, as a larger unsigned number would turn negative. The sign is left
    // out on purpose of the type's rule: "-5x" is reported with Value 5.
    const qint64 unsignedValue = qint64(std::min<quint64>(acc, quint64(std::numeric_limits<qint64>::max())));
    if (digits == 0 || i != s.size() || overflow)
        return {false, unsignedValue};
    if (hex) {
        // A hex text of up to 32 bits is a bit pattern, not a magnitude: "$FFFFFFFF" passes this
        // test and the casts below make it -1, while "$100000000" has a 33rd bit and is refused.
        if (bits == 32 && acc > 0xFFFFFFFFull)
            return {false, unsignedValue};
        const qint64 value = bits == 32 ? qint64(qint32(quint32(acc))) : qint64(acc);
        return {true, negative ? -value : value};
    }
    // The negative side reaches one further than the positive one: with 32 bits "-2147483648" is
    // valid, while "2147483648" exceeds limit - 1 and is not.
    const quint64 limit = bits == 32 ? (quint64(1) << 31) : (quint64(1) << 63);
    if (acc > (negative ? limit : limit - 1))
        return {false, unsignedValue};
    // The negation is done in unsigned arithmetic, because the lowest 64-bit number has no
    // positive counterpart in qint64.
    return {true, negative ? qint64(0 - acc) : qint64(acc)};
}

// Takes 64 bits so that the comparison comes before the narrowing to int. Needs min to be no
// greater than max; the upper test runs last and would win.
int ClampInt(qint64 v, int min, int max) {
    if (v < min)
        v = min;
    if (v > max)
        v = max;
    return int(v);
}

// A short-named view of the store for the reader functions. It keeps a reference and no values of
// its own, so it must not outlive the store, and a read after a write asks the store again;
// StoreSettingByKey depends on that.
class TReader {
public:
    explicit TReader(TCorePrefs& prefs) : P(prefs) {}
    bool B(const QString& key) const { return P.ReadBool(key); }
    int I(const QString& key) const { return P.ReadInteger(key); }
    QString T(const QString& key) const { return P.ReadString(key); }
    // Goes through the text and MyStrToInt instead of ReadInteger, so signs, leading blanks and
    // the hex prefixes are understood as ParseInteger defines them.
    int Clamped(const QString& key, int min, int max) const { return MyStrToInt(T(key), min, max); }
    // A missing key takes `fallback` before the clamp.
    int IntOr(const QString& key, int fallback, int min, int max) const {
        // The fallback depends on whether the key exists, not on its value. With fallback 5 and
        // range 1..100, a missing key gives 5, while a stored 0 is clamped to 1.
        return std::clamp(P.KeyExists(key) ? I(key) : fallback, min, max);
    }
    quint8 Byte(const QString& key) const { return quint8(ClampInt(I(key), 0, 255)); }

private:
    TCorePrefs& P;
};

// Keys copied into their members as they are stored.
template <typename T>
struct TCopy {
    // Pairs a key with a pointer to a snapshot member. T fixes both the member's type and the way
    // the store is read, so a row cannot be put into the table of another type.
    const char* Key;
    T TSettingsSnapshot::*Member;
};

// A row here serves three users at once: ReadCopies loads it, CopyBack refreshes it after a write
// by key, and SnapshotCopyKeys lists it. Use these tables for settings taken exactly as stored;
// one with a range, a fallback or a second field belongs in a reader function. Give a key one row,
// since CopyBack stops at the first match.
const TCopy<bool> kBoolCopies[] = {
    {"FrontEnd.DoNotAcrossWorkArea", &TSettingsSnapshot::stDoNotAcrossWA},
    {"FrontEnd.AspectRatioVF", &TSettingsSnapshot::stARVF},
    {"FrontEnd.AspectRatioVF_PList", &TSettingsSnapshot::stARVF_PList},
    {"FrontEnd.Sticky", &TSettingsSnapshot::stSticky},
    {"FrontEnd.RemoveZerosOfTime", &TSettingsSnapshot::stRemoveZeroesOfTime},
    {"FrontEnd.ReversePlayTime", &TSettingsSnapshot::stReversePlayTime},
    {"FrontEnd.NeverFullScrCaption", &TSettingsSnapshot::stNeverFullScrCaption},
    {"FrontEnd.AlwaysWindowCaption", &TSettingsSnapshot::stAlwaysWindowCaption},
    {"FrontEnd.CaptionFromTags", &TSettingsSnapshot::stCaptionFromTags},
    {"FrontEnd.Bmks_PlayingOnly", &TSettingsSnapshot::stBmks_PlayingOnly},
    {"FrontEnd.Mute", &TSettingsSnapshot::stVolumeMute},
    {"FrontEnd.ShowSkinLogo", &TSettingsSnapshot::stShowSkinLogo},
    {"FrontEnd.ShowCover", &TSettingsSnapshot::stShowCover},
    {"Core.UpdateCheckEnabled", &TSettingsSnapshot::stUpdateCheckEnabled},
    {"Video.BCS.DXVA", &TSettingsSnapshot::stVideoHwProcessing},
    {"OnStart.Center", &TSettingsSnapshot::stOnStartCenter},
    {"OnStart.AlwaysPrMonitor", &TSettingsSnapshot::stOnStartAlwaysPrMon},
    {"OnStart.OpenPlay", &TSettingsSnapshot::stOnStartOpenPlay},
    {"OnOpen.ResizeMaxInDesktop", &TSettingsSnapshot::stResizeMaxInDesktop},
    {"OnOpen.CoverResize", &TSettingsSnapshot::stCoverResize},
    {"OnOpen.BookMarkMkv", &TSettingsSnapshot::stBookmarkMkv},
    {"OnOpen.FullScreen", &TSettingsSnapshot::stOnOpen_FullScreen},
    {"OnOpen.CenterExpert", &TSettingsSnapshot::stOnOpen_CenterExpert},
    {"OnOpen.HidePanels", &TSettingsSnapshot::stHidePanels},
    {"OnOpen.NumberSearch", &TSettingsSnapshot::stNumberSearch},
    {"OnOpen.Resize", &TSettingsSnapshot::stOnOpenResize},
    {"OnOpen.ApplySettings", &TSettingsSnapshot::stOnOpenApplySettings},
    {"OnOpen.SeekLastPos", &TSettingsSnapshot::stOnOpenSeekLastPos},
    {"OnOpen.SearchForNewFiles", &TSettingsSnapshot::stOnOpenSearchForNewFiles},
    {"OnOpen.EnableOE", &TSettingsSnapshot::stEnableOE},
    {"OnOpen.LoadOE", &TSettingsSnapshot::stLoadOE},
    {"OnOpen.AutoSaveOE", &TSettingsSnapshot::stAutoSaveOE},
    {"OnOpen.ClearOELoadMedia", &TSettingsSnapshot::stClearOELoadMedia},
    {"OnOpen.DelBlackBorder", &TSettingsSnapshot::stDelBlackBorder},
    {"OnOpen.OldExtOE", &TSettingsSnapshot::stOldExtOE},
    {"OnMinimize.Pause", &TSettingsSnapshot::stOnMinimizePause},
    {"OnMinimize.RestorePlayback", &TSettingsSnapshot::stOnMinimizeRestorePlayback},
    {"OnDone.SwitchToOriginalSz", &TSettingsSnapshot::stOnDoneFsOut},
    {"OnDone.Rewind", &TSettingsSnapshot::stOnDoneRewind},
    {"OnDone.PlayDoneOnFileEnd", &TSettingsSnapshot::stPlayDoneOnFileEnd},
    {"OnDone.AndPause", &TSettingsSnapshot::stOnDoneAndPause},
    {"OnDone.SwitchToNextBDPL", &TSettingsSnapshot::stSwitchToNextBDPL},
    {"Mouse.HoverCCaption", &TSettingsSnapshot::stHoverCCaption},
    {"Mouse.HoverCPanel", &TSettingsSnapshot::stHoverCPanel},
    {"Mouse.ShowMouseFSp", &TSettingsSnapshot::stShowMouseFSp},
    {"Mouse.Area.RejimWheelSlider", &TSettingsSnapshot::stRejimWheelSlider},
    {"Mouse.Preview.OnOff", &TSettingsSnapshot::stMousePreviewOnOff},
    {"Mouse.Preview.Time.Enabled", &TSettingsSnapshot::stPreview_timeEnabled},
    {"Mouse.Preview.Time.TextBold", &TSettingsSnapshot::stPreview_timeTxtBold},
    {"Mouse.Preview.Time.BgClr_Trans", &TSettingsSnapshot::stPreview_timeBgTrans},
    {"Mouse.Preview.Time.TextBrdClrUse", &TSettingsSnapshot::stPreview_timeTxtBrdClrUse},
    {"Mouse.Preview.DetectFalsePositiveMovs.Enabled", &TSettingsSnapshot::stPreview_DFPM},
    {"Mouse.WheelInvert", &TSettingsSnapshot::stWheelInvert},
    {"Nastr.PauseMoveWindow", &TSettingsSnapshot::stPauseMoveWindow},
    {"Nastr.DeleteAutoSeek", &TSettingsSnapshot::stDeleteAutoSeek},
    {"Playlist.ShowOnMouseRClick", &TSettingsSnapshot::stPlayListShowOnMouseRClick},
    {"Mouse.PauseNotActive", &TSettingsSnapshot::stPauseNotActive},
    {"Mouse.Area.OffMoveOnlyWhell", &TSettingsSnapshot::stOffMoveOnlyWhell},
    {"Mouse.Preview.DeltaPreviewOn", &TSettingsSnapshot::stDeltaPreviewOn},
    {"Mouse.Preview.OffPreviewInDVD", &TSettingsSnapshot::stOffPreviewInDVD},
    {"Mouse.AreaTL.DinamicDelta", &TSettingsSnapshot::stDinamicDelta},
    {"Seek.KeyFrame", &TSettingsSnapshot::stKeyFrame},
    {"Seek.KeyDouble", &TSettingsSnapshot::stKeyDouble},
    {"Seek.KeyMaxTest", &TSettingsSnapshot::stKeyMaxTest},
    {"Seek.KeyFrameTimeLine", &TSettingsSnapshot::stKeyFrameTL},
    {"OSD.ShowSize", &TSettingsSnapshot::stOSDShowSize},
    {"OSD.ShowPosDurInfo", &TSettingsSnapshot::stShowPosDurInfO},
    {"OSD.ShowTotalTime", &TSettingsSnapshot::stShowOSDTotalTime},
    {"OSD.ShowPauseTime", &TSettingsSnapshot::stShowPauseTime},
    {"OSD.InfoStrEnabled", &TSettingsSnapshot::stOsdInfoStrEnabled},
    {"OSD.Outline.Use", &TSettingsSnapshot::stOL},
    {"Playlist.ShowOnMouseEnter", &TSettingsSnapshot::stPlayListShowOnMouseEnter},
    {"Playlist.UseSkinColor", &TSettingsSnapshot::stPlaylistUseSkinColor},
    {"Playlist.External", &TSettingsSnapshot::stPlaylistExternal},
    {"Playlist.AddNotPlay", &TSettingsSnapshot::stAddNotPlay},
    {"Playlist.AskOnDropFiles", &TSettingsSnapshot::stAskOnDropFiles},
    {"Playlist.AddDoublet", &TSettingsSnapshot::stAddDoublet},
    {"Playlist.SearchInPath", &TSettingsSnapshot::stSearchInPath},
    {"Playlist.NotDeletePlayFile", &TSettingsSnapshot::stNotDeletePlayFile},
    {"Playlist.OnlyOneFile", &TSettingsSnapshot::stPL_DeletePrevFile},
    {"Playlist.EnableTimerSearch", &TSettingsSnapshot::stEnableTimerSearch},
    {"Playlist.FocusPL", &TSettingsSnapshot::stFocusPL},
    {"Playlist.ProcessNetM3UPLS", &TSettingsSnapshot::stProcessNetM3UPLS},
    {"Playlist.CheckDFStart", &TSettingsSnapshot::stCheckDFStart},
    {"Playlist.CheckDFOpenPL", &TSettingsSnapshot::stCheckDFOpenPL},
    {"Playlist.CheckDFTimer", &TSettingsSnapshot::stCheckDFTimer},
    {"Playlist.PlaylistSkipBrokens", &TSettingsSnapshot::stPlaylistSkipBrokens},
    {"Playlist.ReadHashOnAdd", &TSettingsSnapshot::stPlaylistReadHashOnAdd},
    {"Playlist.RepeatOneFile", &TSettingsSnapshot::stRepeatOneFile},
    {"Playlist.Repeat", &TSettingsSnapshot::stRepeat},
    {"Playlist.ShowBookmarks", &TSettingsSnapshot::stShowBookmarks},
    {"OnOpen.AddBookMarkOE", &TSettingsSnapshot::stAddBookMarkOE},
    {"OnOpen.Inversion", &TSettingsSnapshot::stInversionOE},
    {"FrontEnd.ShowHints", &TSettingsSnapshot::stShowHints},
    {"PLDir.AdvDir", &TSettingsSnapshot::stAdvDir},
    {"PLDir.UserAdvDirColor", &TSettingsSnapshot::stUserAdvDirColor},
    {"PLDir.AdvDirDaysColor", &TSettingsSnapshot::stAdvDirDaysColor},
    {"PLDir.DriveLeft", &TSettingsSnapshot::stAdvDirDriveLeft},
    {"PLDir.SyncPL", &TSettingsSnapshot::stSyncPL},
    {"PLDir.NextFolder", &TSettingsSnapshot::stAdvDirNextFolder},
    {"Nastr.PL.HistoryUnicode", &TSettingsSnapshot::stHistoryUnicode},
    {"PlayList.EraseOnExit", &TSettingsSnapshot::stEraseOnExit},
    {"PlayList.ExtPrecise", &TSettingsSnapshot::stExtPrecise},
    {"OpenWin.Favorites.ShowNumber", &TSettingsSnapshot::stFavoritesShowNumber},
    {"Radio.Play.OnRadioMinimize", &TSettingsSnapshot::stRadioOnMinimize},
    {"RadioStations.EnableRSColor", &TSettingsSnapshot::stRadioEnableRSColor},
    {"RadioStations.SaveFilter", &TSettingsSnapshot::stRadioSaveFilter},
    {"RadioStations.ReloadName", &TSettingsSnapshot::stRadioReloadName},
    {"RadioStations.AddTagToQVU", &TSettingsSnapshot::stRadioAddTagToQVU},
    {"History.ChekFileExist", &TSettingsSnapshot::stChekFileExist},
    {"History.VideoOnly", &TSettingsSnapshot::stHistoryVideoOnly},
    {"History.Razdel.RazdelAudio", &TSettingsSnapshot::stRazdelAudio},
    {"History.Razdel.RazdelShort", &TSettingsSnapshot::stRazdelShort},
    {"MediaHistory.Enabled", &TSettingsSnapshot::stEnableHistory},
    {"MediaHistory.CheckExistens", &TSettingsSnapshot::stHistoryCheckExists},
    {"Nastr.StopFile", &TSettingsSnapshot::stStopFile},
    {"Nastr.StopFileDone", &TSettingsSnapshot::stStopFileDone},
    {"Nastr.ShowHintPL", &TSettingsSnapshot::stShowHintPL},
    {"Nastr.NotInfo", &TSettingsSnapshot::stNotInfo},
    {"Nastr.ShowNamePause", &TSettingsSnapshot::stShowNamePause},
    {"Nastr.NotMoveVideo", &TSettingsSnapshot::stNotMoveVideo},
    {"Nastr.NotZoomRW", &TSettingsSnapshot::stNotZoomRW},
    {"Nastr.SessionZoom", &TSettingsSnapshot::stSessionZoom},
    {"Nastr.DeltaActive", &TSettingsSnapshot::flagdeltaActive},
    {"Nastr.Skin.ResizePlayMp3", &TSettingsSnapshot::stResizePlayMp3},
    {"Nastr.Skin.AudioOriginal", &TSettingsSnapshot::stAudioOriginal},
    {"App.ScreenShotUseTags", &TSettingsSnapshot::stScreenShotUseTags},
    {"Modules.GlobalKeys.Enabled", &TSettingsSnapshot::stGlobalKeysEnabled},
    {"Modules.GlobalKeys.MMKeys", &TSettingsSnapshot::stGlobalKeysMMKeys},
    {"Nastr.Pl.ShowPlExt", &TSettingsSnapshot::stPL_ShowPlExt},
    {"Nastr.Pl.EnableExt", &TSettingsSnapshot::stPL_EnableExt},
    {"Nastr.Pl.ShowNum", &TSettingsSnapshot::stPL_ShowNum},
    {"Nastr.Pl.ShowDur", &TSettingsSnapshot::stPL_ShowDur},
    {"Nastr.Pl.bold", &TSettingsSnapshot::stPL_bold},
    {"Nastr.Size.DisableCheckSize", &TSettingsSnapshot::stDisableCheckSize},
    {"Nastr.Pl.CompactHeight", &TSettingsSnapshot::stCompactHeight},
    {"Nastr.Pl.PlayListAudioFontBold", &TSettingsSnapshot::stPlayListAudioFontBold},
    {"Nastr.SkinHotKeyEnable", &TSettingsSnapshot::stSkinHotKeyEnable},
    {"Nastr.ShowTackBarState", &TSettingsSnapshot::stShowTackBarState},
    {"Nastr.SeriesSeek", &TSettingsSnapshot::stSeriesSeek},
    {"Nastr.AdvSpeedVolume", &TSettingsSnapshot::stAdvSpeedVolume},
    {"Nastr.PosSpeed", &TSettingsSnapshot::stPosSpeed},
    {"Nastr.AlterSpeedPause", &TSettingsSnapshot::stAlterSpeedPause},
    {"Nastr.ApplyEndSound", &TSettingsSnapshot::stApplyEndSound},
    {"DVD.Dir.LastUsed", &TSettingsSnapshot::stDvdDirLastUsed},
    {"Nastr.EnadleDuplicateSound", &TSettingsSnapshot::stEnableDuplicateSound},
    {"Nastr.MonitoringUrls", &TSettingsSnapshot::stMonitoringUrls},
    {"Nastr.PathTicker", &TSettingsSnapshot::stPathTicker},
    {"Nastr.TagsUseMediaInfo", &TSettingsSnapshot::stTagsUseMediaInfo},
    {"Nastr.NotMoveBorder", &TSettingsSnapshot::stNotMoveBorder},
    {"Nastr.MiniOSDBD", &TSettingsSnapshot::stMiniOSDBD},
    {"Nastr.HideVideoFilter", &TSettingsSnapshot::stHideVideoFilter},
    {"FrontEnd.MultiInstance", &TSettingsSnapshot::stMultiInstance},
    {"Popup.EnableCustomPL", &TSettingsSnapshot::stEnableCustomPL},
    {"Core.Battery.Enabled", &TSettingsSnapshot::stBatteryEnabled},
    {"Core.CPUUsage", &TSettingsSnapshot::stCpuUsage},
    {"Core.EnableLogs", &TSettingsSnapshot::stEnableLogs},
    {"MonitorSaver.Enabled", &TSettingsSnapshot::stMonitorSaverEnabled},
    {"App.Portable", &TSettingsSnapshot::stAppPortable},
    {"GlobalKeys.UseNumberBook", &TSettingsSnapshot::stUseNumberBook},
    {"Video.Renderer.VMR.YUV", &TSettingsSnapshot::stRendVidVMRYUV},
    {"Video.Renderer.VMR.AC", &TSettingsSnapshot::stRendVidVMRAC},
    {"Video.Renderer.VMR.Decim", &TSettingsSnapshot::stRendVidVMRDec},
    {"Video.Renderer.VMR.Shrink", &TSettingsSnapshot::stRendVidVMRShrink},
    {"Video.Renderer.EVR.QoS", &TSettingsSnapshot::stRendVidEVRQOS},
    {"Video.Renderer.VMR.Mixer", &TSettingsSnapshot::stRendVmrMix},
    {"Video.Renderer.Sync.Vid", &TSettingsSnapshot::stRendVidSyncVid},
    {"Video.Renderer.Sync.Disp", &TSettingsSnapshot::stRendVidSyncDisp},
    {"Video.Renderer.Sync.Near", &TSettingsSnapshot::stRendVidSyncNear},
    {"Video.Renderer.VSync.Enabled", &TSettingsSnapshot::stRendVidVSync},
    {"Video.Renderer.VSync.AccurateVSync", &TSettingsSnapshot::stRendVidAccurVsync},
    {"Video.Renderer.VSync.AlternativeVSync", &TSettingsSnapshot::stRendVidAlterVSync},
    {"Video.Renderer.GPU.FlushGPUBeforeVSync", &TSettingsSnapshot::stRendVidFlushGPUBeforeVSync},
    {"Video.Renderer.GPU.FlushGPUAfterPresent", &TSettingsSnapshot::stRendVidFlushGPUAfterPresent},
    {"Video.Renderer.GPU.FlushGPUWait", &TSettingsSnapshot::stRendVidFlushGPUWait},
    {"Video.Renderer.Presentation.FrameTimeCorrection", &TSettingsSnapshot::stRendVidFrameTimeCor},
    {"Video.Renderer.Presentation.DisableDesktopComposition", &TSettingsSnapshot::stRendVidDisableAero},
    {"Video.Renderer.Presentation.Use16235OutputRange", &TSettingsSnapshot::stRendVidUse16235OR},
    {"Video.BCS.SaveBCS", &TSettingsSnapshot::stVideoSaveBCS},
    {"Video.AspectRatioForced", &TSettingsSnapshot::stVideoAspectRF},
    {"Subtitles.Texture.Anim", &TSettingsSnapshot::stSubsTexAnim},
    {"Subtitles.ShowCommentEmbedded", &TSettingsSnapshot::stShowCommentEmbedded},
    {"Subtitles.Folder.Use", &TSettingsSnapshot::stSubsFolderUse},
    {"Subtitles.SetExternalAsActive", &TSettingsSnapshot::stSubsSetExternalAsActive},
    {"Subtitles.BlockVSFilter", &TSettingsSnapshot::stSubsBlockVS},
    {"Subtitles.PreBuf", &TSettingsSnapshot::stSubsPreBuf},
    {"Subtitles.ForcedOnly", &TSettingsSnapshot::stSubsForced},
    {"Subtitles.Buffer", &TSettingsSnapshot::stSubsBuf},
    {"Subtitles.Loading.External", &TSettingsSnapshot::stSubsLoadExt},
    {"Subtitles.Loading.Embedded", &TSettingsSnapshot::stSubsLoadInt},
    {"Subtitles.PreferXySub", &TSettingsSnapshot::stSubsPrefXY},
    {"Subtitles.View.Font.Bold", &TSettingsSnapshot::stSubsFntBold},
    {"Subtitles.View.Font.Italic", &TSettingsSnapshot::stSubsFntItalic},
    {"Subtitles.UseMediaFPS", &TSettingsSnapshot::stSubsUseMedFPS},
    {"Subtitles.RelativeTo", &TSettingsSnapshot::stSubsRelative},
    {"Subtitles.View.Font.LeftAlign", &TSettingsSnapshot::stSubsFntLeftAlign},
    {"Subtitles.View.Overlap", &TSettingsSnapshot::stSubsOverlap},
    {"Subtitles.ApplyStyles", &TSettingsSnapshot::stSubsApplyStyles},
    {"Subtitles.Show", &TSettingsSnapshot::stSubsShow},
    {"App.ScreenShotTimestamp", &TSettingsSnapshot::stScreenShotTimestamp},
    {"App.ScreenshotDisplaySubs", &TSettingsSnapshot::stScreenshotDisplaySubs},
    {"App.ScreenShotPacks_OpenDestination", &TSettingsSnapshot::stScreenShotPacksOpenDestination},
    {"Video.CreateRelatedDirectoryName", &TSettingsSnapshot::stCreateRelatedDirectoryName},
    {"Thumbnails.OpenFolder", &TSettingsSnapshot::stThumbnailsOpenFolder},
    {"Thumbnails.ShowOptions", &TSettingsSnapshot::stThumbnailsShowOptions},
    {"FrontEnd.StayOnTop", &TSettingsSnapshot::stStayOnTop},
    {"Subtitles.ShowExternalSubOnly", &TSettingsSnapshot::stShowExternalSubOnly},
    {"Subtitles.RememberLastDir", &TSettingsSnapshot::stSubsRememberLastDir},
    {"Shaders.PreResizeEnabled", &TSettingsSnapshot::stShadersEnabled},
    {"Sound.RememberStreamSwitch", &TSettingsSnapshot::stRememberStreamSwitch},
    {"Sound.VolumeMaster", &TSettingsSnapshot::stVolumeMaster},
    {"Sound.VolumeMaster_UseSystemVol", &TSettingsSnapshot::stVolumeMasterUseSystemVol},
    {"Sound.AddSound", &TSettingsSnapshot::stAddSound},
    {"Sound.ExternalFolders.Use", &TSettingsSnapshot::stSoundExtFldrUse},
    {"AudioSw.Regain", &TSettingsSnapshot::stAudioSw_Regain},
    {"AudioSw.RateCompensation", &TSettingsSnapshot::stAudioSw_RateComp},
    {"Codecs.UseFastOpen", &TSettingsSnapshot::stUseFastOpen},
    {"Codecs.UseBassForMusic", &TSettingsSnapshot::stCodecs_UseBassForMusic},
    {"Codecs.UseWMAsfReader", &TSettingsSnapshot::stCodecsUseWMAsf},
    {"Codecs.Splitters.CDDA", &TSettingsSnapshot::stCodSpCDDA},
    {"Codecs.Splitters.CDXA", &TSettingsSnapshot::stCodSpCDXA},
    {"Codecs.Splitters.VTS", &TSettingsSnapshot::stCodSpVts},
    {"Codecs.Splitters.DTSAC3", &TSettingsSnapshot::stCodSpDtsAc3},
    {"Codecs.Splitters.TAK", &TSettingsSnapshot::stCodSpTAK},
    {"Codecs.Splitters.MATROSKA", &TSettingsSnapshot::stCodSpMkv},
    {"Codecs.Splitters.SHOUTCAST", &TSettingsSnapshot::stCodSpShoutCast},
    {"Codecs.Splitters.REALMEDIA", &TSettingsSnapshot::stCodSpRealMed},
    {"Codecs.Splitters.AVI", &TSettingsSnapshot::stCodSpAvi},
    {"Codecs.Splitters.OGG", &TSettingsSnapshot::stCodSpOgg},
    {"Codecs.Splitters.MPEG", &TSettingsSnapshot::stCodSpMpeg},
    {"Codecs.Splitters.MPA", &TSettingsSnapshot::stCodSpMpa},
    {"Codecs.Splitters.MP4", &TSettingsSnapshot::stCodSpMp4},
    {"Codecs.Splitters.FLV", &TSettingsSnapshot::stCodSpFlv},
    {"Codecs.Splitters.FLAC", &TSettingsSnapshot::stCodSpFlac},
    {"Codecs.Splitters.MPAC", &TSettingsSnapshot::stCodSpMpac},
    {"Codecs.Splitters.UDP", &TSettingsSnapshot::stCodSpUDP},
    {"Codecs.Splitters.RAW", &TSettingsSnapshot::stCodSpRAW},
    {"Codecs.Video.H265", &TSettingsSnapshot::stCodVDH265},
    {"Codecs.Video.H264DXVA", &TSettingsSnapshot::stCodVDDXVA_H264},
    {"Codecs.Video.H264", &TSettingsSnapshot::stCodVDH264},
    {"Codecs.Video.VC1DXVA", &TSettingsSnapshot::stCodVDDXVA_VC1},
    {"Codecs.Video.VC1", &TSettingsSnapshot::stCodVDVC1},
    {"Codecs.Video.MPEG2DXVA", &TSettingsSnapshot::stCodVDDXVA_MPEG2},
    {"Codecs.Video.MPEG2", &TSettingsSnapshot::stCodVDMpeg2},
    {"Codecs.Video.WMV3DXVA", &TSettingsSnapshot::stCodVDDXVA_WMV3},
    {"Codecs.Video.WMV", &TSettingsSnapshot::stCodVDWMV},
    {"Codecs.Video.DIVX", &TSettingsSnapshot::stCodVDDIVX},
    {"Codecs.Video.XVID", &TSettingsSnapshot::stCodVDXVID},
    {"Codecs.Video.FLV4", &TSettingsSnapshot::stCodVDFLV4},
    {"Codecs.Video.MSMPEG4AMVIND", &TSettingsSnapshot::stCodVDMSMPEG4AMVIND},
    {"Codecs.Video.MPEG1", &TSettingsSnapshot::stCodVDMpeg1},
    {"Codecs.Video.RV", &TSettingsSnapshot::stCodVDRV},
    {"Codecs.Video.VP356", &TSettingsSnapshot::stCodVDVP356},
    {"Codecs.Video.VP8", &TSettingsSnapshot::stCodVDVP8},
    {"Codecs.Video.Theora", &TSettingsSnapshot::stCodVDTheora},
    {"Codecs.Video.H263SVQ", &TSettingsSnapshot::stCodVDH263SVQ},
    {"Codecs.Video.DV", &TSettingsSnapshot::stCodVDDV},
    {"Codecs.Video.SCRREC", &TSettingsSnapshot::stCodVDSCRREC},
    {"Codecs.Video.LOSSLESS", &TSettingsSnapshot::stCodVDLOSSLESS},
    {"Codecs.Video.OTHERS", &TSettingsSnapshot::stCodVDOTHERS},
    {"Codecs.Video.QTUNCOMP", &TSettingsSnapshot::stCodVDQTUNCOMP},
    {"Codecs.Audio.RA", &TSettingsSnapshot::stCodADRA},
    {"Codecs.Audio.MPA", &TSettingsSnapshot::stCodADMPA},
    {"Codecs.Audio.DTS", &TSettingsSnapshot::stCodADDTS},
    {"Codecs.Audio.LPCM", &TSettingsSnapshot::stCodADLPCM},
    {"Codecs.Audio.AC3", &TSettingsSnapshot::stCodADAC3},
    {"Codecs.Audio.AAC", &TSettingsSnapshot::stCodADAAC},
    {"Codecs.Audio.PS2AUD", &TSettingsSnapshot::stCodADPS2AUD},
    {"Codecs.Audio.VORBIS", &TSettingsSnapshot::stCodADVorbis},
    {"Codecs.Audio.FLAC", &TSettingsSnapshot::stCodADFlac},
    {"Codecs.Audio.NELLY", &TSettingsSnapshot::stCodAdNelly},
    {"Codecs.Audio.AMR", &TSettingsSnapshot::stCodAdAMR},
    {"Codecs.Audio.PCM", &TSettingsSnapshot::stCodAdPCM},
    {"Codecs.Audio.ALAC", &TSettingsSnapshot::stCodAdALAC},
    {"Codecs.Audio.QDM2", &TSettingsSnapshot::stCodAdQDM2},
    {"Codecs.Audio.ALS", &TSettingsSnapshot::stCodAdALS},
    {"Codecs.Audio.WV", &TSettingsSnapshot::stCodAdWV},
    {"Codecs.Audio.MPC", &TSettingsSnapshot::stCodAdMPC},
    {"Codecs.Audio.APE", &TSettingsSnapshot::stCodAdAPE},
    {"Codecs.Audio.DSP_TS", &TSettingsSnapshot::stCodAdDSP_TS},
    {"Codecs.Audio.WMAPRO", &TSettingsSnapshot::stCodAdWMAPRO},
    {"Codecs.Audio.WMALOSS", &TSettingsSnapshot::stCodAdWMALOSS},
    {"Codecs.Audio.WMA12", &TSettingsSnapshot::stCodAdWMA12},
    {"Codecs.Audio.WMAVOICE", &TSettingsSnapshot::stCodAdWMAVOICE},
    {"Codecs.Audio.TAK", &TSettingsSnapshot::stCodAdTAK},
    {"Codecs.Audio.IAC", &TSettingsSnapshot::stCodAdIAC},
    {"Codecs.UseZelvicRender", &TSettingsSnapshot::stUseZelvicRender},
    {"Radio.Recording.QVBB_Rec_SplitStream", &TSettingsSnapshot::stCodecs_QVBB_RecSS},
    {"Radio.Recording.AutoRec", &TSettingsSnapshot::stRrAutoRec},
    {"Modules.AviSynth.Enabled", &TSettingsSnapshot::stAviSynthEnabled},
    {"DVD.PlayInsertDisk", &TSettingsSnapshot::stPlayInsertedDisc},
};

// These numbers arrive without a range check, so the code that uses one has to cope with any int.
// Core.UpdateNotifySkipped is an example: the update check itself turns a counter below 0 or above
// 4 into 0.
const TCopy<int> kIntCopies[] = {
    {"FrontEnd.RememberPanelsState", &TSettingsSnapshot::stRememberPanelsState},
    {"FrontEnd.LargeFontTimeLineSize", &TSettingsSnapshot::stLargeFontTLSize},
    {"OnStart.Monitor", &TSettingsSnapshot::stOnStartMonitor},
    {"OnStart.Resize", &TSettingsSnapshot::stOnStartReSize},
    {"FrontEnd.FilterIndex", &TSettingsSnapshot::stFilterIndex},
    {"OnOpen.Center", &TSettingsSnapshot::stOnOpenCenter},
    {"OnOpen.PosOpenFileOnly", &TSettingsSnapshot::stPosOpenFileOnly},
    {"OnOpen.DoDVD", &TSettingsSnapshot::stOnOpenDoDVD},
    {"OnOpen.SearchForSimilarFiles", &TSettingsSnapshot::stOnOpenSearchForSimilarFiles},
    {"Mouse.TimeOut", &TSettingsSnapshot::stTimeOut},
    {"Mouse.Additional", &TSettingsSnapshot::stMouseAdditional},
    {"Mouse.TimeOutPlus", &TSettingsSnapshot::stTimeOutPlus},
    {"Mouse.Preview.Enabled", &TSettingsSnapshot::stMouseAllowPreview},
    {"Mouse.Preview.Algoritm", &TSettingsSnapshot::Algoritm_Preview},
    {"Mouse.Preview.Renderer", &TSettingsSnapshot::stMousePreviewRend},
    {"Mouse.Preview.Time.TextClr", &TSettingsSnapshot::stPreview_timeTxtClr},
    {"Mouse.Preview.Time.TextBrdClr", &TSettingsSnapshot::stPreview_timeTxtBrdClr},
    {"Mouse.Preview.Time.BgClr", &TSettingsSnapshot::stPreview_timeBgClr},
    {"Mouse.Preview.DetectFalsePositiveMovs.Step", &TSettingsSnapshot::stPreview_DFPM_Step},
    {"Seek.KeySeekItemIndex", &TSettingsSnapshot::stKeySeekItemIndex},
    {"Playlist.AddReplacing", &TSettingsSnapshot::stPlaylistAddReplacing},
    {"Playlist.DragToPL", &TSettingsSnapshot::stDragToPL},
    {"Playlist.SearchTimeOut", &TSettingsSnapshot::stSearchTimeOut},
    {"Nastr.Pl.Color", &TSettingsSnapshot::stPL_color},
    {"Nastr.SkinHotKey", &TSettingsSnapshot::stSkinHotKey},
    {"Nastr.Size.F6Width", &TSettingsSnapshot::stF6Width},
    {"ExtHotKey.GoWindow", &TSettingsSnapshot::stGoWindow},
    {"Nastr.ProcVolSpeed", &TSettingsSnapshot::stProcVolSpeed},
    {"Nastr.CountOnPause", &TSettingsSnapshot::stExitOnPause},
    {"Nastr.MinimizeAudioNotActive", &TSettingsSnapshot::stMinimizeAudioNotActive},
    {"Core.Battery.Trans", &TSettingsSnapshot::stBatteryTrans},
    {"Core.Battery.Pos", &TSettingsSnapshot::stBatteryPos},
    {"Core.Battery.Colors.Border", &TSettingsSnapshot::stBatteryBorder},
    {"Core.Battery.Colors.Back", &TSettingsSnapshot::stBatteryBack},
    {"Core.Battery.Colors.Low", &TSettingsSnapshot::stBatteryLow},
    {"Core.Battery.Colors.Middle", &TSettingsSnapshot::stBatteryMiddle},
    {"Core.Battery.Colors.Hight", &TSettingsSnapshot::stBatteryHigh},
    {"Core.Battery.LowLevel", &TSettingsSnapshot::stBatteryLowLevel},
    {"Core.Battery.HighLevel", &TSettingsSnapshot::stBatteryHighLevel},
    {"App.HttpDownloadTimeout", &TSettingsSnapshot::stHttpDownloadTimeout},
    {"Video.OnTop.Index", &TSettingsSnapshot::stOnTopIdx},
    {"Video.Renderer.Type", &TSettingsSnapshot::stRendererType},
    {"Video.MonitorForFullScr", &TSettingsSnapshot::stMonForFullScr},
    {"Video.Renderer.VMR.Surface", &TSettingsSnapshot::stRendVMRSur},
    {"Video.Renderer.Common.Resizer", &TSettingsSnapshot::stRendComRes},
    {"Video.Renderer.EVR.Bufs", &TSettingsSnapshot::stRendEvrBufs},
    {"Video.Renderer.Sync.LineDelta", &TSettingsSnapshot::stRendVidSyncLineDelta},
    {"Video.Renderer.Sync.ColDelta", &TSettingsSnapshot::stRendVidSyncColDelta},
    {"Video.AspectRatio", &TSettingsSnapshot::stVideoAspectRatio},
    {"Core.UpdateNotifySkipped", &TSettingsSnapshot::stUpdateNotifySkipped},
    {"Info.Width", &TSettingsSnapshot::stInfoWidth},
    {"Info.Height", &TSettingsSnapshot::stInfoHeight},
    {"Playlist.List.L_PL_Left", &TSettingsSnapshot::stPlManagerLeft},
    {"Playlist.List.L_PL_Top", &TSettingsSnapshot::stPlManagerTop},
    {"Playlist.List.L_PL_Width", &TSettingsSnapshot::stPlManagerWidth},
    {"Playlist.List.L_PL_Height", &TSettingsSnapshot::stPlManagerHeight},
    {"Subtitles.Texture.BufSz", &TSettingsSnapshot::stSubsTexBufSz},
    {"Subtitles.Texture.MaxRes", &TSettingsSnapshot::stSubsTexMaxRes},
    {"Subtitles.PicSize.Horiz", &TSettingsSnapshot::stSubsPicSzHor},
    {"Subtitles.PicSize.Vert", &TSettingsSnapshot::stSubsPicSzVer},
    {"Subtitles.PicSize.Resolution", &TSettingsSnapshot::stSubsPicSzRes},
    {"Subtitles.PicSize.W", &TSettingsSnapshot::stSubsPicSzW},
    {"Subtitles.PicSize.H", &TSettingsSnapshot::stSubsPicSzH},
    {"Subtitles.View.Border.Type", &TSettingsSnapshot::stSubsViewBrdType},
    {"Subtitles.View.Border.BWidth", &TSettingsSnapshot::stSubsViewBrdBW},
    {"Subtitles.View.Border.SDepth", &TSettingsSnapshot::stSubsViewBrdSD},
    {"Subtitles.View.Font.Size", &TSettingsSnapshot::stSubsFntSz},
    {"Subtitles.View.Font.ScaleX", &TSettingsSnapshot::stSubsFntScaleX},
    {"Subtitles.View.Font.ScaleY", &TSettingsSnapshot::stSubsFntScaleY},
    {"Subtitles.View.Align.Left", &TSettingsSnapshot::stSubsMarginL},
    {"Subtitles.View.Align.Right", &TSettingsSnapshot::stSubsMarginR},
    {"Subtitles.View.Align.Top", &TSettingsSnapshot::stSubsMarginT},
    {"Subtitles.View.Align.Bottom", &TSettingsSnapshot::stSubsMarginB},
    {"Sound.DefaultStream", &TSettingsSnapshot::stSoundDefaultStream},
    {"AudioSw.NormRegainStep", &TSettingsSnapshot::stAudioSw_NormRegainStep},
    {"AudioSw.NormRegainThreshold", &TSettingsSnapshot::stAudioSw_NormRegainThreshold},
    {"AudioSw.NormFactor", &TSettingsSnapshot::stAudioSw_NormFactor},
    {"AudioSw.AltNormAttackTime", &TSettingsSnapshot::stAudioSw_AltNormAttTime},
    {"AudioSw.AltNormReleaseTime", &TSettingsSnapshot::stAudioSw_AltNormRelTime},
    {"AudioSw.AltNormMaxAmplif", &TSettingsSnapshot::stAudioSw_AltNormMaxAmp},
    {"Codecs.CacheLen", &TSettingsSnapshot::stCodCacheLen},
    {"Codecs.MinQueueSize", &TSettingsSnapshot::stCodMinQueueSz},
    {"Codecs.MaxQueueSize", &TSettingsSnapshot::stCodMaxQueueSz},
    {"Codecs.MinQueuePackets", &TSettingsSnapshot::stCodMinQueuePkt},
    {"Codecs.MaxQueuePackets", &TSettingsSnapshot::stCodMaxQueuePkt},
    {"Codecs.UDP_MaxStoreSizeInMemory", &TSettingsSnapshot::stCodUDPMaxStore},
    {"Codecs.UDP_MinSecBeforePlay", &TSettingsSnapshot::stCodUDPMinSec},
    {"Codecs.MKV_MaxReadFailCount", &TSettingsSnapshot::stMKVMaxFailedCount},
    {"Radio.Net.QVBB_PrebufSz", &TSettingsSnapshot::stCodecs_QVBB_PrebufSz},
    {"Radio.Net.QVBB_BuffSz", &TSettingsSnapshot::stCodecs_QVBB_BuffSz},
    {"FrontEnd.Pos.Left", &TSettingsSnapshot::stPosLeft},
    {"App.ScreenShotFormat", &TSettingsSnapshot::stScreenShotFormat},
    {"FrontEnd.Pos.Top", &TSettingsSnapshot::stPosTop},
    {"FrontEnd.Pos.Right", &TSettingsSnapshot::stPosRight},
    {"FrontEnd.Pos.Bottom", &TSettingsSnapshot::stPosBottom},
    {"Nastr.EventOnPause", &TSettingsSnapshot::stEventOnPause},
};

// These texts are neither trimmed nor decoded. A folder stored in hex, such as Subtitles.LastDir,
// must go through a reader with HexStrToStr instead of a row here.
const TCopy<QString> kTextCopies[] = {
    {"Video.AspectRatioCustom", &TSettingsSnapshot::stVideoAspectRatioCustom},
    {"Playlist.PlaylistDir", &TSettingsSnapshot::stPlaylistDir},
    {"FrontEnd.OpenFolderDir", &TSettingsSnapshot::stOpenFolderDir},
    {"FrontEnd.MediaDir", &TSettingsSnapshot::stMediaDir},
    {"FrontEnd.Skin", &TSettingsSnapshot::stSkin},
    {"PlayList.Pos", &TSettingsSnapshot::stPlayListPos},
    {"PlayList.Size", &TSettingsSnapshot::stPlayListSize},
    {"FrontEnd.DVDFolder", &TSettingsSnapshot::stDvdFolder},
    {"DVD.Dir.DefDeviceCDDVD", &TSettingsSnapshot::stDvdDefDeviceCDDVD},
    {"DVD.Dir.DefDeviceBD", &TSettingsSnapshot::stDvdDefDeviceBD},
    {"DVD.Dir.DefDeviceACD", &TSettingsSnapshot::stDvdDefDeviceACD},
    {"DVD.Dir.src", &TSettingsSnapshot::stDvdDirSrc},
    {"FrontEnd.CaptionTagsFmt", &TSettingsSnapshot::stCaptionTagFmt},
    {"FrontEnd.PlaylistTagsFmt", &TSettingsSnapshot::stPlaylistTagFmt},
    {"Playlist.BackgroundColor", &TSettingsSnapshot::stPlaylistBackgroundClr},
    {"Playlist.LatestActivePlaylist", &TSettingsSnapshot::stLatestPlaylist},
    {"Playlist.UrlDecimal", &TSettingsSnapshot::stUrlDecimal},
    {"Playlist.ReportDir", &TSettingsSnapshot::stReportDir},
    {"OSD.InfoStr", &TSettingsSnapshot::stOsdInfoStr},
    {"OpenWin.Favorites.HistoryPathName", &TSettingsSnapshot::stHistoryPathName},
    {"OpenWin.Favorites.PathUserFavorites", &TSettingsSnapshot::stPathUserFavorites},
    {"Sound.OutDevice", &TSettingsSnapshot::stSoundOutDevice},
    {"App.ScreenShotTimestampInfo", &TSettingsSnapshot::stScreenShotTimestampInfo},
    {"Codecs.Tubes.Youtube.Resolver", &TSettingsSnapshot::stTubes_YoutubeResolver},
    {"AudioSw.Eq.Preset", &TSettingsSnapshot::stEqPreset},
    {"PLDir.LastOpenDir", &TSettingsSnapshot::stAdvDirLastOpenDir},
    {"PLDir.LastOpenFile", &TSettingsSnapshot::stAdvDirLastOpenFile},
    {"Radio.Play.LastPlayRadio", &TSettingsSnapshot::stLastPlayRadio},
    {"RadioStations.SearchTxt", &TSettingsSnapshot::stRadioSearchTxt},
    {"RadioStations.FlagRazdel", &TSettingsSnapshot::stRadioFlagRazdel},
    {"RadioStations.IceCast.URL", &TSettingsSnapshot::stRadioIceCastURL},
    {"RadioStations.RSDefDir", &TSettingsSnapshot::stRadioDefDir},
    {"RadioStations.EndDir", &TSettingsSnapshot::stRadioEndDir},
    {"Nastr.PL.HistoryDeleteFile", &TSettingsSnapshot::stHistoryDeleteFile},
    {"Video.Renderer.Sync.CycleDelta", &TSettingsSnapshot::stRendVidSyncCycleDelta},
    {"Video.Renderer.Sync.TargetOffset", &TSettingsSnapshot::stRendVidSyncTargetOffset},
    {"Video.Renderer.Sync.ControlLimit", &TSettingsSnapshot::stRendVidSyncCtrlLimit},
    {"Subtitles.View.Font.Name", &TSettingsSnapshot::stSubsFntName},
    {"Subtitles.View.Colors.Primary", &TSettingsSnapshot::stSubsClrPrim},
    {"Subtitles.View.Colors.Outline", &TSettingsSnapshot::stSubsClrOutl},
    {"Subtitles.View.Colors.Shadow", &TSettingsSnapshot::stSubsClrShad},
    {"Shaders.PreResize.Active", &TSettingsSnapshot::stShadersList},
    {"Codecs.Tubes.Youtube.PreferQuality", &TSettingsSnapshot::stTubes_YoutubePreferQuality},
    {"DVD.Langs.Menu", &TSettingsSnapshot::stDvdLangsMenu},
    {"DVD.Langs.Audio", &TSettingsSnapshot::stDvdLangsAudio},
    {"DVD.Langs.Subs", &TSettingsSnapshot::stDvdLangsSubs},
};

// Overwrites each listed member, whatever it held before. In st.*c.Member the dot binds tighter
// than the .* operator, so the pointer is taken from the row c and then applied to the snapshot.
void ReadCopies(TSettingsSnapshot& st, const TReader& r) {
    for (const auto& c : kBoolCopies)
        st.*c.Member = r.B(c.Key);
    for (const auto& c : kIntCopies)
        st.*c.Member = r.I(c.Key);
    for (const auto& c : kTextCopies)
        st.*c.Member = r.T(c.Key);
}

// Blanks and control characters off both ends.
QString TrimControls(const QString& s) {
    // Cuts every code unit up to the blank, thus also control characters that QString::trimmed
    // leaves, such as U+0001. In a text made of nothing else, begin runs up to end, the second
    // loop does not start, and the result is empty.
    qsizetype begin = 0, end = s.size();
    while (begin < end && s[begin].unicode() <= ' ')
        ++begin;
    while (end > begin && s[end - 1].unicode() <= ' ')
        --end;
    return s.mid(begin, end - begin);
}

void ReadFrontEnd(TSettingsSnapshot& st, const TReader& r) {
    // The limits are nearly the whole int range, so they serve to tame the text rather than to
    // restrict the size: "3000000000" does not fit an int and becomes 2147483646, and a text
    // without digits becomes 0.
    st.stMaxWidthResize = r.Clamped("OnOpen.MaxWidthResize", -2147483646, 2147483646);
    st.stMaxHeightResize = r.Clamped("OnOpen.MaxHeightResize", -2147483646, 2147483646);
    st.stMiddle_Wheel = r.I("FrontEnd.Tray.Middle_Wheel");
    st.TrayLC = r.I("FrontEnd.Tray.Left");
    st.TrayLDC = r.I("FrontEnd.Tray.LeftDbl");
    st.TrayMID = r.I("FrontEnd.Tray.Middle");
    // Negative times are raised to 0; there is no upper limit here.
    st.stHintsPause = std::max(r.I("FrontEnd.Hints.Pause"), 0);
    st.stHintsTime = std::max(r.I("FrontEnd.Hints.Time"), 0);
}

void ReadSeek(TSettingsSnapshot& st, const TReader& r) {
    // The lower limit of 1 keeps a stored 0 or a negative number from giving a step that goes
    // nowhere or backwards.
    st.stKeySeek = ClampInt(r.I("Seek.KeySeek"), 1, 3600);
    st.stKeyJump = ClampInt(r.I("Seek.KeyJump"), 1, 36000);
    st.stKeySeekTyp = r.Clamped("Seek.KeySeekTyp", 0, 1);
    // Needs both parts: the list of steps must have content and its switch must be on. An enabled
    // but empty list counts as no menu.
    st.stFrameStepMenu =
        !r.T("Popup.QVC_SEEK_FRAME_STEP.Items").isEmpty() && r.B("Popup.QVC_SEEK_FRAME_STEP.Enabl");
    st.stTypSearch = r.Clamped("OnOpen.TypSearch", 0, 2);
    st.stGlobalOpenWinNew = r.Clamped("Nastr.GlobalOpenWinNew", 0, 4);
}

// Every "Popup.<name>.Items" the store holds, and whether its "Popup.<name>.Enabl" is on; the store's
// keys are without regard to case, so the names are kept in capitals.
void ReadPopupLists(TSettingsSnapshot& st, const TReader& r, const TCorePrefs& prefs) {
    // Built once, on the first call, and reused by later loads. The name is one run of word
    // characters, so a key with a further dot between "Popup." and ".Items" does not match.
    static const QRegularExpression itemsKey(QStringLiteral(R"(^Popup\.(\w+)\.Items$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // A load can run again on the same snapshot. Without clearing, a list that has since left the
    // store would stay in the map and in the set of enabled ones.
    st.stPopupItems.clear();
    st.stPopupEnabled.clear();
    for (const QString& key : prefs.Keys()) {
        const QRegularExpressionMatch m = itemsKey.match(key);
        if (!m.hasMatch())
            continue;
        // The name is used in the spelling of the stored key to build the ".Enabl" key, but goes
        // into the map and the set in capitals. Look both up with a name in capitals.
        const QString name = m.captured(1);
        st.stPopupItems.insert(name.toUpper(), r.T(key));
        if (r.B("Popup." + name + ".Enabl"))
            st.stPopupEnabled.insert(name.toUpper());
    }
}

// Reads the mouse page: areas, preview, button and wheel actions, and the small time line.
// Switches set here steer later steps of UpdateSettings: stGlobal and stExpertHotKey decide on two
// further loads, stEnableReg on the regulator's settings, and stMinTL on what ApplyToWindow shows.
void ReadMouse(TSettingsSnapshot& st, const TReader& r) {
    st.mx[0] = "0";
    // The four texts are put together from two percentages: with DxL 30 and DxR 20 they are "0",
    // "30%", "-20%" and "-1". The second group below is built the same way from DyT and DyB.
    st.mx[1] = r.T("Mouse.AreaSize.DxL") + "%";
    st.mx[2] = "-" + r.T("Mouse.AreaSize.DxR") + "%";
    st.mx[3] = "-1";
    st.my[0] = "0";
    st.my[1] = r.T("Mouse.AreaSize.DyT") + "%";
    st.my[2] = "-" + r.T("Mouse.AreaSize.DyB") + "%";
    st.my[3] = "-1";
    st.stGlobal = r.B("Mouse.Area.Global");
    st.stExpertHotKey = r.B("ExtHotKey.ExpertHotKey");
    // The key that switches the expert keys on works while they are off.
    st.stHotKeyEnableExpert = r.I("ExtHotKey.HotKeyEnableExpert");
    st.stPreview_KeyFrame = st.varPreview_KeyFrame = r.B("Mouse.Preview.KeyFrame");
    // The three preview steps share the range 10..300000, so a stored 0 becomes 10.
    st.stShiftDeltaPreview = std::clamp(r.I("Mouse.Preview.ShiftDeltaPreview"), 10, 300000);
    st.stCtrlDeltaPreview = std::clamp(r.I("Mouse.Preview.CtrlDeltaPreview"), 10, 300000);
    st.stAltDeltaPreview = std::clamp(r.I("Mouse.Preview.AltDeltaPreview"), 10, 300000);
    st.stMousePreviewWinW = std::clamp(r.I("Mouse.Preview.WinW"), 50, 4096);
    st.stMousePreviewWinH = std::clamp(r.I("Mouse.Preview.WinH"), 30, 4096);
    st.stPreviewFontSize = std::clamp(r.I("Mouse.Preview.Time.FontSize"), 4, 72);
    // Two sets of three steps are stored side by side and the snapshot holds the chosen one. Any
    // value of Shema other than 0 picks the set of Shema1; stTLDelta2 then comes from
    // "Mouse.AreaTL.Shema1_Delta2".
    const QString schema =
        r.I("Mouse.AreaTL.Shema") != 0 ? "Mouse.AreaTL.Shema1_Delta" : "Mouse.AreaTL.Shema0_Delta";
    st.stTLDelta1 = r.I(schema + "1");
    st.stTLDelta2 = r.I(schema + "2");
    st.stTLDelta3 = r.I(schema + "3");
    st.stMouseLeft = r.I("Mouse.Left");
    st.stMouseLeftDbl = r.I("Mouse.LeftDbl");
    st.stMouseMiddle = r.I("Mouse.Middle");
    st.stMouseRight = r.I("Mouse.Right");
    // The index is a bit mask: 1 for Alt, 2 for Ctrl, 4 for Shift, the same bits that WheelIndex
    // gives. Index 5 therefore holds the action stored under "Mouse.WheelAltShift". Change the two
    // functions and this loop together.
    for (int i = 0; i < 8; ++i)
        st.stWheelAction[i] = r.I(WheelPrefKey(i & 1, i & 2, i & 4));
    // The numbers in these keys start at 0, so index and key agree without an offset.
    for (int k = 0; k < 15; ++k)
        st.stWheelOpts[k] = r.B("Mouse.WheelOpts.Wheel" + QString::number(k));
    st.stWheelDeltaZoom = r.IntOr("Mouse.WheelChange.DeltaZoom", 5, 1, 100);
    // The ranges of the two limits do not meet: the upper one is at least 110 and the lower one at
    // most 100, so the zoom range cannot turn over. ReadRegSettings reads the same two keys into
    // MaxZoom and MinZoom as they are stored.
    st.stWheelMaxZoom = r.IntOr("Mouse.WheelChange.MaxZoom", 300, 110, 500);
    st.stWheelMinZoom = r.IntOr("Mouse.WheelChange.MinZoom", 100, 50, 100);
    st.stMinimizeToTray = std::clamp(r.I("FrontEnd.MinimizeToTray"), 0, 3);
    st.stAreaLeft = r.I("Mouse.Area.AreaLeft");
    st.stAreaTop = r.I("Mouse.Area.AreaTop");
    st.stAreaRight = r.I("Mouse.Area.AreaRight");
    st.stAreaLeftTopN = r.I("Mouse.Area.AreaLeftTopN");
    st.stAreaRightTopN = r.I("Mouse.Area.AreaRightTopN");
    st.stEnableReg = r.B("Mouse.Reg.EnableReg");
    st.stMinTL = r.B("Mouse.Area.MinTL");
    // These two flags have no key; each load sets them to true again.
    st.flagTL = true;
    st.stMinTLWindow = true;
}

// Besides filling fields, this writes corrected values back, which is why it takes the store next
// to the reader. It needs stGetPrefsDir to be set already, because the history path and the
// favourites file fall back on it.
void ReadOSDAndLists(TSettingsSnapshot& st, TReader& r, TCorePrefs& prefs) {
    // Stored in minutes and kept in milliseconds, from one minute to an hour: 5 gives 300000. The
    // product is formed in 64 bits, since 40000 minutes would already exceed an int.
    st.stMinDuration = int(std::clamp<qint64>(qint64(r.I("OSD.Info.MinDuration")) * 60000, 60000, 3600000));
    st.stShowChapterPos = r.B("OSD.ShowChapterPos");
    // The store says that the background has a colour, the field that it is transparent, so the
    // sense is turned round.
    st.stOSDBGIsTrans = !r.B("OSD.BG.IsColor");
    st.stOSDEnabled = r.B("OSD.Enabled");
    st.stOSDWithVideo = r.B("OSD.WithVideo");
    st.stShad = r.B("OSD.Shadow.Use");
    st.stAA = r.B("OSD.Info.Antialiasing");
    st.stOSDUseSkinColor = r.B("OSD.UseSkinColor");
    // Trimmed first, so that a name made of blanks also falls back to Arial.
    st.stFntFam = r.T("OSD.Info.Font.Family").trimmed();
    if (st.stFntFam.isEmpty())
        st.stFntFam = "Arial";
    st.stFntSz = ClampInt(r.I("OSD.Info.Font.Size"), 1, 255);
    st.stFntBld = r.B("OSD.Info.Font.Bold");
    st.stOSDDur = ClampInt(r.I("OSD.Info.Duration"), 0, 600);
    st.stOSDPos = ClampInt(r.I("OSD.Info.Pos"), 0, 5);
    st.stFntClr = r.I("OSD.Info.Font.Color");
    st.stClr = r.I("OSD.BG.Color");
    st.stShadClr = r.I("OSD.Shadow.Color");
    st.stOLClr = r.I("OSD.Outline.Color");
    st.stSearchBoxVisible = r.B("Playlist.SearchBoxVisible");
    st.stSortTyp = std::clamp(r.I("History.SortTyp"), 1, 12);
    // The raw number is kept for the comparison below, so the store is written only when the clamp
    // changed something: 5 becomes 10 and is stored back, 600 is left alone.
    const int watched = r.I("History.PlayTimeHistory");
    st.stPlayTimeHistory = std::clamp(watched, 10, 3600);
    if (st.stPlayTimeHistory != watched)
        prefs.WriteInteger("History.PlayTimeHistory", st.stPlayTimeHistory);
    // The text must have the shape "mm:ss", five characters with the colon in the middle. A text
    // of another shape is replaced, in the store as well; the digits themselves are not tested
    // here.
    QString shortTime = r.T("History.Razdel.MaxShortTime");
    if (shortTime.size() != 5 || shortTime[2] != ':') {
        shortTime = "30:00";
        prefs.WriteString("History.Razdel.MaxShortTime", shortTime);
    }
    st.stHistoryPath = TrimControls(r.T("History.HistoryPath"));
    if (st.stHistoryPath.isEmpty())
        st.stHistoryPath = st.stGetPrefsDir;
    // The folder and the file name are joined without a separator because MyPath has already ended
    // a non-empty stGetPrefsDir with a slash.
    st.stFavoriteName = r.T("OpenWin.Favorites.FavoriteName");
    if (st.stFavoriteName.isEmpty())
        st.stFavoriteName = st.stGetPrefsDir + "Favorite.ini";
    // Minutes and seconds are cut out by position and added as milliseconds: "30:00" gives 1800000
    // and "02:30" gives 150000. A part without digits counts as 0. The sum is formed in 64 bits
    // and clamped before it is narrowed to int.
    st.stShortDur =
        int(std::clamp<qint64>(qint64(MyStrToInt(shortTime.left(2), -2147483646, 2147483646)) * 60000 +
                                   qint64(MyStrToInt(shortTime.mid(3, 2), -2147483646, 2147483646)) * 1000,
                               std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ReadPlaylist(TSettingsSnapshot& st, const TReader& r) {
    st.stPlaylistTags = r.B("Playlist.Tags");
    st.stProcessAudioFiles = r.B("OnOpen.ProcessAudioFiles");
    st.stSortFilesOnAdd = r.I("Playlist.SortFilesOnAdd");
    st.stPlaylistStrikeOutDeleted = r.B("Playlist.StrikeOutDeleted");
    st.stPlaylistShowNumbers = r.B("Playlist.ShowNumbers");
    st.stPlaylistShowDuration = r.B("Playlist.ShowDuration");
    st.stPlaylistFontName = r.T("Playlist.Font.Name");
    // A stored size of 0 becomes 1. The colours that follow stay texts and are not checked here.
    st.stPlaylistFontSize = ClampInt(r.I("Playlist.Font.Size"), 1, 200);
    st.stPlaylistFontBold = r.B("Playlist.Font.Bold");
    st.stPlaylistTextClr = r.T("Playlist.Font.Color");
    st.stPlaylistPlayingClr = r.T("Playlist.PlayingFileColor");
    st.stPlaylistSelectionClr = r.T("Playlist.SelectionColor");
    st.stPlaylistRepeatClr = r.T("Playlist.RepeatFileColor");
    st.stPlaylistDeletedClr = r.T("Playlist.DeletedFileColor");
    st.stPlaylistBookmarkClr = r.T("Playlist.BookmarkColor");
    st.stPlaylistBookmarkActiveClr = r.T("Playlist.BookmarkActiveColor");
}

// The skin the video look wears; the built-in one when none is named.
QString VideoSkin(const TReader& r) {
    // Shared by the full load and ReadStartUpSettings, so that both settle on the same skin when
    // the key is empty.
    const QString skin = r.T("Nastr.Skin.SkinV");
    return skin.isEmpty() ? QStringLiteral("<QVOmega>") : skin;
}

void ReadWindowSizes(TSettingsSnapshot& st, TReader& r, TCorePrefs& prefs) {
    st.SizeSleep = r.I("Nastr.SizeSleep");
    // A value outside 1..10000 takes the default instead of the nearest limit: 20000 gives 1000,
    // not 10000.
    if (st.SizeSleep <= 0 || st.SizeSleep > 10000)
        st.SizeSleep = 1000;
    st.stMinAudioList = r.B("Nastr.Skin.MinAudioList");
    // Running several instances rules out the small audio list. The switch is turned off in the
    // store too, so that another reader of the key sees what the snapshot holds. The key is read
    // directly because this function does not rely on the copied field.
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
    st.stSkinV = VideoSkin(r);
    st.stOnlyOneOpenFile = r.B("OnOpen.OnlyOneOpenFile");
    prefs.WriteBool("OnOpen.OnlyOneOpenFile", st.stOnlyOneOpenFile);
    // PL_MIN_WIDTH and the two widths below build on stMinWidthPL, so its own line must come
    // first. With a minimum of 200, a stored width of 150 becomes 200 and one of 260 stays.
    st.PL_MIN_WIDTH = st.stMinWidthPL;
    st.predWidthPLOkno = std::max(r.I("Nastr.Size.WidthPLOkno"), st.stMinWidthPL);
    st.predWidthPLFS = std::max(r.I("Nastr.Size.WidthPLFS"), st.stMinWidthPL);
    // Clamped while still an int; narrowed first, 300 would wrap to 44 and pass as a valid size.
    st.stPlayListAudioFontSize = quint8(std::clamp(r.I("Nastr.Pl.PlayListAudioFontSize"), 7, 30));
    st.stPlayListTypLoad = std::clamp(r.I("Nastr.PL.PlayListTypLoad"), 0, 2);
}

// Fields the load derives from one key each; a write by that key alone reads it again the same way.
void ReadPitch(TSettingsSnapshot& st, const TReader& r) {
    st.stRendPitchList = st.pitchList = r.I("Video.PitchList");
}
void ReadVolume(TSettingsSnapshot& st, const TReader& r) {
    // The upper limit is a setting itself. ReadPlayback therefore reads MAX_VOLUME before it runs
    // this, and a write of Sound.Volume alone is held to the limit that the snapshot already has.
    st.stVolume = std::clamp(r.I("Sound.Volume"), 0, st.MAX_VOLUME);
}
void ReadMaxSpeedMiddle(TSettingsSnapshot& st, const TReader& r) {
    st.MaxSpeedMiddle = r.Clamped("Nastr.MaxSpeedMiddle", 20, 1990);
}
void ReadSpeedPlayRate(TSettingsSnapshot& st, const TReader& r) {
    // Raises 0 and negative numbers to 1, so the rate read here is a positive number; there is no
    // upper limit.
    st.stSpeedPlayRate = std::max(r.I("Video.SpeedPlayRate"), 1);
}
void ReadNormaliser(TSettingsSnapshot& st, const TReader& r) {
    st.stAudioSw_Norm = r.Clamped("AudioSw.Norm", 0, 4);
}
// The sound window's time shift, in its spin box's range.
void ReadShift(TSettingsSnapshot& st, const TReader& r) {
    st.stAudioSw_Shift = r.Clamped("AudioSw.Shift", -32767, 32767);
}
void ReadBoost(TSettingsSnapshot& st, const TReader& r) {
    st.stAudioSw_Boost = r.Clamped("AudioSw.Boost", 0, 50);
}
// The pictures page and the thumbnail window store these one by one.
void ReadShots(TSettingsSnapshot& st, const TReader& r) {
    // A write to any of these five keys runs the whole group again. That is harmless, since the
    // four others are read from the store unchanged.
    st.stScreenShotQuality = r.Clamped("App.ScreenShotQuality", 0, 100);
    st.stScreenShotPacksCount = r.Clamped("App.ScreenShotPacks_Count", 1, 100);
    st.stThumbnailsRows = r.Clamped("Thumbnails.Rows", 1, 30);
    st.stThumbnailsCols = r.Clamped("Thumbnails.Cols", 1, 30);
    st.stThumbnailsWidth = r.Clamped("Thumbnails.Width", 160, 8000);
}
// The sound page and the sound window store the equaliser band by band.
void ReadEqualiser(TSettingsSnapshot& st, const TReader& r) {
    st.stEqEnabled = r.B("AudioSw.Eq.Enabled");
    // The bands count from 0 and their keys from 1: stEqBands[0] comes from "AudioSw.Eq.B1",
    // stEqBands[9] from "AudioSw.Eq.B10". The levels are taken as stored.
    for (int i = 0; i < 10; ++i)
        st.stEqBands[i] = r.I("AudioSw.Eq.B" + QString::number(i + 1));
}
void ReadSubtitleAnchor(TSettingsSnapshot& st, const TReader& r) {
    // Nine positions, counted from 1; a stored 0 becomes 1.
    st.stSubsMarginPos = r.Clamped("Subtitles.View.Align.Pos", 1, 9);
}
// The subtitle pickers keep their folder hex-coded.
void ReadSubtitleFolder(TSettingsSnapshot& st, const TReader& r) {
    st.stSubsLastDir = TSystemHelper::HexStrToStr(r.T("Subtitles.LastDir"));
}
void ReadSubtitleCharset(TSettingsSnapshot& st, const TReader& r) {
    st.stSubsFntCh = r.Clamped("Subtitles.View.Font.Charset", 0, 255);
}
// The timing as numbers and as the texts typed; an empty text stays at its default.
void ReadSubtitleTiming(TSettingsSnapshot& st, const TReader& r) {
    // One key fills two members. The default goes to the text alone; the number stays what the
    // store gives for the key read as an integer.
    const auto read = [&r](const char* key, int& value, QString& text, const char* def) {
        value = r.I(key);
        text = r.T(key);
        if (text.isEmpty())
            text = QLatin1String(def);
    };
    read("Subtitles.View.Timing.Delay", st.stSubsDelay, st.stSubsDelayText, "0");
    read("Subtitles.View.Timing.SpdSubs", st.stSubsSpdSubs, st.stSubsSpdSubsText, "1000");
    read("Subtitles.View.Timing.SpdVid", st.stSubsSpdVid, st.stSubsSpdVidText, "1000");
}

// Ties a key to the reader that derives its field. The function pointer allows just a snapshot and
// a reader, so a function that also writes to the store does not fit into this table.
struct TDerived {
    const char* Key;
    void (*Read)(TSettingsSnapshot&, const TReader&);
};
// ReadPlayback runs the rows from top to bottom during a full load, and StoreSettingByKey looks up
// a single key. Several keys may name one reader; keep such rows next to each other, because the
// full load skips a reader only when the row before had the same one. A new setting with a range
// needs a row here if it is to follow a write by key.
const TDerived kDerived[] = {{"Video.PitchList", ReadPitch},
                             {"Sound.Volume", ReadVolume},
                             {"Nastr.MaxSpeedMiddle", ReadMaxSpeedMiddle},
                             {"Video.SpeedPlayRate", ReadSpeedPlayRate},
                             {"AudioSw.Norm", ReadNormaliser},
                             {"AudioSw.Boost", ReadBoost},
                             {"AudioSw.Shift", ReadShift},
                             {"Subtitles.View.Align.Pos", ReadSubtitleAnchor},
                             {"Subtitles.View.Font.Charset", ReadSubtitleCharset},
                             {"Subtitles.View.Timing.Delay", ReadSubtitleTiming},
                             {"Subtitles.View.Timing.SpdSubs", ReadSubtitleTiming},
                             {"Subtitles.View.Timing.SpdVid", ReadSubtitleTiming},
                             {"Subtitles.LastDir", ReadSubtitleFolder},
                             {"AudioSw.Eq.Enabled", ReadEqualiser},
                             {"AudioSw.Eq.B1", ReadEqualiser},
                             {"AudioSw.Eq.B2", ReadEqualiser},
                             {"AudioSw.Eq.B3", ReadEqualiser},
                             {"AudioSw.Eq.B4", ReadEqualiser},
                             {"AudioSw.Eq.B5", ReadEqualiser},
                             {"AudioSw.Eq.B6", ReadEqualiser},
                             {"AudioSw.Eq.B7", ReadEqualiser},
                             {"AudioSw.Eq.B8", ReadEqualiser},
                             {"AudioSw.Eq.B9", ReadEqualiser},
                             {"AudioSw.Eq.B10", ReadEqualiser},
                             {"App.ScreenShotQuality", ReadShots},
                             {"App.ScreenShotPacks_Count", ReadShots},
                             {"Thumbnails.Rows", ReadShots},
                             {"Thumbnails.Cols", ReadShots},
                             {"Thumbnails.Width", ReadShots}};

void ReadNastr(TSettingsSnapshot& st, TReader& r, TCorePrefs& prefs) {
    // Stored in thousands and held at 10000 at most: 3 gives 3000, a negative number gives 0, and
    // 12 gives 10000 while the store is corrected to 10.
    const int deltaPos = r.I("Nastr.DeltaPos");
    if (deltaPos > 9) {
        st.stDeltaPos = 10000;
        prefs.WriteInteger("Nastr.DeltaPos", 10);
    } else {
        st.stDeltaPos = std::max(deltaPos * 1000, 0);
    }
    st.stSkinDouble = r.T("Nastr.Skin.SkinDouble");
    // The switch has no key of its own: a second skin counts as enabled when it has a name.
    st.stEnableSkinDouble = !st.stSkinDouble.isEmpty();
    const int active = r.I("Nastr.Skin.NumActiveSkin");
    // The number must be 1 or 2; everything else means the first skin. It is tested before the
    // narrowing, so 257 cannot slip through as 1.
    st.stNumActiveSkin = active == 1 || active == 2 ? quint8(active) : 1;
    st.stPauseDeActivation = r.B("Nastr.PauseDeActivation");
    st.stPlusDelay = std::clamp(r.I("Nastr.PlusDelay"), 0, 255);
    st.CyclicRestart = r.Clamped("Nastr.CyclicRestart", 0, 1800);
    // 0 stays 0, but the values 1 to 9 are lifted to 10, so the smallest positive value is 10. A
    // stored 7 gives 10, a stored 45 stays.
    if (st.CyclicRestart >= 1 && st.CyclicRestart <= 9)
        st.CyclicRestart = 10;
}

void ReadHistoryDefaults(TSettingsSnapshot& st, const TReader& r) {
    st.stDefaultInPLComent = std::clamp(r.I("History.Razdel.DefaultInPLComent"), 0, 6);
    st.stDefaultAudioComent = std::clamp(r.I("History.Razdel.DefaultAudioComent"), 0, 6);
    st.stDefaultShortComent = std::clamp(r.I("History.Razdel.DefaultShortComent"), 0, 6);
}

// The columns of the history window whose widths it stores.
const char* const kHistoryColumns[12] = {"ColN",        "ColRazdel",   "ColFName", "ColPrim",
                                         "ColEndPlay1", "ColEndPlay2", "ColProsm", "ColDur",
                                         "ColSize",     "ColCount",    "ColExt",   "ColFPatch"};

// Loads the state of the history window. Texts of marks with a wrong length are replaced as a
// whole, since their characters are meant by position. The replacements stay in the snapshot; the
// store is not written here.
void ReadHistoryWindow(TSettingsSnapshot& st, const TReader& r) {
    st.stHistoryColors = r.B("History.EnableHistoryColor");
    st.stHistoryProsmType = r.B("History.ProsmType");
    st.stHistoryMaxDay = std::clamp(r.I("History.MaxDay"), 0, 999);
    st.stHistoryAskSort = r.B("History.AskSort");
    st.stHistorySaveFilter = r.B("History.SaveFilter");
    st.stHistoryFontSize = std::clamp(r.I("History.HFontSize"), 8, 24);
    st.stHistoryFontBold = r.B("History.HFontBold");
    const int typ = r.I("History.TypFilter");
    // A number outside 0..13 falls back to 0 instead of the nearest limit, so 20 does not turn
    // into filter 13.
    st.stHistoryTypFilter = typ >= 0 && typ <= 13 ? typ : 0;
    st.stHistoryFilterEnable = r.T("History.FilterEnable");
    // Exactly 14 marks are required, as many as there are filter texts below. A shorter or longer
    // text is replaced by fourteen times '1'.
    if (st.stHistoryFilterEnable.size() != 14)
        st.stHistoryFilterEnable = QString(14, '1');
    for (int k = 0; k < 14; ++k)
        st.stHistoryFilterText[k] = r.T("History.Filters.Item" + QString::number(k + 1));
    st.stHistoryColumnsVisible = r.T("History.ColumnsVisible");
    // Thirteen marks are required here, while twelve widths are read below; do not derive one
    // count from the other.
    if (st.stHistoryColumnsVisible.size() != 13)
        st.stHistoryColumnsVisible = QString(13, '1');
    for (int k = 0; k < 12; ++k)
        st.stHistoryColWidth[k] = r.I(QStringLiteral("History.Columns.") + kHistoryColumns[k]);
    st.stHistoryLeft = r.I("History.HLeft");
    st.stHistoryTop = r.I("History.HTop");
    // The size has a lower limit of 400 by 200, but the position above is taken as stored,
    // negative coordinates included.
    st.stHistoryWidth = std::max(r.I("History.HWidth"), 400);
    st.stHistoryHeight = std::max(r.I("History.HHeight"), 200);
    // The colours count from 0 although their keys count from 1: the colour of category 3 is at
    // index 2. FilterDir and RazdelText, filled by ReadHistoryCategories, are indexed by the
    // category's number itself.
    for (int k = 0; k < 7; ++k)
        st.stHistoryCategoryColor[k] = r.I("History.Razdel.Color" + QString::number(k + 1));
    for (int k = 0; k < 3; ++k) {
        st.stHistoryLastDays[k] = r.I("History.LastDays.LastDays" + QString::number(k + 1));
        st.stHistoryDaysColor[k] = r.I("History.LastDays.Color" + QString::number(k + 1));
    }
    st.stHistoryDurMinViewColor = r.I("History.Color.DurMinViewColor");
    st.stHistoryDeletedColor = r.I("History.Color.DeleteFileFontColor");
    st.stHistoryDeletedBrush = r.I("History.Color.DeleteFileBrushColor");
    st.stHistoryCursorColorAll = r.I("History.Color.CursorColorAll");
    st.stHistoryCursorColorSelect = r.I("History.Color.CursorColorSelect");
    st.stHistoryGridColor = r.I("History.Color.GridColor");
    st.stHistoryGridFontColor = r.I("History.Color.GridFontColor");
}

void ReadFolderView(TSettingsSnapshot& st, const TReader& r) {
    st.stMinCountItemDir = std::clamp(r.I("PLDir.MinCountItemDir"), 0, 99);
    st.stAdvDirShowDelBut = r.B("PLDir.ShowDelBut");
    st.stAdvDirPnLeftW = std::max(r.I("PLDir.PnLeftW"), 1);
    // The index equals the number in the key here, so element 0 is not filled.
    for (int i = 1; i <= 9; ++i)
        st.stAdvDirUserColor[i] = r.I("PLDir.UserColor.Color" + QString::number(i));
    // Unlike the nine colours above, these two arrays count from 0: index 0 belongs to
    // "PLDir.LastDays1" and "PLDir.Color1". The days are held to 0..3660.
    for (int i = 0; i < 3; ++i) {
        st.stAdvDirLastDays[i] = std::clamp(r.I("PLDir.LastDays" + QString::number(i + 1)), 0, 3660);
        st.stAdvDirAgeColor[i] = r.I("PLDir.Color" + QString::number(i + 1));
    }
    st.stUSLeft = r.I("OnUserSize.USLeft");
    st.stUSTop = r.I("OnUserSize.USTop");
    st.stUSWidth = r.I("OnUserSize.USWidth");
    st.stUSHeight = r.I("OnUserSize.USHeight");
    st.stUSPLWidth = r.I("OnUserSize.USPLWidth");
    st.stUSPnLeftW = std::max(r.I("OnUserSize.USPnLeftW"), 1);
}

// Reads the store and writes nothing to it, so it can run on its own between full loads, as
// UpdateSchedulerSettings does. The hour comes from the caller, which keeps the clock out of the
// load.
void ReadScheduler(TSettingsSnapshot& st, const TReader& r, int currentHour) {
    st.stShowPLEnd = r.B("FrontEnd.ShowPLEnd");
    st.stPlaylistOnPlayListEnd = r.I("Playlist.OnPlayListEnd");
    st.stSchedulerPowerOffEnabled = r.B("Scheduler.PowerOff.Enabled");
    st.stSchedulerPowerOffOnFileEnd = r.B("Scheduler.PowerOff.OnFileEnd");
    st.stSchedulerPowerOffAction = r.I("Scheduler.PowerOff.Action");
    st.stSchedulerPowerOffCond = r.I("Scheduler.PowerOff.Cond");
    st.stSchedulerPowerOffMode = r.I("Scheduler.PowerOff.Mode");
    st.stSchedulerClockTime = r.B("Scheduler.PowerOff.TimeType");
    // Hour and minute are indexes and stay unclamped on purpose of their later use:
    // TSchedulerState::Restore takes an index outside 0..23 or 0..11 as no choice, and a clamp
    // here would turn it into a real time.
    st.stSchedulerPowerOffHour = r.I("Scheduler.PowerOff.Hour");
    st.stSchedulerPowerOffMin = r.I("Scheduler.PowerOff.Min");
    st.stSchedulerAlarmaHour = r.I("Scheduler.Alarma.Hour");
    st.stSchedulerAlarmaMin = r.I("Scheduler.Alarma.Min");
    st.stSchedulerTimeKind = r.B("Scheduler.PowerOff.TimeKind");
    st.stSchedulerSaveState = r.B("Scheduler.SaveState");
    st.stSchedulerAlarmaEnabled = r.B("Scheduler.Alarma.Enabled");
    st.stAlarmPlayFile = r.T("Scheduler.Alarma.PlayFile");
    st.stAlarmFromPlaylistFile = r.T("Scheduler.Alarma.FromPlaylistFile");
    st.stAlarmDoVolume = r.B("Scheduler.Alarma.DoVolume");
    st.stAlarmVolume = r.I("Scheduler.Alarma.Volume");
    // For the alarm's text the indexes are clamped, so a time comes out even without a choice. The
    // minute index counts steps of five: hour 7 and index 7 give " 07:35", with a leading blank,
    // and -1 for both gives " 00:00".
    const int hour = std::clamp(r.I("Scheduler.Alarma.Hour"), 0, 23);
    const int minute = std::clamp(r.I("Scheduler.Alarma.Min"), 0, 11) * 5;
    st.stTimeAlarma = " " + VedNol(QString::number(hour)) + ":" + VedNol(QString::number(minute));
    st.stEveryHour = r.B("Scheduler.Alarma.EveryHour");
    // The remembered hour is set only when the hourly signal is on; otherwise oldH keeps what it
    // had.
    if (st.stEveryHour)
        st.oldH = currentHour;
}

// The seven history categories: a category still named by its placeholder ("#3" in the third) takes
// the language's default name, which is stored back.
void ReadHistoryCategories(TSettingsSnapshot& st, const TReader& r, TCorePrefs& prefs,
                           const TSnapshotContext& context) {
    for (int i = 1; i <= 7; ++i) {
        // This number makes up the keys, the placeholder and the array index alike, so element 0
        // of both arrays is not filled.
        const QString n = QString::number(i);
        st.FilterDir[i] = r.I("History.Razdel.Filter" + n);
        st.RazdelText[i] = TSystemHelper::HexStrToStr(r.T("History.Razdel.Text_h" + n));
        // The comparison is made on the decoded text, and the default is coded again before it is
        // stored. Without a language function the placeholder stays, in the snapshot and in the
        // store, and a later load that has one can still replace it.
        if (st.RazdelText[i] == "#" + n && context.Lang) {
            st.RazdelText[i] = context.Lang("History.DefaultRazdelName" + n);
            prefs.WriteString("History.Razdel.Text_h" + n, TSystemHelper::StrToHexStr(st.RazdelText[i]));
        }
    }
}

// Loads sound, playback and recording settings. The volume limit is read at the top, because the
// run over kDerived that follows clamps the volume to it; moving that line below the loop would
// clamp to the limit of the previous load.
void ReadPlayback(TSettingsSnapshot& st, const TReader& r) {
    // The angles have no key: each load sets them back to 0.
    st.stAngleX = st.stAngleY = st.stAngleZ = 0;
    st.stCodecs_QVBB_MidiSfPath = TSystemHelper::HexStrToStr(r.T("Sound.MidiSoundfontsPath"));
    st.stAudioSw_Enabled = r.B("AudioSw.Enabled");
    st.MAX_VOLUME = r.Clamped("Sound.max_Volume", 100, 500);
    st.max_Boost = r.Clamped("Sound.max_Boost", 0, 50);
    st.stEnable_Boost = r.B("Sound.Enable_Boost");
    st.UpdateVolumeExt();
    // The volume after its range. The equaliser's keys share one reader: it runs once.
    void (*last)(TSettingsSnapshot&, const TReader&) = nullptr;
    for (const TDerived& d : kDerived) {
        if (d.Read != last)
            d.Read(st, r);
        last = d.Read;
    }
    st.stMediaHistoryMax = std::max(r.I("MediaHistory.Max"), 0);
    // The folder is decoded from hex before the test, so an empty result falls back to the
    // preferences folder, which UpdateSettings has set by then.
    st.stRrSavePath = TSystemHelper::HexStrToStr(r.T("Radio.Recording.SavePath"));
    if (st.stRrSavePath.isEmpty())
        st.stRrSavePath = st.stGetPrefsDir;
    // Kept in capitals, so code that looks for marks in the template has to look for capitals.
    st.stRrFNTemplate = r.T("Radio.Recording.FNTemplate").toUpper();
    // Trimmed before MyPath adds the slash, as a trailing blank would otherwise end up inside the
    // path. An empty path stays empty.
    st.stRadioPlayPath = MyPath(TSystemHelper::HexStrToStr(r.T("Radio.Play.PlayPath")).trimmed());
    st.stAdvDirMyPath = TSystemHelper::HexStrToStr(r.T("PLDir.MyPath"));
    st.stAdvDirFilter = r.Clamped("PLDir.Filtr", 0, 4);
    st.stUseBytes = std::max(r.I("Media.UseBytes"), 1024);
    st.stScreenShotDir = TSystemHelper::HexStrToStr(r.T("App.ScreenShotDir"));
    // An address made of blanks becomes empty here, and the update check then finds no address to
    // ask.
    st.stUpdateCheckAddress = r.T("Core.UpdateCheckAddress").trimmed();
    st.stCodecs_SCConnTimeOut = r.Clamped("Codecs.SC_Conn_TimeOut", 100, 600000);
    st.stVolumeStep = r.Clamped("Sound.VolumeStep", 1, 100);
    st.stCodecs_SCReadTimeOut = r.Clamped("Codecs.SC_Read_TimeOut", 500, 60000);
    st.stMinMediaDur = r.Clamped("Media.MinMediaDur", 0, 86400);
    st.stPitchDelta = ClampInt(r.I("Video.PitchDelta"), 1, 100);
    const int mediaMaxCount = r.I("Media.MaxCount");
    // 0 and negative numbers take the default that a fresh TMediaSettingsOptions carries, so this
    // default is kept in one place.
    st.stMediaMaxCount = mediaMaxCount > 0 ? mediaMaxCount : TMediaSettingsOptions().MaxCount;
}

// The station browser's columns by their keys under "RadioStations.Size.", with their width ranges; the
// eighth column has no stored width and stays hidden.
struct TRadioColumn {
    // Null when the column has no stored width; test it before building a key from it.
    const char* Key;
    // A minimum of -1 lets a column keep the same value that the hidden one gets, while a minimum
    // of 10 keeps the column from shrinking below that width.
    int Min, Max;
};
// The position in this table is the index in stRadioColWidth, so a row cannot be moved or dropped
// without shifting the widths of the others. That is why the column without a key still has its
// row.
const TRadioColumn kRadioColumns[13] = {
    {"ColN", 10, 100},       {"ColName", 10, 1000},   {"ColCt", 10, 1000}, {"ColGenre", 10, 1000},
    {"ColBr", 10, 1000},     {"ColMt", 10, 1000},     {"ColID", -1, 1000}, {nullptr, -1, -1},
    {"ColStatus", -1, 1000}, {"ColRazdel", -1, 1000}, {"ColCo", -1, 1000}, {"ColLang", -1, 1000},
    {"ColNote", -1, 1000}};

void ReadRadioPlaces(TSettingsSnapshot& st, const TReader& r) {
    const QString size = QStringLiteral("RadioStations.Size.");
    st.stRadioLeft = r.I(size + "FLeft");
    st.stRadioTop = r.I(size + "FTop");
    // Sizes are held to a range while positions are taken as stored. The same holds for the second
    // group, with a smaller least width of 500.
    st.stRadioWidth = r.Clamped(size + "FWidth", 700, 3000);
    st.stRadioHeight = r.Clamped(size + "FHeight", 400, 3000);
    st.stRadioNewLeft = r.I(size + "FNewLeft");
    st.stRadioNewTop = r.I(size + "FNewTop");
    st.stRadioNewWidth = r.Clamped(size + "FNewWidth", 500, 3000);
    st.stRadioNewHeight = r.Clamped(size + "FNewHeight", 400, 3000);
    for (int c = 0; c < 13; ++c) {
        const TRadioColumn& column = kRadioColumns[c];
        // The test for a null key comes first, because the key is appended to the prefix. For
        // "ColN" the key read is "RadioStations.Size.ColN", within 10..100.
        st.stRadioColWidth[c] = column.Key ? r.Clamped(size + column.Key, column.Min, column.Max) : -1;
    }
}

// The folder view's companions: the favourites window and the station browser.
void ReadToolWindows(TSettingsSnapshot& st, const TReader& r) {
    st.stFavoritesWidth = std::clamp(r.I("OpenWin.Favorites.FWidth"), 200, 2000);
    st.stFavoritesHeight = std::clamp(r.I("OpenWin.Favorites.FHeight"), 200, 2000);
    // The left edge may lie up to 200 to the left of zero, the top edge may not go above it.
    st.stFavoritesLeft = std::clamp(r.I("OpenWin.Favorites.FLeft"), -200, 8000);
    st.stFavoritesTop = std::clamp(r.I("OpenWin.Favorites.FTop"), 0, 8000);
    // The limits leave the rates practically free; Clamped is used for its reading of the text, so
    // that a text without digits gives 0.
    constexpr int kAnyRate = 2147483647;
    st.stRadioMinBr = r.Clamped("RadioStations.minbr", -kAnyRate, kAnyRate);
    st.stRadioMaxBr = r.Clamped("RadioStations.maxbr", -kAnyRate, kAnyRate);
    const QString formats = r.T("RadioStations.FlagMT");
    // Five marks are expected, one character each. With another length the marks cannot be matched
    // by position, so all five are set.
    st.stRadioFlagMT = formats.size() == 5 ? formats : QStringLiteral("11111");
    // Index 0 has a colour of its own but no text, so its name is set to an empty string and no
    // key is asked for it. Here the index equals the number in the key.
    for (int k = 0; k < 8; ++k) {
        st.stRadioRazdelColor[k] = r.I("RadioStations.Razdel.Color" + QString::number(k));
        st.stRadioRazdelText[k] =
            k > 0 ? TSystemHelper::HexStrToStr(r.T("RadioStations.Razdel.Text_h" + QString::number(k)))
                  : QString();
    }
    st.stRadioFontSize = r.Clamped("RadioStations.rsFontSize", 8, 18);
    st.stRadioConnTimeOut = r.Clamped("RadioStations.Net.IndyConnTimeOut", 1000, 600000);
    st.stRadioReadTimeOut = r.Clamped("RadioStations.Net.IndyReadTimeOut", 1000, 600000);
    ReadRadioPlaces(st, r);
}

// The classic add-files window and the open dialog: their looks and the states they store when they close.
void ReadPickers(TSettingsSnapshot& st, const TReader& r) {
    const QString win = QStringLiteral("OpenWin.");
    st.stOpenWinFontSize = std::clamp(r.I(win + "OpenWinFontSize"), 8, 24);
    st.stOpenWinFontBold = r.B(win + "OpenWinFontBold");
    // Each of the three entries has two colours under nearly the same key: "OpenWin.OpenWinColor1"
    // goes to stOpenWinColor[0], and the key with an "f" at its end to stOpenWinTextColor[0].
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        st.stOpenWinColor[k] = r.I(win + "OpenWinColor" + n);
        st.stOpenWinTextColor[k] = r.I(win + "OpenWinColor" + n + "f");
    }
    st.stOpenWinShowTop = r.B(win + "ShowTop");
    st.stOpenWinDriveLeft = r.B(win + "DriveLeft");
    // The window has a least size but no greatest one; the two inner widths below are held on both
    // sides.
    st.stOpenWinWidth = std::max(r.I(win + "OpenWinW"), 520);
    st.stOpenWinHeight = std::max(r.I(win + "OpenWinH"), 262);
    st.stOpenWinLeft = r.I(win + "OpenWinL");
    st.stOpenWinTop = r.I(win + "OpenWinT");
    st.stOpenWinDrivesWidth = std::clamp(r.I(win + "PnDriveLeftW"), 40, 600);
    st.stOpenWinFoldersWidth = std::clamp(r.I(win + "OpenWinPnLeftW"), 50, 2000);
    st.stOpenWinLastDir = r.T(win + "LastOpenDir");
    // The filter is an index: a negative number becomes 0, and the upper end is not checked here,
    // as the number of filters is not known at this point.
    st.stOpenWinFilter = std::max(r.I(win + "Filtr"), 0);
    st.stOpenWinAll = r.B(win + "cbAll");
    st.stOpenWinClose = r.B(win + "cbClose");

    const QString dialog = QStringLiteral("OpenDialog.");
    st.stOpenDialogFilter = std::max(r.I(dialog + "Filters"), 0);
    st.stOpenDialogCloseAfterAdd = r.B(dialog + "CloseAfterAdd");
    st.stOpenDialogDblClick = r.B(dialog + "DblClick");
    st.stOpenDialogShowHidden = r.B(dialog + "ShowHidden");
    st.stOpenDialogAlwaysFavs = r.B(dialog + "AlwaysFavs");
    // The dialog's size and its two inner widths are clamped one by one; nothing here makes the
    // inner widths fit into the dialog's width.
    st.stOpenDialogWidth = std::clamp(r.I(dialog + "Width"), 800, 4000);
    st.stOpenDialogHeight = std::clamp(r.I(dialog + "Height"), 500, 3000);
    st.stOpenDialogTreeWidth = std::clamp(r.I(dialog + "ShellTree.Width"), 100, 2000);
    st.stOpenDialogListWidth = std::clamp(r.I(dialog + "ShellList.Width"), 100, 4000);
    // These keys count from 0, "OpenDialog.WidthCol_0" to "OpenDialog.WidthCol_3", so no offset is
    // added.
    for (int column = 0; column < 4; ++column)
        st.stOpenDialogColumnWidth[column] = r.I(dialog + "WidthCol_" + QString::number(column));
    st.stOpenDialogHighlight = r.B(dialog + "Highlight.Enabled");
    st.stOpenDialogLastDays = std::clamp(r.I(dialog + "Highlight.LastDays"), 0, 999);
    st.stOpenDialogHighlightColor = r.I(dialog + "Highlight.Color");
    st.stOpenDialogViewStyle = r.I(dialog + "ShellList.ViewStyle");
    st.stOpenDialogPanelMin = r.B(dialog + "PanelMin");
    st.stOpenDialogFontSize = std::clamp(r.I(dialog + "SL_Font_Size"), 6, 32);
}

// The window parts the load switches, in the order the load runs them; the tray wheel hook comes last.
void ApplyToWindow(TSettingsSnapshot& st, const TReader& r, TSnapshotHost& host) {
    host.SetChapterPosTimer(st.stShowChapterPos);
    host.SetSearchBoxVisible(st.stSearchBoxVisible);
    // predUrl changes only when the clipboard holds a link; with other content it keeps the link
    // found earlier.
    const QString clipboard = host.ClipboardText();
    if (IsClipboardLink(clipboard))
        st.predUrl = clipboard;
    // The small regulator is created on each load, the full one only when it is switched on.
    // UpdateSettings has read the regulator's settings by then.
    host.CreateRegMin();
    if (st.stEnableReg)
        host.CreateReg();
    if (st.stMinTL) {
        // The place is worked out from the line's present height and the wanted one, both of which
        // MinTimeLineRect needs. Height and colours are read here directly and are not kept in the
        // snapshot.
        host.PlaceMinTimeLine(MinTimeLineRect(host.WindowSize(), host.MinTimeLineHeight(),
                                              host.FullScreenMode(), r.I("Mouse.Area.MinTLHeight")),
                              r.I("Mouse.Area.MinTLColorLeft"), r.I("Mouse.Area.MinTLColorRight"));
    } else {
        host.HideMinTimeLine();
    }
    // The value 3 is the choice that needs no hook. TrayHook remembers whether one is set, so a
    // repeated load neither removes a hook that is not there nor sets a second one.
    if (st.stMiddle_Wheel == 3) {
        if (st.TrayHook)
            host.RemoveTrayHook();
        st.TrayHook = false;
    } else if (!st.TrayHook) {
        // When setting fails the flag stays false, so the next load tries again.
        st.TrayHook = host.SetTrayHook();
        if (!st.TrayHook)
            host.Log("ERROR: Unable to set TrayHook!!!");
    }
}

}  // namespace

bool IsClipboardLink(const QString& text) {
    // The length is tested first, which spares the search in a large clipboard text. "://" may
    // stand anywhere in up to 1023 characters; the scheme is not looked at.
    return text.size() < 1024 && text.contains("://");
}

QRect MinTimeLineRect(const QSize& window, int oldHeight, bool fullScreen, int newHeight) {
    // The top edge follows from the old height and the height of the rectangle from the new one.
    // In a window 600 high with an old height of 10, the top is 582, or 590 in full screen, where
    // the 8 are not taken off. A negative new height becomes 0.
    const int top = window.height() - oldHeight - (fullScreen ? 0 : 8);
    return QRect(0, top, window.width(), std::max(newHeight, 0));
}

// The parts are added in the fixed order Alt, Ctrl, Shift, which is the spelling of the stored
// keys: all three give "Mouse.WheelAltCtrlShift", none gives "Mouse.Wheel".
QString WheelPrefKey(bool alt, bool ctrl, bool shift) {
    QString key = "Mouse.Wheel";
    if (alt)
        key += "Alt";
    if (ctrl)
        key += "Ctrl";
    if (shift)
        key += "Shift";
    return key;
}

// Gives the index into stWheelAction: Ctrl with Shift is 2 + 4 = 6. The bits must stay those of
// the loop in ReadMouse that fills the array.
int WheelIndex(bool alt, bool ctrl, bool shift) {
    return (alt ? 1 : 0) | (ctrl ? 2 : 0) | (shift ? 4 : 0);
}

// Lists the keys of the three copy tables, first the switches, then the numbers, then the texts.
// Keys read by the reader functions are not part of it.
QStringList SnapshotCopyKeys() {
    QStringList keys;
    for (const auto& c : kBoolCopies)
        keys << c.Key;
    for (const auto& c : kIntCopies)
        keys << c.Key;
    for (const auto& c : kTextCopies)
        keys << c.Key;
    return keys;
}

// Turns a typed or stored text into a number and applies the limits. With 100..500, "250" gives
// 250, "90" gives 100 and "$FF" gives 255; the hex forms come from ParseInteger.
int MyStrToInt(const QString& s, int min, int max) {
    const TParsedInt parsed = ParseInteger(s, 32);
    int result = parsed.Valid ? int(parsed.Value) : 0;
    // The limits are compared with the parsed value, not with the result, so the digits in front
    // of a misfit still count: with 0..500, "700abc" gives 500, though the text is invalid.
    // "12abc" lies between the limits and stays 0.
    if (parsed.Value < min)
        result = min;
    if (parsed.Value > max)
        result = max;
    return result;
}

// The 64-bit sister has no limits, so the digits in front of a misfit play no part: "12abc" gives
// 0.
qint64 MyStrToInt64(const QString& s) {
    const TParsedInt parsed = ParseInteger(s, 64);
    return parsed.Valid ? parsed.Value : 0;
}

// Pads to two digits for a clock time: "7" becomes "07", an empty text "00". Two or more
// characters pass unchanged.
QString VedNol(const QString& s) {
    if (s.isEmpty())
        return "00";
    if (s.size() == 1)
        return "0" + s;
    return s;
}

// An empty path stays empty, because a slash alone would name the root folder. A path that already
// ends in a slash is not given a second one.
QString MyPath(const QString& s) {
    if (s.isEmpty() || s.endsWith('/'))
        return s;
    return s + '/';
}

// Writes the store and the given field in one step, so the two agree after the call. The field
// takes the value as passed, without a range check, and the caller must hand in the field that
// belongs to the key; nothing here connects them.
void StoreSetting(TCorePrefs& prefs, const QString& key, bool& field, bool value) {
    prefs.WriteBool(key, value);
    field = value;
}

// The update check uses this form for its skip counter. The type of the field picks the overload,
// and with it the way the store is written.
void StoreSetting(TCorePrefs& prefs, const QString& key, int& field, int value) {
    prefs.WriteInteger(key, value);
    field = value;
}

void StoreSetting(TCorePrefs& prefs, const QString& key, QString& field, const QString& value) {
    prefs.WriteString(key, value);
    field = value;
}

namespace {

// Looks for the key in one copy table and, on a match, reads the member again through `read`. The
// result tells the caller whether the key was found, so that it can go on with the next table. N
// is deduced, so each table passes with its own length.
template <typename T, size_t N, typename Read>
bool CopyBack(const TCopy<T> (&copies)[N], const QString& key, TSettingsSnapshot& st, Read read) {
    for (const auto& c : copies) {
        // Compared without regard to case, as the store treats its keys. The read that follows
        // uses the table's spelling instead of the caller's.
        if (key.compare(QLatin1String(c.Key), Qt::CaseInsensitive) == 0) {
            st.*c.Member = read(c.Key);
            return true;
        }
    }
    return false;
}

}  // namespace

// The value arrives as text whatever type the setting has; the store keeps it and the typed read
// afterwards turns it into the field's type. The write has to come first for that. A key that
// stands in no table, such as "Mouse.Preview.WinW", changes the store alone, and its field follows
// at the next full load.
void StoreSettingByKey(TCorePrefs& prefs, TSettingsSnapshot& st, const QString& key, const QString& value) {
    prefs.WriteString(key, value);
    const TReader r(prefs);
    // Read back as the load reads it, so that the field holds what a fresh load would give.
    if (CopyBack(kBoolCopies, key, st, [&r](const char* k) { return r.B(k); }) ||
        CopyBack(kIntCopies, key, st, [&r](const char* k) { return r.I(k); }) ||
        CopyBack(kTextCopies, key, st, [&r](const char* k) { return r.T(k); }))
        return;
    // Reached only when no copy table had the key. The search does not stop at a match, so one key
    // could have several readers.
    for (const TDerived& d : kDerived) {
        if (key.compare(QLatin1String(d.Key), Qt::CaseInsensitive) == 0)
            d.Read(st, r);
    }
}

// Refreshes the scheduler's part of the snapshot without the rest of the load and without its
// writes to the store. The temporary reader lives until the call returns, which is long enough, as
// ReadScheduler keeps no reference to it.
void UpdateSchedulerSettings(TSettingsSnapshot& st, TCorePrefs& prefs, int currentHour) {
    ReadScheduler(st, TReader(prefs), currentHour);
}

// The full load, which may be repeated on the same snapshot. The context supplies the preferences
// folder, the current hour and, as options, a language function and a window host. Besides
// reading, it can write corrected settings to the store, so it is not a pure read.
void UpdateSettings(TSettingsSnapshot& st, TCorePrefs& prefs, const TSnapshotContext& context) {
    TReader r(prefs);
    ReadCopies(st, r);
    // Set before the readers, because the history path, the favourites file and the recording
    // folder fall back on it.
    st.stGetPrefsDir = MyPath(context.PrefsDir);
    st.stSearchDemoText = context.Lang ? context.Lang("Forms.SearchDemoText") : QString();
    ReadFrontEnd(st, r);
    ReadSeek(st, r);
    ReadPopupLists(st, r, prefs);
    ReadMouse(st, r);
    // Both switches were read by ReadMouse just above, so these two loads cannot move ahead of it.
    // With a switch off, its load is left out and the fields it would fill are not refreshed.
    if (st.stGlobal)
        LoadAreaST(st, prefs);
    if (st.stExpertHotKey)
        LoadExpertHotKeyST(st, prefs, context.Lang);
    ReadOSDAndLists(st, r, prefs);
    ReadPlaylist(st, r);
    ReadWindowSizes(st, r, prefs);
    ReadNastr(st, r, prefs);
    ReadFolderView(st, r);
    ReadHistoryDefaults(st, r);
    ReadHistoryWindow(st, r);
    ReadScheduler(st, r, context.CurrentHour);
    ReadHistoryCategories(st, r, prefs, context);
    ReadPlayback(st, r);
    ReadToolWindows(st, r);
    ReadPickers(st, r);
    // Without a language function these two texts keep what they held, whereas stSearchDemoText is
    // emptied above.
    if (context.Lang) {
        st.stRec = context.Lang("History.Record");
        st.stIn = context.Lang("History.In");
    }
    // The snapshot itself is passed as the TRegSettings to fill. This must precede ApplyToWindow,
    // which creates the regulator from the same switch; with the switch off, the regulator's
    // fields are left as they were.
    if (st.stEnableReg)
        ReadRegSettings(st, prefs);
    // Comes last, since the window is set up from fields that the readers above have filled.
    // Without a host the load fills the snapshot and leaves the window alone.
    if (context.Host)
        ApplyToWindow(st, r, *context.Host);
}

// Reads the handful of settings needed at the start straight from the store into a structure of
// their own. It needs no snapshot, window or language, and writes nothing back, so it can run
// before the full load.
TStartUpSettings ReadStartUpSettings(TCorePrefs& prefs) {
    const TReader r(prefs);
    TStartUpSettings s;
    s.Language = r.T("FrontEnd.Language");
    s.MultiInstance = r.B("FrontEnd.MultiInstance");
    // Trimmed here, while the snapshot's stSkin is a plain copy of the same key; the two can
    // differ in blanks at the ends.
    s.Skin = r.T("FrontEnd.Skin").trimmed();
    s.SkinV = VideoSkin(r);
    s.SkinA = r.T("Nastr.Skin.SkinA");
    s.InternalCodecs = r.B("Codecs.UseInternal");
    s.PlayOnAddFromCmdLine = r.B("Playlist.PlayOnAddFromCmdLine");
    s.Separator = r.T("PlayList.Separator");
    // Missing picture settings take 0, 100 and 150, each the middle of its range. A stored value
    // is used even if it is 0, so a contrast of 0 stays 0, and one of 250 is cut to 200.
    s.Brightness = r.IntOr("Video.BCS.B", 0, -100, 100);
    s.Contrast = r.IntOr("Video.BCS.C", 100, 0, 200);
    s.Saturation = r.IntOr("Video.BCS.S", 150, 0, 300);
    s.ClosedInFullScreen = r.B("FrontEnd.ClosedInFL");
    s.ClosedWithPanels = r.B("FrontEnd.ClosedInFL_WithOpenedPanels");
    s.ShuffleOn = r.B("PlayList.ShuffleOn");
    s.PlayListWasClosed = r.B("PlayList.OpenState.wasClosed");
    return s;
}

}  // namespace qv
