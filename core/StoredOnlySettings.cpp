/*
 * Holds fixed tables that account for settings not read through the snapshot, and hands them out
 * as read-only views. The tables separate snapshot settings without effect, stored values without
 * effect outside the snapshot, and settings read by another road. StoredOnlyReason searches the
 * first two by preference key; the third is not consulted there, because its settings do act.
 * Nothing is changed at run time, so the views stay valid and the order of calls does not matter.
 */
#include "core/StoredOnlySettings.h"

namespace qv {

namespace {

// Reasons shared by several entries.
constexpr const char* kByKey = "key read by name";
// One text for all the "Codecs.Splitters" rows; changing it changes the reason given for each of
// them.
constexpr const char* kNoSplitter =
    "the renderer demuxes every container itself; there is no splitter to switch";
constexpr const char* kPresenterSync =
    "display-sync tuning of the Windows presenter; mpv keeps only the display-sync switch";
constexpr const char* kSplitterQueue =
    "packet queue of the Windows splitters; mpv sizes its own demuxer cache";
constexpr const char* kVmrMixer = "VMR mixer tuning; mpv has no VMR mixer";
constexpr const char* kSubpictureQueue =
    "subpicture texture queue of the Windows renderer; mpv draws subtitles with libass";
constexpr const char* kOwnNormaliser =
    "timings of the Windows sound engine's own normaliser; the renderer normalises with mpv's audio filters";
// This and kByKey explain rows of kReadElsewhere, not settings without effect, so StoredOnlyReason
// does not return them.
constexpr const char* kLanguageText = "language text read by its key";
constexpr const char* kEvrPresenter = "EVR presenter tuning; mpv has no EVR presenter";
constexpr const char* kUdpStore = "memory store of the Windows UDP reader; mpv reads UDP streams itself";
constexpr const char* kNoBehaviour = "kept in the preferences only: nothing in the player takes this value";

// Each row gives field, key and reason, in that order. All three are plain character pointers, so
// swapped columns still compile and show up only as a key that is not found. A key should occur
// once in this table and kStoredOnlyValues together, as the search stops at the first match.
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
    {"stVideoHwProcessing", "Video.BCS.DXVA",
     "picture adjustment by a Windows video processor; mpv adjusts the picture in its own shaders"},
    {"stTimeOutPlus", "Mouse.TimeOutPlus", kNoBehaviour},
    {"stLargeFontTLSize", "FrontEnd.LargeFontTimeLineSize", kNoBehaviour},
    {"stUrlDecimal", "Playlist.UrlDecimal", kNoBehaviour},
};

constexpr const char* kWindowsHardwareDecoding =
    "tuning of Windows hardware decoding (DXVA); mpv decides by itself what the graphics driver decodes";

// These rows have no field name because the snapshot has no member for them. The search does not
// split a key at its slash; section and name are compared as one text.
const TStoredOnlyValue kStoredOnlyValues[] = {
    {"Codecs.UseInternal",
     "Linux has no system decoders for a player to use: mpv decodes every format with its own (FFmpeg)"},
    {"INT Video Decoder/DXVACheckCompatibility", kWindowsHardwareDecoding},
    {"INT Video Decoder/DisableDXVA_SD", kWindowsHardwareDecoding},
};

// The third column is source text to be found in the named file. The escaped quotes are part of
// it: "History.In" with its quotes cannot match inside a longer key such as "History.Info".
// Renaming a file, key or call there means changing the row here as well.
const TSettingRoad kReadElsewhere[] = {
    {"stAppPortable", "core/QVCorePrefs.cpp", "QVHasPortableMarker(",
     "the core follows the portable marker file and writes the key from it"},
    {"stSearchDemoText", "mainwindow/PlayListPanel.cpp", "\"Forms.SearchDemoText\"", kLanguageText},
    {"stShowChapterPos", "core/SettingsSnapshot.cpp", "SetChapterPosTimer(st.stShowChapterPos)",
     "the load starts or stops the chapter timer"},
    {"predUrl", "core/SettingsSnapshot.cpp", "st.predUrl", "state of the load's own clipboard watch"},
    {"stRec", "mediainfo/History.cpp", "\"History.Record\"", kLanguageText},
    {"stIn", "mediainfo/History.cpp", "\"History.In\"", kLanguageText},
    {"stRendPitchList", "playback/Player.cpp", "\"Video.PitchList\"", kByKey},
};

}  // namespace

// The view takes its length from the array, so a new row needs no count changed. It owns nothing;
// the array lives as long as the program.
std::span<const TStoredOnlySetting> StoredOnlySettings() {
    return kStoredOnly;
}

// These rows carry no column for the preference key, so a caller can match them by field but not
// by key.
std::span<const TSettingRoad> SettingsReadElsewhere() {
    return kReadElsewhere;
}

std::span<const TStoredOnlyValue> StoredOnlyValues() {
    return kStoredOnlyValues;
}

// Walks both tables from the top and compares the whole key. For "codecs.cachelen" the first loop
// stops at "Codecs.CacheLen" and returns the packet queue text; a field name such as
// "stCodCacheLen" matches nothing, as fields are not compared.
QString StoredOnlyReason(const QString& key) {
    // The keys are plain ASCII, so a Latin-1 view compares them without building a QString for
    // each row.
    const auto same = [&key](const char* other) {
        return key.compare(QLatin1String(other), Qt::CaseInsensitive) == 0;
    };
    for (const TStoredOnlySetting& setting : kStoredOnly)
        if (same(setting.Key))
            return QString::fromUtf8(setting.Reason);
    // Reached when no snapshot setting has the key; "Codecs.UseInternal" is found here.
    for (const TStoredOnlyValue& value : kStoredOnlyValues)
        if (same(value.Key))
            return QString::fromUtf8(value.Reason);
    // Unknown keys end here too, so an empty answer does not prove that a setting exists.
    return {};
}

// Every setting that should act is read now; the list stays for the check that keeps it so.
std::span<const TSettingNote> SettingsNotYetWired() {
    // An empty span: a loop over it does nothing, so callers need no special case.
    return {};
}

}  // namespace qv
