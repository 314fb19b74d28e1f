/*
 * Turns playback state into the texts, numbers and button states the window uses. Each function
 * works from its arguments alone and keeps nothing between calls, so the order of calls does not
 * matter. PauseMessage builds on PlayedPercent and on TimeText for its times.
 */
#include "core/StatusText.h"

#include <QFileInfo>
#include <cmath>

#include "core/CmdCodes.h"
#include "playback/TimeText.h"

namespace qv {

QString FillPlaceholder(const QString& templ, const QString& arg) {
    // The kind listed first wins, not the one standing first in the text, and one occurrence is
    // replaced: "%s %d" with "5" gives "%s 5".
    for (const char* placeholder : {"%d", "%s", "%1"}) {
        const qsizetype at = templ.indexOf(QLatin1String(placeholder));
        if (at >= 0)
            return QString(templ).replace(at, 2, arg);
    }
    return templ;
}

int PlayedPercent(qint64 pos, qint64 dur) {
    if (pos <= 1000 || dur <= 1000)
        return 0;
    // Rounded down and not capped: 50000 of 120000 is 41.67, so 41.
    return int(std::floor(100.0 / double(dur) * double(pos)));
}

QString PauseMessage(const TPauseMessageInput& in) {
    const QString name =
        in.TagsName.isEmpty() ? QFileInfo(in.LoadedFileName).fileName().toUpper() : in.TagsName;
    if (!in.ShowPauseTime)
        return in.ShowNamePause ? name : QString();
    // The break is spelled out as four characters, backslash r backslash n, not as control
    // characters.
    const QString suffix = in.ShowNamePause ? "\\r\\n" + name : QString();
    const QString percent = " (" + QString::number(PlayedPercent(in.Pos, in.Dur)) + "%)";
    QString text = in.CommandText + ": " + TimeText::FormatHMS(in.Pos);
    if (in.ShowTotalTime)
        text += " / " + TimeText::FormatHMS(in.Dur);
    return text + percent + suffix;
}

QString SpeedRateText(int tenths) {
    return QString::asprintf("x%1.1f", tenths / 10.0);
}

int SpeedPlayVolume(double rate, int normalVolume, int procVolSpeed) {
    if (rate <= 3.0)
        return normalVolume;
    // Halves round to even in the default rounding mode: 50 per cent of 25 gives 12.
    return int(std::nearbyint(double(procVolSpeed) * normalVolume / 100.0));
}

int PosDurInfoInterval(qint64 length, qint64 pos) {
    const qint64 quarter = length / 4;
    if (quarter <= 0)
        return 0;
    // Time left to the next quarter: length 100000 and pos 30000 leave 20000. With under a second
    // left a whole quarter is returned instead, so pos 24500 gives 25000.
    const qint64 rest = quarter - (std::max<qint64>(pos, 0) % quarter);
    return int(rest >= 1000 ? rest : quarter);
}

TPlayMirrors MirrorsAfter(TPlayAction action) {
    // The values follow the field order of TPlayMirrors, so reordering that struct changes what
    // each row means.
    switch (action) {
        case TPlayAction::PlayLoaded:
            return {true, false, false, 1, 1, 0, 0};
        case TPlayAction::Pause:
            return {false, true, false, 0, 0, 1, 0};
        case TPlayAction::Stop:
            return {false, true, false, 0, 0, 0, 0};
        case TPlayAction::SpeedPlayOn:
            return {false, false, true, 1, 0, 0, 1};
        case TPlayAction::FrameStep:
            return {false, true, false, 0, 0, 0, 0};
    }
    return {};
}

QString SeparateWindowTimeText(qint64 pos, qint64 dur) {
    return "   " + TimeText::FormatHMS(pos) + "/" + TimeText::FormatHMS(dur);
}

TFrameStepChoice FrameStepChoice(bool hasQuickMenu, int kind, int seekType, bool seriesSeek) {
    if (!hasQuickMenu)
        return {};
    if ((kind >= 2 && kind <= 6) || kind == 10) {
        if (seekType != 0)
            return {0, QVC_SEEK_BACKWARD, 1};
        return {0, QVC_SEEK_FORWARD, seriesSeek ? 3 : 1};
    }
    if (kind == 7)
        return {seekType == 0 ? 1 : -1, 0, 0};
    return {};
}

}  // namespace qv
