/*
 * Holds the arithmetic and conditions behind the timers and the time-line strip, as free functions
 * without state. Counters come in by reference and belong to the caller, who has to pass the same
 * variables on each tick.
 */
#include "mainwindow/TimerSteps.h"

#include <algorithm>

#include <QtGlobal>

namespace qv {

bool ClipboardHoldsNewUrl(const QString& text, const QString& predUrl) {
    return text.size() < 1024 && text.contains(QStringLiteral("://")) && text != predUrl;
}

bool InactiveMinimizeDue(int& kolNotActive, int seconds, bool appActive) {
    if (seconds <= 0 || appActive) {
        kolNotActive = 0;
        return false;
    }
    // With seconds at 3, the third inactive call in a row returns true; one active call in between
    // starts the count over.
    if (++kolNotActive < seconds)
        return false;
    kolNotActive = 0;
    return true;
}

TAutoSeekAction AutoSeekStep(const QVector<TSeek>& mSeek, qint64 position, qint64 duration) {
    for (const TSeek& s : mSeek) {
        if (!s.Enabled || position < s.X1 || position > s.X2)
            continue;
        // Interval ends are inclusive, so the extra 100 takes the target out of this interval. In
        // media of 60000, an interval 10000 to 20000 seeks to 20100, while one ending at 59000 or
        // later goes to the next entry.
        if (s.X2 < duration - 1000)
            return {TAutoSeekAction::Seek, s.X2 + 100};
        return {TAutoSeekAction::Next, 0};
    }
    return {};
}

int QuickSeekVolumeDue(qint64& countSeek, int& SeekVolume) {
    if (++countSeek < 4 || SeekVolume <= 0)
        return 0;
    const int volume = SeekVolume;
    // Forgotten as it is handed out, so the volume is restored once and QuickSeekPending can turn
    // false.
    SeekVolume = 0;
    return volume;
}

bool QuickSeekPending(qint64 countSeek, int SeekVolume) {
    return countSeek < 4 || SeekVolume > 0;
}

int TimeLineLeftWidth(int stripWidth, qint64 position, qint64 length) {
    if (length == 0 || stripWidth <= 0)
        return 0;
    const qint64 width = qRound64(double(stripWidth) * double(position) / double(length));
    return int(std::clamp<qint64>(width, 0, stripWidth));
}

qint64 TimeLineSeekTarget(int x, int stripWidth, qint64 length) {
    if (length <= 0 || stripWidth <= 0)
        return -1;
    // At x 50 on a strip 200 wide, media of 60000 gives 15000; a pointer dragged past either end
    // gives 0 or the full length.
    return qRound64(double(length) * std::clamp(x, 0, stripWidth) / stripWidth);
}

bool TimeLineShown(bool fullScreen, bool inWindow, bool controlPanelVisible, bool flagTL) {
    return (fullScreen || inWindow) && !controlPanelVisible && flagTL;
}

}  // namespace qv
