/*
 * Does the scheduler's clock arithmetic on HHMM numbers and re-arms a stored schedule. Restore
 * first checks that the enabled switches have a usable time and writes them to the store, then
 * either resets the power-off keys or derives them from the chosen condition and action. Only a
 * delay also sets PowerOff_Time_Set.
 */
#include "core/SchedulerState.h"

#include <algorithm>

#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"

namespace qv {

int HHMM(const QTime& time) {
    return time.hour() * 100 + time.minute();
}

int AddHHMM(int from, int span) {
    // 1045 plus 130: 75 minutes leave 15 and carry 1, so the hours are 10 + 1 + 1.
    const int minutes = from % 100 + span % 100;
    const int hours = (from / 100 + span / 100 + minutes / 60) % 24;
    return hours * 100 + minutes % 60;
}

int ChosenHHMM(int hourIndex, int minuteIndex) {
    if (hourIndex < 0 || hourIndex > 23 || minuteIndex < 0 || minuteIndex > 11)
        return 0;
    return hourIndex * 100 + minuteIndex * 5;
}

namespace {

// Needed beside ChosenHHMM, whose 0 stands for midnight as well as for no choice.
bool HasChoice(int hourIndex, int minuteIndex) {
    return hourIndex >= 0 && hourIndex <= 23 && minuteIndex >= 0 && minuteIndex <= 11;
}

}  // namespace

int TSchedulerState::GetCurrentPOHM(const TSettingsSnapshot& st) {
    return ChosenHHMM(st.stSchedulerPowerOffHour, st.stSchedulerPowerOffMin);
}

int TSchedulerState::GetCurrentAHM(const TSettingsSnapshot& st) {
    return ChosenHHMM(st.stSchedulerAlarmaHour, st.stSchedulerAlarmaMin);
}

void TSchedulerState::Restore(const TSettingsSnapshot& st, TCorePrefs& prefs, const QTime& now) {
    const bool power =
        st.stSchedulerPowerOffEnabled && HasChoice(st.stSchedulerPowerOffHour, st.stSchedulerPowerOffMin);
    const bool alarm =
        st.stSchedulerAlarmaEnabled && HasChoice(st.stSchedulerAlarmaHour, st.stSchedulerAlarmaMin);
    prefs.WriteBool("Scheduler.PowerOff.Enabled", power);
    prefs.WriteBool("Scheduler.Alarma.Enabled", alarm);
    if (!power) {
        prefs.WriteInteger("Playlist.OnPlayListEnd", -1);
        prefs.WriteBool("Scheduler.PowerOff.OnFileEnd", false);
        prefs.WriteInteger("Scheduler.PowerOff.TimeKind", 1);
        prefs.WriteInteger("Scheduler.PowerOff.Action", 0);
        return;
    }
    const int condition = std::clamp(st.stSchedulerPowerOffCond, 0, 2);
    const int action = std::clamp(st.stSchedulerPowerOffMode, 0, 6);
    const bool afterDelay = condition == 0 && !st.stSchedulerClockTime;
    // Condition 1 is the end of the playlist and 2 the end of the file; TimeKind is 0 only for
    // condition 0 with a clock time.
    prefs.WriteInteger("Scheduler.PowerOff.TimeKind", condition != 0 || afterDelay ? 1 : 0);
    if (afterDelay)
        PowerOff_Time_Set = AddHHMM(HHMM(now), GetCurrentPOHM(st));
    prefs.WriteInteger("Playlist.OnPlayListEnd", condition == 1 ? action : -1);
    prefs.WriteBool("Scheduler.PowerOff.OnFileEnd", condition == 2);
    prefs.WriteInteger("Scheduler.PowerOff.Action", action);
}

}  // namespace qv
