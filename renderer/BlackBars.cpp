/*
 * Finds a film's black bars by running mpv's cropdetect filter in the main core's video chain, and
 * hides them with a crop filter behind it. The chain itself holds the state: both filters are
 * looked up by label in mpv's "vf" list when needed. The watch has to run before its metadata can
 * be read as a picture rectangle, which is then turned into a crop spec and applied.
 */
#include "renderer/BlackBars.h"

#include <QVariantList>

#include "renderer/AudioFilters.h"

namespace BlackBars {

namespace {

const QString kWatch = QStringLiteral("qvbars");
const QString kCrop = QStringLiteral("qvcrop");

// The filter with this label in the video chain, as mpv lists it; empty when absent.
QVariantMap filterOf(MpvCore& core, const QString& label) {
    for (const QVariant& item : core.getNode("vf").toList()) {
        const QVariantMap filter = item.toMap();
        if (filter.value(QStringLiteral("label")).toString() == label)
            return filter;
    }
    return {};
}

// Builds the same "crop=w:h:x:y" text as cropSpec, so that crop can compare the running filter
// with a wanted one as plain strings.
QString specOf(const QVariantMap& filter) {
    if (filter.isEmpty())
        return {};
    const QVariantMap p = filter.value(QStringLiteral("params")).toMap();
    return QStringLiteral("crop=%1:%2:%3:%4")
        .arg(p.value("w").toString(), p.value("h").toString(), p.value("x").toString(),
             p.value("y").toString());
}

}  // namespace

void watch(MpvCore& core) {
    if (!filterOf(core, kWatch).isEmpty())
        return;
    // A crop ahead of the watch would hide the bars from cropdetect, so it is remembered, taken
    // out and added again behind it.
    const QString cropNow = specOf(filterOf(core, kCrop));
    AudioFilters::setFilter(core, "vf", kCrop, QString());
    // Rounded to 2 pixels, the union of every frame since the watch began (never reset).
    AudioFilters::setFilter(core, "vf", kWatch,
                            QStringLiteral("lavfi=[cropdetect=limit=24:round=2:reset=0]"));
    if (!cropNow.isEmpty())
        AudioFilters::setFilter(core, "vf", kCrop, cropNow);
}

std::optional<TRect> picture(const QVariantMap& metadata, int width, int height) {
    bool ok[4] = {};
    const auto value = [&](const char* key, int i) {
        return metadata.value(QStringLiteral("lavfi.cropdetect.") + QLatin1String(key))
            .toString()
            .toInt(&ok[i]);
    };
    const int x = value("x", 0), y = value("y", 1), w = value("w", 2), h = value("h", 3);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || width <= 0 || height <= 0)
        return std::nullopt;
    // In a 1920x1080 frame, w=1920, h=800, x=0, y=140 passes and gives {0, 140, 1920, 940}; w=479
    // fails because 479 * 4 is 1916.
    if (x < 0 || y < 0 || w * 4 < width || h * 4 < height || x + w > width || y + h > height)
        return std::nullopt;
    return TRect{x, y, x + w, y + h};
}

std::optional<TRect> picture(MpvCore& core, int width, int height) {
    // The last part of this property name is the watch's label, so it has to change together with
    // kWatch.
    return picture(core.getNode("vf-metadata/qvbars").toMap(), width, height);
}

QString cropSpec(const TRect& r, int width, int height) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0 || (w == width && h == height))
        return {};
    return QStringLiteral("crop=%1:%2:%3:%4").arg(w).arg(h).arg(r.left).arg(r.top);
}

void crop(MpvCore& core, const QString& spec) {
    if (specOf(filterOf(core, kCrop)) == spec)
        return;
    AudioFilters::setFilter(core, "vf", kCrop, spec);
}

void reset(MpvCore& core) {
    AudioFilters::setFilter(core, "vf", kCrop, QString());
    AudioFilters::setFilter(core, "vf", kWatch, QString());
}

}  // namespace BlackBars
