// When the interface's polling timers run. They look at what the window shows (the position, the
// controls' texts, the pointer); while nothing plays and nothing happens there is nothing new to see,
// so they stop a short while after the last event and the next event starts them again.
#pragma once

#include <QObject>
#include <functional>

class QEvent;

namespace qv {

class TTickPace : public QObject {
    Q_OBJECT
public:
    // How long the timers go on after an event: what it set off (a seek, a state change, a panel
    // that slides) has settled by then.
    static constexpr qint64 kAwakeMs = 1500;
    using TClock = std::function<qint64()>;

    explicit TTickPace(TClock clock = {});
    // The one pace of the application's interface.
    static TTickPace& Instance();

    // Something happened that may change what the interface shows: the timers run again.
    void Wake();
    // Something plays or a timed rule waits (a countdown, a frame to hide): the timers keep running.
    void SetBusy(bool busy) { FBusy = busy; }
    bool Busy() const { return FBusy; }
    // Whether a polling timer goes on after its tick.
    bool KeepRunning() const;
    // Whether an event wakes the timers: what the user does with the keys and the pointer, and what
    // the window system does to the windows. Events the program sends itself do not (a tick that
    // showed a panel under the pointer would wake itself for ever).
    static bool Wakes(const QEvent& e);

signals:
    // Emitted by every Wake: a stopped timer starts again.
    void Woken();

private:
    TClock FClock;
    qint64 FLastWake;
    bool FBusy = false;
};

}  // namespace qv
