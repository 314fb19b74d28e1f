#include "core/StoredOnlySettings.h"

namespace qv {

namespace {

// Reasons shared by several entries.
constexpr const char* kByKey = "key read by name";
constexpr const char* kDecoderSwitch = "decoder switch in the renderer's settings file";
constexpr const char* kNoSplitter =
    "the renderer demuxes every container itself; there is no splitter to switch";
constexpr const char* kRendererFile = "renderer's settings file";
constexpr const char* kPresenterSync =
    "display-sync tuning of the Windows presenter; mpv keeps only the display-sync switch";
constexpr const char* kBatteryColours = "battery overlay colours from the renderer's settings file";
constexpr const char* kSplitterQueue =
    "packet queue of the Windows splitters; mpv sizes its own demuxer cache";
constexpr const char* kVmrMixer = "VMR mixer tuning; mpv has no VMR mixer";
constexpr const char* kSubpictureQueue =
    "subpicture texture queue of the Windows renderer; mpv draws subtitles with libass";
constexpr const char* kOwnNormaliser =
    "timings of the Windows sound engine's own normaliser; the renderer normalises with mpv's audio filters";
constexpr const char* kLanguageText = "language text read by its key";
constexpr const char* kEvrPresenter = "EVR presenter tuning; mpv has no EVR presenter";
constexpr const char* kUdpStore = "memory store of the Windows UDP reader; mpv reads UDP streams itself";
constexpr const char* kNoBehaviour = "kept in the preferences only: nothing in the player takes this value";

const TStoredOnlySetting kStoredOnly[] = {
    {"stMousePreviewRend", "Mouse.Preview.Renderer",
     "the Windows renderer of the preview window; the preview is drawn by mpv"},
    {"stRendVidVMRAC", "Video.Renderer.VMR.AC", kVmrMixer},
    {"stRendVidVMRDec", "Video.Renderer.VMR.Decim", kVmrMixer},
    {"stRendVidVMRShrink", "Video.Renderer.VMR.Shrink", kVmrMixer},
    {"stRendVidEVRQOS", "Video.Renderer.EVR.QoS", kEvrPresenter},
    {"stRendEvrBufs", "Video.Renderer.EVR.Bufs", kEvrPresenter},
    {"stRendVidSyncVid", "Video.Renderer.Sync.Vid", kPresenterSync},
    {"stRendVidSyncNear", "Video.Renderer.Sync.Near", kPresenterSync},
    {"stRendVidSyncLineDelta", "Video.Renderer.Sync.LineDelta", kPresenterSync},
    {"stRendVidSyncColDelta", "Video.Renderer.Sync.ColDelta", kPresenterSync},
    {"stRendVidSyncCycleDelta", "Video.Renderer.Sync.CycleDelta", kPresenterSync},
    {"stRendVidSyncTargetOffset", "Video.Renderer.Sync.TargetOffset", kPresenterSync},
    {"stRendVidSyncCtrlLimit", "Video.Renderer.Sync.ControlLimit", kPresenterSync},
    {"stSubsTexBufSz", "Subtitles.Texture.BufSz", kSubpictureQueue},
    {"stSubsTexMaxRes", "Subtitles.Texture.MaxRes", kSubpictureQueue},
    {"stSubsTexAnim", "Subtitles.Texture.Anim", kSubpictureQueue},
    {"stCodecs_QVBB_MidiSfPath", "Sound.MidiSoundfontsPath",
     "soundfont for the second audio engine's MIDI synthesis; mpv has no MIDI synthesiser"},
    {"stAudioSw_AltNormAttTime", "AudioSw.AltNormAttackTime", kOwnNormaliser},
    {"stAudioSw_AltNormRelTime", "AudioSw.AltNormReleaseTime", kOwnNormaliser},
    {"stAudioSw_AltNormMaxAmp", "AudioSw.AltNormMaxAmplif", kOwnNormaliser},
    {"stCodecs_UseBassForMusic", "Codecs.UseBassForMusic",
     "a second audio engine for music; the renderer plays all sound through mpv"},
    {"stCodecsUseWMAsf", "Codecs.UseWMAsfReader", "Windows Media ASF reader; does not exist on Linux"},
    {"stCodSpCDDA", "Codecs.Splitters.CDDA", kNoSplitter},
    {"stCodSpCDXA", "Codecs.Splitters.CDXA", kNoSplitter},
    {"stCodSpVts", "Codecs.Splitters.VTS", kNoSplitter},
    {"stCodSpDtsAc3", "Codecs.Splitters.DTSAC3", kNoSplitter},
    {"stCodSpTAK", "Codecs.Splitters.TAK", kNoSplitter},
    {"stCodSpMkv", "Codecs.Splitters.MATROSKA", kNoSplitter},
    {"stCodSpShoutCast", "Codecs.Splitters.SHOUTCAST", kNoSplitter},
    {"stCodSpRealMed", "Codecs.Splitters.REALMEDIA", kNoSplitter},
    {"stCodSpAvi", "Codecs.Splitters.AVI", kNoSplitter},
    {"stCodSpOgg", "Codecs.Splitters.OGG", kNoSplitter},
    {"stCodSpMpeg", "Codecs.Splitters.MPEG", kNoSplitter},
    {"stCodSpMpa", "Codecs.Splitters.MPA", kNoSplitter},
    {"stCodSpMp4", "Codecs.Splitters.MP4", kNoSplitter},
    {"stCodSpFlv", "Codecs.Splitters.FLV", kNoSplitter},
    {"stCodSpFlac", "Codecs.Splitters.FLAC", kNoSplitter},
    {"stCodSpMpac", "Codecs.Splitters.MPAC", kNoSplitter},
    {"stCodSpUDP", "Codecs.Splitters.UDP", kNoSplitter},
    {"stCodSpRAW", "Codecs.Splitters.RAW", kNoSplitter},
    {"stCodCacheLen", "Codecs.CacheLen", kSplitterQueue},
    {"stCodMinQueueSz", "Codecs.MinQueueSize", kSplitterQueue},
    {"stCodMaxQueueSz", "Codecs.MaxQueueSize", kSplitterQueue},
    {"stCodMinQueuePkt", "Codecs.MinQueuePackets", kSplitterQueue},
    {"stCodMaxQueuePkt", "Codecs.MaxQueuePackets", kSplitterQueue},
    {"stCodUDPMaxStore", "Codecs.UDP_MaxStoreSizeInMemory", kUdpStore},
    {"stCodUDPMinSec", "Codecs.UDP_MinSecBeforePlay", kUdpStore},
    {"stMKVMaxFailedCount", "Codecs.MKV_MaxReadFailCount",
     "read-failure limit of the Windows Matroska splitter; mpv demuxes Matroska itself"},
    {"stUseZelvicRender", "Codecs.UseZelvicRender",
     "an alternative Windows video renderer; the picture is always drawn by mpv"},
    {"stAviSynthEnabled", "Modules.AviSynth.Enabled",
     "AviSynth frame server scripts are a Windows component"},
    {"stTimeOutPlus", "Mouse.TimeOutPlus", kNoBehaviour},
    {"stLargeFontTLSize", "FrontEnd.LargeFontTimeLineSize", kNoBehaviour},
    {"stUrlDecimal", "Playlist.UrlDecimal", kNoBehaviour},
};

const TSettingRoad kReadElsewhere[] = {
    {"stAppPortable", "core/QVCore.cpp", "QVHasPortableMarker(",
     "the core follows the portable marker file and writes the key from it"},
    {"stSearchDemoText", "mainwindow/PlayListPanel.cpp", "\"Forms.SearchDemoText\"", kLanguageText},
    {"stShowChapterPos", "core/SettingsSnapshot.cpp", "SetChapterPosTimer(st.stShowChapterPos)",
     "the load starts or stops the chapter timer"},
    {"predUrl", "core/SettingsSnapshot.cpp", "st.predUrl", "state of the load's own clipboard watch"},
    {"stRec", "mediainfo/History.cpp", "\"History.Record\"", kLanguageText},
    {"stIn", "mediainfo/History.cpp", "\"History.In\"", kLanguageText},
    {"stRendPitchList", "playback/Player.cpp", "\"Video.PitchList\"", kByKey},
    {"stBatteryBorder", "renderer/ExportsSystem.cpp", "\"battery_border\"", kBatteryColours},
    {"stBatteryBack", "renderer/ExportsSystem.cpp", "\"battery_back\"", kBatteryColours},
    {"stBatteryLow", "renderer/ExportsSystem.cpp", "\"battery_low\"", kBatteryColours},
    {"stBatteryMiddle", "renderer/ExportsSystem.cpp", "\"battery_middle\"", kBatteryColours},
    {"stBatteryHigh", "renderer/ExportsSystem.cpp", "\"battery_hight\"", kBatteryColours},
    {"stBatteryLowLevel", "renderer/ExportsSystem.cpp", "\"battery_low_lvl\"", kBatteryColours},
    {"stBatteryHighLevel", "renderer/ExportsSystem.cpp", "\"battery_high_lvl\"", kBatteryColours},
    {"stRendComRes", "renderer/RendererSettings.cpp", "\"dx9_resizer\"", kRendererFile},
    {"stRendVidSyncDisp", "renderer/RendererSettings.cpp", "\"sync_display\"", kRendererFile},
    {"stAddSound", "renderer/RendererSettings.cpp", "\"LoadExternalAudio\"", kRendererFile},
    {"stAudioSw_RateComp", "renderer/RendererSettings.cpp", "\"RateCompensation\"", kRendererFile},
    {"stCodVDH265", "renderer/RendererSettings.cpp", "\"FFM_H265\"", kDecoderSwitch},
    {"stCodVDDXVA_H264", "renderer/RendererSettings.cpp", "\"TRA_DXVA_H264\"", kDecoderSwitch},
    {"stCodVDH264", "renderer/RendererSettings.cpp", "\"FFM_H264\"", kDecoderSwitch},
    {"stCodVDDXVA_VC1", "renderer/RendererSettings.cpp", "\"TRA_DXVA_VC1\"", kDecoderSwitch},
    {"stCodVDVC1", "renderer/RendererSettings.cpp", "\"FFM_VC1\"", kDecoderSwitch},
    {"stCodVDDXVA_MPEG2", "renderer/RendererSettings.cpp", "\"TRA_DXVA_MPEG2\"", kDecoderSwitch},
    {"stCodVDMpeg2", "renderer/RendererSettings.cpp", "\"TRA_MPEG2\"", kDecoderSwitch},
    {"stCodVDDXVA_WMV3", "renderer/RendererSettings.cpp", "\"TRA_DXVA_WMV3\"", kDecoderSwitch},
    {"stCodVDWMV", "renderer/RendererSettings.cpp", "\"FFM_WMV\"", kDecoderSwitch},
    {"stCodVDDIVX", "renderer/RendererSettings.cpp", "\"FFM_DIVX\"", kDecoderSwitch},
    {"stCodVDXVID", "renderer/RendererSettings.cpp", "\"FFM_XVID\"", kDecoderSwitch},
    {"stCodVDFLV4", "renderer/RendererSettings.cpp", "\"FFM_FLV4\"", kDecoderSwitch},
    {"stCodVDMSMPEG4AMVIND", "renderer/RendererSettings.cpp", "\"FFM_MSMPEG4AMVIND\"", kDecoderSwitch},
    {"stCodVDMpeg1", "renderer/RendererSettings.cpp", "\"TRA_MPEG1\"", kDecoderSwitch},
    {"stCodVDRV", "renderer/RendererSettings.cpp", "\"TRA_RV\"", kDecoderSwitch},
    {"stCodVDVP356", "renderer/RendererSettings.cpp", "\"FFM_VP356\"", kDecoderSwitch},
    {"stCodVDVP8", "renderer/RendererSettings.cpp", "\"FFM_VP8\"", kDecoderSwitch},
    {"stCodVDTheora", "renderer/RendererSettings.cpp", "\"FFM_THEORA\"", kDecoderSwitch},
    {"stCodVDH263SVQ", "renderer/RendererSettings.cpp", "\"FFM_H263SVQ\"", kDecoderSwitch},
    {"stCodVDDV", "renderer/RendererSettings.cpp", "\"FFM_DV\"", kDecoderSwitch},
    {"stCodVDSCRREC", "renderer/RendererSettings.cpp", "\"FFM_SCRREC\"", kDecoderSwitch},
    {"stCodVDLOSSLESS", "renderer/RendererSettings.cpp", "\"FFM_LOSSLESS\"", kDecoderSwitch},
    {"stCodVDOTHERS", "renderer/RendererSettings.cpp", "\"FFM_OTHERS\"", kDecoderSwitch},
    {"stCodVDQTUNCOMP", "renderer/RendererSettings.cpp", "\"FFM_QTUNCOMP\"", kDecoderSwitch},
    {"stCodADRA", "renderer/RendererSettings.cpp", "\"TRA_RA\"", kDecoderSwitch},
    {"stCodADMPA", "renderer/RendererSettings.cpp", "\"TRA_MPA\"", kDecoderSwitch},
    {"stCodADDTS", "renderer/RendererSettings.cpp", "\"TRA_DTS\"", kDecoderSwitch},
    {"stCodADLPCM", "renderer/RendererSettings.cpp", "\"TRA_LPCM\"", kDecoderSwitch},
    {"stCodADAC3", "renderer/RendererSettings.cpp", "\"TRA_AC3\"", kDecoderSwitch},
    {"stCodADAAC", "renderer/RendererSettings.cpp", "\"TRA_AAC\"", kDecoderSwitch},
    {"stCodADPS2AUD", "renderer/RendererSettings.cpp", "\"TRA_PS2AUD\"", kDecoderSwitch},
    {"stCodADVorbis", "renderer/RendererSettings.cpp", "\"TRA_VORBIS\"", kDecoderSwitch},
    {"stCodADFlac", "renderer/RendererSettings.cpp", "\"TRA_FLAC\"", kDecoderSwitch},
    {"stCodAdNelly", "renderer/RendererSettings.cpp", "\"TRA_NELLY\"", kDecoderSwitch},
    {"stCodAdAMR", "renderer/RendererSettings.cpp", "\"TRA_AMR\"", kDecoderSwitch},
    {"stCodAdPCM", "renderer/RendererSettings.cpp", "\"TRA_PCM\"", kDecoderSwitch},
    {"stCodAdALAC", "renderer/RendererSettings.cpp", "\"TRA_ALAC\"", kDecoderSwitch},
    {"stCodAdQDM2", "renderer/RendererSettings.cpp", "\"TRA_QDM2\"", kDecoderSwitch},
    {"stCodAdALS", "renderer/RendererSettings.cpp", "\"TRA_ALS\"", kDecoderSwitch},
    {"stCodAdWV", "renderer/RendererSettings.cpp", "\"TRA_WV\"", kDecoderSwitch},
    {"stCodAdMPC", "renderer/RendererSettings.cpp", "\"TRA_MPC\"", kDecoderSwitch},
    {"stCodAdAPE", "renderer/RendererSettings.cpp", "\"TRA_APE\"", kDecoderSwitch},
    {"stCodAdDSP_TS", "renderer/RendererSettings.cpp", "\"TRA_DSP_TS\"", kDecoderSwitch},
    {"stCodAdWMAPRO", "renderer/RendererSettings.cpp", "\"TRA_WMAPRO\"", kDecoderSwitch},
    {"stCodAdWMALOSS", "renderer/RendererSettings.cpp", "\"TRA_WMALOSS\"", kDecoderSwitch},
    {"stCodAdWMA12", "renderer/RendererSettings.cpp", "\"TRA_WMA12\"", kDecoderSwitch},
    {"stCodAdWMAVOICE", "renderer/RendererSettings.cpp", "\"TRA_WMAVOICE\"", kDecoderSwitch},
    {"stCodAdTAK", "renderer/RendererSettings.cpp", "\"TRA_TAK\"", kDecoderSwitch},
    {"stCodAdIAC", "renderer/RendererSettings.cpp", "\"TRA_IAC\"", kDecoderSwitch},
    {"stCodecs_QVBB_PrebufSz", "renderer/RendererSettings.cpp", "\"QVBB_PreBufSz\"", kRendererFile},
    {"stCodecs_QVBB_BuffSz", "renderer/RendererSettings.cpp", "\"QVBB_BufSz\"", kRendererFile},
};

}  // namespace

std::span<const TStoredOnlySetting> StoredOnlySettings() {
    return kStoredOnly;
}

std::span<const TSettingRoad> SettingsReadElsewhere() {
    return kReadElsewhere;
}

QString StoredOnlyReason(const QString& key) {
    for (const TStoredOnlySetting& setting : kStoredOnly)
        if (key.compare(QLatin1String(setting.Key), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(setting.Reason);
    return {};
}

// Every setting that should act is read now; the list stays for the check that keeps it so.
std::span<const TSettingNote> SettingsNotYetWired() {
    return {};
}

}  // namespace qv
