// The main window's polling timers. It owns the 200 ms interface tick, the one-second tick, the history's
// second and the tenth that gives the volume back after quick seeks, whether they are live (from the
// window's start to its end) and their pace: they sleep while nothing plays, moves or waits, and the next
// event wakes them. What a tick does is the tick steps' (`TMainTimers`) and the history count's; nothing
// else starts or stops the timers.
#pragma once

#include <QTimer>

namespace qv {

class TMainTimers;
class THistoryCount;
class TPlaybackRole;
class TSettingsRole;
class TTickPace;

// What the ticks need of the main window.
class TTicksWindow {
public:
    virtual ~TTicksWindow() = default;
    // The panels that come and go with the pointer in full screen follow it.
    virtual void UpdateHoverPanels() = 0;
    // The pointer over the video has a step waiting (a hide, a click told from a double click).
    virtual bool PointerPending() const = 0;
    // The skin's own tick, in ms; 0 stops it.
    virtual void SetSkinTick(int ms) = 0;
    // A skin's clock shows: its colon blinks every second.
    virtual bool SkinShowsClock() const = 0;
    virtual bool PlayListVisible() const = 0;
    virtual void RepaintPlayList() = 0;
    // A picture cut off widens with bars that show more picture later in the film.
    virtual void FollowBlackBars() = 0;
};

class TMainTicks {
public:
    struct TRoles {
        TSettingsRole& Settings;
        TPlaybackRole& Playback;
    };
    // `steps` and `history` do the ticks' work; `pace` says when the timers sleep and wakes them.
    TMainTicks(TTicksWindow& window, TRoles roles, TMainTimers& steps, THistoryCount& history,
               TTickPace& pace);

    // The window is made: the second ticks and the tenth count.
    void StartCounting();
    // The window is up: the interface tick runs, and from now on every event wakes the timers.
    void GoLive();
    // The window ends: every timer stops and no event wakes them again.
    void Stop();
    // An opened file: the interface tick follows it at once.
    void StartInterfaceTick();
    // An event came: the sleeping timers run again (while live).
    void Wake();

    // The interface tick (it sleeps while nothing plays, moves or waits).
    const QTimer& InterfaceTick() const { return FTick; }
    bool Live() const { return FLive; }
    // None of the timers runs: the window sleeps until the next event.
    bool Sleeping() const {
        return !FTick.isActive() && !FSecond.isActive() && !FHistorySecond.isActive() && !FTenth.isActive();
    }

    static constexpr int kSkinTickMs = 100;
    // A skin's clock blinks its colon every second: a slower tick keeps it while the rest sleeps.
    static constexpr int kClockTickMs = 500;

private:
    void OnTick();
    void OnSecond();
    void OnHistorySecond();
    void OnTenth();
    // After each interface tick: the timers sleep while nothing plays, moves or waits.
    void Pace();
    // The auto-seek command, the time line's menu, the clipboard key and the address window switch these
    // in the store and the snapshot at once: the steps follow the snapshot.
    void SyncSwitches();

    TTicksWindow& Window;
    TRoles Roles;
    TMainTimers& Steps;
    THistoryCount& History;
    TTickPace& PaceOf;
    QTimer FTick;           // 200 ms, the interface
    QTimer FSecond;         // 1 s, the tick steps' second
    QTimer FHistorySecond;  // 1 s, the history count
    QTimer FTenth;          // 100 ms, the volume back after quick seeks
    bool FLive = false;
};

}  // namespace qv
