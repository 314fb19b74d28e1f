#include "renderer/RendererSettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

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
    const int buffer = std::clamp(integer(sys, QStringLiteral("QVBB_BufSz"), 5000), 1000, 600000);
    options.emplace_back("cache-pause-wait", QByteArray::number(preBuffer / 1000.0));
    options.emplace_back("demuxer-readahead-secs", QByteArray::number(buffer / 1000.0));
    const int resizer = integer(video, QStringLiteral("dx9_resizer"), 1);
    options.emplace_back("scale", resizer >= 3 ? "bicubic" : "bilinear");
    options.emplace_back("video-sync",
                         flag(video, QStringLiteral("sync_display"), false) ? "display-resample" : "audio");
    options.emplace_back("hwdec-codecs", hardwareCodecs(*this));
    // Hardware decoding switched off in the preferences: no decoder interface is even probed.
    if (!anyHardwareDecoder(*this))
        options.emplace_back("hwdec", "no");
    return options;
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
