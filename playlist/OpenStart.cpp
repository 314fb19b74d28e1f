/*
 * Fits the place asked for into the file's length, and drops subtitle files that are no longer on
 * the disk.
 */
#include "playlist/OpenStart.h"

#include <QFileInfo>
#include <algorithm>

std::optional<qint64> TOpenStart::PlaceIn(qint64 durationMs) const {
    if (!Position || durationMs <= 0)
        return std::nullopt;
    const qint64 place = std::clamp<qint64>(*Position, 0, durationMs);
    // With a margin of 5000 in a file of 60000, 58000 becomes 53000, and 70000, first cut to
    // 60000, becomes 55000.
    if (EndMargin > 0 && durationMs - place < EndMargin)
        return std::max<qint64>(place - EndMargin, 0);
    return place;
}

std::optional<qint64> TOpenStart::PlaceBefore(qint64 listedDurationMs) const {
    if (listedDurationMs > 0)
        return PlaceIn(listedDurationMs);
    if (EndMargin > 0)
        return std::nullopt;
    return Position;
}

void TOpenStart::DropGoneSubtitleFiles() {
    // An empty name is a track that shows no external file, so it does not count as gone.
    const auto gone = [](const QString& file) { return !file.isEmpty() && !QFileInfo(file).isFile(); };
    SubtitleFiles.removeIf(gone);
    if (Subtitles && (gone((*Subtitles)[0].File) || gone((*Subtitles)[1].File)))
        Subtitles.reset();
}

TOpenStart TOpenStart::PausedAtItsStart() {
    return PausedAt(0);
}

TOpenStart TOpenStart::PausedAt(qint64 ms) {
    TOpenStart start;
    start.Position = ms;
    start.State = TState::Paused;
    return start;
}
