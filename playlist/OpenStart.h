// How an opened file starts: where, paused, playing or at speed, with which sound and subtitle streams,
// and with a subtitle file loaded on it. A start travels with the open that asks for it, from the road that
// asks (the history's place, the radio's way back, a reload in place) through the playlist to the player,
// and is applied once that very open has completed, before anything plays. An open of another file (the
// playlist stepped over one that has gone) starts as its own, and so does the open that comes after.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>

struct TOpenStart {
    enum class TState { Playing, Paused, SpeedPlay };
    // A subtitle track's stream: an external file's, found by its name, or else the stream at Stream
    // (-1: none shown).
    struct TSubtitle {
        int Stream = -1;
        QString File;
        bool operator==(const TSubtitle&) const = default;
    };

    // The file the start is for, as the open is asked for it; empty: whatever file the open opens.
    QString File;
    // Where it starts (ms); none: where its open puts it (its start, or the place its record resumes at).
    std::optional<qint64> Position;
    // A place past the end is the end; a place within this of the end goes back by it (never before 0).
    qint64 EndMargin = 0;
    TState State = TState::Playing;
    std::optional<int> AudioStream;
    // The streams of the first and the second subtitle track.
    std::optional<std::array<TSubtitle, 2>> Subtitles;
    // Subtitle files loaded on the file with its open, in the order of its streams: a file reopened has
    // the subtitles it had (a stream's place among them is the same).
    QStringList SubtitleFiles;
    // A reload in place: the window stays as it is, and the picture's offset and zoom come back.
    bool InPlace = false;
    std::optional<std::pair<QPoint, QPoint>> OfsZoom;
    // Runs once the file has opened and started as asked (playing or paused); not when its open fails.
    std::function<void()> AfterStart;

    // The file opens paused and is played (or not) once it is in place.
    bool OpensPaused() const {
        return Position || State != TState::Playing || AudioStream || Subtitles || !SubtitleFiles.isEmpty() ||
               InPlace;
    }
    // Nothing to bring or to run: the open starts as every open does.
    bool Plain() const { return !OpensPaused() && !OfsZoom && !AfterStart; }
    // Whether the film starts paused; a press on its way says it starts paused or playing.
    bool StartsPaused() const { return State == TState::Paused; }
    void SetStartsPaused(bool paused) { State = paused ? TState::Paused : TState::Playing; }
    // Whether the start belongs to the open of `file`.
    bool For(const QString& file) const { return File.isEmpty() || File == file; }
    // The place in a file of this length; none without a place, or for a file with no length (a stream).
    std::optional<qint64> PlaceIn(qint64 durationMs) const;
    // The place to tell the renderer before the open, when it is known then: in the length the playlist
    // lists (0: unknown), or the place asked when no margin from the end needs the length.
    std::optional<qint64> PlaceBefore(qint64 listedDurationMs) const;

    // Subtitle files that have gone are not loaded again; when a track showed one, the file's own choice
    // of subtitles is made instead of the ones brought.
    void DropGoneSubtitleFiles();

    // The entry starts paused at its start, whatever place its record keeps.
    static TOpenStart PausedAtItsStart();
    static TOpenStart PausedAt(qint64 ms);
};
