#include "renderer/RendererSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <initializer_list>

namespace {

QString keyOf(const QString& section, const QString& name) {
    return (section + QLatin1Char('/') + name).toLower();
}

QByteArray boolText(bool value) {
    return value ? QByteArrayLiteral("yes") : QByteArrayLiteral("no");
}

// The preferences' hardware decoding switches and the codecs they govern.
const std::pair<const char*, const char*> hardwareSwitches[] = {
    {"TRA_DXVA_H264", "h264"},
    {"TRA_DXVA_VC1", "vc1"},
    {"TRA_DXVA_MPEG2", "mpeg2video"},
    {"TRA_DXVA_WMV3", "wmv3"},
};

// Whether the video preferences leave any decoder on the GPU.
bool anyHardwareDecoder(const RendererSettings& s) {
    for (const auto& entry : hardwareSwitches) {
        if (s.flag(QStringLiteral("System"), QLatin1String(entry.first), true))
            return true;
    }
    return false;
}

// Hardware decoding stays on only for the codecs whose hardware switch is on.
QByteArray hardwareCodecs(const RendererSettings& s) {
    QByteArrayList codecs;
    for (const auto& [name, codec] : hardwareSwitches) {
        if (s.flag(QStringLiteral("System"), QLatin1String(name), true))
            codecs << codec;
    }
    codecs << "hevc"
           << "vp9"
           << "av1";
    return codecs.join(',');
}

// The preferences' software decoder switches and the codecs (mpv's names) each one governs. A codec
// governed by several switches ("DivX" and "XviD") is off only when all of them are off.
struct DecoderSwitch {
    const char* key;
    std::initializer_list<const char*> codecs;
};
const DecoderSwitch decoderSwitches[] = {
    {"FFM_H265", {"hevc"}},
    {"FFM_H264", {"h264"}},
    {"FFM_VC1", {"vc1"}},
    {"TRA_MPEG2", {"mpeg2video"}},
    {"FFM_WMV", {"wmv1", "wmv2", "wmv3"}},
    {"FFM_DIVX", {"mpeg4"}},
    {"FFM_XVID", {"mpeg4"}},
    {"FFM_FLV4", {"flv1", "vp6f"}},
    {"FFM_MSMPEG4AMVIND",
     {"msmpeg4v1", "msmpeg4v2", "msmpeg4v3", "amv", "indeo2", "indeo3", "indeo4", "indeo5"}},
    {"TRA_MPEG1", {"mpeg1video"}},
    {"TRA_RV", {"rv10", "rv20", "rv30", "rv40"}},
    {"FFM_VP356", {"vp3", "vp5", "vp6", "vp6a", "vp6f"}},
    {"FFM_VP8", {"vp7", "vp8", "vp9"}},
    {"FFM_THEORA", {"theora"}},
    {"FFM_H263SVQ", {"h263", "h263p", "h263i", "svq1", "svq3"}},
    {"FFM_SCRREC", {"cscd", "tscc", "tscc2", "qtrle", "fraps"}},
    {"FFM_DV", {"dvvideo"}},
    {"FFM_LOSSLESS", {"lagarith", "ffv1", "huffyuv", "ffvhuff"}},
    {"FFM_OTHERS", {"utvideo", "dirac", "prores", "png", "cllc", "mjpeg"}},
    {"FFM_QTUNCOMP", {"v210", "v410", "rawvideo"}},
    {"TRA_RA", {"ra_144", "ra_288", "cook", "sipr", "atrac3", "ralf"}},
    {"TRA_MPA", {"mp1", "mp2", "mp3"}},
    {"TRA_DTS", {"dts"}},
    {"TRA_LPCM", {"pcm_dvd", "pcm_bluray"}},
    {"TRA_AC3", {"ac3", "eac3"}},
    {"TRA_AAC", {"aac", "aac_latm"}},
    {"TRA_PS2AUD", {"adpcm_psx"}},
    {"TRA_VORBIS", {"vorbis"}},
    {"TRA_FLAC", {"flac"}},
    {"TRA_NELLY", {"nellymoser"}},
    {"TRA_AMR", {"amr_nb", "amr_wb"}},
    {"TRA_PCM",
     {"pcm_s16le", "pcm_s16be", "pcm_u8", "pcm_s24le", "pcm_s24be", "pcm_s32le", "pcm_s32be", "pcm_f32le",
      "pcm_f32be", "pcm_f64le", "pcm_alaw", "pcm_mulaw"}},
    {"TRA_ALAC", {"alac"}},
    {"TRA_QDM2", {"qdm2"}},
    {"TRA_ALS", {"mp4als"}},
    {"TRA_WV", {"wavpack"}},
    {"TRA_MPC", {"musepack7", "musepack8"}},
    {"TRA_APE", {"ape"}},
    {"TRA_DSP_TS", {"truespeech"}},
    {"TRA_WMAPRO", {"wmapro"}},
    {"TRA_WMALOSS", {"wmalossless"}},
    {"TRA_WMA12", {"wmav1", "wmav2"}},
    {"TRA_IAC", {"iac", "imc"}},
    {"TRA_WMAVOICE", {"wmavoice"}},
    {"TRA_TAK", {"tak"}},
};

}  // namespace

