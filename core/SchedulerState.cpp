#include "core/SchedulerState.h"

#include <algorithm>

#include "core/CoreHost.h"

namespace qv {

int HHMM(const QTime& time) {
    return time.hour() * 100 + time.minute();
}

int AddHHMM(int from, int span) {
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

bool HasChoice(const TCorePrefs& prefs, const QString& group) {
    const int hour = prefs.ReadInteger(group + ".Hour"), minute = prefs.ReadInteger(group + ".Min");
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 11;
}

}  // namespace

int TSchedulerState::GetCurrentPOHM(const TCorePrefs& prefs) {
    return ChosenHHMM(prefs.ReadInteger("Scheduler.PowerOff.Hour"),
                      prefs.ReadInteger("Scheduler.PowerOff.Min"));
}

int TSchedulerState::GetCurrentAHM(const TCorePrefs& prefs) {
    return ChosenHHMM(prefs.ReadInteger("Scheduler.Alarma.Hour"), prefs.ReadInteger("Scheduler.Alarma.Min"));
}

void TSchedulerState::Restore(TCorePrefs& prefs, const QTime& now) {
    const bool power = prefs.ReadBool("Scheduler.PowerOff.Enabled") && HasChoice(prefs, "Scheduler.PowerOff");
    const bool alarm = prefs.ReadBool("Scheduler.Alarma.Enabled") && HasChoice(prefs, "Scheduler.Alarma");
    prefs.WriteBool("Scheduler.PowerOff.Enabled", power);
    prefs.WriteBool("Scheduler.Alarma.Enabled", alarm);
    if (!power) {
        prefs.WriteInteger("Playlist.OnPlayListEnd", -1);
        prefs.WriteBool("Scheduler.PowerOff.OnFileEnd", false);
        prefs.WriteInteger("Scheduler.PowerOff.TimeKind", 1);
        prefs.WriteInteger("Scheduler.PowerOff.Action", 0);
        return;
    }
    const int condition = std::clamp(prefs.ReadInteger("Scheduler.PowerOff.Cond"), 0, 2);
    const int action = std::clamp(prefs.ReadInteger("Scheduler.PowerOff.Mode"), 0, 6);
    const bool afterDelay = condition == 0 && !prefs.ReadBool("Scheduler.PowerOff.TimeType");
    prefs.WriteInteger("Scheduler.PowerOff.TimeKind", condition != 0 || afterDelay ? 1 : 0);
    if (afterDelay)
        PowerOff_Time_Set = AddHHMM(HHMM(now), GetCurrentPOHM(prefs));
    prefs.WriteInteger("Playlist.OnPlayListEnd", condition == 1 ? action : -1);
    prefs.WriteBool("Scheduler.PowerOff.OnFileEnd", condition == 2);
    prefs.WriteInteger("Scheduler.PowerOff.Action", action);
}

}  // namespace qv
