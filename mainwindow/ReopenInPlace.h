// A reload in place: the loaded file opens again and comes back where it was. What it brings back is
// taken before the file stops and held while the open goes on (a local file's open completes later, from
// the event loop); it is handed out once that very open has completed, and dropped when the open fails,
// is given up, or another open starts first, so that nothing of it reaches a later open.
#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace qv {

// What comes back after the open.
struct TReopenState {
    // The file reloaded, as the renderer was given it: nothing is brought back to another file's open.
    QString File;
    std::optional<qint64> Position;  // none: a stream or a disc starts where its open puts it
    bool Paused = false;
    // The picture's offset and zoom, when the file had a picture model.
    std::optional<std::pair<QPoint, QPoint>> OfsZoom;
    // The streams of the two subtitle tracks (-1 none), when they are taken along.
    std::optional<std::pair<int, int>> Subtitles;
    std::function<void()> Reopened;
};

class TReopenInPlace {
public:
    // The reload stops the file and starts its open now.
    void Arm(TReopenState state);
    // The start of that open returned: when it goes on aside, the state waits for its end; when it
    // completed already it was handed out; else (no open started, or it failed at once) it is dropped.
    void StartReturned(bool openGoesOn);
    // An open is asked for: another one than the reload's while that waits for its end or its play.
    void OpenAsked();
    // The open completed: the state to bring back, kept for the play that follows. None when no reload
    // waited for this open.
    std::optional<TReopenState> Completed();
    // The completed reopen's play (or its pause kept): its state, handed out once.
    std::optional<TReopenState> TakeForPlay();
    // The open ended without completing (failed, given up), or playback stopped.
    void Drop() { FStep = TStep::None; }
    // A reload's open is on its way or has just completed: the window stays as it is.
    bool Reopening() const { return FStep != TStep::None; }
    // Where the reload's open is to start: the place taken along, when there is one.
    std::optional<qint64> Position() const {
        return FStep == TStep::Starting ? FState.Position : std::nullopt;
    }

private:
    enum class TStep { None, Starting, Opening, Completed };
    TStep FStep = TStep::None;
    TReopenState FState;
};

}  // namespace qv
