/*
 * Rounds the absolute value to whole seconds and puts the sign back last: 3661500 gives "1:01:02",
 * -1500 gives "-0:00:02".
 */
#include "playback/TimeText.h"

namespace TimeText {

QString FormatHMS(qint64 ms) {
    const bool negative = ms < 0;
    const qint64 total = ((negative ? -ms : ms) + 500) / 1000;
    const QString text = QStringLiteral("%1:%2:%3")
                             .arg(total / 3600)
                             .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
                             .arg(total % 60, 2, 10, QLatin1Char('0'));
    return negative ? '-' + text : text;
}

}  // namespace TimeText
