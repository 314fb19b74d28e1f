#include "playback/RendererSettings.h"

#include <QByteArray>
#include <QFile>
#include <QSet>

#include "foundation/KeptFiles.h"
#include "playback/PlayerHost.h"

namespace RendererSettings {
namespace {

const char* const kSplitters[] = {"CDDA",      "CDXA",      "VTS",  "DTSAC3", "TAK",  "MATROSKA",
                                  "SHOUTCAST", "REALMEDIA", "AVI",  "OGG",    "MPEG", "MPA",
                                  "MP4",       "FLV",       "FLAC", "MPAC",   "UDP",  "RAW"};

struct VideoCodec {
    const char* value;
    const char* suffix;
};
// The order of the settings file ("FFM_SCRREC" comes before "FFM_DV").
const VideoCodec kVideoCodecs[] = {{"FFM_H265", "H265"},
                                   {"TRA_DXVA_H264", "H264DXVA"},
                                   {"FFM_H264", "H264"},
                                   {"TRA_DXVA_VC1", "VC1DXVA"},
                                   {"FFM_VC1", "VC1"},
                                   {"TRA_DXVA_MPEG2", "MPEG2DXVA"},
                                   {"TRA_MPEG2", "MPEG2"},
                                   {"TRA_DXVA_WMV3", "WMV3DXVA"},
                                   {"FFM_WMV", "WMV"},
                                   {"FFM_DIVX", "DIVX"},
                                   {"FFM_XVID", "XVID"},
                                   {"FFM_FLV4", "FLV4"},
                                   {"FFM_MSMPEG4AMVIND", "MSMPEG4AMVIND"},
                                   {"TRA_MPEG1", "MPEG1"},
                                   {"TRA_RV", "RV"},
                                   {"FFM_VP356", "VP356"},
                                   {"FFM_VP8", "VP8"},
                                   {"FFM_THEORA", "Theora"},
                                   {"FFM_H263SVQ", "H263SVQ"},
                                   {"FFM_SCRREC", "SCRREC"},
                                   {"FFM_DV", "DV"},
                                   {"FFM_LOSSLESS", "LOSSLESS"},
                                   {"FFM_OTHERS", "OTHERS"},
                                   {"FFM_QTUNCOMP", "QTUNCOMP"}};

const char* const kAudioCodecs[] = {"RA",     "MPA",  "DTS",      "LPCM", "AC3",    "AAC",    "PS2AUD",
                                    "VORBIS", "FLAC", "NELLY",    "AMR",  "PCM",    "ALAC",   "QDM2",
                                    "ALS",    "WV",   "MPC",      "APE",  "DSP_TS", "WMAPRO", "WMALOSS",
                                    "WMA12",  "IAC",  "WMAVOICE", "TAK"};

enum class Kind { Int, Bool, Text };

struct Value {
    const char* name;
    const char* key;
    Kind kind;
    int def;
};

const Value kSystemValues[] = {
    {"battery_border", "Core.Battery.Colors.Border", Kind::Int, 0xFFFFFF},
    {"battery_back", "Core.Battery.Colors.Back", Kind::Int, 0x000000},
    {"battery_low", "Core.Battery.Colors.Low", Kind::Int, 0x0000FF},
    {"battery_middle", "Core.Battery.Colors.Middle", Kind::Int, 0x00FFFF},
    {"battery_hight", "Core.Battery.Colors.Hight", Kind::Int, 0x00FF00},
    {"battery_low_lvl", "Core.Battery.LowLevel", Kind::Int, 20},
    {"battery_high_lvl", "Core.Battery.HighLevel", Kind::Int, 60},
};

const Value kSystemValues2[] = {
    {"use_wm_asf", "Codecs.UseWMAsfReader", Kind::Bool, 0},
    {"use_fast_open", "Codecs.UseFastOpen", Kind::Bool, 1},
    {"LoadExternalAudio", "Sound.AddSound", Kind::Bool, 1},
};

const Value kSystemValues3[] = {
    {"PreviewRenderer", "Mouse.Preview.Renderer", Kind::Int, 0},
    {"SC_Conn_TimeOut", "Codecs.SC_Conn_TimeOut", Kind::Int, 5000},
    {"SC_Read_TimeOut", "Codecs.SC_Read_TimeOut", Kind::Int, 10000},
    {"UseBassForMusic", "Codecs.UseBassForMusic", Kind::Bool, 1},
};

const Value kSystemValues4[] = {
    {"QVBB_PreBufSz", "Radio.Net.QVBB_PrebufSz", Kind::Int, 75},
    {"QVBB_BufSz", "Radio.Net.QVBB_BuffSz", Kind::Int, 5000},
};

const Value kSystemValues5[] = {
    {"Pitch", "Video.PitchList", Kind::Int, 1000},
    {"RateCompensation", "AudioSw.RateCompensation", Kind::Bool, 1},
    {"CacheLen", "Codecs.CacheLen", Kind::Int, 0},
    {"MinQueueSize", "Codecs.MinQueueSize", Kind::Int, 0},
    {"MaxQueueSize", "Codecs.MaxQueueSize", Kind::Int, 0},
    {"MinQueuePackets", "Codecs.MinQueuePackets", Kind::Int, 0},
    {"MaxQueuePackets", "Codecs.MaxQueuePackets", Kind::Int, 0},
    {"AltNormAttackTime", "AudioSw.AltNormAttackTime", Kind::Int, 20},
    {"AltNormReleaseTime", "AudioSw.AltNormReleaseTime", Kind::Int, 500},
    {"AltNormMaxAmplif", "AudioSw.AltNormMaxAmplif", Kind::Int, 10},
};

const Value kVideoValues[] = {
    {"rendType", "Video.Renderer.Type", Kind::Int, 5},
    {"YUV_mix", "Video.Renderer.VMR.YUV", Kind::Bool, 0},
    {"non_square_mix", "Video.Renderer.VMR.AC", Kind::Bool, 1},
    {"use_decim", "Video.Renderer.VMR.Decim", Kind::Bool, 0},
    {"shrink_video", "Video.Renderer.VMR.Shrink", Kind::Bool, 0},
    {"evr_auto_qos", "Video.Renderer.EVR.QoS", Kind::Bool, 1},
    {"surface_type", "Video.Renderer.VMR.Surface", Kind::Int, 2},
    {"dx9_resizer", "Video.Renderer.Common.Resizer", Kind::Int, 1},
    {"vmr9_mixer_mode", "Video.Renderer.VMR.Mixer", Kind::Bool, 1},
    {"evr_buffers_count", "Video.Renderer.EVR.Bufs", Kind::Int, 5},
    {"sp_buffer_size", "Subtitles.Texture.BufSz", Kind::Int, 3},
    {"sp_max_res", "Subtitles.Texture.MaxRes", Kind::Int, 0},
    {"sp_animation", "Subtitles.Texture.Anim", Kind::Bool, 1},
    {"sync_video", "Video.Renderer.Sync.Vid", Kind::Bool, 0},
    {"sync_display", "Video.Renderer.Sync.Disp", Kind::Bool, 0},
    {"sync_nearest", "Video.Renderer.Sync.Near", Kind::Bool, 1},
    {"line_delta", "Video.Renderer.Sync.LineDelta", Kind::Int, 0},
    {"col_delta", "Video.Renderer.Sync.ColDelta", Kind::Int, 0},
};

struct FloatValue {
    const char* name;
    const char* key;
    const char* def;
};
const FloatValue kVideoFloats[] = {
    {"cycle_delta", "Video.Renderer.Sync.CycleDelta", "0.0012"},
    {"target_sync_offset", "Video.Renderer.Sync.TargetOffset", "12.0"},
    {"control_limit", "Video.Renderer.Sync.ControlLimit", "2.0"},
};

QString Line(const char* name, const QString& value) {
    return QString::fromLatin1(name) + '=' + value;
}

QString Number(qint64 value) {
    return QString::number(value);
}

QString ValueText(const TPlayerHost& host, const Value& v) {
    if (v.kind == Kind::Bool)
        return Number(host.prefBool(v.key, v.def != 0) ? 1 : 0);
    return Number(host.prefInt(v.key, v.def));
}

void Append(QStringList& lines, const TPlayerHost& host, const Value* begin, const Value* end) {
    for (const Value* v = begin; v != end; ++v)
        lines << Line(v->name, ValueText(host, *v));
}

template <size_t N>
void Append(QStringList& lines, const TPlayerHost& host, const Value (&values)[N]) {
    Append(lines, host, values, values + N);
}

QString SwitchLine(const TPlayerHost& host, const QString& name, const QString& key) {
    return name + '=' + Number(host.prefBool(key, true) ? 1 : 0);
}

QString DecodedBase64(const QString& text) {
    return QString::fromUtf8(QByteArray::fromBase64(text.trimmed().toLatin1()));
}

}  // namespace

bool PreviewAllowed(const TPlayerHost& host, bool urlPlaying) {
    if (urlPlaying)
        return false;
    const int allow = host.prefInt("Mouse.Preview.Enabled", 1);
    if (allow == 3)
        return host.prefBool("Mouse.Preview.OnOff", true);
    return allow >= 1;
}

QStringList BuildLines(const TPlayerHost& host, bool allowPreview) {
    QStringList lines{"[System]"};
    for (const char* s : kSplitters) {
        lines << SwitchLine(host, QStringLiteral("SRC_") + s, QStringLiteral("Codecs.Splitters.") + s);
    }
    for (const VideoCodec& c : kVideoCodecs) {
        lines << SwitchLine(host, c.value, QStringLiteral("Codecs.Video.") + c.suffix);
    }
    for (const char* s : kAudioCodecs) {
        lines << SwitchLine(host, QStringLiteral("TRA_") + s, QStringLiteral("Codecs.Audio.") + s);
    }
    Append(lines, host, kSystemValues);
    lines << Line("video_proc_enabled", Number(host.prefBool("Video.BCS.DXVA", false) ? 0 : 1));
    Append(lines, host, kSystemValues2);
    lines << Line("AllowPreview", Number(allowPreview ? 1 : 0));
    Append(lines, host, kSystemValues3);
    lines << Line("QVBB_SplitStream", "0");
    Append(lines, host, kSystemValues4);
    lines << Line("QVBB_MidiSfPath", DecodedBase64(host.prefText("Sound.MidiSoundfontsPath")));
    Append(lines, host, kSystemValues5);
    // Megabytes to bytes and seconds to milliseconds, in 64 bits so large stores do not wrap.
    const qint64 mib = 1048576;
    lines << Line("UDP_MaxStoreSizeInMemory",
                  Number(mib * host.prefInt("Codecs.UDP_MaxStoreSizeInMemory", 64, 0, 1 << 20)));
    lines << Line("UDP_MinSecBeforePlay",
                  Number(1000LL * host.prefInt("Codecs.UDP_MinSecBeforePlay", 5, 0, 3600)));
    // A count of failed reads; it is not a size.
    lines << Line("MKV_MaxFailedCount", Number(host.prefInt("Codecs.MKV_MaxReadFailCount", 3, 0, 1 << 20)));
    lines << Line("useZelvicRender", Number(host.prefBool("Codecs.UseZelvicRender", true) ? 1 : 0));
    lines << Line("show_cover", Number(host.prefBool("FrontEnd.ShowCover", true) ? 1 : 0));
    lines << host.extraRendererSettings();

    lines << "[Video]";
    Append(lines, host, kVideoValues);
    for (const FloatValue& f : kVideoFloats) {
        const QString text = host.prefText(f.key);
        lines << Line(f.name, text.isEmpty() ? QString::fromLatin1(f.def) : text);
    }
    return lines;
}

namespace {

QString KeyOf(const QString& line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals > 0 ? line.left(equals).trimmed().toLower() : QString();
}

bool IsSection(const QString& line) {
    return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

// The old file's values, by section, in their order.
QList<QPair<QString, QStringList>> ReadSections(const QString& path) {
    QList<QPair<QString, QStringList>> sections;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (IsSection(line))
            sections.append({line.toLower(), {}});
        else if (!sections.isEmpty() && !KeyOf(line).isEmpty())
            sections.last().second << line;
    }
    return sections;
}

}  // namespace

QStringList KeepOtherValues(const QString& path, const QStringList& lines) {
    const QList<QPair<QString, QStringList>> old = ReadSections(path);
    if (old.isEmpty())
        return lines;
    QStringList merged;
    auto keepRest = [&](const QString& section, const QSet<QString>& written) {
        for (const auto& [name, values] : old) {
            if (name != section)
                continue;
            for (const QString& line : values) {
                if (!written.contains(KeyOf(line)))
                    merged << line;
            }
        }
    };
    QString section;
    QSet<QString> written;
    for (const QString& line : lines) {
        if (IsSection(line)) {
            keepRest(section, written);
            section = line.toLower();
            written.clear();
        } else {
            written.insert(KeyOf(line));
        }
        merged << line;
    }
    keepRest(section, written);
    return merged;
}

bool Save(const QString& path, const QStringList& lines) {
    const QStringList merged = KeepOtherValues(path, lines);
    return SaveFileWhole(path, (merged.join("\n") + "\n").toUtf8());
}

}  // namespace RendererSettings