RendererSettings RendererSettings::load(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.read(1 << 20));
}

RendererSettings RendererSettings::parse(const QByteArray& iniText) {
    RendererSettings settings;
    QString section;
    const QStringList lines = QString::fromUtf8(iniText).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        settings.values_.insert(keyOf(section, line.left(eq).trimmed()), line.mid(eq + 1).trimmed());
    }
    return settings;
}

int RendererSettings::integer(const QString& section, const QString& name, int fallback) const {
    bool ok = false;
    const int value = values_.value(keyOf(section, name)).toInt(&ok);
    return ok ? value : fallback;
}

bool RendererSettings::flag(const QString& section, const QString& name, bool fallback) const {
    return integer(section, name, fallback ? 1 : 0) != 0;
}

QString RendererSettings::text(const QString& section, const QString& name) const {
    return values_.value(keyOf(section, name));
}

QList<RendererSettings::Option> RendererSettings::mpvOptions() const {
    const QString sys = QStringLiteral("System");
    const QString video = QStringLiteral("Video");
    QList<Option> options;
    const int readTimeout = std::max(1000, integer(sys, QStringLiteral("SC_Read_TimeOut"), 10000));
    options.emplace_back("network-timeout", QByteArray::number(std::max(1, readTimeout / 1000)));
    options.emplace_back("audio-file-auto",
                         flag(sys, QStringLiteral("LoadExternalAudio"), false) ? "fuzzy" : "no");
    options.emplace_back("audio-display",
                         flag(sys, QStringLiteral("show_cover"), true) ? "embedded-first" : "no");
    // The built-in cover is the media's own picture: the player looks for cover files beside it.
    options.emplace_back("cover-art-auto", "no");
    options.emplace_back("audio-pitch-correction",
                         boolText(flag(sys, QStringLiteral("RateCompensation"), true)));
    if (flag(sys, QStringLiteral("use_fast_open"), false)) {
        options.emplace_back("demuxer-lavf-probesize", "262144");
        options.emplace_back("demuxer-lavf-analyzeduration", "0.5");
    } else {
        options.emplace_back("demuxer-lavf-probesize", "5000000");
        options.emplace_back("demuxer-lavf-analyzeduration", "0");
    }
    const int preBuffer = std::clamp(integer(sys, QStringLiteral("QVBB_PreBufSz"), 1000), 0, 60000);
    options.emplace_back("cache-pause-wait", QByteArray::number(preBuffer / 1000.0));
    const int resizer = integer(video, QStringLiteral("dx9_resizer"), 1);
    options.emplace_back("scale", resizer >= 3 ? "bicubic" : "bilinear");
    options.emplace_back("video-sync",
                         flag(video, QStringLiteral("sync_display"), false) ? "display-resample" : "audio");
    options.emplace_back("vd-lavc-threads",
                         QByteArray::number(softwareDecoderThreads(QThread::idealThreadCount())));
    options.emplace_back("hwdec-codecs", hardwareCodecs(*this));
    // Hardware decoding switched off in the preferences, or no graphics device to decode on: no decoder
    // interface is even probed (on a machine without one the probes cost the first frame tens of ms).
    if (!anyHardwareDecoder(*this) || !graphicsDevicePresent(QStringLiteral("/dev")))
        options.emplace_back("hwdec", "no");
    return options;
}

