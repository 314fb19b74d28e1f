// The scheduler's stored state as the main window's power and alarm timers use it: the clock times
// they compare, and the re-arming of a schedule that is kept across runs ("Scheduler.SaveState").
#pragma once

#include <QTime>

namespace qv {

class TCorePrefs;
struct TSettingsSnapshot;

// Hours and minutes as the number HHMM (7:05 gives 705).
int HHMM(const QTime& time);
// The clock time reached from `from` after `span` (both HHMM), minutes carried into hours and hours
// counted modulo 24: 1045 plus 130 gives 1215, 2330 plus 100 gives 30.
int AddHHMM(int from, int span);
// A time chosen as an hour index (0..23) and a five-minute index (0..11), as HHMM; 0 when either index
// is out of range (no choice).
int ChosenHHMM(int hourIndex, int minuteIndex);

struct TSchedulerState {
    // The power-off target computed when a delay was chosen ("Scheduler.PowerOff.TimeKind" set).
    int PowerOff_Time_Set = 0;

    // The power time and the alarm time the user chose, as HHMM.
    static int GetCurrentPOHM(const TSettingsSnapshot& st);
    static int GetCurrentAHM(const TSettingsSnapshot& st);

    // Applies the schedule the settings hold again, into the store, as at the moment it was set: a delay
    // is counted from `now`, the action, the end-of-playlist and end-of-file switches are derived from
    // the chosen action and condition, and a switch whose time has no choice is disarmed. The alarm's
    // file and playlist entry stay as stored.
    void Restore(const TSettingsSnapshot& st, TCorePrefs& prefs, const QTime& now);
};

}  // namespace qv
