/*
 * Translates the settings snapshot into the smaller structures the playlist and the player work
 * with. PlayListSettingsOf and PlayerSettingsOf are the two ways in; the second also fills its
 * nested subtitle and renderer-file parts through SubtitleSetupOf and RendererFileSettingsOf. The
 * renderer-file part is where ranges are enforced and colours are masked; elsewhere values are
 * copied nearly as they stand. Each call builds a new result from the snapshot alone, so a changed
 * setting reaches its user only after another conversion.
 */
#include "core/SubsystemSettings.h"

#include <algorithm>

#include "core/SettingsSnapshot.h"

namespace qv {

// Every playlist setting is carried over by hand: a field added to TPlayListSettings does not
// follow the snapshot until a line here copies it. Nothing is clamped, so values arrive as the
// load left them.
TPlayListSettings PlayListSettingsOf(const TSettingsSnapshot& st) {
    TPlayListSettings s;
    s.ExtPrecise = st.stExtPrecise;
    s.AddDoublet = st.stAddDoublet;
    s.ProcessAudioFiles = st.stProcessAudioFiles;
    s.NumberSearch = st.stNumberSearch;
    s.SearchForSimilarFiles = st.stOnOpenSearchForSimilarFiles;
    s.TypSearch = st.stTypSearch;
    s.SortFilesOnAdd = st.stSortFilesOnAdd;
    s.TypLoad = st.stPlayListTypLoad;
    s.ProcessNetM3UPLS = st.stProcessNetM3UPLS;
    s.EraseOnExit = st.stEraseOnExit;
    s.NotDeletePlayFile = st.stNotDeletePlayFile;
    s.ReadHashOnAdd = st.stPlaylistReadHashOnAdd;
    s.UseBytes = st.stUseBytes;
    // Also copied into the player settings and, held to 500..60000, into the renderer file
    // settings; a change of its meaning touches all three.
    s.ConnectTimeoutMs = st.stCodecs_SCConnTimeOut;
    s.AdvancedFolders = st.stAdvDir;
    s.CheckMissingAtStart = st.stCheckDFStart;
    s.CheckMissingByTimer = st.stCheckDFTimer;
    s.CheckMissingOnListOpen = st.stCheckDFOpenPL;
    s.Tags = st.stPlaylistTags;
    s.CaptionFromTags = st.stCaptionFromTags;
    s.CaptionTagFmt = st.stCaptionTagFmt;
    s.PlaylistTagFmt = st.stPlaylistTagFmt;
    s.StrikeOutDeleted = st.stPlaylistStrikeOutDeleted;
    s.ShowNumbers = st.stPlaylistShowNumbers;
    s.ShowDuration = st.stPlaylistShowDuration;
    s.BookmarksPlayingOnly = st.stBmks_PlayingOnly;
    s.UseSkinColor = st.stPlaylistUseSkinColor;
    s.FontName = st.stPlaylistFontName;
    s.FontSize = st.stPlaylistFontSize;
    s.FontBold = st.stPlaylistFontBold;
    s.BackgroundColor = st.stPlaylistBackgroundClr;
    s.TextColor = st.stPlaylistTextClr;
    s.PlayingFileColor = st.stPlaylistPlayingClr;
    s.SelectionColor = st.stPlaylistSelectionClr;
    s.RepeatFileColor = st.stPlaylistRepeatClr;
    s.DeletedFileColor = st.stPlaylistDeletedClr;
    s.BookmarkColor = st.stPlaylistBookmarkClr;
    s.BookmarkActiveColor = st.stPlaylistBookmarkActiveClr;
    s.CompactHeight = st.stCompactHeight;
    s.MinAudioList = st.stMinAudioList;
    s.AudioSkin = st.stSkinA;
    s.AudioFontBold = st.stPlayListAudioFontBold;
    s.AudioFontSize = st.stPlayListAudioFontSize;
    s.ExtEnabled = st.stPL_EnableExt;
    s.ExtShow = st.stPL_ShowPlExt;
    s.ExtBold = st.stPL_bold;
    s.ExtShowDuration = st.stPL_ShowDur;
    s.ExtShowNumber = st.stPL_ShowNum;
    s.ExtColor = st.stPL_color;
    s.Sticky = st.stSticky;
    s.InsideWorkArea = st.stDoNotAcrossWA;
    s.ShowHint = st.stShowHintPL;
    return s;
}

namespace {

// Gathers the subtitle fields for PlayerSettingsOf, which stores the result as Subs. Values go
// over unchecked, and the border type shrinks to a yes or no.
TSubtitleSetup SubtitleSetupOf(const TSettingsSnapshot& st) {
    TSubtitleSetup s;
    s.Left = st.stSubsMarginL;
    s.Top = st.stSubsMarginT;
    s.Right = st.stSubsMarginR;
    s.Bottom = st.stSubsMarginB;
    s.Anchor = st.stSubsMarginPos;
    // Any border type other than 0 counts as opaque, so types 1 and 3 give the same result and the
    // exact type is lost here.
    s.Opaque = st.stSubsViewBrdType != 0;
    s.BorderWidth = st.stSubsViewBrdBW;
    s.ShadowDepth = st.stSubsViewBrdSD;
    s.Primary = st.stSubsClrPrim;
    s.Outline = st.stSubsClrOutl;
    s.Shadow = st.stSubsClrShad;
    s.Charset = st.stSubsFntCh;
    s.FontName = st.stSubsFntName;
    s.FontSize = st.stSubsFntSz;
    s.ScaleX = st.stSubsFntScaleX;
    s.ScaleY = st.stSubsFntScaleY;
    s.Bold = st.stSubsFntBold;
    s.Italic = st.stSubsFntItalic;
    s.PreBuffer = st.stSubsPreBuf;
    s.Buffer = st.stSubsBuf;
    s.ForcedOnly = st.stSubsForced;
    s.Delay = st.stSubsDelay;
    s.SpeedSubs = st.stSubsSpdSubs;
    s.SpeedVideo = st.stSubsSpdVid;
    s.BlockVSFilter = st.stSubsBlockVS;
    s.PreferXySub = st.stSubsPrefXY;
    s.PicHoriz = st.stSubsPicSzHor;
    s.PicVert = st.stSubsPicSzVer;
    s.PicResolution = st.stSubsPicSzRes;
    s.PicMinWidth = st.stSubsPicSzW;
    s.PicMinHeight = st.stSubsPicSzH;
    s.LoadExternal = st.stSubsLoadExt;
    s.LoadEmbedded = st.stSubsLoadInt;
    s.MediaFPS = st.stSubsUseMedFPS;
    s.RelativeTo = st.stSubsRelative;
    s.ApplyStyles = st.stSubsApplyStyles;
    s.LeftAlign = st.stSubsFntLeftAlign;
    s.Overlap = st.stSubsOverlap;
    s.UseFolders = st.stSubsFolderUse;
    return s;
}

// The renderer's decoder switches, in the order of its settings file ("FFM_SCRREC" before "FFM_DV").
const std::pair<const char*, bool TSettingsSnapshot::*> kDecoderSwitches[] = {
    {"FFM_H265", &TSettingsSnapshot::stCodVDH265},
    {"TRA_DXVA_H264", &TSettingsSnapshot::stCodVDDXVA_H264},
    {"FFM_H264", &TSettingsSnapshot::stCodVDH264},
    {"TRA_DXVA_VC1", &TSettingsSnapshot::stCodVDDXVA_VC1},
    {"FFM_VC1", &TSettingsSnapshot::stCodVDVC1},
    {"TRA_DXVA_MPEG2", &TSettingsSnapshot::stCodVDDXVA_MPEG2},
    {"TRA_MPEG2", &TSettingsSnapshot::stCodVDMpeg2},
    {"TRA_DXVA_WMV3", &TSettingsSnapshot::stCodVDDXVA_WMV3},
    {"FFM_WMV", &TSettingsSnapshot::stCodVDWMV},
    {"FFM_DIVX", &TSettingsSnapshot::stCodVDDIVX},
    {"FFM_XVID", &TSettingsSnapshot::stCodVDXVID},
    {"FFM_FLV4", &TSettingsSnapshot::stCodVDFLV4},
    {"FFM_MSMPEG4AMVIND", &TSettingsSnapshot::stCodVDMSMPEG4AMVIND},
    {"TRA_MPEG1", &TSettingsSnapshot::stCodVDMpeg1},
    {"TRA_RV", &TSettingsSnapshot::stCodVDRV},
    {"FFM_VP356", &TSettingsSnapshot::stCodVDVP356},
    {"FFM_VP8", &TSettingsSnapshot::stCodVDVP8},
    {"FFM_THEORA", &TSettingsSnapshot::stCodVDTheora},
    {"FFM_H263SVQ", &TSettingsSnapshot::stCodVDH263SVQ},
    {"FFM_SCRREC", &TSettingsSnapshot::stCodVDSCRREC},
    {"FFM_DV", &TSettingsSnapshot::stCodVDDV},
    {"FFM_LOSSLESS", &TSettingsSnapshot::stCodVDLOSSLESS},
    {"FFM_OTHERS", &TSettingsSnapshot::stCodVDOTHERS},
    {"FFM_QTUNCOMP", &TSettingsSnapshot::stCodVDQTUNCOMP},
    {"TRA_RA", &TSettingsSnapshot::stCodADRA},
    {"TRA_MPA", &TSettingsSnapshot::stCodADMPA},
    {"TRA_DTS", &TSettingsSnapshot::stCodADDTS},
    {"TRA_LPCM", &TSettingsSnapshot::stCodADLPCM},
    {"TRA_AC3", &TSettingsSnapshot::stCodADAC3},
    {"TRA_AAC", &TSettingsSnapshot::stCodADAAC},
    {"TRA_PS2AUD", &TSettingsSnapshot::stCodADPS2AUD},
    {"TRA_VORBIS", &TSettingsSnapshot::stCodADVorbis},
    {"TRA_FLAC", &TSettingsSnapshot::stCodADFlac},
    {"TRA_NELLY", &TSettingsSnapshot::stCodAdNelly},
    {"TRA_AMR", &TSettingsSnapshot::stCodAdAMR},
    {"TRA_PCM", &TSettingsSnapshot::stCodAdPCM},
    {"TRA_ALAC", &TSettingsSnapshot::stCodAdALAC},
    {"TRA_QDM2", &TSettingsSnapshot::stCodAdQDM2},
    {"TRA_ALS", &TSettingsSnapshot::stCodAdALS},
    {"TRA_WV", &TSettingsSnapshot::stCodAdWV},
    {"TRA_MPC", &TSettingsSnapshot::stCodAdMPC},
    {"TRA_APE", &TSettingsSnapshot::stCodAdAPE},
    {"TRA_DSP_TS", &TSettingsSnapshot::stCodAdDSP_TS},
    {"TRA_WMAPRO", &TSettingsSnapshot::stCodAdWMAPRO},
    {"TRA_WMALOSS", &TSettingsSnapshot::stCodAdWMALOSS},
    {"TRA_WMA12", &TSettingsSnapshot::stCodAdWMA12},
    {"TRA_IAC", &TSettingsSnapshot::stCodAdIAC},
    {"TRA_WMAVOICE", &TSettingsSnapshot::stCodAdWMAVOICE},
    {"TRA_TAK", &TSettingsSnapshot::stCodAdTAK},
};

// Keeps the low 24 bits and drops the top byte: 0x01102030 becomes 0x102030, and -1 becomes
// 0xFFFFFF. The result is therefore never negative.
int Colour(int value) {
    return value & 0xFFFFFF;
}

// Builds the part that PlayerSettingsOf stores as RendererFile. Numbers with a fixed range are
// clamped rather than rejected, so a value outside turns into the nearest permitted one.
TRendererFileSettings RendererFileSettingsOf(const TSettingsSnapshot& st) {
    TRendererFileSettings s;
    // Each row pairs a name with a pointer to a bool member, and st.*member reads that member from
    // this snapshot. Entries are appended in table order, so sorting the table would change the
    // order of Decoders. A further decoder needs one more row and no change here.
    for (const auto& [name, member] : kDecoderSwitches)
        s.Decoders.append({QString::fromLatin1(name), st.*member});
    s.BatteryBorder = Colour(st.stBatteryBorder);
    s.BatteryBack = Colour(st.stBatteryBack);
    s.BatteryLow = Colour(st.stBatteryLow);
    s.BatteryMiddle = Colour(st.stBatteryMiddle);
    s.BatteryHigh = Colour(st.stBatteryHigh);
    // The order of these two lines matters, as the low level is the lower bound of the high one:
    // low 40 with high 30 gives 40 and 40. std::clamp is undefined when its lower bound exceeds
    // the upper, which an unclamped low of 120 would cause against 100.
    s.BatteryLowLevel = std::clamp(st.stBatteryLowLevel, 0, 100);
    s.BatteryHighLevel = std::clamp(st.stBatteryHighLevel, s.BatteryLowLevel, 100);
    s.FastOpen = st.stUseFastOpen;
    s.LoadExternalAudio = st.stAddSound;
    s.PreviewMode = st.stMouseAllowPreview;
    s.PreviewOnOff = st.stMousePreviewOnOff;
    // Milliseconds, held between half a second and a minute: 100 becomes 500, 90000 becomes 60000.
    s.ConnectTimeoutMs = std::clamp(st.stCodecs_SCConnTimeOut, 500, 60000);
    s.ReadTimeoutMs = std::clamp(st.stCodecs_SCReadTimeOut, 500, 60000);
    // The pre-buffer may be 0, while the buffer on the next line is at least 1000.
    s.PreBufferMs = std::clamp(st.stCodecs_QVBB_PrebufSz, 0, 60000);
    s.BufferMs = std::clamp(st.stCodecs_QVBB_BuffSz, 1000, 600000);
    s.Pitch = st.pitchList;
    s.RateCompensation = st.stAudioSw_RateComp;
    s.ShowCover = st.stShowCover;
    // Limits the stored number to 0..8: 12 becomes 8 and -1 becomes 0.
    s.RendererType = std::clamp(st.stRendererType, 0, 8);
    s.YuvMixing = st.stRendVidVMRYUV;
    s.MixerMode = st.stRendVmrMix;
    // Surface type and resizer are clamped in the same way. A new choice above the upper end needs
    // the bound raised as well, or it is turned into the last one allowed: resizer 6 becomes 5.
    s.SurfaceType = std::clamp(st.stRendVMRSur, 0, 2);
    s.Resizer = std::clamp(st.stRendComRes, 0, 5);
    s.SyncDisplay = st.stRendVidSyncDisp;
    return s;
}

}  // namespace

// Fills the player's settings group by group, with sound, on-screen display, subtitles,
// screenshots and renderer in structures of their own. As with the playlist, a new field of
// TPlayerSettings needs its own line here.
TPlayerSettings PlayerSettingsOf(const TSettingsSnapshot& st) {
    TPlayerSettings s;
    s.SeekStepIndex = st.stKeySeekItemIndex;
    s.SeekStepSeconds = st.stKeySeek;
    s.JumpSeconds = st.stKeyJump;
    s.KeyFrame = st.stKeyFrame;
    s.KeyFrameTimeLine = st.stKeyFrameTL;
    s.KeyDouble = st.stKeyDouble;
    s.KeyMaxTest = st.stKeyMaxTest;
    s.WheelMaxZoom = st.stWheelMaxZoom;
    s.ConnectTimeoutMs = st.stCodecs_SCConnTimeOut;
    s.ReadTimeoutMs = st.stCodecs_SCReadTimeOut;
    s.MinMediaDurSeconds = st.stMinMediaDur;
    s.SeekLastPos = st.stOnOpenSeekLastPos;
    s.RewindAtEnd = st.stOnDoneRewind;
    s.ApplyFileSettings = st.stOnOpenApplySettings;
    s.SaveBCS = st.stVideoSaveBCS;
    s.DoDVD = st.stOnOpenDoDVD;
    s.ExternalSoundFolders = st.stSoundExtFldrUse;
    s.ExternalSubtitlesActive = st.stSubsSetExternalAsActive;
    s.RememberStreamSwitch = st.stRememberStreamSwitch;
    s.AdvSpeedVolume = st.stAdvSpeedVolume;
    s.ProcVolSpeed = st.stProcVolSpeed;
    s.VolumeMaster = st.stVolumeMaster;
    s.DefaultAudioStream = st.stSoundDefaultStream;
    // Capped from above only, at ten seconds: 25000 becomes 10000, 3000 stays. No lower bound is
    // applied here.
    s.ResumeMarginMs = std::min(st.stDeltaPos, 10000);
    s.SearchForSimilarFiles = st.stOnOpenSearchForSimilarFiles;
    s.TubeResolver = st.stTubes_YoutubeResolver;
    // Blanks around the stored text are cut, so " 720p " arrives as "720p" and a text of blanks
    // alone arrives empty.
    s.TubePreferQuality = st.stTubes_YoutubePreferQuality.trimmed();
    s.Mute = st.stVolumeMute;
    s.VolumeExtended = st.VolumeExt;
    s.SpeedPlayRate = st.stSpeedPlayRate;
    // The sound processing group. The rate compensation flag is not in it but travels in
    // RendererFile.
    s.AudioSw.Enabled = st.stAudioSw_Enabled;
    s.AudioSw.Norm = st.stAudioSw_Norm;
    s.AudioSw.Regain = st.stAudioSw_Regain;
    s.AudioSw.Shift = st.stAudioSw_Shift;
    s.AudioSw.Boost = st.stAudioSw_Boost;
    s.AudioSw.NormRegainStep = st.stAudioSw_NormRegainStep;
    s.AudioSw.NormRegainThreshold = st.stAudioSw_NormRegainThreshold;
    s.AudioSw.NormFactor = st.stAudioSw_NormFactor;
    s.AudioSw.OutDevice = st.stSoundOutDevice;
    s.AudioSw.EqEnabled = st.stEqEnabled;
    // Copies as many bands as the snapshot's array holds. std::copy does not check the target, so
    // EqBands must have room for at least that many; enlarging the snapshot's array means
    // enlarging the other too.
    std::copy(std::begin(st.stEqBands), std::end(st.stEqBands), s.AudioSw.EqBands);
    s.AudioSw.EqPreset = st.stEqPreset;
    s.RadioRecordingFolder = st.stRrSavePath;
    s.ShowTotalTime = st.stShowOSDTotalTime;
    s.Osd.WithVideo = st.stOSDWithVideo;
    s.Osd.Pos = st.stOSDPos;
    s.Osd.UseSkinColor = st.stOSDUseSkinColor;
    // The casts keep all 32 bits, so a colour stored as a negative int keeps its top byte: -1
    // becomes 0xFFFFFFFF. The battery colours in RendererFile lose that byte instead.
    s.Osd.TextColor = quint32(st.stFntClr);
    s.Osd.BackColor = quint32(st.stClr);
    s.Osd.OutlineColor = quint32(st.stOLClr);
    // The snapshot stores whether the background is transparent, the player whether there is one,
    // hence the negation.
    s.Osd.Background = !st.stOSDBGIsTrans;
    s.Osd.Outline = st.stOL;
    s.Osd.FontFamily = st.stFntFam;
    s.Osd.FontSize = st.stFntSz;
    s.Osd.FontBold = st.stFntBld;
    s.Osd.DurationSeconds = st.stOSDDur;
    // Three battery fields go here; the battery's colours and its low and high levels travel in
    // RendererFile.
    s.Osd.BatteryEnabled = st.stBatteryEnabled;
    s.Osd.BatteryTrans = st.stBatteryTrans;
    s.Osd.BatteryPos = st.stBatteryPos;
    // The number as the snapshot holds it; RendererFile carries its own copy clamped to 0..8.
    s.RendererType = st.stRendererType;
    s.Pitch = st.pitchList;
    s.AspectRatioForced = st.stVideoAspectRF;
    s.AspectRatio = st.stVideoAspectRatio;
    s.AspectRatioCustom = st.stVideoAspectRatioCustom;
    s.Shaders = st.stShadersList;
    s.ShadersEnabled = st.stShadersEnabled;
    s.ChapterNamesOnly = st.stMiniOSDBD;
    s.ShowSubtitles = st.stSubsShow;
    s.Subs = SubtitleSetupOf(st);
    s.Shots.Format = st.stScreenShotFormat;
    s.Shots.Folder = st.stScreenShotDir;
    s.Shots.RelatedFolder = st.stCreateRelatedDirectoryName;
    s.Shots.Quality = st.stScreenShotQuality;
    s.Shots.Timestamp = st.stScreenShotTimestamp;
    s.Shots.TimestampInfo = st.stScreenShotTimestampInfo;
    s.Shots.WithSubtitles = st.stScreenshotDisplaySubs;
    s.Shots.PackCount = st.stScreenShotPacksCount;
    s.Shots.OpenPackFolder = st.stScreenShotPacksOpenDestination;
    s.Shots.SheetRows = st.stThumbnailsRows;
    s.Shots.SheetCols = st.stThumbnailsCols;
    s.Shots.SheetWidth = st.stThumbnailsWidth;
    s.Shots.OpenSheetFolder = st.stThumbnailsOpenFolder;
    s.Shots.SheetOptions = st.stThumbnailsShowOptions;
    // Copied one to one. The display-sync flag is not in this group but travels as
    // RendererFile.SyncDisplay.
    s.Renderer.VSync = st.stRendVidVSync;
    s.Renderer.AccurateVSync = st.stRendVidAccurVsync;
    s.Renderer.AlternativeVSync = st.stRendVidAlterVSync;
    s.Renderer.FlushBeforeVSync = st.stRendVidFlushGPUBeforeVSync;
    s.Renderer.FlushAfterPresent = st.stRendVidFlushGPUAfterPresent;
    s.Renderer.FlushWait = st.stRendVidFlushGPUWait;
    s.Renderer.FrameTimeCorrection = st.stRendVidFrameTimeCor;
    s.Renderer.DisableComposition = st.stRendVidDisableAero;
    s.Renderer.Use16235OutputRange = st.stRendVidUse16235OR;
    s.DvdLangsMenu = st.stDvdLangsMenu;
    s.DvdLangsAudio = st.stDvdLangsAudio;
    s.DvdLangsSubs = st.stDvdLangsSubs;
    s.RendererFile = RendererFileSettingsOf(st);
    return s;
}

}  // namespace qv