bool RendererSettings::graphicsDevicePresent(const QString& deviceFolder) {
    const QDir folder(deviceFolder);
    if (QFileInfo::exists(folder.filePath(QStringLiteral("nvidiactl"))))
        return true;
    const QDir dri(folder.filePath(QStringLiteral("dri")));
    return !dri.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

// Each frame thread of a software decoder keeps its own decoding state and pictures: the decoder's
// automatic count (one per core and one more) holds about 30 MiB more at 1080p on eight cores than
// four threads, which decode 2160p30 H.264 several times faster than it plays. A seek between key
// frames far apart decodes every frame from the key frame before its target, and its time is the
// decoder's: pictures up to 720p (about 3 MiB a thread) get the automatic count, as many threads as
// there are cores to share the seek's frames. Larger pictures up to 1080p get as many threads as hold
// the pictures of two at 1080p, which still decode them several times faster than they play.
int RendererSettings::softwareDecoderThreads(int cores, int width, int height) {
    constexpr qint64 k720p = 1280 * 736;
    constexpr qint64 k1080p = 1920 * 1088;
    const qint64 pixels = qint64(width) * height;
    if (pixels > 0 && pixels <= k720p)
        return seekingDecoderThreads(cores);
    const int most = pixels > 0 && pixels <= k1080p ? int(std::clamp<qint64>(2 * k1080p / pixels, 2, 4)) : 4;
    return std::clamp(cores + 1, 1, most);
}

int RendererSettings::seekingDecoderThreads(int cores) {
    constexpr int kDecoderMost = 16;  // the decoder's own limit on frame threads
    return std::clamp(cores + 1, 1, kDecoderMost);
}

QSet<QByteArray> RendererSettings::disabledCodecs() const {
    QSet<QByteArray> off, on;
    for (const DecoderSwitch& entry : decoderSwitches) {
        QSet<QByteArray>& into = flag(QStringLiteral("System"), QLatin1String(entry.key), true) ? on : off;
        for (const char* codec : entry.codecs)
            into.insert(codec);
    }
    return off - on;
}

QByteArray RendererSettings::decoderSelection(const QList<Option>& decoders,
                                              const QSet<QByteArray>& disabled) {
    if (disabled.isEmpty())
        return {};
    QByteArrayList kept;
    for (const auto& [codec, decoder] : decoders) {
        if (!disabled.contains(codec) && !kept.contains(decoder))
            kept << decoder;
    }
    kept << "-";  // no decoder outside the list
    return kept.join(',');
}

QByteArray RendererSettings::readaheadSeconds(bool network) const {
    // The buffer size is the network streams' setting; a local file is read ahead as far as mpv
    // reads one by itself, without holding seconds of packets it can read again at any time.
    if (!network)
        return "1";
    const int buffer =
        std::clamp(integer(QStringLiteral("System"), QStringLiteral("QVBB_BufSz"), 5000), 1000, 600000);
    return QByteArray::number(buffer / 1000.0);
}

int RendererSettings::openTimeoutMs(bool network) const {
    const QString sys = QStringLiteral("System");
    if (!network)
        return std::clamp(integer(sys, QStringLiteral("OpenTimeOut"), 15000), 1000, 120000);
    const int connect = std::clamp(integer(sys, QStringLiteral("SC_Conn_TimeOut"), 5000), 500, 60000);
    const int read = std::clamp(integer(sys, QStringLiteral("SC_Read_TimeOut"), 10000), 500, 60000);
    return connect + read;
}

// An output driver name: letters, digits, '_' and '-' only, so the value cannot carry sub-options.
static QByteArray driverName(const QString& value) {
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
    return valid.match(value).hasMatch() ? value.toLatin1() : QByteArray();
}

QByteArray RendererSettings::forcedVideoOutput() const {
    return driverName(text(QStringLiteral("System"), QStringLiteral("vo")));
}

QByteArray RendererSettings::forcedAudioOutput() const {
    return driverName(text(QStringLiteral("System"), QStringLiteral("ao")));
}
