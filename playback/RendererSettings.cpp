/*
 * Turns the checked settings into the lines of an ini file and merges them with what the file on
 * disk already holds. Save passes its lines to KeepOtherValues, which reads the old file section
 * by section and adds the values the new lines leave out. Keys and section names are compared in
 * lower case, so a hand-edited spelling still matches.
 */
#include "playback/RendererSettings.h"

#include <QFile>
#include <QSet>

#include "foundation/KeptFiles.h"
#include "foundation/MultiLogEx.h"
#include "playlist/PlayListText.h"

namespace RendererSettings {
namespace {

QString Line(const char* name, qint64 value) {
    return QString::fromLatin1(name) + '=' + QString::number(value);
}

QString Line(const char* name, bool value) {
    return Line(name, qint64(value ? 1 : 0));
}

// An int needs its own overload: its conversions to qint64 and to bool rank equally, so the call
// would be ambiguous without this one.
QString Line(const char* name, int value) {
    return Line(name, qint64(value));
}

}  // namespace

bool PreviewAllowed(const TRendererFileSettings& settings, bool urlPlaying) {
    if (urlPlaying)
        return false;
    // Tested first because mode 3 would also pass the ">= 1" test below.
    if (settings.PreviewMode == 3)
        return settings.PreviewOnOff;
    return settings.PreviewMode >= 1;
}

QStringList BuildLines(const TRendererFileSettings& s, const QStringList& extra, bool allowPreview) {
    QStringList lines{"[System]"};
    for (const auto& [name, on] : s.Decoders)
        lines << name + '=' + QString::number(on ? 1 : 0);
    lines << Line("battery_border", s.BatteryBorder) << Line("battery_back", s.BatteryBack)
          << Line("battery_low", s.BatteryLow) << Line("battery_middle", s.BatteryMiddle)
          << Line("battery_hight", s.BatteryHigh) << Line("battery_low_lvl", s.BatteryLowLevel)
          << Line("battery_high_lvl", s.BatteryHighLevel);
    lines << Line("use_fast_open", s.FastOpen) << Line("LoadExternalAudio", s.LoadExternalAudio)
          << Line("AllowPreview", allowPreview);
    lines << Line("SC_Conn_TimeOut", s.ConnectTimeoutMs) << Line("SC_Read_TimeOut", s.ReadTimeoutMs);
    lines << Line("QVBB_PreBufSz", s.PreBufferMs) << Line("QVBB_BufSz", s.BufferMs);
    lines << Line("Pitch", s.Pitch) << Line("RateCompensation", s.RateCompensation);
    lines << Line("show_cover", s.ShowCover);
    lines << extra;

    lines << "[Video]";
    lines << Line("rendType", s.RendererType) << Line("YUV_mix", s.YuvMixing)
          << Line("surface_type", s.SurfaceType) << Line("dx9_resizer", s.Resizer)
          << Line("vmr9_mixer_mode", s.MixerMode) << Line("sync_display", s.SyncDisplay);
    return lines;
}

namespace {

// The key is what stands before the first "=": "AO = x=1" gives "ao". A line without "=", or
// starting with it, gives the empty string, which means no key.
QString KeyOf(const QString& line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals > 0 ? line.left(equals).trimmed().toLower() : QString();
}

bool IsSection(const QString& line) {
    return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

// The old file's text; empty when there is none. A file that is not text or is larger than the renderer
// reads is kept aside: the new one is made from the settings alone.
QString ReadOldText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() <= kMaxFileBytes) {
        const QString text = QString::fromUtf8(file.readAll());
        if (PlayListText::IsPlainText(text))
            return text;
    }
    file.close();
    Log("The renderer's settings file is not text or too large; it is written anew: " + path);
    KeepBrokenFile(path);
    return {};
}

// The old file's values, by section, in their order.
QList<QPair<QString, QStringList>> ReadSections(const QString& path) {
    QList<QPair<QString, QStringList>> sections;
    for (const QString& raw : ReadOldText(path).split('\n')) {
        const QString line = raw.trimmed();
        if (IsSection(line))
            sections.append({line.toLower(), {}});
        else if (!sections.isEmpty() && !KeyOf(line).isEmpty())
            sections.last().second << line;
    }
    return sections;
}

}  // namespace

// This touches the disk: an unusable old file is set aside during the read. Old sections that the
// new lines do not name are not carried over. With "rendType=3" and "vo=x" in the old "[Video]",
// new lines that set "rendType=5" there give "rendType=5", then "vo=x".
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
            // A new header closes the section before it, so the leftover old values go in ahead of
            // that header. At the first header the section is still empty and matches no old name,
            // so nothing is added.
            keepRest(section, written);
            section = line.toLower();
            written.clear();
        } else {
            written.insert(KeyOf(line));
        }
        merged << line;
    }
    // The last section has no header after it to bring in its leftovers.
    keepRest(section, written);
    return merged;
}

bool Save(const QString& path, const QStringList& lines) {
    const QStringList merged = KeepOtherValues(path, lines);
    // Written at a film's start: the same settings leave the file as it is, without a flush to a disk that
    // other programs may keep busy.
    QByteArray data = (merged.join("\n") + "\n").toUtf8();
    // The whole text goes out as one part; the swap hands over the buffer without a copy, and data
    // is spent afterwards.
    return SaveFileInPartsIfChanged(path, [&data](QByteArray& part) {
        part.swap(data);
        return TSavePart::Last;
    });
}

}  // namespace RendererSettings
